#!/usr/bin/env bash
# The languages end to end. On an English desktop (LANGUAGE=en, LANG=en_US.UTF-8) the chooser
# and the game window speak English: the chooser's title, the print command's access key and
# its box, the settings window, and a round played with the mouse to the "WOW!" box with its
# English text. Then the choice of the language: the grown-ups' setting over the desktop's,
# --lingua over both, and a desktop language the game does not speak giving Italian.
source "$(dirname "$0")/lib.sh"
BIN=$1
export CUPS_SERVER=/nonexistent/gravicchio-e2e-cups.sock
PROGRAM_ENV=(env LANGUAGE=en LANG=en_US.UTF-8)
start_x

# chooser_in TITLE [OPTIONS...]: starts the program, expects its chooser titled TITLE (a pattern:
# where the program's own locale is not installed, its title's accents reach xdotool in another
# encoding), and closes it through its frame; the program ends with status 0.
chooser_in() {
    local title=$1 chooser
    shift
    start_program "$BIN" "$@"
    chooser=$(wait_window "$title")
    close_through_frame "$chooser"
    wait_exit
    [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
}

echo "-- the chooser in English"
start_program "$BIN"
chooser=$(wait_window "Pick a theme")
xdotool search --name "^Il tema\$" >/dev/null 2>&1 && fail "an Italian chooser as well"
window_origin "$chooser"
snap "$WORK/chooser.png"
click_at $((WX + 40 + 72)) $((WY + 48 + 16))
click_at $((WX + 256 + 72)) $((WY + 104 + 44))
wait_gone "Pick a theme"
GAME=$(wait_window "Il gravicchio")
sleep 0.5

echo "-- the game window's menu in English: Alt+P prints, and the printing box says why not"
xdotool windowfocus --sync "$GAME"
xdotool key alt+p
text=$(box_text "Printing")
echo "the box says: $text"
grep -q "The picture could not be printed" <<<"$text" || fail "the printing box is not in English: $text"
grep -q "Check the printer and the computer's printer settings, then try again; the game goes on." <<<"$text" || fail "no English advice: $text"
xdotool key Return
wait_gone "Printing"

echo "-- the settings window in English"
xdotool windowfocus --sync "$GAME"
xdotool key ctrl+alt+i
settings=$(wait_window "Settings")
sleep 0.3
snap "$WORK/settings.png"
xdotool key Escape
wait_gone "Settings"

echo "-- a whole round to the English WOW! box"
window_origin "$GAME"
snap "$WORK/start.png"
find_wall "$WORK/start.png"
knock_passes 40 || fail "the wall did not come down"
text=$(box_text "WOW!")
echo "the box says: $text"
grep -q "Well done! You knocked the wall down." <<<"$text" || fail "the WOW! box is not in English: $text"
snap "$WORK/wow.png"
xdotool key Return
wait_gone "WOW!"

echo "-- New picture (Alt+N) brings the English chooser back; closing it ends the game"
xdotool windowfocus --sync "$GAME"
xdotool key alt+n
chooser=$(wait_window "Pick a theme")
wait_gone "Il gravicchio"
close_through_frame "$chooser"
wait_exit
[ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
grep -q "runtime error\|errore di esecuzione" "$WORK/program.err" && fail "failure report: $(cat "$WORK/program.err")"

echo "-- the grown-ups' language over the desktop's, --lingua over both"
mkdir -p "$XDG_CONFIG_HOME/gravicchio"
printf '[General]\nlingua=fr\n' >"$XDG_CONFIG_HOME/gravicchio/gravicchio.conf"
chooser_in "Choisis un th.*me"
chooser_in "W.*hle ein Thema" --lingua de
chooser_in "Il tema" --lingua it
rm "$XDG_CONFIG_HOME/gravicchio/gravicchio.conf"

echo "-- a desktop language without a translation: Italian"
PROGRAM_ENV=(env LANGUAGE=pt_BR LANG=pt_BR.UTF-8)
chooser_in "Il tema"
PROGRAM_ENV=(env LANGUAGE=es LANG=es_ES.UTF-8)
chooser_in "Elige un tema"
echo "1 passed, 0 failed"
