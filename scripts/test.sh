#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. Window
# tests run on Qt's offscreen platform, so no display is needed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
ctest --test-dir build --output-on-failure
