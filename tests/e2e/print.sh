#!/usr/bin/env bash
# End to end with a real printer: a private cupsd with a cups-pdf queue as the default
# printer. The game prints through its menu with the keyboard and goes on answering while
# the job is on its way; the page that comes out is checked: one page, vectors rather than
# one big picture, bricks and picture outlines on it, no trace of the red target label.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/cups.sh"
BIN=$1

start_cupsd
start_x
open_round "$BIN"
# Bricks knocked down, pass after pass, until enough of the picture behind shows to be seen on
# the page (a fallen brick may show little of some pictures), and the wall still mostly stands.
wall_start=$(count_colour "$WORK/start.png" "${SCREEN_W}x${SCREEN_H}+0+0" "rgb(245,170,40)" 15%)
for pass in {1..8}; do
    knock_passes 1 && fail "the wall fell before anything was printed"
    snap "$WORK/knocked.png"
    shown=$(count_colour "$WORK/knocked.png" "${WALL_W}x${WALL_H}+${WALL_X}+${WALL_Y}" "rgb(0,0,0)" 10%)
    standing=$(count_colour "$WORK/knocked.png" "${SCREEN_W}x${SCREEN_H}+0+0" "rgb(245,170,40)" 15%)
    [ "$shown" -gt 600 ] || [ $((standing * 2)) -lt "$wall_start" ] && break
done
echo "after $pass passes: $shown outline pixels on the screen, $((standing * 100 / wall_start)) % of the wall standing"
# A click on another brick makes the label blink for a little over half a second.
sleep 0.8
snap "$WORK/before.png"
red_before=$(count_colour "$WORK/before.png" "${SCREEN_W}x${SCREEN_H}+0+0" "rgb(192,0,0)" 12%)
[ "$red_before" -gt 100 ] || fail "no target label on the screen"
wall_before=$(count_colour "$WORK/before.png" "${SCREEN_W}x${SCREEN_H}+0+0" "rgb(245,170,40)" 15%)

echo "-- printing through the menu, and playing on at once"
xdotool key alt+s
knock_passes 1 || true
snap "$WORK/playing.png"
wall_playing=$(count_colour "$WORK/playing.png" "${SCREEN_W}x${SCREEN_H}+0+0" "rgb(245,170,40)" 15%)
[ "$wall_playing" -lt "$wall_before" ] || fail "no brick fell while the page was on its way"

pdf=$(wait_pdf 60) || fail "no PDF came out: $(tail -n 20 "$CUPS/error_log" 2>/dev/null)"
cp "$pdf" "$WORK/page.pdf"
kill -0 "$PROGRAM_PID" || fail "the program ended while printing"
xdotool search --onlyvisible --name "^Stampa\$" >/dev/null 2>&1 && fail "a Stampa box for a page that came out"
# The label may still blink from the last wrong click: it is back within three seconds.
for _ in {1..30}; do
    snap "$WORK/after.png"
    red_after=$(count_colour "$WORK/after.png" "${SCREEN_W}x${SCREEN_H}+0+0" "rgb(192,0,0)" 12%)
    [ "$red_after" -gt 100 ] && break
    sleep 0.1
done
[ "$red_after" -gt 100 ] || fail "the target label did not come back"

pages=$(pdfinfo "$WORK/page.pdf" | awk '/^Pages:/ {print $2}')
[ "$pages" = 1 ] || fail "$pages pages"
# Vectors: letters as text with their font, and no image anywhere near the sheet's size.
pdffonts "$WORK/page.pdf" | tail -n +3 | grep -q . || fail "no text on the page"
largest=$(pdfimages -list "$WORK/page.pdf" | awk 'NR > 2 { w = $4 > $5 ? $4 : $5; if (w > m) m = w } END { print m + 0 }')
[ "$largest" -le 800 ] || fail "an image $largest pixels wide on the page"
pdftoppm -r 72 -png -singlefile "$WORK/page.pdf" "$WORK/page"
size=$(identify -format "%wx%h" "$WORK/page.png")
red=$(count_colour "$WORK/page.png" "$size+0+0" "rgb(192,0,0)" 12%)
orange=$(count_colour "$WORK/page.png" "$size+0+0" "rgb(245,170,40)" 15%)
box=$(box_of "$WORK/page.png" "rgb(245,170,40)" 15%)
read -r bw bh bx by < <(echo "$box" | tr 'x+' '   ')
outline=$(count_colour "$WORK/page.png" "${bw}x${bh}+${bx}+${by}" "rgb(0,0,0)" 15%)
echo "page $size: largest image $largest px, $orange brick pixels, $outline outline pixels in the wall's area, $red label pixels"
[ "$red" -eq 0 ] || fail "the target label is on the page"
[ "$orange" -gt 5000 ] || fail "no bricks on the page"
[ "$outline" -gt 200 ] || fail "no picture outlines on the page"

close_through_frame "$GAME"
wait_exit
[ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
echo "1 passed, 0 failed"
