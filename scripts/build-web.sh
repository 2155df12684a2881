#!/usr/bin/env bash
# Builds the web page: the core in WebAssembly with Debian's emscripten, and
# the page's own files, into build-web/site/; then build-web/Varnel-<version>-web.zip
# of that folder. Prints the zip's path last.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
root=$PWD
out=build-web
# Debian's emscripten finds its own JavaScript modules only through NODE_PATH
# when the node on the path is not Debian's.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
install_missing emscripten cmake ninja-build zip

generator=()
command -v ninja >/dev/null && [ ! -f "$out/wasm/CMakeCache.txt" ] && generator=(-G Ninja)
emcmake cmake -S . -B "$out/wasm" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$out/wasm" -j "$(nproc)" --target varnel_web

version=$(sed -n 's/^project(Varnel VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
rm -rf "$out/site"
mkdir -p "$out/site"
cp -r web/site/. "$out/site/"
cp "$out/wasm/web/varnel-core.js" "$out/wasm/web/varnel-core.wasm" "$out/site/js/"
cp res/badge_bw2.bmp res/badge_bw.bmp res/picture_file.bmp "$out/site/"
# The icon goes into the page itself: a browser asks for an icon file only
# after the page has loaded, and the page asks for nothing then.
icon=$(base64 -w0 res/icons/varnel-32.png)
sed -i "s#href=\"icon.png\"#href=\"data:image/png;base64,$icon\"#" "$out/site/index.html"
IFS=. read -r major minor patch _ <<<"$version"
sed -e "s/@VERSION@/$version/g" -e "s/@CAPTION_VERSION@/v$major.$minor$patch/g" \
  web/site/js/version.js > "$out/site/js/version.js"

zip="$out/Varnel-$version-web.zip"
rm -f "$zip"
(cd "$out/site" && zip -qr -9 "$root/$zip" .)
echo "$root/$zip"
