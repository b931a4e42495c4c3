#!/usr/bin/env bash
# "OK !" to the painted game window, and a press on the white ground to the fill shown by the
# X server, for the walls of level 3 and level 5, in a window as designed and full screen on a
# 1920 x 1080 screen (the client area enlarged to fill the screen's height under the menu bar):
# bench_print's openGameWindow and pressToFillVisible in a private 1920 x 1080 X server. The
# level and full screen come from a settings file of the run's own. Each run is one process; the four cases are taken in turns, and the
# medians of the runs are shown side by side.
# Usage: bench/levels_fullscreen.sh build/bench/bench_print [RUNS]
source "$(dirname "$0")/../tests/e2e/lib.sh"
SCREEN_W=1920
SCREEN_H=1080
BENCH=$1
RUNS=${2:-5}
CASES=("3 false" "5 false" "3 true" "5 true")

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

for level in 3 5; do
    for full in false true; do
        mkdir -p "$WORK/level$level$full/gravicchio"
        printf '[General]\nlivello=%s\nschermoIntero=%s\n' "$level" "$full" >"$WORK/level$level$full/gravicchio/gravicchio.conf"
    done
done

start_x
declare -A open press
for i in $(seq 1 "$RUNS"); do
    for c in "${CASES[@]}"; do
        read -r level full <<<"$c"
        # One benchmark a process: the CSV report wants the same counters in every row.
        for b in openGameWindow pressToFillVisible; do
            out=$(XDG_CONFIG_HOME="$WORK/level$level$full" "$BENCH" \
                --benchmark_filter="^$b" --benchmark_format=csv 2>/dev/null)
            time=$(echo "$out" | awk -F, -v b="\"$b" 'index($1, b) == 1 { print $3 }')
            if [ "$b" = openGameWindow ]; then open[$c]+="$time "; else press[$c]+="$time "; fi
        done
    done
done
echo "$BENCH, medians of $RUNS runs (ms), on a ${SCREEN_W}x$SCREEN_H X server:"
printf '  %-30s %14s %16s\n' "" "OK ! to window" "press to fill"
for c in "${CASES[@]}"; do
    read -r level full <<<"$c"
    if [ "$full" = false ]; then where="in a window"; else where="full screen"; fi
    o=$(printf '%s\n' ${open[$c]} | median)
    p=$(printf '%s\n' ${press[$c]} | median)
    printf '  %-30s %14.2f %16.2f\n' "level $level, $where" "$o" "$p"
done
for c in "${CASES[@]}"; do
    echo "  runs, level/full screen $c: OK ! ${open[$c]}; press ${press[$c]}"
done
