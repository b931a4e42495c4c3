#!/usr/bin/env bash
# The levels of the wall, end to end: level 1 set in a system-wide settings file (a folder of
# XDG_CONFIG_DIRS) with no file of the user's, played to "WOW!" from the keyboard; a user's
# file saying otherwise winning over the system's; level 5 asked for on the command line, over
# the system file, played to "WOW!" from the keyboard with the letters A to H and numbers 1 to 8;
# and a school's level made final in the system file's [Obbligatorie] group, over the user's
# file and --livello 5.
source "$(dirname "$0")/lib.sh"
BIN=$1
LETTERS=(a b c d e f g h)

mkdir -p "$WORK/system/gravicchio"
printf '[General]\nlivello=1\n' >"$WORK/system/gravicchio/gravicchio.conf"
export XDG_CONFIG_DIRS="$WORK/system"
USER_FILE="$XDG_CONFIG_HOME/gravicchio/gravicchio.conf"

start_x

# open_game [OPTIONS...]: the program started, "Color Me" chosen and confirmed from the
# keyboard; GAME, WX, WY, the wall and its COLS and ROWS counted on the screen.
open_game() {
    start_program "$BIN" "$@"
    choose_from_keyboard
    window_origin "$GAME"
    wall_shot "$WORK/start.png"
    find_grid "$WORK/start.png"
    echo "wall of $COLS columns and $ROWS rows, ${WALL_W}x$WALL_H at ($WALL_X,$WALL_Y)"
}

# expect_grid WHAT LONG SHORT: the wall has LONG x SHORT bricks across the picture's longer
# side, or LONG x LONG for a square picture.
expect_grid() {
    local long=$(( COLS > ROWS ? COLS : ROWS )) short=$(( COLS < ROWS ? COLS : ROWS ))
    [ "$long" -eq "$2" ] && { [ "$short" -eq "$3" ] || [ "$short" -eq "$2" ]; } ||
        fail "$1: a wall of $COLS x $ROWS bricks, not $2 x $3"
}

# play_to_wow: types every coordinate of the wall, pass after pass, until "WOW!" shows; only
# the one the label names knocks its brick down.
play_to_wow() {
    local pass r c line typed=0
    for pass in {1..120}; do
        line=""
        for ((r = 1; r <= ROWS; r++)); do
            for ((c = 1; c <= COLS; c++)); do
                line+="${LETTERS[r - 1]}$c"
            done
        done
        xdotool type --delay 12 "$line"
        typed=$((typed + ROWS * COLS))
        xdotool search --onlyvisible --name "^WOW!\$" >/dev/null 2>&1 && break
    done
    wait_window "WOW!" 5 >/dev/null
    echo "the wall came down after $typed typed coordinates"
    xdotool key Return
    wait_gone "WOW!"
    xdotool windowfocus --sync "$GAME" 2>/dev/null || true
    snap "$WORK/down.png"
    local orange
    orange=$(count_colour "$WORK/down.png" "${WALL_W}x${WALL_H}+${WALL_X}+${WALL_Y}" "rgb(245,170,40)" 15%)
    [ "$orange" -lt 500 ] || fail "bricks still stand after WOW ($orange brick pixels)"
}

# quit_from_chooser: "Nuova immagine" by its access key, then the chooser closed as by its
# frame's close button; the program ends with status 0 and no failure report.
quit_from_chooser() {
    local chooser
    xdotool key alt+n
    chooser=$(wait_window "Il tema")
    close_through_frame "$chooser"
    wait_exit
    [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
    grep -q "errore di esecuzione" "$WORK/program.err" && fail "failure report: $(cat "$WORK/program.err")"
    return 0
}

# Level 1 from the system file alone.
[ ! -e "$USER_FILE" ] || fail "a user's settings file before the test"
open_game
expect_grid "level 1 from the system file" 2 2
play_to_wow
quit_from_chooser
[ ! -e "$USER_FILE" ] || fail "playing wrote a user's settings file"
echo "PASS: level 1 from the system file, played to WOW"

# The user's own level wins over the system's.
mkdir -p "$(dirname "$USER_FILE")"
printf '[General]\nlivello=2\n' >"$USER_FILE"
open_game
expect_grid "level 2 from the user's file over level 1 from the system's" 3 2
quit_from_chooser
echo "PASS: the user's level 2 over the system's level 1"

# The command line wins over both, for this run only.
open_game --livello 5
expect_grid "--livello 5" 8 7
[ "$ROWS" -le 8 ] || fail "more rows than letters"
play_to_wow
quit_from_chooser
grep -q "^livello=2$" "$USER_FILE" || fail "the command line's level went into the user's file: $(cat "$USER_FILE")"
echo "PASS: level 5 from the command line, played to WOW"

# The school's final word beats the user's file and the command line.
printf '[General]\nlivello=4\n[Obbligatorie]\nlivello=1\n' >"$WORK/system/gravicchio/gravicchio.conf"
open_game --livello 5
expect_grid "level 1 made final by the school, over --livello 5 and the user's level 2" 2 2
quit_from_chooser
grep -q "^livello=2$" "$USER_FILE" || fail "the user's file was changed: $(cat "$USER_FILE")"
echo "PASS: the school's final level 1 over the command line and the user's file"
echo "1 passed, 0 failed"
