#pragma once

#include "runtime/platform/records/records.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QSet>
#include <QThread>

#include <atomic>
#include <memory>

namespace rt {

class RecordWriter;
class RecordReader;

// The records kept in the machine's database, written on a thread of their own and read for
// the grown-up's view on another, so that a slow disk or a file locked by another program
// never holds up the windows. Requests go to those threads as queued calls and the answers
// come back the same way. The threads start with the first request.
class DesktopRecords final : public QObject, public RecordsService
{
    Q_OBJECT
public:
    explicit DesktopRecords(const QString &path, QObject *parent = nullptr);
    ~DesktopRecords() override;

    void beginRound(const RoundStart &round) override;
    void addEvent(const RoundEvent &event) override;
    void endRound(const QUuid &round, RoundEnd how) override;
    void summarise(const SummaryQuery &query, std::function<void(const Summary &)> done) override;
    void erase(qint64 fromDay, std::function<void(RecordsProblem)> done) override;
    void children(std::function<void(const QList<Child> &, RecordsProblem)> done) override;
    void saveChildren(const QList<Child> &list, std::function<void(RecordsProblem)> done) override;
    // Ends the rounds still open as the program's end, and asks the threads to end once what
    // was asked before is written, without waiting; finishShutdown waits for them.
    void beginShutdown();
    // Waits for the threads until the deadline; false when one of them is still busy then.
    bool finishShutdown(QDeadlineTimer deadline);
    bool shutdown() override;

    // How long a write that could not be done waits before it is tried again.
    static constexpr int kRetryMs = 3000;
    // At most so many writes wait for the file; later ones are dropped.
    static constexpr int kMaxWaiting = 100000;

private:
    void startThreads();

    QString m_path;
    QThread m_writerThread;
    QThread m_readerThread;
    RecordWriter *m_writer = nullptr; // lives on m_writerThread, deleted there as it ends
    // What keeps the writes waiting now (None when nothing does), as the writer last met it;
    // the view tells it.
    std::shared_ptr<std::atomic<RecordsProblem>> m_writing = std::make_shared<std::atomic<RecordsProblem>>(RecordsProblem::None);
    RecordReader *m_reader = nullptr; // lives on m_readerThread
    bool m_stopping = false;
    // Rounds begun and not yet ended.
    QSet<QUuid> m_open;
};

} // namespace rt
