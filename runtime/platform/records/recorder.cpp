#include "runtime/platform/records/recorder.h"

#include "runtime/platform/records/store.h"
#include "runtime/services.h"

#include <QDate>
#include <QDateTime>
#include <QTimer>

#include <deque>
#include <memory>

#include <sys/resource.h>
#include <unistd.h>

namespace rt {

namespace {
// The records' threads' niceness: a tenth or so of the processor's time of an ordinary thread
// when both want it.
constexpr int kNice = 10;
} // namespace

// The writer's side, on its thread: writes in the order asked, each committed as it is done;
// a write that meets a passing problem (a lock, a full disk) waits with those after it and is
// tried again a little later.
class RecordWriter final : public QObject
{
public:
    RecordWriter(const QString &path, const QString &connection, std::shared_ptr<std::atomic<RecordsProblem>> writing)
        : m_path(path), m_connection(connection), m_writing(std::move(writing))
    {
        m_retry.setSingleShot(true);
        m_retry.setInterval(DesktopRecords::kRetryMs);
        connect(&m_retry, &QTimer::timeout, this, [this] { flush(); });
    }
    ~RecordWriter() override { close(); }

    using Write = std::function<WriteOutcome(RecordStore &)>;
    void submit(Write write)
    {
        if (m_waiting.size() >= size_t(DesktopRecords::kMaxWaiting))
            return;
        m_waiting.push_back(std::move(write));
        // While a problem lasts, a new write waits for the next try with the others.
        if (!m_retry.isActive())
            flush();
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
    void close()
    {
        m_retry.stop();
        m_store.reset();
    }

private:
    SqliteStore &store()
    {
        if (!m_store)
            m_store = std::make_unique<SqliteStore>(m_path, SqliteStore::Mode::Write, m_connection);
        return *m_store;
    }
    void flush()
    {
        while (!m_waiting.empty()) {
            if (m_waiting.front()(store()) == WriteOutcome::Later) {
                m_writing->store(store().problem());
                m_retry.start();
                return;
            }
            m_waiting.pop_front();
        }
        m_writing->store(RecordsProblem::None);
    }

    QString m_path;
    QString m_connection;
    std::shared_ptr<std::atomic<RecordsProblem>> m_writing;
    std::unique_ptr<SqliteStore> m_store;
    std::deque<Write> m_waiting;
    QTimer m_retry { this };
};

// The reader's side: each question opens the file afresh, read only, so that a file made or
// mended since is seen, and nothing is ever created or changed by reading.
class RecordReader final : public QObject
{
public:
    RecordReader(const QString &path, const QString &connection) : m_path(path), m_connection(connection) {}
    Summary summarise(const SummaryQuery &query)
    {
        SqliteStore store(m_path, SqliteStore::Mode::Read, m_connection);
        return store.summarise(query);
    }
    std::pair<QList<Child>, RecordsProblem> children()
    {
        SqliteStore store(m_path, SqliteStore::Mode::Read, m_connection);
        QList<Child> list;
        const RecordsProblem problem = store.children(list);
        return { list, problem };
    }

private:
    QString m_path;
    QString m_connection;
};

DesktopRecords::DesktopRecords(const QString &path, QObject *parent) : QObject(parent), m_path(path)
{
    m_writerThread.setObjectName(QStringLiteral("records"));
    m_readerThread.setObjectName(QStringLiteral("records-view"));
}

DesktopRecords::~DesktopRecords()
{
    shutdown();
}

void DesktopRecords::startThreads()
{
    if (m_writer || m_stopping)
        return;
    const QString id = QString::number(quintptr(this), 16);
    m_writer = new RecordWriter(m_path, QStringLiteral("records-writer-") + id, m_writing);
    m_writer->moveToThread(&m_writerThread);
    m_reader = new RecordReader(m_path, QStringLiteral("records-reader-") + id);
    m_reader->moveToThread(&m_readerThread);
    connect(&m_writerThread, &QThread::finished, m_writer, &QObject::deleteLater);
    connect(&m_readerThread, &QThread::finished, m_reader, &QObject::deleteLater);
    m_writerThread.start(QThread::LowPriority);
    m_readerThread.start(QThread::LowPriority);
    // Qt's low priority means nothing to Linux's ordinary scheduler: the threads lower their
    // own share of the processor, so that on a busy machine a commit gives way to the windows
    // and the X server and a click is drawn first. They still run under any load.
    for (QObject *worker : { static_cast<QObject *>(m_writer), static_cast<QObject *>(m_reader) })
        QMetaObject::invokeMethod(worker, [] { (void)setpriority(PRIO_PROCESS, pid_t(gettid()), kNice); },
                                  Qt::QueuedConnection);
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
    QMetaObject::invokeMethod(
            m_writer, [w = m_writer, stored] { w->submit([stored](RecordStore &s) { return s.beginRound(stored); }); },
            Qt::QueuedConnection);
}

void DesktopRecords::addEvent(const RoundEvent &event)
{
    if (!m_writer || !m_open.contains(event.round))
        return;
    QMetaObject::invokeMethod(
            m_writer, [w = m_writer, event] { w->submit([event](RecordStore &s) { return s.addEvent(event); }); },
            Qt::QueuedConnection);
}

void DesktopRecords::endRound(const QUuid &round, RoundEnd how)
{
    if (!m_writer || !m_open.remove(round))
        return;
    const qint64 at = QDateTime::currentMSecsSinceEpoch();
    QMetaObject::invokeMethod(
            m_writer,
            [w = m_writer, round, how, at] {
                w->submit([round, how, at](RecordStore &s) { return s.endRound(round, how, at); });
            },
            Qt::QueuedConnection);
}

void DesktopRecords::summarise(const SummaryQuery &query, std::function<void(const Summary &)> done)
{
    startThreads();
    if (!m_reader)
        return;
    QMetaObject::invokeMethod(
            m_reader,
            [r = m_reader, query, done = std::move(done), owner = this, writing = m_writing] {
                Summary summary = r->summarise(query);
                // This game's own writes waiting say best why nothing new is kept.
                if (summary.problem == RecordsProblem::None && writing->load() != RecordsProblem::None)
                    summary.writing = writing->load();
                QMetaObject::invokeMethod(owner, [done, summary] { done(summary); }, Qt::QueuedConnection);
            },
            Qt::QueuedConnection);
}

void DesktopRecords::erase(qint64 fromDay, std::function<void(RecordsProblem)> done)
{
    startThreads();
    if (!m_writer)
        return;
    QMetaObject::invokeMethod(
            m_writer,
            [w = m_writer, fromDay, done = std::move(done), owner = this] {
                const RecordsProblem problem = w->erase(fromDay);
                QMetaObject::invokeMethod(owner, [done, problem] { done(problem); }, Qt::QueuedConnection);
            },
            Qt::QueuedConnection);
}

void DesktopRecords::children(std::function<void(const QList<Child> &, RecordsProblem)> done)
{
    startThreads();
    if (!m_reader)
        return;
    QMetaObject::invokeMethod(
            m_reader,
            [r = m_reader, done = std::move(done), owner = this] {
                const auto [list, problem] = r->children();
                QMetaObject::invokeMethod(
                        owner, [done, list = list, problem = problem] { done(list, problem); }, Qt::QueuedConnection);
            },
            Qt::QueuedConnection);
}

void DesktopRecords::saveChildren(const QList<Child> &list, std::function<void(RecordsProblem)> done)
{
    startThreads();
    if (!m_writer)
        return;
    QMetaObject::invokeMethod(
            m_writer,
            [w = m_writer, list, done = std::move(done), owner = this] {
                const RecordsProblem problem = w->saveChildren(list);
                QMetaObject::invokeMethod(owner, [done, problem] { done(problem); }, Qt::QueuedConnection);
            },
            Qt::QueuedConnection);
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
    QMetaObject::invokeMethod(
            m_writer,
            [w = m_writer] {
                w->close();
                QThread::currentThread()->quit();
            },
            Qt::QueuedConnection);
    m_readerThread.requestInterruption();
    m_readerThread.quit();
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
    const bool writerDone = m_writerThread.wait(deadline);
    const bool readerDone = m_readerThread.wait(deadline);
    if (!writerDone || !readerDone)
        return false;
    m_writer = nullptr;
    m_reader = nullptr;
    return true;
}

} // namespace rt
