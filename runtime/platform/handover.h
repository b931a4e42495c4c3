#pragma once

// ThreadSanitizer sees the order that the standard library's locks and atomics and the pthread
// calls put between threads, but not the order Qt puts there: Qt is not built with it here, and
// its QMutex waits on futexes of its own. Where one of our threads hands data to another through
// Qt (a queued signal or call, or its end, which QThread::wait() reports), these tell it so, under
// a key both sides know: the QThread of the worker whose data it is. Outside a ThreadSanitizer
// build they are nothing.

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
extern "C" void __tsan_ignore_thread_begin();
extern "C" void __tsan_ignore_thread_end();
#endif

#include <QDeadlineTimer>
#include <QObject>
#include <QThread>

#include <utility>

namespace rt {

// On the thread that hands over: everything it did up to here is seen by whoever takes over
// under the same key.
inline void handOver(const void *key)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_release(const_cast<void *>(key));
#else
    (void)key;
#endif
}

// On the thread that takes over, before it touches what it was handed: at the start of a queued
// call, or once wait() has said that the thread is over.
inline void takeOver(const void *key)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(const_cast<void *>(key));
#else
    (void)key;
#endif
}

// Hands over under key, then posts (an emit or invokeMethod that Qt queues for another thread).
// Qt copies the arguments and the call into its event while it posts, after the hand-over: those
// copies are the receiver's from then on, so they are not counted as this thread's writes.
template<typename Post>
void postHandedOver(const void *key, Post &&post)
{
    handOver(key);
#if defined(__SANITIZE_THREAD__)
    struct Unseen
    {
        Unseen() { __tsan_ignore_thread_begin(); }
        ~Unseen() { __tsan_ignore_thread_end(); }
        Unseen(const Unseen &) = delete;
        Unseen &operator=(const Unseen &) = delete;
    } unseen;
#endif
    std::forward<Post>(post)();
}

// The worker, which lives on thread, is deleted there as the thread's last step (in place of
// deleteLater, which would leave it to Qt's own last steps): it takes over what was handed to
// the thread up to its end (see quitThread), and all that the thread did is then handed over.
inline void deleteAsThreadEnds(QObject *worker, QThread *thread)
{
    QObject::connect(
            thread, &QThread::finished, worker,
            [worker, thread] {
                takeOver(thread);
                delete worker;
                handOver(thread);
            },
            Qt::DirectConnection);
}

// Ends thread's event loop, handing over to its last steps what this thread did.
inline void quitThread(QThread &thread)
{
    handOver(&thread);
    thread.quit();
}

// Waits for thread until the deadline, and takes over what it did once it is over; false when it
// is still running then.
inline bool waitForThread(QThread &thread, QDeadlineTimer deadline)
{
    if (!thread.wait(deadline))
        return false;
    takeOver(&thread);
    return true;
}

} // namespace rt
