#include "runtime/platform/records/server.h"

#include <QDateTime>
#include <QIODevice>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <libpq-fe.h>

#include <algorithm>

namespace rt {
namespace {

// libpq's keywords whose values wait for the server; set here when the string sets none.
// statement_timeout ends any statement the server has not answered in time, the keepalives
// and tcp_user_timeout a connection whose server went silent.
QList<std::pair<QString, QString>> waitBounds()
{
    return {
        { QStringLiteral("connect_timeout"), QString::number(kServerConnectSeconds) },
        { QStringLiteral("keepalives"), QStringLiteral("1") },
        { QStringLiteral("keepalives_idle"), QStringLiteral("5") },
        { QStringLiteral("keepalives_interval"), QStringLiteral("2") },
        { QStringLiteral("keepalives_count"), QStringLiteral("2") },
        { QStringLiteral("tcp_user_timeout"), QStringLiteral("9000") },
        { QStringLiteral("options"), QStringLiteral("-c statement_timeout=%1").arg(kServerStatementMs) },
        { QStringLiteral("application_name"), QStringLiteral("gravicchio") },
    };
}

QString quoted(const QString &value)
{
    QString v = value;
    v.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

// The schema, one list of statements per version, as in the machine's own file. The game's
// role writes only through the three functions, which run with their owner's rights: a round
// or an event already there is never changed by them, and a round's end is written once.
const std::vector<std::vector<const char *>> kServerMigrations {
    {
        "CREATE TABLE gravicchio.rounds ("
        " id uuid PRIMARY KEY,"
        " machine text NOT NULL,"
        " \"user\" text NOT NULL,"
        " child text NOT NULL DEFAULT '',"
        " started bigint NOT NULL," // ms since 1970, UTC, the machine's clock
        " day integer NOT NULL,"    // the machine's date, Julian day
        " level integer NOT NULL,"
        " picture integer NOT NULL,"
        " columns integer NOT NULL,"
        " rows integer NOT NULL,"
        " voice boolean NOT NULL DEFAULT false,"
        " keyboard boolean NOT NULL DEFAULT false,"
        " knocks integer NOT NULL DEFAULT 0,"
        " wrongs integer NOT NULL DEFAULT 0,"
        " play_ms bigint NOT NULL DEFAULT 0,"
        " ended_at bigint,"
        " ended text CHECK (ended IN ('wall', 'new', 'closed', 'quit')),"
        // Wrong answers in a row at the same target, for the teacher's view.
        " streak integer NOT NULL DEFAULT 0,"
        " streak_target text NOT NULL DEFAULT '',"
        " received timestamptz NOT NULL DEFAULT clock_timestamp())",
        "CREATE INDEX rounds_started ON gravicchio.rounds (started, id)",
        "CREATE INDEX rounds_day ON gravicchio.rounds (day, level)",
        "CREATE INDEX rounds_open ON gravicchio.rounds (received) WHERE ended IS NULL AND streak >= 3",
        // Each event carries its round's day and level, so that the view's grid of mistakes
        // reads one index.
        "CREATE TABLE gravicchio.events ("
        " round uuid NOT NULL REFERENCES gravicchio.rounds (id) ON DELETE CASCADE,"
        " seq integer NOT NULL,"
        " ms bigint NOT NULL,"
        " kind text NOT NULL CHECK (kind IN ('knock', 'wrong')),"
        " target text NOT NULL,"
        " answer text NOT NULL,"
        " day integer NOT NULL,"
        " level integer NOT NULL,"
        " received timestamptz NOT NULL DEFAULT clock_timestamp(),"
        " PRIMARY KEY (round, seq))",
        "CREATE INDEX events_misses ON gravicchio.events (level, day) INCLUDE (target, answer) WHERE kind = 'wrong'",
        "CREATE INDEX events_received ON gravicchio.events (received)",
        "CREATE TABLE gravicchio.children ("
        " id uuid PRIMARY KEY,"
        " name text NOT NULL,"
        " symbol integer NOT NULL,"
        " \"position\" integer NOT NULL)",
        "CREATE FUNCTION gravicchio.begin_round(p_id uuid, p_machine text, p_user text, p_child text, "
        " p_started bigint, p_day integer, p_level integer, p_picture integer, p_columns integer, p_rows integer) "
        "RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = gravicchio, pg_temp AS $$ "
        "BEGIN "
        " INSERT INTO rounds (id, machine, \"user\", child, started, day, level, picture, columns, rows) "
        " VALUES (p_id, p_machine, p_user, p_child, p_started, p_day, p_level, p_picture, p_columns, p_rows) "
        " ON CONFLICT (id) DO NOTHING; "
        " IF FOUND THEN PERFORM pg_notify('gravicchio', ''); END IF; "
        "END $$",
        "CREATE FUNCTION gravicchio.add_event(p_round uuid, p_seq integer, p_ms bigint, p_knock boolean, "
        " p_target text, p_answer text, p_voice boolean, p_keyboard boolean) "
        "RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = gravicchio, pg_temp AS $$ "
        "BEGIN "
        " INSERT INTO events (round, seq, ms, kind, target, answer, day, level) "
        " SELECT p_round, p_seq, p_ms, CASE WHEN p_knock THEN 'knock' ELSE 'wrong' END, p_target, p_answer, "
        " day, level FROM rounds WHERE id = p_round "
        " ON CONFLICT (round, seq) DO NOTHING; "
        " IF NOT FOUND THEN RETURN; END IF; "
        " UPDATE rounds SET "
        "  knocks = knocks + CASE WHEN p_knock THEN 1 ELSE 0 END, "
        "  wrongs = wrongs + CASE WHEN p_knock THEN 0 ELSE 1 END, "
        "  play_ms = CASE WHEN p_knock THEN greatest(play_ms, p_ms) ELSE play_ms END, "
        "  voice = voice OR p_voice, keyboard = keyboard OR p_keyboard, "
        "  streak = CASE WHEN p_knock THEN 0 WHEN streak_target = p_target THEN streak + 1 ELSE 1 END, "
        "  streak_target = CASE WHEN p_knock THEN '' ELSE p_target END "
        " WHERE id = p_round; "
        " PERFORM pg_notify('gravicchio', ''); "
        "END $$",
        "CREATE FUNCTION gravicchio.end_round(p_round uuid, p_ended text, p_ended_at bigint) "
        "RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = gravicchio, pg_temp AS $$ "
        "BEGIN "
        " UPDATE rounds SET ended = p_ended, ended_at = p_ended_at WHERE id = p_round AND ended IS NULL; "
        " IF FOUND THEN PERFORM pg_notify('gravicchio', ''); END IF; "
        "END $$",
    },
    {
        // One child's rounds for the view, found without reading everyone's.
        "CREATE INDEX rounds_child ON gravicchio.rounds (child, day)",
        // Tallies for the view, so that it reads a few thousand rows however many rounds are
        // kept, as the machine's own file does: the rounds per day, level and wall, each ended
        // round's seconds per brick in tenths per day and level, the wrong answers per level,
        // day, target and answer. Each tally's changes are first added to its *_pending table
        // by the triggers below, in the transaction that changed the rounds or events, so that
        // the machines writing at once never wait for one another on a tally's row, nor lock
        // rows in another order than one another; fold_tallies() moves them into the tallies.
        // A tally's count is the tally's n plus its pending changes' n.
        "CREATE TABLE gravicchio.days ("
        " day integer NOT NULL,"
        " level integer NOT NULL,"
        " columns integer NOT NULL,"
        " rows integer NOT NULL,"
        " n bigint NOT NULL,"
        " PRIMARY KEY (day, level, columns, rows))",
        "CREATE TABLE gravicchio.paces ("
        " day integer NOT NULL,"
        " level integer NOT NULL,"
        " pace integer NOT NULL,"
        " n bigint NOT NULL,"
        " PRIMARY KEY (day, level, pace))",
        "CREATE TABLE gravicchio.misses ("
        " level integer NOT NULL,"
        " day integer NOT NULL,"
        " target text NOT NULL,"
        " answer text NOT NULL,"
        " n bigint NOT NULL,"
        " PRIMARY KEY (level, day, target, answer))",
        "CREATE TABLE gravicchio.days_pending (LIKE gravicchio.days)",
        "CREATE TABLE gravicchio.paces_pending (LIKE gravicchio.paces)",
        "CREATE TABLE gravicchio.misses_pending (LIKE gravicchio.misses)",
        // Rounds added or taken away, by whatever statement: the game's functions, the teacher's
        // erase, an administrator's own. A statement's changes are added up before they are
        // written, so that a school year added or erased at once makes a few thousand.
        "CREATE FUNCTION gravicchio.count_rounds() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER "
        "SET search_path = gravicchio, pg_temp AS $$ "
        "BEGIN "
        " IF TG_OP = 'DELETE' THEN "
        "  INSERT INTO days_pending SELECT day, level, columns, rows, -count(*) FROM gone GROUP BY 1, 2, 3, 4; "
        "  INSERT INTO paces_pending SELECT day, level, (play_ms + 50 * knocks) / (100 * knocks), -count(*) FROM gone "
        "   WHERE ended IS NOT NULL AND knocks > 0 GROUP BY 1, 2, 3; "
        " ELSE "
        "  INSERT INTO days_pending SELECT day, level, columns, rows, count(*) FROM added GROUP BY 1, 2, 3, 4; "
        "  INSERT INTO paces_pending SELECT day, level, (play_ms + 50 * knocks) / (100 * knocks), count(*) FROM added "
        "   WHERE ended IS NOT NULL AND knocks > 0 GROUP BY 1, 2, 3; "
        " END IF; "
        " RETURN NULL; "
        "END $$",
        // A round changed: ended (its pace counts from then on), or changed after its end.
        "CREATE FUNCTION gravicchio.recount_round() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER "
        "SET search_path = gravicchio, pg_temp AS $$ "
        "BEGIN "
        " IF (OLD.day, OLD.level, OLD.columns, OLD.rows) IS DISTINCT FROM (NEW.day, NEW.level, NEW.columns, NEW.rows) THEN "
        "  INSERT INTO days_pending VALUES (OLD.day, OLD.level, OLD.columns, OLD.rows, -1), "
        "   (NEW.day, NEW.level, NEW.columns, NEW.rows, 1); "
        " END IF; "
        " IF OLD.ended IS NOT NULL AND OLD.knocks > 0 THEN "
        "  INSERT INTO paces_pending VALUES (OLD.day, OLD.level, (OLD.play_ms + 50 * OLD.knocks) / (100 * OLD.knocks), -1); "
        " END IF; "
        " IF NEW.ended IS NOT NULL AND NEW.knocks > 0 THEN "
        "  INSERT INTO paces_pending VALUES (NEW.day, NEW.level, (NEW.play_ms + 50 * NEW.knocks) / (100 * NEW.knocks), 1); "
        " END IF; "
        " RETURN NULL; "
        "END $$",
        "CREATE FUNCTION gravicchio.count_events() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER "
        "SET search_path = gravicchio, pg_temp AS $$ "
        "BEGIN "
        " IF TG_OP = 'DELETE' THEN "
        "  INSERT INTO misses_pending SELECT level, day, target, answer, -count(*) FROM gone WHERE kind = 'wrong' "
        "   GROUP BY 1, 2, 3, 4; "
        " ELSE "
        "  INSERT INTO misses_pending SELECT level, day, target, answer, count(*) FROM added WHERE kind = 'wrong' "
        "   GROUP BY 1, 2, 3, 4; "
        " END IF; "
        " RETURN NULL; "
        "END $$",
        "CREATE FUNCTION gravicchio.recount_event() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER "
        "SET search_path = gravicchio, pg_temp AS $$ "
        "BEGIN "
        " IF OLD.kind = 'wrong' THEN "
        "  INSERT INTO misses_pending VALUES (OLD.level, OLD.day, OLD.target, OLD.answer, -1); "
        " END IF; "
        " IF NEW.kind = 'wrong' THEN "
        "  INSERT INTO misses_pending VALUES (NEW.level, NEW.day, NEW.target, NEW.answer, 1); "
        " END IF; "
        " RETURN NULL; "
        "END $$",
        // Emptied at once: the tallies with them, waiting for any fold under way.
        "CREATE FUNCTION gravicchio.forget_tallies() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER "
        "SET search_path = gravicchio, pg_temp AS $$ "
        "BEGIN "
        " PERFORM pg_advisory_xact_lock(hashtext('gravicchio.tallies')); "
        " IF TG_TABLE_NAME = 'rounds' THEN "
        "  DELETE FROM days; DELETE FROM days_pending; DELETE FROM paces; DELETE FROM paces_pending; "
        " END IF; "
        " DELETE FROM misses; DELETE FROM misses_pending; "
        " RETURN NULL; "
        "END $$",
        "CREATE TRIGGER rounds_added AFTER INSERT ON gravicchio.rounds REFERENCING NEW TABLE AS added "
        "FOR EACH STATEMENT EXECUTE FUNCTION gravicchio.count_rounds()",
        "CREATE TRIGGER rounds_gone AFTER DELETE ON gravicchio.rounds REFERENCING OLD TABLE AS gone "
        "FOR EACH STATEMENT EXECUTE FUNCTION gravicchio.count_rounds()",
        // Called only for a round that is or was ended, or moved to another day, level or wall:
        // not for each event of a round being played.
        "CREATE TRIGGER rounds_changed AFTER UPDATE ON gravicchio.rounds FOR EACH ROW "
        "WHEN ((OLD.ended IS NOT NULL AND OLD.knocks > 0) OR (NEW.ended IS NOT NULL AND NEW.knocks > 0) "
        " OR (OLD.day, OLD.level, OLD.columns, OLD.rows) IS DISTINCT FROM (NEW.day, NEW.level, NEW.columns, NEW.rows)) "
        "EXECUTE FUNCTION gravicchio.recount_round()",
        "CREATE TRIGGER events_added AFTER INSERT ON gravicchio.events REFERENCING NEW TABLE AS added "
        "FOR EACH STATEMENT EXECUTE FUNCTION gravicchio.count_events()",
        // The events erased with their rounds come here too, all of one erase at once.
        "CREATE TRIGGER events_gone AFTER DELETE ON gravicchio.events REFERENCING OLD TABLE AS gone "
        "FOR EACH STATEMENT EXECUTE FUNCTION gravicchio.count_events()",
        "CREATE TRIGGER events_changed AFTER UPDATE ON gravicchio.events FOR EACH ROW "
        "WHEN ((OLD.kind, OLD.level, OLD.day, OLD.target, OLD.answer) "
        " IS DISTINCT FROM (NEW.kind, NEW.level, NEW.day, NEW.target, NEW.answer)) "
        "EXECUTE FUNCTION gravicchio.recount_event()",
        "CREATE TRIGGER rounds_emptied AFTER TRUNCATE ON gravicchio.rounds "
        "FOR EACH STATEMENT EXECUTE FUNCTION gravicchio.forget_tallies()",
        "CREATE TRIGGER events_emptied AFTER TRUNCATE ON gravicchio.events "
        "FOR EACH STATEMENT EXECUTE FUNCTION gravicchio.forget_tallies()",
        // Moves the pending changes into the tallies, one fold at a time: p_wait false gives up
        // at once when another fold is under way (it takes those changes too, or the next one
        // does). A fold's changes are moved whole or not at all, so its commit need not wait
        // for the disk: one lost in a crash is done again by the next. Tallies brought down to
        // nothing (rounds erased) go.
        "CREATE FUNCTION gravicchio.fold_tallies(p_wait boolean) RETURNS void LANGUAGE plpgsql SECURITY DEFINER "
        "SET search_path = gravicchio, pg_temp AS $$ "
        "DECLARE "
        " shrunk boolean; "
        " more boolean; "
        "BEGIN "
        " IF p_wait THEN "
        "  PERFORM pg_advisory_xact_lock(hashtext('gravicchio.tallies')); "
        " ELSIF NOT pg_try_advisory_xact_lock(hashtext('gravicchio.tallies')) THEN "
        "  RETURN; "
        " END IF; "
        " PERFORM set_config('synchronous_commit', 'off', true); "
        " WITH gone AS (DELETE FROM days_pending RETURNING *), "
        "  added AS (INSERT INTO days SELECT day, level, columns, rows, sum(n) FROM gone GROUP BY 1, 2, 3, 4 "
        "   ON CONFLICT (day, level, columns, rows) DO UPDATE SET n = days.n + excluded.n) "
        " SELECT coalesce(bool_or(n < 0), false) INTO shrunk FROM gone; "
        " WITH gone AS (DELETE FROM paces_pending RETURNING *), "
        "  added AS (INSERT INTO paces SELECT day, level, pace, sum(n) FROM gone GROUP BY 1, 2, 3 "
        "   ON CONFLICT (day, level, pace) DO UPDATE SET n = paces.n + excluded.n) "
        " SELECT coalesce(bool_or(n < 0), false) INTO more FROM gone; "
        " shrunk := shrunk OR more; "
        " WITH gone AS (DELETE FROM misses_pending RETURNING *), "
        "  added AS (INSERT INTO misses SELECT level, day, target, answer, sum(n) FROM gone GROUP BY 1, 2, 3, 4 "
        "   ON CONFLICT (level, day, target, answer) DO UPDATE SET n = misses.n + excluded.n) "
        " SELECT coalesce(bool_or(n < 0), false) INTO more FROM gone; "
        " IF shrunk OR more THEN "
        "  DELETE FROM days WHERE n = 0; DELETE FROM paces WHERE n = 0; DELETE FROM misses WHERE n = 0; "
        " END IF; "
        "END $$",
        // The rounds and events already there, counted once: no write comes between, as the
        // triggers above keep the tables locked against writes until this commits.
        "INSERT INTO gravicchio.days SELECT day, level, columns, rows, count(*) FROM gravicchio.rounds "
        "GROUP BY 1, 2, 3, 4",
        "INSERT INTO gravicchio.paces SELECT day, level, (play_ms + 50 * knocks) / (100 * knocks), count(*) "
        "FROM gravicchio.rounds WHERE ended IS NOT NULL AND knocks > 0 GROUP BY 1, 2, 3",
        "INSERT INTO gravicchio.misses SELECT level, day, target, answer, count(*) FROM gravicchio.events "
        "WHERE kind = 'wrong' GROUP BY 1, 2, 3, 4",
    },
};

// The rights, given anew on every preparation: the game's role runs the three functions and
// the tallies' fold and reads the class list; the teacher's reads everything, erases rounds and
// keeps the class list.
const char *const kGrants[] = {
    "REVOKE ALL ON SCHEMA gravicchio FROM PUBLIC",
    "REVOKE ALL ON ALL TABLES IN SCHEMA gravicchio FROM PUBLIC, gravicchio_gioco, gravicchio_insegnante",
    "REVOKE ALL ON ALL FUNCTIONS IN SCHEMA gravicchio FROM PUBLIC, gravicchio_gioco, gravicchio_insegnante",
    "GRANT USAGE ON SCHEMA gravicchio TO gravicchio_gioco, gravicchio_insegnante",
    "GRANT EXECUTE ON FUNCTION gravicchio.begin_round(uuid, text, text, text, bigint, integer, integer, integer, "
    "integer, integer), gravicchio.add_event(uuid, integer, bigint, boolean, text, text, boolean, boolean), "
    "gravicchio.end_round(uuid, text, bigint), gravicchio.fold_tallies(boolean) TO gravicchio_gioco, "
    "gravicchio_insegnante",
    "GRANT SELECT ON gravicchio.version, gravicchio.children TO gravicchio_gioco",
    "GRANT SELECT ON ALL TABLES IN SCHEMA gravicchio TO gravicchio_insegnante",
    "GRANT DELETE ON gravicchio.rounds, gravicchio.events TO gravicchio_insegnante",
    "GRANT INSERT, UPDATE, DELETE ON gravicchio.children TO gravicchio_insegnante",
};

// A read in one snapshot: the figures agree with each other while the machines go on writing.
bool beginReading(QSqlQuery &q)
{
    return q.exec(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"));
}

// libpq's connection under Qt's driver; null when there is none.
PGconn *connectionOf(const QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid()
        || (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
        return nullptr;
    return *static_cast<PGconn *const *>(handle.data());
}

// Whether the connection is gone. libpq marks it so once it reads the connection's end; a
// question whose sending failed (the server's end already closed) leaves it unread, so what
// waits on the socket is read first, without waiting: the end, or the words of a server that
// went away before it.
bool broken(PGconn *connection)
{
    for (int i = 0; connection && i < 4 && PQstatus(connection) == CONNECTION_OK; ++i)
        if (!PQconsumeInput(connection))
            break;
    return !connection || PQstatus(connection) != CONNECTION_OK;
}

// The server's notices and warnings ("terminating connection due to administrator command")
// are not the game's to print: libpq would put them on standard error.
void quietNotices(QSqlDatabase db)
{
    if (PGconn *connection = connectionOf(db))
        PQsetNoticeProcessor(connection, [](void *, const char *) {}, nullptr);
}

void endTransaction(QSqlDatabase db, bool commit)
{
    QSqlQuery(db).exec(commit ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
}

} // namespace

ServerAddress readServerAddress(const QString &conninfo)
{
    ServerAddress a;
    const QString text = conninfo.trimmed();
    if (text.isEmpty()) {
        a.why = QStringLiteral("empty");
        return a;
    }
    if (text.startsWith(QLatin1String("postgres://")) || text.startsWith(QLatin1String("postgresql://"))) {
        a.why = QStringLiteral("a URI: write keyword=value pairs");
        return a;
    }
    // keyword = value, separated by spaces; a value in single quotes may hold spaces, and a
    // backslash keeps the character after it.
    qsizetype i = 0;
    const auto skipSpaces = [&] {
        while (i < text.size() && text[i].isSpace())
            ++i;
    };
    while (true) {
        skipSpaces();
        if (i >= text.size())
            break;
        const qsizetype keyFrom = i;
        while (i < text.size() && (text[i].isLetterOrNumber() || text[i] == QLatin1Char('_')))
            ++i;
        const QString key = text.mid(keyFrom, i - keyFrom);
        skipSpaces();
        if (key.isEmpty() || i >= text.size() || text[i] != QLatin1Char('=')) {
            a.why = QStringLiteral("not keyword=value at %1").arg(keyFrom + 1);
            return a;
        }
        ++i;
        skipSpaces();
        QString value;
        if (i < text.size() && text[i] == QLatin1Char('\'')) {
            ++i;
            bool closed = false;
            while (i < text.size()) {
                if (text[i] == QLatin1Char('\\') && i + 1 < text.size()) {
                    value += text[i + 1];
                    i += 2;
                } else if (text[i] == QLatin1Char('\'')) {
                    ++i;
                    closed = true;
                    break;
                } else {
                    value += text[i++];
                }
            }
            if (!closed) {
                a.why = QStringLiteral("a quote not closed");
                return a;
            }
        } else {
            while (i < text.size() && !text[i].isSpace()) {
                if (text[i] == QLatin1Char('\\') && i + 1 < text.size())
                    ++i;
                value += text[i++];
            }
        }
        if (key == QLatin1String("password")) {
            a.why = QStringLiteral("password");
            return a;
        }
        // Qt's driver reads a semicolon as a separator of its own.
        if (value.contains(QLatin1Char(';'))) {
            a.why = QStringLiteral("a semicolon in %1").arg(key);
            return a;
        }
        a.values.append({ key, value });
    }
    if (a.values.isEmpty()) {
        a.why = QStringLiteral("empty");
        return a;
    }
    QStringList all, shown;
    for (const auto &[key, value] : a.values) {
        all << key + QLatin1Char('=') + quoted(value);
        shown << key + QLatin1Char('=') + (value.contains(QLatin1Char(' ')) || value.isEmpty() ? quoted(value) : value);
    }
    for (const auto &[key, value] : waitBounds()) {
        const bool given = std::any_of(a.values.cbegin(), a.values.cend(), [&](const auto &kv) { return kv.first == key; });
        if (!given)
            all << key + QLatin1Char('=') + quoted(value);
    }
    a.options = all.join(QLatin1Char(' '));
    a.shown = shown.join(QLatin1Char(' '));
    a.ok = true;
    return a;
}

ServerStore::ServerStore(const QString &conninfo, const QString &connection)
    : m_address(readServerAddress(conninfo)), m_connection(connection)
{
}

ServerStore::~ServerStore()
{
    close();
    if (QSqlDatabase::contains(m_connection))
        QSqlDatabase::removeDatabase(m_connection);
}

void ServerStore::close()
{
    stopListening();
    if (QSqlDatabase::contains(m_connection))
        QSqlDatabase::database(m_connection, false).close();
    m_open = false;
}

RecordsProblem ServerStore::fail(const QSqlError &error)
{
    m_detail = error.text();
    const QString state = error.nativeErrorCode();
    const QString words = error.text().toLower();
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    // A connection that worked and that libpq now finds broken: the server went away under it.
    // A statement cancelled, refused or wrong leaves the connection whole.
    m_cut = m_open && broken(db.isValid() ? connectionOf(db) : nullptr);
    if (error.type() == QSqlError::ConnectionError || state.startsWith(QLatin1String("28"))
        || state.startsWith(QLatin1String("08")) || state.isEmpty() || !db.isOpen()) {
        // libpq says why a connection failed in words only: those of a login refused.
        if (state.startsWith(QLatin1String("28")) || words.contains(QLatin1String("password"))
            || words.contains(QLatin1String("authentication")) || words.contains(QLatin1String("pg_hba"))
            || (words.contains(QLatin1String("role")) && words.contains(QLatin1String("does not exist"))))
            m_problem = RecordsProblem::Refused;
        else
            m_problem = RecordsProblem::Unreachable;
    } else if (state == QLatin1String("42501")) {
        m_problem = RecordsProblem::NotAllowed;
    } else if (state == QLatin1String("3F000") || state == QLatin1String("42P01") || state == QLatin1String("42883")) {
        m_problem = RecordsProblem::NotPrepared;
    } else if (state.startsWith(QLatin1String("57")) || state.startsWith(QLatin1String("53"))
               || state == QLatin1String("40001") || state == QLatin1String("40P01") || state == QLatin1String("55P03")) {
        // Cancelled for taking too long, shut down, out of resources, a conflict: it may pass.
        m_problem = RecordsProblem::Unreachable;
    } else {
        m_problem = RecordsProblem::Unreadable;
    }
    // After any failure the connection is made anew: it may be half way through a transaction.
    close();
    return m_problem;
}

RecordsProblem ServerStore::open()
{
    if (m_open)
        return RecordsProblem::None;
    m_detail.clear();
    if (!m_address.ok) {
        m_detail = m_address.why;
        return m_problem = RecordsProblem::Address;
    }
    QSqlDatabase db = QSqlDatabase::contains(m_connection) ? QSqlDatabase::database(m_connection, false)
                                                            : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connection);
    if (!db.isValid()) {
        m_detail = QStringLiteral("QPSQL");
        return m_problem = RecordsProblem::Unreachable;
    }
    db.setConnectOptions(m_address.options);
    if (!db.open())
        return fail(db.lastError());
    ++m_connections;
    quietNotices(db);
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT max(version) FROM gravicchio.version")) || !q.next())
        return fail(q.lastError());
    const int version = q.value(0).toInt();
    if (version > kVersion) {
        close();
        return m_problem = RecordsProblem::Newer;
    }
    if (version < kVersion) {
        close();
        return m_problem = RecordsProblem::NotPrepared;
    }
    m_open = true;
    return m_problem = RecordsProblem::None;
}

RecordsProblem ServerStore::send(const QList<Outgoing> &batch)
{
    return onceMore([&] { return sendOnce(batch); });
}

RecordsProblem ServerStore::sendOnce(const QList<Outgoing> &batch)
{
    if (open() != RecordsProblem::None)
        return m_problem;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("BEGIN")))
        return fail(q.lastError());
    QSqlQuery begin(db), event(db), end(db);
    bool preparedBegin = false, preparedEvent = false, preparedEnd = false;
    for (const Outgoing &o : batch) {
        if (o.gone)
            continue;
        const QString id = o.round.id.toString(QUuid::WithoutBraces);
        QSqlQuery *query = nullptr;
        if (o.event.seq == 0) {
            if (!preparedBegin && !begin.prepare(QStringLiteral("SELECT gravicchio.begin_round(?::uuid, ?, ?, ?, ?, ?, ?, ?, ?, ?)")))
                return fail(begin.lastError());
            preparedBegin = true;
            begin.addBindValue(id);
            begin.addBindValue(o.round.machine);
            begin.addBindValue(o.round.user);
            begin.addBindValue(o.round.child.isNull() ? QStringLiteral("") : o.round.child);
            begin.addBindValue(o.round.startedMs);
            begin.addBindValue(o.round.day);
            begin.addBindValue(o.round.level);
            begin.addBindValue(o.round.picture);
            begin.addBindValue(o.round.columns);
            begin.addBindValue(o.round.rows);
            query = &begin;
        } else if (o.event.seq > 0) {
            if (!preparedEvent
                && !event.prepare(QStringLiteral("SELECT gravicchio.add_event(?::uuid, ?, ?, ?, ?, ?, ?, ?)")))
                return fail(event.lastError());
            preparedEvent = true;
            event.addBindValue(id);
            event.addBindValue(o.event.seq);
            event.addBindValue(o.event.ms);
            event.addBindValue(o.event.knock);
            event.addBindValue(o.event.target);
            event.addBindValue(o.event.answer);
            event.addBindValue(o.event.voice);
            event.addBindValue(o.event.keyboard);
            query = &event;
        } else {
            if (!preparedEnd && !end.prepare(QStringLiteral("SELECT gravicchio.end_round(?::uuid, ?, ?)")))
                return fail(end.lastError());
            preparedEnd = true;
            end.addBindValue(id);
            end.addBindValue(o.ended);
            end.addBindValue(o.endedMs);
            query = &end;
        }
        if (!query->exec())
            return fail(query->lastError());
    }
    if (!q.exec(QStringLiteral("COMMIT")))
        return fail(q.lastError());
    // The view's tallies brought up to date now and then, unless another machine's fold is
    // under way: the view reads what is still pending with them, and any machine's next fold
    // takes it. The writes are kept whatever becomes of it.
    if (!m_folded.isValid() || m_folded.hasExpired(kFoldMs)) {
        q.exec(QStringLiteral("SELECT gravicchio.fold_tallies(false)"));
        m_folded.start();
    }
    return m_problem = RecordsProblem::None;
}

Summary ServerStore::summarise(const SummaryQuery &query)
{
    Summary s;
    onceMore([&] {
        s = summariseOnce(query);
        return s.problem;
    });
    return s;
}

Summary ServerStore::summariseOnce(const SummaryQuery &query)
{
    Summary s;
    if (open() != RecordsProblem::None) {
        s.problem = m_problem;
        s.detail = m_detail;
        return s;
    }
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    const auto bad = [&](const QSqlError &error) {
        endTransaction(db, false);
        Summary failed;
        failed.problem = fail(error);
        failed.detail = m_detail;
        return failed;
    };
    if (!beginReading(q))
        return bad(q.lastError());
    // Everyone's figures from the tallies the server keeps with each write, with their changes
    // not yet folded in; one child's from that child's own rounds, which the index on the
    // child finds (a few hundred a school year). Each question binds the child (for one),
    // the period's first day and, when it asks for one, the level.
    const bool forChild = !query.child.isEmpty();
    const auto tally = [](const char *table, const char *columns) {
        return QStringLiteral("(SELECT %2 FROM gravicchio.%1 UNION ALL SELECT %2 FROM gravicchio.%1_pending) AS t")
                .arg(QLatin1String(table), QLatin1String(columns));
    };
    const auto ask = [&](const QString &sql, bool level) {
        if (!q.prepare(sql))
            return false;
        if (forChild)
            q.addBindValue(query.child);
        q.addBindValue(query.fromDay);
        if (level)
            q.addBindValue(query.level);
        return q.exec();
    };
    if (!ask(forChild ? QStringLiteral("SELECT day, count(*) FROM gravicchio.rounds WHERE child = ? AND day >= ? "
                                       "GROUP BY day ORDER BY day")
                      : QStringLiteral("SELECT day, sum(n) FROM %1 WHERE day >= ? GROUP BY day HAVING sum(n) > 0 "
                                       "ORDER BY day")
                                .arg(tally("days", "day, n")),
             false))
        return bad(q.lastError());
    while (q.next()) {
        s.roundsPerDay.append({ q.value(0).toLongLong(), q.value(1).toInt() });
        s.rounds += s.roundsPerDay.last().second;
    }
    if (!ask(forChild ? QStringLiteral("SELECT coalesce(max(columns), 0), coalesce(max(rows), 0) FROM gravicchio.rounds "
                                       "WHERE child = ? AND day >= ? AND level = ?")
                      : QStringLiteral("SELECT coalesce(max(columns), 0), coalesce(max(rows), 0) FROM (SELECT columns, "
                                       "rows FROM %1 WHERE day >= ? AND level = ? GROUP BY day, columns, rows "
                                       "HAVING sum(n) > 0) AS walls")
                                .arg(tally("days", "day, level, columns, rows, n")),
             true))
        return bad(q.lastError());
    if (q.next()) {
        s.columns = q.value(0).toInt();
        s.rows = q.value(1).toInt();
    }
    // Each ended round's seconds per brick in tenths, as the machine's own file counts them.
    if (!ask(forChild ? QStringLiteral("SELECT level, (play_ms + 50 * knocks) / (100 * knocks) AS pace, count(*) "
                                       "FROM gravicchio.rounds WHERE child = ? AND day >= ? AND ended IS NOT NULL "
                                       "AND knocks > 0 GROUP BY level, pace ORDER BY level, pace")
                      : QStringLiteral("SELECT level, pace, sum(n) FROM %1 WHERE day >= ? GROUP BY level, pace "
                                       "ORDER BY level, pace")
                                .arg(tally("paces", "day, level, pace, n")),
             false))
        return bad(q.lastError());
    s.medianSecondsPerBrick = medianSeconds(q);
    // A child's wrong answers through the child's rounds of the level, each round's events
    // found by their key.
    if (!ask(forChild ? QStringLiteral("WITH mine AS MATERIALIZED (SELECT id FROM gravicchio.rounds WHERE child = ? "
                                       "AND day >= ? AND level = ?) SELECT e.target, e.answer, count(*) FROM mine "
                                       "JOIN gravicchio.events e ON e.round = mine.id WHERE e.kind = 'wrong' "
                                       "GROUP BY e.target, e.answer")
                      : QStringLiteral("SELECT target, answer, sum(n) FROM %1 WHERE day >= ? AND level = ? "
                                       "GROUP BY target, answer HAVING sum(n) > 0")
                                .arg(tally("misses", "level, day, target, answer, n")),
             true))
        return bad(q.lastError());
    while (q.next())
        s.misses.append({ q.value(0).toString(), q.value(1).toString(), q.value(2).toLongLong() });
    endTransaction(db, true);
    return s;
}

RecordsProblem ServerStore::erase(qint64 fromDay)
{
    m_cut = false;
    const bool reused = m_open;
    QString transaction;
    bool committing = false;
    const RecordsProblem problem = eraseOnce(fromDay, transaction, committing);
    if (problem == RecordsProblem::None || !m_cut)
        return problem;
    if (committing) {
        // The answer to the COMMIT was lost: the server alone knows whether it took it.
        const RecordsProblem lost = m_problem;
        const QString detail = m_detail;
        const std::optional<bool> done = committed(transaction);
        if (done == true)
            return m_problem = RecordsProblem::None;
        if (!done) {
            m_detail = detail;
            return m_problem = lost;
        }
    } else if (!reused) {
        // A connection made for this very erase and cut at once: the server is going away.
        return problem;
    }
    return eraseOnce(fromDay, transaction, committing);
}

RecordsProblem ServerStore::eraseOnce(qint64 fromDay, QString &transaction, bool &committing)
{
    transaction.clear();
    committing = false;
    if (open() != RecordsProblem::None)
        return m_problem;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery q(db);
    // The transaction's number, asked before anything is erased, tells afterwards whether it
    // committed. The events go with their rounds.
    if (!q.exec(QStringLiteral("BEGIN")) || !q.exec(QStringLiteral("SELECT pg_current_xact_id()::text")) || !q.next())
        return fail(q.lastError());
    transaction = q.value(0).toString();
    // 10,000 rounds with their 300,000 events take one to three seconds on a small server.
    if (!q.prepare(QStringLiteral("DELETE FROM gravicchio.rounds WHERE id IN "
                                  "(SELECT id FROM gravicchio.rounds WHERE day >= ? LIMIT ?)")))
        return fail(q.lastError());
    for (;;) {
        q.addBindValue(fromDay);
        q.addBindValue(m_eraseSlice);
        if (!q.exec())
            return fail(q.lastError());
        if (q.numRowsAffected() < m_eraseSlice)
            break;
    }
    committing = true;
    if (!q.exec(QStringLiteral("COMMIT")))
        return fail(q.lastError());
    return m_problem = RecordsProblem::None;
}

std::optional<bool> ServerStore::committed(const QString &transaction)
{
    if (transaction.isEmpty() || open() != RecordsProblem::None)
        return std::nullopt;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    if (!q.prepare(QStringLiteral("SELECT pg_xact_status(?::xid8)"))) {
        fail(q.lastError());
        return std::nullopt;
    }
    q.addBindValue(transaction);
    if (!q.exec() || !q.next()) {
        fail(q.lastError());
        return std::nullopt;
    }
    // "in progress": the server has not yet found the connection gone, and may still commit.
    const QString status = q.value(0).toString();
    if (status == QLatin1String("committed"))
        return true;
    if (status == QLatin1String("aborted"))
        return false;
    return std::nullopt;
}

RecordsProblem ServerStore::onceMore(const std::function<RecordsProblem()> &ask)
{
    m_cut = false;
    const bool reused = m_open;
    const RecordsProblem problem = ask();
    if (problem != RecordsProblem::None && reused && m_cut)
        return ask();
    return problem;
}

RecordsProblem ServerStore::children(QList<Child> &list)
{
    return onceMore([&] { return readChildren(list); });
}

RecordsProblem ServerStore::saveChildren(const QList<Child> &list)
{
    return onceMore([&] { return writeChildren(list); });
}

RecordsProblem ServerStore::readChildren(QList<Child> &list)
{
    list.clear();
    if (open() != RecordsProblem::None)
        return m_problem;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT id, name, symbol FROM gravicchio.children WHERE \"position\" >= 0 "
                               "ORDER BY \"position\", name")))
        return fail(q.lastError());
    while (q.next())
        list.append({ QUuid::fromString(q.value(0).toString()), q.value(1).toString(), q.value(2).toInt() });
    if (q.lastError().isValid()) {
        list.clear();
        return fail(q.lastError());
    }
    return m_problem = RecordsProblem::None;
}

