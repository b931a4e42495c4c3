#!/usr/bin/env bash
# Processor time the game takes while nobody touches it: the chooser, then a round in
# progress, each left alone for a while in a private X server.
# Usage: bench/idle_cpu.sh build/app/gravicchio [SECONDS]
source "$(dirname "$0")/../tests/e2e/lib.sh"
BIN=$1
SECONDS_IDLE=${2:-10}

ticks() { awk '{ print $14 + $15 }' "/proc/$PROGRAM_PID/stat"; }
idle() {
    local before after hz
    hz=$(getconf CLK_TCK)
    before=$(ticks)
    sleep "$SECONDS_IDLE"
    after=$(ticks)
    echo "$1: $((after - before)) ticks of 1/$hz s in $SECONDS_IDLE s" \
        "($(awk "BEGIN { printf \"%.2f\", 100 * ($after - $before) / $hz / $SECONDS_IDLE }") % of a core)"
}

start_x
start_program "$BIN"
wait_window "Il tema" >/dev/null
sleep 2
idle "theme chooser"
choose_color_me_and_ok
sleep 2
idle "round in progress"
close_through_frame "$GAME"
wait_exit
