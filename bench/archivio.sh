#!/usr/bin/env bash
# The school's server at a school's scale: a PostgreSQL 15 of the bench's own (the tests'
# steps), made ready by the program, filled with a school year of 300 children (180 days,
# 4 rounds a day each, 30 events a round), then bench_archivio: 100 machines at once and the
# teacher's view. Usage: bench/archivio.sh GRAVICCHIO BENCH_ARCHIVIO [WRITERS] [EVENTS]
source "$(dirname "$0")/../tests/e2e/lib.sh"
source "$HERE/pg.sh"
BIN=$1
BENCH=$2
start_pg
"${PROGRAM_ENV[@]}" "$BIN" --prepara-archivio "host=$PGHOST dbname=gravicchio user=pgadmin" >/dev/null || fail "prepare"
pg_login aula "aula" gravicchio_gioco
pg_login maestra "maestra" gravicchio_insegnante
# SCHOOL_YEAR=0: the lesson alone, on an empty server.
if [ "${SCHOOL_YEAR:-1}" != 0 ]; then
today=$(python3 -c 'import datetime; print(datetime.date.today().toordinal() + 1721425)')
start=$(date +%s)
pg_sql "INSERT INTO gravicchio.rounds (id, machine, \"user\", child, started, day, level, picture, columns, rows, knocks, wrongs, play_ms, ended_at, ended)
  SELECT gen_random_uuid(), 'aula-' || (c % 20), 'alunno', md5(c::text), (extract(epoch FROM now()) * 1000)::bigint - (d * 86400000::bigint) - r * 600000,
         $today - d, 1 + (c + d + r) % 5, 1 + r, 5, 4, 20, 10, 60000, 0, 'wall'
  FROM generate_series(0, 299) c, generate_series(0, 179) d, generate_series(0, 3) r" >/dev/null
pg_sql "INSERT INTO gravicchio.events (round, seq, ms, kind, target, answer, day, level)
  SELECT id, s, s * 2000, CASE WHEN s % 3 = 0 THEN 'wrong' ELSE 'knock' END, 'C' || (1 + s % 5),
         CASE WHEN s % 3 = 0 THEN 'D' || (1 + s % 4) ELSE 'C' || (1 + s % 5) END, day, level
  FROM gravicchio.rounds, generate_series(1, 30) s" >/dev/null
pg_sql "VACUUM ANALYZE" >/dev/null
echo "a school year filled in $(($(date +%s) - start)) s"
fi
export GRAVICCHIO_GAME="host=$PGHOST dbname=gravicchio user=aula"
export GRAVICCHIO_TEACHER="host=$PGHOST dbname=gravicchio user=maestra"
export GRAVICCHIO_ADMIN="host=$PGHOST dbname=gravicchio user=pgadmin"
QT_QPA_PLATFORM=offscreen "$BENCH" "${@:3}"
