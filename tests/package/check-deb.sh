#!/usr/bin/env bash
# Builds the Debian package from a built tree, unpacks it into a temporary
# root and checks it as a user would meet it: the programs run from there,
# the desktop entry finds its program and icon, the manual page renders and
# describes every subcommand and option the program has, and lintian
# reports no error.
#
# usage: check-deb.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

for tool in cpack dpkg dpkg-deb lintian man; do
  command -v "$tool" > /dev/null || fail "$tool is not installed (scripts/setup.sh lists it)"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The package goes to a folder of its own, so that a run never picks up a
# package left by an earlier one.
if ! cpack --config "$build/CPackConfig.cmake" -B "$work/out" > "$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  fail "cpack did not build the package"
fi
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, found: ${debs[*]}"
deb=${debs[0]}
echo "package: $(basename "$deb")"

root=$work/root
dpkg -x "$deb" "$root"

# The programs, stripped and moved, still run: the version, then a real job.
got=$("$root/usr/bin/tivoran" --version)
[ "$got" = "Tivoran $version" ] || fail "--version printed '$got', expected 'Tivoran $version'"
printf '1\r\n00:00:01,000 --> 00:00:02,500\r\nOne\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\nTwo\r\n\r\n' \
  > "$work/small.srt"
got=$("$root/usr/bin/tivoran" times "$work/small.srt")
expected=$'first reference time: 00:00:01.00\nlast reference time: 00:00:03.00'
[ "$got" = "$expected" ] || fail "times printed '$got'"

# Libraries opened with dlopen are invisible to dpkg-shlibdeps: without
# them named, videos and films' sound fail only at run time.
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libavformat libavcodec libswresample libqt6widgets6 libc6; do
  [[ "$depends" =~ (^|[ ,])$lib ]] || fail "Depends lacks $lib: $depends"
done
[ "$(dpkg-deb -f "$deb" Section)" = video ] || fail "section is not video"

# The desktop entry must start a program and show an icon that the package
# itself installs.
entry=$root/usr/share/applications/tivoran.desktop
[ -f "$entry" ] || fail "no desktop entry"
exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
icon=$(sed -n 's/^Icon=//p' "$entry")
[ -x "$root/usr/bin/$exec_program" ] || fail "the desktop entry runs '$exec_program', not installed"
[ -f "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "icon '$icon' not installed"
if command -v desktop-file-validate > /dev/null; then
  out=$(desktop-file-validate "$entry" 2>&1) || true
  [ -z "$out" ] || fail "desktop-file-validate: $out"
fi

for doc in README.md copyright changelog.gz; do
  [ -s "$root/usr/share/doc/tivoran/$doc" ] || fail "/usr/share/doc/tivoran/$doc missing"
done

# The manual page: it renders without a warning, names this version, and
# describes every subcommand and every option the program's own help lists,
# so that a new one cannot ship undocumented.
page=$root/usr/share/man/man1/tivoran.1.gz
[ -f "$page" ] || fail "no manual page tivoran.1.gz"
[ -f "$root/usr/share/man/man1/tivoran-window.1.gz" ] || fail "no manual page tivoran-window.1.gz"
warnings=$(MANWIDTH=200 man --warnings -l "$page" 2>&1 > /dev/null) || true
[ -z "$warnings" ] || fail "the manual page has warnings: $warnings"
# Read in its source, where no line break can hyphenate an option.
source=$(zcat "$page" | sed 's/\\-/-/g')
grep -q "^\.TH .*\"Tivoran $version\"" <<< "$source" || fail "the manual page does not name version $version"
commands=$(awk '/^\.SH COMMANDS/ {on = 1; next} /^\.SH/ {on = 0} on' <<< "$source")
subcommands=$("$root/usr/bin/tivoran" --help |
  awk '/^Subcommands:/ {on = 1; next} on && NF {sub(/^ +/, ""); split($0, w, /  +/); print w[1]}' |
  tr -d ' ' | tr ',' '\n')
[ -n "$subcommands" ] || fail "no subcommand found in tivoran --help"
for sub in $subcommands; do
  grep -qw -- "$sub" <<< "$commands" || fail "the manual page's COMMANDS do not describe '$sub'"
  options=$("$root/usr/bin/tivoran" "$sub" --help | grep -oE '(^|[ ,])--?[a-z][a-z0-9-]*' |
    tr -d ' ,' | sort -u)
  for option in $options; do
    grep -qE -e "(^|[^a-z0-9-])$option([^a-z0-9-]|\$)" <<< "$source" ||
      fail "the manual page does not describe '$sub $option'"
  done
done

# Warnings may stay; an error is a package Debian would not take.
# Its scratch files go with the rest of this run.
lintian_out=$(TMPDIR=$work lintian "$deb" 2>&1) || true
echo "$lintian_out"
if grep -q '^E:' <<< "$lintian_out"; then
  fail "lintian reports errors"
fi
echo "package checked: $(basename "$deb")"
