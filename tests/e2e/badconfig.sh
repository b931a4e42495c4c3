#!/usr/bin/env bash
# Settings files that are no settings files: garbage, empty, unreadable, a folder, 50 MB, a
# "[General" typo, valid but 70 KB, a FIFO, a symbolic link loop or one to nothing. The
# program starts all the same and shows the theme chooser with no message box and nothing on
# standard error, plays the designed wall of level 3 when the file is not read, and leaves the
# file as it found it, byte for byte, after the voice and the sounds are switched (Alt+V,
# Alt+U) and the settings window saves: it says why the change holds for this run only. SIGTERM
# ends it within a second even then. A valid file with comments keeps every line but the
# changed values.
source "$(dirname "$0")/lib.sh"
BIN=$1
USER_DIR="$XDG_CONFIG_HOME/gravicchio"
USER_FILE="$USER_DIR/gravicchio.conf"
mkdir -p "$WORK/system/gravicchio"
export XDG_CONFIG_DIRS="$WORK/system"

start_x
# A voice and sounds that answer, so that "Voce" and "Suoni" can be switched.
start_answering_speech
start_pulse gravicchio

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

# toggles WHAT REASON: in the game, Alt+V and Alt+U; in the settings window "Stampa permessa"
# switched and "Salva"; the box that follows says REASON (none expected when REASON is empty).
toggles() {
    local settings box i id text
    choose_from_keyboard
    sleep 0.5
    xdotool key alt+v
    sleep 0.3
    xdotool key alt+u
    sleep 0.3
    xdotool key ctrl+alt+i
    settings=$(wait_window "Impostazioni" 5)
    xdotool windowfocus --sync "$settings" 2>/dev/null || true
    sleep 0.3
    xdotool key alt+s
    sleep 0.2
    xdotool key alt+v
    # The message box has the settings window's title.
    box=
    for i in {1..30}; do
        for id in $(xdotool search --onlyvisible --name "^Impostazioni\$" 2>/dev/null || true); do
            [ "$id" != "$settings" ] && box=$id
        done
        [ -n "$box" ] && break
        sleep 0.1
    done
    if [ -z "$2" ]; then
        [ -z "$box" ] || fail "$1: a message box after \"Salva\": $(box_text Impostazioni)"
    else
        [ -n "$box" ] || fail "$1: no message box after \"Salva\""
        text=$(box_text "Impostazioni")
        grep -qF "$2" <<<"$text" || fail "$1: the box does not say \"$2\": $text"
        grep -qF "$USER_FILE" <<<"$text" || fail "$1: the box does not name the file: $text"
        xdotool key Return
        wait_gone "Impostazioni"
    fi
    xdotool windowfocus --sync "$GAME" 2>/dev/null || true
    xdotool key alt+n
}

# what_is PATH: what lstat says of PATH, a link's target, a regular file's checksum.
what_is() {
    stat -c '%F %a %s' "$1" 2>/dev/null || echo nothing
    [ -L "$1" ] && readlink "$1"
    [ -f "$1" ] && [ ! -L "$1" ] && [ -r "$1" ] && md5sum <"$1"
    return 0
}

# try WHAT PATH [round | toggles REASON | sigterm REASON]: the program started and closed over the
# file at PATH as it stands; with sigterm, ended by SIGTERM after the toggles.
try() {
    local what=$1 path=$2 before asked took
    before=$(what_is "$path")
    start_program "$BIN"
    only_the_chooser "$what"
    case "${3:-}" in
    round) level_three "$what" ;;
    toggles | sigterm) toggles "$what" "$4" ;;
    esac
    if [ "${3:-}" = sigterm ]; then
        wait_window "Il tema" >/dev/null
        asked=$(now)
        kill -TERM "$PROGRAM_PID"
        ends_within_a_second "$what: SIGTERM"
    else
        close_through_frame "$(wait_window "Il tema")"
        wait_exit
        [ "$PROGRAM_STATUS" -eq 0 ] || fail "$what: exit status $PROGRAM_STATUS"
    fi
    [ ! -s "$WORK/program.err" ] || fail "$what: standard error: $(cat "$WORK/program.err")"
    [ "$(what_is "$path")" = "$before" ] || fail "$what: the file was changed: $(what_is "$path")"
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
try "a folder in place of the file" "$USER_FILE" toggles "non è un file normale"
rmdir "$USER_FILE"

printf '[General\nlivello=1\nbloccato=true\n' >"$USER_FILE"
try "a [General typo" "$USER_FILE" toggles "non è scritto come un file di impostazioni (riga 1)"

{ printf '[General]\nlivello=1\n'; for i in {1..3500}; do printf '; riga di commento numero %05d\n' "$i"; done; } >"$USER_FILE"
try "a valid file of 70 KB" "$USER_FILE" toggles "troppo grande"

rm -f "$USER_FILE"
mkfifo "$USER_FILE"
try "a FIFO" "$USER_FILE" sigterm "non è un file normale"
rm -f "$USER_FILE"

ln -s gravicchio.conf "$USER_FILE"
try "a symbolic link loop" "$USER_FILE" toggles "collegamento che non porta a nessun file"
rm -f "$USER_FILE"
ln -s altrove.conf "$USER_FILE"
try "a symbolic link to nothing" "$USER_FILE" toggles "collegamento che non porta a nessun file"
rm -f "$USER_FILE"

# 50 MB that begin as a settings file would.
{ printf '[General]\nlivello=1\nbloccato=true\n'; head -c 50M /dev/zero | tr '\0' 'x'; } >"$USER_FILE"
try "a 50 MB file" "$USER_FILE" round
try "a 50 MB file, switched and saved" "$USER_FILE" toggles "troppo grande"
mv "$USER_FILE" "$WORK/big"
cp "$WORK/big" "$WORK/system/gravicchio/gravicchio.conf"
try "a 50 MB system file" "$WORK/system/gravicchio/gravicchio.conf" round
rm -f "$WORK/system/gravicchio/gravicchio.conf" "$WORK/big"

# A grown-up's own file: every line stays but the values changed, the voice, the sounds and printing.
printf '; Scuola Rodari, 1A\n[General]\n# il livello della classe\nlivello = 2\nvoce=true ; la voce\ncolore=blu\n\n[Altro]\nx=1\n' >"$USER_FILE"
start_program "$BIN"
only_the_chooser "a file with comments"
toggles "a file with comments" ""
close_through_frame "$(wait_window "Il tema")"
wait_exit
expected=$(printf '; Scuola Rodari, 1A\n[General]\n# il livello della classe\nlivello = 2\nvoce=false ; la voce\ncolore=blu\nsuoni=false\nstampa=false\n\n[Altro]\nx=1\n')
[ "$(cat "$USER_FILE")" = "$expected" ] || fail "a file with comments became: $(cat "$USER_FILE")"
[ "$(ls -A "$USER_DIR")" = gravicchio.conf ] || fail "files beside it: $(ls -A "$USER_DIR")"
[ ! -s "$WORK/program.err" ] || fail "a file with comments: standard error: $(cat "$WORK/program.err")"
echo "PASS: a file with comments keeps them"
echo "1 passed, 0 failed"
