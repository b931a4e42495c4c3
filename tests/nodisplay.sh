#!/usr/bin/env bash
# Started where no graphical desktop can be reached, the program says so in one Italian line
# on standard error and ends with status 1, never with Qt's abort. Where only a Wayland
# compositor is up, a platform list that names X11 first still finds it, and so do Qt's
# plugins where QT_PLUGIN_PATH or QT_QPA_PLATFORM_PLUGIN_PATH put them.
set -uo pipefail
BIN=$1
WORK=$(mktemp -d /tmp/gravicchio-nodisplay.XXXXXX)
RUN="$WORK/runtime"
mkdir -p "$RUN" && chmod 700 "$RUN"
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$WORK"
}
trap cleanup EXIT
failed=0
# Runs a command with no desktop named, everything in the test's folder and an Italian
# desktop's language (as a command, not a function, so that a program started in the
# background has its own pid in $!).
in_clean_env=(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u DISPLAY -u XDG_SESSION_TYPE -u WAYLAND_SOCKET HOME="$WORK"
    XDG_RUNTIME_DIR="$RUN" XDG_CONFIG_HOME="$WORK" XDG_CACHE_HOME="$WORK" XDG_DATA_HOME="$WORK"
    SPEECHD_ADDRESS="unix_socket:$WORK/no-speech.sock" LANGUAGE=it LANG=C.UTF-8)
run_case() { # NAME, then env arguments
    local name=$1 status lines
    shift
    "${in_clean_env[@]}" "$@" "${wrap[@]}" "$BIN" >"$WORK/out" 2>"$WORK/err" </dev/null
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
wrap=()
run_case "no X and no Wayland"
run_case "DISPLAY empty" DISPLAY=
run_case "DISPLAY pointing nowhere" DISPLAY=:999
run_case "xcb asked for, no display" QT_QPA_PLATFORM=xcb
run_case "WAYLAND_DISPLAY naming no socket" WAYLAND_DISPLAY=gravicchio-none XDG_SESSION_TYPE=wayland
run_case "wayland asked for, no compositor" QT_QPA_PLATFORM=wayland
run_case "a list, nothing up" "QT_QPA_PLATFORM=xcb;wayland" WAYLAND_DISPLAY=gravicchio-none
# A socket left behind by a compositor that has ended: the file is there, nobody answers.
python3 -c 'import socket,sys; s=socket.socket(socket.AF_UNIX); s.bind(sys.argv[1])' "$RUN/stale-0"
run_case "stale Wayland socket" WAYLAND_DISPLAY=stale-0

# A scale that leaves no usable window: one line naming the variable, status 1, before any
# window (the offscreen platform stands for a desktop that works).
for scale in 0 -1 0.1 NaN inf 1e9 100; do
    # A window that opened would never end by itself: timeout ends it (status 124).
    "${in_clean_env[@]}" QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR="$scale" timeout 20 "$BIN" >"$WORK/out" \
        2>"$WORK/err" </dev/null
    status=$?
    if [ "$status" -eq 1 ] && [ "$(wc -l <"$WORK/err")" -eq 1 ] && grep -q "QT_SCALE_FACTOR=$scale " "$WORK/err"; then
        echo "PASS: QT_SCALE_FACTOR=$scale"
    else
        echo "FAIL: QT_SCALE_FACTOR=$scale: status $status, standard error:" >&2
        cat "$WORK/err" >&2
        failed=1
    fi
done

# Only a Wayland compositor is up (weston, headless, in this test's own runtime folder).
if ! command -v weston >/dev/null; then
    echo "FAIL: weston is not installed" >&2
    exit 1
fi
"${in_clean_env[@]}" weston --backend=headless-backend.so --socket=gravicchio-w --no-config --idle-time=0 \
    --log="$WORK/weston.log" </dev/null >/dev/null 2>&1 &
pids+=($!)
for _ in {1..100}; do
    [ -S "$RUN/gravicchio-w" ] && break
    sleep 0.1
done
[ -S "$RUN/gravicchio-w" ] || {
    echo "FAIL: weston did not start" >&2
    cat "$WORK/weston.log" >&2
    exit 1
}
run_case "xcb asked for, only Wayland up" QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY=gravicchio-w
# The compositor is up but Qt's Wayland plugin is missing: in a mount namespace of its own the
# program sees a platform folder holding the X11 plugin alone.
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
mkdir -p "$WORK/platforms"
cp "$plugins/platforms/libqxcb.so" "$WORK/platforms/"
wrap=(unshare --mount --propagation private sh -c 'mount --bind "$0" "$1" && exec "$2"' "$WORK/platforms"
    "$plugins/platforms")
if [ "$(id -u)" -eq 0 ] && "${wrap[@]}" true 2>/dev/null; then
    run_case "Wayland up, its plugin missing" WAYLAND_DISPLAY=gravicchio-w XDG_SESSION_TYPE=wayland
else
    echo "(the missing Wayland plugin is left to the unit test: no mount namespace here without root)"
fi
wrap=()

# runs_on NAME, then env arguments: the program starts and runs until it is told to end,
# without the no-desktop line.
runs_on() {
    local name=$1 program
    shift
    "${in_clean_env[@]}" "$@" "${wrap[@]}" "$BIN" >"$WORK/out" 2>"$WORK/err" </dev/null &
    program=$!
    pids+=("$program")
    sleep 3
    if kill -0 "$program" 2>/dev/null && ! grep -q "serve un desktop grafico" "$WORK/err"; then
        echo "PASS: $name"
    else
        echo "FAIL: $name: the program ended; standard error:" >&2
        cat "$WORK/err" >&2
        failed=1
    fi
    kill "$program" 2>/dev/null
    wait "$program" 2>/dev/null
}

# X11 first in the list, Wayland the only one up: the program runs on Wayland until it is told to end.
runs_on "xcb;wayland with only Wayland up" "QT_QPA_PLATFORM=xcb;wayland" WAYLAND_DISPLAY=gravicchio-w

# Qt's plugins found only where QT_PLUGIN_PATH or QT_QPA_PLATFORM_PLUGIN_PATH say, Qt's own
# platform folder empty (in a mount namespace): the program runs as Qt would.
mkdir -p "$WORK/empty" "$WORK/qt/platforms"
cp "$plugins/platforms/"*.so "$WORK/qt/platforms/"
wrap=(unshare --mount --propagation private sh -c 'mount --bind "$0" "$1" && exec "$2"' "$WORK/empty"
    "$plugins/platforms")
if [ "$(id -u)" -eq 0 ] && "${wrap[@]}" true 2>/dev/null; then
    runs_on "Wayland's plugin through QT_PLUGIN_PATH" WAYLAND_DISPLAY=gravicchio-w XDG_SESSION_TYPE=wayland \
        QT_PLUGIN_PATH="$WORK/qt"
    runs_on "Wayland's plugin through QT_QPA_PLATFORM_PLUGIN_PATH" WAYLAND_DISPLAY=gravicchio-w \
        XDG_SESSION_TYPE=wayland QT_QPA_PLATFORM_PLUGIN_PATH="$WORK/qt/platforms"
    run_case "no plugin anywhere" WAYLAND_DISPLAY=gravicchio-w XDG_SESSION_TYPE=wayland
else
    echo "(plugins through QT_PLUGIN_PATH are left to the unit test: no mount namespace here without root)"
fi
wrap=()
exit $failed
