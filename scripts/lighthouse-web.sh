#!/usr/bin/env bash
# Audits the built page with Lighthouse (from the npm registry, at the
# version of web/package-lock.json) in Debian's Chromium, as a phone sees it:
# Lighthouse's mobile profile, a small screen with a slow network and a slow
# processor simulated. Fails when performance, accessibility or best
# practices scores below 95. The reports, HTML and JSON, are kept in
# build-web/lighthouse/ (varnel.report.html, varnel.report.json).
# Builds the page first when there is none (scripts/build-web.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
start=$SECONDS
install_missing chromium
command -v npm >/dev/null || install_missing nodejs npm
if [ ! -x web/node_modules/.bin/lighthouse ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
  npm ci --prefix web --no-audit --no-fund --loglevel=error
fi
[ -f build-web/site/index.html ] || bash scripts/build-web.sh
reports=build-web/lighthouse
rm -rf "$reports"
mkdir -p "$reports"

# Served compressed, as a web host serves it, and on localhost, which is a
# secure context, so that the service worker runs as it does on the web.
coproc server { exec python3 scripts/serve_site.py build-web/site 0; }
server_pid=$server_PID
trap 'kill "$server_pid" 2>/dev/null || true' EXIT
read -r url <&"${server[0]}"

CHROME_PATH=${CHROME_PATH:-/usr/bin/chromium} web/node_modules/.bin/lighthouse "$url" \
  --chrome-flags="--headless=new --no-sandbox --disable-gpu --disable-dev-shm-usage" \
  --only-categories=performance,accessibility,best-practices \
  --output=json --output=html --output-path="$reports/varnel" --quiet

/usr/bin/python3 - "$reports/varnel.report.json" <<'PYTHON'
import json
import sys

GOAL = 95
report = json.load(open(sys.argv[1], encoding='utf-8'))
failed = False
for category in (report['categories'][name] for name in ('performance', 'accessibility', 'best-practices')):
    score = round(category['score'] * 100)
    failed |= score < GOAL
    print(f"{category['title']}: {score}{'' if score >= GOAL else f'  (below {GOAL})'}")
    # What costs points, so that a failure can be read in the log.
    for ref in category['auditRefs']:
        audit = report['audits'][ref['id']]
        if ref['weight'] > 0 and audit['score'] is not None and audit['score'] < 1:
            value = audit.get('displayValue', '')
            print(f"  {audit['score']:.2f}  {audit['title']}{f' ({value})' if value else ''}")
sys.exit(1 if failed else 0)
PYTHON
echo "Lighthouse passed in $((SECONDS - start)) s; its reports are in $reports/."
