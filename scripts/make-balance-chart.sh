#!/usr/bin/env bash
# Draws docs/balance-chart.svg: the win rate per mission of both bots over 15 missions from a
# fresh start, seeds 1 to 3, taken from a balance report of the given build (default release).
set -euo pipefail
cd "$(dirname "$0")/.."
holdout=${1:-build/release/holdout}
page=$(mktemp --suffix=.html)
trap 'rm -f "$page" "$page.log"' EXIT
"$holdout" --headless --autoplay 15 --seed 1 --report-seeds 3 --report "$page" > /dev/null 2> "$page.log" ||
  { cat "$page.log" >&2; exit 1; }
awk '/<svg .*id="win-rate"/ { on = 1 } on { print } on && /<\/svg>/ { exit }' "$page" > docs/balance-chart.svg
echo "docs/balance-chart.svg: $(grep -c '<rect' docs/balance-chart.svg) rectangles"
