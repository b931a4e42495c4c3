/*
 * The SQLite side of the school's records. SqliteStore opens one file to read or to write and
 * brings its schema forward through kMigrations. Each write keeps rounds, events and the per-day,
 * per-level and per-child tallies in step inside one BEGIN IMMEDIATE transaction, and queues an
 * outbox row when m_outbox is set. outgoing() reads those rows joined to their rounds and events,
 * and sent() drops them once the server holds them and records when that happened. Each of these
 * reads and writes calls open() first, which returns at once when the file is already open and
 * fine, and SQLite's errors become a RecordsProblem whose text is kept in m_detail.
 */
#include "runtime/platform/records/store.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUrl>
#include <QSysInfo>

#include <fcntl.h>
#include <pwd.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace rt {
namespace {

// SQLite's result codes that the store tells apart.
enum : int {
    // These are compared with primaryCode()'s result, so an extended code is matched here by its
    // primary number.
    kBusy = 5,
    kLocked = 6,
    // A read-only file or disk maps to ReadOnly, and failed() treats it as a write to try later.
    kReadOnly = 8,
    kIoErr = 10,
    kCorrupt = 11,
    kFull = 13,
    kCantOpen = 14,
    kProtocol = 15,
    // A file whose header is not a database's maps to NotRecords, as kCorrupt does, and that
    // problem stays after later opens.
    kNotADb = 26,
};

// The schema, one list of statements per version: those of version n bring a file of version
// n - 1 to n. Rows have an integer number for the file's own joins and a UUID, the key that
// stays the same wherever the round goes.
const std::vector<std::vector<const char *>> kMigrations {
    {
        "CREATE TABLE rounds ("
        " no INTEGER PRIMARY KEY,"
        " id TEXT NOT NULL UNIQUE,"
        " machine TEXT NOT NULL,"
        " user TEXT NOT NULL,"
        " child TEXT NOT NULL DEFAULT '',"
        " started INTEGER NOT NULL," // ms since 1970, UTC
        " day INTEGER NOT NULL,"     // the machine's date, Julian day
        " level INTEGER NOT NULL,"
        " picture INTEGER NOT NULL,"
        " columns INTEGER NOT NULL,"
        " rows INTEGER NOT NULL,"
        " voice INTEGER NOT NULL DEFAULT 0,"
        " keyboard INTEGER NOT NULL DEFAULT 0,"
        " knocks INTEGER NOT NULL DEFAULT 0,"
        " wrongs INTEGER NOT NULL DEFAULT 0,"
        " play_ms INTEGER NOT NULL DEFAULT 0," // ms to the last knock-down
        " ended_at INTEGER,"
        " ended TEXT CHECK (ended IN ('wall', 'new', 'closed', 'quit')))",
        "CREATE INDEX rounds_started ON rounds (started, no)",
        "CREATE INDEX rounds_day ON rounds (day)",
        "CREATE TABLE events ("
        " round INTEGER NOT NULL REFERENCES rounds (no) ON DELETE CASCADE,"
        " seq INTEGER NOT NULL,"
        " ms INTEGER NOT NULL,"
        " kind TEXT NOT NULL CHECK (kind IN ('knock', 'wrong')),"
        " target TEXT NOT NULL,"
        " answer TEXT NOT NULL,"
        " PRIMARY KEY (round, seq)) WITHOUT ROWID",
        // Tallies kept with each write, so that the grown-ups' view reads a few thousand rows
        // whatever the years kept: rounds and the largest wall per day and level, each ended
        // round's seconds per brick (in tenths) per day and level, and the wrong answers per
        // day and level; the *_all tables hold the same for everything kept.
        "CREATE TABLE days ("
        " day INTEGER NOT NULL,"
        " level INTEGER NOT NULL,"
        " rounds INTEGER NOT NULL,"
        " columns INTEGER NOT NULL,"
        " rows INTEGER NOT NULL,"
        " PRIMARY KEY (day, level)) WITHOUT ROWID",
        "CREATE TABLE paces ("
        " day INTEGER NOT NULL,"
        " level INTEGER NOT NULL,"
        " pace INTEGER NOT NULL,"
        " n INTEGER NOT NULL,"
        " PRIMARY KEY (day, level, pace)) WITHOUT ROWID",
        "CREATE TABLE paces_all ("
        " level INTEGER NOT NULL,"
        " pace INTEGER NOT NULL,"
        " n INTEGER NOT NULL,"
        " PRIMARY KEY (level, pace)) WITHOUT ROWID",
        "CREATE TABLE misses ("
        " day INTEGER NOT NULL,"
        " level INTEGER NOT NULL,"
        " target TEXT NOT NULL,"
        " answer TEXT NOT NULL,"
        " n INTEGER NOT NULL,"
        " PRIMARY KEY (day, level, target, answer)) WITHOUT ROWID",
        "CREATE TABLE misses_all ("
        " level INTEGER NOT NULL,"
        " target TEXT NOT NULL,"
        " answer TEXT NOT NULL,"
        " n INTEGER NOT NULL,"
        " PRIMARY KEY (level, target, answer)) WITHOUT ROWID",
    },
    {
        // The class list: each child's UUID, name as typed, picture symbol and place in the
        // list. A child taken off the list keeps its row (position -1), so that the rounds
        // it played are still told by name.
        "CREATE TABLE children ("
        " id TEXT PRIMARY KEY,"
        " name TEXT NOT NULL,"
        " symbol INTEGER NOT NULL,"
        " position INTEGER NOT NULL)",
        "CREATE INDEX rounds_child ON rounds (child, day)",
        // The tallies again, per child, for the rounds played under a child's name.
        "CREATE TABLE child_days ("
        " child TEXT NOT NULL,"
        " day INTEGER NOT NULL,"
        " level INTEGER NOT NULL,"
        " rounds INTEGER NOT NULL,"
        " columns INTEGER NOT NULL,"
        " rows INTEGER NOT NULL,"
        " PRIMARY KEY (child, day, level)) WITHOUT ROWID",
        "CREATE TABLE child_paces ("
        " child TEXT NOT NULL,"
        " day INTEGER NOT NULL,"
        " level INTEGER NOT NULL,"
        " pace INTEGER NOT NULL,"
        " n INTEGER NOT NULL,"
        " PRIMARY KEY (child, day, level, pace)) WITHOUT ROWID",
        "CREATE TABLE child_misses ("
        " child TEXT NOT NULL,"
        " day INTEGER NOT NULL,"
        " level INTEGER NOT NULL,"
        " target TEXT NOT NULL,"
        " answer TEXT NOT NULL,"
        " n INTEGER NOT NULL,"
        " PRIMARY KEY (child, day, level, target, answer)) WITHOUT ROWID",
        // Rounds already kept under a name, should a file hold any.
        "INSERT INTO child_days (child, day, level, rounds, columns, rows) "
        "SELECT child, day, level, count(*), max(columns), max(rows) FROM rounds WHERE child <> '' "
        "GROUP BY child, day, level",
        "INSERT INTO child_paces (child, day, level, pace, n) "
        "SELECT child, day, level, (play_ms + 50 * knocks) / (100 * knocks) AS pace, count(*) FROM rounds "
        "WHERE child <> '' AND ended IS NOT NULL AND knocks > 0 GROUP BY child, day, level, pace",
        "INSERT INTO child_misses (child, day, level, target, answer, n) "
        "SELECT r.child, r.day, r.level, e.target, e.answer, count(*) FROM events e JOIN rounds r ON r.no = e.round "
        "WHERE r.child <> '' AND e.kind = 'wrong' GROUP BY r.child, r.day, r.level, e.target, e.answer",
    },
    {
        // What waits to be sent to the school's server, in the order it was written: a
        // round's start (seq 0), one of its events (its seq) or its end (seq -1). A write
        // leaves it once the server holds it.
        "CREATE TABLE outbox ("
        " no INTEGER PRIMARY KEY AUTOINCREMENT,"
        " round INTEGER NOT NULL,"
        " seq INTEGER NOT NULL)",
        // When the server last took writes from this file (ms since 1970), one row at most.
        "CREATE TABLE reached (at INTEGER NOT NULL)",
    },
};

// Keeps the low byte of the native code, where SQLite puts the primary result, so an extended code
// maps to its primary: 261 & 0xff gives 5, kBusy. A code that is not a number, as when the driver
// gives none, returns -1, which setProblem() turns into Unreadable.
int primaryCode(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? (code & 0xff) : -1;
}

} // namespace

