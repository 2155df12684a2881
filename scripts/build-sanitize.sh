#!/usr/bin/env bash
# Configures and builds Varnel with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, and the fuzzers, in build-sanitize/. With
# target names, builds only those.
set -euo pipefail
cd "$(dirname "$0")/.."
options=()
command -v ninja >/dev/null && [ ! -f build-sanitize/CMakeCache.txt ] && options+=(-G Ninja)
command -v ccache >/dev/null && options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-sanitize "${options[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DVARNEL_SANITIZERS=address,undefined -DVARNEL_BUILD_FUZZERS=ON
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build build-sanitize -j "$(nproc)" "${targets[@]}"
