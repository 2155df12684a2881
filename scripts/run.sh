#!/usr/bin/env bash
# Installs what is missing, builds the window program alone and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh Varnel
exec build/app/varnel "$@"
