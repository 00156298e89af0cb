#!/usr/bin/env bash
# A recorded run replays to the same state: scenarios (taps, drags, keys and the lines that act
# on the game directly) and five missions of the bot. A recording that does not fit is refused.
set -euo pipefail
holdout=$1
scenarios=$2
out=$3
rm -rf "$out"
mkdir -p "$out"
# Scenarios write their dumps beside the run.
cd "$out"
export XDG_DATA_HOME="$out/xdg"

digest_of() { sed -n 's/^state digest \([0-9a-f]*\)$/\1/p' "$1"; }

# Records with ARGS into NAME.replay, replays it, and checks that both ended in one state.
record_and_replay() {
  local name=$1
  shift
  "$holdout" --headless --data-dir "$out/$name.data" --record "$out/$name.replay" "$@" > "$out/$name.recorded.txt"
  "$holdout" --replay "$out/$name.replay" > "$out/$name.replayed.txt"
  local recorded replayed
  recorded=$(digest_of "$out/$name.recorded.txt")
  replayed=$(digest_of "$out/$name.replayed.txt")
  [ -n "$recorded" ] || { echo "$name: the recording printed no state digest" >&2; exit 1; }
  [ "$recorded" = "$replayed" ] || { echo "$name: recorded $recorded, replayed $replayed" >&2; exit 1; }
  echo "$name: $recorded"
}

# Runs ARGS, which must fail with exit code CODE and a message holding TEXT.
refused() {
  local code=$1 text=$2
  shift 2
  set +e
  "$holdout" "$@" > "$out/refused.out" 2> "$out/refused.err"
  local got=$?
  set -e
  [ "$got" -eq "$code" ] || { echo "$*: exit $got, expected $code" >&2; cat "$out/refused.err" >&2; exit 1; }
  grep -qF -- "$text" "$out/refused.err" || { echo "$*: no \"$text\" in:" >&2; cat "$out/refused.err" >&2; exit 1; }
}

for scenario in first_start_languages_sound_and_settings level_items_and_pause; do
  record_and_replay "$scenario" --seed 7 --script "$scenarios/$scenario.scenario"
done
record_and_replay autoplay --seed 3 --autoplay 5
grep -c "won" "$out/autoplay.recorded.txt" | grep -qx 5 || { echo "the bot did not win five missions" >&2; exit 1; }

# A window run, whose sound device answers the lengths of the voice lines.
if command -v xvfb-run > /dev/null; then
  LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" XDG_CACHE_HOME="$out/cache" \
    xvfb-run -a -s "-screen 0 1024x768x24" "$holdout" --window-size 1024x768 --frames 400 --seed 5 \
    --data-dir "$out/window.data" --record "$out/window.replay" > "$out/window.recorded.txt"
  grep -q "^0 screen-size 0 0 1024 768$" "$out/window.replay" || { echo "the window's size was not recorded" >&2; exit 1; }
  "$holdout" --replay "$out/window.replay" > "$out/window.replayed.txt"
  [ "$(digest_of "$out/window.recorded.txt")" = "$(digest_of "$out/window.replayed.txt")" ] ||
    { echo "window: the replay ended elsewhere" >&2; exit 1; }
fi

replay=$out/autoplay.replay
echo '{"mission_time_limit": 599}' > "$out/other.json"
refused 2 "replay $replay: it was recorded against other game data" --replay "$replay" --config "$out/other.json"

head -c "$(( $(wc -c < "$replay") / 2 ))" "$replay" > "$out/cut.replay"
refused 2 "replay $out/cut.replay: line" --replay "$out/cut.replay"
head -n -1 "$replay" > "$out/no_end.replay"
refused 2 "replay $out/no_end.replay: it has no end line: the recording was cut short" --replay "$out/no_end.replay"
sed '1s/.*/holdout-replay 9/' "$replay" > "$out/version.replay"
refused 2 "replay $out/version.replay: it is a recording of version 9; this program plays version 1" \
  --replay "$out/version.replay"

# A run that no longer ends where it did is never a success.
sed '$s/ [0-9a-f]*$/ 0123456789abcdef/' "$replay" > "$out/other_end.replay"
refused 3 "the run went another way" --replay "$out/other_end.replay"

refused 2 "--record excludes --replay" --record "$out/again.replay" --replay "$replay"