// These are the words stored in rounds.ended, and the only ones its CHECK admits. A value outside
// the four enumerators gives an empty string.
QString roundEndName(RoundEnd how)
{
    switch (how) {
    case RoundEnd::Wall:
        return QStringLiteral("wall");
    case RoundEnd::New:
        return QStringLiteral("new");
    case RoundEnd::Closed:
        return QStringLiteral("closed");
    case RoundEnd::Quit:
        return QStringLiteral("quit");
    }
    return {};
}

// The file sits under the user's generic data location, so each login on a machine has its own
// file.
QString progressiFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
            + QStringLiteral("/gravicchio/progressi.sqlite");
}

// The host name as QSysInfo reports it, written into each round's machine column.
QString machineName()
{
    return QSysInfo::machineHostName();
}

// Takes the name from the password entry of the real user id, and falls back to $USER only when
// there is no such entry or it has no name.
QString loginName()
{
    if (const passwd *entry = getpwuid(getuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return qEnvironmentVariable("USER");
}

// BEGIN IMMEDIATE ... COMMIT: a writer takes the file's write lock at once, waiting for
// another writer's transaction, rather than failing halfway through its own.
class SqliteStore::Transaction
{
public:
    // m_ok is false when BEGIN IMMEDIATE fails, for example when another writer's lock outlasts
    // the busy timeout. The error is kept for the caller, and nothing will be rolled back.
    explicit Transaction(QSqlDatabase db) : m_db(db)
    {
        QSqlQuery begin(m_db);
        m_ok = begin.exec(QStringLiteral("BEGIN IMMEDIATE"));
        if (!m_ok)
            m_error = begin.lastError();
    }
    // Rolls back a transaction that began and was never committed. Because of this, each early
    // return in the callers undoes every statement it ran before the failing one.
    ~Transaction()
    {
        if (m_ok && !m_done)
            QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
    }
    bool ok() const { return m_ok; }
    const QSqlError &error() const { return m_error; }
    // When COMMIT fails, m_done stays false, so the destructor still sends ROLLBACK and the lock
    // is released.
    bool commit()
    {
        QSqlQuery end(m_db);
        m_done = end.exec(QStringLiteral("COMMIT"));
        if (!m_done)
            m_error = end.lastError();
        return m_done;
    }

private:
    QSqlDatabase m_db;
    bool m_ok = false;
    bool m_done = false;
    QSqlError m_error;
};

// Nothing is opened here. The connection name is added to and removed from Qt SQL's global list by
// name, so it must not be shared with another store.
SqliteStore::SqliteStore(const QString &path, Mode mode, const QString &connection)
    : m_path(path), m_mode(mode), m_connection(connection)
{
}

// The handle from database() is a temporary, gone before removeDatabase(), so no handle to the
// connection is left when it is removed.
SqliteStore::~SqliteStore()
{
    if (QSqlDatabase::contains(m_connection)) {
        QSqlDatabase::database(m_connection, false).close();
        QSqlDatabase::removeDatabase(m_connection);
    }
}

// These are problems that a later try may not meet: another writer's lock, a file not yet made, a
// disk that is read-only or full. A write that meets one while opening is told Later, and any
// other is told Never.
bool SqliteStore::passing() const
{
    return m_problem == RecordsProblem::Busy || m_problem == RecordsProblem::Unreadable
            || m_problem == RecordsProblem::Missing || m_problem == RecordsProblem::ReadOnly
            || m_problem == RecordsProblem::Full;
}

// The raw code is kept in m_lastError, because failed() decides on the code and not on the
// problem. For example, kIoErr (10) and kCantOpen (14) both map to Unreadable here, yet failed()
// treats both as Later.
RecordsProblem SqliteStore::setProblem(const QSqlError &error)
{
    m_detail = error.text();
    m_lastError = primaryCode(error);
    switch (m_lastError) {
    case kBusy:
    case kLocked:
        m_problem = RecordsProblem::Busy;
        break;
    case kNotADb:
    case kCorrupt:
        m_problem = RecordsProblem::NotRecords;
        break;
    case kReadOnly:
        m_problem = RecordsProblem::ReadOnly;
        break;
    case kFull:
        m_problem = RecordsProblem::Full;
        break;
    default:
        m_problem = RecordsProblem::Unreadable;
        break;
    }
    return m_problem;
}

// Returns Later for codes a retry may clear. Any other code, such as a constraint a write breaks,
// returns Never.
WriteOutcome SqliteStore::failed(const QSqlError &error)
{
    const RecordsProblem problem = setProblem(error);
    switch (m_lastError) {
    case kBusy:
    case kLocked:
    case kReadOnly:
    case kIoErr:
    case kFull:
    case kCantOpen:
    case kProtocol:
        return WriteOutcome::Later;
    default:
        // A constraint (a round erased while it was played), a broken file: this write
        // will never be.
        (void)problem;
        // A write that will never succeed leaves the store usable: only NotRecords stays as the
        // problem, and anything else resets it to None so the next write is attempted.
        m_problem = problem == RecordsProblem::NotRecords ? problem : RecordsProblem::None;
        return WriteOutcome::Never;
    }
}

// An open connection with no problem is reused. Newer, NotRecords, Folder and NotAFile, once
// found, are returned as they are, and any other problem makes the whole opening run again.
RecordsProblem SqliteStore::open()
{
    if (m_opened && m_problem == RecordsProblem::None)
        return m_problem;
    // A file that is not ours, or of a newer version, stays as it is for good.
    if (m_problem == RecordsProblem::Newer || m_problem == RecordsProblem::NotRecords
        || m_problem == RecordsProblem::Folder || m_problem == RecordsProblem::NotAFile)
        if (m_opened)
            return m_problem;
    // m_opened is set before the checks so that a lasting problem found below is remembered.
    // Failures that may pass (a folder not made, the driver missing, a failed open) set it back to
    // false so the next call tries again.
    m_opened = true;
    m_detail.clear();
    const QFileInfo file(m_path);
    // Only a regular file is opened: a pipe would hold the opening up for good, and a link that
    // leads nowhere would make a file wherever it points.
    if (file.isSymLink() && !file.exists())
        return m_problem = RecordsProblem::NotAFile;
    // QFileInfo follows links, so a link to a regular file passes. Only something other than a
    // regular file stops here: a folder, or a pipe or device.
    if (file.exists() && !file.isFile())
        return m_problem = file.isDir() ? RecordsProblem::Folder : RecordsProblem::NotAFile;
    // A reader never makes the file; it reports Missing. A writer makes the folder, and SQLite
    // makes the file when it opens it.
    if (!file.exists()) {
        if (m_mode == Mode::Read)
            return m_problem = RecordsProblem::Missing;
        if (!QDir().mkpath(file.absolutePath())) {
            m_detail = file.absolutePath();
            m_opened = false;
            return m_problem = RecordsProblem::Unreadable;
        }
    }
    // On a second attempt the connection name is already registered, and the same connection is
    // reused rather than added twice.
    QSqlDatabase db = QSqlDatabase::contains(m_connection) ? QSqlDatabase::database(m_connection, false)
                                                            : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    // The handle is invalid when the QSQLITE driver cannot be loaded; m_detail then names the
    // driver.
    if (!db.isValid()) {
        m_detail = QStringLiteral("QSQLITE");
        m_opened = false;
        return m_problem = RecordsProblem::Unreadable;
    }
    // A reader that may not make the write-ahead log's index beside the file (a read-only file,
    // folder or disk, a full disk) reads the file as it stands, unlocked, when all that was
    // written is in it: with no log beside it, nothing can change it meanwhile.
    const bool asItStands = m_mode == Mode::Read && m_asItStands;
    // Closed first because the database name and connect options only take effect at the next
    // open().
    db.close();
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyMs);
    if (m_mode == Mode::Read)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    // The path is percent-encoded except for '/', so a space or a '?' in it cannot break the URI:
    // "/home/a b/p.sqlite" becomes "/home/a%20b/p.sqlite".
    if (asItStands) {
        db.setDatabaseName(QStringLiteral("file:%1?immutable=1")
                                   .arg(QString::fromLatin1(QUrl::toPercentEncoding(file.absoluteFilePath(), "/"))));
        options += QStringLiteral(";QSQLITE_OPEN_URI");
    } else {
        db.setDatabaseName(m_path);
    }
    db.setConnectOptions(options);
    // A failed open leaves m_opened false, so the next call tries again with the same options.
    if (!db.open()) {
        m_opened = false;
        return setProblem(db.lastError());
    }
    QSqlQuery q(db);
    // Reading the header tells a file that is not a database. The version and the tables are
    // read in one statement, so in one snapshot: another connection making the file meanwhile
    // (another process, or this one's sender) is seen either before or after it made it.
    if (!q.exec(QStringLiteral("SELECT (SELECT user_version FROM pragma_user_version), "
                               "(SELECT count(*) FROM sqlite_master)"))
        || !q.next()) {
        m_opened = false;
        const RecordsProblem problem = setProblem(q.lastError());
        // A reader that failed for a reason other than a foreign file or a lock, on a file with no
        // -wal beside it, tries once more reading the file as it stands. The second call has
        // asItStands true, so it cannot come back here, and m_asItStands keeps later opens reading
        // that way.
        if (m_mode == Mode::Read && !asItStands && problem != RecordsProblem::NotRecords
            && problem != RecordsProblem::Busy && !QFileInfo::exists(m_path + QStringLiteral("-wal"))) {
            // Releases the statement on this connection before open() closes and reopens it.
            q = QSqlQuery();
            m_asItStands = true;
            return open();
        }
        return problem;
    }
    const int version = q.value(0).toInt();
    m_version = version;
    const int tables = q.value(1).toInt();
    q.finish();
    // A file written by a later schema is left untouched, whether it was opened to read or to
    // write.
    if (version > kVersion)
        return m_problem = RecordsProblem::Newer;
    if (version == 0) {
        // An empty file is a new one; a database with tables of its own is another program's.
        if (tables > 0)
            return m_problem = RecordsProblem::NotRecords;
        if (m_mode == Mode::Read)
            return m_problem = RecordsProblem::Missing;
    }
    // WAL lets readers go on while a game writes, FULL makes each commit durable, and foreign_keys
    // enables the ON DELETE CASCADE from events to rounds. Their results are not checked.
    if (m_mode == Mode::Write) {
        q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        q.exec(QStringLiteral("PRAGMA synchronous=FULL"));
        q.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
        // migrate() has already set m_problem when it fails, so this only returns it.
        if (version < kVersion && !migrate(version)) {
            m_opened = false;
            return m_problem;
        }
        m_version = kVersion;
    }
    m_problem = RecordsProblem::None;
    return m_problem;
}

// Runs inside BEGIN IMMEDIATE and reads user_version again, because another process may have
// migrated between open()'s read and taking the lock. For each v from the version found up to
// kVersion - 1, it runs kMigrations[v]. A file at version 1 therefore starts with the class list,
// which is why m_version >= 2 marks a file that has one. The new version is written in the same
// transaction, so a failed step leaves the file at its old version with none of the new tables.
bool SqliteStore::migrate(int from)
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    Transaction t(db);
    if (!t.ok()) {
        setProblem(t.error());
        return false;
    }
    QSqlQuery q(db);
    // Another process may have brought it forward meanwhile.
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next()) {
        setProblem(q.lastError());
        return false;
    }
    const int now = q.value(0).toInt();
    q.finish();
    if (now > kVersion) {
        m_problem = RecordsProblem::Newer;
        return false;
    }
    for (int v = now; v < kVersion; ++v) {
        for (const char *statement : kMigrations[size_t(v)]) {
            if (!q.exec(QString::fromLatin1(statement))) {
                setProblem(q.lastError());
                return false;
            }
        }
    }
    if (!q.exec(QStringLiteral("PRAGMA user_version = %1").arg(kVersion)) || !t.commit()) {
        // Reports whichever failed: the version statement, or otherwise the COMMIT.
        setProblem(q.lastError().isValid() ? q.lastError() : t.error());
        return false;
    }
    (void)from;
    return true;
}

