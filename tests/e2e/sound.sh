#!/usr/bin/env bash
# End to end with the game's sounds: a PulseAudio of the test's own with a null sink whose
# monitor is recorded, and no speech server, so that only the sounds are heard. A knock-down
# is heard within 150 ms of its click, a wrong brick and the "WOW!" box each give a sound that
# plays to its end (its length within 10 % of its file's), a wrong brick clicked again while
# its boing plays starts it over, and with "Suoni" off a wall comes down in silence. Then the
# audio server restarts and the next knock is heard again; last, the audio server stops
# answering in the middle of a round, and the program still ends within a second of its window
# closing. Last, a copy of the program beside a sound module cut in half, or a FIFO in its
# place, plays a round in silence and ends as always.
source "$(dirname "$0")/lib.sh"
BIN=$1

start_pulse gravicchio
resume_pulse() {
    kill -CONT "$PULSE_PID" 2>/dev/null || true
    cleanup
}
trap resume_pulse EXIT

SOUNDS=$(cd "$(dirname "$0")/../../sounds" && pwd)
start_recording gravicchio

# span: the milliseconds from the first to the last sample above 2 % of raw sound on standard input.
span() {
    sox -t raw -r $RATE -e signed -b 16 -c 1 - -n silence 1 0.002 2% reverse silence 1 0.002 2% reverse stat 2>&1 |
        awk '/^Length/ { printf "%d", $3 * 1000 }'
}
# heard MARK SECONDS: the milliseconds of sound from its start to its end within SECONDS after MARK.
heard() {
    wait_recorded "$1" "$2"
    sox -t raw -r $RATE -e signed -b 16 -c 1 "$REC" -t raw - trim "$1" "$2" 2>/dev/null | span
}
# file_ms NAME: the same for the sound file sounds/NAME.wav, as the recording hears it.
file_ms() {
    sox "$SOUNDS/$1.wav" -r $RATE -c 1 -t raw -e signed -b 16 - | span
}
# plays_whole WHAT HEARD EXPECTED: fails unless HEARD is within 10 % of EXPECTED milliseconds.
plays_whole() {
    echo "$1: heard $2 ms of $3 ms"
    awk -v h="${2:-0}" -v e="$3" 'BEGIN { exit !(h >= 0.9 * e && h <= 1.1 * e) }' ||
        fail "$1 was heard for ${2:-0} ms instead of $3 ms"
}
FALL_MS=$(file_ms fall) BOING_MS=$(file_ms boing) WALL_MS=$(file_ms wall)

start_x
open_round "$BIN"
BRICKS=$((COLS * ROWS))
full=$(count_colour "$WORK/start.png" "${SCREEN_W}x${SCREEN_H}+0+0" "rgb(245,170,40)" 15%)
bricks_left() {
    local orange
    orange=$(count_colour "$1" "${SCREEN_W}x${SCREEN_H}+0+0" "rgb(245,170,40)" 15%)
    echo $(((orange * BRICKS + full / 2) / full))
}
# The audio output opens in the background while the window shows.
wait_sound_output

echo "-- Suoni on: clicks on the bricks in turn, until one falls and one is wrong"
knock_ms= wrong_ms=
left=$BRICKS
for ((r = 0; r <= (ROWS - 1); r++)); do
    for ((c = 0; c <= (COLS - 1); c++)); do
        mark=$(position)
        click_at $((WALL_X + (2 * c + 1) * WALL_W / (2 * COLS))) $((WALL_Y + (2 * r + 1) * WALL_H / (2 * ROWS)))
        # Long enough for the longer of the two sounds to end.
        ms=$(onset "$mark" 1.0)
        snap "$WORK/now.png"
        now_left=$(bricks_left "$WORK/now.png")
        if [ "$now_left" -lt "$left" ]; then
            echo "knock-down: sound after $ms ms"
            [ -z "$knock_ms" ] && knock_ms=$ms && plays_whole "the fall" "$(heard "$mark" 1.0)" "$FALL_MS"
        else
            echo "wrong brick: sound after $ms ms"
            [ -z "$wrong_ms" ] && wrong_ms=$ms && plays_whole "the boing" "$(heard "$mark" 1.0)" "$BOING_MS"
            wrong_x=$((WALL_X + (2 * c + 1) * WALL_W / (2 * COLS))) wrong_y=$((WALL_Y + (2 * r + 1) * WALL_H / (2 * ROWS)))
        fi
        left=$now_left
        [ -n "$knock_ms" ] && [ -n "$wrong_ms" ] && break 2
    done
done
[ -n "$knock_ms" ] || fail "no brick fell"
[ "$knock_ms" != none ] || fail "no sound for a knock-down"
[ "$knock_ms" -le 150 ] || fail "the knock-down was heard after $knock_ms ms"
[ -n "$wrong_ms" ] && [ "$wrong_ms" != none ] || fail "no sound for a wrong brick"

echo "-- a wrong brick clicked again while its boing plays: the boing starts over"
first=$(position)
click_at "$wrong_x" "$wrong_y"
# The second click lands a little away from the first, on the same brick: a click of its own,
# not the second half of a double click.
again=$(position)
click_at $((wrong_x + 20)) $((wrong_y + 12))
onset "$again" 1.2 >/dev/null
wait_recorded "$first" 1.5
# The last sound ends a whole boing after the second click, and the time a sound takes to start
# (150 ms at most, as above): neither ignored nor played over the first.
ends=$(sox -t raw -r $RATE -e signed -b 16 -c 1 "$REC" -n trim "$first" 1.5 reverse silence 1 0.002 2% reverse stat 2>&1 |
    awk -v a="$first" -v b="$again" '/^Length/ { printf "%d", ($3 - (b - a)) * 1000 }')
