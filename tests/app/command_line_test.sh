#!/usr/bin/env bash
# Faults of the command line, the input files and the data directory, through the real program:
# each must end with its exit code and a message that says what is wrong.
set -euo pipefail
holdout=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
cd "$out"
failures=0

# expect CODE TEXT COMMAND...: runs COMMAND (at most a minute) and checks its exit code and that
# its standard error contains TEXT (if any).
expect() {
  local code=$1 text=$2
  shift 2
  local got=0
  timeout 60 "$@" 2> stderr.txt || got=$?
  if [ "$got" -ne "$code" ] || { [ -n "$text" ] && ! grep -qF -- "$text" stderr.txt; }; then
    echo "FAILED: $* ended with $got, expected $code and \"$text\"; it said:" >&2
    cat stderr.txt >&2
    failures=$((failures + 1))
  fi
}

run=("$holdout" --headless --frames 2 --data-dir "$out/data")
mkfifo pipe
head -c 2000000 /dev/zero | tr '\0' ' ' > large.json
echo "wait 1f" > ok.scenario

expect 2 "--seed: must be at least 0" "${run[@]}" --seed -1
expect 2 "--seed: must be at most 18446744073709551615" "${run[@]}" --seed 18446744073709551616
expect 2 "--frames: must be at most 9223372036854775807" "${run[@]}" --frames 9223372036854775808
expect 2 "excludes" "${run[@]}" --autoplay 1 --script ok.scenario
expect 2 "--config /dev/zero: is a character device, not a regular file" "${run[@]}" --config /dev/zero
expect 2 "--config pipe: is a named pipe, not a regular file" "${run[@]}" --config pipe
expect 2 "--config large.json: is 2000000 bytes, more than the 1 MiB allowed" "${run[@]}" --config large.json
expect 2 "--script pipe: is a named pipe, not a regular file" "${run[@]}" --script pipe
expect 2 "--script /dev/zero: is a character device" "${run[@]}" --script /dev/zero
expect 2 "cannot write the --prefs-dump output: No space left on device" \
  bash -c '"$@" > /dev/full' - "${run[@]}" --prefs-dump
expect 2 "cannot write the --prefs-dump output: standard output is closed" \
  bash -c '"$@" >&-' - "${run[@]}" --prefs-dump

# A relative XDG_DATA_HOME is ignored: progress goes under HOME.
mkdir home
expect 0 "XDG_DATA_HOME is not an absolute path (relative/xdg); it is ignored" \
  env HOME="$out/home" XDG_DATA_HOME=relative/xdg "$holdout" --headless --frames 2
if [ -e relative ] || [ ! -f home/.local/share/holdout/prefs.db ]; then
  echo "FAILED: the relative XDG_DATA_HOME was used, or nothing was kept under HOME" >&2
  failures=$((failures + 1))
fi

# Two copies on one data directory: the second names the directory and the first's process.
"$holdout" --headless --data-dir "$out/shared" > /dev/null 2> first.txt &
first=$!
for _ in $(seq 600); do
  [ "$(cat shared/holdout.lock 2> /dev/null)" = "$first" ] && break
  sleep 0.1
done
expect 2 "The data directory $out/shared is in use by another copy of holdout (process $first)" \
  "$holdout" --headless --frames 2 --data-dir "$out/shared"
kill "$first"
wait "$first" || true
expect 0 "" "$holdout" --headless --frames 2 --data-dir "$out/shared"

[ "$failures" -eq 0 ] || { echo "$failures case(s) failed" >&2; exit 1; }
