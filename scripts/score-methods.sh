#!/usr/bin/env bash
# Scores every conversion method of varnel-cli by blurred SSIM on photographs
# beside ImageMagick's and Pillow's Floyd-Steinberg (bench/score_methods.py).
# Not part of the tests: it takes a while. Usage: scripts/score-methods.sh
# [BUILD_DIR] [PHOTO ...]; the build folder defaults to build.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" python3-numpy python3-scipy python3-pil python3-skimage imagemagick
build="${1:-$root/build}"
[ $# -gt 0 ] && shift
exec /usr/bin/python3 "$root/bench/score_methods.py" "$build/cli/varnel-cli" "$@"
