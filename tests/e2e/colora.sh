#!/usr/bin/env bash
# End to end, the colouring window: a round typed down to "WOW!", "Colora il disegno" by its
# access key, two regions filled from the keyboard (red, then blue), the blue taken back, the
# window closed and opened again with the red back; then the program killed outright, and the
# colours still on disk.
source "$(dirname "$0")/lib.sh"
BIN=$1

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
for i in $(seq 1 20); do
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

# Killed outright: what was coloured is on disk.
kept=$(ls "$XDG_DATA_HOME"/gravicchio/disegni/*.png)
[ "$(echo "$kept" | wc -l)" -eq 1 ] || fail "not one kept picture: $kept"
kill -KILL "$PROGRAM_PID"
wait_exit
[ "$(identify -format %m "$kept")" = PNG ] || fail "the kept picture is not a PNG"
red=$(count_colour "$kept" "$(identify -format %wx%h+0+0 "$kept")" "$RED" 6%)
[ "$red" -ge 1000 ] || fail "the kept picture has no red ($red pixels)"
echo "colouring window: filled, undone, closed, reopened, kept after SIGKILL"
