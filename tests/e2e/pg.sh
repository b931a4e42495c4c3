# Shared steps for a PostgreSQL 15 server of the test's own, sourced after lib.sh: its cluster
# in the test's folder, reached only through a Unix socket there, run as an unprivileged user
# (postgres, or nobody, when the test runs as root). Every libpq setting points at the test's
# folder, so that no server, password or service file of the user's or the system's is used.
PG_BIN=$(ls -d /usr/lib/postgresql/15/bin 2>/dev/null || true)
PG_DIR="$WORK/pg"
PG_DATA="$PG_DIR/data"
export PGHOST="$PG_DIR/socket" PGPORT=5432 PGPASSFILE="$WORK/pgpass" PGSERVICEFILE="$WORK/pg_service.conf" \
    PGSYSCONFDIR="$WORK" PGDATABASE=gravicchio PGUSER=pgadmin PGCONNECT_TIMEOUT=5
unset PGPASSWORD PGSERVICE PGOPTIONS PGSSLMODE PGHOSTADDR PGREQUIRESSL 2>/dev/null || true

# as_pg COMMAND...: runs a command as the server's user. Where /dev/null is the system's and
# closed to that user (some containers), the command sees one of the test's own.
as_pg() {
    if [ "$(id -u)" -ne 0 ]; then
        "$@"
    elif runuser -u "$PG_USER" -- sh -c ': >/dev/null' 2>/dev/null; then
        runuser -u "$PG_USER" -- "$@"
    else
        [ -c "$PG_DIR/null" ] || mknod -m 666 "$PG_DIR/null" c 1 3
        unshare -m sh -c 'u=$1; shift; mount --bind "$0" /dev/null && exec runuser -u "$u" -- "$@"' \
            "$PG_DIR/null" "$PG_USER" "$@"
    fi
}

# start_pg: a new cluster, started, with the database gravicchio; pgadmin is its superuser,
# admitted without a password, every other login by its password (scram-sha-256).
start_pg() {
    [ -x "$PG_BIN/initdb" ] || fail "PostgreSQL 15 (postgresql-15) is not installed"
    mkdir -p "$PG_DIR/socket"
    touch "$PGPASSFILE"
    chmod 600 "$PGPASSFILE"
    if [ "$(id -u)" -eq 0 ]; then
        PG_USER=$(id -u postgres >/dev/null 2>&1 && echo postgres || echo nobody)
        # The server's user reaches its own folder, and nothing else of the test's.
        chmod 711 "$WORK"
        chown -R "$PG_USER" "$PG_DIR"
    fi
    as_pg "$PG_BIN/initdb" -D "$PG_DATA" -U pgadmin --auth=trust -E UTF8 --locale=C.UTF-8 >"$WORK/initdb.log" 2>&1 ||
        fail "initdb: $(cat "$WORK/initdb.log")"
    printf 'local all pgadmin trust\nlocal all all scram-sha-256\n' >"$WORK/pg_hba.conf"
    as_pg cp "$WORK/pg_hba.conf" "$PG_DATA/pg_hba.conf"
    resume_pg
    psql -X -q -d postgres -c "CREATE DATABASE gravicchio" >/dev/null || fail "CREATE DATABASE"
}

# resume_pg: starts the cluster made by start_pg again.
resume_pg() {
    as_pg "$PG_BIN/pg_ctl" -D "$PG_DATA" -l "$PG_DIR/server.log" -w -t 30 \
        -o "-c listen_addresses='' -c unix_socket_directories='$PG_DIR/socket' -c fsync=off -c max_connections=250" \
        start >/dev/null || fail "PostgreSQL did not start: $(cat "$PG_DIR/server.log")"
    PG_PID=$(head -n1 "$PG_DATA/postmaster.pid")
}

# stop_pg [MODE]: stops the server (fast unless told: immediate cuts every connection at once).
stop_pg() {
    as_pg "$PG_BIN/pg_ctl" -D "$PG_DATA" -m "${1:-fast}" -w -t 30 stop >/dev/null 2>&1 || true
}

# freeze_pg / thaw_pg: the server and all its processes stopped with SIGSTOP: connections are
# accepted by the kernel and never answered; then let go on again.
# The server's process is read from its own file each time: a test may have restarted it.
pg_processes() {
    local pid
    pid=$(head -n1 "$PG_DATA/postmaster.pid" 2>/dev/null || echo "$PG_PID")
    echo "$pid" $(pgrep -P "$pid" || true)
}
freeze_pg() { kill -STOP $(pg_processes); }
thaw_pg() { kill -CONT $(pg_processes); }

# pg_sql [--as USER PASSWORD] SQL: runs SQL in the database gravicchio and prints the rows,
# fields separated by "|"; the administrator's unless told.
pg_sql() {
    if [ "$1" = --as ]; then
        PGUSER=$2 PGPASSWORD=$3 psql -X -q -A -t -v ON_ERROR_STOP=1 -c "$4"
    else
        psql -X -q -A -t -v ON_ERROR_STOP=1 -c "$1"
    fi
}

# pg_login NAME PASSWORD ROLE: a login of the role (gravicchio_gioco or gravicchio_insegnante),
# its password in the test's password file as a school's machine keeps it.
pg_login() {
    # The password as a psql variable, quoted by psql.
    psql -X -q -v ON_ERROR_STOP=1 -v password="$2" <<<"CREATE ROLE $1 LOGIN PASSWORD :'password' IN ROLE $3" ||
        fail "CREATE ROLE $1"
    # The password file's own escapes: a backslash before ":" and "\".
    local escaped=${2//\\/\\\\}
    echo "$PGHOST:$PGPORT:gravicchio:$1:${escaped//:/\\:}" >>"$PGPASSFILE"
}

# stop the server with the test; the cluster's files go with the test's folder.
# A thaw that finds no server (stopped, or never started) is no failure of the test.
trap 'if [ -n "${PG_PID:-}" ]; then thaw_pg 2>/dev/null || true; fi; stop_pg immediate; cleanup' EXIT
