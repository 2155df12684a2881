#!/usr/bin/env bash
# Runs the tests of a Windows build folder under wine, through ctest, in a
# fresh wine prefix that is removed afterwards:
#   scripts/wine-ctest.sh BUILD [NAME=VALUE...] [-- CTEST OPTIONS...]
# NAME=VALUE pairs reach the tests' environment. Run by root, the tests run
# as an ordinary user, made if missing: wine run by root lets anyone write a
# read-only file. Exits with ctest's status.
set -euo pipefail

build=$1
shift
extra_env=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  extra_env+=("$1")
  shift
done
[ $# -gt 0 ] && shift  # the --
ctest_options=("$@")

# Who runs the tests.
as_tester=()
if [ "$(id -u)" -eq 0 ]; then
  tester=varnel-wine
  id -u "$tester" >/dev/null 2>&1 || useradd --create-home --shell /usr/sbin/nologin "$tester"
  as_tester=(runuser -u "$tester" --)
  chown -R "$tester" "$build"  # ctest lists the tests and logs there; tests write beside them
else
  tester=$(id -un)
fi
tester_home=$(getent passwd "$tester" | cut -d: -f6)

prefix=$(mktemp -d /tmp/varnel-wine.XXXXXX)
[ ${#as_tester[@]} -eq 0 ] || chown "$tester" "$prefix"
wine_env=(env HOME="$tester_home" WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=")
finish() {
  "${as_tester[@]}" "${wine_env[@]}" wineserver -k 2>/dev/null || true
  rm -rf "$prefix"
}
trap finish EXIT

echo "Making the wine prefix $prefix"
"${as_tester[@]}" "${wine_env[@]}" wineserver -p  # one server for every test, ended by finish
"${as_tester[@]}" "${wine_env[@]}" wineboot --init >/dev/null 2>&1

# Wine's CreateSymbolicLinkW makes nothing: the link a test replaces through
# is made here, on the host's side, in the prefix's C: drive.
links="$prefix/drive_c/varnel-link"
"${as_tester[@]}" mkdir "$links"
"${as_tester[@]}" ln -s pointed.bmp "$links/link.bmp"

status=0
"${as_tester[@]}" "${wine_env[@]}" VARNEL_TEST_HOST_LINK='C:\varnel-link' "${extra_env[@]}" \
  ctest --test-dir "$build" --output-on-failure "${ctest_options[@]}" || status=$?
if [ ! -L "$links/link.bmp" ]; then
  echo "FAILED: replacing through $links/link.bmp did not keep the link"
  status=1
fi
exit $status
