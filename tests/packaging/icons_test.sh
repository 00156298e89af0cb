#!/usr/bin/env bash
# The committed icons are what tools/make_icon.py draws today.
set -euo pipefail
source_dir=$1
out=$2
command -v python3 > /dev/null || { echo "python3 is missing: the icons are not redrawn"; exit 77; }
rm -rf "$out"
python3 "$source_dir/tools/make_icon.py" "$out"
for size in 64 128 256; do
  cmp "$out/${size}x${size}/holdout.png" "$source_dir/packaging/icons/${size}x${size}/holdout.png" ||
    { echo "packaging/icons/${size}x${size}/holdout.png is not what tools/make_icon.py draws" >&2; exit 1; }
done
