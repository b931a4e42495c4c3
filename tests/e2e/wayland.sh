#!/usr/bin/env bash
# The program on a Wayland compositor (weston) with no X server named anywhere in its
# environment: it picks Wayland by itself, its windows show, and a round is played to "WOW!".
#
# 1. Weston's headless backend, with no X server running at all: the chooser maps and shows
#    on the compositor's screen, and the program ends when it is told to. The headless
#    backend has no seat, so nothing can be typed or clicked there.
# 2. A round with a keyboard and a mouse: weston's X11 backend gets its input from the
#    window it opens in a private Xvfb and hands it on as Wayland input. The program itself
#    still has no DISPLAY and never talks to that X server; xdotool types into weston's
#    window as a user types on a Wayland desktop.
# 3. Full screen there: the chooser and the game window cover weston's screen, "OK !" enlarged
#    as the game is; F11 out of full screen and back; Ctrl+Q ends the game.
source "$(dirname "$0")/lib.sh"
BIN=$1
command -v weston >/dev/null || fail "weston is not installed"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_SESSION_TYPE
export CUPS_SERVER=/nonexistent/gravicchio-e2e-cups.sock

# start_weston NAME BACKEND-OPTIONS...: a compositor on socket NAME in the test's runtime folder.
start_weston() {
    local name=$1
    shift
    # Only the debug interface gives screenshots and the list of surfaces.
    weston --socket="$name" --no-config --idle-time=0 --debug --log="$WORK/$name.log" "$@" </dev/null \
        >"$WORK/$name.out" 2>&1 &
    WESTON_PID=$!
    pids+=("$WESTON_PID")
    local i
    for i in {1..100}; do
        [ -S "$XDG_RUNTIME_DIR/$name" ] && break
        sleep 0.1
    done
    [ -S "$XDG_RUNTIME_DIR/$name" ] || fail "weston did not start: $(cat "$WORK/$name.log")"
    export WAYLAND_DISPLAY=$name
}

# The compositor's list of windows on the screen, one "TITLE|x0 y0 x1 y1" line each.
surfaces() {
    timeout 5 weston-debug scene-graph 2>/dev/null | awk '
        /top-level window/ { match($0, /top-level window \x27[^\x27]*\x27/); t = substr($0, RSTART + 18, RLENGTH - 19); next }
        t != "" && /position:/ { gsub(/[(),>-]/, " "); print t "|" $2, $3, $4, $5; t = "" }'
}

# wait_surface TITLE: waits for the program's window with this title; sets SX0 SY0 SX1 SY1.
wait_surface() {
    local i line
    for i in {1..150}; do
        line=$(surfaces | grep -m1 "^$1|" || true)
        if [ -n "$line" ]; then
            read -r SX0 SY0 SX1 SY1 <<<"${line#*|}"
            return 0
        fi
        sleep 0.1
    done
    fail "no window '$1' on the compositor; it shows: $(surfaces | cut -d'|' -f1 | tr '\n' ',')"
}

wait_surface_gone() {
    local i
    for i in {1..150}; do
        surfaces | grep -q "^$1|" || return 0
        sleep 0.1
    done
    fail "window '$1' is still on the compositor"
}

