#!/usr/bin/env bash
# Builds a static Qt 6 for 64-bit Windows, cross-compiled on Debian 12 with
# mingw-w64, so Varnel can be built for Windows.
#
# The Qt is built from Debian's own source of the Qt version the host has
# (qt6-base), using the host's Qt tools (moc, rcc, uic) through -qt-host-path.
# Only what Varnel needs: Core, Gui, Widgets, Test; the windows and offscreen
# platform plugins; the GIF and JPEG readers; bundled zlib, libpng, libjpeg,
# pcre2, harfbuzz, freetype. No OpenGL, DBus, network, SQL. Then the TIFF and
# WebP readers from Debian's source of Qt's image formats module (package
# qt6-image-formats-plugins), with the libtiff and libwebp that source
# carries, built against that Qt; its own stamp file, so a Qt built before
# gets them added.
#
# Result: $VARNEL_WINDOWS_QT (default ~/.cache/varnel/qt6-windows-<version>),
# with Qt's Chinese texts in translations/qtbase_zh_CN.qm. Sources and build
# tree live next to it in <prefix>.work. The first run takes one to two hours
# on two cores; later runs see the stamp file and do nothing.
#
# Two things in Debian's source need working around (patches are kept in
# scripts/windows-qt-patches/ and applied once after unpacking):
#  - src/3rdparty/wintab is removed (its license forbids changes), so tablet
#    input is switched off (-no-feature-tabletevent);
#  - without Direct2D the windows plugin still asks Gui for the DirectWrite
#    font database, which Gui then does not build, so no program links
#    (patch directwrite-font-database-needs-direct2d.patch).
#
# Use it from a project:
#   cmake -S . -B build-windows -G Ninja \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#     -DCMAKE_PREFIX_PATH="$VARNEL_WINDOWS_QT" -DQT_HOST_PATH=/usr \
#     -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
# and list the static plugins a program needs with qt_import_plugins().
# Under wine, QT_* variables do not reach the program; WINEQT_* ones arrive as
# QT_*: WINEQT_QPA_PLATFORM=offscreen, WINEQT_QPA_FONTDIR='Z:\usr\share\fonts\...'
# (the offscreen plugin has no fonts otherwise), WINEQT_FORCE_STDERR_LOGGING=1
# (Qt Test otherwise writes to the debugger channel, not to stdout).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")
patches=$here/windows-qt-patches
source "$here/lib.sh"

install_missing \
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 \
  cmake ninja-build ccache perl dpkg-dev xz-utils patch \
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n qt6-l10n-tools qt6-tools-dev \
  qt6-image-formats-plugins

# The Windows Qt must be the host's version: its tools are the host's.
source_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)  # 6.4.2+dfsg-10
prefix=$(windows_qt_prefix)
work=$prefix.work
stamp=$prefix/varnel-windows-qt.stamp
formats_stamp=$prefix/varnel-windows-imageformats.stamp

# One build at a time: two in the same folder spoil each other's files.
mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
if ! flock -n 9; then
  echo "Waiting for another build of the Windows Qt in $work"
  flock 9
fi

if [ -f "$stamp" ] && [ -f "$formats_stamp" ]; then
  echo "Windows Qt already built: $prefix"
  exit 0
fi

# Debian's source packages: a deb-src twin of the archive's deb entry.
src_list=/etc/apt/sources.list.d/debian-src.sources
# shellcheck disable=SC2016  # apt's own $(FIELD) syntax
if ! apt-get indextargets --format '$(CREATED_BY) $(SITE)' |
     grep -qx 'Sources http://deb.debian.org/debian'; then
  as_root tee "$src_list" >/dev/null <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  as_root apt-get update
fi

