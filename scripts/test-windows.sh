#!/usr/bin/env bash
# Builds Varnel and every test for 64-bit Windows (scripts/build-windows.sh
# --with-tests: the first run builds Qt for Windows, about an hour on two
# cores) and runs the whole suite under wine - core, file layer, picture
# loading, the window tests on Qt's offscreen platform, and the command-line
# tests against varnel-cli.exe - as an ordinary user in a fresh wine prefix,
# reported by ctest. Then compares what varnel-cli.exe writes with what the
# Linux build's varnel-cli writes (scripts/compare-windows-output.sh).
# Installs what is missing from Debian 12 (as root, or through sudo).
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS

bash scripts/install-deps.sh wine wine64 fonts-wqy-microhei
bash scripts/build-windows.sh --with-tests
built=$SECONDS
build=${VARNEL_WINDOWS_BUILD:-build-windows}

# Under wine only WINEQT_* variables reach a program, as QT_*. The offscreen
# platform finds no fonts of its own: it is given the Chinese font's folder.
# Qt Test writes to the debugger channel unless told to use stderr.
status=0
bash scripts/wine-ctest.sh "$build" \
  'WINEQT_QPA_FONTDIR=Z:\usr\share\fonts\truetype\wqy' \
  WINEQT_FORCE_STDERR_LOGGING=1 \
  -- -j2 --timeout 600 || status=$?

# The same commands on both builds write the same bytes: the Linux build's
# varnel-cli and the programs that make the saves and pictures compared.
bash scripts/build.sh varnel-cli make-synthetic-save make-sample-pictures
bash scripts/compare-windows-output.sh || status=1

echo "Built in $((built - started)) s, tested under wine in $((SECONDS - built)) s."
exit $status
