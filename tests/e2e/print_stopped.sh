#!/usr/bin/env bash
# End to end with a print server that stops answering (its cupsd paused with SIGSTOP): the
# game goes on answering while the page waits, "Nuova immagine" works, a "Stampa" box says
# that the server did not answer, and closing the window during such a print ends the
# program promptly.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/cups.sh"
BIN=$1

start_cupsd
start_x
open_round "$BIN"

echo "-- the print server stops answering, and a page is sent"
as_root kill -STOP "$CUPSD_PID"
started=$(date +%s)
xdotool key alt+s
sleep 1
plays_on
echo "-- Nuova immagine while the page waits"
xdotool key alt+n
wait_window "Il tema" >/dev/null
choose_color_me_and_ok
window_origin "$GAME"
expect_print_box "non ha risposto"
took=$(($(date +%s) - started))
echo "the box came $took s after the print"
# The program gives the server 10 s to answer (a connection taken and never answered); the
# rest is the machine's: the new round drawn, the box mapped and found, on a busy machine
# several seconds. Without a bound of its own the box would come after libcups' minutes.
[ "$took" -le 20 ] || fail "the box came after $took s"
snap "$WORK/round.png"
find_wall "$WORK/round.png"
plays_on

echo "-- closing the window while a page waits"
xdotool key alt+s
sleep 1
close_through_frame "$GAME"
closed=$(date +%s%N)
wait_exit
echo "the program ended $((($(date +%s%N) - closed) / 1000000)) ms after the window closed"
[ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
grep -q "errore di esecuzione" "$WORK/program.err" && fail "failure report: $(cat "$WORK/program.err")"
as_root kill -CONT "$CUPSD_PID"
echo "1 passed, 0 failed"