// Row numbers are cached by UUID in m_rounds: beginRound() and this lookup fill the cache,
// endRound() and erase() empty it. The result is -1 when the round is not in the file (erased
// meanwhile) or the query fails.
qint64 SqliteStore::roundNumber(const QUuid &round)
{
    if (const auto it = m_rounds.constFind(round); it != m_rounds.constEnd())
        return it.value();
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral("SELECT no FROM rounds WHERE id = ?"));
    q.addBindValue(round.toString(QUuid::WithoutBraces));
    if (!q.exec() || !q.next())
        return -1;
    const qint64 no = q.value(0).toLongLong();
    m_rounds.insert(round, no);
    return no;
}

// Runs on the caller's query inside its transaction, so the outbox row commits or rolls back with
// the write it stands for. The AUTOINCREMENT number keeps the rows in write order.
bool SqliteStore::queue(QSqlQuery &q, qint64 round, int seq)
{
    q.prepare(QStringLiteral("INSERT INTO outbox (round, seq) VALUES (?, ?)"));
    q.addBindValue(round);
    q.addBindValue(seq);
    return q.exec();
}

// Returns the oldest `most` outbox rows in order. The LEFT JOINs keep a row whose round or event
// is no longer in the file, and such a row is marked gone. problem, when given, receives the
// outcome, and the list is empty whenever opening or the query fails.
QList<Outgoing> SqliteStore::outgoing(int most, RecordsProblem *problem)
{
    QList<Outgoing> list;
    const auto done = [&](RecordsProblem p) {
        if (problem)
            *problem = p;
        return list;
    };
    if (open() != RecordsProblem::None)
        return done(m_problem);
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT o.no, o.seq, r.id, r.machine, r.user, r.child, r.started, r.day, r.level, "
                             "r.picture, r.columns, r.rows, r.voice, r.keyboard, r.ended, r.ended_at, e.ms, e.kind, "
                             "e.target, e.answer FROM outbox o LEFT JOIN rounds r ON r.no = o.round "
                             "LEFT JOIN events e ON e.round = o.round AND e.seq = o.seq ORDER BY o.no LIMIT ?"));
    q.addBindValue(most);
    if (!q.exec())
        return done(setProblem(q.lastError()));
    while (q.next()) {
        Outgoing o;
        o.no = q.value(0).toLongLong();
        const int seq = q.value(1).toInt();
        // A null id means the round row is absent.
        o.gone = q.value(2).isNull();
        o.round.id = QUuid::fromString(q.value(2).toString());
        o.round.machine = q.value(3).toString();
        o.round.user = q.value(4).toString();
        o.round.child = q.value(5).toString();
        o.round.startedMs = q.value(6).toLongLong();
        o.round.day = q.value(7).toLongLong();
        o.round.level = q.value(8).toInt();
        o.round.picture = q.value(9).toInt();
        o.round.columns = q.value(10).toInt();
        o.round.rows = q.value(11).toInt();
        o.event.round = o.round.id;
        o.event.seq = seq;
        o.event.voice = q.value(12).toBool();
        o.event.keyboard = q.value(13).toBool();
        o.ended = q.value(14).toString();
        o.endedMs = q.value(15).toLongLong();
        // An event row (seq > 0) is gone when its event is missing, which shows as a null kind.
        if (seq > 0) {
            o.gone = o.gone || q.value(17).isNull();
            o.event.ms = q.value(16).toLongLong();
            o.event.knock = q.value(17).toString() == QLatin1String("knock");
            o.event.target = q.value(18).toString();
            o.event.answer = q.value(19).toString();
        } else if (seq < 0) {
            o.gone = o.gone || o.ended.isEmpty();
        }
        list.append(o);
    }
    // The loop stops on an error as well as at the end, so the query is checked once more after
    // it.
    if (q.lastError().isValid())
        return done(setProblem(q.lastError()));
    return done(RecordsProblem::None);
}

