#!/usr/bin/env bash
# The libraries a start does without: libcurl is opened by the first download that goes out and
# the sound mixer with the sound device, so neither is linked, and a run that fetches nothing and
# plays no sound never loads them.
set -euo pipefail
holdout=$1
out=$2
rm -rf "$out"
mkdir -p "$out/data"
linked=$(readelf -d "$holdout" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
for library in libcurl libSDL2_mixer; do
  if grep -q "^$library" <<< "$linked"; then
    echo "holdout links $library" >&2
    exit 1
  fi
done
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
LD_DEBUG=files LD_DEBUG_OUTPUT="$out/loader" "$holdout" --headless --frames 30 --data-dir "$out/data" > /dev/null
loaded=$(cat "$out"/loader.*)
for library in libcurl libSDL2_mixer; do
  if grep -q "file=$library" <<< "$loaded"; then
    echo "a run that fetches nothing and plays no sound loaded $library" >&2
    exit 1
  fi
done
grep -q "file=libSDL2-2.0" <<< "$loaded" || { echo "the loader's report names no library" >&2; exit 1; }
echo "no download, no sound: neither library was loaded"
