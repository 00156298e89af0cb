#!/usr/bin/env bash
# Real key presses through the X server reach the game in a window: the game's keys (WASD, the
# arrows, Escape, F, H and 1-6) each go down and up in the run's recording, whether X11's input
# method reads the game's small compose table or the one the player chose.
set -euo pipefail
holdout=$1
out=$2
for tool in xvfb-run xdotool; do
  command -v "$tool" > /dev/null || { echo "$tool is missing: the window's keys are not checked"; exit 77; }
done
rm -rf "$out"
mkdir -p "$out"
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy XDG_CACHE_HOME="$out/cache"
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
keys=(w a s d Left Right Up Down Escape f h 1 2 3 4 5 6)

# Plays in a window with the environment given, presses every key once and prints the number of
# different keys that went down and the number that came up again.
press_keys() {
  local name=$1
  shift
  local run=$out/$name
  mkdir -p "$run"
  cat > "$run/play.sh" << 'PLAY'
#!/usr/bin/env bash
set -euo pipefail
holdout=$1 run=$2
shift 2
"$holdout" --frames 600 --fixed-step --data-dir "$run/data" --record "$run/run.replay" > "$run/log.txt" 2>&1 &
game=$!
window=""
for _ in $(seq 100); do
  window=$(xdotool search --name '^Holdout$' 2> /dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { kill "$game"; echo "no window" >&2; exit 1; }
xdotool windowfocus --sync "$window"
xdotool key --window "$window" --delay 40 "$@"
wait "$game"
PLAY
  env "$@" xvfb-run -a -s "-screen 0 1280x720x24" bash "$run/play.sh" "$holdout" "$run" "${keys[@]}" ||
    { echo "$name: the run failed: $(tail -n 5 "$run/log.txt")" >&2; exit 1; }
  local down up
  down=$(awk '$2 == "key" && $4 == 1 { print $3 }' "$run/run.replay" | sort -u | wc -l)
  up=$(awk '$2 == "key" && $4 == 0 { print $3 }' "$run/run.replay" | sort -u | wc -l)
  echo "$down $up"
}

mkdir -p "$out/home"
for setting in "game-table HOME=$out/home" \
  "player-table XCOMPOSEFILE=/usr/share/X11/locale/en_US.UTF-8/Compose"; do
  name=${setting%% *}
  env_words=${setting#* }
  # shellcheck disable=SC2086
  got=$(press_keys "$name" $env_words)
  [ "$got" = "${#keys[@]} ${#keys[@]}" ] ||
    { echo "$name: of ${#keys[@]} keys, $got (down, up) reached the game" >&2; exit 1; }
done
echo "every key reached the game"
