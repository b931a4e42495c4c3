#!/usr/bin/env bash
# "OK !" to the painted game window, and a press on the white ground to the fill shown by the
# X server, for the walls of level 3 and level 5, in a window as designed and enlarged as full
# screen enlarges it on a 1920 x 1080 screen (QT_SCALE_FACTOR=1.862, the game window's client
# area with its menu bar filling the screen's height): bench_print's openGameWindow and
# pressToFillVisible in a private 1920 x 1080 X server. The level comes from a settings file
# of the run's own. Each run is one process; the four cases are taken in turns, and the
# medians of the runs are shown side by side.
# Usage: bench/levels_fullscreen.sh build/bench/bench_print [RUNS]
source "$(dirname "$0")/../tests/e2e/lib.sh"
SCREEN_W=1920
SCREEN_H=1080
BENCH=$1
RUNS=${2:-5}
FULL=$(awk -v sw=$SCREEN_W -v sh=$SCREEN_H 'BEGIN { f = sw / 792; if (sh / 580 < f) f = sh / 580; printf "%.3f", f }')
CASES=("3 1" "5 1" "3 $FULL" "5 $FULL")

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

for level in 3 5; do
    mkdir -p "$WORK/level$level/gravicchio"
    printf '[General]\nlivello=%s\n' "$level" >"$WORK/level$level/gravicchio/gravicchio.conf"
done

start_x
declare -A open press
for i in $(seq 1 "$RUNS"); do
    for c in "${CASES[@]}"; do
        read -r level scale <<<"$c"
        # One benchmark a process: the CSV report wants the same counters in every row.
        for b in openGameWindow pressToFillVisible; do
            out=$(XDG_CONFIG_HOME="$WORK/level$level" QT_SCALE_FACTOR=$scale "$BENCH" \
                --benchmark_filter="^$b" --benchmark_format=csv 2>/dev/null)
            time=$(echo "$out" | awk -F, -v b="\"$b" 'index($1, b) == 1 { print $3 }')
            if [ "$b" = openGameWindow ]; then open[$c]+="$time "; else press[$c]+="$time "; fi
        done
    done
done
echo "$BENCH, medians of $RUNS runs (ms), on a ${SCREEN_W}x$SCREEN_H X server:"
printf '  %-30s %14s %16s\n' "" "OK ! to window" "press to fill"
for c in "${CASES[@]}"; do
    read -r level scale <<<"$c"
    if [ "$scale" = 1 ]; then where="in a window"; else where="full screen (x$scale)"; fi
    o=$(printf '%s\n' ${open[$c]} | median)
    p=$(printf '%s\n' ${press[$c]} | median)
    printf '  %-30s %14.2f %16.2f\n' "level $level, $where" "$o" "$p"
done
for c in "${CASES[@]}"; do
    echo "  runs, level/scale $c: OK ! ${open[$c]}; press ${press[$c]}"
done
