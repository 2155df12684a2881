#!/usr/bin/env bash
# Checks that the best method's lattice tables in core/convert/best/Lattices.hpp
# are the ones core/convert/tools/choose_lattices.py makes. Takes minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
install_missing python3-numpy python3-scipy
/usr/bin/python3 core/convert/tools/choose_lattices.py --check core/convert/best/Lattices.hpp
echo "The lattice tables are the ones choose_lattices.py makes."
