#!/usr/bin/env bash
# Builds the Debian package of vekraum (installing missing Debian packages)
# and prints its path.
# Usage: scripts/build-package.sh [BUILD_DIR]   (default build-package)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-package}
scripts/packages.sh package
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DVEKRAUM_TESTS=OFF -DVEKRAUM_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
rm -f "$build"/vekraum_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/vekraum_*.deb
