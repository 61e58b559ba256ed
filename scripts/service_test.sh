#!/usr/bin/env bash
# The installed class server's service unit: systemd-analyze verify and security, the account,
# folder and settings the package made, then the server started as systemd starts it from the
# unit (its account without privileges, its environment and settings file, its ExecStart line),
# a page fetched from it, and a stop with SIGTERM. Run by scripts/package_test.sh as root with
# the package installed; systemd need not be running.
set -euo pipefail
unit=/lib/systemd/system/algebra-tutor.service
fail() { echo "service test failed: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] && [ -f "$unit" ] || fail "needs root and the installed package"

verify=$(systemd-analyze verify "$unit" 2>&1) || fail "systemd-analyze verify: $verify"
[ -z "$verify" ] || fail "systemd-analyze verify: $verify"
# The exposure score, worked out from the unit's settings; where systemd runs, also as it sees it.
score=$(systemd-analyze security --offline=true --no-pager "$unit" 2>&1 | sed -n 's/.*Overall exposure level for [^:]*: //p')
[[ $score =~ ^[0-9.]+\ (PERFECT|SAFE|OK) ]] || fail "systemd-analyze security: \"$score\", not OK or better"
echo "service unit: systemd-analyze verify passes; security (offline) $score"
if [ -d /run/systemd/system ]; then
  echo "service unit: security (running systemd) $(systemd-analyze security --no-pager algebra-tutor.service |
    sed -n 's/.*Overall exposure level for [^:]*: //p')"
fi

unit_value() { sed -n "s/^$1=//p" "$unit"; }
user=$(unit_value User)
group=$(unit_value Group)
settings=$(unit_value EnvironmentFile)
state=/var/lib/$(unit_value StateDirectory)
[ "$(stat -c '%U:%G %a' "$settings")" = "root:root 640" ] || fail "$settings is $(stat -c '%U:%G %a' "$settings")"
dpkg-query -W -f='${Conffiles}' algebra-tutor | grep -q " $settings " || fail "$settings is no conffile"
IFS=: read -r _ _ uid _ _ home shell < <(getent passwd "$user") || fail "no account $user"
[ "$home" = "$state" ] && [[ $shell == */nologin ]] || fail "account $user: home $home, shell $shell"
[ "$(stat -c '%U:%G %a' "$state")" = "$user:$group 750" ] || fail "$state is $(stat -c '%U:%G %a' "$state")"

# The environment systemd gives the server: its own few variables, Environment=, then the
# settings file (NAME=value lines; # and ; begin comments; quotes around a value go).
declare -A env=([PATH]=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin [HOME]="$home" [USER]="$user"
  [LOGNAME]="$user" [SHELL]="$shell" [STATE_DIRECTORY]="$state")
