#!/usr/bin/env bash
# Builds optimised programs and measures them in a pseudo-terminal (figures for the README):
# topic53 alone, then topic51 with the character-cell and sixel presenters beside topic53 (with
# the instructions of a choice move counted by callgrind where valgrind is installed).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
dir=build/release
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C "$dir" topic53 tutor_bench >/dev/null
"$dir/bench/tutor_bench" "$dir/topics/topic53/topic53"
ninja -C "$dir" topic51 graphics_bench >/dev/null
echo
counting=()
if command -v valgrind >/dev/null; then counting=(--valgrind "$(command -v valgrind)"); fi
"$dir/bench/graphics_bench" "${counting[@]}" "$dir/topics/topic51/topic51" "$dir/topics/topic53/topic53"
