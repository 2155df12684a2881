#!/usr/bin/env bash
# Configures and builds Varnel in build/. With target names, builds only
# those (scripts/run.sh builds only the window program).
set -euo pipefail
cd "$(dirname "$0")/.."
options=()
command -v ninja >/dev/null && [ ! -f build/CMakeCache.txt ] && options=(-G Ninja)
command -v ccache >/dev/null && options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build "${options[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build build -j "$(nproc)" "${targets[@]}"