while read -r assignment; do env[${assignment%%=*}]=${assignment#*=}; done < <(unit_value Environment)
while IFS= read -r line; do
  line=$(sed 's/^[[:space:]]*//; s/[[:space:]]*$//' <<<"$line")
  [[ -z $line || $line == [#\;]* ]] && continue
  value=${line#*=}
  [[ $value =~ ^\"(.*)\"$ || $value =~ ^\'(.*)\'$ ]] && value=${BASH_REMATCH[1]}
  env[${line%%=*}]=$value
done <"$settings"
# As installed: no class code, loopback only. For the test: a free port and a code.
[ -z "${env[ALGEBRA_TUTOR_CLASS_CODE]-}" ] && [[ ${env[TUTOR_SERVE_OPTIONS]} == *"--listen 127.0.0.1:8080"* ]] ||
  fail "unexpected settings: $(grep -v '^#' "$settings" | grep .)"
env[TUTOR_SERVE_OPTIONS]=${env[TUTOR_SERVE_OPTIONS]/--listen 127.0.0.1:8080/--listen 127.0.0.1:0}
env[ALGEBRA_TUTOR_CLASS_CODE]=K7q3x9Lm2
environment=()
for name in "${!env[@]}"; do environment+=("$name=${env[$name]}"); done

# ExecStart as systemd reads it: $NAME is the variable's words, ${NAME} the variable as one word.
command=()
read -r -a words <<<"$(unit_value ExecStart)"
for word in "${words[@]}"; do
  if [[ $word =~ ^\$([A-Za-z_][A-Za-z0-9_]*)$ ]]; then
    read -r -a value <<<"${env[${BASH_REMATCH[1]}]-}"
    command+=("${value[@]}")
  else
    while [[ $word =~ \$\{([A-Za-z_][A-Za-z0-9_]*)\} ]]; do
      word=${word/"${BASH_REMATCH[0]}"/${env[${BASH_REMATCH[1]}]-}}
    done
    command+=("$word")
  fi
done
echo "service: ${command[*]} (as $user)"

out=$(mktemp -d)
server=
trap '[ -n "$server" ] && kill -KILL "$server" 2>/dev/null; rm -rf "$out"' EXIT
# User=, Group=, UMask=, NoNewPrivileges= and the empty CapabilityBoundingSet= of the unit.
(cd / && umask "$(unit_value UMask)" &&
  exec setpriv --reuid="$user" --regid="$group" --init-groups --no-new-privs --bounding-set=-all --inh-caps=-all \
    -- env -i "${environment[@]}" "${command[@]}") >"$out/stdout" 2>"$out/stderr" </dev/null &
server=$!
port=
for _ in $(seq 300); do
  port=$(sed -n 's|.*http://127\.0\.0\.1:\([0-9][0-9]*\)/.*|\1|p' "$out/stdout" "$out/stderr" | head -n 1)
  [ -n "$port" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.1
done
[ -n "$port" ] || fail "the server did not start: $(cat "$out/stdout" "$out/stderr")"
[ "$(awk '/^Uid:/ {print $2 $3 $4 $5}' "/proc/$server/status")" = "$uid$uid$uid$uid" ] ||
  fail "the server does not run as $user"

http_get() {
  timeout 20 bash -c 'exec 3<>"/dev/tcp/127.0.0.1/$0" &&
    printf "GET %s HTTP/1.1\r\nHost: 127.0.0.1:%s\r\nConnection: close\r\n\r\n" "$1" "$0" >&3 && cat <&3' "$port" "$1"
}
page=$(http_get /) || fail "no answer from the server"
head -n 1 <<<"$page" | grep -q "^HTTP/1.1 200" && grep -q "<title>Algebra tutor</title>" <<<"$page" ||
  fail "the page: $(head -n 1 <<<"$page")"
emulator=$(http_get /xterm/xterm.js) || fail "no answer from the server"
head -n 1 <<<"$emulator" | grep -q "^HTTP/1.1 200" || fail "the terminal emulator: $(head -n 1 <<<"$emulator")"
echo "service: the page and its terminal emulator served on port $port"

# The menu as the service runs it for a browser, in the class folder: a student's turn (a name,
# then Esc twice, twice) leaves her folder there, which the report then lists.
as_service() {
  (cd / && umask "$(unit_value UMask)" && exec setpriv --reuid="$user" --regid="$group" --init-groups --no-new-privs \
    -- env -i "${environment[@]}" SHELL=/bin/sh TERM=xterm LANG=C.UTF-8 "$@")  # script(1) runs $SHELL
}
{ sleep 1; printf 'Ann\r'; sleep 1; printf '\033'; sleep 0.5; printf '\033'; sleep 1; printf '\033'; sleep 0.5
  printf '\033'; sleep 1; } | as_service timeout 30 script -qfec "stty rows 25 cols 80; /usr/bin/tutor" /dev/null >/dev/null 2>&1 || true
[ "$(stat -c %U "$state/students/Ann" 2>/dev/null)" = "$user" ] || fail "the menu as $user left no folder for Ann in $state"
report=$(as_service /usr/bin/tutor report 2>&1) || fail "tutor report as $user: $report"
grep -q Ann <<<"$report" || fail "the report does not list Ann: $report"

# A stop as systemd makes it (KillMode=mixed: SIGTERM to the server alone), within TimeoutStopSec.
kill -TERM "$server"
timeout_stop=$(unit_value TimeoutStopSec)
deadline=$((SECONDS + ${timeout_stop%s}))
while kill -0 "$server" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.1; done
kill -0 "$server" 2>/dev/null && fail "the server did not stop within $timeout_stop"
status=0
wait "$server" || status=$?
server=
[ "$status" -eq 0 ] || fail "the server exited with status $status after SIGTERM: $(cat "$out/stderr")"
sed 's/^/service log: /' "$out/stdout" "$out/stderr"
! grep -q K7q3x9Lm2 "$out/stdout" "$out/stderr" || fail "the class code is in the server's log"
echo "service: stopped by SIGTERM with status 0"
