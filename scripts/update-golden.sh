#!/usr/bin/env bash
# Writes the golden screens anew from the programs as they are now (each topic's in its
# tests/screens, the coaching messages in tests/golden/screens). Review the diff against the texts
# the programs must show before committing it.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C build/release golden_tests
UPDATE_GOLDEN=1 build/release/tests/golden/golden_tests
git status --short tests/golden topics/*/tests/screens
