#!/usr/bin/env bash
# Synthesises the game's sound effects into data/audio/ with sox (Debian package "sox").
# Every sound is made from noise and tones, so the whole set can be regenerated from here.
set -euo pipefail
out="$(cd "$(dirname "$0")/.." && pwd)/data/audio"
mkdir -p "$out"
sound() { sox -n -r 22050 -c 1 -b 16 "$out/$1.wav" "${@:2}"; }

# Weapons: a noise burst shaped by a fast attack and a decay, each with its own colour.
sound shot_rifle   synth 0.18 whitenoise lowpass 2600 overdrive 12 fade h 0.002 0.18 0.16 gain -4
sound shot_pistol  synth 0.13 whitenoise lowpass 3600 overdrive 8 fade h 0.002 0.13 0.12 gain -5
sound shot_shotgun synth 0.40 brownnoise lowpass 1400 overdrive 25 fade h 0.003 0.40 0.37 gain -2
sound shot_sniper  synth 0.55 whitenoise lowpass 1900 overdrive 18 fade h 0.002 0.55 0.52 gain -6 reverb 30
sound knife        synth 0.16 pinknoise highpass 2500 fade h 0.04 0.16 0.10 gain -8
sound reload       synth 0.03 square 1300 pad 0 0.22 : synth 0.04 square 900 fade h 0 0.04 0.03 gain -14
sound explosion    synth 1.4 brownnoise lowpass 380 overdrive 35 fade h 0.01 1.4 1.3 gain -6 reverb 50
sound jet_flyby    synth 3.0 pinknoise bandpass 700 400 tremolo 9 30 fade h 0.8 3.0 1.6 gain -6

# Hits: a dry tick for each of the player's hits, a low thud and a chime for a kill.
sound hit_tick     synth 0.035 square 2200 gain -17 highpass 1500 fade h 0.001 0.035 0.03
sound kill_confirm synth 0.07 sine 180 overdrive 10 gain -9 fade h 0.002 0.07 0.05 : synth 0.22 sine 1480 fade h 0.005 0.22 0.2 gain -10

# Interface and mission events: short tones.
sound click              synth 0.045 sine 1250 fade h 0.002 0.045 0.04 gain -9
sound back               synth 0.06 sine 900 fade h 0.002 0.06 0.05 gain -9
sound buy                synth 0.08 sine 880 : synth 0.12 sine 1320 fade h 0 0.12 0.1 gain -8
sound upgrade            synth 0.35 sine 500-1400 fade h 0.01 0.35 0.2 gain -10
sound equip              synth 0.05 square 700 : synth 0.06 square 1100 fade h 0 0.06 0.05 gain -16
sound medic              synth 0.45 sine 420-880 fade h 0.02 0.45 0.25 gain -9
sound locked             synth 0.18 square 150 fade h 0.005 0.18 0.12 gain -16
sound play               synth 0.25 sine 660-990 fade h 0.01 0.25 0.15 gain -9
sound request_air_strike synth 0.09 sine 950 pad 0 0.06 : synth 0.09 sine 950 pad 0 0.06 : synth 0.2 sine 1200 fade h 0 0.2 0.15 gain -9
sound open_fire          synth 0.1 sine 700 pad 0 0.05 : synth 0.25 sine 700 fade h 0 0.25 0.2 gain -10
sound under_heavy_fire   synth 0.12 square 500 pad 0 0.05 : synth 0.12 square 500 gain -18
sound mission_accomplished synth 0.18 sine 523 : synth 0.18 sine 659 : synth 0.5 sine 784 fade h 0 0.5 0.4 gain -8
sound player_killed      synth 0.9 sine 330-90 fade h 0.01 0.9 0.5 gain -7
sound player_death       synth 0.5 brownnoise lowpass 600 fade h 0.01 0.5 0.45 gain -8

# The mission's own sounds beside its radio lines (tools/make_voices.sh): an alarm when the
# player is spotted, a horn for a wave, far-off gunfire, radio chatter, cries and the failure jingle.
sound alarm         synth 0.22 square 880 : synth 0.22 square 660 : synth 0.22 square 880 : synth 0.22 square 660 gain -20
sound wave_horn     synth 1.2 sawtooth 220 sawtooth 277 lowpass 1400 fade h 0.15 1.2 0.5 gain -14
sound distant_fire  synth 0.05 brownnoise lowpass 700 fade h 0.002 0.05 0.04 pad 0 0.07 repeat 5 lowpass 900 reverb 60 gain -8
sound radio_chatter synth 1.6 pinknoise sinc 400-2800 tremolo 5 70 fade h 0.1 1.6 0.4 gain -22
sound enemy_cry     synth 0.55 sawtooth 310-150 sinc 450-2600 overdrive 6 fade h 0.01 0.55 0.35 gain -12
sound enemy_groan   synth 0.7 sawtooth 200-105 sinc 300-1800 overdrive 8 tremolo 11 40 fade h 0.02 0.7 0.45 gain -11
sound fail_jingle   synth 0.3 sine 392 : synth 0.3 sine 349 : synth 0.8 sine 262 fade h 0 0.8 0.7 gain -9
