#!/usr/bin/env bash
# The teacher's data for a large class (an optimised build): a class folder of 500 students with
# 200,000 answers made in a temporary folder, its JSON built again and again, then served by the
# real `tutor serve` (the HTTP requests of the teacher's page, and a key's echo meanwhile).
#   bench/teacher_data.sh [STUDENTS [ANSWERS [RUNS]]]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
dir=build/release
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C "$dir" teacher_data_bench tutor >/dev/null
"$dir/bench/teacher_data_bench" "$@"
