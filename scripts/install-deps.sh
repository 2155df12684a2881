#!/usr/bin/env bash
# Installs what building, running and testing Varnel needs on Debian 12,
# and any further packages named as arguments (what other scripts need).
# Only missing packages are installed; run as root or with sudo available.
set -euo pipefail

packages=(
  cmake g++ make
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
  qt6-image-formats-plugins   # TIFF and WebP pictures
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-wqy-microhei          # Chinese text must render on a fresh machine
  xvfb xauth                  # to run the real window without a desktop
  "$@"
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
