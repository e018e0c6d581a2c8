#!/usr/bin/env bash
# Installs the Debian packages the build needs: with apt-get when run as root,
# otherwise prints the exact command to run.
# Usage: scripts/packages.sh run|package|test|web|web-test
set -euo pipefail

# libcairo2-dev, libfreetype-dev and fonts-dejavu-core: the printer's pages as
# PDF, in DejaVu Sans Mono. libboost-dev: Boost.Multiprecision's integers of
# any size for the exact fractions (header-only, also for the browser page).
run_packages=(cmake make g++ pkg-config libpng-dev zlib1g-dev libsdl2-dev libcairo2-dev libfreetype-dev fonts-dejavu-core
  libboost-dev)
# dpkg-dev (dpkg-shlibdeps) and file: the Debian package's dependencies, found
# by CPack from the program's shared libraries.
package_packages=("${run_packages[@]}" dpkg-dev file)
# tmux for the terminal host's test; xvfb, xdotool, imagemagick (import),
# x11-utils (xprop), openbox and xclip: the window host's test on a virtual X
# display, with a window manager for full screen and the clipboard read back.
# libgmp-dev: exact rationals for the randomized whole-program test.
# desktop-file-utils, appstream and man-db: the package check validates the
# desktop entry, AppStream file and manual page. python3-pil and imagemagick
# (convert): standard readers of the picture files. poppler-utils (pdftotext,
# pdftoppm): the printed PDF pages read back as text and pixels. lintian: the
# package check holds the Debian package to Debian's policy.
test_packages=("${package_packages[@]}" libgtest-dev libbenchmark-dev libgmp-dev clang libclang-rt-14-dev tmux
  xvfb xdotool xclip imagemagick x11-utils openbox desktop-file-utils appstream man-db python3-pil poppler-utils
  lintian git)

# The browser page: emscripten (with node and acorn for its optimizer), and
# python3 to serve it as README says; its test drives Debian's chromium with
# puppeteer-core from npm.
web_packages=(cmake make emscripten nodejs node-acorn python3 libboost-dev)
web_test_packages=("${web_packages[@]}" chromium)
if ! command -v npm >/dev/null; then web_test_packages+=(npm); fi

case "${1:-run}" in
  run) wanted=("${run_packages[@]}") ;;
  package) wanted=("${package_packages[@]}") ;;
  test) wanted=("${test_packages[@]}") ;;
  web) wanted=("${web_packages[@]}") ;;
  web-test) wanted=("${web_test_packages[@]}") ;;
  *) echo "usage: $0 run|package|test|web|web-test" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
else
  echo "Missing Debian packages. Install them with:" >&2
  echo "  sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
