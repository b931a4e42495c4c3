#!/usr/bin/env bash
# How much printing one page raises the game's peak memory (VmHWM): the real program in its
# own X server prints through its menu to a private cupsd with a PDF queue, and its peak
# resident size is read before the print and once the page has come out.
# Usage: bench/print_memory.sh build/app/gravicchio [ROUNDS]
source "$(dirname "$0")/../tests/e2e/lib.sh"
source "$(dirname "$0")/../tests/e2e/cups.sh"
BIN=$1
ROUNDS=${2:-3}

peak_kb() { awk '/^VmHWM:/ {print $2}' "/proc/$PROGRAM_PID/status"; }
rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$PROGRAM_PID/status"; }

start_cupsd
start_x
open_round "$BIN"
knock_passes 1 || true
sleep 1
before=$(peak_kb)
echo "before printing: peak ${before} kB, resident $(rss_kb) kB"
for i in $(seq 1 "$ROUNDS"); do
    started=$(date +%s.%N)
    xdotool key alt+s
    pdf=$(wait_pdf 60) || fail "no PDF came out"
    done_at=$(date +%s.%N)
    size=$(stat -c %s "$pdf")
    rm -f "$pdf"
    # The next print is taken once the print thread has seen its job through.
    sleep 3
    echo "print $i: page out after $(awk "BEGIN { printf \"%.2f\", $done_at - $started }") s, PDF $size bytes," \
        "peak $(peak_kb) kB, resident $(rss_kb) kB"
done
after=$(peak_kb)
echo "peak memory raised by printing: $(((after - before) / 1024)) MB ($((after - before)) kB) over $ROUNDS pages"
close_through_frame "$GAME"
wait_exit
