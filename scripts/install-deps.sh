#!/usr/bin/env bash
# Installs what building, running and testing Varnel needs on Debian 12,
# and any further packages named as arguments (what other scripts need).
# Only missing packages are installed; run as root or with sudo available.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

packages=(
  cmake g++ make
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
  qt6-l10n-tools qt6-tools-dev  # lupdate and lrelease, and CMake's qt_add_translations
  qt6-image-formats-plugins   # TIFF and WebP pictures
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-wqy-microhei          # Chinese text must render on a fresh machine
  "${pixel_font_packages[@]}"
  xvfb xauth                  # to run the real window without a desktop
  strace                      # the tests that kill varnel-cli at every write
  "$@"
)
install_missing "${packages[@]}"
