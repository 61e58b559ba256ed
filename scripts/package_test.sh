#!/usr/bin/env bash
# Builds the Debian package from a release build folder, checks it with lintian, installs it,
# runs the installed menu and a program, topic51 without SDL2, and the class server as its
# service unit starts it; then purges the package, so the machine is left as it was. Needs root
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
account=algebra-tutor
folder=/var/lib/algebra-tutor
if getent passwd "$account" >/dev/null || getent group "$account" >/dev/null || [ -e "$folder" ]; then
  echo "package test skipped: the account $account or $folder exists on this machine already; not touching it"
  exit 0
fi
fail() { echo "package test failed: $*" >&2; exit 1; }

rm -f "$dir"/algebra-tutor_*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
package=$(realpath "$(ls "$dir"/algebra-tutor_*.deb)")
echo "package: $package"
depends=$(dpkg-deb -f "$package" Depends)
recommends=$(dpkg-deb -f "$package" Recommends)
echo "depends: $depends"
echo "recommends: $recommends"
# A server without a desktop: nothing of SDL2 (and so of X11, Wayland or sound) is required.
! grep -qi sdl <<<"$depends" || fail "the package depends on SDL2"
grep -q libsdl2 <<<"$recommends" || fail "the package does not recommend SDL2"

# lintian: no errors; what it still says is shown.
lintian_out=$(mktemp)
lintian_status=0
lintian --fail-on error --tag-display-limit 0 -I "$package" >"$lintian_out" 2>&1 || lintian_status=$?
grep -v "running with root privileges" "$lintian_out" | sed 's/^/lintian: /' || true
rm -f "$lintian_out"
[ "$lintian_status" -eq 0 ] || fail "lintian found errors"

# The copyright file names every package the page ships, at the version shipped.
while read -r name version; do
  grep -q "${name#@xterm/} $version\b" packaging/copyright ||
    fail "packaging/copyright does not name $name $version, which the page ships"
