#!/usr/bin/env bash
# A key's echo through `tutor serve` alone and while LOOPS (4) clients load the terminal emulator
# (the page's largest file) in a loop, KEYS (2000) keys each. Prints the table of the README.
#   bench/file_loop.sh [LOOPS [KEYS]]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
dir=build/release
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C "$dir" file_loop tutor >/dev/null
echo "$(date -u +%Y-%m-%d), $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg) before the run"
echo
echo "| Clients loading files in a loop | Keys | Echo p50 | Echo p99 | Files served meanwhile |"
echo "|---|---|---|---|---|"
"$dir/bench/file_loop" "${1:-4}" "${2:-2000}"
