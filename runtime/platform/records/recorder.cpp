#include "runtime/platform/records/recorder.h"

#include "runtime/platform/handover.h"
#include "runtime/platform/records/server.h"
#include "runtime/platform/records/store.h"
#include "runtime/services.h"

#include <QDate>
#include <QDateTime>
#include <QTimer>

#include <algorithm>
#include <deque>
#include <memory>
#include <utility>

#include <sys/resource.h>
#include <unistd.h>

namespace rt {

namespace {
// The records' threads' niceness: a tenth or so of the processor's time of an ordinary thread
// when both want it.
constexpr int kNice = 10;

// Queues call for receiver, on another thread, handed over under key (see handover.h): the
// thread of the worker that receives it, or the worker's own when it answers its owner.
template<typename Call>
void queue(const QThread *key, QObject *receiver, Call &&call)
{
    postHandedOver(key, [&] { QMetaObject::invokeMethod(receiver, std::forward<Call>(call), Qt::QueuedConnection); });
}
} // namespace

// A worker on a thread of its own, which takes over what is handed to it with each queued call.
class RecordWorker : public QObject
{
protected:
    bool event(QEvent *event) override
    {
        takeOver(thread());
        return QObject::event(event);
    }
};

// The writer's side, on its thread: writes in the order asked, each committed as it is done;
// a write that meets a passing problem (a lock, a full disk) waits with those after it and is
// tried again a little later.
class RecordWriter final : public RecordWorker
{
public:
    // writing: what keeps the writes waiting now, for the view; outbox: each write also goes
    // into the outbox, and written is called after writes.
    RecordWriter(const QString &path, const QString &connection, std::shared_ptr<std::atomic<RecordsProblem>> writing,
                 bool outbox, std::function<void()> written)
        : m_path(path), m_connection(connection), m_writing(std::move(writing)), m_outbox(outbox),
          m_written(std::move(written))
    {
        m_retry.setSingleShot(true);
        m_retry.setInterval(DesktopRecords::kRetryMs);
        connect(&m_retry, &QTimer::timeout, this, [this] { flush(); });
        m_settle.setSingleShot(true);
        m_settle.setInterval(DesktopRecords::kSettleMs);
        connect(&m_settle, &QTimer::timeout, this, [this] { flush(); });
    }
    ~RecordWriter() override { close(); }

    using Write = std::function<WriteOutcome(RecordStore &)>;
    void submit(Write write)
    {
        if (m_waiting.size() >= size_t(DesktopRecords::kMaxWaiting))
            return;
        m_waiting.push_back(std::move(write));
        // While a problem lasts, a new write waits for the next try with the others.
        if (!m_retry.isActive() && !m_settle.isActive())
            m_settle.start();
    }
    RecordsProblem erase(qint64 fromDay)
    {
        flush();
        return store().erase(fromDay);
    }
    RecordsProblem saveChildren(const QList<Child> &list)
    {
        flush();
        return store().saveChildren(list);
    }
    // The class list as the school's server has it, kept as this machine's copy: left as it
    // is when the copy is the same. What keeps the copy from being written does not matter to
    // the list read, and the next read tries again.
    void keepChildren(const QList<Child> &list)
    {
        flush();
        QList<Child> kept;
        if (store().children(kept) == RecordsProblem::None && kept == list)
            return;
        (void)store().saveChildren(list);
    }
    // This machine's copy of the class list, read as it stands.
    QList<Child> copyOfChildren()
    {
        SqliteStore copy(m_path, SqliteStore::Mode::Read, m_connection + QStringLiteral("-copy"));
        QList<Child> list;
        (void)copy.children(list);
        return list;
    }
    void close()
    {
        // What waits only for its moment is written now; what waits for the file stays
        // unwritten, as the file still refuses it.
        if (m_settle.isActive() && !m_retry.isActive()) {
            m_settle.stop();
            flush();
        }
        m_retry.stop();
        m_store.reset();
    }

private:
    SqliteStore &store()
    {
        if (!m_store) {
            m_store = std::make_unique<SqliteStore>(m_path, SqliteStore::Mode::Write, m_connection);
            m_store->setOutbox(m_outbox);
        }
        return *m_store;
    }
    void flush()
    {
        bool wrote = false;
        while (!m_waiting.empty()) {
            const WriteOutcome outcome = m_waiting.front()(store());
            if (outcome == WriteOutcome::Later) {
                m_writing->store(store().problem());
                m_retry.start();
                break;
            }
            wrote = wrote || outcome == WriteOutcome::Done;
            m_waiting.pop_front();
        }
        if (m_waiting.empty())
            m_writing->store(RecordsProblem::None);
        if (wrote && m_written)
            m_written();
    }

