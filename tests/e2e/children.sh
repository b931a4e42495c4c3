#!/usr/bin/env bash
# Children by name, end to end: with a class list and "Chi gioca?" switched on, the window of
# the children's buttons opens first; a child is chosen with the keyboard, the theme chooser
# leads back to it and on to a round, and the export names the child of that round.
source "$(dirname "$0")/lib.sh"
BIN=$1
DB="$XDG_DATA_HOME/gravicchio/progressi.sqlite"
CHECK="$HERE/records_check.py"

start_x

# A first round without names makes the records file, as on any machine.
start_program "$BIN"
choose_from_keyboard
close_through_frame "$GAME"
wait_exit
[ "$PROGRAM_STATUS" -eq 0 ] || fail "first round: exit status $PROGRAM_STATUS"

# The class list (names as a grown-up may type them) and the switch on.
ZOE='Zoë "la Piccola", 🚀'
python3 "$CHECK" class "$DB" "Anna" "$ZOE" "Robert'); DROP TABLE children;--"
mkdir -p "$XDG_CONFIG_HOME/gravicchio"
printf '[General]\nchigioca=true\n' >"$XDG_CONFIG_HOME/gravicchio/gravicchio.conf"

start_program "$BIN" --livello 1
# The second child, with the arrow and Enter.
choose_child_from_keyboard Right Return
# Back from the theme chooser with its access key; the keyboard is on the child who chose.
chooser=$(wait_chooser)
wait_focus "$chooser"
xdotool key alt+c
wait_id_gone "$chooser"
choose_child_from_keyboard space
choose_from_keyboard
xdotool type --delay 30 "h1h2"
close_through_frame "$GAME"
wait_exit
[ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
[ -s "$WORK/program.err" ] && fail "standard error: $(cat "$WORK/program.err")"

"${PROGRAM_ENV[@]}" "$BIN" --esporta-progressi "$WORK/children.csv" || fail "the export failed"
python3 "$CHECK" child "$WORK/children.csv" "$ZOE" H1 H2 || fail "the round's child in the export"
echo "a child chosen from the keyboard, back from the chooser and on to a round, named in the export"
echo "1 passed, 0 failed"
