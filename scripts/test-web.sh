#!/usr/bin/env bash
# Builds the web page and varnel-cli, then tests the page: the core's binding
# in node, and the page itself driven in headless Chromium, its results
# compared byte for byte with varnel-cli's. VARNEL_CLI names a varnel-cli
# already built (else scripts/build.sh builds it in build/).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
start=$SECONDS
install_missing chromium chromium-driver python3-selenium python3-pil
bash scripts/build-web.sh
if [ -z "${VARNEL_CLI:-}" ]; then
  bash scripts/install-deps.sh
  bash scripts/build.sh varnel-cli
  VARNEL_CLI=$PWD/build/cli/varnel-cli
fi
export VARNEL_CLI VARNEL_SITE=$PWD/build-web/site

echo "== the binding, in node"
node --test tests/web/binding.test.mjs
echo "== the page, in headless Chromium"
# Debian's Python: the one that has Debian's selenium.
/usr/bin/python3 -m unittest discover -s tests/web -p 'test_*.py' -v
echo "== the page's load times, measured, not judged (bench/README.md)"
/usr/bin/python3 bench/web/web_bench.py --loads
echo "Web tests passed in $((SECONDS - start)) s."