    QString m_path;
    QString m_connection;
    std::shared_ptr<std::atomic<RecordsProblem>> m_writing;
    bool m_outbox = false;
    std::function<void()> m_written;
    std::unique_ptr<SqliteStore> m_store;
    std::deque<Write> m_waiting;
    QTimer m_retry { this };
    QTimer m_settle { this };
};

// The reader's side: each question opens the file afresh, read only, so that a file made or
// mended since is seen, and nothing is ever created or changed by reading.
// With a school's server, the view reads the server instead, and follows what reaches it:
// the server tells of each write (LISTEN), and the reader then asks for what is new.
class RecordReader final : public RecordWorker
{
public:
    RecordReader(DesktopRecords *owner, const QString &path, const QString &server, const QString &connection,
                 int idleMs)
        : m_owner(owner), m_path(path), m_connection(connection)
    {
        if (!server.isEmpty()) {
            m_server = std::make_unique<ServerStore>(server, connection + QStringLiteral("-server"));
            m_live = std::make_unique<ServerStore>(server, connection + QStringLiteral("-live"));
        }
        // The connection for questions goes when none came for a while; the one listened on
        // stays while the view follows the server.
        m_idle.setSingleShot(true);
        m_idle.setInterval(idleMs);
        connect(&m_idle, &QTimer::timeout, this, [this] { m_server->close(); });
        m_fetch.setSingleShot(true);
        // A burst of writes, one question.
        m_fetch.setInterval(50);
        connect(&m_fetch, &QTimer::timeout, this, [this] { fetch(); });
        m_relisten.setSingleShot(true);
        connect(&m_relisten, &QTimer::timeout, this, [this] { listen(); });
        // libpq's own view of the connection, looked at twice a second: it asks nothing of
        // the server, and a cut the driver read on the socket shows there (a silent network is
        // found by the connection's keepalives).
        m_check.setInterval(500);
        connect(&m_check, &QTimer::timeout, this, [this] {
            if (!m_live->listening())
                lost(RecordsProblem::Unreachable);
        });
    }
    Summary summarise(const SummaryQuery &query)
    {
        if (m_server)
            return asked(m_server->summarise(query));
        SqliteStore store(m_path, SqliteStore::Mode::Read, m_connection);
        return store.summarise(query);
    }
    // The class list in the machine's file: the list itself without a server, the copy of
    // the list last read from it with one.
    std::pair<QList<Child>, RecordsProblem> children()
    {
        SqliteStore store(m_path, SqliteStore::Mode::Read, m_connection);
        QList<Child> list;
        const RecordsProblem problem = store.children(list);
        return { list, problem };
    }
    bool onServer() const { return bool(m_server); }
    RecordsProblem erase(qint64 fromDay) { return asked(m_server->erase(fromDay)); }
    RecordsProblem serverChildren(QList<Child> &list) { return asked(m_server->children(list)); }
    RecordsProblem saveServerChildren(const QList<Child> &list) { return asked(m_server->saveChildren(list)); }
    void follow()
    {
        if (!m_live || m_following)
            return;
        m_following = true;
        listen();
    }

private:
    // After each question to the server: its connection is let go once idle long enough.
    template<typename Answer>
    Answer asked(Answer answer)
    {
        if (m_server->isOpen())
            m_idle.start();
        return answer;
    }
    void listen()
    {
        // Subscribed anew on a new connection, and what came meanwhile asked for.
        const bool listening = m_live->listen(this, [this] {
            if (!m_fetch.isActive())
                m_fetch.start();
        });
        if (!listening) {
            later(m_live->problem());
            return;
        }
        m_check.start();
        fetch();
    }
    // The connection listened on is cut, or cannot be made: closed, the view told, and tried
    // again as the sender does, half a second at first, twice as long each time up to 8 s.
    void lost(RecordsProblem problem)
    {
        if (m_relisten.isActive())
            return;
        m_live->close();
        later(problem);
    }
    void later(RecordsProblem problem)
    {
        m_check.stop();
        m_owner->following(problem == RecordsProblem::None ? RecordsProblem::Unreachable : problem);
        m_relisten.start(m_delay);
        m_delay = std::min(m_delay * 2, DesktopRecords::kLastRetryMs);
    }
    void fetch()
    {
        RecordsProblem problem = RecordsProblem::None;
        // Writes committed in another order than they were stamped are caught by asking a
        // few seconds back; those already given are left out.
        const QList<LiveEvent> events = m_live->recent(m_sinceMs < 0 ? -1 : m_sinceMs - 5000, &problem);
        QList<LiveEvent> stuck;
        if (problem == RecordsProblem::None)
            stuck = m_live->stuck(&problem);
        if (problem != RecordsProblem::None) {
            // The connection is gone, and its subscription with it.
            later(problem);
            return;
        }
        // Listening again, and what came meanwhile is here: the view is whole again.
        if (m_delay != DesktopRecords::kFirstRetryMs) {
            m_delay = DesktopRecords::kFirstRetryMs;
            m_owner->following(RecordsProblem::None);
        }
        QList<LiveEvent> fresh;
        for (const LiveEvent &e : events) {
            m_sinceMs = std::max(m_sinceMs, e.receivedMs);
            if (!m_seen.contains({ e.round, e.seq })) {
                m_seen.insert({ e.round, e.seq }, e.receivedMs);
                fresh.append(e);
            }
        }
        if (m_seen.size() > 20000)
            m_seen.removeIf([this](const auto &it) { return it.value() < m_sinceMs - 60000; });
        m_owner->deliver(fresh, stuck);
    }

