#!/usr/bin/env bash
# End to end with a queue that turns jobs away (cupsreject) and a printer that is paused
# (cupsdisable): the first says so in a "Stampa" box; the second says once that the page
# comes out when the printer is ready, and it does once the printer is resumed.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/cups.sh"
BIN=$1

start_cupsd
start_x
open_round "$BIN"

echo "-- a queue that rejects jobs"
as_root env CUPS_SERVER="$CUPS_SERVER" cupsreject GravicchioTest
xdotool key alt+s
expect_print_box "non accetta lavori"
[ -z "$(find "$PDF_DIR" -name '*.pdf')" ] || fail "a page came out of a rejecting queue"

echo "-- a paused printer that accepts jobs"
as_root env CUPS_SERVER="$CUPS_SERVER" cupsaccept GravicchioTest
as_root env CUPS_SERVER="$CUPS_SERVER" cupsdisable GravicchioTest
xdotool key alt+s
expect_print_box "in pausa"
lpstat -o | grep -q GravicchioTest || fail "the page is not in the queue"
as_root env CUPS_SERVER="$CUPS_SERVER" cupsenable GravicchioTest
wait_pdf 60 >/dev/null || fail "the page did not come out once the printer was resumed"
xdotool search --onlyvisible --name "^Stampa\$" >/dev/null 2>&1 && fail "a second Stampa box"

close_through_frame "$GAME"
wait_exit
[ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
echo "1 passed, 0 failed"