// upTo is the number of the last outbox row the server took. For a batch of rows 41 to 60,
// sent(60, now) leaves 61 onward. The single reached row is replaced in the same transaction.
RecordsProblem SqliteStore::sent(qint64 upTo, qint64 reachedMs)
{
    if (open() != RecordsProblem::None)
        return m_problem;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    Transaction t(db);
    if (!t.ok())
        return setProblem(t.error());
    QSqlQuery q(db);
    q.prepare(QStringLiteral("DELETE FROM outbox WHERE no <= ?"));
    q.addBindValue(upTo);
    if (!q.exec() || !q.exec(QStringLiteral("DELETE FROM reached")))
        return setProblem(q.lastError());
    q.prepare(QStringLiteral("INSERT INTO reached (at) VALUES (?)"));
    q.addBindValue(reachedMs);
    if (!q.exec())
        return setProblem(q.lastError());
    if (!t.commit())
        return setProblem(t.error());
    return RecordsProblem::None;
}

// -1 when the file cannot be opened or read, so it is distinct from 0, which means nothing waits.
qint64 SqliteStore::waiting()
{
    if (open() != RecordsProblem::None)
        return -1;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    if (!q.exec(QStringLiteral("SELECT count(*) FROM outbox")) || !q.next())
        return -1;
    return q.value(0).toLongLong();
}

// max(at) is NULL until the server has taken something, and that reads as 0. -1 means the file
// could not be read.
qint64 SqliteStore::reached()
{
    if (open() != RecordsProblem::None)
        return -1;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    if (!q.exec(QStringLiteral("SELECT max(at) FROM reached")) || !q.next())
        return -1;
    return q.value(0).toLongLong();
}

