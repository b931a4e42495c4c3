#!/usr/bin/env bash
# Random input against the real program for a bounded time (SOAK_SECONDS, 90 by default),
# reproducible from its seed (SOAK_SEED); see soak.py for what it does and checks.
source "$(dirname "$0")/lib.sh"
BIN=$1
# Printing fails at once and says so in a "Stampa" box.
export CUPS_SERVER=/nonexistent/gravicchio-soak-cups.sock
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_CACHE_HOME="$WORK/home/.cache" \
    XDG_DATA_HOME="$WORK/home/.local/share" XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
start_x
# A speech server that takes connections and never answers, for every other start.
export SOAK_SILENT_SPEECH="$WORK/silent-speech.sock"
/usr/bin/python3 "$HERE/silent_speech.py" "$SOAK_SILENT_SPEECH" &
pids+=($!)
/usr/bin/python3 "$HERE/soak.py" "$BIN" "$WORK" || fail "the soak found a fault (standard error of each start in $WORK)"
