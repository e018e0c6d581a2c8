#!/usr/bin/env bash
# Builds vekraum with its tests and benchmarks (installing missing Debian
# packages) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/packages.sh test
cmake -S . -B build-test >/dev/null
cmake --build build-test -j"$(nproc)"
ctest --test-dir build-test --output-on-failure -j"$(nproc)"
