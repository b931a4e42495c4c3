# Shared steps of the end-to-end tests: a private X server, the program, and a user's
# mouse and keyboard through xdotool. Every wait is bounded; everything started is stopped.
set -euo pipefail

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
WORK=$(mktemp -d /tmp/gravicchio-e2e.XXXXXX)
SCREEN_W=1280
SCREEN_H=1024
pids=()
# The screenshots and the questions asked of them (tests/e2e/pixels.cpp): built with the tests,
# named by ctest; the default build folder's when a script is run by hand.
PIXELS=${GRAVICCHIO_PIXELS:-$HERE/../../build/tests/pixels}

# The program and every tool get a home and settings of the test's own; no speech server and
# no audio server is reached unless a test brings its own.
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_CACHE_HOME="$WORK/home/.cache" \
    XDG_DATA_HOME="$WORK/home/.local/share" XDG_STATE_HOME="$WORK/home/.local/state" XDG_RUNTIME_DIR="$WORK/runtime"
export SPEECHD_ADDRESS="unix_socket:$WORK/no-speech.sock"
export PULSE_SERVER="unix:$WORK/no-pulse.sock"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$XDG_STATE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# sleep SECONDS: a wait (fractions too) that starts no process. The tests wait in thousands of
# short steps, and each process started costs the machine's kernel milliseconds of copying
# and mapping: a read, with a time limit, from a pipe nobody writes to.
mkfifo "$WORK/nap"
exec {NAP_FD}<>"$WORK/nap"
sleep() {
    read -rt "$1" -u "$NAP_FD" _ || true
}

cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    # A speech server brought up on demand in our runtime folder is nobody's child here; it
    # ends once its clients have gone.
    pkill -f "speech-dispatcher.*$WORK" 2>/dev/null || true
    if [ -n "${KEEP_E2E_WORK:-}" ]; then echo "work files kept in $WORK"; else rm -rf "$WORK"; fi
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [ -n "${DISPLAY:-}" ] && snap "$WORK/failure.png" 2>/dev/null && echo "screen at failure: $WORK/failure.png" >&2
    KEEP_E2E_WORK=1
    exit 1
}

# snap FILE: the X server's screen as a PNG file.
snap() {
    "$PIXELS" grab "$1"
}

