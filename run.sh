#!/usr/bin/env bash
# Builds vekraum in the source checkout (installing missing Debian packages)
# and starts it in the caller's working directory, where its settings, saved
# files and prints belong. Arguments are passed on, e.g. ./run.sh /EGA
set -euo pipefail
checkout="$(cd "$(dirname "$0")" && pwd)"
(
  cd "$checkout"
  scripts/packages.sh run
  cmake -S . -B build -DVEKRAUM_TESTS=OFF -DVEKRAUM_BENCH=OFF >/dev/null
  cmake --build build --target vekraum -j"$(nproc)"
)
exec "$checkout/build/vekraum" "$@"
