#!/usr/bin/env bash
# The failure report on a display: a program of the form runtime that fails in a click handler
# writes the report on standard error once and shows it in a real message box, which stays up,
# with the program waiting, until it is answered; then the program ends with status 70.
source "$(dirname "$0")/lib.sh"
PROBE=$1
EXPECTED="Il gravicchio: errore di esecuzione: Overflow (32767 + 1)"

start_x
start_program "$PROBE" click --screen
text=$(box_text "Il gravicchio")
echo "the box says: $text"
[ "$text" = "$EXPECTED" ] || fail "the box says '$text', not '$EXPECTED'"
kill -0 "$PROGRAM_PID" 2>/dev/null || fail "the program ended before the box was answered"
box=$(wait_window "Il gravicchio")
wait_focus "$box"
xdotool key Return
wait_exit
[ "$PROGRAM_STATUS" -eq 70 ] || fail "status $PROGRAM_STATUS after the failure, not 70"
[ "$(grep -cxF "$EXPECTED" "$WORK/program.err")" -eq 1 ] || fail "standard error: $(cat "$WORK/program.err")"
echo "PASS"
