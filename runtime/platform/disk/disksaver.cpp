/*
 * The saver's thread takes pictures from the shared queue one at a time, writes each without
 * holding the lock, and posts each outcome as a queued call to the receiver, which lives on the
 * GUI thread. save merges a request for a path still waiting into that entry, so only the latest
 * picture is written and every callback hears its result. beginShutdown sets stop; the thread
 * still drains the queue before it ends. waitWritten waits on the same condition variable until
 * nothing is waiting or busy.
 */
#include "runtime/platform/disk/disksaver.h"

#include "runtime/platform/handover.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <QPainter>
#include <QSaveFile>
#include <QThread>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

namespace rt {

// What the GUI thread and the saving thread share: the pictures waiting their turn, each with
// whoever wants its outcome.
struct DiskSaver::Queue
{
    struct Waiting
    {
        PictureFile file;
        std::vector<SaveDone> done;
    };
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Waiting> waiting;
    // Set while a picture is out of the queue but not yet written, so waitWritten does not report
    // everything written during a write.
    bool busy = false;
    bool stop = false;
};

DiskSaver::DiskSaver() : m_queue(std::make_shared<Queue>()), m_receiver(std::make_unique<QObject>())
{
    // The thread holds its own copy of the shared queue, and only the receiver's address.
    m_thread.reset(QThread::create([queue = m_queue, receiver = m_receiver.get()] {
        QThread *const thread = QThread::currentThread();
        std::unique_lock lock(queue->mutex);
        for (;;) {
            queue->changed.wait(lock, [&] { return !queue->waiting.empty() || queue->stop; });
            // Told to stop, it still writes what was asked before.
            if (queue->waiting.empty())
                break;
            Queue::Waiting next = std::move(queue->waiting.front());
            queue->waiting.pop_front();
            queue->busy = true;
            lock.unlock();
            const bool written = write(next.file);
            // The picture is released here, before the outcome is handed over.
            next.file = {};
            if (!next.done.empty())
                postHandedOver(thread, [&] {
                    QMetaObject::invokeMethod(
                            receiver,
                            [thread, done = std::move(next.done), written] {
                                takeOver(thread);
                                for (const SaveDone &d : done)
                                    d(written);
                            },
                            Qt::QueuedConnection);
                });
            lock.lock();
            queue->busy = false;
            // Wakes waitWritten, which waits for an empty queue and busy cleared.
            queue->changed.notify_all();
        }
        // The queue's lock let go, the thread's last step: whoever waits for it takes over.
        lock.unlock();
        handOver(thread);
    }));
    m_thread->setObjectName(QStringLiteral("gravicchio-saving"));
    m_thread->start(QThread::LowPriority);
}

DiskSaver::~DiskSaver()
{
    beginShutdown();
    waitForThread(*m_thread, QDeadlineTimer(QDeadlineTimer::Forever));
}

void DiskSaver::save(PictureFile file, SaveDone done)
{
    {
        std::lock_guard lock(m_queue->mutex);
        if (m_queue->stop)
            return;
        auto same = std::find_if(m_queue->waiting.begin(), m_queue->waiting.end(),
                                 [&](const Queue::Waiting &w) { return w.file.path == file.path; });
        if (same == m_queue->waiting.end()) {
            m_queue->waiting.push_back({ std::move(file), {} });
            // A second save to a path still waiting replaces its picture and adds its callback,
            // e.g. two saves of one path with a and b: one write, then a(true) and b(true). A path
            // already being written gets a new entry instead.
            same = m_queue->waiting.end() - 1;
        } else {
            same->file = std::move(file);
        }
        if (done)
            same->done.push_back(std::move(done));
    }
    m_queue->changed.notify_all();
}

bool DiskSaver::shutdown()
{
    beginShutdown();
    return finishShutdown(QDeadlineTimer(kShutdownMs));
}

void DiskSaver::beginShutdown()
{
    {
        std::lock_guard lock(m_queue->mutex);
        m_queue->stop = true;
    }
    m_queue->changed.notify_all();
}

bool DiskSaver::finishShutdown(QDeadlineTimer deadline)
{
    beginShutdown();
    return waitForThread(*m_thread, deadline);
}

bool DiskSaver::waitWritten(QDeadlineTimer deadline)
{
    const auto written = [this] { return m_queue->waiting.empty() && !m_queue->busy; };
    std::unique_lock lock(m_queue->mutex);
    if (deadline.isForever()) {
        m_queue->changed.wait(lock, written);
        return true;
    }
    // At the deadline this returns the predicate's value, false if work remains.
    return m_queue->changed.wait_until(lock, deadline.deadline<std::chrono::steady_clock>(), written);
}

bool DiskSaver::write(const PictureFile &file)
{
    QImage out = file.picture;
    if (!file.over.isNull()) {
        // The overlay is drawn in premultiplied form, then alpha is dropped so the PNG is opaque.
        out = out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter(&out).drawImage(0, 0, file.over);
        out = out.convertToFormat(QImage::Format_RGB32);
    }
    const QFileInfo info(file.path);
    // With onlyNew, an existing file counts as a failure and is left untouched.
    if (out.isNull() || !QDir().mkpath(info.absolutePath()) || (file.onlyNew && info.exists()))
        return false;
    QSaveFile saved(file.path);
    // Little compression: quick to write, and the flat colours shrink well all the same.
    return saved.open(QIODevice::WriteOnly) && out.save(&saved, "PNG", 80) && saved.commit();
}

} // namespace rt
