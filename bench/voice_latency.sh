#!/usr/bin/env bash
# How soon the first target is heard, against speech-dispatcher's own spd-say through the same
# server, with the server already running and with none running (the first start of the day),
# in a private X server and PulseAudio whose null sink is recorded. Also what starting the
# voice costs: the game's processor time and the lines it adds to the server's log.
# Usage: bench/voice_latency.sh build/app/gravicchio [RUNS] [OTHER-BINARY-TO-COMPARE]
source "$(dirname "$0")/../tests/e2e/lib.sh"
BIN=$1
RUNS=${2:-5}
OTHER=${3:-}
unset SPEECHD_ADDRESS

# Our own audio server, in our runtime folder, for the game, the speech server and the recorder.
start_pulse bench

start_recording bench

# onset_after MARK: milliseconds from MARK (a position) to the first sound, waiting up to 8 s.
onset_after() { onset "$1" 8 3%; }
# server_down: no server running. Called from the main shell, where KEEPER is known.
server_down() {
    if [ -n "${KEEPER:-}" ]; then kill "$KEEPER" 2>/dev/null || true; fi
    KEEPER=
    pkill -f "speech-dispatcher.*$WORK" 2>/dev/null || true
    sleep 0.5
}
# server_up: a running server, kept from ending when idle by a client that stays connected,
# as a screen reader or another program on the desktop would; its audio path warmed up.
server_up() {
    spd-say -w -l it "uno" >/dev/null 2>&1 || true
    if [ -z "${KEEPER:-}" ]; then
        /usr/bin/python3 -c 'import socket, sys, time
s = socket.socket(socket.AF_UNIX); s.connect(sys.argv[1]); time.sleep(3600)' \
            "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" &
        KEEPER=$!
        pids+=("$KEEPER")
    fi
}
quiet() { sleep 1.5; }

# game_first_target BINARY COLD: milliseconds from "OK !" (or, cold, from the program's start)
# to the first target heard, and the game's processor time in milliseconds 3 s later.
game_first_target() {
    local mark chooser ms
    [ "$2" = cold ] && mark=$(position)
    start_program "$1"
    chooser=$(wait_window "Il tema")
    window_origin "$chooser"
    xdotool mousemove $((WX + 112)) $((WY + 64)) click 1
    [ "$2" = cold ] || mark=$(position)
    xdotool mousemove $((WX + 328)) $((WY + 148)) click 1
    ms=$(onset_after "$mark")
    sleep 3
    local cpu
    cpu=$(awk '{ printf "%d", ($14 + $15) * 10 }' "/proc/$PROGRAM_PID/stat")
    kill "$PROGRAM_PID"
    wait "$PROGRAM_PID" 2>/dev/null || true
    echo "$ms $cpu"
}
spd_say() {
    local mark
    mark=$(position)
    spd-say -l it "ci quattro"
    onset_after "$mark"
}

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
report() { echo "$1: median $(printf '%s\n' "${@:2}" | median) ms (${*:2})"; }
# The server logs in the runtime folder when there is one, else in the cache folder.
# voice_lists: how many lists of voices the server has made (two as it starts, one for each
# of its modules).
voice_lists() {
    { cat "$XDG_RUNTIME_DIR"/speech-dispatcher/log/*.log "$XDG_CACHE_HOME"/speech-dispatcher/log/*.log 2>/dev/null \
        || true; } | grep -c "OK VOICE LIST SENT" || true
}
log_lines() {
    { cat "$XDG_RUNTIME_DIR"/speech-dispatcher/log/*.log "$XDG_CACHE_HOME"/speech-dispatcher/log/*.log 2>/dev/null \
        || true; } | wc -l
}

start_x
for state in ${VOICE_STATES:-running cold}; do
    game=() other=() say=() cpu=() ocpu=() logs=() lists=()
    for i in $(seq 1 "$RUNS"); do
        [ $state = running ] && server_up
        quiet
        [ $state = cold ] && server_down
        before=$(log_lines)
        lists_before=$(voice_lists)
        read -r ms ms_cpu < <(game_first_target "$BIN" $state)
        game+=("$ms")
        cpu+=("$ms_cpu")
        logs+=($(($(log_lines) - before)))
        lists+=($(($(voice_lists) - lists_before)))
        if [ -n "$OTHER" ]; then
            [ $state = running ] && server_up
            quiet
            [ $state = cold ] && server_down
            read -r ms ms_cpu < <(game_first_target "$OTHER" $state)
            other+=("$ms")
            ocpu+=("$ms_cpu")
        fi
        [ $state = running ] && server_up
        quiet
        [ $state = cold ] && server_down
        say+=("$(spd_say $state)")
    done
    echo "== speech server $state"
    report "game, first target" "${game[@]}"
    [ -n "$OTHER" ] && report "$OTHER, first target" "${other[@]}"
    report "spd-say" "${say[@]}"
    report "game's processor time 3 s after OK" "${cpu[@]}"
    [ -n "$OTHER" ] && report "$OTHER's processor time" "${ocpu[@]}"
    echo "lines the game's run added to the server's log: ${logs[*]}"
    echo "lists of voices the server made meanwhile (two at its own start: its modules'): ${lists[*]}"
done
# What the game itself takes: from "OK !" to the first target's text at a speech server that
# answers at once (no audio path), which the game shows and says in the same handler.
CLOCK="$WORK/clock.sock"
/usr/bin/python3 "$(dirname "$0")/ssip_clock.py" "$CLOCK" >>"$WORK/clock.log" &
pids+=($!)
sleep 0.3
export SPEECHD_ADDRESS="unix_socket:$CLOCK"
handed=()
for i in $(seq 1 "$RUNS"); do
    : >"$WORK/clock.log"
    start_program "$BIN"
    chooser=$(wait_window "Il tema")
    window_origin "$chooser"
    sleep 0.5
    xdotool mousemove $((WX + 112)) $((WY + 64)) click 1
    ok_at=$(date +%s.%N)
    xdotool mousemove $((WX + 328)) $((WY + 148)) click 1
    for j in $(seq 1 250); do [ -s "$WORK/clock.log" ] && break; sleep 0.02; done
    handed+=("$(awk -v ok="$ok_at" 'NR == 1 { printf "%d", ($1 - ok) * 1000 } END { if (NR == 0) print "none" }' \
        "$WORK/clock.log")")
    kill "$PROGRAM_PID"
    wait "$PROGRAM_PID" 2>/dev/null || true
done
report "game, \"OK !\" to the first target's text at the server" "${handed[@]}"

# The same game with no voice at all, for its processor time.
export SPEECHD_ADDRESS="unix_socket:$WORK/no-speech.sock"
silent=()
for i in $(seq 1 "$RUNS"); do
    read -r ms ms_cpu < <(game_first_target "$BIN" running)
    silent+=("$ms_cpu")
done
report "game's processor time with no voice" "${silent[@]}"