// A failure while opening gives Later when passing() holds and Never otherwise. The round number
// is cached only after COMMIT, so a rolled-back round is never cached.
WriteOutcome SqliteStore::beginRound(const StoredRound &round)
{
    if (open() != RecordsProblem::None)
        return passing() ? WriteOutcome::Later : WriteOutcome::Never;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    Transaction t(db);
    if (!t.ok())
        return failed(t.error());
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO rounds (id, machine, user, child, started, day, level, picture, columns, "
                             "rows) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    q.addBindValue(round.id.toString(QUuid::WithoutBraces));
    q.addBindValue(round.machine);
    q.addBindValue(round.user);
    // A null child is stored as '' to meet NOT NULL. Throughout the tallies, '' means the round
    // was played under no name.
    q.addBindValue(round.child.isNull() ? QStringLiteral("") : round.child);
    q.addBindValue(round.startedMs);
    q.addBindValue(round.day);
    q.addBindValue(round.level);
    q.addBindValue(round.picture);
    q.addBindValue(round.columns);
    q.addBindValue(round.rows);
    if (!q.exec())
        return failed(q.lastError());
    // With an INTEGER PRIMARY KEY, the last insert id is the round's no, used for the tallies'
    // joins and the outbox.
    const qint64 no = q.lastInsertId().toLongLong();
    // The upsert keeps the largest wall. If day D at level 2 holds 3 rounds, 8 columns and 5 rows,
    // a new round of 10 by 4 makes it 4 rounds, 10 columns and 5 rows.
    q.prepare(QStringLiteral("INSERT INTO days (day, level, rounds, columns, rows) VALUES (?, ?, 1, ?, ?) "
                             "ON CONFLICT (day, level) DO UPDATE SET rounds = rounds + 1, "
                             "columns = max(columns, excluded.columns), rows = max(rows, excluded.rows)"));
    q.addBindValue(round.day);
    q.addBindValue(round.level);
    q.addBindValue(round.columns);
    q.addBindValue(round.rows);
    if (!q.exec())
        return failed(q.lastError());
    if (!round.child.isEmpty()) {
        q.prepare(QStringLiteral("INSERT INTO child_days (child, day, level, rounds, columns, rows) "
                                 "VALUES (?, ?, ?, 1, ?, ?) ON CONFLICT (child, day, level) DO UPDATE SET "
                                 "rounds = rounds + 1, columns = max(columns, excluded.columns), "
                                 "rows = max(rows, excluded.rows)"));
        q.addBindValue(round.child);
        q.addBindValue(round.day);
        q.addBindValue(round.level);
        q.addBindValue(round.columns);
        q.addBindValue(round.rows);
        if (!q.exec())
            return failed(q.lastError());
    }
    if (m_outbox && !queue(q, no, 0))
        return failed(q.lastError());
    if (!t.commit())
        return failed(t.error());
    m_rounds.insert(round.id, no);
    return WriteOutcome::Done;
}

// The round number is found before the transaction begins. A round not in the file, such as one
// erased while it was played, can never take the event.
WriteOutcome SqliteStore::addEvent(const RoundEvent &event)
{
    if (open() != RecordsProblem::None)
        return passing() ? WriteOutcome::Later : WriteOutcome::Never;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    const qint64 no = roundNumber(event.round);
    if (no < 0)
        return WriteOutcome::Never;
    Transaction t(db);
    if (!t.ok())
        return failed(t.error());
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO events (round, seq, ms, kind, target, answer) VALUES (?, ?, ?, ?, ?, ?)"));
    q.addBindValue(no);
    q.addBindValue(event.seq);
    q.addBindValue(event.ms);
    q.addBindValue(event.knock ? QStringLiteral("knock") : QStringLiteral("wrong"));
    q.addBindValue(event.target);
    q.addBindValue(event.answer);
    if (!q.exec())
        return failed(q.lastError());
    // A knock-down raises knocks, and play_ms keeps the latest event time, so it is the time to
    // the last knock-down. voice and keyboard are ORed, so once set they stay set.
    if (event.knock) {
        q.prepare(QStringLiteral("UPDATE rounds SET knocks = knocks + 1, play_ms = max(play_ms, ?), "
                                 "voice = voice OR ?, keyboard = keyboard OR ? WHERE no = ?"));
        q.addBindValue(event.ms);
    } else {
        q.prepare(QStringLiteral("UPDATE rounds SET wrongs = wrongs + 1, voice = voice OR ?, "
                                 "keyboard = keyboard OR ? WHERE no = ?"));
    }
    q.addBindValue(event.voice);
    q.addBindValue(event.keyboard);
    q.addBindValue(no);
    if (!q.exec())
        return failed(q.lastError());
    // A wrong answer raises three tallies. Each takes day and level from the round row, and the
    // per-child one inserts nothing when the round has no name.
    if (!event.knock) {
        for (const QString &tally :
             { QStringLiteral("INSERT INTO misses (day, level, target, answer, n) "
                              "SELECT day, level, ?, ?, 1 FROM rounds WHERE no = ? "
                              "ON CONFLICT (day, level, target, answer) DO UPDATE SET n = n + 1"),
               QStringLiteral("INSERT INTO misses_all (level, target, answer, n) "
                              "SELECT level, ?, ?, 1 FROM rounds WHERE no = ? "
                              "ON CONFLICT (level, target, answer) DO UPDATE SET n = n + 1"),
               QStringLiteral("INSERT INTO child_misses (child, day, level, target, answer, n) "
                              "SELECT child, day, level, ?, ?, 1 FROM rounds WHERE no = ? AND child <> '' "
                              "ON CONFLICT (child, day, level, target, answer) DO UPDATE SET n = n + 1") }) {
            q.prepare(tally);
            q.addBindValue(event.target);
            q.addBindValue(event.answer);
            q.addBindValue(no);
            if (!q.exec())
                return failed(q.lastError());
        }
    }
    if (m_outbox && !queue(q, no, event.seq))
        return failed(q.lastError());
    if (!t.commit())
        return failed(t.error());
    return WriteOutcome::Done;
}

WriteOutcome SqliteStore::endRound(const QUuid &round, RoundEnd how, qint64 endedMs)
{
    if (open() != RecordsProblem::None)
        return passing() ? WriteOutcome::Later : WriteOutcome::Never;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    Transaction t(db);
    if (!t.ok())
        return failed(t.error());
    QSqlQuery q(db);
    q.prepare(QStringLiteral("UPDATE rounds SET ended = ?, ended_at = ? WHERE id = ? AND ended IS NULL"));
    q.addBindValue(roundEndName(how));
    q.addBindValue(endedMs);
    q.addBindValue(round.toString(QUuid::WithoutBraces));
    if (!q.exec())
        return failed(q.lastError());
    // The round's seconds per brick, in tenths, counted once it is over.
    if (q.numRowsAffected() > 0) {
        // The pace is rounded to the nearest tenth of a second per brick: play_ms 45,000 with 12
        // knocks gives (45,000 + 600) / 1,200 = 38, that is 3.8 s. knocks > 0 leaves out a round
        // with no knock-downs, which would divide by zero.
        for (const QString &tally :
             { QStringLiteral("INSERT INTO paces (day, level, pace, n) "
                              "SELECT day, level, (play_ms + 50 * knocks) / (100 * knocks), 1 FROM rounds "
                              "WHERE id = ? AND knocks > 0 "
                              "ON CONFLICT (day, level, pace) DO UPDATE SET n = n + 1"),
               QStringLiteral("INSERT INTO paces_all (level, pace, n) "
                              "SELECT level, (play_ms + 50 * knocks) / (100 * knocks), 1 FROM rounds "
                              "WHERE id = ? AND knocks > 0 "
                              "ON CONFLICT (level, pace) DO UPDATE SET n = n + 1"),
               QStringLiteral("INSERT INTO child_paces (child, day, level, pace, n) "
                              "SELECT child, day, level, (play_ms + 50 * knocks) / (100 * knocks), 1 FROM rounds "
                              "WHERE id = ? AND knocks > 0 AND child <> '' "
                              "ON CONFLICT (child, day, level, pace) DO UPDATE SET n = n + 1") }) {
            q.prepare(tally);
            q.addBindValue(round.toString(QUuid::WithoutBraces));
            if (!q.exec())
                return failed(q.lastError());
        }
        // The end row finds the round by its UUID and queues seq -1. Like the tallies, it is
        // written only when this call ended the round, never for a second end.
        if (m_outbox) {
            q.prepare(QStringLiteral("INSERT INTO outbox (round, seq) SELECT no, -1 FROM rounds WHERE id = ?"));
            q.addBindValue(round.toString(QUuid::WithoutBraces));
            if (!q.exec())
                return failed(q.lastError());
        }
    }
    if (!t.commit())
        return failed(t.error());
    // The ended round takes no more events through this store, so its cached number is dropped.
    m_rounds.remove(round);
    return WriteOutcome::Done;
}

// Returns None when the folder cannot be examined, so only a known obstacle is reported. The disk
// flag and the access of the folder and file give ReadOnly, and under 1 MiB free gives Full. For
// example, 200 free blocks of 4,096 bytes is 819,200 bytes, which is Full.
RecordsProblem writingTrouble(const QString &path)
{
    const QByteArray file = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    struct statvfs disk {};
    if (::statvfs(folder.constData(), &disk) != 0)
        return RecordsProblem::None;
    // As this process may write, whoever started it.
    const auto writable = [](const QByteArray &path) { return ::faccessat(AT_FDCWD, path.constData(), W_OK, AT_EACCESS) == 0; };
    if ((disk.f_flag & ST_RDONLY) || !writable(folder) || (QFileInfo::exists(path) && !writable(file)))
        return RecordsProblem::ReadOnly;
    // Less than a round's worth of pages and the log's growth.
    if (quint64(disk.f_bavail) * disk.f_frsize < 1024 * 1024)
        return RecordsProblem::Full;
    return RecordsProblem::None;
}

// Reports, next to the figures, whether this file could still be written. A failure while opening
// returns only the problem and its text.
Summary SqliteStore::summarise(const SummaryQuery &query)
{
    Summary s;
    if (open() != RecordsProblem::None) {
        s.problem = m_problem;
        s.detail = m_detail;
        return s;
    }
    s.writing = writingTrouble(m_path);
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    // One read transaction: the figures agree with each other while games go on writing.
    db.transaction();
    const auto fail = [&](const QSqlError &error) {
        db.rollback();
        Summary bad;
        bad.problem = setProblem(error);
        bad.detail = m_detail;
        return bad;
    };
    // One child's rounds from the tallies kept per child; everyone's from the machine's own.
    const bool forChild = !query.child.isEmpty();
    // The transaction opened above is rolled back here, since this early return reads nothing.
    if (forChild && m_version < 2) {
        // A file from before the class list: nobody has played under a name.
        db.rollback();
        return s;
    }
    // With no child and no start day, paces and misses come from the *_all tables, so the whole of
    // what is kept costs no sum over the days.
    const bool everything = query.fromDay <= 0 && !forChild;
    const QString ofChild = forChild ? QStringLiteral("child = ? AND ") : QString();
    const auto bindChild = [&](QSqlQuery &query_) {
        if (forChild)
            query_.addBindValue(query.child);
    };
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Table names and the child filter are formatted into the text, and the values are bound.
    // bindChild() runs before fromDay to match the order of the '?'s, as in "SELECT day,
    // sum(rounds) FROM child_days WHERE child = ? AND day >= ? ...".
    q.prepare(QStringLiteral("SELECT day, sum(rounds) FROM %1 WHERE %2day >= ? GROUP BY day ORDER BY day")
                      .arg(forChild ? QStringLiteral("child_days") : QStringLiteral("days"), ofChild));
    bindChild(q);
    q.addBindValue(query.fromDay);
    if (!q.exec())
        return fail(q.lastError());
    while (q.next()) {
        s.roundsPerDay.append({ q.value(0).toLongLong(), q.value(1).toInt() });
        s.rounds += s.roundsPerDay.last().second;
    }
    // The largest wall reached at the asked level from fromDay. With no rows, max() gives NULL,
    // which reads as 0.
    q.prepare(QStringLiteral("SELECT max(columns), max(rows) FROM %1 WHERE %2day >= ? AND level = ?")
                      .arg(forChild ? QStringLiteral("child_days") : QStringLiteral("days"), ofChild));
    bindChild(q);
    q.addBindValue(query.fromDay);
    q.addBindValue(query.level);
    if (!q.exec())
        return fail(q.lastError());
    if (q.next()) {
        s.columns = q.value(0).toInt();
        s.rows = q.value(1).toInt();
    }
    // The medians from the count of rounds at each pace, in order.
    if (everything) {
        q.prepare(QStringLiteral("SELECT level, pace, n FROM paces_all ORDER BY level, pace"));
    } else {
        q.prepare(QStringLiteral("SELECT level, pace, sum(n) FROM %1 WHERE %2day >= ? GROUP BY level, pace "
                                 "ORDER BY level, pace")
                          .arg(forChild ? QStringLiteral("child_paces") : QStringLiteral("paces"), ofChild));
        bindChild(q);
        q.addBindValue(query.fromDay);
    }
    if (!q.exec())
        return fail(q.lastError());
    // The queries order by level and then pace, which medianSeconds() needs in order to walk the
    // counts.
    s.medianSecondsPerBrick = medianSeconds(q);
    if (everything) {
        // Rows with no count left are not shown.
        q.prepare(QStringLiteral("SELECT target, answer, n FROM misses_all WHERE level = ? AND n > 0"));
    } else {
        q.prepare(QStringLiteral("SELECT target, answer, sum(n) FROM %1 WHERE %2day >= ? AND level = ? "
                                 "GROUP BY target, answer")
                          .arg(forChild ? QStringLiteral("child_misses") : QStringLiteral("misses"), ofChild));
        bindChild(q);
        q.addBindValue(query.fromDay);
    }
    q.addBindValue(query.level);
    if (!q.exec())
        return fail(q.lastError());
    while (q.next())
        s.misses.append({ q.value(0).toString(), q.value(1).toString(), q.value(2).toLongLong() });
    // The read transaction wrote nothing, so it is ended by rolling back.
    db.rollback();
    return s;
}

// The *_all tallies lose first what the period's tallies hold, while those rows still exist, and
// rows left at 0 are removed. For example, paces_all at level 2, pace 38, n 10, with 4 in paces
// from fromDay, becomes 6. Then the outbox rows, events and rounds of the period go, and last the
// period's own tallies.
RecordsProblem SqliteStore::erase(qint64 fromDay)
{
    if (open() != RecordsProblem::None)
        return m_problem;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    Transaction t(db);
    if (!t.ok())
        return setProblem(t.error());
    QSqlQuery q(db);
    // The tallies of everything lose what the period's tallies held, before those go.
    const QStringList statements {
        QStringLiteral("UPDATE paces_all SET n = n - (SELECT sum(p.n) FROM paces p WHERE p.day >= ? "
                       "AND p.level = paces_all.level AND p.pace = paces_all.pace) "
                       "WHERE EXISTS (SELECT 1 FROM paces p WHERE p.day >= ? AND p.level = paces_all.level "
                       "AND p.pace = paces_all.pace)"),
        QStringLiteral("UPDATE misses_all SET n = n - (SELECT sum(m.n) FROM misses m WHERE m.day >= ? "
                       "AND m.level = misses_all.level AND m.target = misses_all.target "
                       "AND m.answer = misses_all.answer) "
                       "WHERE EXISTS (SELECT 1 FROM misses m WHERE m.day >= ? AND m.level = misses_all.level "
                       "AND m.target = misses_all.target AND m.answer = misses_all.answer)"),
        QStringLiteral("DELETE FROM paces_all WHERE n <= 0"),
        QStringLiteral("DELETE FROM misses_all WHERE n <= 0"),
        QStringLiteral("DELETE FROM outbox WHERE round IN (SELECT no FROM rounds WHERE day >= ?)"),
        QStringLiteral("DELETE FROM events WHERE round IN (SELECT no FROM rounds WHERE day >= ?)"),
        QStringLiteral("DELETE FROM rounds WHERE day >= ?"),
        QStringLiteral("DELETE FROM days WHERE day >= ?"),
        QStringLiteral("DELETE FROM paces WHERE day >= ?"),
        QStringLiteral("DELETE FROM misses WHERE day >= ?"),
        QStringLiteral("DELETE FROM child_days WHERE day >= ?"),
        QStringLiteral("DELETE FROM child_paces WHERE day >= ?"),
        QStringLiteral("DELETE FROM child_misses WHERE day >= ?"),
    };
    for (const QString &statement : statements) {
        q.prepare(statement);
        // Binds fromDay once per '?': the two *_all updates have two each, and every other
        // statement has one.
        for (qsizetype i = statement.count(QLatin1Char('?')); i > 0; --i)
            q.addBindValue(fromDay);
        if (!q.exec())
            return setProblem(q.lastError());
    }
    if (!t.commit())
        return setProblem(t.error());
    // The erased rounds' numbers no longer exist, so the whole cache is dropped.
    m_rounds.clear();
    return RecordsProblem::None;
}

// The list is cleared first, so a caller gets an empty list on any failure. Children taken off the
// list (position -1) are left out, and equal positions are ordered by name.
RecordsProblem SqliteStore::children(QList<Child> &list)
{
    list.clear();
    if (open() != RecordsProblem::None)
        return m_problem;
    // A file from before the class list has none.
    if (m_version < 2)
        return RecordsProblem::None;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT id, name, symbol FROM children WHERE position >= 0 ORDER BY position, name")))
        return setProblem(q.lastError());
    while (q.next())
        list.append({ QUuid::fromString(q.value(0).toString()), q.value(1).toString(), q.value(2).toInt() });
    if (q.lastError().isValid()) {
        list.clear();
        return setProblem(q.lastError());
    }
    return RecordsProblem::None;
}

// For example, saving [A, B] when the table holds A at 0 and C at 1 sets all positions to -1, then
// upserts A at 0 and B at 1. C keeps its row at -1, and its rounds still show its name.
RecordsProblem SqliteStore::saveChildren(const QList<Child> &list)
{
    if (open() != RecordsProblem::None)
        return m_problem;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    Transaction t(db);
    if (!t.ok())
        return setProblem(t.error());
    QSqlQuery q(db);
    // Everyone off the list, then the list as it is now, in its order.
    if (!q.exec(QStringLiteral("UPDATE children SET position = -1")))
        return setProblem(q.lastError());
    q.prepare(QStringLiteral("INSERT INTO children (id, name, symbol, position) VALUES (?, ?, ?, ?) "
                             "ON CONFLICT (id) DO UPDATE SET name = excluded.name, symbol = excluded.symbol, "
                             "position = excluded.position"));
    if (!insertChildren(q, list))
        return setProblem(q.lastError());
    if (!t.commit())
        return setProblem(t.error());
    return RecordsProblem::None;
}

// The caller prepares the statement with four placeholders. A child with a null id is skipped, but
// the positions are still the list indexes, so a gap can follow it. A null name is stored as '' to
// meet NOT NULL.
bool insertChildren(QSqlQuery &q, const QList<Child> &list)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        const Child &child = list[i];
        if (child.id.isNull())
            continue;
        q.addBindValue(child.id.toString(QUuid::WithoutBraces));
        q.addBindValue(child.name.isNull() ? QStringLiteral("") : child.name);
        q.addBindValue(child.symbol);
        q.addBindValue(int(i));
        if (!q.exec())
            return false;
    }
    return true;
}