RecordsProblem ServerStore::writeChildren(const QList<Child> &list)
{
    if (open() != RecordsProblem::None)
        return m_problem;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery q(db);
    // Everyone off the list, then the list as it is now, in its order; a failure leaves the
    // transaction open, and fail() drops the connection with it: nothing of it is kept.
    if (!q.exec(QStringLiteral("BEGIN")) || !q.exec(QStringLiteral("UPDATE gravicchio.children SET \"position\" = -1")))
        return fail(q.lastError());
    if (!q.prepare(QStringLiteral("INSERT INTO gravicchio.children (id, name, symbol, \"position\") VALUES (?::uuid, ?, ?, ?) "
                                      "ON CONFLICT (id) DO UPDATE SET name = excluded.name, symbol = excluded.symbol, "
                                      "\"position\" = excluded.\"position\"")))
        return fail(q.lastError());
    if (!insertChildren(q, list))
        return fail(q.lastError());
    if (!q.exec(QStringLiteral("COMMIT")))
        return fail(q.lastError());
    return m_problem = RecordsProblem::None;
}

RecordsProblem ServerStore::exportCsv(QIODevice &out, qint64 *lines)
{
    if (lines)
        *lines = 0;
    if (open() != RecordsProblem::None)
        return m_problem;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!beginReading(q))
        return fail(q.lastError());
    // The child's name from the class list: empty for nobody, or a child no longer in it.
    if (!q.exec(QStringLiteral(
                "SELECT r.id, r.machine, r.\"user\", coalesce(c.name, ''), r.started, r.level, r.picture, r.columns, "
                "r.rows, coalesce(r.ended, ''), e.seq, e.ms, e.kind, e.target, e.answer "
                "FROM gravicchio.rounds r LEFT JOIN gravicchio.children c ON c.id::text = r.child "
                "LEFT JOIN gravicchio.events e ON e.round = r.id ORDER BY r.started, r.id, e.seq"))) {
        const QSqlError error = q.lastError();
        endTransaction(db, false);
        return fail(error);
    }
    QByteArray buffer = "round,machine,user,child,started,level,picture,columns,rows,ended,seq,ms,kind,target,answer\r\n";
    qint64 count = 0;
    while (q.next()) {
        appendCsvField(buffer, q.value(0).toString().toUtf8());
        for (int i = 1; i <= 3; ++i) {
            buffer += ',';
            appendCsvField(buffer, q.value(i).toString().toUtf8());
        }
        buffer += ',';
        buffer += QDateTime::fromMSecsSinceEpoch(q.value(4).toLongLong(), Qt::UTC).toString(Qt::ISODate).toLatin1();
        for (int i = 5; i <= 8; ++i) {
            buffer += ',';
            buffer += QByteArray::number(q.value(i).toInt());
        }
        buffer += ',';
        buffer += q.value(9).toString().toLatin1();
        buffer += ',';
        if (q.value(10).isNull()) {
            buffer += ",,,,\r\n";
        } else {
            buffer += QByteArray::number(q.value(10).toInt()) + ',' + QByteArray::number(q.value(11).toLongLong()) + ','
                    + q.value(12).toString().toLatin1() + ',';
            appendCsvField(buffer, q.value(13).toString().toUtf8());
            buffer += ',';
            appendCsvField(buffer, q.value(14).toString().toUtf8());
            buffer += "\r\n";
        }
        ++count;
        if (buffer.size() >= (1 << 20)) {
            if (out.write(buffer) != buffer.size()) {
                endTransaction(db, false);
                return RecordsProblem::Unreadable;
            }
            buffer.clear();
        }
    }
    const QSqlError error = q.lastError();
    q.finish();
    endTransaction(db, false);
    if (error.isValid())
        return fail(error);
    if (out.write(buffer) != buffer.size())
        return RecordsProblem::Unreadable;
    if (lines)
        *lines = count;
    return RecordsProblem::None;
}

