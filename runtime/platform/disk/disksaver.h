#pragma once

#include "runtime/services.h"

#include <QDeadlineTimer>

#include <memory>

class QObject;
class QThread;

namespace rt {

// The pictures kept on the machine's disk, written on a thread of their own: encoding a
// screen-sized PNG takes tens of milliseconds, and the disk may be slow, full or gone. The
// outcomes come back to the GUI thread as queued calls to a receiver the saver owns, so that
// none can reach a saver that is gone.
class DiskSaver final : public SavingService
{
public:
    DiskSaver();
    // Writes what was asked, waiting for it as long as it takes: the owner releases a saver
    // whose thread could not end by its deadline instead of destroying it.
    ~DiskSaver() override;
    DiskSaver(const DiskSaver &) = delete;
    DiskSaver &operator=(const DiskSaver &) = delete;

    void save(PictureFile file, SaveDone done = {}) override;
    bool shutdown() override;
    // The two halves of shutdown, so that the end of the program can stop every service at
    // once: no new picture is taken, what was asked goes on being written...
    void beginShutdown();
    // ...until it is all written or the deadline comes. False when the thread is still
    // writing then.
    bool finishShutdown(QDeadlineTimer deadline);

    // Whether everything asked so far is written, waiting until the deadline at most; for
    // the tests and benchmarks that look at the files.
    bool waitWritten(QDeadlineTimer deadline);

    // Writes file at once, on the calling thread; false, with an earlier file left whole,
    // when it cannot be written.
    static bool write(const PictureFile &file);

private:
    struct Queue;
    std::shared_ptr<Queue> m_queue;
    std::unique_ptr<QThread> m_thread;
    std::unique_ptr<QObject> m_receiver;
};

} // namespace rt
