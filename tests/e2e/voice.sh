#!/usr/bin/env bash
# End to end with a real voice: a PulseAudio of the test's own with a null sink, the desktop's
# speech-dispatcher started by the game in the test's runtime folder, and the sink's monitor
# recorded. Sound must come within 2 s of "OK !" and of a knock-down, and none while
# "Voce" is off; then, on an English desktop, the first target must be heard as well, in the
# English voice the server has.
source "$(dirname "$0")/lib.sh"
BIN=$1

# Speech goes through the desktop's speech server, started on demand in our runtime folder.
unset SPEECHD_ADDRESS
# Our own audio server, in our runtime folder, for the game, the speech server and the recorder.
start_pulse gravicchio
# Only the voice is listened for here: the game's sounds are off, as a player may leave them.
mkdir -p "$XDG_CONFIG_HOME/gravicchio"
printf '[General]\nsuoni=false\n' >"$XDG_CONFIG_HOME/gravicchio/gravicchio.conf"

# record FILE: records the sink into FILE until stop_recording.
record() {
    REC_FILE=$1
    parec -d gravicchio.monitor --file-format=wav "$REC_FILE" &
    pids+=($!)
    REC_PID=$!
}
# stop_recording: ends the recording; where it began follows from its length, whatever
# parec's start-up took.
stop_recording() {
    REC_END=$(date +%s.%N)
    kill "$REC_PID"
    wait "$REC_PID" 2>/dev/null || true
    REC_START=$(awk "BEGIN { printf \"%.3f\", $REC_END - $(sox --i -D "$REC_FILE") }")
}

now() { date +%s.%N; }
# loudest FROM SECONDS: the peak amplitude of the recording from FROM (seconds since the
# epoch) for SECONDS, as a number from 0 to 1.
loudest() {
    local from
    from=$(awk "BEGIN { printf \"%.3f\", $1 - $REC_START }")
    sox "$REC_FILE" -n trim "$from" "$2" stat 2>&1 | awk '/^Maximum amplitude/ { print $3 }'
}
sounds() { awk "BEGIN { exit !($1 > 0.05) }"; }

record "$WORK/sound.wav"
start_x
# An Italian desktop first, whatever the machine's (no locale set: the speech server, which
# the game starts, refuses one the machine has not installed).
start_program env -u LC_ALL -u LC_MESSAGES -u LANG LANGUAGE=it "$BIN"
chooser=$(wait_window "Il tema")
window_origin "$chooser"
click_at $((WX + 40 + 72)) $((WY + 48 + 16))
# A child takes a few seconds over the chooser; a speech server started cold takes about as
# long to come up (its start-up is measured by bench/voice_startup.sh).
sleep 8
ok_at=$(now)
click_at $((WX + 256 + 72)) $((WY + 104 + 44))
wait_gone "Il tema"
GAME=$(wait_window "Il gravicchio")
sleep 3
window_origin "$GAME"
snap "$WORK/start.png"
find_wall "$WORK/start.png"
BRICKS=$((COLS * ROWS))
full=$(count_colour "$WORK/start.png" "${SCREEN_W}x${SCREEN_H}+0+0" "rgb(245,170,40)" 15%)
# bricks_left SHOT: how many bricks still stand, from the wall's share of the screen.
bricks_left() {
    local orange
    orange=$(count_colour "$1" "${SCREEN_W}x${SCREEN_H}+0+0" "rgb(245,170,40)" 15%)
    echo $(((orange * BRICKS + full / 2) / full))
}

echo "-- Voce off: the wall comes down to its last brick in silence"
xdotool key alt+v
sleep 0.5
quiet_from=$(now)
type_down_to_last_brick "$BRICKS"
xdotool search --onlyvisible --name "^WOW!\$" >/dev/null 2>&1 && fail "the last brick fell too early"
quiet_for=$(awk "BEGIN { printf \"%.1f\", $(now) - $quiet_from }")

echo "-- Voce on: the last brick falls"
xdotool key alt+v
sleep 1.5
box=$(box_of "$WORK/now.png" "rgb(245,170,40)" 15%)
read -r bw bh bx by < <(echo "$box" | tr 'x+' '   ')
before_knock=$(now)
sleep 1
knock_at=$(now)
click_at $((bx + bw / 2)) $((by + bh / 2))
wait_window "WOW!" >/dev/null
sleep 2.5
stop_recording

