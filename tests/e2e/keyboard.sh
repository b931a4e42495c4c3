#!/usr/bin/env bash
# End to end from the keyboard alone: the theme chosen and confirmed with keys, then a whole
# round played by typing coordinates (each pair that is not the target only blinks the
# label), the "WOW!" box closed with Enter and "Nuova immagine" by its access key.
source "$(dirname "$0")/lib.sh"
BIN=$1

start_x
start_program "$BIN"
# The focus starts on "Color Me": Space chooses it, Tab moves to "OK !", Space presses it.
choose_from_keyboard
window_origin "$GAME"
wall_shot "$WORK/start.png"
type_wall_down
echo "the wall came down after $typed typed coordinates"
xdotool key Return
wait_gone "WOW!"
xdotool windowfocus --sync "$GAME" 2>/dev/null || true
snap "$WORK/down.png"
orange=$(count_colour "$WORK/down.png" "${SCREEN_W}x${SCREEN_H}+0+0" "rgb(245,170,40)" 15%)
[ "$orange" -lt 500 ] || fail "bricks still stand after WOW ($orange brick pixels)"
# "Color Me" was chosen with the keyboard: a colouring picture stood behind the wall.
outline=$(count_colour "$WORK/down.png" "${WALL_W}x${WALL_H}+${WALL_X}+${WALL_Y}" "rgb(0,0,0)" 15%)
[ "$outline" -gt 200 ] || fail "no picture behind the wall ($outline outline pixels)"

xdotool key alt+n
wait_window "Il tema" >/dev/null
kill -0 "$PROGRAM_PID" || fail "the program ended"
close_through_frame "$(wait_window "Il tema")"
wait_exit
[ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
grep -q "errore di esecuzione" "$WORK/program.err" && fail "failure report: $(cat "$WORK/program.err")"
echo "1 passed, 0 failed"
