#!/usr/bin/env bash
# Starts the class menu in this terminal, installing the build tools with apt-get and building
# first when needed. The class's files live in data/ here (data/students/NAME/).
#   ./run.sh [tutor options]                     the menu, e.g. ./run.sh report
#   ./run.sh serve [options]                     the class in the browser (tutor serve)
#   ./run.sh PROGRAM [NAME [LEVEL [SET-NUMBER]]]  one program directly (default NAME Sample, 1 1)
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
dir=build/release
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
if [[ ${1:-} == topic* ]]; then
  program=$1
  name=${2:-Sample}
  level=${3:-1}
  set_number=${4:-1}
  ninja -C "$dir" "$program" >/dev/null
  binary=$(find "$dir/topics" -type f -name "$program" -perm -u+x | head -n 1)
  data=data/students/$name
  mkdir -p "$data"
  [ -f "$data/disk.id" ] || echo 1 > "$data/disk.id"
  cd "$data"
  status=0
  "$OLDPWD/$binary" "$name" "$level" "$set_number" || status=$?
  echo "Session saved in $PWD: rec = \"$(cat rec 2>/dev/null)\"; last line of record: $(tail -n 1 record 2>/dev/null)"
  exit $status
fi
ninja -C "$dir" tutor >/dev/null
if [[ ${1:-} == serve ]]; then
  exec "$dir/menu/tutor" serve --data data "${@:2}"
fi
exec "$dir/menu/tutor" --data data "$@"