start_x() {
    exec 3>"$WORK/display"
    # -noreset: the server must not reset, and drop its state, when its last client goes.
    Xvfb -noreset -displayfd 3 -screen 0 "${SCREEN_W}x${SCREEN_H}x24" -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
    pids+=($!)
    exec 3>&-
    local i
    for i in {1..100}; do
        [ -s "$WORK/display" ] && break
        sleep 0.1
    done
    [ -s "$WORK/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(head -n1 "$WORK/display")"
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM
}

# start_openbox: a window manager on the X server, with settings of the test's own (no menu
# file, no autostart); XDG_CONFIG_DIRS points at them, so no system settings file is read.
start_openbox() {
    command -v openbox >/dev/null || fail "openbox is not installed"
    mkdir -p "$WORK/xdg/openbox"
    export XDG_CONFIG_DIRS="$WORK/xdg"
    openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
    pids+=($!)
    local i
    for i in {1..50}; do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "openbox did not start"
}

# use_monitors "NAME WxH+X+Y"...: the X server's one screen shown to the programs as these
# monitors side by side (RandR 1.5), as a desktop with a laptop and a projector has them; a
# NAME starting with "*" is the primary monitor. Without arguments, one monitor again.
use_monitors() {
    local m name geometry w h x y output=screen
    for m in $(xrandr --listmonitors | sed -n '2,$p' | awk '{ print $2 }' | tr -d '*+'); do
        [ "$m" = screen ] || xrandr --delmonitor "$m" >/dev/null
    done
    for m in "$@"; do
        read -r name geometry <<<"$m"
        IFS='x+' read -r w h x y <<<"$geometry"
        # The first monitor takes the screen's output, so that no monitor covers the whole screen.
        xrandr --setmonitor "$name" "$w/$((w / 4))x$h/$((h / 4))+$x+$y" "$output" >/dev/null
        output=none
    done
}

# maximise ID / unmaximise ID: the window manager maximises the window or gives it its size back.
maximise() {
    /usr/bin/python3 "$HERE/wm_state.py" "$1" add _NET_WM_STATE_MAXIMIZED_VERT _NET_WM_STATE_MAXIMIZED_HORZ
}

# client_geometry ID: sets CX CY CW CH, the window's place and size without the frame.
client_geometry() {
    local info
    info=$(xwininfo -id "$1")
    CX=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    CY=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    CW=$(sed -n 's/.*Width: *//p' <<<"$info")
    CH=$(sed -n 's/.*Height: *//p' <<<"$info")
}

# ok_button SHOT WxH+X+Y: sets GW GH, the size of the green "OK !" button of the chooser found
# in that part of the screenshot (keep the themes' green captions out of it).
ok_button() {
    read -r GW GH _ <<<"$("$PIXELS" box "$1" "$2" "rgb(0,192,0)" 8% | tr 'x+' '   ')"
}

# full_screen ID: whether the window is in the full-screen state.
full_screen() {
    xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN
}

# The program speaks the desktop's language. The tests read its Italian captions, so it runs on
# an Italian desktop whatever the machine's own: every start goes through PROGRAM_ENV, which a
# test of another language sets to that language. LANGUAGE alone names the language: the
# machine need not have an Italian locale installed, and programs the game starts (a speech
# server) would complain on standard error of a LANG that names a missing one.
PROGRAM_ENV=(env LANGUAGE=it LANG=C.UTF-8)

# use_dark_theme: the programs started from now on take a dark desktop theme (Qt's GTK platform
# theme with Adwaita's dark variant), as on a desktop set to dark; no settings of the user's
# are read for it.
use_dark_theme() {
    compgen -G "/usr/lib/*/qt6/plugins/platformthemes/libqgtk3.so" >/dev/null ||
        fail "Qt's GTK platform theme (qt6-gtk-platformtheme) is not installed"
    PROGRAM_ENV+=(QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark NO_AT_BRIDGE=1)
}

# start_program BINARY [OPTIONS...]: runs the game in the background; its pid is in PROGRAM_PID.
start_program() {
    "${PROGRAM_ENV[@]}" "$@" >"$WORK/program.out" 2>"$WORK/program.err" &
    PROGRAM_PID=$!
    pids+=("$PROGRAM_PID")
}

# wait_window TITLE [SECONDS]: waits (15 s unless told) for a visible window with exactly
# this title; prints its id.
wait_window() {
    local i id
    for ((i = 1; i <= (${2:-15} * 10); i++)); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    fail "no window '$1' within ${2:-15} s"
}

# start_pulse SINK: a PulseAudio server of our own, in our runtime folder, whose default sink
# is a null sink named SINK (recorded from SINK.monitor); its pid is in PULSE_PID.
start_pulse() {
    local i
    export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/pulse/native"
    pulseaudio --daemonize=no --exit-idle-time=-1 --disallow-exit -n --use-pid-file=no \
        -L module-native-protocol-unix -L "module-null-sink sink_name=$1" -L module-always-sink \
        >"$WORK/pulse.log" 2>&1 &
    PULSE_PID=$!
    pids+=($PULSE_PID)
    for i in {1..50}; do
        pactl info >/dev/null 2>&1 && break
        sleep 0.1
    done
    pactl info >/dev/null 2>&1 || fail "PulseAudio did not start: $(cat "$WORK/pulse.log")"
    pactl set-default-sink "$1"
}

# wait_sound_output: waits until the program is a client of the audio server of start_pulse,
# its sounds' output open.
wait_sound_output() {
    local i
    for i in {1..100}; do
        PULSE_SERVER="unix:$XDG_RUNTIME_DIR/pulse/native" pactl list clients 2>/dev/null |
            grep -q "application.process.id = \"$PROGRAM_PID\"" && return 0
        sleep 0.1
    done
    fail "the program did not open its sounds' output"
}

# start_recording SINK: records SINK's monitor (a null sink of start_pulse) raw, 16 kHz mono,
# into REC with a 5 ms latency, from now on; position, onset and loudest read it.
RATE=16000
start_recording() {
    local i
    REC="$WORK/$1.raw"
    parec -d "$1.monitor" --raw --format=s16le --rate=$RATE --channels=1 --latency-msec=5 >"$REC" &
    # The recorder goes first, before its server.
    pids=($! "${pids[@]}")
    # Recording once bytes come in.
    for i in {1..100}; do
        [ -s "$REC" ] && return 0
        sleep 0.05
    done
    fail "parec records nothing from $1.monitor"
}

# position: the recording's length now, in seconds.
position() { awk -v b="$(stat -c %s "$REC")" -v r=$RATE 'BEGIN { printf "%.4f", b / 2 / r }'; }

# onset MARK SECONDS [LEVEL]: milliseconds from MARK (a position) to the first sound within
# SECONDS after it, or "none" once the recording holds those seconds without one. A sound is
# 2 ms above LEVEL (2 % unless told) of full scale.
onset() {
    local i span left
    for ((i = 1; i <= (${2%.*} * 20 + 100); i++)); do
        span=$(awk -v p="$(position)" -v m="$1" -v s="$2" 'BEGIN { d = p - m; printf "%.4f", d < s ? d : s }')
        if awk -v d="$span" 'BEGIN { exit !(d > 0) }'; then
            left=$(sox -t raw -r $RATE -e signed -b 16 -c 1 "$REC" -t raw - trim "$1" "$span" 2>/dev/null |
                sox -t raw -r $RATE -e signed -b 16 -c 1 - -n silence 1 0.002 "${3:-2%}" stat 2>&1 | awk '/^Length/ { print $3 }')
            if awk -v l="${left:-0}" 'BEGIN { exit !(l > 0) }'; then
                awk -v s="$span" -v l="$left" 'BEGIN { printf "%d", (s - l) * 1000 }'
                return 0
            fi
            awk -v d="$span" -v s="$2" 'BEGIN { exit !(d >= s) }' && break
        fi
        sleep 0.05
    done
    echo none
}

# wait_recorded MARK SECONDS: waits until the recording holds SECONDS after MARK (a position).
wait_recorded() {
    local i
    for ((i = 1; i <= (${2%.*} * 20 + 100); i++)); do
        awk -v p="$(position)" -v m="$1" -v s="$2" 'BEGIN { exit !(p >= m + s) }' && return 0
        sleep 0.05
    done
    fail "the recording did not reach $2 s after $1"
}

# loudest MARK SECONDS: the recording's peak from MARK for SECONDS, from 0 to 1.
loudest() {
    sox -t raw -r $RATE -e signed -b 16 -c 1 "$REC" -n trim "$1" "$2" stat 2>&1 | awk '/^Maximum amplitude/ { print $3 }'
}

# box_text TITLE: the text of the message box with this title, selected and copied as a user would.
box_text() {
    local box X Y
    box=$(wait_window "$1")
    eval "$(xdotool getwindowgeometry --shell "$box")"
    # A click on the text gives it the focus; the text is selected whole and copied.
    xdotool mousemove $((X + 40)) $((Y + 18)) click 1
    sleep 0.2
    xdotool key ctrl+a ctrl+c
    sleep 0.3
    xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null || true
}

# wait_gone TITLE: waits until no visible window has this title.
wait_gone() {
    local i
    for i in {1..150}; do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    fail "window '$1' is still there"
}

# window_origin ID: sets WX and WY to the window's top-left corner on the screen.
window_origin() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    WX=$X
    WY=$Y
}

