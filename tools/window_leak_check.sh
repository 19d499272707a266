#!/usr/bin/env bash
# A windowed run of the test build (./test.sh builds build/test/laststorey) on a virtual display,
# under the sanitizer settings of test.sh, leak checker and tools/lsan.supp included.
#   tools/window_leak_check.sh [SCENE [SECONDS]]      (default: Day_5 for 3 s of game time)
# Exits with the game's status: non-zero on a leak that no suppression covers.
#
# The GL driver of the display stack is loaded for the window and unloaded when it closes; the
# memory its globals still point to would then read as leaked, and the leak checker cannot name a
# library that is gone, so no suppression could match. The run keeps Mesa's software driver loaded
# to the end (LD_PRELOAD, after the sanitizer runtime, which must come first).
set -euo pipefail
cd "$(dirname "$0")/.."
scene=${1:-Day_5}
seconds=${2:-3}
bin=build/test/laststorey
[ -x "$bin" ] || { echo "error: $bin is missing; run ./test.sh first" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "error: Xvfb is missing: apt-get install -y xvfb" >&2; exit 1; }
driver=$(find /usr/lib/x86_64-linux-gnu/dri /usr/lib/dri -name swrast_dri.so 2>/dev/null | head -n 1 || true)
[ -n "$driver" ] || { echo "error: Mesa's swrast_dri.so is missing: apt-get install -y libgl1-mesa-dri" >&2; exit 1; }
asan=$(ldd "$bin" | awk '/libasan/ {print $3}')

display=""
for n in $(seq 90 120); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=$n; break; fi
done
[ -n "$display" ] || { echo "error: no free X display number" >&2; exit 1; }
Xvfb ":$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
save=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$save"' EXIT
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done

export DISPLAY=":$display" LIBGL_ALWAYS_SOFTWARE=1
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp:print_suppressions=1
LD_PRELOAD="$asan $driver" "$bin" --scene "$scene" --seconds "$seconds" --save-dir "$save"
