#!/usr/bin/env bash
# End to end, the two answers that a print with no printer can get: a print server that has
# no printer says that there is no default printer; a server killed at the start of a print
# (paused, a page sent, killed 50 ms later) is said to be unreachable, not to have no
# default printer. The round goes on after each.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/cups.sh"
BIN=$1

start_cupsd
start_x
open_round "$BIN"

echo "-- a print server without printers"
as_root env CUPS_SERVER="$CUPS_SERVER" lpadmin -x GravicchioTest
xdotool key alt+s
expect_print_box "non c'è una stampante predefinita"
plays_on

echo "-- the print server is killed 50 ms into a print"
as_root kill -STOP "$CUPSD_PID"
xdotool key alt+s
sleep 0.05
as_root kill -KILL "$CUPSD_PID"
killed=$(date +%s%N)
wait "$CUPSD_PID" 2>/dev/null || true
wait_window "Stampa" 15 >/dev/null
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
