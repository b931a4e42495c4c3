#!/usr/bin/env bash
# End to end: started with no runtime folder named (su, sudo, ssh, cron), the program says
# nothing on standard error and makes nothing outside the user's own folders, whatever TMPDIR
# holds: a folder of its own in the user's cache, for the user alone, stands in while Qt starts.
source "$(dirname "$0")/lib.sh"
BIN=$1

start_x
before=$(ls -d /runtime-* 2>/dev/null || true)
unset XDG_RUNTIME_DIR
export TMPDIR="$WORK/no-tmp"
start_program "$BIN"
wait_window "Il tema" >/dev/null
kill -TERM "$PROGRAM_PID"
wait_exit
[ "$PROGRAM_STATUS" -eq 0 ] || fail "ended with status $PROGRAM_STATUS"
[ ! -s "$WORK/program.err" ] || fail "said on standard error: $(cat "$WORK/program.err")"
[ ! -e "$TMPDIR" ] || fail "the missing temporary folder was made: $(ls -R "$TMPDIR")"
[ "$(ls -d /runtime-* 2>/dev/null || true)" = "$before" ] || fail "a runtime folder was made at the root"
own="$XDG_CACHE_HOME/gravicchio/runtime"
[ "$(stat -c %a "$own")" = 700 ] || fail "the folder standing in is not the user's alone: $(stat -c %a "$own")"
echo "PASS: no runtime folder: nothing said, nothing made outside the user's folders"
