#!/usr/bin/env bash
# Audits the built page with Lighthouse (from the npm registry, at the
# version of web/package-lock.json) in Debian's Chromium, as a phone sees it:
# Lighthouse's mobile profile, a small screen with a slow network and a slow
# processor simulated. Fails when performance, accessibility or best
# practices scores below 95. Of three runs, performance is judged by the
# fastest: a run's timings only grow when the machine is busy with other
# work, never shrink. The reports, HTML and JSON, are kept in
# build-web/lighthouse/: varnel.report.html and varnel.report.json of the
# fastest run, run-N.report.* of each.
# SITE names another built site to audit (build-web/site by default, built
# first by scripts/build-web.sh when there is none).
#
#   scripts/lighthouse-web.sh [SITE]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
start=$SECONDS
install_missing chromium
command -v npm >/dev/null || install_missing nodejs npm
if [ ! -x web/node_modules/.bin/lighthouse ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
  npm ci --prefix web --no-audit --no-fund --loglevel=error
fi
site=${1:-build-web/site}
[ -n "${1:-}" ] || [ -f "$site/index.html" ] || bash scripts/build-web.sh
reports=build-web/lighthouse
rm -rf "$reports"
mkdir -p "$reports"

# Served compressed, as a web host serves it, and on localhost, which is a
# secure context, so that the service worker runs as it does on the web.
coproc server { exec python3 scripts/serve_site.py "$site" 0; }
server_pid=$server_PID
trap 'kill "$server_pid" 2>/dev/null || true' EXIT
read -r url <&"${server[0]}"

# Three runs, the fastest judged and kept: a single run's timings move by a
# third from one run to the next on a busy machine.
for run in 1 2 3; do
  CHROME_PATH=${CHROME_PATH:-/usr/bin/chromium} web/node_modules/.bin/lighthouse "$url" \
    --chrome-flags="--headless=new --no-sandbox --disable-gpu --disable-dev-shm-usage" \
    --only-categories=performance,accessibility,best-practices \
    --output=json --output=html --output-path="$reports/run-$run" --quiet
done

/usr/bin/python3 - "$reports" <<'PYTHON'
import json
import pathlib
import shutil
import sys

GOAL = 95
CATEGORIES = ('performance', 'accessibility', 'best-practices')
folder = pathlib.Path(sys.argv[1])
runs = sorted(folder.glob('run-*.report.json'))
reports = {run: json.loads(run.read_text(encoding='utf-8')) for run in runs}
score = lambda report, name: round(report['categories'][name]['score'] * 100)
print('Performance of each run:', ', '.join(str(score(report, 'performance')) for report in reports.values()))
fastest = max(runs, key=lambda run: score(reports[run], 'performance'))
report = reports[fastest]
for suffix in ('json', 'html'):
    shutil.copyfile(fastest.with_suffix('').with_suffix(f'.report.{suffix}'), folder / f'varnel.report.{suffix}')
failed = False
for category in (report['categories'][name] for name in CATEGORIES):
    value = round(category['score'] * 100)
    failed |= value < GOAL
    print(f"{category['title']}: {value}{'' if value >= GOAL else f'  (below {GOAL})'}")
    # What costs points, so that a failure can be read in the log.
    for ref in category['auditRefs']:
        audit = report['audits'][ref['id']]
        if ref['weight'] > 0 and audit['score'] is not None and audit['score'] < 1:
            shown = audit.get('displayValue', '')
            print(f"  {audit['score']:.2f}  {audit['title']}{f' ({shown})' if shown else ''}")
sys.exit(1 if failed else 0)
PYTHON
echo "Lighthouse passed in $((SECONDS - start)) s; its reports are in $reports/."
