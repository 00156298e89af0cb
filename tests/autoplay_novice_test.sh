#!/usr/bin/env bash
# The novice bot wins missions 1 to 3 from a fresh start with automatic fire switched off through
# the HUD, so every shot came from its own finger on FIRE.
set -euo pipefail
holdout=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
"$holdout" --headless --autoplay 3 --bot novice --seed 3 --data-dir "$out/data" > "$out/missions.txt"
cat "$out/missions.txt"
for level in 1 2 3; do
  grep -q "^level $level: won,.*(novice)$" "$out/missions.txt" || { echo "mission $level was not won by the novice" >&2; exit 1; }
done
prefs=$("$holdout" --headless --frames 1 --prefs-dump --data-dir "$out/data")
echo "$prefs" | grep -q '"AutoShoot":0' || { echo "AUTO FIRE was left on: $prefs" >&2; exit 1; }
