#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs every test: once in a normal build and
# once with AddressSanitizer and UndefinedBehaviorSanitizer; then the Debian package is built,
# installed, tried and removed (as root only). `--build-only` stops after building.
set -euo pipefail
cd "$(dirname "$0")"
build_only=false
[ "${1-}" = --build-only ] && build_only=true
scripts/setup.sh
jobs=${TUTOR_JOBS:-$(nproc)}  # TUTOR_JOBS: fewer, on a machine shared with other work
for variant in release asan; do
  dir=build/$variant
  if [ "$variant" = asan ]; then
    flags=(-DCMAKE_BUILD_TYPE=Debug -DTUTOR_SANITIZE=ON)
  else
    flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
  fi
  echo "== $variant build"
  cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
  ninja -C "$dir" -j "$jobs"
  $build_only && continue
  echo "== $variant tests"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
done
if ! $build_only; then
  echo "== Debian package"
  scripts/package_test.sh build/release
fi
