#!/usr/bin/env bash
# A class on one server: every built program with 50 and then 200 sessions at once, each in its
# own pseudo-terminal (figures for the README). Seconds at student speed and fast: $1 $2.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
dir=build/release
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C "$dir" class_load topic52 topic53 topic54 >/dev/null
for program in "$dir"/topics/topic*/topic[0-9][0-9]; do
  for n in 50 200; do
    "$dir/bench/class_load" "$program" "$n" "${1:-20}" "${2:-10}"
  done
done
