#!/usr/bin/env bash
# Checks the web page's JavaScript with ESLint (its rules in
# web/eslint.config.mjs), installed from the npm registry at the versions of
# web/package-lock.json into web/node_modules.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
# A node from elsewhere brings its own npm, and Debian's npm would conflict.
command -v npm >/dev/null || install_missing nodejs npm
if [ ! -x web/node_modules/.bin/eslint ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
  npm ci --prefix web --no-audit --no-fund --loglevel=error
fi
(cd web && node_modules/.bin/eslint --max-warnings 0 site/js site/sw.js)
echo "The page's JavaScript passes ESLint."
