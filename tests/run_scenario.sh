#!/usr/bin/env bash
# Runs one scenario script through the real program on a fresh data directory.
#
# Header lines of a scenario steer the run:
#   # args: --dev ...            extra options for holdout
#   # window                     run in a window under Xvfb instead of --headless; the screen
#                                fits the window's --window-size given in the args
#   # check-image: FILE ARGS     after the run, check a screenshot with image_check
#   # check-colours: MIN PLACE PLACE ...
#                                after the run, pairs of screenshot colours must stay MIN apart
#                                for colour-blind eyes too (see tests/tools/colour_blind_check.cpp)
#   # check-json: FILE FILTER    after the run, the jq FILTER over FILE (a dump-scene output, say)
#                                must give true
#   # expect-exit: N             the exit code the run must end with (default 0)
#   # serve: DIR                 serve DIR (relative to tests/) on 127.0.0.1 at a free port for
#                                the run; @SITE@ in the config stands for its address, ending in /
#   # config: JSON               a configuration merged over data/game.json for the run
set -euo pipefail

holdout=$1
scenario=$2
out=$3
tests_dir=$(cd "$(dirname "$0")" && pwd)
image_check="$(dirname "$holdout")/tests/image_check"
colour_blind_check="$(dirname "$holdout")/tests/colour_blind_check"

rm -rf "$out"
mkdir -p "$out/data"
cd "$out"
# Saved GL programs go beside the run, never into the user's own cache.
export XDG_CACHE_HOME="$out/cache"

args=$(sed -n 's/^# args: *//p' "$scenario" | tr '\n' ' ')
expected_exit=$(sed -n 's/^# expect-exit: *//p' "$scenario" | head -n 1)
expected_exit=${expected_exit:-0}

site=""
served=$(sed -n 's/^# serve: *//p' "$scenario" | head -n 1)
if [ -n "$served" ]; then
  python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$tests_dir/$served" >"$out/site.log" 2>&1 &
  server=$!
  trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true' EXIT
  port=""
  for _ in $(seq 100); do
    port=$(sed -n 's/^Serving HTTP on .* port \([0-9]*\) .*/\1/p' "$out/site.log" | head -n 1)
    [ -n "$port" ] && break
    sleep 0.1
  done
  if [ -z "$port" ]; then
    echo "scenario $(basename "$scenario"): the local site did not start" >&2
    exit 1
  fi
  site="http://127.0.0.1:$port/"
fi

config=$(sed -n 's/^# config: *//p' "$scenario" | head -n 1)
if [ -n "$config" ]; then
  printf '%s\n' "${config//@SITE@/$site}" >"$out/config.json"
  args="$args --config $out/config.json"
fi

run=("$holdout" --data-dir "$out/data" --script "$scenario" --seed 7)
if grep -q '^# window' "$scenario"; then
  export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
  # The software GL stack loads its own libraries at run time and keeps allocations that leak
  # checking cannot attribute; headless runs of the same code keep leak checking on.
  export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
  screen=$(sed -n 's/.*--window-size \([0-9]*x[0-9]*\).*/\1/p' <<<"$args")
  run=(xvfb-run -a -s "-screen 0 ${screen:-1280x720}x24" "${run[@]}")
else
  run+=(--headless)
fi

set +e
# shellcheck disable=SC2086
"${run[@]}" $args
code=$?
set -e
if [ "$code" -ne "$expected_exit" ]; then
  echo "scenario $(basename "$scenario") ended with exit code $code, expected $expected_exit" >&2
  exit 1
fi

while read -r line; do
  # shellcheck disable=SC2086
  "$image_check" $line
done < <(sed -n 's/^# check-image: *//p' "$scenario")

while read -r line; do
  # shellcheck disable=SC2086
  "$colour_blind_check" $line
done < <(sed -n 's/^# check-colours: *//p' "$scenario")

while read -r file filter; do
  if ! jq -e "$filter" "$file" >/dev/null; then
    echo "scenario $(basename "$scenario"): check-json failed: $file $filter" >&2
    exit 1
  fi
done < <(sed -n 's/^# check-json: *//p' "$scenario")
