#!/usr/bin/env bash
# Started where no graphical desktop can be reached, the program says so in one Italian line
# on standard error and ends with status 1, never with Qt's abort.
set -uo pipefail
BIN=$1
WORK=$(mktemp -d /tmp/gravicchio-nodisplay.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
failed=0
run_case() { # NAME, then env arguments
    local name=$1 status lines
    shift
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u DISPLAY HOME="$WORK" XDG_RUNTIME_DIR="$WORK" XDG_CONFIG_HOME="$WORK" \
        XDG_CACHE_HOME="$WORK" XDG_DATA_HOME="$WORK" "$@" "$BIN" >"$WORK/out" 2>"$WORK/err" </dev/null
    status=$?
    lines=$(wc -l <"$WORK/err")
    if [ "$status" -eq 1 ] && [ "$lines" -eq 1 ] && grep -q "serve un desktop grafico" "$WORK/err"; then
        echo "PASS: $name"
    else
        echo "FAIL: $name: status $status, standard error:" >&2
        cat "$WORK/err" >&2
        failed=1
    fi
}
run_case "DISPLAY unset"
run_case "DISPLAY empty" DISPLAY=
run_case "DISPLAY pointing nowhere" DISPLAY=:999
run_case "xcb asked for, no display" QT_QPA_PLATFORM=xcb
exit $failed
