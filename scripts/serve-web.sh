#!/usr/bin/env bash
# Serves the built page (scripts/build-web.sh) on 127.0.0.1 and prints its
# address. PORT chooses the port (8025 when not set); Ctrl+C ends it.
set -euo pipefail
cd "$(dirname "$0")/.."
site=build-web/site
[ -f "$site/index.html" ] || { echo "No page built yet: run scripts/build-web.sh first." >&2; exit 1; }
port=${PORT:-8025}
echo "http://127.0.0.1:$port/"
exec python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port"
