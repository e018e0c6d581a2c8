#!/usr/bin/env bash
# Builds the Debian package of vekraum (installing missing Debian packages)
# and prints its path. The build takes Debian's hardening flags, compiles in
# no path of this machine and dates every file by the changelog, so two
# builds of one commit give the same package wherever they run.
# Usage: scripts/build-package.sh [BUILD_DIR]   (default build-package)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-package}
scripts/packages.sh package
source_dir=$PWD
build_dir=$(mkdir -p "$build" && cd "$build" && pwd)

SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l dist/changelog -STimestamp)
export SOURCE_DATE_EPOCH
# Debian's flags for C++ (hardening included, -O2 as Debian builds: the build
# type None adds nothing of its own), with both trees' paths mapped to fixed
# names in everything the compiler writes.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
prefix_maps="-ffile-prefix-map=$source_dir=. -ffile-prefix-map=$build_dir=build"
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS) $prefix_maps"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CXXFLAGS LDFLAGS
# A changed flag must reach a build directory that exists already.
rm -f "$build_dir/CMakeCache.txt"
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
  -DVEKRAUM_TESTS=OFF -DVEKRAUM_BENCH=OFF -DVEKRAUM_PACKAGE_BUILD=ON >/dev/null
cmake --build "$build_dir" -j"$(nproc)"
rm -f "$build_dir"/vekraum_*.deb
(cd "$build_dir" && cpack -G DEB >/dev/null)
deb=$(ls "$build_dir"/vekraum_*.deb)

# CPack dates and orders its archives by this build; the package is packed
# again from its unpacked tree with every file dated SOURCE_DATE_EPOCH.
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
dpkg-deb -R "$deb" "$tree/root"
find "$tree/root" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
rm "$deb"
dpkg-deb --root-owner-group -Zxz --build "$tree/root" "$deb" >/dev/null
echo "$deb"
