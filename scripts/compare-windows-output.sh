#!/usr/bin/env bash
# Compares, byte for byte, what varnel-cli.exe writes under wine with what
# the Linux build's varnel-cli writes: pictures of every format converted
# with several options, doodles read out of saves, saves of both game pairs
# written. Needs both builds: scripts/build.sh varnel-cli make-synthetic-save
# make-sample-pictures (scripts/test-windows.sh builds them) and
# scripts/build-windows.sh. Exits 1 on the first difference.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
linux=$repo/build
windows=$repo/${VARNEL_WINDOWS_BUILD:-build-windows}
make_save=$linux/tests/support/make-synthetic-save
for program in "$linux/cli/varnel-cli" "$make_save" \
               "$linux/tests/make-sample-pictures" "$windows/varnel-cli.exe"; do
  [ -f "$program" ] || { echo "missing $program: build it first" >&2; exit 1; }
done

work=$(mktemp -d /tmp/varnel-compare.XXXXXX)
export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
finish() { wineserver -k 2>/dev/null || true; rm -rf "$work"; }
trap finish EXIT
wineboot --init >/dev/null 2>&1
cd "$work"
mkdir pictures
cp "$repo"/tests/picture/fixtures/*.{bmp,png,gif} pictures/
"$linux/tests/make-sample-pictures" pictures

compared=0
# Runs one varnel-cli command on both builds; "@" in the arguments stands for
# the output file, linux.<ext> or windows.<ext>; both outputs and exit
# statuses must be equal.
both() {
  local ext=$1
  shift
  local linux_args=("${@//@/linux.$ext}") windows_args=("${@//@/windows.$ext}")
  local linux_status=0 windows_status=0
  "$linux/cli/varnel-cli" "${linux_args[@]}" >/dev/null 2>&1 || linux_status=$?
  wine "$windows/varnel-cli.exe" "${windows_args[@]}" >/dev/null 2>&1 || windows_status=$?
  if [ "$linux_status" != "$windows_status" ]; then
    echo "DIFFERENT exit status ($linux_status, $windows_status): varnel-cli $*"
    exit 1
  fi
  if [ -f "linux.$ext" ] || [ -f "windows.$ext" ]; then
    if ! cmp -s "linux.$ext" "windows.$ext"; then
      echo "DIFFERENT output: varnel-cli $*"
      exit 1
    fi
  fi
  rm -f "linux.$ext" "windows.$ext"
  compared=$((compared + 1))
}

option_sets=(
  ""
  "--fit"
  "--low 200 --high 400 --zoom 137 --offset 40,-7"
  "--zoom 0"
  "--scale 3.7 --offset -50,20"
)
for picture in pictures/*; do
  for options in "${option_sets[@]}"; do
    # shellcheck disable=SC2086  # the options are words
    both bmp convert "$picture" -o @ $options
  done
done

for game in bw b2w2; do
  for suffix in sav dsv; do
    save=$game.$suffix
    if [ "$suffix" = dsv ]; then
      "$make_save" "$game" "$save" 7 --dsv
    else
      "$make_save" "$game" "$save" 7
    fi
    both bmp read "$save" -o @
    both txt check "$save"
    # A save written by each build, from a picture and from a doodle.
    cp "$save" linux.$suffix
    cp "$save" windows.$suffix
    both "$suffix" write @ --picture pictures/photo.jpg --low 300 --high 450 --game "$game" --no-backup
    cp "$save" linux.$suffix
    cp "$save" windows.$suffix
    "$linux/cli/varnel-cli" convert pictures/photo.png -o doodle.bmp --fit >/dev/null
    both "$suffix" write @ --doodle doodle.bmp --game "$game" --no-backup
  done
done
echo "varnel-cli.exe under wine and varnel-cli on Linux: $compared commands, every output identical."
