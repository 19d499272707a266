#!/usr/bin/env bash
# Installs the game into a fresh prefix and runs the installed copy from another folder: it must
# play on the assets installed beside it, --assets must still win, and a missing one must fail
# with one line.
#
#   tests/install/installed_game.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build=$1 src=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install"
for f in bin/laststorey share/laststorey/assets/scenes/build.json share/applications/laststorey.desktop \
         share/icons/hicolor/256x256/apps/laststorey.png; do
    [ -e "$prefix/$f" ] || fail "not installed: $f"
done
grep -qx 'Exec=laststorey' "$prefix/share/applications/laststorey.desktop" || fail "desktop entry Exec"
grep -qx 'Icon=laststorey' "$prefix/share/applications/laststorey.desktop" || fail "desktop entry Icon"

mkdir "$tmp/elsewhere" && cd "$tmp/elsewhere" || fail "cd"
game=$prefix/bin/laststorey
run() { "$game" --headless --scene Day_1 --seconds 1 --save-dir "$tmp/save" --verbose "$@" 2>"$tmp/log"; }

run || { cat "$tmp/log"; fail "the installed game did not run"; }
grep -q "assets from $prefix/share/laststorey/assets$" "$tmp/log" ||
    { cat "$tmp/log"; fail "the installed game did not use its own assets"; }

run --assets "$src/assets" || { cat "$tmp/log"; fail "--assets run"; }
grep -q "assets from $src/assets\$" "$tmp/log" || { cat "$tmp/log"; fail "--assets did not override"; }

run --assets "$tmp/none"
rc=$?
[ $rc -eq 2 ] || fail "--assets of a missing folder: exit code $rc, expected 2"
grep -q -- "--assets: no folder '$tmp/none'" "$tmp/log" || { cat "$tmp/log"; fail "--assets error line"; }
echo "installed game: ok"