at_ok=$(loudest "$ok_at" 2)
while_off=$(loudest "$quiet_from" "$quiet_for")
before=$(loudest "$before_knock" 1)
at_knock=$(loudest "$knock_at" 2)
echo "peak after OK: $at_ok; with Voce off over $quiet_for s: $while_off; before the knock: $before; after it: $at_knock"
sounds "$at_ok" || fail "no voice within 2 s of OK"
sounds "$while_off" && fail "sound while Voce was off"
sounds "$before" && fail "sound before the knock-down"
sounds "$at_knock" || fail "no voice within 2 s of the knock-down"

xdotool key Return
wait_gone "WOW!"
close_through_frame "$GAME"
wait_exit
[ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"

echo "-- An English desktop: the first target is heard in English, in the English voice"
printf '[General]\nsuoni=false\nvoce=true\n' >"$XDG_CONFIG_HOME/gravicchio/gravicchio.conf"
# A speech server already running, kept up by a client that also turns on its debugging log,
# where its espeak-ng module writes each text it is given and the language it speaks it in.
pkill -f "speech-dispatcher.*$WORK" 2>/dev/null || true
sleep 0.5
SOCKET="$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock"
env -u LC_ALL -u LC_MESSAGES -u LANG -u LANGUAGE speech-dispatcher --spawn --communication-method unix_socket \
    --socket-path "$SOCKET" >"$WORK/speechd-en.out" 2>&1 || true
for i in {1..100}; do [ -S "$SOCKET" ] && break; sleep 0.1; done
/usr/bin/python3 -c 'import socket, sys, time
s = socket.socket(socket.AF_UNIX); s.connect(sys.argv[1])
s.sendall(b"SET SELF CLIENT_NAME test:voice:main\r\nSET ALL DEBUG on\r\n"); time.sleep(3600)' "$SOCKET" &
pids+=($!)
sleep 1
MODULE_LOG="$XDG_RUNTIME_DIR/speech-dispatcher/log/debug/espeak-ng.log"
record "$WORK/sound-en.wav"
start_program env -u LC_ALL -u LC_MESSAGES LANGUAGE=en LANG=en_US.UTF-8 "$BIN"
# The chooser found as the program's window, whatever its caption says in English.
chooser=
for i in {1..150}; do
    chooser=$(xdotool search --onlyvisible --pid "$PROGRAM_PID" 2>/dev/null | head -n1 || true)
    [ -n "$chooser" ] && break
    sleep 0.1
done
[ -n "$chooser" ] || fail "no window on the English desktop"
sleep 0.5
window_origin "$chooser"
click_at $((WX + 40 + 72)) $((WY + 48 + 16))
sleep 2
quiet_en=$(now)
sleep 1
ok_at=$(now)
click_at $((WX + 256 + 72)) $((WY + 104 + 44))
sleep 3
stop_recording
before_en=$(loudest "$quiet_en" 1)
at_ok_en=$(loudest "$ok_at" 2)
echo "English: peak before OK: $before_en; after it: $at_ok_en"
sounds "$before_en" && fail "sound before OK on the English desktop"
sounds "$at_ok_en" || fail "no English voice within 2 s of OK"
[ -f "$MODULE_LOG" ] || fail "the speech server wrote no debugging log"
said=$(grep -o 'Requested data: |<speak>[^<]*</speak>|' "$MODULE_LOG" | tail -n1 | sed 's/.*<speak>\(.*\)<\/speak>.*/\1/')
echo "English: said \"$said\"; $(grep -o 'set_language_and_voice [a-z]*' "$MODULE_LOG" | sort | uniq -c | tr '\n' ' ')"
echo "$said" | grep -Eqx '(eh|bee|see|dee|ee|ef|gee|aitch) (one|two|three|four|five|six|seven|eight)' \
    || fail "the first target was not said in English words: \"$said\""
grep -q 'set_language_and_voice en' "$MODULE_LOG" || fail "the server was not asked for the English voice"
grep 'set_language_and_voice' "$MODULE_LOG" | grep -qv 'set_language_and_voice en' \
    && fail "a voice other than the English one was asked for"
kill "$PROGRAM_PID"
wait "$PROGRAM_PID" 2>/dev/null || true
echo "2 passed, 0 failed"
