#!/usr/bin/env bash
# Under a window manager that draws a frame (openbox, in an 800 x 600 X server), the theme
# chooser stands in the middle of the screen frame included, at its first opening and again
# after a round, and stays there.
source "$(dirname "$0")/lib.sh"
BIN=$1
SCREEN_W=800
SCREEN_H=600

start_x
start_openbox

# frame_of ID: sets FX FY (the frame's corner on the screen) and FW FH (its outer size).
frame_of() {
    local info extents l r t b cx cy cw ch
    info=$(xwininfo -id "$1")
    cx=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    cy=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    cw=$(sed -n 's/.*Width: *//p' <<<"$info")
    ch=$(sed -n 's/.*Height: *//p' <<<"$info")
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p')
    [ -n "$extents" ] || fail "the window manager tells no frame for the chooser"
    IFS=', ' read -r l r t b <<<"$extents"
    FX=$((cx - l)) FY=$((cy - t)) FW=$((cw + l + r)) FH=$((ch + t + b))
}

# check_centred WHEN: the chooser's frame is centred, and is still there a moment later.
check_centred() {
    local id
    id=$(wait_window "Il tema")
    sleep 1
    frame_of "$id"
    echo "$1: frame ${FW}x$FH at ($FX,$FY)"
    [ "$FW" -gt 428 ] && [ "$FH" -gt 283 ] || fail "$1: no frame drawn around the chooser (${FW}x$FH)"
    # Left = SW/2 - W/2 and Top = SH/2 - H/2, to the nearest pixel.
    local dx=$((2 * FX - (SCREEN_W - FW))) dy=$((2 * FY - (SCREEN_H - FH)))
    [ "${dx#-}" -le 1 ] && [ "${dy#-}" -le 1 ] ||
        fail "$1: frame at ($FX,$FY), centred would be ($(((SCREEN_W - FW) / 2)),$(((SCREEN_H - FH) / 2)))"
    local x=$FX y=$FY
    sleep 1
    frame_of "$id"
    [ "$FX,$FY" = "$x,$y" ] || fail "$1: the chooser moved again, to ($FX,$FY)"
}

start_program "$BIN"
check_centred "first opening"
# From the keyboard: "Color Me", Tab to "OK !", press it; back with "Nuova immagine".
choose_from_keyboard
xdotool key alt+n
check_centred "after a round"
close_through_frame "$(wait_window "Il tema")"
wait_exit
[ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
echo "1 passed, 0 failed"
