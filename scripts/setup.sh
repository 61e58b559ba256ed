#!/usr/bin/env bash
# Installs what building and testing need, on Debian, when it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
packages=(cmake ninja-build g++ pkg-config libncurses-dev libgtest-dev libvterm-dev tmux libboost-dev nodejs npm
  zlib1g-dev console-setup-linux console-data libsixel-dev libpng-dev libsdl2-dev xvfb xterm xfonts-base imagemagick
  dpkg-dev file chromium python3 ncurses-term)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# A Node.js from elsewhere (with its own npm) will do as well as Debian's.
if command -v node >/dev/null && command -v npm >/dev/null; then
  missing=("${missing[@]/nodejs/}")
  missing=("${missing[@]/npm/}")
fi
read -r -a missing <<<"${missing[*]}"
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq "${missing[@]}" >/dev/null
fi
# The browser page's terminal emulator, at the versions of web/package-lock.json.
if ! cmp -s web/package-lock.json web/node_modules/.installed-from-lock 2>/dev/null; then
  (cd web && npm ci --no-audit --no-fund --loglevel=error && cp package-lock.json node_modules/.installed-from-lock)
fi
