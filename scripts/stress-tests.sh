#!/usr/bin/env bash
# Runs the whole test suite (both builds) N times while every core is kept busy, and reports
# each failure: a test that fails by chance shows up here rather than in someone's CI run.
#   scripts/stress-tests.sh [N] [--cores K]   (N defaults to 20; --cores K runs the suite and
#                                             the load on K cores only, like a small machine)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=20
cores=$(nproc)
while (($#)); do
  case "$1" in
    --cores) cores=$2; shift 2 ;;
    *) runs=$1; shift ;;
  esac
done
./test.sh --build-only >/dev/null
cpus=$(seq -s, 0 $((cores - 1)))
pin=(taskset -c "$cpus")

# The load: one busy process a core, on the same cores as the suite.
load=()
for _ in $(seq "$cores"); do
  "${pin[@]}" sh -c 'while :; do :; done' &
  load+=($!)
done
trap 'kill "${load[@]}" 2>/dev/null' EXIT

log=$(mktemp -d)
failures=0
for run in $(seq "$runs"); do
  for variant in release asan; do
    out=$log/$run-$variant.log
    start=$(date +%s)
    if "${pin[@]}" ctest --test-dir "build/$variant" -j "$cores" --output-on-failure >"$out" 2>&1; then
      echo "run $run $variant: passed ($(( $(date +%s) - start )) s)"
    else
      failures=$((failures + 1))
      echo "run $run $variant: FAILED ($(( $(date +%s) - start )) s), log $out"
      sed -n '/The following tests FAILED/,$p' "$out" | grep -v '^Errors while' | sed 's/^/    /'
    fi
  done
done
echo "$failures failed of $((runs * 2)) suite runs under load on $cores cores"
((failures == 0))