namespace {

const QString kLiveColumns = QStringLiteral(
        "e.round, e.seq, r.machine, r.\"user\", coalesce(c.name, r.child), e.kind = 'knock', e.target, e.answer, "
        "r.streak, (extract(epoch FROM e.received) * 1000)::bigint");

LiveEvent liveEvent(const QSqlQuery &q)
{
    LiveEvent e;
    e.round = QUuid::fromString(q.value(0).toString());
    e.seq = q.value(1).toInt();
    e.machine = q.value(2).toString();
    e.user = q.value(3).toString();
    e.child = q.value(4).toString();
    e.knock = q.value(5).toBool();
    e.target = q.value(6).toString();
    e.answer = q.value(7).toString();
    e.streak = q.value(8).toInt();
    e.receivedMs = q.value(9).toLongLong();
    return e;
}

} // namespace

QList<LiveEvent> ServerStore::recent(qint64 sinceMs, RecordsProblem *problem)
{
    QList<LiveEvent> events;
    const auto done = [&](RecordsProblem p) {
        if (problem)
            *problem = p;
        return events;
    };
    if (open() != RecordsProblem::None)
        return done(m_problem);
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.setForwardOnly(true);
    // The newest 200, given oldest first.
    q.prepare(QStringLiteral("SELECT * FROM (SELECT %1 FROM gravicchio.events e JOIN gravicchio.rounds r ON r.id = e.round "
                             "LEFT JOIN gravicchio.children c ON c.id::text = r.child "
                             "WHERE e.received >= to_timestamp(?::double precision / 1000) "
                             "ORDER BY e.received DESC, e.seq DESC LIMIT 200) AS newest ORDER BY 10, 2")
                      .arg(kLiveColumns));
    q.addBindValue(sinceMs);
    if (!q.exec())
        return done(fail(q.lastError()));
    while (q.next())
        events.append(liveEvent(q));
    return done(RecordsProblem::None);
}

