#!/usr/bin/env bash
# Builds the fuzzers (scripts/build-sanitize.sh), writes their seed corpora
# and runs each for the given number of seconds, 60 unless told. The corpora
# grow in build-sanitize/fuzz-corpus/; an input that breaks a fuzzer is kept
# in build-sanitize/fuzz-findings/ and ends the script with a failure.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
fuzzers=(picture_fuzzer doodle_bitmap_fuzzer save_fuzzer command_line_fuzzer)

scripts/install-deps.sh clang libclang-rt-14-dev llvm python3  # clang, its fuzzer library and symbolizer
scripts/build-sanitize.sh "${fuzzers[@]}"
root="$PWD/build-sanitize"
python3 fuzz/make_corpus.py "$root/fuzz-corpus"
mkdir -p "$root/fuzz-findings"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
export QT_QPA_PLATFORM=offscreen
failed=0
for fuzzer in "${fuzzers[@]}"; do
  echo "== $fuzzer: $seconds s"
  # The programs' own messages would drown the fuzzer's: -close_fd_mask.
  log="$root/fuzz-findings/$fuzzer.log"
  if "$root/fuzz/$fuzzer" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=3072 \
      -close_fd_mask=3 -print_final_stats=1 -artifact_prefix="$root/fuzz-findings/$fuzzer-" \
      "$root/fuzz-corpus/$fuzzer" >"$log" 2>&1; then
    grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units)' "$log" || true
  else
    tail -n 60 "$log"
    echo "== $fuzzer found a fault; the input is in $root/fuzz-findings/"
    failed=1
  fi
done
exit "$failed"