// Rows are (level, pace in tenths, count), ordered by pace within each level. Only levels 1 to 5
// with a positive count are kept, and a level with no rounds stays -1. For level 1 with pace 30
// twice, 40 once and 50 once, total is 4. The walk gives 30 at position 1 and 40 at position 2, so
// the median is (30 + 40) / 20 = 3.5 seconds.
std::array<double, 5> medianSeconds(QSqlQuery &q)
{
    std::array<std::vector<std::pair<int, qint64>>, 5> paces;
    while (q.next()) {
        const int level = q.value(0).toInt();
        if (level >= 1 && level <= 5 && q.value(2).toLongLong() > 0)
            paces[size_t(level - 1)].push_back({ q.value(1).toInt(), q.value(2).toLongLong() });
    }
    std::array<double, 5> medians { -1, -1, -1, -1, -1 };
    for (size_t l = 0; l < paces.size(); ++l) {
        qint64 total = 0;
        for (const auto &[pace, n] : paces[l])
            total += n;
        if (total == 0)
            continue;
        // The paces at positions (total - 1) / 2 and total / 2, counting from 0.
        const auto at = [&](qint64 position) {
            for (const auto &[pace, n] : paces[l]) {
                if (position < n)
                    return pace;
                position -= n;
            }
            return paces[l].back().first;
        };
        medians[l] = (at((total - 1) / 2) + at(total / 2)) / 20.0;
    }
    return medians;
}

