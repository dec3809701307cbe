#!/usr/bin/env bash
# Installs every Debian package the project needs to build, run and test, and
# Firebase's Authentication emulator (npm firebase-tools, pinned) into tools/firebase.
# Does nothing when all of them are already present.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

packages=(
  cmake ninja-build ccache pkgconf clang-19 lld-19 libclang-rt-19-dev libxcb1-dev
  qt6-base-dev libqt6opengl6-dev libqt6sql6-sqlite qt6-svg-dev qt6-multimedia-dev
  qt6-l10n-tools qcoro-qt6-dev qtkeychain-qt6-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  libsqlite3-dev sqlite3 nlohmann-json3-dev libcpp-httplib-dev libssl-dev
  libxlsxwriter-dev libqrencode-dev libzint-dev libzip-dev libphonenumber-dev libicu-dev iso-codes
  libgtest-dev libbenchmark-dev
  fonts-noto-core fonts-noto-color-emoji fonts-font-awesome
  poppler-utils zbar-tools libreoffice-calc-nogui xvfb xauth x11-apps imagemagick
  g++-mingw-w64-x86-64-posix
  gnome-keyring dbus
)
# The Authentication emulator runs on Node.js: Debian's, unless the machine has one.
if ! command -v node >/dev/null 2>&1; then
  packages+=(nodejs npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# firebase-tools as package-lock.json pins it, in the project's folder, not globally;
# installed again only when the lock file changed. Its packages' install scripts fetch
# optional native builds that the emulator does not need.
firebase="$root/tools/firebase"
if ! cmp -s "$firebase/package-lock.json" "$firebase/node_modules/.package-lock.json.installed"; then
  echo "Installing Firebase's Authentication emulator (npm ci in tools/firebase)"
  (cd "$firebase" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
  cp "$firebase/package-lock.json" "$firebase/node_modules/.package-lock.json.installed"
fi
