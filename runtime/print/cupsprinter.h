#pragma once

#include "runtime/services.h"

#include <QMarginsF>
#include <QSizeF>

#include <atomic>
#include <memory>

class QThread;

namespace rt {

// A sheet of paper: its size and the margins the printer cannot print on, in millimetres.
struct Sheet
{
    QSizeF size { 210, 297 };
    QMarginsF margins { 5, 5, 5, 5 };
};

// The sheet that a PWG media name describes ("iso_a4_210x297mm", "na_letter_8.5x11in"),
// with the usual margins; A4 when the name gives no size.
Sheet sheetFromMediaName(const QString &name);

// The page as a PDF document of one sheet, the content fitted and centred on it.
QByteArray renderPdf(const PageContent &page, const Sheet &sheet);

// Printing through the desktop's CUPS print server. Whatever talks to the server runs on a
// thread of its own and every wait on the server is bounded; the outcome comes back to the
// GUI thread as an event.
class CupsPrinter final : public PrinterService
{
public:
    CupsPrinter();
    ~CupsPrinter() override;

    bool print(const PageContent &page, PrintDone done) override;
    bool shutdown() override;

private:
    std::unique_ptr<QThread> m_worker;
    std::shared_ptr<std::atomic<bool>> m_cancel;
    bool m_busy = false;
};

} // namespace rt
