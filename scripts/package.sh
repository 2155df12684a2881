#!/usr/bin/env bash
# Builds the Debian package of Varnel (a release build of the two programs,
# no tests) into build-package/, and prints the package's path.
#   scripts/package.sh            make the .deb
#   scripts/package.sh --check    also install it on this machine, try the
#                                 installed programs and validate what was
#                                 installed (desktop entry, metainfo, lintian)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
check=false
[ "${1:-}" = "--check" ] && check=true

scripts/install-deps.sh dpkg-dev file python3 lintian desktop-file-utils appstream >&2
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >&2
cmake --build build-package -j "$(nproc)" >&2
(cd build-package && cpack -G DEB >&2)
package=$(ls -t build-package/varnel_*.deb | head -n 1)

if $check; then
  # apt resolves the Depends that dpkg-shlibdeps computed.
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "./$package" >&2
  installed_version=$(varnel-cli --version)
  [ "$installed_version" = "varnel-cli $(dpkg-deb -f "$package" Version | sed 's/-[^-]*$//')" ] || {
    echo "unexpected version: $installed_version" >&2; exit 1; }
  env -u DISPLAY -u WAYLAND_DISPLAY varnel --version >&2
  # One conversion with the installed program, of a picture made here: a
  # 4 x 2 BMP, black on the left, white on the right.
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  python3 - "$work/picture.bmp" <<'PYTHON'
import struct, sys
row = bytes([0, 0, 0] * 2 + [255, 255, 255] * 2)
pixels = row * 2
header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
info = struct.pack("<IiiHHIIiiII", 40, 4, 2, 1, 24, 0, len(pixels), 0, 0, 0, 0)
open(sys.argv[1], "wb").write(header + info + pixels)
PYTHON
  varnel-cli convert "$work/picture.bmp" -o "$work/doodle.bmp" --zoom 200 >&2
  [ "$(stat -c %s "$work/doodle.bmp")" = 36918 ] || { echo "the installed varnel-cli made no doodle" >&2; exit 1; }
  desktop-file-validate /usr/share/applications/io.github.varnel.Varnel.desktop >&2
  appstreamcli validate --no-net /usr/share/metainfo/io.github.varnel.Varnel.metainfo.xml >&2
  lintian --fail-on error "$package" >&2
  echo "package installed and checked: $package" >&2
fi
echo "$package"