QList<LiveEvent> ServerStore::stuck(RecordsProblem *problem)
{
    QList<LiveEvent> rounds;
    const auto done = [&](RecordsProblem p) {
        if (problem)
            *problem = p;
        return rounds;
    };
    if (open() != RecordsProblem::None)
        return done(m_problem);
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.setForwardOnly(true);
    // Rounds begun in the last hours only: a round whose machine was switched off stays open.
    if (!q.exec(QStringLiteral("SELECT %1 FROM gravicchio.rounds r "
                               "JOIN gravicchio.events e ON e.round = r.id AND e.seq = r.knocks + r.wrongs "
                               "LEFT JOIN gravicchio.children c ON c.id::text = r.child "
                               "WHERE r.ended IS NULL AND r.streak >= 3 AND r.received > now() - interval '4 hours' "
                               "ORDER BY 10")
                        .arg(kLiveColumns)))
        return done(fail(q.lastError()));
    while (q.next())
        rounds.append(liveEvent(q));
    return done(RecordsProblem::None);
}

bool ServerStore::listen(QObject *context, std::function<void()> onNotice)
{
    stopListening();
    if (open() != RecordsProblem::None)
        return false;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlDriver *driver = db.driver();
    if (!driver->subscribedToNotifications().contains(QLatin1String(kChannel))
        && !driver->subscribeToNotification(QLatin1String(kChannel))) {
        fail(driver->lastError());
        return false;
    }
    m_listening << QObject::connect(
            driver, &QSqlDriver::notification, context,
            [onNotice = std::move(onNotice)](const QString &, QSqlDriver::NotificationSource, const QVariant &) { onNotice(); });
    return true;
}

