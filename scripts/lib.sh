# What Varnel's scripts share; sourced, not run:
#   source "$(dirname "$0")/lib.sh"

# Runs a command as root: directly when the script already runs as root,
# else through sudo.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  else
    sudo "$@"
  fi
}

# What the build makes the pixel font from (core/CMakeLists.txt), and the
# interpreter of the program that makes it: every build needs them, the
# page's and the Windows one too.
pixel_font_packages=(python3 xfonts-base xfonts-efont-unicode unifont)

# Installs those of the named Debian packages that are not installed yet.
install_missing() {
  local package missing=()
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}" >&2
  as_root apt-get update >&2
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}" >&2
}

# The version of the host's Qt (6.4.2): the Windows Qt is built from the same
# source, since its tools are the host's.
host_qt_version() {
  local source_version
  source_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)  # 6.4.2+dfsg-10
  echo "${source_version%%+*}"
}

# Where scripts/build-windows-qt.sh puts the static Qt for Windows.
windows_qt_prefix() {
  echo "${VARNEL_WINDOWS_QT:-$HOME/.cache/varnel/qt6-windows-$(host_qt_version)}"
}