echo "two boings $(awk -v a="$first" -v b="$again" 'BEGIN { printf "%d", (b - a) * 1000 }') ms apart: the sound ends $ends ms after the second click, a boing is $BOING_MS ms"
awk -v e="${ends:-0}" -v b="$BOING_MS" 'BEGIN { exit !(e >= 0.9 * b && e <= 1.1 * b + 150) }' ||
    fail "the sound ended ${ends:-0} ms after the second click, not one boing after it"

echo "-- Suoni off: the wall comes down to its last brick in silence"
xdotool key alt+u
sleep 1
quiet_from=$(position)
type_down_to_last_brick "$left"
xdotool search --onlyvisible --name "^WOW!\$" >/dev/null 2>&1 && fail "the last brick fell too early"
quiet_for=$(awk -v a="$quiet_from" -v b="$(position)" 'BEGIN { printf "%.2f", b - a }')
while_off=$(loudest "$quiet_from" "$quiet_for")
echo "peak with Suoni off over $quiet_for s: $while_off"
awk "BEGIN { exit !($while_off < 0.01) }" || fail "sound while Suoni was off (peak $while_off)"

echo "-- Suoni on: the last brick falls and the WOW! box opens with its sound"
xdotool key alt+u
sleep 1
box=$(box_of "$WORK/now.png" "rgb(245,170,40)" 15%)
read -r bw bh bx by < <(echo "$box" | tr 'x+' '   ')
mark=$(position)
click_at $((bx + bw / 2)) $((by + bh / 2))
wow_ms=$(onset "$mark" 2.0)
wait_window "WOW!" >/dev/null
echo "WOW!: sound after $wow_ms ms"
[ "$wow_ms" != none ] || fail "no sound as the WOW! box opened"
plays_whole "the fanfare" "$(heard "$mark" 2.0)" "$WALL_MS"
grep -q '^suoni=true$' "$XDG_CONFIG_HOME/gravicchio/gravicchio.conf" || fail "Suoni is not kept on in the settings file"
xdotool key Return
wait_gone "WOW!"
close_through_frame "$GAME"
wait_exit
[ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
[ -s "$WORK/program.err" ] && fail "standard error is not empty: $(cat "$WORK/program.err")"

echo "-- the audio server restarts during a round: the next knock is heard"
open_round "$BIN"
sleep 1.5
kill "$PULSE_PID"
wait "$PULSE_PID" 2>/dev/null || true
start_pulse gravicchio
start_recording gravicchio
# A brick clicked a second, until one is heard: the game finds the server again by itself.
heard_again=
for i in {1..6}; do
    mark=$(position)
    click_at $((WALL_X + (2 * (i % COLS) + 1) * WALL_W / (2 * COLS))) $((WALL_Y + (2 * (i / COLS) + 1) * WALL_H / (2 * ROWS)))
    ms=$(onset "$mark" 1.0)
    if [ "$ms" != none ]; then
        heard_again=$i
        break
    fi
done
[ -n "$heard_again" ] || fail "no sound after the audio server restarted"
echo "sound again at try $heard_again"
[ -s "$WORK/program.err" ] && fail "standard error is not empty: $(cat "$WORK/program.err")"

echo "-- the audio server stops answering during a round"
kill -STOP "$PULSE_PID"
knock_passes 1 || true
xdotool type --delay 20 "a1b2c3"
close_through_frame "$GAME"
asked=$(now)
ends_within_a_second "the audio server stopped"
kill -CONT "$PULSE_PID"

# A copy of the program beside a damaged sound module: the game plays a round in silence and
# ends as always.
echo "-- a damaged sound module"
MODULE=$(dirname "$BIN")/../lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/gravicchio/sound.so
for damage in "cut in half" FIFO; do
    tree="$WORK/damaged/${damage// /-}"
    mkdir -p "$tree/bin" "$tree/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/gravicchio"
    cp "$BIN" "$tree/bin/gravicchio"
    copy="$tree/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/gravicchio/sound.so"
    if [ "$damage" = FIFO ]; then
        mkfifo "$copy"
    else
        head -c $(($(stat -c %s "$MODULE") / 2)) "$MODULE" >"$copy"
    fi
    open_round "$tree/bin/gravicchio"
    mark=$(position)
    knock_passes 1 || true
    kill -0 "$PROGRAM_PID" 2>/dev/null || fail "$damage: the game ended"
    peak=$(loudest "$mark" "$(awk -v a="$mark" -v b="$(position)" 'BEGIN { printf "%.2f", b - a }')")
    echo "$damage: the round went on, peak $peak"
    awk "BEGIN { exit !($peak < 0.01) }" || fail "$damage: a sound was heard (peak $peak)"
    close_through_frame "$GAME"
    wait_exit
    [ "$PROGRAM_STATUS" -eq 0 ] || fail "$damage: exit status $PROGRAM_STATUS"
    [ -s "$WORK/program.err" ] && fail "$damage: standard error is not empty: $(cat "$WORK/program.err")"
done
echo "1 passed, 0 failed"
