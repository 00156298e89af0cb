#!/usr/bin/env bash
# Saved GL programs across real starts in a window: the first start saves them, a damaged file
# is ignored at the next start and saved again whole. Exits 77 (skipped) when the driver cannot
# hand out program binaries at all.
set -euo pipefail

holdout=$1
out=$2
rm -rf "$out"
mkdir -p "$out/data"
export XDG_CACHE_HOME="$out/cache"
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
cache="$XDG_CACHE_HOME/holdout"

start() {
  xvfb-run -a -s "-screen 0 1280x720x24" "$holdout" --data-dir "$out/data" --frames 2 >"$out/log.txt" 2>&1 || {
    cat "$out/log.txt" >&2
    echo "holdout did not start" >&2
    exit 1
  }
}

start
shopt -s nullglob
saved=("$cache"/*.program)
if [ ${#saved[@]} -eq 0 ]; then
  echo "the driver saves no program binaries; nothing to check"
  exit 77
fi
for f in "${saved[@]}"; do cp "$f" "$f.good"; done

damages=("cut short" "bytes changed" "empty")
for damage in "${damages[@]}"; do
  for f in "${saved[@]}"; do
    case $damage in
      "cut short") head -c 40 "$f.good" >"$f" ;;
      "bytes changed") cp "$f.good" "$f" && printf 'XXXXXXXX' | dd of="$f" bs=1 seek=60 conv=notrunc status=none ;;
      "empty") : >"$f" ;;
    esac
    cp "$f" "$f.bad"
  done
  start
  for f in "${saved[@]}"; do
    if cmp -s "$f" "$f.bad" || [ "$(stat -c %s "$f")" -ne "$(stat -c %s "$f.good")" ]; then
      echo "after a start over a cache file $damage, $(basename "$f") was not saved again" >&2
      exit 1
    fi
  done
done
leftovers=("$cache"/*.tmp)
if [ ${#leftovers[@]} -ne 0 ]; then
  echo "temporary files left in the cache: ${leftovers[*]}" >&2
  exit 1
fi
