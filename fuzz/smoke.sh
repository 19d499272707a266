#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) in
# build/fuzz and runs each one for a fixed number of inputs: first every file of its corpus in
# fuzz/corpus/<target>/ (the shipped seeds and the regress-* cases of past findings), then
# mutations of them from a fixed seed, so a run is the same every time. Called by test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DLS_FUZZ=ON -DLS_TESTS=OFF -DLS_BENCH=OFF >/dev/null
cmake --build build/fuzz --target fuzz_all -j "$(nproc)"

# Inputs per target, corpus included: the slow targets load scenes or run the game.
declare -A runs=([schedule]=3000 [input_script]=3000 [settings]=1000 [sprite]=1000 [sound]=1000
                 [scene]=200 [template]=200 [command_line]=40)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
declare -A pids
for dir in fuzz/corpus/*/; do
  t=$(basename "$dir")
  mkdir -p "$work/$t"
  # New inputs go to the scratch folder first in the list; the tree's corpus is only read.
  build/fuzz/fuzz_"$t" -seed=1 -runs="${runs[$t]:-500}" -timeout=60 -rss_limit_mb=4096 \
    -artifact_prefix="$work/$t-" "$work/$t" "$dir" >"$work/$t.log" 2>&1 &
  pids[$t]=$!
done
failed=0
for t in "${!pids[@]}"; do
  if wait "${pids[$t]}"; then
    echo "fuzz $t: $(grep -oE 'Done [0-9]+ runs' "$work/$t.log" || echo done)"
  else
    echo "fuzz $t: FAILED" >&2
    grep -vE '^(ALSA|INFO|#[0-9])' "$work/$t.log" | tail -40 >&2
    failed=1
  fi
done
exit $failed
