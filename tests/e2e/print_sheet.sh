#!/usr/bin/env bash
# End to end with a real printer: a round played to the end, then "Stampa la scheda" by its
# access key; the worksheet reaches a private cupsd's PDF queue and is checked: one upright
# page, the round's letters and numbers on both grids, the instruction, vectors only, and the
# lower grid empty.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/cups.sh"
source "$(dirname "$0")/sheet.sh"
BIN=$1
BRICK="$(dirname "$0")/../../pictures/art/brick.png"

# The document as the game hands it to the print server is kept, to read its letters: the
# PDF queue's own conversion draws the glyphs without saying which letters they are.
CUPS_KEEP_DOCUMENTS=Yes
start_cupsd
start_x
open_round "$BIN"

echo "-- before the wall is down the command sends nothing"
xdotool key alt+c
sleep 2
[ -z "$(find "$PDF_DIR" -name '*.pdf')" ] || fail "a sheet came out before the wall was down"
xdotool search --onlyvisible --name "^Stampa\$" >/dev/null 2>&1 && fail "a Stampa box before the wall was down"

echo "-- the round played to the end"
knock_passes 60 || fail "the wall did not come down"
wait_window "WOW!" >/dev/null
xdotool key Return
wait_gone "WOW!"
xdotool windowfocus --sync "$GAME" 2>/dev/null || true

echo "-- the worksheet through the menu"
xdotool key alt+c
pdf=$(wait_pdf 60) || fail "no PDF came out: $(tail -n 20 "$CUPS/error_log" 2>/dev/null)"
cp "$pdf" "$WORK/sheet.pdf"
kill -0 "$PROGRAM_PID" || fail "the program ended while printing"
xdotool search --onlyvisible --name "^Stampa\$" >/dev/null 2>&1 && fail "a Stampa box for a sheet that came out"

sheet_page "$WORK/sheet.pdf"
sheet_text_layout "$WORK/sheet.pdf" "$ROWS" "$COLS"
sent=$(as_root find "$CUPS/spool" -name 'd*-001' | head -n1)
[ -n "$sent" ] || fail "the document sent is not in the spool"
as_root cat "$sent" >"$WORK/sent.pdf"
sheet_page "$WORK/sent.pdf"
sheet_text "$WORK/sent.pdf" "$ROWS" "$COLS"
brick=$(identify -format "%w" "$BRICK")
largest=$(pdfimages -list "$WORK/sheet.pdf" | awk 'NR > 2 { w = $4 > $5 ? $4 : $5; if (w > m) m = w } END { print m + 0 }')
echo "largest image: $largest px (brick texture $brick px)"
[ "$largest" -le "$brick" ] || fail "an image $largest pixels wide on the sheet"
pdffonts "$WORK/sheet.pdf" | tail -n +3 | grep -q . || fail "no text on the sheet"
sheet_grids "$WORK/sheet.pdf"

close_through_frame "$GAME"
wait_exit
[ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
echo "1 passed, 0 failed"
