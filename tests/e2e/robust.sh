#!/usr/bin/env bash
# End to end, what a child can do to the game that a careful player would not: the exact
# window titles, a fill that must go when the window is uncovered or unmapped and mapped
# again, a press in the same burst as "Nuova immagine", and a quick double click.
source "$(dirname "$0")/lib.sh"
BIN=$1
export CUPS_SERVER=/nonexistent/gravicchio-e2e-cups.sock
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_CACHE_HOME="$WORK/home/.cache" \
    XDG_DATA_HOME="$WORK/home/.local/share" XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
start_x

# title_is ID TITLE: both names the window system knows the window by are exactly TITLE.
title_is() {
    local net wm
    net=$(xprop -id "$1" _NET_WM_NAME)
    wm=$(xprop -id "$1" WM_NAME)
    [ "$net" = "_NET_WM_NAME(UTF8_STRING) = \"$2\"" ] || fail "window title $net, not \"$2\""
    case "$wm" in
    "WM_NAME(STRING) = \"$2\"" | "WM_NAME(UTF8_STRING) = \"$2\"") ;;
    *) fail "window name $wm, not \"$2\"" ;;
    esac
}

# black_in SHOT REGION: the pure-black pixels of that region of a screenshot.
black_in() {
    count_colour "$1" "$2" "rgb(0,0,0)" 2%
}

echo "-- window titles"
start_program "$BIN"
chooser=$(wait_window "Il tema")
title_is "$chooser" "Il tema"
choose_color_me_and_ok
title_is "$GAME" "Il gravicchio"
window_origin "$GAME"
xdotool windowfocus --sync "$GAME"
xdotool key alt+s
box=$(wait_window "Stampa")
title_is "$box" "Stampa"
xdotool key Return
wait_gone "Stampa"

echo "-- a fill goes when the window is uncovered"
# A white point right of the picture and below the target label; the fill from there covers
# the whole background and every brick.
eval "$(xdotool getwindowgeometry --shell "$GAME")"
GW=$WIDTH
GH=$HEIGHT
fill_x=$((WX + GW - 40))
fill_y=$((WY + GH - 60))
patch_under="40x40+$((WX + GW - 150))+$((WY + GH - 150))" # where the other window will lie
patch_beside="40x40+$((WX + GW - 60))+$((WY + GH - 45))"  # never covered
click_at "$fill_x" "$fill_y"
sleep 0.3
snap "$WORK/filled.png"
[ "$(black_in "$WORK/filled.png" "$patch_under")" -gt 1500 ] || fail "the press did not fill"
cover_for_a_moment $((WX + GW - 200)) $((WY + GH - 200)) 120 120 0.3
sleep 0.3
snap "$WORK/uncovered.png"
[ "$(black_in "$WORK/uncovered.png" "$patch_under")" -lt 10 ] || fail "the fill is still there after uncovering"
[ "$(black_in "$WORK/uncovered.png" "$patch_beside")" -gt 1500 ] || fail "the fill went where nothing covered it"

echo "-- a fill goes when the window is unmapped and mapped again"
xdotool windowunmap --sync "$GAME"
sleep 0.3
xdotool windowmap --sync "$GAME"
sleep 0.5
snap "$WORK/remapped.png"
[ "$(black_in "$WORK/remapped.png" "$patch_beside")" -lt 10 ] || fail "the fill is still there after mapping again"
kill -0 "$PROGRAM_PID" || fail "the program ended"

echo "-- the second press of a double click fills"
# The first press lands on the white background and fills; after the window is drawn again,
# a double click's second press must fill again.
xdotool mousemove "$fill_x" "$fill_y" click --repeat 2 --delay 80 1
sleep 0.3
snap "$WORK/double.png"
[ "$(black_in "$WORK/double.png" "$patch_beside")" -gt 1500 ] || fail "a double click did not fill"

echo "-- a press in the same burst as Nuova immagine"
# Top right of the game window, on white, where the chooser that opens does not lie.
xdotool windowfocus --sync "$GAME"
xdotool key alt+n mousemove $((WX + GW - 40)) $((WY + 60)) click 1 click 1
chooser=$(wait_window "Il tema")
sleep 0.5
kill -0 "$PROGRAM_PID" || fail "the program ended: $(cat "$WORK/program.err")"
grep -q "errore di esecuzione" "$WORK/program.err" && fail "failure report: $(cat "$WORK/program.err")"
close_through_frame "$chooser"
wait_exit
[ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"

echo "-- WOW!"
start_program "$BIN"
choose_color_me_and_ok
window_origin "$GAME"
snap "$WORK/start.png"
find_wall "$WORK/start.png"
knock_passes 40 || fail "the wall did not come down"
wow=$(wait_window "WOW!")
title_is "$wow" "WOW!"
xdotool key Return
wait_gone "WOW!"
close_through_frame "$GAME"
wait_exit
[ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
grep -q "errore di esecuzione" "$WORK/program.err" && fail "failure report: $(cat "$WORK/program.err")"
echo "1 passed, 0 failed"
