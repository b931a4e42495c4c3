#!/usr/bin/env bash
# Start-up of the game against a bare Qt program of the theme chooser's layout
# (build/bench/reference_chooser), in a private X server without a speech server: the time
# from exec to the chooser's window being mapped, the processor time the program used up to
# then (all its threads), and the resident memory 2 s after that.
# The programs are taken in turns, so that a busy machine weighs on all alike.
# Usage: [WITH_VOICE=1] bench/startup_reference.sh GAME REFERENCE [RUNS] [ANOTHER-GAME-BUILD]
source "$(dirname "$0")/../tests/e2e/lib.sh"
GAME=$1
REFERENCE=$2
RUNS=${3:-11}
OTHER=${4:-}

# measure BINARY: "milliseconds-to-the-mapped-chooser cpu-milliseconds resident-kB-2-s-later".
measure() {
    local start end pid i rss cpu
    start=$(date +%s%N)
    "${PROGRAM_ENV[@]}" "$1" >/dev/null 2>&1 &
    pid=$!
    for i in $(seq 1 4000); do
        xdotool search --onlyvisible --name "^Il tema\$" >/dev/null 2>&1 && break
        sleep 0.002
    done
    end=$(date +%s%N)
    cpu=$(cat /proc/"$pid"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { print int(s / 1e6) }')
    sleep 2
    rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null || true
    echo "$(((end - start) / 1000000)) $cpu $rss"
}

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

start_x
# WITH_VOICE=1: a speech server runs, kept up by a client that stays connected, and the game
# connects to it as it starts.
if [ -n "${WITH_VOICE:-}" ]; then
    unset SPEECHD_ADDRESS
    timeout 5 spd-say -l it "uno" >/dev/null 2>&1 || true
    sleep 2
    /usr/bin/python3 -c 'import socket, sys, time
s = socket.socket(socket.AF_UNIX); s.connect(sys.argv[1]); time.sleep(3600)' \
        "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" &
    pids+=($!)
fi
measure "$GAME" >/dev/null # fonts and libraries into the page cache
measure "$REFERENCE" >/dev/null
labels=(game reference)
bins=("$GAME" "$REFERENCE")
if [ -n "$OTHER" ]; then
    labels+=(other)
    bins+=("$OTHER")
fi
declare -A times cpus rss
for i in $(seq 1 "$RUNS"); do
    for k in "${!bins[@]}"; do
        read -r t c r < <(measure "${bins[$k]}")
        times[$k]+="$t "
        cpus[$k]+="$c "
        rss[$k]+="$r "
    done
done
for k in "${!bins[@]}"; do
    mt=$(printf '%s\n' ${times[$k]} | median)
    mc=$(printf '%s\n' ${cpus[$k]} | median)
    mr=$(printf '%s\n' ${rss[$k]} | median)
    printf '%-9s median %4d ms to the chooser (%d ms of CPU), %6d kB resident 2 s later\n' \
        "${labels[$k]}" "$mt" "$mc" "$mr"
    printf '          runs: %s| CPU %s| kB %s\n' "${times[$k]}" "${cpus[$k]}" "${rss[$k]}"
    eval "mt_$k=$mt mc_$k=$mc mr_$k=$mr"
done
awk -v t="$mt_0" -v rt="$mt_1" -v r="$mr_0" -v rr="$mr_1" \
    -v c="$mc_0" -v rc="$mc_1" \
    'BEGIN { printf "game / reference: %.2f x the time, %.2f x the CPU, %.2f x the memory\n", t / rt, c / rc, r / rr }'
if [ -n "$OTHER" ]; then
    awk -v t="$mt_2" -v rt="$mt_1" -v r="$mr_2" -v rr="$mr_1" -v c="$mc_2" -v rc="$mc_1" \
        'BEGIN { printf "other / reference: %.2f x the time, %.2f x the CPU, %.2f x the memory\n", t / rt, c / rc, r / rr }'
fi
