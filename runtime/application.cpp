#include "application.h"

#include "form.h"
#include "services.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace rt {
namespace {

int handlerDepth = 0;
bool ended = false;
int status = 0;

void endProgram(int code)
{
    if (ended)
        return;
    ended = true;
    status = code;
    QCoreApplication::exit(code);
}

} // namespace

void reportFailure(const std::exception &failure)
{
    if (ended)
        return;
    const QString line = QStringLiteral("Il gravicchio: errore di esecuzione: %1").arg(QString::fromUtf8(failure.what()));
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
        reportFailure(std::runtime_error("errore sconosciuto"));
    }
    --handlerDepth;
    if (handlerDepth == 0 && !ended && !Form::anyLoaded())
        endProgram(0);
}

int run(Form &startup)
{
    QApplication::setQuitOnLastWindowClosed(false);
    dispatch([&startup]() { startup.Show(); });
    // The voice starts in the background once the first window is on its way to the screen.
    QTimer::singleShot(0, [] { services().speech->start(); });
    if (!ended)
        QApplication::exec();
    // Windows unloaded by the last handler are deleted before the program returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A page still on its way to the printer is given up and the voice let go; should the
    // print or speech library not let go in time, the program ends without waiting for it.
    const bool voiceGone = services().speech->shutdown();
    if (!services().printer->shutdown() || !voiceGone) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}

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
