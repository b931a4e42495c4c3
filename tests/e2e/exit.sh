#!/usr/bin/env bash
# End to end: the program ends within a second of its last window closing, with status 0 and
# no window left, whatever the speech, print and audio servers are doing: none, a speech server
# still starting, one that takes the connection and never answers, a stopped print server
# with a page on its way, the last two at once, and those two with a stopped audio server as
# well; and SIGTERM and SIGINT end it the same way.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/cups.sh"
BIN=$1

start_cupsd
start_x
# An audio server of our own, stopped for the last cases; the program reaches none before.
start_pulse gravicchio
export PULSE_SERVER="unix:$WORK/no-pulse.sock"
resume_servers() {
    kill -CONT "$PULSE_PID" 2>/dev/null || true
    stop_cupsd
}
trap resume_servers EXIT

# A speech server that takes every connection and never says a word.
SILENT="$WORK/silent-speech.sock"
/usr/bin/python3 "$HERE/silent_speech.py" "$SILENT" &
pids+=($!)
for i in {1..50}; do [ -S "$SILENT" ] && break; sleep 0.1; done
[ -S "$SILENT" ] || fail "the silent speech server did not start"

# print_and_close SPEECH: a round with that speech address, a page sent to the stopped print
# server, and the game window closed through its frame.
print_and_close() {
    export SPEECHD_ADDRESS=$1
    open_round "$BIN"
    as_root kill -STOP "$CUPSD_PID"
    xdotool key alt+s
    sleep 1
    close_through_frame "$GAME"
    asked=$(now)
}

echo "-- no speech server: the chooser closed"
start_program "$BIN"
chooser=$(wait_window "Il tema")
sleep 0.5
close_through_frame "$chooser"
asked=$(now)
ends_within_a_second "no speech server"

echo "-- a speech server still starting: the chooser closed at once"
unset SPEECHD_ADDRESS
start_program "$BIN"
chooser=$(wait_window "Il tema")
close_through_frame "$chooser"
asked=$(now)
ends_within_a_second "speech server starting"

echo "-- a silent speech server: the game window closed"
export SPEECHD_ADDRESS="unix_socket:$SILENT"
open_round "$BIN"
knock_passes 1 || true
close_through_frame "$GAME"
asked=$(now)
ends_within_a_second "silent speech server"

echo "-- a stopped print server with a page on its way"
print_and_close "unix_socket:$WORK/no-speech.sock"
ends_within_a_second "stopped print server"
as_root kill -CONT "$CUPSD_PID"

echo "-- both at once"
print_and_close "unix_socket:$SILENT"
ends_within_a_second "silent speech and stopped print servers"
as_root kill -CONT "$CUPSD_PID"

echo "-- the print, speech and audio servers stuck at once"
# The sounds' output opens with the game window; the audio server stops once it has.
export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/pulse/native"
export SPEECHD_ADDRESS="unix_socket:$SILENT"
open_round "$BIN"
wait_sound_output
kill -STOP "$PULSE_PID"
as_root kill -STOP "$CUPSD_PID"
knock_passes 1 || true
xdotool key alt+s
sleep 1
close_through_frame "$GAME"
asked=$(now)
ends_within_a_second "stopped print, silent speech and stopped audio servers"
as_root kill -CONT "$CUPSD_PID"
kill -CONT "$PULSE_PID"
export PULSE_SERVER="unix:$WORK/no-pulse.sock"

echo "-- SIGTERM during a round, both servers stuck"
export SPEECHD_ADDRESS="unix_socket:$SILENT"
open_round "$BIN"
as_root kill -STOP "$CUPSD_PID"
xdotool key alt+s
sleep 1
kill -TERM "$PROGRAM_PID"
asked=$(now)
ends_within_a_second "SIGTERM"
as_root kill -CONT "$CUPSD_PID"

echo "-- SIGINT in the chooser"
start_program "$BIN"
wait_window "Il tema" >/dev/null
kill -INT "$PROGRAM_PID"
asked=$(now)
ends_within_a_second "SIGINT"

echo "1 passed, 0 failed"
