#!/usr/bin/env bash
# Installs what is missing, builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs every test through CTest; without arguments also builds the fuzz targets with clang and
# runs each one over its corpus for a fixed number of inputs (fuzz/smoke.sh).
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
ls_install_deps
tools/check_format.sh
tools/check_modules.py --self-test >/dev/null && tools/check_modules.py
tools/check_saved_keys.py --self-test >/dev/null && tools/check_saved_keys.py
jobs=$(nproc)
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLS_SANITIZE=ON -DLS_TESTS=ON -DLS_BENCH=OFF \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" >/dev/null
cmake --build build/test -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp:print_suppressions=0
ctest --test-dir build/test --output-on-failure -j "$jobs" "$@"
if [ $# -eq 0 ]; then fuzz/smoke.sh; fi
