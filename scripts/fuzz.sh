#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address + undefined sanitizers) and runs each from its
# seed corpus in tests/fuzz/corpus. Arguments go to every target; the default is the regression
# that scripts/test.sh runs: a fixed number of inputs from a fixed seed.
#   bash scripts/fuzz.sh                              # -runs=20000 -seed=1 (saved_level 300), every target
#   bash scripts/fuzz.sh -max_total_time=600 -- level  # ten minutes on one target
# New inputs a run finds go to BUILD/found/<target>, a crashing input to BUILD/crashes/ (the
# build folder is $LEXILOOP_FUZZ_BUILD, default build/fuzz); the corpus in the repo is not changed.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${LEXILOOP_FUZZ_BUILD:-$here/build/fuzz}
jobs=${LEXILOOP_JOBS:-$(nproc)}
all=(saved_game saved_level level chapters quests driver_line)
# Inputs per target in the regression. saved_level starts a whole game and plays a level for each
# input, some thousand times the cost of one read; the others read their text once.
regression_runs() { [[ $1 == saved_level ]] && echo 300 || echo 20000; }
args=()
targets=()
while [[ $# -gt 0 ]]; do
  if [[ $1 == -- ]]; then shift; targets=("$@"); break; fi
  args+=("$1"); shift
done
regression=0
[[ ${#args[@]} -eq 0 ]] && regression=1
[[ ${#targets[@]} -eq 0 ]] && targets=("${all[@]}")
# A folder already configured for fuzzing (as the test command's sanitizer build is) is used as it
# stands, so the test command compiles the game once for its tests and its fuzz targets.
if ! grep -q '^LEXILOOP_FUZZ:BOOL=ON$' "$build/CMakeCache.txt" 2>/dev/null; then
  # -O1: the targets run about four times as fast as unoptimised for a little more compile time.
  cmake -S "$here" -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DLEXILOOP_FUZZ=ON \
    -DLEXILOOP_TESTS=OFF -DLEXILOOP_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1" >/dev/null
fi
cmake --build "$build" -j"$jobs" --target lexiloop_fuzz
mkdir -p "$build/crashes"
for t in "${targets[@]}"; do
  [[ -d "$here/tests/fuzz/corpus/$t" ]] || { echo "fuzz.sh: no target $t (${all[*]})" >&2; exit 2; }
  # The regression starts from the committed corpus alone, so every run sees the same inputs.
  [[ $regression -eq 1 ]] && rm -rf "$build/found/$t"
  mkdir -p "$build/found/$t"
  log="$build/fuzz_$t.log"
  start=$SECONDS
  run=("${args[@]}")
  [[ $regression -eq 1 ]] && run=(-runs="$(regression_runs "$t")" -seed=1)
  if ! "$build/tests/fuzz/fuzz_$t" "${run[@]}" -artifact_prefix="$build/crashes/$t-" \
      "$build/found/$t" "$here/tests/fuzz/corpus/$t" >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "fuzz.sh: fuzz_$t failed (whole log: $log, input: $build/crashes/)" >&2
    exit 1
  fi
  echo "fuzz_$t: $(grep -E '^Done ' "$log" | tail -n 1) ($((SECONDS - start)) s)"
done
