#!/usr/bin/env bash
# Settings files that are no settings files: garbage, empty, unreadable, a folder, 50 MB. The
# program starts all the same and shows the theme chooser with no message box and nothing on
# standard error, plays the designed wall of level 3 when the file is not read, and leaves the
# file as it found it, byte for byte.
source "$(dirname "$0")/lib.sh"
BIN=$1
USER_DIR="$XDG_CONFIG_HOME/gravicchio"
USER_FILE="$USER_DIR/gravicchio.conf"
mkdir -p "$WORK/system/gravicchio"
export XDG_CONFIG_DIRS="$WORK/system"

start_x

# only_the_chooser: the chooser is the one window of the program on the screen.
only_the_chooser() {
    local chooser ids
    chooser=$(wait_window "Il tema")
    sleep 1
    ids=$(xdotool search --onlyvisible --pid "$PROGRAM_PID" --name '.' 2>/dev/null | sort -u || true)
    [ "$ids" = "$chooser" ] || fail "$1: windows besides the chooser: $(for i in $ids; do xdotool getwindowname "$i"; done | tr '\n' ',')"
}

# level_three WHAT: "Color Me" and "OK !" from the keyboard, a wall of 20 to 25 bricks, back
# to the chooser.
level_three() {
    choose_from_keyboard
    window_origin "$GAME"
    wall_shot "$WORK/start.png"
    find_grid "$WORK/start.png"
    [ $((COLS * ROWS)) -ge 20 ] && [ $((COLS * ROWS)) -le 25 ] || fail "$1: a wall of $COLS x $ROWS, not level 3's"
    xdotool key alt+n
}

# try WHAT PATH [round]: the program started and closed over the file at PATH as it stands.
try() {
    local what=$1 path=$2 copy="$WORK/copy"
    rm -rf "$copy"
    [ -d "$path" ] && mkdir "$copy" || cp -p "$path" "$copy" 2>/dev/null || true
    start_program "$BIN"
    only_the_chooser "$what"
    [ "${3:-}" = round ] && level_three "$what"
    close_through_frame "$(wait_window "Il tema")"
    wait_exit
    [ "$PROGRAM_STATUS" -eq 0 ] || fail "$what: exit status $PROGRAM_STATUS"
    [ ! -s "$WORK/program.err" ] || fail "$what: standard error: $(cat "$WORK/program.err")"
    if [ -d "$copy" ]; then
        [ -d "$path" ] && [ -z "$(ls -A "$path")" ] || fail "$what: the folder was changed"
    else
        chmod u+r "$path"
        cmp -s "$copy" "$path" || fail "$what: the file was changed"
    fi
    # Nothing else was written beside it.
    [ "$(ls -A "$(dirname "$path")")" = "$(basename "$path")" ] || fail "$what: files beside it: $(ls -A "$(dirname "$path")")"
    echo "PASS: $what"
}

mkdir -p "$USER_DIR"
# Bytes of no settings file, a level among them.
{ printf '\x00\xff\xfe[General\n=\x01\x02livello=1\n'; head -c 3000 /dev/urandom; } >"$USER_FILE"
try "garbage" "$USER_FILE" round

: >"$USER_FILE"
try "an empty file" "$USER_FILE"

printf '[General]\nlivello=1\n' >"$USER_FILE"
chmod 000 "$USER_FILE"
if [ "$(id -u)" -eq 0 ]; then
    # Root reads a file whatever its permissions: the level is read, the file left alone.
    try "a file of no permissions (read all the same by root)" "$USER_FILE"
else
    try "an unreadable file" "$USER_FILE" round
fi
chmod 644 "$USER_FILE"

rm -f "$USER_FILE"
mkdir "$USER_FILE"
try "a folder in place of the file" "$USER_FILE"
rmdir "$USER_FILE"

# 50 MB that begin as a settings file would.
{ printf '[General]\nlivello=1\nbloccato=true\n'; head -c 50M /dev/zero | tr '\0' 'x'; } >"$USER_FILE"
try "a 50 MB file" "$USER_FILE" round
rm -f "$USER_FILE"
mv "$WORK/copy" "$WORK/big"
cp "$WORK/big" "$WORK/system/gravicchio/gravicchio.conf"
try "a 50 MB system file" "$WORK/system/gravicchio/gravicchio.conf" round
echo "1 passed, 0 failed"