done < <(node -e 'const d = require("./web/package.json").dependencies;
  for (const n in d) console.log(n === "@xterm/xterm" ? "xterm.js" : n, d[n])')

work=$(mktemp -d)
server=
cleanup() {
  [ -n "$server" ] && kill -KILL "$server" 2>/dev/null
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 purge -y -qq algebra-tutor >/dev/null 2>&1 || true
  # The purge keeps a class folder with students' files in it; the test's own goes too.
  rm -rf "$folder" "$work"
}
trap cleanup EXIT
DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 install -y -qq --no-install-recommends "$package" >/dev/null

version=$(/usr/bin/tutor --version)
[ "$version" = "tutor $(sed -n 's/^project(algebra_tutor VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)" ] ||
  fail "unexpected: $version"
program=$(dpkg -L algebra-tutor | grep -m1 '^/usr/bin/topic')
"$program" --help | grep -q "usage: $(basename "$program") NAME LEVEL SET-NUMBER"
/usr/bin/tutor --help | grep -q "Alt-1 acts as F1"
for page in tutor tutor-topics topic53; do
  gzip -t "$(man -w "$page" 2>/dev/null || echo /usr/share/man/man1/$page.1.gz)" || fail "no compressed manual page for $page"
done
for file in README.md copyright changelog.gz; do
  [ -f /usr/share/doc/algebra-tutor/$file ] || fail "/usr/share/doc/algebra-tutor/$file is missing"
done

# The installed menu in a terminal (script(1) makes one): it finds the installed programs and
# asks for a name; Esc twice leaves it. Whatever the timing, the keys wait in the terminal.
mkdir "$work/data"
screen=$({ sleep 1; printf '\033'; sleep 0.5; printf '\033'; sleep 1; } |
  TERM=xterm LANG=C.UTF-8 timeout 30 script -qfec "stty rows 25 cols 80; /usr/bin/tutor --data $work/data" /dev/null 2>&1 || true)
grep -q "Welcome to the Algebra Tutor!" <<<"$screen" || { echo "$screen"; fail "the installed menu did not open"; }
echo "package installed: $version; $program --help; the menu opens"

# topic51 on a machine without SDL2 (hidden in a mount namespace of its own by an overlay that
# leaves its files out): a window is refused with a message, the character cells still work.
! ldd /usr/bin/topic51 | grep -qi sdl || fail "topic51 is linked with SDL2"
without_sdl() { "$@"; }
sdl=$(ldconfig -p | sed -n 's/.*libSDL2-2\.0\.so\.0 .*=> //p' | head -n 1)
if [ -n "$sdl" ]; then
  libdir=$(dirname "$(realpath "$sdl")")
  mkdir -p "$work/overlay/upper" "$work/overlay/work"
  for file in "$libdir"/libSDL2-2.0.so*; do mknod "$work/overlay/upper/$(basename "$file")" c 0 0; done
  without_sdl() {
    unshare --mount -- sh -c 'mount -t overlay overlay -o "lowerdir=$1,upperdir=$2/upper,workdir=$2/work" "$1" && shift 2 && exec "$@"' \
      sh "$libdir" "$work/overlay" "$@"
  }
  if ! without_sdl true 2>/dev/null; then
    echo "topic51 without SDL2: skipped (no overlay mount in a namespace here)"
    without_sdl() { return 99; }
  fi
fi
mkdir "$work/ann" && echo 1 >"$work/ann/disk.id"
status=0
message=$(cd "$work/ann" && without_sdl env ALGEBRA_TUTOR_GRAPHICS=window DISPLAY=:99 /usr/bin/topic51 Ann 1 1 </dev/null 2>&1) ||
  status=$?
if [ "$status" -ne 99 ]; then
  [ "$status" -ne 0 ] && grep -q "cannot open a window: SDL2 cannot be used: libSDL2-2.0.so.0 is not installed" <<<"$message" ||
    fail "topic51 without SDL2 (status $status): $message"
  screen=$({ sleep 1; printf '\033'; sleep 0.5; printf '\033'; sleep 1; } | (cd "$work/ann" &&
    without_sdl env ALGEBRA_TUTOR_GRAPHICS=cells TERM=xterm LANG=C.UTF-8 timeout 30 \
      script -qfec "stty rows 25 cols 80; /usr/bin/topic51 Ann 1 1" /dev/null 2>&1) || true)
  grep -q "GRAPHING" <<<"$screen" || { echo "$screen"; fail "topic51 did not draw in character cells without SDL2"; }
  echo "topic51 without SDL2: \"${message#topic51: }\"; the character cells work"
fi

scripts/service_test.sh

trap - EXIT
# The purge keeps a class folder that holds a student's files, closed to all but root.
mkdir -p "$folder/students/Ann" && echo "topic 5.3, 3 problems, level 1" >"$folder/students/Ann/record"
purge_message=$(DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 purge -y algebra-tutor 2>&1)
kept=$(stat -c '%U:%G %a' "$folder" 2>/dev/null || true)
[ -f "$folder/students/Ann/record" ] && [ "$kept" = "root:root 700" ] || fail "the purge did not keep the class folder closed: $kept"
grep -q "is kept" <<<"$purge_message" || fail "the purge kept the class folder without a word"
rm -rf "$folder" "$work"
# The machine as it was: no package, account, group, settings, unit or service state.
! dpkg-query -W -f='${Status}' algebra-tutor 2>/dev/null | grep -q "install ok installed" || fail "still installed"
! getent passwd "$account" >/dev/null && ! getent group "$account" >/dev/null || fail "the account $account is left"
for left in /etc/algebra-tutor /lib/systemd/system/algebra-tutor.service /usr/lib/sysusers.d/algebra-tutor.conf \
  /var/lib/systemd/deb-systemd-helper-enabled/algebra-tutor.service.dsh-also \
  /var/lib/systemd/deb-systemd-helper-masked/algebra-tutor.service /etc/systemd/system/algebra-tutor.service; do
  [ ! -e "$left" ] && [ ! -L "$left" ] || fail "$left is left after the purge"
done
echo "package purged: the class folder with a student's files kept for root alone, nothing else left"