    DesktopRecords *m_owner;
    QString m_path;
    QString m_connection;
    std::unique_ptr<ServerStore> m_server;
    std::unique_ptr<ServerStore> m_live;
    bool m_following = false;
    qint64 m_sinceMs = -1;
    QHash<std::pair<QUuid, int>, qint64> m_seen;
    // The next wait before listening again.
    int m_delay = DesktopRecords::kFirstRetryMs;
    QTimer m_fetch { this };
    QTimer m_relisten { this };
    QTimer m_check { this };
    QTimer m_idle { this };
};

// The sender, on a thread of its own: takes the outbox's writes in order and sends them to the
// school's server, a batch in one transaction, and takes them out of the outbox once the
// server committed them. A batch cut off halfway is rolled back on the server and sent again;
// one committed there whose answer was lost is sent again too, and the server keeps what it
// has (the rounds' UUIDs and the events' places are its keys). A server that does not answer
// holds up this thread only, within libpq's bounds.
class RecordSender final : public RecordWorker
{
public:
    RecordSender(DesktopRecords *owner, const QString &path, const QString &server, const QString &connection,
                 int idleMs)
        : m_owner(owner), m_local(path, SqliteStore::Mode::Write, connection),
          m_server(server, connection + QStringLiteral("-server"))
    {
        m_state.used = true;
        m_state.shown = m_server.shown().isEmpty() ? server : m_server.shown();
        m_retry.setSingleShot(true);
        connect(&m_retry, &QTimer::timeout, this, [this] { run(); });
        // With nothing sent for so long the connection goes, and the next write makes one: a
        // school's server then holds the connections of the machines being played on only.
        m_idle.setSingleShot(true);
        m_idle.setInterval(idleMs);
        connect(&m_idle, &QTimer::timeout, this, [this] { m_server.close(); });
    }
    // There is something new in the outbox.
    void poke()
    {
        if (m_state.reachedMs == 0 && !m_started) {
            m_started = true;
            m_state.reachedMs = std::max<qint64>(0, m_local.reached());
        }
        if (m_retry.isActive()) {
            // The server is being waited for: only the count changes.
            m_state.waiting = m_local.waiting();
            m_owner->publish(m_state);
            return;
        }
        run();
    }
    void close()
    {
        m_retry.stop();
        m_idle.stop();
        m_server.close();
    }

private:
    void run()
    {
        // As the program ends, one batch more at most: the writes made as it ended go with it.
        for (int batches = 0; !(m_owner->ending() && batches > 0); ++batches) {
            RecordsProblem problem = RecordsProblem::None;
            const QList<Outgoing> batch = m_local.outgoing(DesktopRecords::kBatch, &problem);
            if (problem != RecordsProblem::None) {
                m_state.problem = problem;
                m_state.detail = m_local.detail();
                later();
                return;
            }
            if (batch.isEmpty()) {
                m_delay = DesktopRecords::kFirstRetryMs;
                m_state.waiting = 0;
                m_owner->publish(m_state);
                return;
            }
            problem = m_server.send(batch);
            // Idle from now; a connection the send failed on is already closed.
            if (m_server.isOpen())
                m_idle.start();
            if (problem != RecordsProblem::None) {
                m_state.problem = problem;
                m_state.detail = m_server.detail();
                m_state.waiting = m_local.waiting();
                later();
                return;
            }
            const qint64 now = QDateTime::currentMSecsSinceEpoch();
            m_state.problem = RecordsProblem::None;
            m_state.detail.clear();
            m_state.reachedMs = now;
            // Should this fail, the batch is sent again later: the server keeps one of each.
            if (m_local.sent(batch.last().no, now) != RecordsProblem::None) {
                later();
                return;
            }
        }
    }
    void later()
    {
        m_owner->publish(m_state);
        m_retry.start(m_delay);
        m_delay = std::min(m_delay * 2, DesktopRecords::kLastRetryMs);
    }

