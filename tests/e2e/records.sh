#!/usr/bin/env bash
# What is kept of the rounds played, end to end: a round typed with two wrong answers then
# exported and compared with what was typed; the grown-ups' view opened alone; a game killed with SIGKILL mid-round keeps every
# event before it; and bad records files (garbage, a folder, another program's database, a
# newer version, the records locked by another program) leave the child playing, are left unchanged,
# and make the export fail with one line and no file.
source "$(dirname "$0")/lib.sh"
BIN=$1
DB="$XDG_DATA_HOME/gravicchio/progressi.sqlite"
CHECK="$HERE/records_check.py"

start_x

# export_records FILE: the export, its status in EXPORT_STATUS, its standard error in $WORK/export.err.
export_records() {
    set +e
    "${PROGRAM_ENV[@]}" "$BIN" --esporta-progressi "$1" >"$WORK/export.out" 2>"$WORK/export.err"
    EXPORT_STATUS=$?
    set -e
}

# 1. A level-1 wall, "h1" and "h2" first (outside the wall, always wrong), then every
# coordinate in turn until "WOW!": each typed pair is an event, a knock-down or a wrong answer.
start_program "$BIN" --livello 1
choose_from_keyboard
typed=(H1 H2)
xdotool type --delay 30 "h1h2"
for pass in {1..20}; do
    for coordinate in A1 A2 B1 B2; do
        xdotool type --delay 30 "${coordinate,,}"
        typed+=("$coordinate")
    done
    xdotool search --onlyvisible --name "^WOW!\$" >/dev/null 2>&1 && break
done
wait_window "WOW!" >/dev/null
xdotool key Return
wait_gone "WOW!"
close_through_frame "$GAME"
wait_exit
[ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
[ -s "$WORK/program.err" ] && fail "standard error: $(cat "$WORK/program.err")"
export_records "$WORK/round.csv"
[ "$EXPORT_STATUS" -eq 0 ] || fail "export status $EXPORT_STATUS: $(cat "$WORK/export.err")"
python3 "$CHECK" round "$WORK/round.csv" "$(hostname)" "$(id -un)" "${typed[@]}" || fail "the exported round"
echo "a typed round with two wrong answers exported as played"

# The grown-ups' view alone opens on the records and ends as the game does: closed, or told to
# by the desktop's session (SIGTERM) or Ctrl+C (SIGINT).
for how in close TERM INT; do
    start_program "$BIN" --progressi
    VIEW=$(wait_window "Progressi")
    if [ "$how" = close ]; then close_through_frame "$VIEW"; else kill -"$how" "$PROGRAM_PID"; fi
    wait_exit
    [ "$PROGRAM_STATUS" -eq 0 ] || fail "--progressi, $how: exit status $PROGRAM_STATUS"
    [ -s "$WORK/program.err" ] && fail "--progressi, $how: standard error: $(cat "$WORK/program.err")"
done

# 2. SIGKILL mid-round: three wrong answers, seen in the file while the game runs, are there
# after the kill, in a file that is whole.
start_program "$BIN"
choose_from_keyboard
xdotool type --delay 30 "h1h2h3"
for i in {1..100}; do
    export_records "$WORK/running.csv"
    [ "$EXPORT_STATUS" -eq 0 ] && [ "$(grep -c ',wrong,' "$WORK/running.csv")" -ge 5 ] && break
    sleep 0.1
done
[ "$(grep -c ',wrong,' "$WORK/running.csv")" -ge 5 ] || fail "the wrong answers were not in the file while playing"
kill -KILL "$PROGRAM_PID"
wait "$PROGRAM_PID" 2>/dev/null || true
export_records "$WORK/killed.csv"
[ "$EXPORT_STATUS" -eq 0 ] || fail "export after the kill: $(cat "$WORK/export.err")"
python3 "$CHECK" killed "$WORK/killed.csv" "$DB" || fail "the killed round"
echo "a round killed with SIGKILL keeps its events"

# 3. Bad files in the records' place.
for f in "$DB" "$DB-wal" "$DB-shm"; do [ -e "$f" ] && mv "$f" "$WORK/good${f#"$DB"}"; done
for kind in garbage folder other newer locked; do
    rm -rf "$DB" "$DB-wal" "$DB-shm"
    case $kind in
    garbage) head -c 20000 /dev/urandom >"$DB" ;;
    folder) mkdir -p "$DB/inside" ;;
    locked) for f in "$WORK"/good*; do cp "$f" "$DB${f#"$WORK/good"}"; done ;;
    *) python3 "$CHECK" make "$DB" "$kind" ;;
    esac
    # The records' content: the bytes, or for the game's own database (locked) its rows, which a
    # checkpoint of the write-ahead log may move between files.
    snapshot() {
        if [ "$kind" = locked ]; then python3 "$CHECK" dump "$DB"; else
            find "$(dirname "$DB")" -type f -print0 | sort -z | xargs -0 sha256sum
            find "$(dirname "$DB")" | sort
        fi
    }
    before=$(snapshot)
    if [ "$kind" = locked ]; then
        coproc LOCK { python3 "$CHECK" lock "$DB"; }
        read -r ready <&"${LOCK[0]}"
        [ "$ready" = locked ] || fail "the lock was not taken"
    fi
    start_program "$BIN"
    choose_from_keyboard
    window_origin "$GAME"
    xdotool type --delay 30 "h1a1a2b1"
    kill -0 "$PROGRAM_PID" || fail "$kind: the game ended"
    close_through_frame "$GAME"
    closed=$(date +%s%N)
    wait_exit
    took=$((($(date +%s%N) - closed) / 1000000))
    [ "$PROGRAM_STATUS" -eq 0 ] || fail "$kind: exit status $PROGRAM_STATUS"
    [ "$took" -lt 1000 ] || fail "$kind: the game took $took ms to end"
    [ -s "$WORK/program.err" ] && fail "$kind: standard error: $(cat "$WORK/program.err")"
    export_records "$WORK/bad.csv"
    if [ "$kind" = locked ]; then
        kill "$LOCK_PID" 2>/dev/null || true
        wait "$LOCK_PID" 2>/dev/null || true
    fi
    after=$(snapshot)
    [ "$before" = "$after" ] || fail "$kind: the files changed: $before / $after"
    if [ "$kind" = locked ]; then
        # A writer's lock does not keep readers out of a database in WAL mode: the export reads.
        [ "$EXPORT_STATUS" -eq 0 ] || fail "locked: export status $EXPORT_STATUS: $(cat "$WORK/export.err")"
        echo "locked: played on, ended $took ms after the close, left unchanged, exported"
        continue
    fi
    [ "$EXPORT_STATUS" -eq 2 ] || fail "$kind: export status $EXPORT_STATUS"
    [ "$(wc -l <"$WORK/export.err")" -eq 1 ] || fail "$kind: export said: $(cat "$WORK/export.err")"
    [ -e "$WORK/bad.csv" ] && fail "$kind: the export left a file"
    echo "$kind: played on, ended $took ms after the close, left unchanged, export refused: $(cat "$WORK/export.err")"
done
echo "1 passed, 0 failed"