click_at() {
    xdotool mousemove "$1" "$2" click 1
    sleep 0.05
}

# cover_for_a_moment X Y W H: lays another window over that part of the screen, then removes it.
cover_for_a_moment() {
    /usr/bin/python3 "$HERE/cover_window.py" "$@"
}

close_through_frame() {
    echo "$1" >>"$WORK/closed-windows"
    /usr/bin/python3 "$HERE/close_window.py" "$1"
}

# show_stuck PID: what a program that should have ended is doing: the windows on the screen,
# and where each of its threads stands.
show_stuck() {
    echo "windows on the screen:" >&2
    { xdotool search --onlyvisible --name . 2>/dev/null || true; } | while read -r w; do
        echo "  $w $(xdotool getwindowname "$w" 2>/dev/null || true);" \
            "$(xprop -id "$w" WM_PROTOCOLS _NET_WM_PID 2>/dev/null | tr '\n' ' ' || true)" >&2
    done
    echo "windows asked to close through their frames, last first: $(tac "$WORK/closed-windows" 2>/dev/null | head -n3 | tr '\n' ' ')" >&2
    echo "the program's threads:" >&2
    gdb -p "$1" -batch -ex "thread apply all bt 15" 2>&1 | grep -E '^(Thread|#)' | sed 's/^/  /' >&2 || true
    echo "its standard error:" >&2
    sed 's/^/  /' "$WORK/program.err" >&2 || true
}

