#!/usr/bin/env bash
# End to end with no printer at all: printing says so in a box, and the round goes on.
source "$(dirname "$0")/lib.sh"
BIN=$1
export CUPS_SERVER=/nonexistent/gravicchio-e2e-cups.sock
start_x
open_round "$BIN"
xdotool key alt+s
wait_window "Stampa" >/dev/null
sleep 0.3
snap "$WORK/box.png"
xdotool key Return
wait_gone "Stampa"
kill -0 "$PROGRAM_PID" || fail "the program ended"
snap "$WORK/after.png"
red=$(count_colour "$WORK/after.png" "${SCREEN_W}x${SCREEN_H}+0+0" "rgb(192,0,0)" 12%)
[ "$red" -gt 100 ] || fail "the target label is gone"
# The round can still be played to its end.
knock_passes 40 || fail "the wall did not come down after the failed print"
xdotool key Return
wait_gone "WOW!"
close_through_frame "$GAME"
wait_exit
[ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
grep -q "errore di esecuzione" "$WORK/program.err" && fail "failure report: $(cat "$WORK/program.err")"
echo "1 passed, 0 failed"
