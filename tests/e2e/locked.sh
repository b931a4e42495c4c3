#!/usr/bin/env bash
# Locked windows, under a window manager (openbox): with --bloccato, and with bloccato=true in
# the user's settings file, the theme chooser and the game window are full screen, offer no
# minimise, and neither the frame's close (WM_DELETE_WINDOW), Alt+F4, a request to minimise nor
# Ctrl+Q closes or hides them; Ctrl+Alt+I opens "Impostazioni", whose "Esci dal gioco"
# ends the program with status 0 within a second; saving there does not make the command
# line's lock the user's own. Printing switched off there and saved greys "Stampa l'immagine"
# from the next round on, and the user's file then says stampa=false and nothing else. A
# school's lock made final ([Obbligatorie] in the system's file) holds over the user's
# bloccato=false, and the settings window cannot undo it; impostazioni=false there keeps the
# settings window shut.
source "$(dirname "$0")/lib.sh"
BIN=$1
USER_FILE="$XDG_CONFIG_HOME/gravicchio/gravicchio.conf"

start_x
start_openbox

# stays_open TITLE: the window covers its monitor, full screen, and offers the window manager
# no minimise; the window manager's close, Alt+F4, minimising and Ctrl+Q leave the window and
# the program.
stays_open() {
    local id functions
    id=$(wait_window "$1")
    full_screen "$id" || fail "'$1' is not full screen while locked"
    # The functions the window offers the window manager (Motif hints): no minimise (0x8).
    functions=$(xprop -id "$id" _MOTIF_WM_HINTS | sed -n 's/.*= *[^,]*, *\([^,]*\),.*/\1/p')
    [ -n "$functions" ] && [ $((functions & 0x8)) -eq 0 ] || fail "'$1' offers to be minimised ($functions)"
    xdotool windowminimize "$id"
    sleep 0.7
    xwininfo -id "$id" | grep -q IsViewable || fail "'$1' was minimised"
    xdotool windowactivate --sync "$id" 2>/dev/null || true
    xdotool key ctrl+q
    sleep 0.7
    kill -0 "$PROGRAM_PID" 2>/dev/null || fail "the program ended on Ctrl+Q in '$1'"
    close_through_frame "$id"
    sleep 0.7
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || fail "'$1' closed by the frame's close"
    xdotool windowactivate --sync "$id" 2>/dev/null || true
    xdotool key alt+F4
    sleep 0.7
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || fail "'$1' closed by Alt+F4"
    kill -0 "$PROGRAM_PID" 2>/dev/null || fail "the program ended on closing '$1'"
    echo "'$1' stays open"
}

# settings_over ID: Ctrl+Alt+I in that window opens "Impostazioni".
settings_over() {
    xdotool windowactivate --sync "$1" 2>/dev/null || true
    xdotool key ctrl+alt+i
    SETTINGS=$(wait_window "Impostazioni" 5)
    xdotool windowactivate --sync "$SETTINGS" 2>/dev/null || true
    sleep 0.3
    snap "$WORK/settings-over.png"
}

# quit_through_settings ID: "Esci dal gioco" by its access key; the program ends within a second.
quit_through_settings() {
    settings_over "$1"
    asked=$(now)
    xdotool key alt+e
    ends_within_a_second "\"Esci dal gioco\""
}

# Locked by the command line: the chooser, then the game window.
start_program "$BIN" --bloccato
stays_open "Il tema"
choose_from_keyboard
stays_open "Il gravicchio"
# Saving the settings, the voice switched off, keeps the lock this run's own.
settings_over "$GAME"
xdotool key alt+o
sleep 0.3
xdotool key alt+v
wait_gone "Impostazioni"
for _ in {1..50}; do
    grep -q "^voce=false$" "$USER_FILE" 2>/dev/null && break
    sleep 0.1
done
grep -q "^voce=false$" "$USER_FILE" || fail "the voice switched off was not saved"
grep -q "bloccato" "$USER_FILE" && fail "the command line's lock was written in the user's file: $(cat "$USER_FILE")"
stays_open "Il gravicchio"
quit_through_settings "$GAME"
echo "PASS: locked by --bloccato"

