#!/usr/bin/env bash
# Installs what building and testing need, on Debian, when it is missing.
#   scripts/setup.sh            everything the build and the tests need
#   scripts/setup.sh --build    only what building the programs and the package needs
set -euo pipefail
cd "$(dirname "$0")/.."
build_only=false
[ "${1-}" = --build ] && build_only=true
packages=(cmake ninja-build g++ pkg-config libncurses-dev libboost-dev nodejs npm zlib1g-dev console-setup-linux
  console-data libpng-dev libsdl2-dev dpkg-dev file
  prometheus-cpp-dev)
optional=()
if ! $build_only; then
  packages+=(libgtest-dev libvterm-dev tmux xvfb xterm xfonts-base imagemagick chromium python3 libssl-dev openssl
    lintian systemd man-db ncurses-term)
  # Only the proxy test needs nginx, and skips itself without it.
  optional=(nginx)
fi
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
missing_optional=()
for p in "${optional[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing_optional+=("$p")
done
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
apt_get=("${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)
if ((${#missing[@]} + ${#missing_optional[@]})); then
  "${apt_get[@]}" update -qq
fi
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  "${apt_get[@]}" install -y -qq "${missing[@]}" >/dev/null
fi
if ((${#missing_optional[@]})); then
  echo "Installing: ${missing_optional[*]}"
  "${apt_get[@]}" install -y -qq "${missing_optional[@]}" >/dev/null ||
    echo "Could not install ${missing_optional[*]}: the tests that need it are skipped." >&2
fi
# The browser page's terminal emulator, at the versions of web/package-lock.json; the tests'
# browser driver too unless only building.
if $build_only; then
  if ! cmp -s web/package-lock.json web/node_modules/.installed-from-lock 2>/dev/null &&
    ! cmp -s web/package-lock.json web/node_modules/.page-installed-from-lock 2>/dev/null; then
    (cd web && npm ci --omit=dev --no-audit --no-fund --loglevel=error &&
      cp package-lock.json node_modules/.page-installed-from-lock)
  fi
elif ! cmp -s web/package-lock.json web/node_modules/.installed-from-lock 2>/dev/null; then
  (cd web && npm ci --no-audit --no-fund --loglevel=error && cp package-lock.json node_modules/.installed-from-lock)
fi
