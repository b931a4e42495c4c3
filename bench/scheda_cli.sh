#!/usr/bin/env bash
# The worksheet written from the command line, as a teacher would: wall-clock time and peak
# resident memory of the whole process (GNU time), median of RUNS runs.
# Usage: bench/scheda_cli.sh build/app/gravicchio [RUNS]
set -euo pipefail
BIN=$1
RUNS=${2:-11}
WORK=$(mktemp -d /tmp/gravicchio-bench-scheda.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
export HOME="$WORK" XDG_CONFIG_HOME="$WORK/config" XDG_RUNTIME_DIR="$WORK/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY
for i in $(seq 1 "$RUNS"); do
    n=$(( (i - 1) % 10 + 1 ))
    /usr/bin/time -f "%e %M" -o "$WORK/t" "$BIN" --scheda "$WORK/s.pdf" --immagine "$n" --livello 5
    cat "$WORK/t"
done | sort -n -k1 | awk -v runs="$RUNS" '
    { t[NR] = $1; m[NR] = $2 }
    END {
        n = asort(m)
        printf "median %.0f ms wall-clock, median peak %.1f MB (of %d runs)\n", t[int((runs + 1) / 2)] * 1000, m[int((n + 1) / 2)] / 1024, runs
    }'
