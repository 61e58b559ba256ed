#!/usr/bin/env bash
# Builds an optimised topic53 and measures it in a pseudo-terminal (figures for the README).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
dir=build/release
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C "$dir" topic53 tutor_bench >/dev/null
"$dir/bench/tutor_bench" "$dir/topics/topic53/topic53"
