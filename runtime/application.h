#pragma once

#include <QObject>

#include <exception>
#include <functional>

namespace rt {

// Exit status of a program ended by a failure.
inline constexpr int kFailureExitStatus = 70;

// Runs one event handler. A failure inside it is not let through the event loop: it ends
// the program with the standard report. Afterwards, with no form loaded and no handler
// running, the program ends.
void dispatch(const std::function<void()> &handler);

// Whether an event on object may reach a handler: false for the controls and menu commands
// of a form that has been unloaded, whose window Qt may still deliver input to until it is
// deleted; true for anything that belongs to no form.
bool acceptsEvents(const QObject *object);

// Connects a signal to a handler that runs through dispatch; the signal's arguments are
// dropped, and so is a signal from a control of an unloaded form.
template <typename Sender, typename Signal, typename Handler>
void onEvent(Sender *sender, Signal signal, Handler handler)
{
    QObject::connect(sender, signal, sender, [sender, handler]() {
        if (acceptsEvents(sender))
            dispatch(handler);
    });
}

// The line that reports a failure, in the run's language.
QString failureReport(const std::exception &failure);

// The standard report: a modal box naming the failure, the same line on standard error, and
// the end of the program with kFailureExitStatus.
void reportFailure(const std::exception &failure);

// What the handlers' end asks of the program's windows: whether any is loaded, and to unload
// them all (a signal's end). The windows (form.h) tell it as the first one loads; until then
// there is none.
struct ProgramWindows
{
    bool (*anyLoaded)() = nullptr;
    void (*unloadAll)() = nullptr;
};
void setProgramWindows(ProgramWindows windows);

// Runs first as a handler, then dispatches events until no window is loaded; returns the exit
// status once every window has left the screen. (run(Form &), form.h, starts a program.)
// mayShowLater: first may leave the first window to a later handler, once what decides which
// window opens first is known (the program ends when that handler shows none).
int runEventLoop(const std::function<void()> &first, bool mayShowLater = false);
// Dispatches events until the program ends (the windows' last handler, a signal, or Qt's own
// last window closed, for a program whose windows are not forms); returns the exit status.
int runUntilEnd();

// SIGTERM and SIGINT (a desktop session ending, Ctrl+C) end the program as closing its last
// window does: the windows go and run() returns.
void closeOnSignals();

// Ends the process at once with code, flushing only this program's own output: for a thread
// stuck inside an outside library, which could never be waited for.
[[noreturn]] void endWithoutWaiting(int code);

} // namespace rt
