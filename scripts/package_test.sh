#!/usr/bin/env bash
# Builds the Debian package from a release build folder, installs it, runs the installed menu
# and a program, and removes the package again, so the machine is left as it was. Needs root
# (CI runs as root on a fresh Debian machine); elsewhere it says so and does nothing.
#   scripts/package_test.sh [BUILD-DIR]     (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build/release}
if [ "$(id -u)" -ne 0 ] || ! command -v apt-get >/dev/null; then
  echo "package test skipped: it installs a package, which needs root on Debian"
  exit 0
fi
# One package test at a time on a machine: it installs and removes a package machine-wide.
if [ -z "${PACKAGE_TEST_LOCKED-}" ] && command -v flock >/dev/null; then
  PACKAGE_TEST_LOCKED=1 exec flock /var/lock/algebra-tutor-package-test "$PWD/scripts/package_test.sh" "$@"
fi
if dpkg-query -W -f='${Status}' algebra-tutor 2>/dev/null | grep -q "install ok installed"; then
  echo "package test skipped: algebra-tutor is installed on this machine already; not touching it"
  exit 0
fi
rm -f "$dir"/algebra-tutor_*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
package=$(ls "$dir"/algebra-tutor_*.deb)
echo "package: $package"
dpkg-deb --info "$package" | sed -n 's/^ Depends:/depends:/p'

remove() { DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 purge -y -qq algebra-tutor >/dev/null; }
trap remove EXIT
DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 install -y -qq "$(realpath "$package")" >/dev/null

version=$(/usr/bin/tutor --version)
[ "$version" = "tutor $(sed -n 's/^project(algebra_tutor VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)" ] ||
  { echo "unexpected: $version"; exit 1; }
program=$(dpkg -L algebra-tutor | grep -m1 '^/usr/bin/topic')
"$program" --help | grep -q "usage: $(basename "$program") NAME LEVEL SET-NUMBER"
/usr/bin/tutor --help | grep -q "Alt-1 acts as F1"
[ -f /usr/share/man/man1/tutor.1 ] && [ -f /usr/share/man/man1/tutor-topics.1 ] && [ -f /usr/share/doc/algebra-tutor/README.md ]
# The installed menu in a terminal (script(1) makes one): it finds the installed programs and
# asks for a name; Esc twice leaves it. Whatever the timing, the keys wait in the terminal.
data=$(mktemp -d)
screen=$({ sleep 1; printf '\033'; sleep 0.5; printf '\033'; sleep 1; } |
  TERM=xterm LANG=C.UTF-8 timeout 30 script -qfec "stty rows 25 cols 80; /usr/bin/tutor --data $data" /dev/null 2>&1 || true)
rm -rf "$data"
grep -q "Welcome to the Algebra Tutor!" <<<"$screen" || { echo "the installed menu did not open:"; echo "$screen"; exit 1; }
echo "package test passed: $version; $program --help; the menu opens"
trap - EXIT
remove
! dpkg-query -W -f='${Status}' algebra-tutor 2>/dev/null | grep -q "install ok installed"
echo "package removed"
