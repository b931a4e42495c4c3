#!/usr/bin/env bash
# How soon a click is heard: from a click on a brick of the game to the onset of its sound (a
# wrong brick's boing, or a fall when the brick was the target) on a private PulseAudio null
# sink, side by side with paplay of the same sound file through the same server, taken in
# turns. The sink's monitor is recorded raw with a 5 ms latency and each onset found with SoX.
# No speech server: only the sounds are heard.
# Usage: bench/sound_latency.sh build/app/gravicchio [RUNS]
source "$(dirname "$0")/../tests/e2e/lib.sh"
BIN=$1
RUNS=${2:-10}
SOUNDS=$(cd "$(dirname "$0")/../sounds" && pwd)

start_pulse bench

start_recording bench

start_x
open_round "$BIN"
sleep 1.5
game=() paplay_ms=()
k=0
while [ ${#game[@]} -lt "$RUNS" ] && [ $k -lt $((RUNS * 4)) ]; do
    r=$(((k / COLS) % ROWS)) c=$((k % COLS))
    k=$((k + 1))
    mark=$(position)
    xdotool mousemove $((WALL_X + (2 * c + 1) * WALL_W / (2 * COLS))) $((WALL_Y + (2 * r + 1) * WALL_H / (2 * ROWS))) click 1
    ms=$(onset "$mark" 1.0)
    # A click where a brick has already fallen only colours the picture.
    [ "$ms" = none ] && continue
    game+=("$ms")
    sleep 0.3
    mark=$(position)
    paplay "$SOUNDS/boing.wav" &
    player=$!
    ms=$(onset "$mark" 1.0)
    wait "$player" || true
    paplay_ms+=("$ms")
    sleep 0.3
done
median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
report() { echo "$1: median $(printf '%s\n' "${@:2}" | median) ms, slowest $(printf '%s\n' "${@:2}" | sort -n | tail -n1) ms (${*:2})"; }
report "game, click to sound" "${game[@]}"
report "paplay, start to sound" "${paplay_ms[@]}"
