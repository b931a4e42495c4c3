#!/usr/bin/env bash
# Time from starting the game to its theme chooser on the screen, in a private X server:
# with no speech server at all, with one that has to start cold, and with one already
# running. The voice starts on a thread of its own, so the three should not differ.
# Usage: bench/startup.sh build/app/gravicchio [RUNS] [OTHER-BINARY-TO-COMPARE]
source "$(dirname "$0")/../tests/e2e/lib.sh"
BIN=$1
RUNS=${2:-7}
OTHER=${3:-}

# time_to_chooser BINARY: milliseconds from exec to the chooser's window being mapped.
time_to_chooser() {
    local start end pid i
    start=$(date +%s%N)
    "${PROGRAM_ENV[@]}" "$1" >/dev/null 2>&1 &
    pid=$!
    for i in $(seq 1 2000); do
        xdotool search --onlyvisible --name "^Il tema" >/dev/null 2>&1 && break
        sleep 0.005
    done
    end=$(date +%s%N)
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null || true
    echo $(((end - start) / 1000000))
}

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

# series LABEL BINARY: RUNS timings and their median.
series() {
    local label=$1 bin=$2 times=() i
    for i in $(seq 1 "$RUNS"); do
        [ "$label" = "cold speech server" ] && pkill -f "speech-dispatcher.*$WORK" 2>/dev/null && sleep 0.3
        times+=("$(time_to_chooser "$bin")")
    done
    echo "$label: median $(printf '%s\n' "${times[@]}" | median) ms (${times[*]})"
}

# versus: this binary and the other one taken in turns, so that a busy machine weighs on both alike.
versus() {
    local mine=() theirs=() i
    for i in $(seq 1 "$RUNS"); do
        mine+=("$(time_to_chooser "$BIN")")
        theirs+=("$(time_to_chooser "$OTHER")")
    done
    echo "no speech server: median $(printf '%s\n' "${mine[@]}" | median) ms (${mine[*]})"
    echo "no speech server, $OTHER: median $(printf '%s\n' "${theirs[@]}" | median) ms (${theirs[*]})"
}

start_x
time_to_chooser "$BIN" >/dev/null # fonts and libraries into the page cache
if [ -n "$OTHER" ]; then versus; else series "no speech server" "$BIN"; fi
unset SPEECHD_ADDRESS
series "cold speech server" "$BIN"
series "speech server running" "$BIN"
pkill -f "speech-dispatcher.*$WORK" 2>/dev/null || true
