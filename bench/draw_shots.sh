#!/usr/bin/env bash
# Takes the same screenshots with a game binary, windowed (under Xvfb) and headless, so two builds
# can be compared picture by picture with bench/compare_shots.py:
#   bench/draw_shots.sh build/release/laststorey /tmp/shots_before
# Windowed runs keep real time, so they show scenes that stand still at the shot (shop, start);
# the fights are taken headless, where the clock is virtual and the frames repeat exactly.
set -euo pipefail
game=${1:?game binary}
out=${2:?output folder}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '0.5 tap ButtonReady\n' >"$work/day.txt"
printf '0.5 tap ButtonStart\n' >"$work/survival.txt"
for scene in Day_1 Basement_level_1 Cave_level_1 MainMenu; do
    xvfb-run -a -s "-screen 0 1920x1080x24" "$game" --scene "$scene" --seconds 6 --seed 7 \
        --save-dir "$work/win_$scene" --screenshot "$out/win_$scene.png" --at 5 >/dev/null 2>&1 || true
    "$game" --headless --scene "$scene" --seconds 3 --seed 7 --save-dir "$work/head_$scene" \
        --screenshot "$out/head_$scene.png" --at 2 >/dev/null 2>&1 || true
done
# Fights: zombies, lights and effects on screen (days 8 and 47 are dark).
for shot in "Day_5 day 40" "Day_8 day 40" "Day_42 day 60" "Day_47 day 50" "Basement_level_3 survival 40" "Cave_level_2 survival 40"; do
    set -- $shot
    "$game" --headless --scene "$1" --seconds "$(($3 + 1))" --seed 11 --save-dir "$work/fight_$1" \
        --input "$work/$2.txt" --screenshot "$out/fight_$1.png" --at "$3" >/dev/null 2>&1 || true
done
ls "$out"
