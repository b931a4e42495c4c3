#!/usr/bin/env bash
# The school's server, tested against a PostgreSQL 15 of the test's own: the server made ready
# by the program (--prepara-archivio, twice: the second finds it ready), logins of the game's
# and the teacher's roles, then tst_archivio against them (and the server's administrator in
# GRAVICCHIO_ADMIN, for its settings). Arguments: the program, the test, and any of the test's
# own (the functions to run, -v2...).
source "$(dirname "$0")/e2e/lib.sh"
source "$(dirname "$0")/e2e/pg.sh"
BIN=$1
TEST=$2

start_pg
for time in first again; do
    "${PROGRAM_ENV[@]}" "$BIN" --prepara-archivio "host=$PGHOST dbname=gravicchio user=pgadmin" >"$WORK/prepare.out" 2>&1 ||
        fail "--prepara-archivio ($time): $(cat "$WORK/prepare.out")"
done
pg_login aula1 "pass'word 1" gravicchio_gioco
pg_login maestra maestra-2 gravicchio_insegnante
# The live view's test stops the server at once and starts it again through this.
restart_pg() { stop_pg immediate && resume_pg; }
export -f as_pg stop_pg resume_pg restart_pg fail
export PG_BIN PG_DATA PG_DIR PG_USER
export GRAVICCHIO_PG_RESTART=restart_pg
export GRAVICCHIO_GAME="host=$PGHOST dbname=gravicchio user=aula1"
export GRAVICCHIO_TEACHER="host=$PGHOST dbname=gravicchio user=maestra"
export GRAVICCHIO_ADMIN="host=$PGHOST dbname=gravicchio user=pgadmin"
QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 "$TEST" "${@:3}" || fail "tst_archivio"
