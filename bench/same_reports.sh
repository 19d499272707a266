#!/usr/bin/env bash
# Plays every level headless with fixed seeds and scripted input and writes each run's report
# without its wall-clock fields, so two builds can be compared:
#   bench/same_reports.sh build/release/laststorey /tmp/before
#   bench/same_reports.sh build/release/laststorey /tmp/after && diff -r /tmp/before /tmp/after
# Two scripts per level: standing after START / READY, and running left and right meanwhile.
set -euo pipefail
game=${1:?game binary}
out=${2:?output folder}
seconds=${3:-200}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '0.5 tap ButtonReady\n' >"$work/day_stand.txt"
printf '0.5 tap ButtonStart\n' >"$work/survival_stand.txt"
for kind in day survival; do
    button=ButtonReady
    [ $kind = survival ] && button=ButtonStart
    {
        echo "0.5 tap $button"
        for t in $(seq 2 6 "$seconds"); do
            echo "$t stick -1 0"
            echo "$((t + 3)) stick 1 0"
        done
    } >"$work/${kind}_run.txt"
done
run() {
    local level=$1 kind=$2 script=$3 seed=$4
    "$game" --headless --scene "$level" --seconds "$seconds" --seed "$seed" --save-dir "$work/save_${level}_$script" \
        --input "$work/${kind}_$script.txt" --report - 2>/dev/null |
        grep -v -E '"(wallSeconds|frameMsP50|frameMsP99)"' >"$out/${level}_${script}.json" || true
}
export -f run
export game out seconds work
jobs=()
for level in $(seq 1 60); do
    kind=day
    [ "$level" -gt 50 ] && kind=survival
    for script in stand run; do
        echo "$level $kind $script $((level * 7 + 1))"
    done
done | xargs -P "${JOBS:-4}" -n 4 bash -c 'run "$@"' _
echo "reports in $out"