# wait_exit: waits for the program to end and sets PROGRAM_STATUS.
wait_exit() {
    local i
    for i in {1..500}; do
        kill -0 "$PROGRAM_PID" 2>/dev/null || break
        sleep 0.02
    done
    if kill -0 "$PROGRAM_PID" 2>/dev/null; then
        show_stuck "$PROGRAM_PID"
        fail "the program did not end"
    fi
    set +e
    wait "$PROGRAM_PID"
    PROGRAM_STATUS=$?
    set -e
}

# wait_chooser [SECONDS]: waits (15 s unless told) for the program's first window, the theme
# chooser, whatever the language of its title; prints its id.
wait_chooser() {
    local i id
    for ((i = 1; i <= (${1:-15} * 10); i++)); do
        id=$(for w in $(xdotool search --onlyvisible --pid "$PROGRAM_PID" --class gravicchio 2>/dev/null); do
            [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "Il gravicchio" ] || echo "$w"
        done | head -n1)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    fail "no chooser within ${1:-15} s"
}

# wait_id_gone ID: waits until the window ID is no longer on the screen.
wait_id_gone() {
    local i
    for i in {1..150}; do
        xdotool search --onlyvisible --pid "$PROGRAM_PID" 2>/dev/null | grep -qx "$1" || return 0
        sleep 0.1
    done
    fail "window $1 is still there"
}

# has_focus ID: whether the window ID has the keyboard focus.
has_focus() {
    [ "$(xdotool getwindowfocus -f 2>/dev/null)" = "$1" ] || [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]
}

# wait_focus ID: waits until the window ID has the keyboard focus, so that keys go to it.
wait_focus() {
    local i
    for i in {1..100}; do
        has_focus "$1" && return 0
        sleep 0.05
    done
    fail "window $1 did not get the keyboard focus"
}

# wait_game: waits for the game window (its title is the same in every language) and, for a
# second at most, for it to take the keyboard focus (a window shown again without a window
# manager may not take it: a test that types then gives it the focus itself); sets GAME.
wait_game() {
    local i
    GAME=$(wait_window "Il gravicchio")
    for i in {1..20}; do
        has_focus "$GAME" && return 0
        sleep 0.05
    done
}

# choose_color_me_and_ok: in the theme chooser, picks "Color Me" and presses "OK !".
choose_color_me_and_ok() {
    local chooser
    chooser=$(wait_chooser)
    window_origin "$chooser"
    click_at $((WX + 40 + 72)) $((WY + 48 + 16))
    click_at $((WX + 256 + 72)) $((WY + 104 + 44))
    wait_id_gone "$chooser"
    wait_game
}

# choose_from_keyboard: in the theme chooser, whatever its language, "Color Me" with Space,
# Tab to "OK !" and Space, as a child without a mouse would; sets GAME.
choose_from_keyboard() {
    local chooser
    chooser=$(wait_chooser)
    wait_focus "$chooser"
    press_color_me_and_ok
    wait_id_gone "$chooser"
    wait_game
}

# press_color_me_and_ok [DELAY]: the keys that choose "Color Me" and press "OK !" in a chooser
# that has the keyboard (Space, Tab, Space), DELAY milliseconds apart (12 unless told).
press_color_me_and_ok() {
    xdotool key --delay "${1:-12}" space Tab space
}

