#!/usr/bin/env bash
# Builds the Debian package and checks what it installs: unpacked into a
# scratch root, the program runs headless from there with its own fonts and
# draws the splash, the task menu and a picture as the tests expect; the
# desktop entry, the AppStream file and the manual page validate.
# Usage: scripts/check-package.sh [BUILD_DIR]   (default build-package)
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD
deb=$(realpath "$(scripts/build-package.sh "${1:-build-package}" | tail -n 1)")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root
dpkg -x "$deb" "$root"
fail() {
  echo "check-package: $*" >&2
  exit 1
}

for field in Package Version Maintainer Depends Description; do
  [ -n "$(dpkg-deb -f "$deb" "$field")" ] || fail "$deb has no $field field"
done
for file in usr/bin/vekraum usr/share/vekraum/{VGA,Herc,CGAMed}.FON usr/share/man/{,de/}man1/vekraum.1.gz \
  usr/share/doc/vekraum/{copyright,changelog.gz} \
  usr/share/applications/org.vekraum.Vekraum.desktop usr/share/metainfo/org.vekraum.Vekraum.metainfo.xml \
  usr/share/icons/hicolor/{48x48,128x128,256x256}/apps/vekraum.png usr/share/icons/hicolor/scalable/apps/vekraum.svg; do
  [ -f "$root/$file" ] || fail "the package lacks /$file"
done

# The unpacked program, started in an empty directory away from the source tree.
program=$root/usr/bin/vekraum
mkdir "$scratch/run"
cd "$scratch/run"
[ "$("$program" --version | head -n 1)" = "vekraum $(dpkg-deb -f "$deb" Version)" ] ||
  fail "--version does not name the package's version"
"$program" --version | grep -q '^License MIT' || fail "--version does not name the licence"
LC_ALL=C.UTF-8 "$program" --help | grep -q '^Exit status:' || fail "--help is incomplete"
LC_ALL=de_DE.UTF-8 "$program" --help | grep -q '^Rückgabewert:' || fail "the German --help is incomplete"

# Each run: keys, the dump it writes, the golden file of the tests it must equal.
vector() { printf '{PgUp}%s{Down}%s{Down}%s{Tab}' "$@"; }
piercing="{Enter}ss{Enter}$(vector 1 1 1)$(vector 1 0 -1)$(vector 0 1 0)$(vector 0 0 0)$(vector 1 1 1){Enter}g"
check_run() {
  local keys=$1 option=$2 golden=$3 status=0
  "$program" --host=headless --keys="$keys" "$option=out" >/dev/null 2>&1 || status=$?
  [ "$status" -eq 3 ] || fail "the unpacked program ended with $status for keys $keys"
  cmp -s out "$source_dir/tests/e2e/golden/$golden" || fail "the unpacked program's $golden differs"
  rm -f out
}
check_run "" --dump splash.txt
check_run "{Enter}" --dump task_menu.txt
check_run "$piercing" --png view_line_and_plane.png
cd "$source_dir"

desktop-file-validate "$root/usr/share/applications/org.vekraum.Vekraum.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.vekraum.Vekraum.metainfo.xml"
for page in man1 de/man1; do
  man_warnings=$(MANWIDTH=80 man --warnings -l "$root/usr/share/man/$page/vekraum.1.gz" 2>&1 >/dev/null)
  [ -z "$man_warnings" ] || fail "the manual page $page renders with warnings: $man_warnings"
done

# The copyright file is machine-readable and names the project's licence and
# the fonts' notice.
copyright=$root/usr/share/doc/vekraum/copyright
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$copyright" ||
  fail "the copyright file is not in the machine-readable format"
grep -q '^License: Expat$' "$copyright" || fail "the copyright file does not name the MIT (Expat) licence"
grep -q 'Dmitry Bolkhovityanov' "$copyright" || fail "the copyright file lacks the fonts' notice"

# lintian finds no error and no warning.
lintian_tags=$(lintian --suppress-tags-from-file /dev/null "$deb" | grep -E '^[EW]:' || true)
[ -z "$lintian_tags" ] || fail "lintian reports: $lintian_tags"

# A second build of the same sources in another directory gives the same package.
other=$scratch/other-checkout
mkdir "$other"
git ls-files -z | xargs -0 cp --parents -t "$other"
deb_again=$(cd "$other" && scripts/build-package.sh "$scratch/other-build" | tail -n 1)
cmp -s "$deb" "$deb_again" || fail "two builds of the same sources give different packages"
echo "package $deb checked"