bool ServerStore::listening() const
{
    if (!m_open || !QSqlDatabase::contains(m_connection))
        return false;
    const QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    PGconn *connection = connectionOf(db);
    return db.isOpen() && connection && PQstatus(connection) == CONNECTION_OK;
}

void ServerStore::stopListening()
{
    for (const QMetaObject::Connection &c : std::as_const(m_listening))
        QObject::disconnect(c);
    m_listening.clear();
}

RecordsProblem ServerStore::prepare(const QString &conninfo, QString *detail)
{
    ServerStore store(conninfo, QStringLiteral("prepare"));
    const auto failed = [&](const QSqlError &error) {
        const RecordsProblem problem = store.fail(error);
        if (detail)
            *detail = store.m_detail;
        return problem;
    };
    if (!store.m_address.ok) {
        if (detail)
            *detail = store.m_address.why;
        return RecordsProblem::Address;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), store.m_connection);
    if (!db.isValid()) {
        if (detail)
            *detail = QStringLiteral("QPSQL");
        return RecordsProblem::Unreachable;
    }
    db.setConnectOptions(store.m_address.options);
    if (!db.open())
        return failed(db.lastError());
    quietNotices(db);
    QSqlQuery q(db);
    const auto run = [&](const QString &statement) { return q.exec(statement); };
    // One preparation at a time, all of it or nothing, however long a school's years of rounds
    // take to be counted into the tallies: the bound on a statement's time is for the game's
    // questions, not for the administrator's preparation.
    // The server's notices ("already exists, skipping") are no news to the administrator.
    if (!run(QStringLiteral("SET client_min_messages = warning")) || !run(QStringLiteral("BEGIN"))
        || !run(QStringLiteral("SET LOCAL statement_timeout = 0"))
        || !run(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('gravicchio'))"))
        || !run(QStringLiteral("CREATE SCHEMA IF NOT EXISTS gravicchio"))
        || !run(QStringLiteral("CREATE TABLE IF NOT EXISTS gravicchio.version (version integer NOT NULL)"))
        || !run(QStringLiteral("SELECT coalesce(max(version), 0) FROM gravicchio.version")) || !q.next())
        return failed(q.lastError());
    const int version = q.value(0).toInt();
    if (version > kVersion) {
        run(QStringLiteral("ROLLBACK"));
        return RecordsProblem::Newer;
    }
    for (int v = version; v < kVersion; ++v)
        for (const char *statement : kServerMigrations[size_t(v)])
            if (!run(QString::fromLatin1(statement)))
                return failed(q.lastError());
    if (!run(QStringLiteral("DELETE FROM gravicchio.version"))
        || !run(QStringLiteral("INSERT INTO gravicchio.version VALUES (%1)").arg(kVersion)))
        return failed(q.lastError());
    for (const char *role : { kGameRole, kTeacherRole }) {
        q.prepare(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"));
        q.addBindValue(QString::fromLatin1(role));
        if (!q.exec())
            return failed(q.lastError());
        if (!q.next() && !run(QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(QLatin1String(role))))
            return failed(q.lastError());
    }
    for (const char *statement : kGrants)
        if (!run(QString::fromLatin1(statement)))
            return failed(q.lastError());
    if (!run(QStringLiteral("COMMIT")))
        return failed(q.lastError());
    return RecordsProblem::None;
}

} // namespace rt
