#!/usr/bin/env bash
# Times the windowed start to the first frame shown: N starts of the game (default 9) pinned to
# one core, on one Xvfb screen, each a fresh process, read from the line that --verbose logs
# ("SCREEN: first frame after W s (C s of processor time)", counted from the process's start).
#   bench/start_time.sh build/release/laststorey [N] [CORE] [-- game options]
# The first start meets an empty cache folder, as a player's first start does; the others find
# what it kept there. The median is taken over those others.
set -euo pipefail
game=$(realpath "${1:?game binary}")
runs=${2:-9}
core=${3:-5}
shift $(($# < 3 ? $# : 3))
[ "${1:-}" = "--" ] && shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CACHE_HOME="$work/cache"
export GAME="$game" RUNS="$runs" CORE="$core" WORK="$work"
xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
    for i in $(seq 1 "$RUNS"); do
        taskset -c "$CORE" "$GAME" --verbose --seconds 1 --save-dir "$WORK/save" "$@" 2>&1 |
            sed -n "s/.*first frame after \([0-9.]*\) s (\([0-9.]*\) s of processor time).*/\1 \2/p"
    done' bash "$@" >"$work/times"
[ -s "$work/times" ] || { echo "start_time: no start logged its first frame" >&2; exit 1; }
python3 - "$work/times" <<'EOF'
import statistics, sys
rows = [tuple(map(float, l.split())) for l in open(sys.argv[1]) if l.strip()]
for i, (w, c) in enumerate(rows):
    print(f"start {i + 1}: {w:.3f} s wall, {c:.3f} s processor" + ("  (empty cache)" if i == 0 else ""))
warm = rows[1:] or rows
print(f"median of {len(warm)} starts: {statistics.median(r[0] for r in warm):.3f} s wall, "
      f"{statistics.median(r[1] for r in warm):.3f} s processor "
      f"(range {min(r[0] for r in warm):.3f}-{max(r[0] for r in warm):.3f} s wall)")
EOF