// Quotes the field as RFC 4180 does, only when it holds a comma, a quote or a line break, and
// doubles any quote inside: He said "hi" becomes "He said ""hi""".
void appendCsvField(QByteArray &line, const QByteArray &value)
{
    if (value.contains(',') || value.contains('"') || value.contains('\n') || value.contains('\r')) {
        line += '"';
        line += QByteArray(value).replace("\"", "\"\"");
        line += '"';
    } else {
        line += value;
    }
}

// Writes one line per event, or one line per round with no events, in the order the rounds began.
// lines receives the count only when the whole export succeeds.
RecordsProblem SqliteStore::exportCsv(QIODevice &out, qint64 *lines)
{
    if (lines)
        *lines = 0;
    if (open() != RecordsProblem::None)
        return m_problem;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    // One read transaction: rounds and events as they stood when it began, however the games
    // go on writing.
    db.transaction();
    const auto failed = [&](const QSqlError &error) {
        db.rollback();
        return setProblem(error);
    };

    // The rounds in the order they began, each with its ten fields ready.
    struct Round
    {
        qint64 no;
        QByteArray prefix;
    };
    std::vector<Round> rounds;
    // Stays true while the rounds, sorted by start time, have strictly increasing numbers. Then
    // one events query ordered by round can be merged in a single pass. Numbers 1, 2, 5 merge that
    // way, while 1, 5, 2 make each round query its own events.
    bool numberedInOrder = true;
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        // The child by name, from the class list (a child taken off the list still has its row).
        const QString child = m_version >= 2
                ? QStringLiteral("coalesce((SELECT name FROM children c WHERE c.id = r.child), '')")
                : QStringLiteral("''");
        if (!q.exec(QStringLiteral("SELECT no, id, machine, user, %1, started, level, picture, columns, rows, ended "
                                   "FROM rounds r ORDER BY started, no")
                            .arg(child)))
            return failed(q.lastError());
        while (q.next()) {
            QByteArray prefix;
            appendCsvField(prefix, q.value(1).toString().toUtf8());
            for (int i = 2; i <= 4; ++i) {
                prefix += ',';
                appendCsvField(prefix, q.value(i).toString().toUtf8());
            }
            prefix += ',';
            // The start time is written as ISO 8601 in UTC.
            prefix += QDateTime::fromMSecsSinceEpoch(q.value(5).toLongLong(), Qt::UTC).toString(Qt::ISODate).toLatin1();
            for (int i = 6; i <= 9; ++i) {
                prefix += ',';
                prefix += QByteArray::number(q.value(i).toInt());
            }
            prefix += ',';
            // ended is one of the four words, or empty for a round not yet ended. Either way the
            // prefix ends with the comma that opens the seq field.
            prefix += q.value(10).toString().toLatin1();
            prefix += ',';
            const qint64 no = q.value(0).toLongLong();
            numberedInOrder = numberedInOrder && (rounds.empty() || no > rounds.back().no);
            rounds.push_back({ no, prefix });
        }
        if (q.lastError().isValid())
            return failed(q.lastError());
    }

    // The header names the fifteen fields, and each line ends in CRLF as RFC 4180 has it.
    QByteArray buffer = "round,machine,user,child,started,level,picture,columns,rows,ended,seq,ms,kind,target,answer\r\n";
    buffer.reserve(1 << 20);
    qint64 count = 0;
    // Writes only once the buffer is within 1 KiB of 1 MiB, unless always is set. It returns false
    // on a short write.
    const auto flush = [&](bool always) {
        if (!always && buffer.size() < (1 << 20) - 1024)
            return true;
        const bool written = out.write(buffer) == buffer.size();
        buffer.clear();
        return written;
    };
    // The events, read in the order of their key (round number, seq): when the rounds were
    // numbered in the order they began, as a machine's own rounds are, one pass lays each
    // round's events after it; otherwise each round asks for its own.
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (numberedInOrder) {
        if (!q.exec(QStringLiteral("SELECT round, seq || ',' || ms || ',' || kind || ',', target, answer FROM events "
                                   "ORDER BY round, seq")))
            return failed(q.lastError());
    } else {
        q.prepare(QStringLiteral("SELECT round, seq || ',' || ms || ',' || kind || ',', target, answer FROM events "
                                 "WHERE round = ? ORDER BY seq"));
    }
    // pending says whether q sits on a row that has not been written yet.
    bool pending = numberedInOrder && q.next();
    for (const Round &round : rounds) {
        if (!numberedInOrder) {
            q.addBindValue(round.no);
            if (!q.exec())
                return failed(q.lastError());
            pending = q.next();
        }
        // Events of a round that is not there (none, as the schema's keys stand) are passed over.
        while (pending && q.value(0).toLongLong() < round.no)
            pending = q.next();
        bool any = false;
        while (pending && q.value(0).toLongLong() == round.no) {
            any = true;
            buffer += round.prefix;
            // seq, ms and kind, numbers and a word, joined by the database.
            buffer += q.value(1).toString().toLatin1();
            appendCsvField(buffer, q.value(2).toString().toUtf8());
            buffer += ',';
            appendCsvField(buffer, q.value(3).toString().toUtf8());
            buffer += "\r\n";
            ++count;
            // A failed write ends the read transaction and reports Unreadable, since nothing in
            // the database failed.
            if (!flush(false)) {
                db.rollback();
                return RecordsProblem::Unreadable;
            }
            pending = q.next();
        }
        // A round with no events still gets a line. The prefix's trailing comma plus ",,,," leaves
        // seq, ms, kind, target and answer empty.
        if (!any) {
            buffer += round.prefix;
            buffer += ",,,,\r\n";
            ++count;
        }
    }
    // The error is read before the transaction ends, so the rollback cannot replace it.
    const QSqlError error = q.lastError();
    db.rollback();
    if (error.isValid())
        return setProblem(error);
    // The last part of the buffer is written after the read transaction ends, since nothing more
    // is read.
    if (!flush(true))
        return RecordsProblem::Unreadable;
    if (lines)
        *lines = count;
    return RecordsProblem::None;
}

} // namespace rt
