#pragma once

#include "runtime/services.h"
#include "runtime/surface/pdf.h"

#include <QDeadlineTimer>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QObject;

namespace rt {

// The sheet a printer offers when it makes a page that can hold the drawing: each side
// between 5 cm and 1.5 m, margins not negative and leaving at least half of each side to
// print on. Anything else is taken for a fault of the printer's description: A4 with 5 mm
// margins.
Sheet usableSheet(const Sheet &offered);

// The sheet that a PWG media name describes ("iso_a4_210x297mm", "na_letter_8.5x11in"),
// with the usual margins; A4 when the name gives no usable size.
Sheet sheetFromMediaName(const QString &name);

// The program is ending: set once, from the GUI thread, and read by the print threads.
class CancelFlag
{
public:
    void set() { m_value.store(true); }
    bool isSet() const { return m_value.load(); }

private:
    std::atomic<bool> m_value { false };
};

// A page on its way, as the thread that hands it to the print server sees it.
class PrintTask
{
public:
    virtual const PageContent &page() const = 0;
    // Set when the program ends: whatever waits on the server gives up.
    virtual CancelFlag &cancel() = 0;
    // The page is in the printer's queue: the next page may be sent while this one is
    // still being followed.
    virtual void handedOver() = 0;

protected:
    ~PrintTask() = default;
};

// Takes a page to the print server and follows it, on a print thread; returns the outcome.
using PrintSender = std::function<PrintOutcome(PrintTask &)>;

// The desktop's CUPS print server as a PrintSender: every wait on the server is bounded,
// and given up soon after the task is cancelled. A job cut short while its page is handed
// over is cancelled on the server rather than left in the queue without its page.
PrintOutcome sendToCups(PrintTask &task);

class PrintJob;

// The program's printer: a queue of pages, each handed over by a sender (the desktop's CUPS
// print server unless told otherwise) on a thread of its own, so a page in the queue that is
// still being followed never holds up the next; the outcome comes back to the GUI thread as a
// queued signal whose receiver the queue owns, so an answer can never reach a queue that is
// gone.
class PrintQueue final : public PrinterService
{
public:
    explicit PrintQueue(PrintSender sender = sendToCups);
    ~PrintQueue() override;

    bool print(const PageContent &page, PrintDone done) override;
    bool shutdown() override;
    // The two halves of shutdown, so that the end of the program can stop every service at
    // once and then wait for all of them until one deadline: every page under way is told to
    // give up, without waiting...
    void beginShutdown();
    // ...and its thread is waited for until the deadline. False when one is still inside the
    // print library then: it is left to the end of the process.
    bool finishShutdown(QDeadlineTimer deadline);

private:
    // Deletes the threads that have ended, without waiting for any.
    void reap();

    PrintSender m_sender;
    std::shared_ptr<CancelFlag> m_cancel;
    std::vector<std::unique_ptr<PrintJob>> m_jobs;
    // The job whose page is being made or handed over; 0 when none.
    std::uint64_t m_handing = 0;
    std::uint64_t m_lastJob = 0;
    // Receives the print threads' answers on the GUI thread; destroyed with the printer, and
    // with it every answer still to come.
    std::unique_ptr<QObject> m_receiver;
};

} // namespace rt
