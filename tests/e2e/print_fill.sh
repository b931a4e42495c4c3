#!/usr/bin/env bash
# End to end: a page printed after a fill. The white background is pressed (the whole window
# goes black on the screen), a brick is knocked down and the window printed to a cups-pdf
# queue: the page shows the bricks still standing in their colours and no black area other
# than the drawings' lines and the letters; the fill stays on the screen only.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/cups.sh"
BIN=$1

start_cupsd
start_x
open_round "$BIN"

echo "-- filling the white background"
click_at $((WX + 720)) $((WY + 500))
sleep 0.3
snap "$WORK/filled.png"
black=$(count_colour "$WORK/filled.png" "700x500+$WX+$WY" "rgb(0,0,0)" 10%)
echo "$black black pixels in the window's first 700x500 after the fill"
[ "$black" -gt 200000 ] || fail "the fill did not blacken the window ($black black pixels)"
knock_passes 1 && fail "the whole wall fell in one pass"
snap "$WORK/knocked.png"
holes=$(count_colour "$WORK/knocked.png" "${WALL_W}x${WALL_H}+${WALL_X}+${WALL_Y}" "rgb(0,0,0)" 10%)
[ "$holes" -lt $((WALL_W * WALL_H)) ] || fail "no brick fell"

echo "-- printing"
sleep 0.8
xdotool key alt+s
pdf=$(wait_pdf 60) || fail "no PDF came out: $(tail -n 20 "$CUPS/error_log" 2>/dev/null)"
cp "$pdf" "$WORK/page.pdf"
pdftoppm -r 72 -png -singlefile "$WORK/page.pdf" "$WORK/page"
size=$(identify -format "%wx%h" "$WORK/page.png")
orange=$(count_colour "$WORK/page.png" "$size+0+0" "rgb(245,170,40)" 15%)
dark=$(count_colour "$WORK/page.png" "$size+0+0" "rgb(0,0,0)" 25%)
# Lines and letters are a few pixels wide: an area is what is left of the black once every
# black pixel without a 13x13 black square around it is taken away.
area=$(convert "$WORK/page.png" -colorspace gray -threshold 25% -negate -morphology Erode Square:6 \
    -format "%[fx:int(mean*w*h+0.5)]" info:)
total=$(identify -format "%[fx:w*h]" "$WORK/page.png")
echo "page $size: $orange brick pixels, $dark dark pixels of $total, $area in black areas"
[ "$orange" -gt 5000 ] || fail "no standing bricks in their colours on the page"
[ "$area" -eq 0 ] || fail "a black area on the page ($area pixels)"
[ "$dark" -lt $((total / 20)) ] || fail "$dark dark pixels: the page is inked all over"

snap "$WORK/after.png"
still=$(count_colour "$WORK/after.png" "700x500+$WX+$WY" "rgb(0,0,0)" 10%)
[ "$still" -gt 100000 ] || fail "printing wiped the fill off the screen"

close_through_frame "$GAME"
wait_exit
[ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
echo "1 passed, 0 failed"
