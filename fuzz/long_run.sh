#!/usr/bin/env bash
# Runs one fuzz target (built by fuzz/smoke.sh in build/fuzz) for a while, one process at a time:
#   fuzz/long_run.sh TARGET SECONDS [OUT]          (OUT defaults to /tmp/ls-fuzz/TARGET)
# Inputs that add coverage collect in OUT/corpus (the tree's corpus is only read). A finding is
# kept as OUT/crash-*, timeout-*, leak-* or oom-*; the run then starts again from the corpus it has
# gathered, so one finding does not end it. At the end OUT/summary.txt gives the CPU seconds,
# executions and findings. LS_FUZZ_TIMEOUT: seconds an input may take before it counts as a hang
# (default 5; a loaded machine needs more for the targets that load levels).
set -euo pipefail
cd "$(dirname "$0")/.."
target=$1
total=$2
out=${3:-/tmp/ls-fuzz/$target}
seeds=${LS_FUZZ_SEEDS:-fuzz/corpus/$target}  # LS_FUZZ_SEEDS: another seed folder
bin=${LS_FUZZ_BIN_DIR:-build/fuzz}/fuzz_$target  # LS_FUZZ_BIN_DIR: a copy of the binaries
[ -x "$bin" ] || { echo "error: $bin is missing; run fuzz/smoke.sh first" >&2; exit 1; }
[ -d "$seeds" ] || { echo "error: no corpus folder $seeds" >&2; exit 1; }
mkdir -p "$out/corpus"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tools/lsan.supp:print_suppressions=0}

start=$SECONDS
execs=0
round=0
while [ $((SECONDS - start)) -lt "$total" ]; do
  round=$((round + 1))
  left=$((total - (SECONDS - start)))
  log="$out/run-$round.log"
  status=0
  "$bin" -max_total_time="$left" -timeout="${LS_FUZZ_TIMEOUT:-5}" -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$out/" "$out/corpus" "$seeds" >"$log" 2>&1 || status=$?
  # Executions of this round: the final statistics, else the last progress line before a finding.
  n=$(grep -oE '^stat::number_of_executed_units: [0-9]+' "$log" | grep -oE '[0-9]+$' || true)
  [ -n "$n" ] || n=$(grep -oE '^#[0-9]+' "$log" | tail -n 1 | tr -d '#' || true)
  execs=$((execs + ${n:-0}))
  [ "$status" -eq 0 ] && break
  if ! grep -q 'INITED' "$log"; then
    echo "error: an input of the corpus itself fails; see $log" >&2
    exit 1
  fi
  echo "round $round ended with status $status; see $log" >&2
done
{
  echo "target: $target"
  echo "wall seconds: $((SECONDS - start))"
  echo "executions: $execs"
  echo "rounds: $round"
  echo "findings: $(find "$out" -maxdepth 1 \( -name 'crash-*' -o -name 'timeout-*' -o -name 'leak-*' -o -name 'oom-*' \) | wc -l)"
  echo "corpus files: $(find "$out/corpus" -type f | wc -l)"
} >"$out/summary.txt"
# Second line: user and system CPU time of the fuzzer processes.
times >>"$out/summary.txt"
cat "$out/summary.txt"
