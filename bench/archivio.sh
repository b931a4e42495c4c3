#!/usr/bin/env bash
# The school's server at a school's scale: a PostgreSQL 15 of the bench's own (the tests'
# steps), made ready by the program, filled with a school year of 300 children (180 days,
# 4 rounds a day each, 30 events a round; the 300 in the class list), then bench_archivio:
# 100 machines at once and the teacher's view.
# Usage: bench/archivio.sh GRAVICCHIO BENCH_ARCHIVIO [WRITERS] [EVENTS] [VIEWS]
# (VIEWS: each view opened so many times, the median told).
# SCHOOL_YEAR=0: the lesson alone, on an empty server.
# ARCHIVIO_CLUSTER=FOLDER: the server's files in FOLDER, kept after the run; a later run with
# the same FOLDER starts that server again, filled, instead of filling a new one (the fill
# takes minutes), and brings its schema forward with --prepara-archivio as a school would.
source "$(dirname "$0")/../tests/e2e/lib.sh"
source "$HERE/pg.sh"
BIN=$1
BENCH=$2
if [ -n "${ARCHIVIO_CLUSTER:-}" ]; then
    mkdir -p "$ARCHIVIO_CLUSTER"
    PG_DIR=$(cd "$ARCHIVIO_CLUSTER" && pwd)
    PG_DATA="$PG_DIR/data"
    export PGHOST="$PG_DIR/socket"
fi
kept=0
if [ -f "$PG_DATA/PG_VERSION" ]; then
    kept=1
    touch "$PGPASSFILE"
    chmod 600 "$PGPASSFILE"
    [ "$(id -u)" -ne 0 ] || PG_USER=$(id -u postgres >/dev/null 2>&1 && echo postgres || echo nobody)
    resume_pg
else
    start_pg
fi
start=$(date +%s)
"${PROGRAM_ENV[@]}" "$BIN" --prepara-archivio "host=$PGHOST dbname=gravicchio user=pgadmin" >/dev/null || fail "prepare"
[ "$kept" = 0 ] || echo "the kept server prepared again in $(($(date +%s) - start)) s"
for login in aula:gravicchio_gioco maestra:gravicchio_insegnante; do
    if [ "$kept" = 1 ]; then
        echo "$PGHOST:$PGPORT:gravicchio:${login%%:*}:${login%%:*}" >>"$PGPASSFILE"
    else
        pg_login "${login%%:*}" "${login%%:*}" "${login#*:}"
    fi
done
if [ "${SCHOOL_YEAR:-1}" != 0 ] && [ "$kept" = 0 ]; then
today=$(python3 -c 'import datetime; print(datetime.date.today().toordinal() + 1721425)')
start=$(date +%s)
pg_sql "INSERT INTO gravicchio.rounds (id, machine, \"user\", child, started, day, level, picture, columns, rows, knocks, wrongs, play_ms, ended_at, ended)
  SELECT gen_random_uuid(), 'aula-' || (c % 20), 'alunno', md5(c::text)::uuid::text, (extract(epoch FROM now()) * 1000)::bigint - (d * 86400000::bigint) - r * 600000,
         $today - d, 1 + (c + d + r) % 5, 1 + r, 5, 4, 20, 10, 60000, 0, 'wall'
  FROM generate_series(0, 299) c, generate_series(0, 179) d, generate_series(0, 3) r" >/dev/null
pg_sql "INSERT INTO gravicchio.events (round, seq, ms, kind, target, answer, day, level)
  SELECT id, s, s * 2000, CASE WHEN s % 3 = 0 THEN 'wrong' ELSE 'knock' END, 'C' || (1 + s % 5),
         CASE WHEN s % 3 = 0 THEN 'D' || (1 + s % 4) ELSE 'C' || (1 + s % 5) END, day, level
  FROM gravicchio.rounds, generate_series(1, 30) s" >/dev/null
pg_sql "INSERT INTO gravicchio.children (id, name, symbol, \"position\")
  SELECT md5(c::text)::uuid, 'Bambino ' || (c + 1), c % 20, c FROM generate_series(0, 299) c" >/dev/null
pg_sql "VACUUM ANALYZE" >/dev/null
echo "a school year filled in $(($(date +%s) - start)) s"
fi
export GRAVICCHIO_GAME="host=$PGHOST dbname=gravicchio user=aula"
export GRAVICCHIO_TEACHER="host=$PGHOST dbname=gravicchio user=maestra"
export GRAVICCHIO_ADMIN="host=$PGHOST dbname=gravicchio user=pgadmin"
QT_QPA_PLATFORM=offscreen "$BENCH" "${@:3}"
# A kept server is stopped cleanly, ready for the next run.
[ -z "${ARCHIVIO_CLUSTER:-}" ] || stop_pg
