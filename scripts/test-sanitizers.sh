#!/usr/bin/env bash
# Builds everything with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# in build-sanitize/ (scripts/build-sanitize.sh), runs every test there, then
# runs each fuzzer on its corpus for the given seconds, 60 unless told
# (scripts/fuzz.sh). Any finding fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
scripts/install-deps.sh clang libclang-rt-14-dev llvm python3  # clang, its fuzzer library and symbolizer
scripts/build-sanitize.sh
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
# Thread-local storage is not scanned for pointers: the leak checker of
# clang 14 crashes on the dynamic thread-local storage of Qt's plugins.
export LSAN_OPTIONS="${LSAN_OPTIONS:-use_tls=0:suppressions=$PWD/scripts/leak-suppressions.txt:print_suppressions=0}"
ctest --test-dir build-sanitize --output-on-failure
scripts/fuzz.sh "$seconds"