    DesktopRecords *m_owner;
    SqliteStore m_local;
    ServerStore m_server;
    ServerState m_state;
    bool m_started = false;
    int m_delay = DesktopRecords::kFirstRetryMs;
    QTimer m_retry { this };
    QTimer m_idle { this };
};

DesktopRecords::DesktopRecords(const QString &path, const QString &server, QObject *parent)
    : QObject(parent), m_path(path), m_server(server.trimmed())
{
    m_writerThread.setObjectName(QStringLiteral("records"));
    m_readerThread.setObjectName(QStringLiteral("records-view"));
    m_senderThread.setObjectName(QStringLiteral("records-send"));
    if (!m_server.isEmpty()) {
        m_state.used = true;
        const ServerAddress address = readServerAddress(m_server);
        m_state.shown = address.ok ? address.shown : m_server;
    }
}

DesktopRecords::~DesktopRecords()
{
    // The program itself never gets here with a thread still at work: it ends without waiting
    // when shutdown() misses its deadline. An owner that goes anyway (a test) waits for the
    // threads, as deleting a running thread's objects would pull them from under it.
    if (!shutdown())
        (void)finishShutdown(QDeadlineTimer(QDeadlineTimer::Forever));
}

bool DesktopRecords::event(QEvent *event)
{
    // Answers come from any of the three threads.
    takeOver(&m_writerThread);
    takeOver(&m_readerThread);
    takeOver(&m_senderThread);
    return QObject::event(event);
}

void DesktopRecords::startThreads()
{
    if (m_writer || m_stopping)
        return;
    const QString id = QString::number(quintptr(this), 16);
    std::function<void()> written;
    if (!m_server.isEmpty()) {
        m_sender = new RecordSender(this, m_path, m_server, QStringLiteral("records-sender-") + id, m_idleMs);
        m_sender->moveToThread(&m_senderThread);
        deleteAsThreadEnds(m_sender, &m_senderThread);
        written = [s = m_sender] { queue(s->thread(), s, [s] { s->poke(); }); };
    }
    m_writer = new RecordWriter(m_path, QStringLiteral("records-writer-") + id, m_writing, bool(m_sender), written);
    m_writer->moveToThread(&m_writerThread);
    m_reader = new RecordReader(this, m_path, m_server, QStringLiteral("records-reader-") + id, m_idleMs);
    m_reader->moveToThread(&m_readerThread);
    deleteAsThreadEnds(m_writer, &m_writerThread);
    deleteAsThreadEnds(m_reader, &m_readerThread);
    m_writerThread.start(QThread::LowPriority);
    m_readerThread.start(QThread::LowPriority);
    // Qt's low priority means nothing to Linux's ordinary scheduler: the threads lower their
    // own share of the processor, so that on a busy machine a commit gives way to the windows
    // and the X server and a click is drawn first. They still run under any load.
    for (QObject *worker : { static_cast<QObject *>(m_writer), static_cast<QObject *>(m_reader) })
        queue(worker->thread(), worker, [] { (void)setpriority(PRIO_PROCESS, pid_t(gettid()), kNice); });
    if (m_sender) {
        m_senderThread.start(QThread::LowPriority);
        // What an earlier run left in the outbox goes first.
        queue(&m_senderThread, m_sender, [s = m_sender] { s->poke(); });
    }
}

ServerState DesktopRecords::serverState() const
{
    const std::lock_guard lock(m_stateLock);
    return m_state;
}

void DesktopRecords::publish(const ServerState &state)
{
    {
        const std::lock_guard lock(m_stateLock);
        const RecordsProblem following = m_state.following;
        m_state = state;
        m_state.following = following;
    }
    tellState();
}

void DesktopRecords::following(RecordsProblem problem)
{
    {
        const std::lock_guard lock(m_stateLock);
        if (m_state.following == problem)
            return;
        m_state.following = problem;
    }
    tellState();
}

void DesktopRecords::tellState()
{
    queue(QThread::currentThread(), this,
            [this] {
                for (const Follower &f : m_followers)
                    if (f.receiver && f.onState)
                        f.onState();
            });
}

void DesktopRecords::deliver(const QList<LiveEvent> &events, const QList<LiveEvent> &stuck)
{
    queue(QThread::currentThread(), this,
            [this, events, stuck] {
                for (const Follower &f : m_followers)
                    if (f.receiver && f.onEvents)
                        f.onEvents(events, stuck);
            });
}

void DesktopRecords::follow(QObject *receiver,
                            std::function<void(const QList<LiveEvent> &, const QList<LiveEvent> &)> onEvents,
                            std::function<void()> onState)
{
    std::erase_if(m_followers, [](const Follower &f) { return !f.receiver; });
    m_followers.push_back({ receiver, std::move(onEvents), std::move(onState) });
    if (m_server.isEmpty())
        return;
    startThreads();
    if (!m_reader)
        return;
    queue(&m_readerThread, m_reader, [r = m_reader] { r->follow(); });
}

void DesktopRecords::beginRound(const RoundStart &round)
{
    startThreads();
    if (!m_writer)
        return;
    StoredRound stored;
    static_cast<RoundStart &>(stored) = round;
    stored.machine = machineName();
    stored.user = loginName();
    stored.startedMs = QDateTime::currentMSecsSinceEpoch();
    stored.day = QDate::currentDate().toJulianDay();
    m_open.insert(round.id);
    queue(&m_writerThread, m_writer,
            [w = m_writer, stored] { w->submit([stored](RecordStore &s) { return s.beginRound(stored); }); });
}

void DesktopRecords::addEvent(const RoundEvent &event)
{
    if (!m_writer || !m_open.contains(event.round))
        return;
    queue(&m_writerThread, m_writer,
            [w = m_writer, event] { w->submit([event](RecordStore &s) { return s.addEvent(event); }); });
}

void DesktopRecords::endRound(const QUuid &round, RoundEnd how)
{
    if (!m_writer || !m_open.remove(round))
        return;
    const qint64 at = QDateTime::currentMSecsSinceEpoch();
    queue(&m_writerThread, m_writer,
            [w = m_writer, round, how, at] {
                w->submit([round, how, at](RecordStore &s) { return s.endRound(round, how, at); });
            });
}

void DesktopRecords::summarise(const SummaryQuery &query, std::function<void(const Summary &)> done)
{
    startThreads();
    if (!m_reader)
        return;
    queue(&m_readerThread, m_reader,
            [r = m_reader, query, done = std::move(done), owner = this, writing = m_writing] {
                Summary summary = r->summarise(query);
                // This game's own writes waiting say best why nothing new is kept.
                if (summary.problem == RecordsProblem::None && writing->load() != RecordsProblem::None)
                    summary.writing = writing->load();
                queue(QThread::currentThread(), owner, [done, summary] { done(summary); });
            });
}

void DesktopRecords::erase(qint64 fromDay, std::function<void(RecordsProblem)> done)
{
    startThreads();
    if (!m_writer)
        return;
    if (!m_server.isEmpty()) {
        // The school's records are erased on the server, by the teacher's login.
        queue(&m_readerThread, m_reader,
                [r = m_reader, fromDay, done = std::move(done), owner = this] {
                    const RecordsProblem problem = r->erase(fromDay);
                    queue(QThread::currentThread(), owner, [done, problem] { done(problem); });
                });
        return;
    }
    queue(&m_writerThread, m_writer,
            [w = m_writer, fromDay, done = std::move(done), owner = this] {
                const RecordsProblem problem = w->erase(fromDay);
                queue(QThread::currentThread(), owner, [done, problem] { done(problem); });
            });
}

void DesktopRecords::children(std::function<void(const QList<Child> &, RecordsProblem)> done)
{
    startThreads();
    if (!m_reader)
        return;
    if (!m_server.isEmpty()) {
        // The first window may be waiting for the list: a server that is slow to answer, within
        // its bounds, does not hold it up longer than kListWaitMs. The machine's copy is told
        // then, and the server's answer, when it comes, is kept as the copy for the next time.
        auto told = std::make_shared<bool>(false);
        done = [told, done = std::move(done)](const QList<Child> &list, RecordsProblem problem) {
            if (!std::exchange(*told, true))
                done(list, problem);
        };
        QTimer::singleShot(kListWaitMs, this, [this, told, done] {
            if (*told || m_stopping || !m_writer)
                return;
            queue(&m_writerThread, m_writer,
                    [w = m_writer, done, owner = this] {
                        const QList<Child> copy = w->copyOfChildren();
                        queue(QThread::currentThread(), owner,
                                [done, copy] { done(copy, RecordsProblem::Unreachable); });
                    });
        });
    }
    queue(&m_readerThread, m_reader,
            [r = m_reader, w = m_writer, done = std::move(done), owner = this] {
                const auto answer = [owner, done](const QList<Child> &list, RecordsProblem problem) {
                    queue(QThread::currentThread(), owner, [done, list, problem] { done(list, problem); });
                };
                if (!r->onServer()) {
                    const auto [list, problem] = r->children();
                    answer(list, problem);
                    return;
                }
                // The school's list, asked on this thread, within the server's bounds. It is
                // kept as the machine's copy before it is told, so that a read after it, with
                // the server out of reach, finds it; without the server, the copy is told.
                QList<Child> list;
                const RecordsProblem problem = r->serverChildren(list);
                if (problem == RecordsProblem::None) {
                    queue(w->thread(), w,
                            [w, list, answer] {
                                w->keepChildren(list);
                                answer(list, RecordsProblem::None);
                            });
                    return;
                }
                answer(r->children().first, problem);
            });
}

void DesktopRecords::saveChildren(const QList<Child> &list, std::function<void(RecordsProblem)> done)
{
    startThreads();
    if (!m_writer)
        return;
    if (!m_server.isEmpty()) {
        // The school's list is kept on the server, by the teacher's login, and then as this
        // machine's copy.
        queue(&m_readerThread, m_reader,
                [r = m_reader, w = m_writer, list, done = std::move(done), owner = this] {
                    const auto answer = [owner, done](RecordsProblem problem) {
                        queue(QThread::currentThread(), owner, [done, problem] { done(problem); });
                    };
                    const RecordsProblem problem = r->saveServerChildren(list);
                    if (problem != RecordsProblem::None) {
                        answer(problem);
                        return;
                    }
                    queue(w->thread(), w,
                            [w, list, answer] {
                                w->keepChildren(list);
                                answer(RecordsProblem::None);
                            });
                });
        return;
    }
    queue(&m_writerThread, m_writer,
            [w = m_writer, list, done = std::move(done), owner = this] {
                const RecordsProblem problem = w->saveChildren(list);
                queue(QThread::currentThread(), owner, [done, problem] { done(problem); });
            });
}

void DesktopRecords::beginShutdown()
{
    if (m_stopping)
        return;
    const QList<QUuid> open = m_open.values();
    for (const QUuid &round : open)
        endRound(round, RoundEnd::Quit);
    m_stopping = true;
    if (!m_writer)
        return;
    // After the writes asked so far: the file is closed on its own thread, and the thread ends.
    // The sender is told to end from there, once nothing more can be put in the outbox: it ends
    // after the batch under way, and what is left is sent by the next run. Inside libpq,
    // waiting for a server that does not answer, it is given up at the deadline.
    m_ending = true;
    queue(&m_writerThread, m_writer,
            [w = m_writer, s = m_sender] {
                w->close();
                if (s)
                    queue(s->thread(), s,
                            [s] {
                                s->close();
                                QThread::currentThread()->quit();
                            });
                QThread::currentThread()->quit();
            });
    m_readerThread.requestInterruption();
    quitThread(m_readerThread);
}

bool DesktopRecords::shutdown()
{
    return finishShutdown(QDeadlineTimer(kShutdownMs));
}

bool DesktopRecords::finishShutdown(QDeadlineTimer deadline)
{
    beginShutdown();
    if (!m_writer)
        return true;
    const bool writerDone = waitForThread(m_writerThread, deadline);
    const bool readerDone = waitForThread(m_readerThread, deadline);
    const bool senderDone = !m_sender || waitForThread(m_senderThread, deadline);
    if (!writerDone || !readerDone || !senderDone)
        return false;
    m_writer = nullptr;
    m_reader = nullptr;
    m_sender = nullptr;
    return true;
}

} // namespace rt
