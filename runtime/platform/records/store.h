#pragma once

#include "runtime/platform/records/records.h"

#include <QHash>
#include <QString>

#include <array>

class QIODevice;
class QSqlError;
class QSqlQuery;

namespace rt {

// The file of the records: progressi.sqlite in the user's data folder ($XDG_DATA_HOME/gravicchio,
// ~/.local/share/gravicchio when it is unset).
QString progressiFile();

// Appends a CSV field to an exported line: quoted when it holds a comma, a quote or a line
// break, quotes doubled (RFC 4180).
void appendCsvField(QByteArray &line, const QByteArray &value);

// Writes the class list in its order through q, prepared as an insert of (id, name, symbol,
// position) with the values bound in that order; false at the first write that fails, whose
// error q then holds. A child without an id is left out.
bool insertChildren(QSqlQuery &q, const QList<Child> &list);

// Each level's median seconds per brick (negative for a level without rounds) from the rows of
// q, executed: level, pace (a round's seconds per brick, in tenths) and the rounds at that
// pace, in the order of level and pace.
std::array<double, 5> medianSeconds(QSqlQuery &q);

// A round as it is kept: what the game told, and where, by whom and when it was played.
struct StoredRound : RoundStart
{
    QString machine;
    QString user;
    // Milliseconds since 1970 UTC.
    qint64 startedMs = 0;
    // The machine's date as the round began, as a Julian day: the view's days are the machine's.
    qint64 day = 0;
};
// The host name and the login of this process, for the rounds it plays.
QString machineName();
QString loginName();

// One write waiting in the machine's outbox, as the sender hands it to the server: a round's
// start (seq 0), one of its events (seq 1, 2...) or its end (seq -1).
struct Outgoing
{
    qint64 no = 0; // its place in the outbox
    StoredRound round;
    RoundEvent event;
    QString ended;  // wall, new, closed or quit
    qint64 endedMs = 0;
    bool gone = false; // the round was erased here meanwhile: nothing to send
};

// What became of a write.
enum class WriteOutcome {
    Done,  // it is kept
    Later, // it could not be written now (the file locked, the disk full...): try again later
    Never, // it never will be (not our file, a newer one, the round is gone): drop it
};

// Where rounds and their events are kept, used from one thread: the machine's own database,
// and in front of it (next) a school's server fed from it.
class RecordStore
{
public:
    virtual ~RecordStore() = default;
    virtual WriteOutcome beginRound(const StoredRound &round) = 0;
    virtual WriteOutcome addEvent(const RoundEvent &event) = 0;
    virtual WriteOutcome endRound(const QUuid &round, RoundEnd how, qint64 endedMs) = 0;
    virtual Summary summarise(const SummaryQuery &query) = 0;
    virtual RecordsProblem erase(qint64 fromDay) = 0;
    // The class list, in its order; and the whole list replaced (a child left out keeps its rounds).
    virtual RecordsProblem children(QList<Child> &list) = 0;
    virtual RecordsProblem saveChildren(const QList<Child> &list) = 0;
};

// Why a new round could not be written in the file at path now, as the file system tells it
// (read only for this user, a full disk); None when nothing tells against it.
RecordsProblem writingTrouble(const QString &path);

// The records in an SQLite database through Qt SQL, in WAL mode: each write is one committed
// transaction, so a process killed at any moment keeps all it wrote before. The schema's
// version is in PRAGMA user_version and is brought forward on opening; a file of a newer
// version, a file that is not a database, or another program's database is never written.
// Several processes may write at once: each waits a little for the others' transactions.
class SqliteStore final : public RecordStore
{
public:
    enum class Mode {
        Write, // creates the file and its tables when missing, brings the schema forward
        Read,  // never creates, changes or brings forward anything
    };
    // connection: a name of Qt SQL's connections, unique to this store.
    SqliteStore(const QString &path, Mode mode, const QString &connection);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore &) = delete;
    SqliteStore &operator=(const SqliteStore &) = delete;

    // The schema this program writes.
    static constexpr int kVersion = 3;
    // How long a write waits for another process's transaction, in milliseconds.
    static constexpr int kBusyMs = 1000;

    // Opens the file (again, after a problem that may pass); None when it can be used.
    RecordsProblem open();
    RecordsProblem problem() const { return m_problem; }
    QString detail() const { return m_detail; }
    // Whether the problem can pass by itself (a lock, a full disk), so that a write may be tried again.
    bool passing() const;

    WriteOutcome beginRound(const StoredRound &round) override;
    WriteOutcome addEvent(const RoundEvent &event) override;
    WriteOutcome endRound(const QUuid &round, RoundEnd how, qint64 endedMs) override;
    Summary summarise(const SummaryQuery &query) override;
    RecordsProblem erase(qint64 fromDay) override;
    RecordsProblem children(QList<Child> &list) override;
    RecordsProblem saveChildren(const QList<Child> &list) override;

    // With a school's server: every write also puts itself in the outbox, in the same
    // transaction, until the sender takes it out once the server holds it.
    void setOutbox(bool on) { m_outbox = on; }
    // The first writes of the outbox, in the order they were made, at most most of them.
    QList<Outgoing> outgoing(int most, RecordsProblem *problem = nullptr);
    // The outbox's writes up to upTo reached the server at reachedMs: they leave the outbox.
    RecordsProblem sent(qint64 upTo, qint64 reachedMs);
    // How many writes wait in the outbox, and when the server last took some (ms since 1970,
    // 0 for never); negative when the file cannot be read.
    qint64 waiting();
    qint64 reached();

    // Writes every event as one CSV line (RFC 4180, UTF-8, CR LF), the header first, rounds in
    // the order they began; a round without events gives one line with no seq and no kind.
    // lines: the lines written, header aside. None when all was read and written.
    RecordsProblem exportCsv(QIODevice &out, qint64 *lines = nullptr);

private:
    class Transaction;
    // The problem of the last statement, remembered; the outcome for a write.
    WriteOutcome failed(const QSqlError &error);
    RecordsProblem setProblem(const QSqlError &error);
    bool migrate(int from);
    qint64 roundNumber(const QUuid &round);
    // Puts a write in the outbox, within the transaction under way.
    bool queue(QSqlQuery &q, qint64 round, int seq);

    QString m_path;
    Mode m_mode;
    QString m_connection;
    bool m_opened = false;
    // A reader that cannot lock the file reads it as it stands.
    bool m_asItStands = false;
    RecordsProblem m_problem = RecordsProblem::Missing;
    QString m_detail;
    int m_lastError = 0;
    // The schema's version of the open file.
    int m_version = 0;
    bool m_outbox = false;
    // Each round's number in this file.
    QHash<QUuid, qint64> m_rounds;
};

} // namespace rt
