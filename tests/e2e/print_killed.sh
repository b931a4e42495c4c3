#!/usr/bin/env bash
# End to end with a print server killed at the start of a print: the server is paused, a page
# is sent, and 50 ms later the server is killed. The "Stampa" box says that the print
# service cannot be reached, not that there is no default printer, and the round goes on.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/cups.sh"
BIN=$1

start_cupsd
start_x
open_round "$BIN"

echo "-- the print server is killed 50 ms into a print"
as_root kill -STOP "$CUPSD_PID"
xdotool key alt+s
sleep 0.05
as_root kill -KILL "$CUPSD_PID"
killed=$(date +%s%N)
wait "$CUPSD_PID" 2>/dev/null || true
box=$(wait_window "Stampa" 15)
echo "the box came $((($(date +%s%N) - killed) / 1000000)) ms after the server was killed"
expect_print_box "il servizio di stampa non è raggiungibile"
plays_on

close_through_frame "$GAME"
closed=$(date +%s%N)
wait_exit
echo "the program ended $((($(date +%s%N) - closed) / 1000000)) ms after the window closed"
[ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
grep -q "errore di esecuzione" "$WORK/program.err" && fail "failure report: $(cat "$WORK/program.err")"
echo "1 passed, 0 failed"
