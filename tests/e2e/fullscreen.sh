#!/usr/bin/env bash
# Full screen on the monitor the game is on, under a window manager that honours it (openbox),
# with one X screen shown as monitors of its own (RandR 1.5):
# - on one 1920 x 1080 monitor, in a window as designed: F11 makes the running game full screen
#   and back; maximised, the window shows the game enlarged and centred; Ctrl+Q ends it;
# - with --schermo-intero, on one 1920 x 1080 monitor, on a 1366 x 768 laptop with a 1920 x 1080
#   projector beside it (the laptop the primary monitor, on the left and then on the right), and
#   on a 3840 x 2160 monitor at 200 % (Xft.dpi: 192): the chooser and the game window cover that
#   monitor, the chooser's "OK !" and the game's client area enlarged by the factor that makes
#   the client area fill the monitor's height or width, the wall where the centred client area
#   has it and wholly on that monitor, and clicks on the enlarged bricks knocking the named one
#   down.
source "$(dirname "$0")/lib.sh"
BIN=$1
SCREEN_W=3840
SCREEN_H=2160
# The game window's client area, and with its menu bar (what the chooser's enlargement is
# worked out from), in the design's pixels.
GAME_W=792 CLIENT_H=554 GAME_H=580

start_x
start_openbox

# near WHAT GOT WANTED [TOLERANCE]: GOT within TOLERANCE px (2 unless told) of WANTED.
near() {
    local d=$(($2 - $3))
    [ "${d#-}" -le "${4:-2}" ] || fail "$1: $2 px, not $3"
}

# zoom W H: in thousandths, the enlargement that fits the client area into a room of W x H.
zoom() {
    awk -v w="$1" -v h="$2" -v cw=$GAME_W -v ch=$CLIENT_H 'BEGIN { f = w / cw; if (h / ch < f) f = h / ch; printf "%d", f * 1000 }'
}

# wall_where SHOT X Y W H Z RATIO: the wall, found inside the room W x H at (X,Y) of the screen
# (device pixels), stands where the client area enlarged by Z thousandths (RATIO device pixels
# to a pixel of the program) and centred in that room has it, and wholly inside the room.
wall_where() {
    local left top
    WX=$2 WY=$3 WALL_AREA_W=$4 find_grid "$1"
    [ $((COLS * ROWS)) -ge 20 ] && [ $((COLS * ROWS)) -le 25 ] || fail "not a level-3 wall: $COLS x $ROWS"
    left=$(($2 + ($4 - GAME_W * $6 * $7 / 1000) / 2))
    top=$(($3 + ($5 - CLIENT_H * $6 * $7 / 1000) / 2))
    echo "a $COLS x $ROWS wall of ${WALL_W}x$WALL_H at ($WALL_X,$WALL_Y); the client area enlarged $(($6 * $7)) thousandths from ($left,$top)"
    # The picture stands 96 x 80 pixels into the client area; the bricks' orange begins about
    # one pixel inside their frame across, and four down, under the light mortar of the
    # texture's top row.
    near "the wall's left side" "$WALL_X" $((left + 97 * $6 * $7 / 1000)) $((3 * $6 * $7 / 1000 + 2))
    near "the wall's top" "$WALL_Y" $((top + 84 * $6 * $7 / 1000)) $((3 * $6 * $7 / 1000 + 2))
    [ $((WALL_X + WALL_W)) -le $(($2 + $4)) ] && [ $((WALL_Y + WALL_H)) -le $(($3 + $5)) ] ||
        fail "the wall goes beyond the room"
}

# standing SHOT: how many bricks still show orange at their centres.
standing() {
    standing_bricks "$1" | wc -l
}

# knock_one SHOT: one click on each brick of the wall found; at least one falls.
knock_one() {
    local before after
    before=$(standing "$1")
    [ "$before" -eq $((COLS * ROWS)) ] || fail "$before bricks found standing of $((COLS * ROWS))"
    knock_passes 1 || true
    sleep 0.5
    snap "$WORK/clicked.png"
    after=$(standing "$WORK/clicked.png")
    echo "one click on each brick: $((before - after)) knocked down"
    [ "$after" -lt "$before" ] || fail "no brick fell under clicks on the enlarged wall"
}

