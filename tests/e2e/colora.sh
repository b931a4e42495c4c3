#!/usr/bin/env bash
# End to end, the colouring window: a round typed down to "WOW!", "Colora il disegno" by its
# access key, two regions filled from the keyboard (red, then blue), the blue taken back, the
# window closed and opened again with the red back; "Stampa" there, through a private cupsd
# with a cups-pdf queue, makes one page with the red inside the picture and its black lines
# as vectors; then the program killed outright, and the colours still on disk.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/cups.sh"
BIN=$1

start_cupsd
start_x
start_program "$BIN"
choose_from_keyboard
window_origin "$GAME"
wall_shot "$WORK/start.png"
type_wall_down
xdotool key Return
wait_gone "WOW!"
xdotool windowfocus --sync "$GAME" 2>/dev/null || true

open_colora
[ "$(count open "$RED")" -lt 200 ] || fail "red on the picture before any fill"
fill_red
# Blue, somewhere else: a place whose fill leaves the red where it is.
xdotool key 7
blue=0
# A spiral out from where the red went, growing two steps a turn, until a region of its own
# takes the blue (the picture is drawn at random: a small part, such as a wheel's spoke, or the
# red's own region may come first).
step=4
for turn in Up Left Down Right Up Left Down Right Up Left Down Right; do
    moves=$(printf "$turn %.0s" $(seq 1 "$step"))
    step=$((step + 2))
    xdotool key $moves space
    blue=$(wait_count blue "$BLUE" 1500)
    red=$(count red2 "$RED")
    [ "$blue" -ge 1500 ] && [ "$red" -ge 1500 ] && break
    # The same region as the red, or one too small to tell from a stray pixel: taken back
    # (a press on a line fills nothing, and nothing is taken back), and on to another place.
    [ "$blue" -ge 50 ] && xdotool key ctrl+z
    blue=0
done
[ "$blue" -ge 1500 ] || fail "no second region filled blue"
echo "filled: $red red and $blue blue pixels"

# Ctrl+Z takes the blue back and leaves the red.
xdotool key ctrl+z
for i in {1..20}; do
    [ "$(count undone "$BLUE")" -lt 200 ] && break
    sleep 0.1
done
[ "$(count undone "$BLUE")" -lt 200 ] || fail "the blue is still there after Ctrl+Z"
[ "$(count undone_red "$RED")" -ge 1500 ] || fail "Ctrl+Z took the red too"

# Closed, and opened again: the red is back, the blue is not.
close_through_frame "$COLORA"
wait_id_gone "$COLORA"
open_colora
red=$(wait_count reopened "$RED" 1500)
[ "$red" -ge 1500 ] || fail "the red did not come back ($red pixels)"
[ "$(count reopened_blue "$BLUE")" -lt 200 ] || fail "the blue taken back came back"

# "Stampa", the last button of the row above the picture: one page in colour.
click_at $((X + WIDTH - 60)) $((Y + 40))
pdf=$(wait_pdf 60) || fail "no PDF came out: $(tail -n 20 "$CUPS/error_log" 2>/dev/null)"
cp "$pdf" "$WORK/colours.pdf"
kill -0 "$PROGRAM_PID" || fail "the program ended while printing"
xdotool search --onlyvisible --name "^Stampa\$" >/dev/null 2>&1 && fail "a Stampa box for a page that came out"
pages=$(pdfinfo "$WORK/colours.pdf" | awk '/^Pages:/ {print $2}')
[ "$pages" = 1 ] || fail "$pages pages"
# The lines as vectors: no image covers the sheet, and the images on it (the colours) hold no
# black; the black on the page is the lines drawn over them.
read -r page_w page_h < <(pdfinfo "$WORK/colours.pdf" | awk '/^Page size:/ {print $3, $5}')
pdfimages -list "$WORK/colours.pdf" | awk -v pw="$page_w" -v ph="$page_h" '
    NR > 2 && $3 == "image" { w = $4 * 72 / $13; h = $5 * 72 / $14
        printf "image %sx%s px, %.0fx%.0f pt on a %sx%s pt sheet\n", $4, $5, w, h, pw, ph
        if ((w >= pw - 2 && h >= ph - 2) || (h >= pw - 2 && w >= ph - 2)) big = 1 }
    END { exit big }' || fail "an image as large as the sheet"
pdfimages -png "$WORK/colours.pdf" "$WORK/image"
in_images=0
for image in "$WORK"/image-*.png; do
    [ -e "$image" ] || continue
    in_images=$((in_images + $(count_colour "$image" "$(identify -format %wx%h+0+0 "$image")" "rgb(0,0,0)" 25%)))
done
pdftoppm -r 72 -png -singlefile "$WORK/colours.pdf" "$WORK/colours"
size=$(identify -format "%wx%h" "$WORK/colours.png")
lines=$(count_colour "$WORK/colours.png" "$size+0+0" "rgb(0,0,0)" 15%)
# The red among the lines: within the box they span.
box=$(box_of "$WORK/colours.png" "rgb(0,0,0)" 15%)
red=$(count_colour "$WORK/colours.png" "$box" "$RED" 6%)
blue=$(count_colour "$WORK/colours.png" "$size+0+0" "$BLUE" 6%)
echo "page $size: $lines black pixels, lines spanning $box with $red red pixels, $blue blue; $in_images black pixels in the images"
[ "$lines" -gt 2000 ] || fail "no black lines on the page"
[ "$in_images" -lt 50 ] || fail "the lines are in an image ($in_images black pixels)"
[ "$red" -gt 500 ] || fail "no red within the picture on the page"
[ "$blue" -lt 50 ] || fail "the blue taken back is on the page"
# Killed outright: what was coloured is on disk.
kept=$(ls "$XDG_DATA_HOME"/gravicchio/disegni/*.png)
[ "$(echo "$kept" | wc -l)" -eq 1 ] || fail "not one kept picture: $kept"
kill -KILL "$PROGRAM_PID"
wait_exit
[ "$(identify -format %m "$kept")" = PNG ] || fail "the kept picture is not a PNG"
red=$(count_colour "$kept" "$(identify -format %wx%h+0+0 "$kept")" "$RED" 6%)
[ "$red" -ge 1000 ] || fail "the kept picture has no red ($red pixels)"
echo "colouring window: filled, undone, closed, reopened, kept after SIGKILL"
