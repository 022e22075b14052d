#!/usr/bin/env bash
# Makes the Debian package from an already-built tree (cpack -G DEB), unpacks it into a scratch
# folder as dpkg would install it, and checks what a player gets: the desktop entry and the
# AppStream data validate, the icons, man page and reminder timer are in place, and the unpacked
# game answers --version and plays two levels headless from its own installed assets.
set -euo pipefail
build=${1:?usage: package-check.sh BUILD_DIR}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
(cd "$build" && cpack -G DEB -B "$scratch/pkg" >/dev/null 2>&1) || { echo "package-check: cpack failed" >&2; exit 1; }
deb=$(ls "$scratch"/pkg/lexiloop_*.deb)
[[ $(dpkg-deb --field "$deb" Package) == lexiloop ]] || { echo "package-check: $deb is not lexiloop's" >&2; exit 1; }
root="$scratch/root"
dpkg -x "$deb" "$root"
usr="$root/usr"
# Every library the game links comes from a package the .deb depends on.
depends=$(dpkg-deb --field "$deb" Depends)
for lib in $(objdump -p "$usr/bin/lexiloop" | awk '/NEEDED/ {print $2}'); do
  # awk reads to the end: leaving early would break ldconfig's pipe, and pipefail would end the check.
  path=$(ldconfig -p | awk -v l="$lib" '$1 == l && !found {print $NF; found = 1}')
  owner=""
  for candidate in "$path" "$(realpath "$path")" "${path#/usr}"; do  # merged /usr: either spelling
    owner=$(dpkg -S "$candidate" 2>/dev/null | head -1 | cut -d: -f1) || true
    [[ -n "$owner" ]] && break
  done
  [[ -n "$owner" && "$depends" == *"$owner"* ]] || { echo "package-check: $lib ($owner) is not in Depends: $depends" >&2; exit 1; }
done
desktop-file-validate "$usr/share/applications/org.lexiloop.Lexiloop.desktop"
appstreamcli validate --no-net "$usr/share/metainfo/org.lexiloop.Lexiloop.metainfo.xml" >/dev/null
for f in share/icons/hicolor/scalable/apps/lexiloop.svg share/icons/hicolor/48x48/apps/lexiloop.png \
         share/icons/hicolor/256x256/apps/lexiloop.png share/man/man6/lexiloop.6 \
         lib/systemd/user/lexiloop-notifications.timer lib/systemd/user/lexiloop-notifications.service; do
  [[ -f "$usr/$f" ]] || { echo "package-check: $f is missing from the package" >&2; exit 1; }
done
version=$("$usr/bin/lexiloop" --version)
[[ "$version" == lexiloop* ]] || { echo "package-check: --version said '$version'" >&2; exit 1; }
report=$(env -u LEXILOOP_ASSETS "$usr/bin/lexiloop" --data-dir "$scratch/profile" \
         --assets "$usr/share/lexiloop/assets" --bot 2 2>/dev/null | tail -1)
[[ "$report" == *'"levels":2'* ]] || { echo "package-check: the bot said '$report'" >&2; exit 1; }
echo "package-check: $(basename "$deb") ($(du -h "$deb" | cut -f1)) installs and runs: $version"
