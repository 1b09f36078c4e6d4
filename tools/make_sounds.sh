#!/usr/bin/env bash
# Regenerates the game's sounds and its music in content/AudioClip/ with sox. The clips are
# mono, 22.05 kHz, 16-bit WAV, each made of simple tones so they stay small and distinct; sox
# runs repeatable (-R), so running this again changes no file.
set -euo pipefail
cd "$(dirname "$0")/../content/AudioClip"
command -v sox >/dev/null || { echo "make_sounds: sox is missing (apt-get install sox)" >&2; exit 1; }

fmt=(-r 22050 -c 1 -b 16)
make() {  # name, then sox effects
  local name=$1; shift
  sox -R -n "${fmt[@]}" "$name.wav" "$@"
}

# A dull thud with a short noise burst: a car hitting something.
make car_contact synth 0.25 brownnoise synth 0.25 sine mix 90 fade q 0.005 0.25 0.2 gain -3
# Two quick rising blips: a coin.
make coin_get synth 0.08 sine 1320 : synth 0.12 sine 1760 fade q 0.005 0.12 0.06 gain -6
# A soft two-note chime: a car reaching its bay.
make car_goal synth 0.12 sine 660 : synth 0.22 sine 990 fade q 0.01 0.22 0.15 gain -6
# A rising arpeggio: the level is passed.
make level_complete synth 0.12 square 523 : synth 0.12 square 659 : synth 0.12 square 784 : synth 0.35 square 1047 fade q 0.01 0.35 0.25 gain -14
# A short tick of the points gauge, and its full chord.
make point_gauge synth 0.05 triangle 880 fade q 0.002 0.05 0.03 gain -8
make point_gauge_complete synth 0.5 sine 523 sine 659 sine 784 fade q 0.01 0.5 0.4 gain -10
# Shop sounds: a swish for a page, a click for a car, a sparkle for an unlock, a fanfare for a reward.
make page_slide synth 0.2 pinknoise band 2000 1500 fade q 0.02 0.2 0.15 gain -8
make car_select synth 0.07 square 1200 fade q 0.002 0.07 0.05 gain -14
make skin_unlock_select synth 0.1 sine 1568 : synth 0.1 sine 2093 : synth 0.2 sine 2637 fade q 0.005 0.2 0.15 gain -8
make car_reward_get synth 0.15 square 392 : synth 0.15 square 523 : synth 0.4 square 784 fade q 0.01 0.4 0.3 gain -14
# Reward screens: a chest opening, a new parking lot.
make coin_reward_open synth 0.3 sine 300-900 fade q 0.01 0.3 0.1 : synth 0.2 sine 1200 fade q 0.005 0.2 0.15 gain -8
make parking_get synth 0.15 triangle 440 : synth 0.15 triangle 554 : synth 0.4 triangle 659 fade q 0.01 0.4 0.3 gain -8
# The generic button press.
make 按钮 synth 0.05 sine 1000 fade q 0.002 0.05 0.04 gain -10

# Play sounds. A soft scratch that loops while a route is drawn; an engine catching and revving
# as the cars set off; a falling whirr as the lot rewinds.
make route_draw synth 0.4 pinknoise band 2600 1400 tremolo 9 50 fade q 0.04 0.4 0.04 gain -2
make car_start synth 0.15 brownnoise lowpass 400 gain -10 : synth 0.55 sawtooth 70-150 lowpass 700 tremolo 28 50 fade q 0.02 0.55 0.25 gain -6
make rewind synth 0.45 sine 1500-250 tremolo 36 60 fade q 0.01 0.45 0.12 gain -10

# The background music: an arpeggio over four chords (C, A minor, F, G), eight notes each at
# 120 beats a minute, so the loop lasts 8 s and its end leads back to its start. Each note is
# its own effects chain, so each takes its own fade and gain.
music=()
for chord in "262 330 392 523" "220 262 330 440" "175 220 262 349" "196 247 294 392"; do
  read -r a b c d <<<"$chord"
  for note in $a $b $c $d $c $b $a $b; do
    music+=(synth 0.25 triangle "$note" fade q 0.01 0.25 0.12 gain -16 :)
  done
done
unset 'music[${#music[@]}-1]'  # the last note ends the chain: no ":" after it
make music "${music[@]}"
