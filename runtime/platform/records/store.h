#pragma once

#include "runtime/platform/records/records.h"

#include <QHash>
#include <QString>

class QIODevice;
class QSqlError;

namespace rt {

// The file of the records: progressi.sqlite in the user's data folder ($XDG_DATA_HOME/gravicchio,
// ~/.local/share/gravicchio when it is unset).
QString progressiFile();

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
    static constexpr int kVersion = 2;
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
    // Each round's number in this file.
    QHash<QUuid, qint64> m_rounds;
};

} // namespace rt
