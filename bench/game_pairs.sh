#!/usr/bin/env bash
# bench_print's cases matching a filter, each build and each scale in a process of its own,
# taken in turns (so that a busy machine weighs on all alike), in a private X server large
# enough for a doubled window; the median of each case over the runs, of the time as the
# clock goes and of the processor time of the program's main thread (steadier on a busy machine).
# Usage: [SCALES="1 2"] bench/game_pairs.sh FILTER [RUNS] BENCH_PRINT [ANOTHER-BENCH_PRINT]
source "$(dirname "$0")/../tests/e2e/lib.sh"
SCREEN_W=3200
SCREEN_H=2400
FILTER=$1
RUNS=${2:-5}
BENCHES=("$3")
[ -n "${4:-}" ] && BENCHES+=("$4")
SCALES=${SCALES:-1}

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

start_x
declare -A times cpus
cases=()
for i in $(seq 1 "$RUNS"); do
    for b in "${!BENCHES[@]}"; do
        for scale in $SCALES; do
            out=$(QT_SCALE_FACTOR=$scale "${BENCHES[$b]}" --benchmark_filter="$FILTER" \
                --benchmark_format=csv 2>>"$WORK/bench.err") || echo "a run of ${BENCHES[$b]} ended with status $?" >&2
            while IFS=, read -r name _ time cpu _; do
                name=${name//\"/}
                if [ -z "${times[0,$scale,$name]:-}" ] && [ "$b" = 0 ]; then cases+=("$scale,$name"); fi
                times[$b,$scale,$name]+="$time "
                cpus[$b,$scale,$name]+="$cpu "
            done < <(echo "$out" | grep '^"')
        done
    done
done
for c in "${cases[@]}"; do
    scale=${c%%,*}
    name=${c#*,}
    line="scale $scale $name:"
    for b in "${!BENCHES[@]}"; do
        line+=" $(printf '%s\n' ${times[$b,$scale,$name]} | median) ms ($(printf '%s\n' ${cpus[$b,$scale,$name]} | median) ms CPU)"
    done
    echo "$line"
    for b in "${!BENCHES[@]}"; do
        echo "    ${BENCHES[$b]}: ${times[$b,$scale,$name]}| CPU ${cpus[$b,$scale,$name]}"
    done
done
