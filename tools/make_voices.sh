#!/usr/bin/env bash
# Speaks the mission's radio lines with espeak-ng and gives them a radio's colour with sox
# (Debian packages "espeak-ng" and "sox"): a narrow telephone band, a little compression and
# overdrive, and a squelch click before and after. The texts are read from the line table in
# src/audio_language/radio_lines.cpp, so the voices say what the captions show. Output:
# data/audio/voice/<language>/<line id>.ogg, mono, 22 kHz, low Vorbis quality.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
table="$root/src/audio_language/radio_lines.cpp"
out="$root/data/audio/voice"
languages=(en fr de es ar)  # the order of the table's columns: language ids 1 … 5
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The squelch: a short burst of band-limited noise as the key goes down, a longer one as it lifts.
sox -n -r 22050 -c 1 -b 16 "$work/key_down.wav" synth 0.04 whitenoise sinc 1200-4000 fade h 0.002 0.04 0.03 gain -14
sox -n -r 22050 -c 1 -b 16 "$work/key_up.wav" synth 0.09 whitenoise sinc 900-3800 fade h 0.004 0.09 0.07 gain -16

speak() {  # speak VOICE TEXT WAV
    espeak-ng -v "$1" -s 168 -p 42 -w "$3" "$2" 2>/dev/null && [ -s "$3" ]
}

radio() {  # radio IN OUT
    sox "$1" -r 22050 -c 1 -b 16 "$work/band.wav" \
        gain -3 sinc 300-3400 compand 0.005,0.15 6:-60,-40,-25,-12,0,-6 -4 -60 overdrive 6 gain -n -2
    sox "$work/key_down.wav" "$work/band.wav" "$work/key_up.wav" -C -1 "$2"
}

rows="$(sed -n 's/^ *{"\([a-z0-9_]*\)", {"\([^"]*\)", "\([^"]*\)", "\([^"]*\)", "\([^"]*\)", "\([^"]*\)"}},.*$/\1\t\2\t\3\t\4\t\5\t\6/p' "$table")"
[ -n "$rows" ] || { echo "no radio lines found in $table" >&2; exit 2; }

rm -rf "$out"
for lang in "${languages[@]}"; do mkdir -p "$out/$lang"; done
while IFS=$'\t' read -r id en fr de es ar; do
    texts=("$en" "$fr" "$de" "$es" "$ar")
    for i in "${!languages[@]}"; do
        lang="${languages[$i]}"
        if ! speak "$lang" "${texts[$i]}" "$work/raw.wav"; then
            echo "voice '$lang' failed for '$id': English instead" >&2
            speak en "$en" "$work/raw.wav"
        fi
        radio "$work/raw.wav" "$out/$lang/$id.ogg"
    done
done <<<"$rows"
du -sh "$out"
