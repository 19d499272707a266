#!/usr/bin/env bash
# Installs what is missing, builds the optimised game in build/release and starts it.
# Arguments are passed to the game (see README.md).
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
ls_install_deps
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DLS_TESTS=OFF >/dev/null
cmake --build build/release -j "$(nproc)" --target laststorey
exec ./build/release/laststorey "$@"
