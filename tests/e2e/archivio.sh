#!/usr/bin/env bash
# The school's server, with the real program: two games at once as two machines, both on the
# server; the server stopped in the middle of a round and started again (every event there
# once); a server that accepts connections and never answers (the game ends within a second of
# its close, and the next run sends what waited); a wrong password (the game plays on, the
# events wait, the export says the server refuses the login).
source "$(dirname "$0")/lib.sh"
source "$HERE/pg.sh"
BIN=$1

start_pg
"${PROGRAM_ENV[@]}" "$BIN" --prepara-archivio "host=$PGHOST dbname=gravicchio user=pgadmin" >"$WORK/prepare.out" 2>&1 ||
    fail "--prepara-archivio: $(cat "$WORK/prepare.out")"
pg_login aula1 "segreto uno" gravicchio_gioco
pg_login aula3 "segreto tre" gravicchio_gioco
pg_login maestra "segreto maestra" gravicchio_insegnante
# aula3's machine keeps a password that is not the one.
sed -i 's/:aula3:.*/:aula3:sbagliato/' "$PGPASSFILE"

# use_server LOGIN: the user's settings name the school's server under that login.
use_server() {
    mkdir -p "$XDG_CONFIG_HOME/gravicchio"
    printf '[General]\narchivio = "host=%s dbname=gravicchio user=%s"\n' "$PGHOST" "$1" >"$XDG_CONFIG_HOME/gravicchio/gravicchio.conf"
}
# on_server SQL: the rows of a query as the administrator sees them.
on_server() { pg_sql "$1"; }
# wait_server_events N [SECONDS]: waits until the server holds N events.
wait_server_events() {
    local i
    for ((i = 1; i <= (${2:-15} * 10); i++)); do
        [ "$(on_server "SELECT count(*) FROM gravicchio.events")" = "$1" ] && return 0
        sleep 0.1
    done
    fail "the server holds $(on_server "SELECT count(*) FROM gravicchio.events") events, not $1"
}
# outbox FILE: the writes waiting in a machine's file.
outbox() { python3 -c 'import sqlite3, sys; print(sqlite3.connect(sys.argv[1]).execute("SELECT count(*) FROM outbox").fetchone()[0])' "$1"; }
# every event once, each round's events numbered 1 to n.
check_once() {
    [ -z "$(on_server "SELECT round FROM gravicchio.events GROUP BY round HAVING max(seq) <> count(*) OR min(seq) <> 1")" ] ||
        fail "$1: a round's events are missing or doubled on the server"
}

start_x
use_server aula1

# 1. Two machines at once: this one, and another with a name and a file of its own.
start_program "$BIN" --livello 1
choose_from_keyboard
A_PID=$PROGRAM_PID
A_GAME=$GAME
xdotool type --delay 30 "h1h2"
wait_server_events 2
if [ "$(id -u)" -eq 0 ] && unshare -u true 2>/dev/null; then
    OTHER=aula-2
    start_program env XDG_DATA_HOME="$WORK/aula-2" unshare -u sh -c 'hostname aula-2 && exec "$0" "$@"' "$BIN" --livello 1
else
    OTHER=$(hostname)
    start_program env XDG_DATA_HOME="$WORK/aula-2" "$BIN" --livello 1
fi
choose_from_keyboard
# Two game windows of the same name: this one is the other program's.
GAME=$(xdotool search --onlyvisible --all --pid "$PROGRAM_PID" --name '^Il gravicchio$' | head -n1)
xdotool type --delay 30 "h3h4h5"
wait_server_events 5
close_through_frame "$GAME"
closed=$(date +%s%N)
wait_exit
took=$((($(date +%s%N) - closed) / 1000000))
[ "$PROGRAM_STATUS" -eq 0 ] && [ "$took" -lt 1000 ] || fail "the other machine: status $PROGRAM_STATUS, $took ms"
PROGRAM_PID=$A_PID
close_through_frame "$A_GAME"
asked=$(now)
ends_within_a_second "this machine"
machines=$(on_server "SELECT string_agg(DISTINCT machine, ' ' ORDER BY machine) FROM gravicchio.rounds")
[ "$OTHER" = "$(hostname)" ] || [ "$machines" = "$(printf '%s\n' aula-2 "$(hostname)" | sort | tr '\n' ' ' | sed 's/ $//')" ] ||
    fail "the machines on the server: $machines"
