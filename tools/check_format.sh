#!/usr/bin/env bash
# Fails when a C++ file under src/, tests/, bench/ or fuzz/ differs from the repository's .clang-format.
# Fix with: tools/check_format.sh --fix
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -co --exclude-standard -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' \
  'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' 'fuzz/*.h')
[ ${#files[@]} -eq 0 ] && exit 0
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
if ! clang-format --dry-run --Werror "${files[@]}" 2>/tmp/ls-format.$$; then
  grep -E '^[^ ].*(warning|error):' /tmp/ls-format.$$ | sed 's/: warning: code should be clang-formatted.*//' | sort -u >&2
  rm -f /tmp/ls-format.$$
  echo "error: the files above are not formatted; run tools/check_format.sh --fix" >&2
  exit 1
fi
rm -f /tmp/ls-format.$$
