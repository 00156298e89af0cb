#!/usr/bin/env bash
# The balance report through the real program: a file that cannot be written is refused before
# any mission is played; the page's missions are the lines the run printed, and the same as plain
# autoplay runs of each bot on those seeds; the page loads in a headless browser with its charts.
set -euo pipefail
holdout=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
cd "$out"
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# refused FILE TEXT: the report to FILE ends with 2, says TEXT and plays nothing.
refused() {
  local code=0
  "$holdout" --headless --autoplay 1 --report "$1" > stdout.txt 2> stderr.txt || code=$?
  if [ "$code" -ne 2 ] || ! grep -qF -- "$2" stderr.txt || [ -s stdout.txt ]; then
    fail "--report $1 ended with $code, expected 2 and \"$2\" before any mission; it said:"
    cat stdout.txt stderr.txt >&2
  fi
}
refused missing/report.html "--report missing/report.html: the folder missing does not exist"
refused "$out" "--report $out: is a folder, not a file"

# A page that cannot be written at the end still says so and fails.
code=0
"$holdout" --headless --autoplay 1 --report-seeds 1 --report /dev/full > /dev/null 2> stderr.txt || code=$?
[ "$code" -eq 2 ] && grep -qF -- "--report /dev/full: cannot be written: No space left on device" stderr.txt ||
  { fail "--report /dev/full ended with $code"; cat stderr.txt >&2; }

missions=3
seeds=(11 12)
"$holdout" --headless --autoplay $missions --report report.html --report-seeds ${#seeds[@]} --seed "${seeds[0]}" \
  > lines.txt
cat lines.txt
sed -n '/<script type="application\/json" id="balance-data">/,/<\/script>/p' report.html | sed '1d;$d' > data.json
jq -r '.runs[] | "# \(.bot), seed \(.seed)", .missions[].line' data.json > page_lines.txt
diff lines.txt page_lines.txt || fail "the page's mission lines are not the lines the run printed"
# Each field of the data is the line's own.
jq -r '.runs[].missions[] | "level \(.level): \(if .won then "won" else "lost" end), kills \(.kills), coins \(.coins), \(.seconds | tostring | if test("\\.") then . else . + ".0" end) s, health \(.health), damage \(.damage), med kits \(.med_kits), air strikes \(.air_strikes) (\(.bot))"' \
  data.json > fields.txt
grep -v '^#' lines.txt | diff - fields.txt || fail "the page's numbers differ from its lines"
# The hit points lost and the med kits used account for the health left: in the first missions,
# before any armour bonus, the player starts with 100 hit points and a kit gives 50.
jq -e '[.runs[].missions[] | (100 + 50 * .med_kits - .damage) - .health | fabs] | max <= 1' data.json > /dev/null ||
  fail "damage, med kits and health do not add up"

# Every run is the run plain autoplay makes from a fresh store on the same seed.
for bot in expert novice; do
  for seed in "${seeds[@]}"; do
    "$holdout" --headless --autoplay $missions --bot $bot --seed "$seed" --data-dir "fresh-$bot-$seed" > plain.txt
    sed -n "/^# $bot, seed $seed\$/,/^# /p" lines.txt | grep -v '^#' | diff plain.txt - ||
      fail "the report's $bot run on seed $seed is not plain autoplay's"
  done
done

# The page loads in a browser and its charts are in the document.
browser=(timeout 120 chromium --headless --disable-gpu --no-sandbox --user-data-dir="$out/browser"
  --enable-logging=stderr --v=0)
"${browser[@]}" --dump-dom "file://$out/report.html" > dom.html 2> browser.txt ||
  { fail "chromium could not load the page"; cat browser.txt >&2; }
charts=$(grep -o '<svg[^>]*class="chart"' dom.html | wc -l)
[ "$charts" -eq 6 ] || fail "the browser's document holds $charts charts, not 6"
! grep -q 'CONSOLE' browser.txt || { fail "the page logged to the console"; grep CONSOLE browser.txt >&2; }
"${browser[@]}" --hide-scrollbars --window-size=900,2400 --screenshot="$out/report.png" "file://$out/report.html" \
  2> browser.txt || fail "chromium could not take a screenshot"
[ -s report.png ] || fail "no screenshot of the page"

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
