#!/usr/bin/env bash
# The bot wins missions 1 to 5 from a fresh start; the store then holds what it earned.
set -euo pipefail
holdout=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
"$holdout" --headless --autoplay 5 --seed 3 --data-dir "$out/data" > "$out/missions.txt"
cat "$out/missions.txt"
for level in 1 2 3 4 5; do
  grep -q "^level $level: won," "$out/missions.txt" || { echo "mission $level was not won" >&2; exit 1; }
done
earned=$(( $(sed -n "s/.*coins \([0-9]*\),.*/\1/p" "$out/missions.txt" | paste -sd+) ))
prefs=$("$holdout" --headless --frames 1 --prefs-dump --data-dir "$out/data")
echo "$prefs" | grep -q '"levels_unlocked":6' || { echo "levels_unlocked is not 6: $prefs" >&2; exit 1; }
echo "$prefs" | grep -q "\"total_coins\":$((10 + earned))," || { echo "total_coins is not 10 + $earned: $prefs" >&2; exit 1; }
