#!/usr/bin/env bash
# Builds the web page: the core in WebAssembly with Debian's emscripten, and
# the page's own files, into build-web/site/; then build-web/Varnel-<version>-web.zip
# of that folder. Prints the zip's path last.
#
# The page's JavaScript modules, as written, with the texts made from the
# catalogue (catalogue.js), go into build-web/modules/js/
# (where the binding's tests in node import them); the site carries them
# bundled into one file, js/varnel.js, so that a browser asks for four files
# in all before the page is usable, not a dozen.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
root=$PWD
out=build-web
# Debian's emscripten finds its own JavaScript modules only through NODE_PATH
# when the node on the path is not Debian's.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
install_missing emscripten esbuild cmake ninja-build zip "${pixel_font_packages[@]}"

generator=()
command -v ninja >/dev/null && [ ! -f "$out/wasm/CMakeCache.txt" ] && generator=(-G Ninja)
emcmake cmake -S . -B "$out/wasm" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$out/wasm" -j "$(nproc)" --target varnel_web

version=$(sed -n 's/^project(Varnel VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
rm -rf "$out/site" "$out/modules"
mkdir -p "$out/site/js" "$out/modules"
cp -r web/site/js "$out/modules/"
# The page's texts, made from the window's catalogue.
python3 scripts/page_texts.py "$out/modules/js/catalogue.js"
cp "$out/wasm/web/varnel-core.js" "$out/wasm/web/varnel-core.wasm" "$out/wasm/web/pixel-font.bin" "$out/modules/js/"
IFS=. read -r major minor patch _ <<<"$version"
sed -e "s/@VERSION@/$version/g" -e "s/@CAPTION_VERSION@/v$major.$minor$patch/g" \
  web/site/js/version.js > "$out/modules/js/version.js"
esbuild "$out/modules/js/main.js" --bundle --format=esm --target=es2022 --minify \
  --log-level=warning --outfile="$out/site/js/varnel.js"
# The pixel font's table is fetched only when the font is first used.
cp "$out/modules/js/varnel-core.wasm" "$out/modules/js/pixel-font.bin" "$out/site/js/"
cp web/site/index.html web/site/style.css "$out/site/"
# The pictures go into the page itself: the icon, since a browser asks for
# an icon file only after the page has loaded, and the page asks for nothing
# then; the badges, since each file asked for is a wait before the page is
# usable, where a few kilobytes more of the page are none.
icon=$(base64 -w0 res/icons/varnel-32.png)
sed -i "s#href=\"icon.png\"#href=\"data:image/png;base64,$icon\"#" "$out/site/index.html"
for picture in badge_bw2 badge_bw picture_file; do
  data=$(base64 -w0 "res/$picture.bmp")
  sed -i "s#src=\"$picture.bmp\"#src=\"data:image/bmp;base64,$data\"#" "$out/site/index.html"
done

# The page as an app: its manifest and icons, and the service worker that
# keeps every file of the site for use with no network. The worker's version
# is a hash of them all, so that a build that changes any file is a new
# version, which the page offers when it has installed itself.
cp web/site/manifest.webmanifest "$out/site/"
cp -r web/site/icons "$out/site/"
files=$(cd "$out/site" && find . -type f -printf '%P\n' | LC_ALL=C sort)
site_version=$(cd "$out/site" && xargs sha256sum <<<"$files" | sha256sum | cut -c1-16)
list=$(sed "s/.*/'&'/" <<<"$files" | paste -sd, | sed 's/,/, /g')
sed -e "s/@SITE_VERSION@/$site_version/" -e "s#'@SITE_FILES@'#$list#" web/site/sw.js > "$out/site/sw.js"

zip="$out/Varnel-$version-web.zip"
rm -f "$zip"
(cd "$out/site" && zip -qr -9 "$root/$zip" .)
echo "$root/$zip"
