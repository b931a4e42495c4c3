#pragma once

#include "runtime/platform/records/records.h"
#include "runtime/platform/records/store.h"

#include <QElapsedTimer>
#include <QList>
#include <QMetaObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QIODevice;
class QObject;
class QSqlError;

namespace rt {

// A libpq connection string as the school wrote it ("host=... dbname=... user=...", or
// "service=gravicchio"), checked and made ready for Qt's PostgreSQL driver.
struct ServerAddress
{
    // Whether it can be used; when not, why (in problem, a word for the view) and where.
    bool ok = false;
    QString why;
    // The keywords and values, in the order written.
    QList<std::pair<QString, QString>> values;
    // The string to give the driver: the values as written, with bounds on every wait added
    // where the school set none.
    QString options;
    // The string as it may be shown (the same words: a password is never accepted in it).
    QString shown;
};
// Reads a connection string. A password in it is refused: it would sit in a settings file
// that any user of the machine can read; libpq's own ways (~/.pgpass, PGPASSFILE, the service
// file, peer or certificate authentication) are there for that.
ServerAddress readServerAddress(const QString &conninfo);

// The bounds put on every wait for the server, unless the connection string sets its own.
constexpr int kServerConnectSeconds = 3;
constexpr int kServerStatementMs = 10000;

// The school's records on a PostgreSQL server, through Qt SQL's QPSQL driver, used from one
// thread. The game's role writes through three functions of the schema and reads nothing but
// the class list; the teacher's role reads everything and erases.
class ServerStore
{
public:
    // connection: a name of Qt SQL's connections, unique to this store.
    ServerStore(const QString &conninfo, const QString &connection);
    ~ServerStore();
    ServerStore(const ServerStore &) = delete;
    ServerStore &operator=(const ServerStore &) = delete;

    // The schema this program writes and reads.
    static constexpr int kVersion = 2;
    // The roles made by prepare(): the game's and the teacher's.
    static constexpr char kGameRole[] = "gravicchio_gioco";
    static constexpr char kTeacherRole[] = "gravicchio_insegnante";
    // The channel of NOTIFY on every write.
    static constexpr char kChannel[] = "gravicchio";

    // Connects when not connected; None when the server can be used.
    RecordsProblem open();
    // Drops the connection, so that the next open() makes a new one.
    void close();
    bool isOpen() const { return m_open; }
    // The connections made so far (each open() that connected).
    int connectionsMade() const { return m_connections; }
    RecordsProblem problem() const { return m_problem; }
    QString detail() const { return m_detail; }
    // The connection string as it may be shown.
    QString shown() const { return m_address.shown; }

    // How often a machine folds the tallies' pending changes into them as it sends, at most:
    // often enough that a few seconds of the school's writes are pending, rarely enough that
    // the folds of a hundred machines cost the server little.
    static constexpr int kFoldMs = 5000;

    // Sends the writes in order in one transaction; None when the server holds them all.
    // A write the server already holds is left as it is there, so that a batch is sent once
    // more on a new connection, at once, when the one kept open since the last batch turns out
    // to be cut (the server restarted, the connection ended by its administrator): whether or
    // not the server took it on the old one.
    RecordsProblem send(const QList<Outgoing> &batch);

    // The view's questions. Each is asked once more on a new connection when the one kept open
    // since an earlier question turns out to be cut (the server restarted, the connection
    // ended by its administrator), and only then: a refused login, a right the login lacks, a
    // statement that took too long are told as they are.
    Summary summarise(const SummaryQuery &query);
    // Erases in one transaction, and never twice: rounds that reached the server after the
    // first erase committed stay. On a connection kept open and found cut before the COMMIT
    // went out, nothing was committed (the server rolls back what a lost connection leaves
    // open) and it is erased on a new one. When the COMMIT went out and its answer was lost,
    // the server is asked on a new connection how that transaction ended: committed, the erase
    // is done; rolled back, it is erased again; anything else (the server out of reach, the
    // transaction not yet ended there), the problem is told and nothing more is done.
    // The rounds go kEraseSlice at a time, each statement well within the statement bound,
    // so that a school year erased at once (some 200,000 rounds and millions of events, over
    // ten seconds in all) is not ended by it; the transaction stays one.
    RecordsProblem erase(qint64 fromDay);
    static constexpr int kEraseSlice = 10000;
    void setEraseSlice(int rounds) { m_eraseSlice = rounds; }
    // The school's class list, in its order (every role may read it).
    RecordsProblem children(QList<Child> &list);
    // Replaces the school's class list in one transaction, as SqliteStore::saveChildren does:
    // a child left out keeps its row, so that the rounds played are still told by name. Only
    // the teacher's role may: the game's is refused (NotAllowed).
    RecordsProblem saveChildren(const QList<Child> &list);
    // As SqliteStore::exportCsv, the rounds of every machine.
    RecordsProblem exportCsv(QIODevice &out, qint64 *lines = nullptr);
    // The events that reached the server since sinceMs (its clock), oldest first, at most 200.
    QList<LiveEvent> recent(qint64 sinceMs, RecordsProblem *problem = nullptr);
    // The rounds still being played whose child missed the same target three times or more in
    // the last answers, as their last event.
    QList<LiveEvent> stuck(RecordsProblem *problem = nullptr);
    // Calls onNotice on this thread whenever a write reaches the server, until close(); false
    // when the server cannot be asked.
    bool listen(QObject *context, std::function<void()> onNotice);
    // Whether the connection listened on is still whole, as libpq last found it: asks nothing
    // of the server. Qt's driver reads the connection's socket whenever something arrives
    // there, and a connection the server ended (restarted, or ended by its administrator)
    // arrives as its end: libpq then marks it bad, and the driver says nothing.
    bool listening() const;

    // Creates the schema, or brings it forward, with its roles and their rights. detail: the
    // server's words when it could not.
    static RecordsProblem prepare(const QString &conninfo, QString *detail);

private:
    RecordsProblem fail(const QSqlError &error);
    // Asks, and when the connection kept open since an earlier question turns out to be cut
    // (the server restarted, the connection ended by its administrator), asks once more on a
    // new one.
    RecordsProblem onceMore(const std::function<RecordsProblem()> &ask);
    RecordsProblem sendOnce(const QList<Outgoing> &batch);
    Summary summariseOnce(const SummaryQuery &query);
    // transaction: the erase's transaction as the server numbers it, once known; committing:
    // whether its COMMIT went out.
    RecordsProblem eraseOnce(qint64 fromDay, QString &transaction, bool &committing);
    // How the transaction ended on the server: committed, rolled back, or nullopt when that
    // cannot be told (the server out of reach, the transaction still running there).
    std::optional<bool> committed(const QString &transaction);
    RecordsProblem readChildren(QList<Child> &list);
    RecordsProblem writeChildren(const QList<Child> &list);

    void stopListening();

    ServerAddress m_address;
    QList<QMetaObject::Connection> m_listening;
    QString m_connection;
    bool m_open = false;
    // Whether the last failure was the connection itself cut under a question, as libpq found it.
    bool m_cut = false;
    int m_connections = 0;
    int m_eraseSlice = kEraseSlice;
    // Since this store last folded the tallies (invalid: never).
    QElapsedTimer m_folded;
    RecordsProblem m_problem = RecordsProblem::Missing;
    QString m_detail;
};

} // namespace rt