check_once "two machines"
# The teacher's export reads the server: both machines' rounds, the same columns.
use_server maestra
"${PROGRAM_ENV[@]}" "$BIN" --esporta-progressi "$WORK/school.csv" 2>"$WORK/export.err" || fail "the teacher's export: $(cat "$WORK/export.err")"
head -n1 "$WORK/school.csv" | grep -q '^round,machine,user,child,started,level,picture,columns,rows,ended,seq,ms,kind,target,answer' ||
    fail "the export's header"
[ "$(grep -c ',wrong,' "$WORK/school.csv")" -eq 5 ] || fail "the export: $(cat "$WORK/school.csv")"
grep -q ",aula-2,\|^[^,]*,$OTHER," "$WORK/school.csv" || fail "the other machine is not in the export"
echo "two machines at once: $machines, every event once, exported by the teacher"

# 2. The server stopped in the middle of a round, cutting every connection, and started again.
use_server aula1
start_program "$BIN" --livello 1
choose_from_keyboard
xdotool type --delay 30 "h1"
wait_server_events 6
stop_pg immediate
xdotool type --delay 30 "h2h3"
# Kept here at once.
DB="$XDG_DATA_HOME/gravicchio/progressi.sqlite"
for i in {1..50}; do [ "$(outbox "$DB")" -ge 2 ] && break; sleep 0.1; done
[ "$(outbox "$DB")" -ge 2 ] || fail "the events did not wait in the outbox"
resume_pg
xdotool type --delay 30 "h4"
wait_server_events 9 20
check_once "the server stopped and started again"
close_through_frame "$GAME"
asked=$(now)
ends_within_a_second "after the server came back"
[ "$(outbox "$DB")" -eq 0 ] || fail "the outbox still holds $(outbox "$DB") writes"
echo "the server stopped mid-round and started again: every event there once"

# 3. A server that takes connections and never answers.
freeze_pg
start_program "$BIN" --livello 1
choose_from_keyboard
xdotool type --delay 30 "h1h2"
for i in {1..50}; do [ "$(outbox "$DB")" -ge 3 ] && break; sleep 0.1; done
close_through_frame "$GAME"
asked=$(now)
ends_within_a_second "a server that never answers"
thaw_pg
[ "$(outbox "$DB")" -ge 4 ] || fail "the frozen server's writes are not in the outbox"
# The next run sends them.
start_program "$BIN" --livello 1
choose_from_keyboard
wait_server_events 11 20
check_once "the frozen server"
close_through_frame "$GAME"
asked=$(now)
ends_within_a_second "the run after"
echo "a server that never answers: the game ended at once, the next run sent the events"

# 4. A wrong password: the game plays on, the events wait, the export says why.
use_server aula3
start_program env XDG_DATA_HOME="$WORK/aula-3" "$BIN" --livello 1
choose_from_keyboard
xdotool type --delay 30 "h1h2"
for i in {1..50}; do [ "$(outbox "$WORK/aula-3/gravicchio/progressi.sqlite")" -ge 3 ] && break; sleep 0.1; done
[ "$(outbox "$WORK/aula-3/gravicchio/progressi.sqlite")" -ge 3 ] || fail "a wrong password: the events are not kept"
close_through_frame "$GAME"
asked=$(now)
ends_within_a_second "a wrong password"
wait_server_events 11
set +e
"${PROGRAM_ENV[@]}" "$BIN" --esporta-progressi "$WORK/refused.csv" 2>"$WORK/export.err"
status=$?
set -e
[ "$status" -eq 2 ] && [ ! -e "$WORK/refused.csv" ] && grep -q "rifiuta l'accesso" "$WORK/export.err" ||
    fail "a wrong password: export status $status: $(cat "$WORK/export.err")"
echo "a wrong password: played on, events kept here, the export says: $(cat "$WORK/export.err")"
echo "1 passed, 0 failed"
