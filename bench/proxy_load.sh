#!/usr/bin/env bash
# A class of CLIENTS (1000) browsers through Debian's nginx over SERVERS (2) `tutor serve`, set up
# as the README's proxy example (TLS included): each client plays SETS (2) turns at the class
# menu at a student's speed (a new student each: the name, PROGRAM (topic53) chosen, its first set
# answered, the place saved, the tutor left), the class arriving over RAMP (10) seconds. Prints
# the table of the README; the details go to standard error. A benchmark, not a test: it fails
# only when a client gets no answer or a wrong screen.
#   bench/proxy_load.sh [CLIENTS [SERVERS [SETS [PROGRAM]]]]     RAMP=10
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
command -v nginx >/dev/null || PATH=$PATH:/usr/sbin
command -v nginx >/dev/null || { echo "nginx is not installed (apt-get install nginx)" >&2; exit 1; }
dir=build/release
clients=${1:-1000}
servers=${2:-2}
sets=${3:-2}
program=${4:-topic53}
# Every client, session and proxied connection holds descriptors: the soft limit goes up to the
# hard one (the benchmark raises its own too, and its servers and nginx inherit it).
ulimit -n "$(ulimit -Hn)"
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C "$dir" browser_load tutor >/dev/null
echo "$program, $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg) before the run, descriptor limit $(ulimit -n)"
echo
echo "| Clients | Servers | Pause after an answer | Load average during the run | PSS of all | PSS of nginx | PSS of the servers | Menus | Programs | PSS a menu | PSS a program | PSS a session | p50 | p99 | p99 of the delay over a lone client | nginx CPU a key | Servers' CPU a key | Keys |"
echo "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|"
"$dir/bench/browser_load" "$dir/menu/tutor" "$program" "$clients" "$sets" 300 1700 \
  --proxy "$servers" --ramp "${RAMP:-10}"
echo "load average $(cut -d' ' -f1-3 /proc/loadavg) after the run" >&2
