#!/usr/bin/env bash
# Cross-builds the Qt-free core and its tests for 64-bit Windows with
# mingw-w64 (in build-windows-core/) and runs them under wine, through ctest,
# in a fresh wine prefix. Run by root, it runs the tests as an ordinary user,
# made if missing: wine run by root lets anyone write a read-only file.
# Installs what is missing from Debian 12 (as root, or through sudo).
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS
source scripts/lib.sh

install_missing cmake ninja-build googletest g++-mingw-w64-x86-64-posix wine wine64 "${pixel_font_packages[@]}"

build=build-windows-core
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNEL_WITH_QT=OFF)
command -v ccache >/dev/null && options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# The toolchain is chosen once, when the build folder is made.
[ -f "$build/CMakeCache.txt" ] || options+=(-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake)
cmake -S . -B "$build" -G Ninja "${options[@]}"
nice cmake --build "$build" -j2
built=$SECONDS

status=0
bash scripts/wine-ctest.sh "$build" -- -j2 || status=$?

echo "Built in $((built - started)) s, tested under wine in $((SECONDS - built)) s."
exit $status
