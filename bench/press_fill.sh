#!/usr/bin/env bash
# A press on the white ground up to the fill on the X server, against showing a ready layer,
# at one and at two times scale (QT_SCALE_FACTOR=2), side by side: bench_print's end-to-end
# cases in a private X server large enough for the doubled window. Each run is one process;
# the scales (and the builds, when another is given) are taken in turns, and the medians of
# the runs are shown.
# Usage: bench/press_fill.sh build/bench/bench_print [RUNS] [ANOTHER-BENCH_PRINT]
source "$(dirname "$0")/../tests/e2e/lib.sh"
SCREEN_W=3200
SCREEN_H=2400
BENCHES=("$1")
[ -n "${3:-}" ] && BENCHES+=("$3")
RUNS=${2:-5}

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

start_x
declare -A press ready
for i in $(seq 1 "$RUNS"); do
    for b in "${!BENCHES[@]}"; do
        for scale in 1 2; do
            out=$(QT_SCALE_FACTOR=$scale "${BENCHES[$b]}" --benchmark_filter='Visible' \
                --benchmark_format=csv 2>/dev/null)
            press[$b,$scale]+="$(echo "$out" | awk -F, '/^"pressToFillVisible/ { print $3 }') "
            ready[$b,$scale]+="$(echo "$out" | awk -F, '/^"readyLayerVisible/ { print $3 }') "
        done
    done
done
for b in "${!BENCHES[@]}"; do
    echo "${BENCHES[$b]}, medians of $RUNS runs (ms):"
    for scale in 1 2; do
        p=$(printf '%s\n' ${press[$b,$scale]} | median)
        r=$(printf '%s\n' ${ready[$b,$scale]} | median)
        awk -v s="$scale" -v p="$p" -v r="$r" \
            'BEGIN { printf "  scale %s: press to fill %.2f, ready layer %.2f, ratio %.2f\n", s, p, r, p / r }'
        echo "    press runs: ${press[$b,$scale]}"
        echo "    ready runs: ${ready[$b,$scale]}"
    done
done
