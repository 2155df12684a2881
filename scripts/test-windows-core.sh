#!/usr/bin/env bash
# Cross-builds the Qt-free core and its tests for 64-bit Windows with
# mingw-w64 (in build-windows-core/) and runs them under wine, through ctest,
# in a fresh wine prefix. Run by root, it runs the tests as an ordinary user,
# made if missing: wine run by root lets anyone write a read-only file.
# Installs what is missing from Debian 12 (as root, or through sudo).
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS

packages=(cmake ninja-build googletest g++-mingw-w64-x86-64-posix wine wine64)
missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

build=build-windows-core
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNEL_WITH_QT=OFF)
command -v ccache >/dev/null && options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# The toolchain is chosen once, when the build folder is made.
[ -f "$build/CMakeCache.txt" ] || options+=(-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake)
cmake -S . -B "$build" -G Ninja "${options[@]}"
nice cmake --build "$build" -j2
built=$SECONDS

# Who runs the tests, and how.
as_tester=()
if [ "$(id -u)" -eq 0 ]; then
  tester=varnel-wine
  id -u "$tester" >/dev/null 2>&1 || useradd --create-home --shell /usr/sbin/nologin "$tester"
  as_tester=(runuser -u "$tester" --)
  chown -R "$tester" "$build"  # ctest lists the tests and logs there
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
"${as_tester[@]}" "${wine_env[@]}" VARNEL_TEST_HOST_LINK='C:\varnel-link' \
  ctest --test-dir "$build" -j2 --output-on-failure || status=$?
if [ ! -L "$links/link.bmp" ]; then
  echo "FAILED: replacing through $links/link.bmp did not keep the link"
  status=1
fi

echo "Built in $((built - started)) s, tested under wine in $((SECONDS - built)) s."
exit $status