# shoot FILE: the compositor's screen as a PNG.
shoot() {
    rm -rf "$WORK/shots"
    mkdir -p "$WORK/shots"
    (cd "$WORK/shots" && timeout 10 weston-screenshooter) || fail "no screenshot from weston"
    mv "$WORK"/shots/*.png "$1" || fail "weston wrote no screenshot"
}

start_wayland_program() {
    "${PROGRAM_ENV[@]}" env -u DISPLAY -u QT_QPA_PLATFORM "$BIN" >"$WORK/program.out" 2>"$WORK/program.err" </dev/null &
    PROGRAM_PID=$!
    pids+=("$PROGRAM_PID")
}

# choose_on_compositor: weston's window is given the X focus, and the chooser has weston's
# keyboard focus as a new window; "Color Me" has the focus: Space chooses it, Tab moves to
# "OK !", Space presses it. Weston's own focus cannot be seen from here: on a busy machine the
# keys may come before it, and they are given again, three times at most, until the chooser
# goes. Weston may also have left its own focus elsewhere (the chooser's title grey): a later
# try first clicks the chooser's title, as a user would.
choose_on_compositor() {
    local try i
    for try in 1 2 3; do
        xdotool windowfocus --sync "$OUTPUT" 2>/dev/null || true
        if [ "$try" -gt 1 ]; then
            wait_surface "Il tema"
            compositor_click $((OX + (SX0 + SX1) / 2)) $((OY + SY0 + 15))
        fi
        sleep 0.3
        press_color_me_and_ok 200
        for ((i = 1; i <= (try * 30); i++)); do
            surfaces | grep -q "^Il tema|" || return 0
            sleep 0.1
        done
        echo "the chooser is still there after try $try"
    done
    fail "window 'Il tema' is still on the compositor"
}

# compositor_click X Y: a click at X,Y of the X server, inside weston's window. The pointer
# comes in from outside the window: weston follows the pointer from the moment it enters.
compositor_click() {
    xdotool mousemove $((OX + 1024 + 10)) $((OY + 10))
    sleep 0.1
    xdotool mousemove "$1" "$2"
    sleep 0.1
    xdotool click 1
}

check_no_failure() {
    grep -q -E "errore di esecuzione|serve un desktop grafico" "$WORK/program.err" &&
        fail "the program reported: $(cat "$WORK/program.err")"
    return 0
}

echo "-- headless, no X server"
start_weston gravicchio-headless --backend=headless-backend.so --use-pixman --width=800 --height=600
start_wayland_program
wait_surface "Il tema"
echo "the chooser maps at ($SX0,$SY0)-($SX1,$SY1)"
sleep 0.5
shoot "$WORK/headless.png"
# The green "OK !" button and the pale yellow themes are on the compositor's screen.
green=$(count_colour "$WORK/headless.png" "800x600+0+0" "rgb(0,192,0)" 5%)
yellow=$(count_colour "$WORK/headless.png" "800x600+0+0" "rgb(255,255,192)" 3%)
echo "chooser on screen: $green green, $yellow pale yellow pixels"
[ "$green" -gt 8000 ] && [ "$yellow" -gt 8000 ] || fail "the chooser does not show ($green green, $yellow yellow)"
check_no_failure
# Told to end, it ends at once, without an abort or a crash.
kill -TERM "$PROGRAM_PID"
wait_exit
echo "ended on SIGTERM with status $PROGRAM_STATUS"
[ "$PROGRAM_STATUS" -eq 0 ] || fail "status $PROGRAM_STATUS on SIGTERM: it must end as closing does"
kill "$WESTON_PID"
wait "$WESTON_PID" 2>/dev/null || true
check_no_failure

echo "-- a round with keyboard and mouse, through weston's own window"
start_x
start_weston gravicchio-round --backend=x11-backend.so --use-pixman --width=1024 --height=768
# Weston's window on the X server, where its screen shows and its input comes in.
for _ in {1..100}; do
    OUTPUT=$(xwininfo -root -tree | awk '/"Weston Compositor - screen0"/ { print $1; exit }')
    [ -n "$OUTPUT" ] && break
    sleep 0.1
done
[ -n "$OUTPUT" ] || fail "weston opened no window on the X server"
OX=$(xwininfo -id "$OUTPUT" | sed -n 's/.*Absolute upper-left X: *//p')
OY=$(xwininfo -id "$OUTPUT" | sed -n 's/.*Absolute upper-left Y: *//p')
start_wayland_program
wait_surface "Il tema"
# The program has no window of its own on the X server: weston's is the only one.
xdotool search --name "^Il tema\$" >/dev/null 2>&1 && fail "the program opened an X11 window"
choose_on_compositor
wait_surface "Il gravicchio"
sleep 0.5
shoot "$WORK/start.png"
bricks=$(count_colour "$WORK/start.png" "1024x768+0+0" "rgb(245,170,40)" 15%)
[ "$bricks" -gt 50000 ] || fail "no wall on the compositor's screen ($bricks brick pixels)"
# Every coordinate of either shape, typed again and again: only the target falls.
typed=0
for pass in {1..60}; do
    for r in a b c d e; do
        for c in 1 2 3 4 5; do
            xdotool type --delay 15 "$r$c"
            typed=$((typed + 1))
        done
    done
    surfaces | grep -q "^WOW!|" && break
done
wait_surface "WOW!"
echo "the wall came down after $typed typed coordinates"
xdotool key Return
wait_surface_gone "WOW!"
sleep 0.3
shoot "$WORK/down.png"
left=$(count_colour "$WORK/down.png" "1024x768+0+0" "rgb(245,170,40)" 15%)
[ "$left" -lt 500 ] || fail "bricks still stand after WOW ($left brick pixels)"
# Closed through its frame's close button (top right of the frame weston was given).
wait_surface "Il gravicchio"
compositor_click $((OX + SX1 - 18)) $((OY + SY0 + 15))
wait_exit
[ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS after closing the window"
check_no_failure
kill "$WESTON_PID"
wait "$WESTON_PID" 2>/dev/null || true

echo "-- full screen, through weston's own window"
start_weston gravicchio-full --backend=x11-backend.so --use-pixman --width=1024 --height=768
for _ in {1..100}; do
    OUTPUT=$(xwininfo -root -tree | awk '/"Weston Compositor - screen0"/ { print $1; exit }')
    [ -n "$OUTPUT" ] && break
    sleep 0.1
done
[ -n "$OUTPUT" ] || fail "weston opened no window on the X server"
OX=$(xwininfo -id "$OUTPUT" | sed -n 's/.*Absolute upper-left X: *//p')
OY=$(xwininfo -id "$OUTPUT" | sed -n 's/.*Absolute upper-left Y: *//p')
"${PROGRAM_ENV[@]}" env -u DISPLAY -u QT_QPA_PLATFORM "$BIN" --schermo-intero >"$WORK/program.out" \
    2>"$WORK/program.err" </dev/null &
PROGRAM_PID=$!
pids+=("$PROGRAM_PID")
wait_surface "Il tema"
echo "the chooser at ($SX0,$SY0)-($SX1,$SY1)"
[ "$SX0 $SY0 $SX1 $SY1" = "0 0 1024 768" ] || fail "the chooser does not cover weston's screen"
sleep 0.5
shoot "$WORK/full-chooser.png"
# "OK !" enlarged as the game is: the game window's client area and menu bar, 792 x 580, fit
# 1024 x 768 by 1.293.
ok_button "$WORK/full-chooser.png" "512x768+512+0"
echo "\"OK !\" ${GW}x$GH for 145 x 89 designed"
[ "$GW" -ge 180 ] && [ "$GW" -le 194 ] && [ "$GH" -ge 110 ] && [ "$GH" -le 120 ] ||
    fail "\"OK !\" is ${GW}x$GH, not enlarged by 1.293"
choose_on_compositor
wait_surface "Il gravicchio"
[ "$SX0 $SY0 $SX1 $SY1" = "0 0 1024 768" ] || fail "the game window at ($SX0,$SY0)-($SX1,$SY1) does not cover weston's screen"
# F11: a window of the design's size; F11 again: full screen.
xdotool key F11
for _ in {1..50}; do
    wait_surface "Il gravicchio"
    [ $((SX1 - SX0)) -lt 1000 ] && break
    sleep 0.1
done
echo "F11: the game window at ($SX0,$SY0)-($SX1,$SY1)"
[ $((SX1 - SX0)) -lt 1000 ] || fail "F11 left the game window full screen"
xdotool key F11
for _ in {1..50}; do
    wait_surface "Il gravicchio"
    [ "$SX0 $SY0 $SX1 $SY1" = "0 0 1024 768" ] && break
    sleep 0.1
done
[ "$SX0 $SY0 $SX1 $SY1" = "0 0 1024 768" ] || fail "F11 again: the game window at ($SX0,$SY0)-($SX1,$SY1)"
# Ctrl+Q ends the game.
xdotool key ctrl+q
wait_exit
[ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS after Ctrl+Q"
check_no_failure
echo "1 passed, 0 failed"
