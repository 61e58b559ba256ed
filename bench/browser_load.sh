#!/usr/bin/env bash
# The class in the browser: CLIENTS (100) WebSocket clients at once against `tutor serve`, each
# playing SETS (2) turns at the class menu (a new student each: the name, PROGRAM (topic53)
# chosen, its first set answered, the place saved, the tutor left), at a student's speed and
# then fast. Prints the table of the README; the details go to standard error.
#   bench/browser_load.sh [PROGRAM [CLIENTS [SETS]]]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
dir=build/release
program=${1:-topic53}
clients=${2:-100}
sets=${3:-2}
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C "$dir" browser_load tutor >/dev/null
echo "$program, $(date -u +%Y-%m-%d), $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg) before the run"
echo
echo "| Clients | Pause after an answer | Load average during the run | PSS, server and sessions | PSS of the server | Menus | Programs | PSS a menu | PSS a program | PSS a session | p50 | p99 | p99 of the delay over a lone client | Server CPU a key | Keys |"
echo "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|"
for pace in "300 1700" "50 50"; do
  # shellcheck disable=SC2086
  "$dir/bench/browser_load" "$dir/menu/tutor" "$program" "$clients" "$sets" $pace
done
