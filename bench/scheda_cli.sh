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
done >"$WORK/runs"
mid=$(( (RUNS + 1) / 2 ))
ms=$(awk '{print $1 * 1000}' "$WORK/runs" | sort -n | sed -n "${mid}p")
mb=$(awk '{printf "%.1f\n", $2 / 1024}' "$WORK/runs" | sort -n | sed -n "${mid}p")
echo "median of $RUNS runs: $ms ms wall-clock, peak resident $mb MB; the PDF: $(stat -c %s "$WORK/s.pdf") bytes"
