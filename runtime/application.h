#pragma once

#include <QObject>

#include <exception>
#include <functional>

namespace rt {

class Form;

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

// Shows the start-up form and dispatches events until no form is loaded; returns the exit
// status once every window has left the screen.
int run(Form &startup);
// The same, with a handler that shows the first form or leaves it to a later handler, once
// what decides which form opens first is known (the program ends when that handler shows none).
int run(const std::function<void()> &startup);

// SIGTERM and SIGINT (a desktop session ending, Ctrl+C) end the program as closing its last
// window does: the windows go and run() returns.
void closeOnSignals();

// Ends the process at once with code, flushing only this program's own output: for a thread
// stuck inside an outside library, which could never be waited for.
[[noreturn]] void endWithoutWaiting(int code);

// Whether the program has been told to end, and with which status.
bool programEnded();
int exitStatus();
// Clears the ended state, so that a test can play several programs in one process.
void resetProgram();

} // namespace rt