# Locked by the user's file; "Esci dal gioco" from over the chooser as well.
printf '[General]\nbloccato=true\n' >"$USER_FILE"
start_program "$BIN"
choose_from_keyboard
stays_open "Il gravicchio"
xdotool key alt+n
stays_open "Il tema"
quit_through_settings "$(wait_window "Il tema")"
echo "PASS: locked by the settings file"

# "Stampa l'immagine" in the menu bar: how many dark pixels its text has (greyed, none).
print_item_ink() {
    local info x y
    snap "$WORK/menu.png"
    info=$(xwininfo -id "$GAME")
    x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    count_colour "$WORK/menu.png" "120x20+$((x + 125))+$y" "rgb(0,0,0)" 25%
}

# Printing switched off by the grown-up: not locked this time.
printf '[General]\n' >"$USER_FILE"
start_program "$BIN"
choose_from_keyboard
ink_on=$(print_item_ink)
[ "$ink_on" -gt 100 ] || fail "\"Stampa l'immagine\" is not in black while printing is allowed ($ink_on dark pixels)"
settings_over "$GAME"
xdotool key alt+s
sleep 0.2
snap "$WORK/settings.png"
xdotool key alt+v
wait_gone "Impostazioni"
# The file is written once the window has gone.
for _ in {1..50}; do
    grep -q "^stampa=false$" "$USER_FILE" && break
    sleep 0.1
done
grep -q "^stampa=false$" "$USER_FILE" || fail "the user's file does not say stampa=false: $(cat "$USER_FILE")"
[ "$(grep -c = "$USER_FILE")" -eq 1 ] || fail "more than printing written: $(cat "$USER_FILE")"
# The next round.
xdotool windowactivate --sync "$GAME" 2>/dev/null || true
xdotool key alt+n
wait_window "Il tema" >/dev/null
sleep 0.3
choose_from_keyboard
ink_off=$(print_item_ink)
echo "\"Stampa l'immagine\": $ink_on dark pixels allowed, $ink_off after printing was switched off"
[ "$ink_off" -lt 10 ] || fail "\"Stampa l'immagine\" is not greyed in the next round ($ink_off dark pixels)"
# Its access key does nothing: no print dialog of any kind.
xdotool key alt+s
sleep 1
xdotool search --onlyvisible --name "Stampa" >/dev/null 2>&1 && fail "a print window opened"
quit_through_settings "$GAME"
grep -q "^stampa=false$" "$USER_FILE" || fail "stampa=false lost"
echo "PASS: printing switched off from the settings window"

# The school's lock: the child's own file says otherwise, and the child tries the settings window.
SYSTEM_FILE="$XDG_CONFIG_DIRS/gravicchio/gravicchio.conf"
mkdir -p "$(dirname "$SYSTEM_FILE")"
printf '[Obbligatorie]\nbloccato=true\n' >"$SYSTEM_FILE"
printf '[General]\nbloccato=false\n' >"$USER_FILE"
start_program "$BIN"
stays_open "Il tema"
settings_over "$(wait_window "Il tema")"
xdotool key alt+b
sleep 0.2
xdotool key alt+v
wait_gone "Impostazioni"
sleep 0.3
[ "$(cat "$USER_FILE")" = "$(printf '[General]\nbloccato=false')" ] || fail "the user's file was changed: $(cat "$USER_FILE")"
stays_open "Il tema"
quit_through_settings "$(wait_window "Il tema")"
echo "PASS: the school's lock over the user's file and the settings window"

# The settings window shut by the school: Ctrl+Alt+I does nothing.
printf '[Obbligatorie]\nimpostazioni=false\n' >"$SYSTEM_FILE"
start_program "$BIN"
chooser=$(wait_window "Il tema")
xdotool windowactivate --sync "$chooser" 2>/dev/null || true
xdotool key ctrl+alt+i
sleep 1.5
xdotool search --onlyvisible --name "^Impostazioni\$" >/dev/null 2>&1 && fail "the settings window opened"
close_through_frame "$chooser"
wait_exit
[ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
rm -f "$SYSTEM_FILE"
echo "PASS: no settings window where the school shut it"
echo "1 passed, 0 failed"
