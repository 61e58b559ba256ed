#!/usr/bin/env bash
# A class on one server: every built program with N sessions at once (50 and 200 unless given),
# each in its own pseudo-terminal, at a student's speed for STUDENT_SECONDS (20) and then fast
# for FAST_SECONDS (10). Prints the table of the README; the details go to standard error.
#   bench/class_load.sh [N...]        STUDENT_SECONDS=20 FAST_SECONDS=10 bench/class_load.sh 50
#   PROGRAMS="topic51 topic53" bench/class_load.sh    only those programs, in that order
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
dir=build/release
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C "$dir" class_load >/dev/null
sizes=("$@")
((${#sizes[@]})) || sizes=(50 200)
echo "$(date -u +%Y-%m-%d), $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg) before the run"
echo
echo "| Program | N | Pace | PSS a session | CPU a key | CPU a key, median | p50 | p99 | p99, keys without a paced window | p99 of the delay over a lone session | Keys timed |"
echo "|---|---|---|---|---|---|---|---|---|---|---|"
programs=()
if [ -n "${PROGRAMS:-}" ]; then
  for name in $PROGRAMS; do programs+=("$dir/topics/$name/$name"); done
else
  programs=("$dir"/topics/topic*/topic[0-9][0-9])
fi
for program in "${programs[@]}"; do
  ninja -C "$dir" "$(basename "$program")" >/dev/null
  for n in "${sizes[@]}"; do
    "$dir/bench/class_load" "$program" "$n" "${STUDENT_SECONDS:-20}" "${FAST_SECONDS:-10}"
  done
done
