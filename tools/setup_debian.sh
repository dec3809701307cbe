#!/usr/bin/env bash
# Installs every Debian package the project needs to build, run and test.
# Does nothing when all of them are already present.
set -euo pipefail

packages=(
  cmake ninja-build ccache pkgconf clang-19 lld-19 libclang-rt-19-dev libxcb1-dev
  qt6-base-dev libqt6opengl6-dev libqt6sql6-sqlite qt6-svg-dev qt6-multimedia-dev
  qt6-l10n-tools qcoro-qt6-dev qtkeychain-qt6-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  libsqlite3-dev sqlite3 nlohmann-json3-dev libcpp-httplib-dev libssl-dev
  libxlsxwriter-dev libqrencode-dev libzint-dev
  libgtest-dev libbenchmark-dev
  fonts-noto-core fonts-noto-color-emoji fonts-font-awesome
  poppler-utils zbar-tools libreoffice-calc-nogui xvfb xauth x11-apps imagemagick
  g++-mingw-w64-x86-64-posix
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
