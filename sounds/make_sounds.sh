#!/usr/bin/env bash
# Makes the game's three sounds with SoX, the same bytes on every run: a brick that falls, a
# wrong brick and a wall that is down. Usage: make_sounds.sh [FOLDER] (this script's folder
# unless told). Every sound is 16-bit mono PCM at 44100 Hz, the plainest WAV there is.
set -euo pipefail
out=$(cd "${1:-$(dirname "$0")}" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"

# -R: the noise generator and the dither start from the same seed on every run.
mk() { sox -R -n -r 44100 -c 1 -b 16 "$@"; }
fx() { sox -R "$@"; }

# A brick falling: a soft low thump, its pitch sinking as a body hitting the ground, with a
# little muffled rubble, then a smaller bounce. 0.42 s.
mk thump.wav synth 0.26 sine 95-38 gain -3
mk rubble.wav synth 0.26 brownnoise lowpass 500 gain -9
fx -m thump.wav rubble.wav t1.wav fade l 0.004 0.26 0.24
mk thump2.wav synth 0.16 sine 80-40 gain -9
mk rubble2.wav synth 0.16 brownnoise lowpass 400 gain -15
fx -m thump2.wav rubble2.wav t2.wav fade l 0.003 0.16 0.15 pad 0.26
fx -m t1.wav t2.wav fall.wav gain -n -4

# A wrong brick: a soft rubbery "boing", a round low tone whose pitch springs up and then
# wobbles back, less each time, as a spring settling; not a buzzer. 0.55 s.
mk boing.wav synth 0.55 sine 180 synth 0.55 sine mix 360 gain -10 \
    bend -f 80 0.01,700,0.06 0,-500,0.07 0,350,0.07 0,-240,0.07 0,160,0.07 0,-100,0.07 \
    fade q 0.01 0.55 0.3 gain -n -6

# A wall that is down: a bright rising arpeggio, C E G C, and a held major chord that fades.
# 1.5 s.
note() { mk "$1" synth "$2" pluck "$3" fade l 0 "$2" "$2"; }
note n1.wav 0.5 %3
note n2.wav 0.5 %7
note n3.wav 0.5 %10
fx n2.wav n2p.wav pad 0.11
fx n3.wav n3p.wav pad 0.22
mk chord.wav synth 1.2 triangle %15 triangle %10 triangle %7 triangle %3 remix - fade q 0.02 1.2 0.8 gain -n -8
fx chord.wav chordp.wav pad 0.33
mk sparkle.wav synth 1.2 pluck %27 fade l 0 1.2 1.2 gain -12 pad 0.33
fx -m n1.wav n2p.wav n3p.wav chordp.wav sparkle.wav wall.wav trim 0 1.53 lowpass 8000 fade l 0 1.53 0.4 gain -n -3

cp fall.wav boing.wav wall.wav "$out/"
