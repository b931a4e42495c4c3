#include "application.h"

#include "failure.h"
#include "services.h"
#include "text.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <sys/socket.h>
#include <unistd.h>

namespace rt {
namespace {

int handlerDepth = 0;
bool ended = false;
int status = 0;
// Whether the program's event loop runs (runEventLoop).
bool looping = false;
ProgramWindows windows;

bool anyWindowLoaded()
{
    return windows.anyLoaded && windows.anyLoaded();
}

void endProgram(int code)
{
    if (ended)
        return;
    ended = true;
    status = code;
    // Only a running loop is told: told before it runs, Qt would end at once every loop that
    // runs later in the thread, a message box's included.
    if (looping)
        QCoreApplication::exit(code);
}

} // namespace

QString failureReport(const std::exception &failure)
{
    // The failure's name and its details in the run's language; figures as they are.
    QString what = QString::fromUtf8(failure.what());
    if (const auto *known = dynamic_cast<const Failure *>(&failure)) {
        what = translate("runtime", failureName(known->kind()));
        QString detail;
        if (known->detailIsSentence()) {
            detail = translate("runtime", known->detail().c_str());
            for (const std::string &value : known->values())
                detail = detail.arg(QString::fromStdString(value));
        } else {
            detail = QString::fromStdString(known->detail());
        }
        if (!detail.isEmpty())
            what += QStringLiteral(" (%1)").arg(detail);
    }
    return translate("runtime", "Il gravicchio: errore di esecuzione: %1").arg(what);
}

void reportFailure(const std::exception &failure)
{
    if (ended)
        return;
    const QString line = failureReport(failure);
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
    // Mark the end first, so that nothing else runs while the box is open.
    ended = true;
    status = kFailureExitStatus;
    try {
        services().messageBox->show(QApplication::activeWindow(), line, QStringLiteral("Il gravicchio"));
    } catch (...) {
        // The report is already on standard error; the program ends either way.
    }
    if (looping)
        QCoreApplication::exit(kFailureExitStatus);
}

void dispatch(const std::function<void()> &handler)
{
    if (ended)
        return;
    ++handlerDepth;
    try {
        handler();
    } catch (const std::exception &e) {
        reportFailure(e);
    } catch (...) {
        reportFailure(std::runtime_error(translate("runtime", "errore sconosciuto").toStdString()));
    }
    --handlerDepth;
    if (handlerDepth == 0 && !ended && !anyWindowLoaded())
        endProgram(0);
}

void setProgramWindows(ProgramWindows given)
{
    windows = given;
}

int runEventLoop(const std::function<void()> &first, bool mayShowLater)
{
    QApplication::setQuitOnLastWindowClosed(false);
    // The voice starts first, on its own thread: bringing up a speech server that is not
    // running yet takes a second or two, which the first window's opening and the child's
    // first choice then hide. (The sounds start with the first game window, which needs them.)
    services().speech->start();
    // A first handler that leaves the first window to a later one: the program does not end
    // for want of a window when it returns.
    if (mayShowLater)
        ++handlerDepth;
    dispatch(first);
    if (mayShowLater)
        --handlerDepth;
    return runUntilEnd();
}

int runUntilEnd()
{
    if (!ended) {
        looping = true;
        const int code = QApplication::exec();
        looping = false;
        // The loop ended of itself: Qt's last window closed.
        if (!ended) {
            ended = true;
            status = code;
        }
    }
    // A second signal from now on ends the program the usual way for that signal.
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    // Windows unloaded by the last handler go from the screen now, before anything is let go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return status;
}

void endWithoutWaiting(int code)
{
    // Only this program's own streams: a library's may be locked by its own thread.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(code);
}

namespace {
int signalPipe[2] = { -1, -1 };

void onSignal(int)
{
    const char byte = 1;
    // Nothing else is safe inside a signal handler; the event loop does the rest.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
}
} // namespace

void closeOnSignals()
{
    if (signalPipe[0] >= 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char bytes[16];
        while (::read(signalPipe[1], bytes, sizeof bytes) > 0) {
        }
        // As when the user closes the last window, whatever the windows were doing.
        if (windows.unloadAll)
            windows.unloadAll();
        endProgram(0);
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

// For the tests (tests/program.h): whether the program has been told to end, and with which
// status, and the ended state cleared so that a test can play several programs in one process.
bool programEnded()
{
    return ended;
}

int exitStatus()
{
    return status;
}

void resetProgram()
{
    ended = false;
    status = 0;
    handlerDepth = 0;
}

} // namespace rt
