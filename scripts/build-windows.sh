#!/usr/bin/env bash
# Builds Varnel for 64-bit Windows on Debian 12 and packs it as
#   build-windows/Varnel-<version>-windows-x64.zip
# one folder holding Varnel.exe (the window program), varnel-cli.exe, the
# licence and a short README in Chinese. Both programs are linked statically
# (Qt with its plugins and Chinese texts, the compiler's runtime): nothing
# to install, nothing else to ship.
#
# The first run builds Qt for Windows (scripts/build-windows-qt.sh: about an
# hour on two cores) into ~/.cache/varnel; later runs reuse it.
#   --with-tests  also builds every test for Windows (scripts/test-windows.sh
#                 runs them under wine)
# Installs what is missing from Debian 12 (as root, or through sudo).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh

with_tests=OFF
for argument in "$@"; do
  case $argument in
    --with-tests) with_tests=ON ;;
    *) echo "usage: $0 [--with-tests]" >&2; exit 2 ;;
  esac
done

bash scripts/build-windows-qt.sh
install_missing "${pixel_font_packages[@]}"
if [ "$with_tests" = ON ]; then
  bash scripts/install-deps.sh googletest
fi

qt=$(windows_qt_prefix)
build=${VARNEL_WINDOWS_BUILD:-build-windows}

options=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_TESTING=$with_tests
  "-DCMAKE_PREFIX_PATH=$qt"
  -DQT_HOST_PATH=/usr
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
)
command -v ccache >/dev/null && options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# The toolchain is chosen once, when the build folder is made.
[ -f "$build/CMakeCache.txt" ] || options+=(-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake)
cmake -S . -B "$build" -G Ninja "${options[@]}"
nice cmake --build "$build" -j2

(cd "$build" && cpack -G ZIP >/dev/null)
zip=$(ls -t "$build"/Varnel-*-windows-x64.zip | head -n 1)
cmake -E tar tvf "$zip"
echo "Built $zip"
