#!/usr/bin/env bash
# Builds vekraum (installing missing Debian packages) and starts it.
# Arguments are passed on, e.g. ./run.sh /EGA
set -euo pipefail
cd "$(dirname "$0")"
scripts/packages.sh run
cmake -S . -B build -DVEKRAUM_TESTS=OFF -DVEKRAUM_BENCH=OFF >/dev/null
cmake --build build --target vekraum -j"$(nproc)"
exec build/vekraum "$@"
