#!/usr/bin/env bash
# The bot wins missions 1 to 12 from a fresh start, each one after the other; the store then
# holds what it earned.
set -euo pipefail
holdout=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
"$holdout" --headless --autoplay 12 --seed 3 --data-dir "$out/data" > "$out/missions.txt"
cat "$out/missions.txt"
played=$(sed -n "s/^level \([0-9]*\): won,.*/\1/p" "$out/missions.txt" | paste -sd' ')
[ "$played" = "1 2 3 4 5 6 7 8 9 10 11 12" ] || { echo "missions won in turn: $played" >&2; exit 1; }
earned=$(( $(sed -n "s/.*coins \([0-9]*\),.*/\1/p" "$out/missions.txt" | paste -sd+) ))
prefs=$("$holdout" --headless --frames 1 --prefs-dump --data-dir "$out/data")
echo "$prefs" | grep -q '"levels_unlocked":13' || { echo "levels_unlocked is not 13: $prefs" >&2; exit 1; }
echo "$prefs" | grep -q "\"total_coins\":$((10 + earned))," || { echo "total_coins is not 10 + $earned: $prefs" >&2; exit 1; }
