#!/usr/bin/env bash
# Builds the browser page (installing missing Debian packages): a static
# bundle in build-web/ (index.html, the page's scripts and style, its web app
# manifest, icons and service worker, vekraum.js and vekraum.wasm with the
# fonts packed in, and a .gz copy of each text file and of the wasm) to serve
# with any static server, e.g. python3 -m http.server -d build-web
# Usage: scripts/build-web.sh [BUNDLE_DIR]   (default build-web; objects in BUNDLE_DIR-cmake)
set -euo pipefail
cd "$(dirname "$0")/.."
bundle=${1:-build-web}
scripts/packages.sh web
# emcc's JavaScript optimizer needs acorn, which Debian keeps here.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# emcmake names the command it runs on standard error; errors stay.
emcmake cmake -S . -B "$bundle-cmake" -DVEKRAUM_WEB=ON -DCMAKE_BUILD_TYPE=Release \
  2>&1 >/dev/null | { grep -v '^configure: ' >&2 || true; }
cmake --build "$bundle-cmake" -j"${VEKRAUM_JOBS:-$(nproc)}"
rm -rf "$bundle" && mkdir -p "$bundle"
cp src/platform/hosts/web/page/* "$bundle/"
cp "$bundle-cmake/vekraum.js" "$bundle-cmake/vekraum.wasm" "$bundle/"
# Precompressed copies beside the files, for servers that send them as they
# are (nginx's gzip_static, npx http-server -g): the bundle travels at a third
# of its size.
for file in "$bundle"/*.{html,js,css,wasm,svg,webmanifest}; do gzip -9 -k -n -f "$file"; done
echo "$bundle/index.html"
