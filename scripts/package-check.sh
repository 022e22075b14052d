#!/usr/bin/env bash
# Makes the Debian package from an already-built tree (cpack -G DEB), unpacks it into a scratch
# folder as dpkg would install it, and checks what a player gets: the desktop entry and the
# AppStream data validate, the icons, man page and reminder timer are in place, and the unpacked
# game answers --version and plays two levels headless from its own installed assets.
set -euo pipefail
build=${1:?usage: package-check.sh BUILD_DIR}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
(cd "$build" && cpack -G DEB -B "$scratch/pkg" >/dev/null)
deb=$(ls "$scratch"/pkg/lexiloop_*.deb)
dpkg-deb --info "$deb" | grep -q "Package: lexiloop"
root="$scratch/root"
dpkg -x "$deb" "$root"
usr="$root/usr"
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
