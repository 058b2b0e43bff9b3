#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, when any is missing;
# arguments name more packages (the benchmarks' peers).
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libgtk-3-dev libcairo2-dev libfontconfig-dev libfreetype-dev libglib2.0-dev libpango1.0-dev libpng-dev zlib1g-dev
  libicu-dev libharfbuzz-dev libfribidi-dev
  fonts-liberation2 fonts-dejavu-extra fonts-wqy-microhei fonts-symbola fonts-lohit-deva fonts-tlwg-garuda-ttf
  shared-mime-info
  xvfb xauth xdotool xclip libx11-dev libxfixes-dev adwaita-icon-theme valgrind
  dbus-daemon at-spi2-core libatspi2.0-dev
  clang libclang-rt-14-dev
  base-passwd python3 libffi-dev valgrind shared-mime-info libtasn1-doc lintian libxslt1-dev libjs-underscore nodejs
  appstream desktop-file-utils man-db poppler-utils libxml2-utils librsvg2-common hicolor-icon-theme dpkg-dev file
  gobject-introspection libgirepository1.0-dev python3-gi gir1.2-gtk-3.0
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

command=(apt-get install -y --no-install-recommends "${missing[@]}")
echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${command[@]}"
elif command -v sudo >/dev/null 2>&1; then
  sudo apt-get update -qq
  sudo DEBIAN_FRONTEND=noninteractive "${command[@]}"
else
  echo "Please run as root: apt-get update && ${command[*]}" >&2
  exit 1
fi
