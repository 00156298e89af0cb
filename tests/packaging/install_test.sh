#!/usr/bin/env bash
# Installs the build into a fresh prefix and runs the installed program from a folder of its own:
# it finds its data under the prefix, keeps progress in the user's data directory, exits 2 naming
# the places it looked at when the data is gone, and the files a desktop reads pass its checks.
set -euo pipefail
cmake=$1
build=$2
out=$3
rm -rf "$out"
mkdir -p "$out/elsewhere" "$out/home"
prefix=$(cd "$out" && pwd -P)/prefix
"$cmake" --install "$build" --prefix "$prefix" > "$out/install.txt"

fail() {
  echo "$*" >&2
  exit 1
}

for file in bin/holdout share/holdout/game.json share/applications/holdout.desktop \
  share/metainfo/com.holdout.game.metainfo.xml share/doc/holdout/copyright share/doc/holdout/changelog.gz; do
  [ -f "$prefix/$file" ] || fail "the installation lacks $file"
done
for size in 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/holdout.png
  [ -f "$icon" ] || fail "the installation lacks the ${size} px icon"
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  sides=$(od -An -tu1 -j16 -N8 "$icon" | awk '{ print $1*16777216 + $2*65536 + $3*256 + $4 "x" $5*16777216 + $6*65536 + $7*256 + $8 }')
  [ "$sides" = "${size}x${size}" ] || fail "$icon is $sides"
done
if command -v help2man > /dev/null; then
  manual=$prefix/share/man/man6/holdout.6.gz
  [ -f "$manual" ] || fail "the installation lacks the manual page"
  zcat "$manual" | grep -q -- 'assets' || fail "the manual page does not describe the options"
fi

version=$("$prefix/bin/holdout" --version | awk '{ print $2 }')
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/com.holdout.game.metainfo.xml" ||
  fail "the AppStream metadata has no release $version"
zcat "$prefix/share/doc/holdout/changelog.gz" | head -1 | grep -q "^holdout ($version)" ||
  fail "the changelog does not begin with $version"

# An installed run, from a folder that is neither the sources nor the prefix.
cd "$out/elsewhere"
touch "$out/before-run"
HOME="$out/home" XDG_DATA_HOME="$out/xdg" XDG_CACHE_HOME="$out/cache" \
  "$prefix/bin/holdout" --headless --frames 30 --prefs-dump > prefs.json ||
  fail "the installed program failed (exit $?)"
grep -q '"total_coins":10,' prefs.json || fail "no progress after the installed run: $(cat prefs.json)"
[ -f "$out/xdg/holdout/prefs.db" ] || fail "progress was not kept in \$XDG_DATA_HOME/holdout"
written=$(find "$prefix" "$out/home" -newer "$out/before-run" -type f)
[ -z "$written" ] || fail "the run wrote outside the user's data directory: $written"

mv "$prefix/share/holdout" "$prefix/share/holdout.away"
status=0
HOME="$out/home" XDG_DATA_HOME="$out/xdg" "$prefix/bin/holdout" --headless --frames 1 2> missing.txt || status=$?
mv "$prefix/share/holdout.away" "$prefix/share/holdout"
[ "$status" = 2 ] || fail "without its data the program exited with $status, not 2"
for expected in "$prefix/bin/data/game.json" "$prefix/share/holdout/game.json" "--assets"; do
  grep -qF -- "$expected" missing.txt || fail "the message does not name $expected: $(cat missing.txt)"
done

if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$prefix/share/applications/holdout.desktop" || fail "desktop-file-validate refused the entry"
else
  echo "desktop-file-validate is missing (desktop-file-utils): the desktop entry is not checked"
fi
if command -v appstreamcli > /dev/null; then
  # The tree, not the file alone: the metadata must also find its desktop entry there.
  appstreamcli validate-tree --no-net "$prefix" || fail "appstreamcli refused the metadata"
else
  echo "appstreamcli is missing (appstream): the AppStream metadata is not checked"
fi
