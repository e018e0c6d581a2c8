#!/usr/bin/env bash
# Style: clang-format leaves every C++ file of the tree as it stands, and
# clang-tidy (naming, bug-prone and performance checks, a limit on how hard
# a function is to follow; see .clang-tidy) finds nothing in src/.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run --Werror "${files[@]}"
# The compile commands of the test build (configured as ./test.sh does it).
cmake -S . -B build-test >/dev/null
run-clang-tidy -p build-test -quiet -j"$(nproc)" "$PWD/src/" >build-test/tidy-findings.txt 2>&1 || {
  sed 's/\x1b\[[0-9;]*m//g' build-test/tidy-findings.txt | grep -E 'warning:|error:' | sort -u >&2
  echo "clang-tidy found the above in src/" >&2
  exit 1
}
echo "style clean"
