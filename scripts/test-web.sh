#!/usr/bin/env bash
# Builds the browser page and tests it in headless Chromium against the
# headless host (installing missing Debian packages and puppeteer-core from
# npm). Needs the program of ./test.sh (build-test/vekraum) for the expected
# screens; prints the page's figures.
# Usage: scripts/test-web.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/packages.sh web-test
if [ ! -x build-test/vekraum ]; then
  echo "build-test/vekraum is missing: run ./test.sh first" >&2
  exit 1
fi
scripts/build-web.sh >/dev/null
mkdir -p build-web-test
if [ ! -d build-web-test/node_modules/puppeteer-core ]; then
  (cd build-web-test && npm install --no-audit --no-fund --silent puppeteer-core@26)
fi
# The test runs beside its node_modules, where node finds puppeteer-core.
cp tests/web/browser_test.mjs build-web-test/
node build-web-test/browser_test.mjs build-web build-test/vekraum
