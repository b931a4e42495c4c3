#pragma once

#include "runtime/platform/records/records.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QThread>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace rt {

class RecordWriter;
class RecordReader;
class RecordSender;

// The records kept in the machine's database, written on a thread of their own and read for
// the grown-up's view on another, so that a slow disk or a file locked by another program
// never holds up the windows. Requests go to those threads as queued calls and the answers
// come back the same way. The threads start with the first request.
//
// With a school's server (server: a libpq connection string), the machine's file is also the
// outbox: each write is committed there first, as without a server, and a third thread sends
// the outbox to the server in order, so that a server that is slow, down or refusing never
// holds up a write; the view then reads the server.
class DesktopRecords final : public QObject, public RecordsService
{
    Q_OBJECT
public:
    explicit DesktopRecords(const QString &path, const QString &server = QString(), QObject *parent = nullptr);
    ~DesktopRecords() override;

    void beginRound(const RoundStart &round) override;
    void addEvent(const RoundEvent &event) override;
    void endRound(const QUuid &round, RoundEnd how) override;
    void summarise(const SummaryQuery &query, std::function<void(const Summary &)> done) override;
    void erase(qint64 fromDay, std::function<void(RecordsProblem)> done) override;
    void children(std::function<void(const QList<Child> &, RecordsProblem)> done) override;
    void saveChildren(const QList<Child> &list, std::function<void(RecordsProblem)> done) override;
    ServerState serverState() const override;
    void follow(QObject *receiver,
                std::function<void(const QList<LiveEvent> &events, const QList<LiveEvent> &stuck)> onEvents,
                std::function<void()> onState) override;
    // Ends the rounds still open as the program's end, and asks the threads to end once what
    // was asked before is written, without waiting; finishShutdown waits for them.
    void beginShutdown();
    // Waits for the threads until the deadline; false when one of them is still busy then.
    bool finishShutdown(QDeadlineTimer deadline);
    bool shutdown() override;

    // How long a write that could not be done waits before it is tried again.
    static constexpr int kRetryMs = 3000;
    // How long a write waits before it is committed, with any that follow it meanwhile: the
    // commit then comes after the window has shown what the child did, instead of taking a
    // processor from the window and the display server at that very moment.
    static constexpr int kSettleMs = 20;
    // At most so many writes wait for the file; later ones are dropped.
    static constexpr int kMaxWaiting = 100000;
    // How long the sender waits before trying the server again, the first time and at most.
    static constexpr int kFirstRetryMs = 500;
    static constexpr int kLastRetryMs = 8000;
    // Writes sent to the server in one transaction, at most.
    static constexpr int kBatch = 200;
    // How long the class list waits for the school's server before the machine's copy is told.
    static constexpr int kListWaitMs = 1500;
    // How long a connection to the school's server is kept with nothing to send or ask: longer
    // than a child's pauses within a round, so that a round goes on one connection, and short
    // enough that a machine left on between lessons holds none of the server's connections.
    static constexpr int kIdleMs = 30000;
    // Another idle time than kIdleMs, set before the first request (tests).
    void setIdleMs(int ms) { m_idleMs = ms; }

    // Called by the sender's thread.
    void publish(const ServerState &state);
    bool ending() const { return m_ending; }
    // Called by the reader's thread: why it cannot follow the server now (None: it does).
    void following(RecordsProblem problem);
    // Called by the reader's thread with what reached the server.
    void deliver(const QList<LiveEvent> &events, const QList<LiveEvent> &stuck);

protected:
    // Each queued answer takes over what its thread handed over (see handover.h).
    bool event(QEvent *event) override;

private:
    void startThreads();
    // Tells the followers that serverState() changed.
    void tellState();

    QString m_path;
    QString m_server;
    int m_idleMs = kIdleMs;
    QThread m_writerThread;
    QThread m_readerThread;
    QThread m_senderThread;
    RecordWriter *m_writer = nullptr; // lives on m_writerThread, deleted there as it ends
    // What keeps the writes waiting now (None when nothing does), as the writer last met it;
    // the view tells it.
    std::shared_ptr<std::atomic<RecordsProblem>> m_writing = std::make_shared<std::atomic<RecordsProblem>>(RecordsProblem::None);
    RecordReader *m_reader = nullptr; // lives on m_readerThread
    RecordSender *m_sender = nullptr; // lives on m_senderThread, with a server only
    std::atomic<bool> m_ending = false;
    mutable std::mutex m_stateLock;
    ServerState m_state;
    struct Follower
    {
        QPointer<QObject> receiver;
        std::function<void(const QList<LiveEvent> &, const QList<LiveEvent> &)> onEvents;
        std::function<void()> onState;
    };
    std::vector<Follower> m_followers;
    bool m_stopping = false;
    // Rounds begun and not yet ended.
    QSet<QUuid> m_open;
};

} // namespace rt
