#!/usr/bin/env bash
# End to end in a real X server: the chooser opens centred, "Color Me" and "OK !" open the
# game, a whole round is played with the mouse to the "WOW!" box, "Nuova immagine" brings
# the chooser back, and closing it through its frame ends the program with status 0.
# A second run closes the chooser at once: the game window never opens.
source "$(dirname "$0")/lib.sh"
BIN=$1
export CUPS_SERVER=/nonexistent/gravicchio-e2e-cups.sock
start_x

echo "-- a whole round"
start_program "$BIN"
chooser=$(wait_window "Il tema")
window_origin "$chooser"
[ "$WX" -eq $(((SCREEN_W - 428) / 2)) ] && [ "$WY" -eq $(((SCREEN_H - 283) / 2)) ] ||
    fail "chooser at $WX,$WY, not centred"
choose_color_me_and_ok
window_origin "$GAME"
snap "$WORK/start.png"
find_wall "$WORK/start.png"
echo "wall of $COLS x $ROWS bricks, ${WALL_W}x${WALL_H} at $WALL_X,$WALL_Y"
knock_passes 40 || fail "the wall did not come down"
wait_window "WOW!" >/dev/null
sleep 0.3
snap "$WORK/end.png"
region="$((WALL_W - 8))x$((WALL_H - 8))+$((WALL_X + 4))+$((WALL_Y + 4))"
orange=$(count_colour "$WORK/end.png" "$region" "rgb(240,160,40)" 20%)
black=$(count_colour "$WORK/end.png" "$region" "rgb(0,0,0)" 10%)
echo "after the round: $orange brick pixels, $black outline pixels where the wall stood"
[ "$orange" -lt 50 ] || fail "bricks still stand"
[ "$black" -gt 2000 ] || fail "no picture behind the wall"
xdotool key Return
wait_gone "WOW!"
kill -0 "$PROGRAM_PID" || fail "the program ended with the completion box"

echo "-- Nuova immagine, then close the chooser"
xdotool windowfocus --sync "$GAME"
xdotool key alt+n
chooser=$(wait_window "Il tema")
wait_gone "Il gravicchio"
kill -0 "$PROGRAM_PID" || fail "the program ended while switching windows"
close_through_frame "$chooser"
wait_exit
[ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
grep -q "errore" "$WORK/program.err" && fail "failure report: $(cat "$WORK/program.err")"

echo "-- closing the chooser at the start"
start_program "$BIN"
chooser=$(wait_window "Il tema")
close_through_frame "$chooser"
wait_exit
[ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
xdotool search --name "^Il gravicchio\$" >/dev/null 2>&1 && fail "the game window opened"
echo "1 passed, 0 failed"
