#!/usr/bin/env bash
# Checks the layout of the C++ sources against .clang-format, and lints the
# page's JavaScript. Mend C++ with: git ls-files '*.cpp' '*.hpp' | xargs clang-format -i
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
install_missing clang-format git
git ls-files -z '*.cpp' '*.hpp' | xargs -0 clang-format --dry-run -Werror
echo "The C++ sources keep .clang-format's layout."
bash scripts/lint-web.sh
