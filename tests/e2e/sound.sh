#!/usr/bin/env bash
# End to end with the game's sounds: a PulseAudio of the test's own with a null sink whose
# monitor is recorded, and no speech server, so that only the sounds are heard. A knock-down
# is heard within 150 ms of its click, a wrong brick and the "WOW!" box each give a sound, and
# with "Suoni" off a wall comes down in silence. Then the audio server stops answering in the
# middle of a round, and the program still ends within a second of its window closing.
source "$(dirname "$0")/lib.sh"
BIN=$1

start_pulse gravicchio
resume_pulse() {
    kill -CONT "$PULSE_PID" 2>/dev/null || true
    cleanup
}
trap resume_pulse EXIT

start_recording gravicchio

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
for r in $(seq 0 $((ROWS - 1))); do
    for c in $(seq 0 $((COLS - 1))); do
        mark=$(position)
        click_at $((WALL_X + (2 * c + 1) * WALL_W / (2 * COLS))) $((WALL_Y + (2 * r + 1) * WALL_H / (2 * ROWS)))
        ms=$(onset "$mark" 0.9)
        import -window root "$WORK/now.png"
        now_left=$(bricks_left "$WORK/now.png")
        if [ "$now_left" -lt "$left" ]; then
            echo "knock-down: sound after $ms ms"
            [ -z "$knock_ms" ] && knock_ms=$ms
        else
            echo "wrong brick: sound after $ms ms"
            [ -z "$wrong_ms" ] && wrong_ms=$ms
        fi
        left=$now_left
        [ -n "$knock_ms" ] && [ -n "$wrong_ms" ] && break 2
    done
done
[ -n "$knock_ms" ] || fail "no brick fell"
[ "$knock_ms" != none ] || fail "no sound for a knock-down"
[ "$knock_ms" -le 150 ] || fail "the knock-down was heard after $knock_ms ms"
[ -n "$wrong_ms" ] && [ "$wrong_ms" != none ] || fail "no sound for a wrong brick"

echo "-- Suoni off: the wall comes down to its last brick in silence"
xdotool key alt+u
sleep 1
quiet_from=$(position)
LETTERS=(a b c d e)
while [ "$left" -gt 1 ]; do
    for r in $(seq 1 $ROWS); do
        for c in $(seq 1 $COLS); do
            # Typed, a coordinate knocks its brick down when it is the target.
            xdotool type --delay 20 "${LETTERS[r - 1]}$c"
            if [ "$left" -le 3 ]; then
                # Near the end, what was typed is seen on the screen before the next key: with
                # two standing, a knock-down is waited for up to a second, however busy the
                # machine, so that the last brick is never typed away unseen.
                for i in $(seq 1 $((left <= 2 ? 10 : 1))); do
                    sleep 0.15
                    import -window root "$WORK/now.png"
                    now_left=$(bricks_left "$WORK/now.png")
                    [ "$now_left" -lt "$left" ] && break
                done
                left=$now_left
                [ "$left" -le 1 ] && break 2
            fi
        done
    done
    import -window root "$WORK/now.png"
    left=$(bricks_left "$WORK/now.png")
done
xdotool search --onlyvisible --name "^WOW!\$" >/dev/null 2>&1 && fail "the last brick fell too early"
quiet_for=$(awk -v a="$quiet_from" -v b="$(position)" 'BEGIN { printf "%.2f", b - a }')
while_off=$(loudest "$quiet_from" "$quiet_for")
echo "peak with Suoni off over $quiet_for s: $while_off"
awk "BEGIN { exit !($while_off < 0.01) }" || fail "sound while Suoni was off (peak $while_off)"

echo "-- Suoni on: the last brick falls and the WOW! box opens with its sound"
xdotool key alt+u
sleep 1
box=$(convert "$WORK/now.png" -fuzz 15% -fill black +opaque "rgb(245,170,40)" -format "%@" info:)
read -r bw bh bx by < <(echo "$box" | tr 'x+' '   ')
mark=$(position)
click_at $((bx + bw / 2)) $((by + bh / 2))
wow_ms=$(onset "$mark" 1.0)
wait_window "WOW!" >/dev/null
echo "WOW!: sound after $wow_ms ms"
[ "$wow_ms" != none ] || fail "no sound as the WOW! box opened"
grep -q '^suoni=true$' "$XDG_CONFIG_HOME/gravicchio/gravicchio.conf" || fail "Suoni is not kept on in the settings file"
xdotool key Return
wait_gone "WOW!"
close_through_frame "$GAME"
wait_exit
[ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
[ -s "$WORK/program.err" ] && fail "standard error is not empty: $(cat "$WORK/program.err")"

echo "-- the audio server stops answering during a round"
open_round "$BIN"
wait_sound_output
kill -STOP "$PULSE_PID"
knock_passes 1 || true
xdotool type --delay 20 "a1b2c3"
close_through_frame "$GAME"
asked=$(now)
ends_within_a_second "the audio server stopped"
kill -CONT "$PULSE_PID"
echo "1 passed, 0 failed"
