#!/usr/bin/env bash
# A dark desktop theme: the game's own white ground keeps its dark letters and numbers, on the
# screen and on the printed page (a private cupsd with a cups-pdf queue as the default
# printer), while the menu bar follows the desktop and is dark.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/cups.sh"
BIN=$1

# dark_pixels SHOT WxH+X+Y: how many pixels of the region are near black.
dark_pixels() {
    count_colour "$1" "$2" "rgb(0,0,0)" 35%
}

start_cupsd
start_x
use_dark_theme
open_round "$BIN"
snap "$WORK/dark.png"

# The theme took: the menu bar, above the white ground, is dark.
menu=$(dark_pixels "$WORK/dark.png" "300x14+$((WX + 2))+$((WY + 3))")
echo "menu bar: $menu dark pixels of 4200"
[ "$menu" -gt 2100 ] || fail "the menu bar is not dark: the dark theme did not take"

# The row letters in the strip left of the wall, the column numbers in the one above it.
letters=$(dark_pixels "$WORK/dark.png" "40x${WALL_H}+$((WALL_X - 42))+$WALL_Y")
numbers=$(dark_pixels "$WORK/dark.png" "${WALL_W}x40+$WALL_X+$((WALL_Y - 46))")
echo "letter strip: $letters dark pixels, number strip: $numbers"
[ "$letters" -gt $((ROWS * 60)) ] || fail "the row letters are not dark on the screen"
[ "$numbers" -gt $((COLS * 40)) ] || fail "the column numbers are not dark on the screen"

echo "-- printing the window"
xdotool key alt+s
pdf=$(wait_pdf 60) || fail "no PDF came out: $(tail -n 20 "$CUPS/error_log" 2>/dev/null)"
pdftoppm -r 72 -png -singlefile "$pdf" "$WORK/page" 2>/dev/null
size=$(identify -format "%wx%h" "$WORK/page.png")
# Outside the bricks' box only the letters and numbers are drawn on the page's white.
box=$(box_of "$WORK/page.png" "rgb(245,170,40)" 15%)
read -r bw bh bx by < <(echo "$box" | tr 'x+' '   ')
all=$(dark_pixels "$WORK/page.png" "$size+0+0")
inside=$(dark_pixels "$WORK/page.png" "$((bw + 4))x$((bh + 4))+$((bx - 2))+$((by - 2))")
echo "page $size: $((all - inside)) dark pixels outside the wall ($box)"
[ $((all - inside)) -gt 150 ] || fail "no dark letters or numbers on the printed page"

close_through_frame "$GAME"
wait_exit
[ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
echo "1 passed, 0 failed"