# quit_with_ctrl_q: Ctrl+Q in the game window ends the program, status 0, nothing said.
quit_with_ctrl_q() {
    xdotool windowactivate --sync "$GAME" 2>/dev/null || true
    xdotool key ctrl+q
    wait_exit
    [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
    [ ! -s "$WORK/program.err" ] || fail "messages: $(cat "$WORK/program.err")"
}

# In a window, as designed; F11 in and out of full screen; maximised.
use_monitors "*ONE 1920x1080+0+0"
start_program "$BIN"
chooser=$(wait_window "Il tema")
client_geometry "$chooser"
[ "$CW,$CH" = "428,283" ] || fail "the chooser is ${CW}x$CH, not as designed"
choose_from_keyboard
wait_settled "$GAME"
client_geometry "$GAME"
MENU=$((CH - CLIENT_H))
echo "in a window: ${CW}x$CH, the menu bar $MENU px high"
[ "$CW" -eq $GAME_W ] && [ "$MENU" -gt 10 ] && [ "$MENU" -lt 40 ] || fail "the game window is ${CW}x$CH"
xdotool key F11
wait_geometry "$GAME" '[ "$CX,$CY,$CW,$CH" = "0,0,1920,1080" ]' || fail "after F11 the game window is ${CW}x$CH at ($CX,$CY)"
full_screen "$GAME" || fail "F11: the game window is not full screen"
snap "$WORK/f11.png"
wall_where "$WORK/f11.png" 0 $MENU 1920 $((1080 - MENU)) "$(zoom 1920 $((1080 - MENU)))" 1
xdotool key F11
wait_geometry "$GAME" '[ "$CW" -lt 1920 ]' || fail "F11 again: the game window is still ${CW}x$CH"
full_screen "$GAME" && fail "F11 again: the game window is still full screen"
[ "$CW,$CH" = "$GAME_W,$((CLIENT_H + MENU))" ] || fail "F11 again: the game window is ${CW}x$CH, not as designed"
echo "F11: full screen and back"
maximise "$GAME"
wait_geometry "$GAME" '[ "$CW" -gt 1500 ]' ||
    fail "the window was not maximised: ${CW}x$CH, $(xprop -id "$GAME" _NET_WM_STATE)"
snap "$WORK/maximised.png"
echo "maximised: ${CW}x$CH at ($CX,$CY)"
wall_where "$WORK/maximised.png" "$CX" $((CY + MENU)) "$CW" $((CH - MENU)) "$(zoom "$CW" $((CH - MENU)))" 1
quit_with_ctrl_q
echo "PASS: in a window"

# play_full_screen MX MY MW MH RATIO: the program with --schermo-intero on the monitor of
# MW x MH device pixels at (MX,MY), RATIO device pixels to a pixel of the program.
play_full_screen() {
    local mx=$1 my=$2 mw=$3 mh=$4 ratio=$5 factor GW GH
    start_program "$BIN" --schermo-intero
    chooser=$(wait_window "Il tema")
    wait_geometry "$chooser" '[ "$CX,$CY,$CW,$CH" = "$mx,$my,$mw,$mh" ]' || fail "the chooser is ${CW}x$CH at ($CX,$CY), not the monitor"
    full_screen "$chooser" || fail "the chooser is not full screen"
    # "OK !" (in the right half, away from the themes' green captions) enlarged as the game
    # is, from the game window's size with its menu bar.
    factor=$(awk -v w=$((mw / ratio)) -v h=$((mh / ratio)) -v gw=$GAME_W -v gh=$GAME_H \
        'BEGIN { f = w / gw; if (h / gh < f) f = h / gh; printf "%d", f * 1000 }')
    snap "$WORK/chooser.png"
    ok_button "$WORK/chooser.png" "$((mw / 2))x$mh+$((mx + mw / 2))+$my"
    echo "the chooser on ${mw}x$mh at ($mx,$my): \"OK !\" ${GW}x$GH for 145 x 89 designed, factor $((factor * ratio)) thousandths"
    near "the width of \"OK !\"" "$GW" $((145 * factor * ratio / 1000)) $((6 * factor * ratio / 1000))
    near "the height of \"OK !\"" "$GH" $((89 * factor * ratio / 1000)) $((6 * factor * ratio / 1000))
    choose_from_keyboard
    wait_settled "$GAME"
    client_geometry "$GAME"
    [ "$CX,$CY,$CW,$CH" = "$mx,$my,$mw,$mh" ] || fail "the game window is ${CW}x$CH at ($CX,$CY), not the monitor"
    full_screen "$GAME" || fail "the game window is not full screen"
    snap "$WORK/start.png"
    wall_where "$WORK/start.png" "$mx" $((my + MENU * ratio)) "$mw" $((mh - MENU * ratio)) \
        "$(zoom $((mw / ratio)) $((mh / ratio - MENU)))" "$ratio"
    knock_one "$WORK/start.png"
    quit_with_ctrl_q
}

play_full_screen 0 0 1920 1080 1
# Across is taken as the diagonal: the bricks take the picture's shape, and of the ten pictures
# five give level-3 bricks under 180 px wide at this size (the elephant's 4 x 5 wall 131 x 137
# px, diagonal 189), while every diagonal is 189 px or more.
awk -v w=$((WALL_W / COLS)) -v h=$((WALL_H / ROWS)) 'BEGIN { exit !(sqrt(w * w + h * h) >= 180) }' ||
    fail "a brick of $((WALL_W / COLS)) x $((WALL_H / ROWS)) px, less than 180 px across"
echo "PASS: one monitor"

use_monitors "*LAPTOP 1366x768+0+0" "PROJECTOR 1920x1080+1366+0"
play_full_screen 0 0 1366 768 1
echo "PASS: a laptop, the primary monitor, with a projector to its right"
use_monitors "PROJECTOR 1920x1080+0+0" "*LAPTOP 1366x768+1920+0"
play_full_screen 1920 0 1366 768 1
echo "PASS: a laptop, the primary monitor, with a projector to its left"

# A 4K monitor at 200 %, as the desktop sets it for its programs.
use_monitors
echo "Xft.dpi: 192" | xrdb -merge
play_full_screen 0 0 3840 2160 2
echo "PASS: a 4K monitor at 200 %"
echo "1 passed, 0 failed"
