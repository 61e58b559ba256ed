#!/usr/bin/env bash
# Starts a tutoring program in this terminal for a sample student:
#   ./run.sh [PROGRAM [NAME [LEVEL [SET-NUMBER]]]]      (default: topic53 Sample 1 1)
# The student's files ("disk.id", "rec", "record") live in data/NAME/.
set -euo pipefail
cd "$(dirname "$0")"
program=${1:-topic53}
name=${2:-Sample}
level=${3:-1}
set_number=${4:-1}
scripts/setup.sh
dir=build/release
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
ninja -C "$dir" "$program" >/dev/null
binary=$(find "$dir/topics" -type f -name "$program" -perm -u+x | head -n 1)
data=data/$name
mkdir -p "$data"
[ -f "$data/disk.id" ] || echo 1 > "$data/disk.id"
cd "$data"
status=0
"$OLDPWD/$binary" "$name" "$level" "$set_number" || status=$?
echo "Session saved in $PWD: rec = \"$(cat rec 2>/dev/null)\"; last line of record: $(tail -n 1 record 2>/dev/null)"
exit $status