# wait_settled ID: waits (3 s at most) until the window ID has kept its place and size for half
# a second, as a window manager leaves it once it has placed it and the program has drawn it.
wait_settled() {
    local i last= now same=0
    for i in {1..30}; do
        client_geometry "$1"
        now="$CX,$CY,$CW,$CH"
        if [ "$now" = "$last" ]; then
            same=$((same + 1))
            [ "$same" -ge 5 ] && return 0
        else
            same=0
        fi
        last=$now
        sleep 0.1
    done
}

# wait_geometry ID TEST: waits (10 s at most) until the bash test TEST holds of the window ID's
# place and size (CX CY CW CH, as client_geometry sets them), then until it has settled there;
# false if it never held. A window manager's and a program's answers to a change of state come
# when they come: this waits for them rather than for a guessed time.
wait_geometry() {
    local id=$1 i
    shift
    for i in {1..100}; do
        client_geometry "$id"
        if eval "$*"; then
            wait_settled "$id"
            client_geometry "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# type_wall_down: types every coordinate of the wall (ROWS x COLS), pass after pass, until the
# "WOW!" box shows; the count typed is in $typed.
type_wall_down() {
    local letters=(a b c d e) pass r c
    typed=0
    for pass in {1..60}; do
        for ((r = 1; r <= ROWS; r++)); do
            for ((c = 1; c <= COLS; c++)); do
                xdotool type --delay 15 "${letters[r - 1]}$c"
                typed=$((typed + 1))
            done
        done
        xdotool search --onlyvisible --name "^WOW!\$" >/dev/null 2>&1 && break
    done
    wait_window "WOW!" >/dev/null
}

# standing_bricks SHOT: the bricks of the wall found by find_wall still standing on SHOT, one
# "ROW COLUMN" line each (from 1).
standing_bricks() {
    brick_centres
    paste -d' ' <(printf '%s\n' "${CENTRE_RC[@]}") <("$PIXELS" count "$1" "rgb(245,170,40)" 20% "${CENTRES[@]}") |
        awk '$3 > 100 { print $1, $2 }'
}

# brick_centres: CENTRES, the 20x20 square at the centre of each brick of the wall found by
# find_wall, row by row, and CENTRE_RC, each one's "ROW COLUMN" (from 1).
brick_centres() {
    local r c
    CENTRES=() CENTRE_RC=()
    for ((r = 1; r <= ROWS; r++)); do
        for ((c = 1; c <= COLS; c++)); do
            CENTRES+=("20x20+$((WALL_X + (2 * c - 1) * WALL_W / (2 * COLS) - 10))+$((WALL_Y + (2 * r - 1) * WALL_H / (2 * ROWS) - 10))")
            CENTRE_RC+=("$r $c")
        done
    done
}

# type_down_to_last_brick LEFT: types coordinates until one brick stands, the last never typed
# away; LEFT bricks stand at first. The caller's bricks_left SHOT counts those standing on a
# screenshot. Whole passes while many stand (a pass knocks down a run of targets in the order
# typed, so over k standing bricks it may clear them all, once in k! passes); then only the
# standing ones, one at a time, each followed by a look at the screen: a knock-down is waited
# for (0.6 s, and with two standing 2 s, however busy the machine) before the next key.
type_down_to_last_brick() {
    local left=$1 letters=(a b c d e f g h) r c i now_left
    while [ "$left" -gt 6 ]; do
        for ((r = 1; r <= ROWS; r++)); do
            for ((c = 1; c <= COLS; c++)); do
                # Typed, a coordinate knocks its brick down when it is the target.
                xdotool type --delay 20 "${letters[r - 1]}$c"
            done
        done
        snap "$WORK/now.png"
        left=$(bricks_left "$WORK/now.png")
    done
    while [ "$left" -gt 1 ]; do
        snap "$WORK/standing.png"
        while read -r r c; do
            xdotool type --delay 20 "${letters[r - 1]}$c"
            for ((i = 1; i <= (left <= 2 ? 20 : 6); i++)); do
                sleep 0.1
                snap "$WORK/now.png"
                now_left=$(bricks_left "$WORK/now.png")
                [ "$now_left" -lt "$left" ] && break
            done
            if [ "$now_left" -lt "$left" ]; then
                left=$now_left
                break
            fi
        done < <(standing_bricks "$WORK/standing.png")
    done
}

# The colouring window's red and blue crayons (keys 1 and 7).
RED="rgb(229,57,53)"
BLUE="rgb(30,91,214)"

# open_colora: the colouring window from the game window's menu, by its access key; sets
# COLORA and BOX (the picture's part of it on the screen, right of the crayons and below the
# buttons).
open_colora() {
    xdotool windowfocus --sync "$GAME" 2>/dev/null || true
    xdotool key alt+o
    COLORA=$(wait_window "Colora")
    xdotool windowfocus --sync "$COLORA" 2>/dev/null || true
    wait_focus "$COLORA"
    eval "$(xdotool getwindowgeometry --shell "$COLORA")"
    BOX="$((WIDTH - 180))x$((HEIGHT - 90))+$((X + 170))+$((Y + 80))"
}
# count NAME COLOUR: pixels of that colour in the colouring window, on a fresh screenshot.
count() {
    snap "$WORK/$1.png"
    count_colour "$WORK/$1.png" "$BOX" "$2" 6%
}
# wait_count NAME COLOUR MIN: waits, two seconds at most, for at least MIN pixels of a colour.
wait_count() {
    local i n=0
    for i in {1..20}; do
        n=$(count "$1" "$2")
        [ "$n" -ge "$3" ] && break
        sleep 0.1
    done
    echo "$n"
}

# fill_red: the red crayon, and Space at the cursor, moved right until a region turns red.
fill_red() {
    local attempt
    xdotool key 1
    red=0
    for attempt in {1..10}; do
        xdotool key space
        red=$(wait_count red "$RED" 1500)
        [ "$red" -ge 1500 ] && break
        xdotool key Right Right
    done
    [ "$red" -ge 1500 ] || fail "Space filled nothing red ($red pixels)"
}

# choose_child_from_keyboard KEYS...: in "Chi gioca?", the keys pressed (xdotool's names) as a
# child without a mouse would, one of them choosing; waits for the window to go.
choose_child_from_keyboard() {
    local children
    children=$(wait_window "Chi gioca[?]")
    wait_focus "$children"
    xdotool key "$@"
    wait_id_gone "$children"
}

now() { date +%s.%N; }

# ends_within_a_second WHAT: after the program was asked to end at $asked (from now), waits
# for it to end and checks that it took less than a second, ended with status 0, left no
# window of its own on the screen and wrote nothing on standard error.
ends_within_a_second() {
    local i took
    for i in {1..150}; do
        kill -0 "$PROGRAM_PID" 2>/dev/null || break
        sleep 0.02
    done
    took=$(awk "BEGIN { printf \"%.2f\", $(now) - $asked }")
    kill -0 "$PROGRAM_PID" 2>/dev/null && fail "$1: still running $took s later"
    set +e
    wait "$PROGRAM_PID"
    PROGRAM_STATUS=$?
    set -e
    echo "$1: ended $took s later, status $PROGRAM_STATUS"
    awk "BEGIN { exit !($took < 1.0) }" || fail "$1: took $took s"
    [ "$PROGRAM_STATUS" -eq 0 ] || fail "$1: exit status $PROGRAM_STATUS"
    if xdotool search --onlyvisible --name '^(Il tema|Il gravicchio|Stampa|WOW!|Impostazioni)$' >/dev/null 2>&1; then
        fail "$1: a window is still on the screen"
    fi
    [ -s "$WORK/program.err" ] && fail "$1: standard error is not empty: $(cat "$WORK/program.err")"
    return 0
}

# open_round BINARY: starts the program, picks "Color Me" and presses "OK !", and finds the
# wall of the game window on the screen (GAME, WX, WY, WALL_*, COLS, ROWS).
open_round() {
    start_program "$1"
    choose_color_me_and_ok
    window_origin "$GAME"
    wall_shot "$WORK/start.png"
}

# count_colour IMAGE WxH+X+Y COLOUR FUZZ: the pixels of that part of an image (a screenshot, a
# printed page) within FUZZ (a percentage) of a colour.
count_colour() {
    "$PIXELS" count "$1" "$3" "$4" "$2"
}

# box_of IMAGE COLOUR FUZZ: the box (WxH+X+Y) of an image's pixels near a colour.
box_of() {
    "$PIXELS" box "$1" 100000x100000+0+0 "$2" "$3"
}

# wall_box SHOT: the box (WxH+X+Y) of the orange bricks within WALL_AREA_W pixels of the
# window's left side (WX, WY).
wall_box() {
    "$PIXELS" box "$1" "${WALL_AREA_W:-700}x${SCREEN_H}+$WX+$WY" "rgb(245,170,40)" 15%
}

# wall_shot SHOT: screenshots into SHOT until the wall of the game window (at WX, WY) shows
# in it, 5 s at most, then find_wall.
wall_shot() {
    local i w h
    for i in {1..50}; do
        snap "$1"
        read -r w h _ < <(wall_box "$1" | tr 'x+' '   ') || true
        [ "${w:-0}" -gt 200 ] && [ "${h:-0}" -gt 200 ] && break
        sleep 0.1
    done
    find_wall "$1"
}

# find_wall SHOT: sets WALL_X WALL_Y WALL_W WALL_H, COLS and ROWS from the orange bricks
# (within WALL_AREA_W pixels of the window's left side, 700 unless set).
find_wall() {
    local box
    box=$(wall_box "$1")
    read -r WALL_W WALL_H WALL_X WALL_Y < <(echo "$box" | tr 'x+' '   ')
    WALL_X=$((WALL_X + WX))
    WALL_Y=$((WALL_Y + WY))
    [ "$WALL_W" -gt 200 ] && [ "$WALL_H" -gt 200 ] || fail "no wall on the screen ($box)"
    if [ "$WALL_W" -gt "$WALL_H" ]; then COLS=5 ROWS=4; else COLS=4 ROWS=5; fi
}

# knock_passes N: clicks every brick of the wall in turn, N times over, stopping early when
# the "WOW!" box shows. Only the named brick answers; the others ignore the click.
knock_passes() {
    local pass r c
    for ((pass = 1; pass <= $1; pass++)); do
        for ((r = 0; r <= (ROWS - 1); r++)); do
            for ((c = 0; c <= (COLS - 1); c++)); do
                click_at $((WALL_X + (2 * c + 1) * WALL_W / (2 * COLS))) $((WALL_Y + (2 * r + 1) * WALL_H / (2 * ROWS)))
                if xdotool search --onlyvisible --name "^WOW!\$" >/dev/null 2>&1; then
                    return 0
                fi
            done
        done
    done
    return 1
}

# brick_edges SHOT AXIS: how many bricks stand side by side across the wall found by find_wall
# (AXIS x: columns, y: rows), from the wall's mean brightness along that axis: every brick
# but the first begins with a dark edge inside the wall (the first one's lies at or before the
# wall's found side, too dark for find_wall's orange).
brick_edges() {
    "$PIXELS" profile "$1" "${WALL_W}x${WALL_H}+${WALL_X}+${WALL_Y}" "$2" |
        awk '{ dark = $1 < 110 } dark && !before && NR > 3 { n++ } { before = dark } END { print n + 1 }'
}

# find_grid SHOT: find_wall, then COLS and ROWS counted on the screen, whatever the level.
find_grid() {
    find_wall "$1"
    COLS=$(brick_edges "$1" x)
    ROWS=$(brick_edges "$1" y)
}

# start_answering_speech: a speech server of our own that answers every command and says
# nothing, so that the voice is there and "Voce" can be switched.
start_answering_speech() {
    local socket="$WORK/answering-speech.sock" i
    /usr/bin/python3 "$HERE/answering_speech.py" "$socket" &
    pids+=($!)
    for i in {1..50}; do
        [ -S "$socket" ] && break
        sleep 0.1
    done
    [ -S "$socket" ] || fail "the speech server of the test did not start"
    export SPEECHD_ADDRESS="unix_socket:$socket"
}
