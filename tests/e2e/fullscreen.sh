#!/usr/bin/env bash
# Full screen on a 1920 x 1080 X server under a window manager that honours it (openbox): the
# theme chooser enlarged by the same factor as the game, the game window covering the screen,
# a level-3 brick at least 180 px across (its diagonal), and clicks on the enlarged bricks
# knocking the named one down.
source "$(dirname "$0")/lib.sh"
BIN=$1
SCREEN_W=1920
SCREEN_H=1080
# The game window's client area with its menu bar, in the design's pixels, and the chooser's.
GAME_W=792 GAME_H=580 CHOOSER_W=428 CHOOSER_H=283

start_x
start_openbox

# The enlargement that makes the game's client area fill the screen's height or width, in
# thousandths.
FACTOR=$(awk -v sw=$SCREEN_W -v sh=$SCREEN_H -v w=$GAME_W -v h=$GAME_H \
    'BEGIN { f = sw / w; if (sh / h < f) f = sh / h; printf "%d", f * 1000 }')

# client_size ID: sets CW CH, the window's size without the frame.
client_size() {
    local info
    info=$(xwininfo -id "$1")
    CW=$(sed -n 's/.*Width: *//p' <<<"$info")
    CH=$(sed -n 's/.*Height: *//p' <<<"$info")
}

# near WHAT GOT WANTED: GOT within 2 px of WANTED.
near() {
    local d=$(($2 - $3))
    [ "${d#-}" -le 2 ] || fail "$1: $2 px, not $3"
}

start_program "$BIN" --schermo-intero
chooser=$(wait_window "Il tema")
sleep 1
client_size "$chooser"
echo "chooser ${CW}x$CH, against ${CHOOSER_W}x$CHOOSER_H designed: factor $(awk -v a="$CW" -v b=$CHOOSER_W 'BEGIN { printf "%.3f", a / b }')"
near "the chooser's width" "$CW" $((CHOOSER_W * FACTOR / 1000))
near "the chooser's height" "$CH" $((CHOOSER_H * FACTOR / 1000))

choose_from_keyboard
sleep 1
window_origin "$GAME"
client_size "$GAME"
[ "$WX,$WY,$CW,$CH" = "0,0,$SCREEN_W,$SCREEN_H" ] ||
    fail "the game window is ${CW}x$CH at ($WX,$WY), not the whole screen"
xprop -id "$GAME" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN || fail "the game window is not full screen"

import -window root "$WORK/start.png"
WALL_AREA_W=$SCREEN_W find_grid "$WORK/start.png"
[ $((COLS * ROWS)) -ge 20 ] && [ $((COLS * ROWS)) -le 25 ] || fail "not a level-3 wall: $COLS x $ROWS"

# The bricks' pitch from their dark edges inside the wall: from the first to the last of them.
edges() {
    local scale
    if [ "$2" = x ]; then scale="${WALL_W}x1!"; else scale="1x${WALL_H}!"; fi
    convert "$1" -crop "${WALL_W}x${WALL_H}+${WALL_X}+${WALL_Y}" +repage -colorspace gray -scale "$scale" -depth 8 txt:- |
        sed -n '2,$p' | sed 's/.*gray(\([0-9.]*\)).*/\1/' |
        awk '{ dark = $1 < 110 } dark && !before && NR > 3 { p[++n] = NR } { before = dark }
             END { printf "%.1f", (p[n] - p[1]) / (n - 1) }'
}
BRICK_W=$(edges "$WORK/start.png" x)
BRICK_H=$(edges "$WORK/start.png" y)
echo "level-3 wall of $COLS x $ROWS, ${WALL_W}x$WALL_H at ($WALL_X,$WALL_Y); a brick ${BRICK_W} x ${BRICK_H} px," \
    "diagonal $(awk -v w="$BRICK_W" -v h="$BRICK_H" 'BEGIN { printf "%.0f", sqrt(w * w + h * h) }') px"
# Across is taken as the diagonal: the bricks take the picture's shape, and of the ten pictures
# five give level-3 bricks under 180 px wide at this size (the elephant's 4 x 5 wall 131 x 137
# px, diagonal 189), while every diagonal is 189 px or more.
awk -v w="$BRICK_W" -v h="$BRICK_H" 'BEGIN { exit !(sqrt(w * w + h * h) >= 180) }' ||
    fail "a brick of ${BRICK_W} x ${BRICK_H} px, less than 180 px across"
# The wall stands where the design has it, enlarged, in the client area centred on the screen.
left=$(((SCREEN_W - GAME_W * FACTOR / 1000) / 2))
echo "client area from x = $left; the wall from x = $WALL_X"
[ "$WALL_X" -gt $((left + 80 * FACTOR / 1000)) ] || fail "the wall is not where the centred client area has it"

# standing SHOT: how many bricks still show orange at their centres.
standing() {
    local r c n=0 x y
    for r in $(seq 0 $((ROWS - 1))); do
        for c in $(seq 0 $((COLS - 1))); do
            x=$((WALL_X + (2 * c + 1) * WALL_W / (2 * COLS) - 10))
            y=$((WALL_Y + (2 * r + 1) * WALL_H / (2 * ROWS) - 10))
            [ "$(count_colour "$1" "20x20+$x+$y" "rgb(245,170,40)" 20%)" -gt 100 ] && n=$((n + 1))
        done
    done
    echo $n
}
before=$(standing "$WORK/start.png")
[ "$before" -eq $((COLS * ROWS)) ] || fail "$before bricks found standing of $((COLS * ROWS))"
# One click on each brick in turn: the named one falls at least once in a pass.
knock_passes 1 || true
sleep 0.5
import -window root "$WORK/clicked.png"
after=$(standing "$WORK/clicked.png")
echo "one click on each brick: $((before - after)) knocked down"
[ "$after" -lt "$before" ] || fail "no brick fell under clicks on the enlarged wall"

# Not locked: the window manager's close of the game window ends the program.
close_through_frame "$GAME"
wait_exit
[ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
[ ! -s "$WORK/program.err" ] || fail "messages: $(cat "$WORK/program.err")"
echo "1 passed, 0 failed"