if [ ! -f "$stamp" ]; then
  source_dir=$work/qt6-base-${source_version%-*}
  if [ ! -f "$source_dir/.varnel-patched" ]; then
    rm -rf "$work"
    mkdir -p "$work"
    (cd "$work" && apt-get source --only-source "qt6-base=$source_version")
    for patch in "$patches"/*.patch; do
      echo "Applying $(basename "$patch")"
      patch -d "$source_dir" -p1 --forward < "$patch"
    done
    touch "$source_dir/.varnel-patched"
  fi

  configure_args=(
    -xplatform win32-g++ -static -static-runtime -release
    -prefix "$prefix" -qt-host-path /usr
    -nomake tests -nomake examples -ccache
    -no-opengl -no-dbus
    -no-feature-vulkan -no-feature-direct2d -no-feature-tabletevent
    -no-feature-sql -no-feature-network -no-feature-xml -no-feature-printsupport
    -no-feature-concurrent
    -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-harfbuzz -qt-freetype -qt-doubleconversion
    -qpa windows
    --
    -G Ninja
    "-DCMAKE_TOOLCHAIN_FILE=$prefix/mingw-w64-x86_64.cmake"
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  )

  # Qt's installed CMake files name the toolchain file: keep a copy with them.
  mkdir -p "$prefix"
  cp "$repo/cmake/mingw-w64-x86_64.cmake" "$prefix/"

  build=$work/build
  mkdir -p "$build"
  cd "$build"
  [ -f build.ninja ] || nice -n 19 "$source_dir/configure" "${configure_args[@]}"
  nice -n 19 cmake --build . --parallel 2
  cmake --install .

  # Qt's own buttons and dialogs in Chinese; a static program embeds this file.
  mkdir -p "$prefix/translations"
  cp /usr/share/qt6/translations/qtbase_zh_CN.qm "$prefix/translations/"

  for plugin in platforms/libqwindows.a platforms/libqoffscreen.a \
                imageformats/libqgif.a imageformats/libqjpeg.a; do
    [ -f "$prefix/plugins/$plugin" ] || { echo "missing plugin: $plugin" >&2; exit 1; }
  done
  [ -f "$prefix/lib/libQt6Test.a" ] || { echo "missing Qt Test" >&2; exit 1; }

  printf 'qt6-base %s\nconfigure %s\n' "$source_version" "${configure_args[*]}" > "$stamp"
fi

# TIFF and WebP: the image formats module of the same Qt version, only those
# two readers, each with the library bundled in the source.
formats_version=$(dpkg-query -W -f='${source:Version}' qt6-image-formats-plugins)  # 6.4.2-1
qt_version=$(host_qt_version)
[ "${formats_version%%-*}" = "$qt_version" ] ||
  { echo "qt6-image-formats-plugins $formats_version is not Qt $qt_version" >&2; exit 1; }
if [ ! -f "$formats_stamp" ]; then
  formats_source=$work/qt6-imageformats-${formats_version%-*}
  if [ ! -d "$formats_source" ]; then
    mkdir -p "$work"
    (cd "$work" && apt-get source --only-source "qt6-imageformats=$formats_version")
  fi
  for bundled in libtiff libwebp; do
    [ -d "$formats_source/src/3rdparty/$bundled" ] ||
      { echo "Debian's qt6-imageformats source lacks src/3rdparty/$bundled" >&2; exit 1; }
  done
  formats_build=$work/build-imageformats
  mkdir -p "$formats_build"
  nice -n 19 cmake -S "$formats_source" -B "$formats_build" -G Ninja \
    "-DCMAKE_TOOLCHAIN_FILE=$prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache \
    -DFEATURE_tiff=ON -DFEATURE_system_tiff=OFF -DFEATURE_webp=ON -DFEATURE_system_webp=OFF \
    -DFEATURE_jasper=OFF -DFEATURE_mng=OFF -DFEATURE_icns=OFF -DFEATURE_tga=OFF -DFEATURE_wbmp=OFF
  nice -n 19 cmake --build "$formats_build" --parallel 2
  cmake --install "$formats_build"
  for plugin in imageformats/libqtiff.a imageformats/libqwebp.a; do
    [ -f "$prefix/plugins/$plugin" ] || { echo "missing plugin: $plugin" >&2; exit 1; }
  done
  printf 'qt6-imageformats %s\n' "$formats_version" > "$formats_stamp"
fi

echo "Windows Qt built: $prefix"
