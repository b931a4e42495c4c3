// The printed page as a document: vectors rather than one big bitmap, whatever the device;
// the sheet taken from a printer's description; and the real print service: with no print
// server, with one that hangs up or says nothing, destroyed with an answer still to come,
// and taking a second page while the first is followed in the queue.
#include "fakes.h"
#include "gamewindow.h"
#include "forms/theme.h"
#include "runtime/application.h"
#include "program.h"
#include "runtime/platform/print/cupsprinter.h"
#include "runtime/surface/page.h"

#include <QDeadlineTimer>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cstring>
#include <future>
#include <thread>

#include <cups/cups.h>
#include <mutex>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Every image a PDF document holds, as its width and height in pixels.
std::vector<QSize> imagesIn(const QByteArray &pdf)
{
    std::vector<QSize> found;
    // Image objects carry an uncompressed dictionary with their size.
    static const QRegularExpression image(QStringLiteral("/Subtype\\s*/Image\\s*/Width\\s+(\\d+)\\s*/Height\\s+(\\d+)"));
    auto it = image.globalMatch(QString::fromLatin1(pdf));
    while (it.hasNext()) {
        const auto m = it.next();
        found.emplace_back(m.captured(1).toInt(), m.captured(2).toInt());
    }
    return found;
}

QByteArray throughQPrinter(const rt::PageContent &page, const QString &file)
{
    QPrinter printer(QPrinterInfo(), QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&printer);
    rt::drawFitted(painter, page, QRectF(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size()));
    painter.end();
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// A Unix socket listening at path, in fd; false when it could not be made.
bool listenOn(const QString &path, int &fd)
{
    fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray name = path.toLocal8Bit();
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    return fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 && ::listen(fd, 16) == 0;
}

// A listening socket where the print server's should be, that hangs up on every connection
// or takes it and never says a word.
class StandInServer
{
public:
    enum Manner { HangsUp, SaysNothing };
    StandInServer(const QString &path, Manner manner) : m_manner(manner)
    {
        m_listening = listenOn(path, m_fd);
        m_thread = std::thread([this] { serve(); });
    }
    ~StandInServer()
    {
        m_stop = true;
        m_thread.join();
        for (int fd : m_held)
            ::close(fd);
        ::close(m_fd);
    }
    bool listening() const { return m_listening; }
    int connections() const { return m_connections; }

private:
    void serve()
    {
        pollfd p { m_fd, POLLIN, 0 };
        while (m_listening && !m_stop) {
            if (::poll(&p, 1, 20) <= 0)
                continue;
            const int fd = ::accept(m_fd, nullptr, nullptr);
            if (fd < 0)
                continue;
            ++m_connections;
            if (m_manner == HangsUp)
                ::close(fd);
            else
                m_held.push_back(fd);
        }
    }
    const Manner m_manner;
    int m_fd = -1;
    bool m_listening = false;
    std::atomic<bool> m_stop { false };
    std::atomic<int> m_connections { 0 };
    std::vector<int> m_held;
    std::thread m_thread;
};

// A print server of the test's own that speaks IPP through the print library's server side:
// one default printer, "Aula", with the sheet it is given, and job 7 for every page. It can
// stop answering once a document has arrived whole, as a server that hangs mid-print does.
class IppStandIn
{
public:
    // Hundredths of a millimetre, as IPP gives them.
    struct Media
    {
        int width, height, left, top, right, bottom;
    };
    IppStandIn(const QString &path, Media media, bool stallAfterDocument)
        : m_media(media), m_stall(stallAfterDocument)
    {
        m_listening = listenOn(path, m_fd);
        m_accepting = std::thread([this] { accept(); });
    }
    ~IppStandIn()
    {
        m_stop = true;
        m_accepting.join();
        for (std::thread &t : m_talking)
            t.join();
        ::close(m_fd);
    }
    bool listening() const { return m_listening; }
    std::vector<int> operations() const
    {
        std::lock_guard lock(m_mutex);
        return m_operations;
    }
    QByteArray document() const
    {
        std::lock_guard lock(m_mutex);
        return m_document;
    }
    int cancelledJob() const { return m_cancelled; }

private:
    void accept()
    {
        pollfd p { m_fd, POLLIN, 0 };
        while (m_listening && !m_stop) {
            if (::poll(&p, 1, 20) <= 0)
                continue;
            if (http_t *http = httpAcceptConnection(m_fd, 1))
                m_talking.emplace_back([this, http] { talk(http); });
        }
    }

    void talk(http_t *http)
    {
        while (!m_stop) {
            if (!httpWait(http, 50))
                continue;
            char resource[1024];
            if (httpReadRequest(http, resource, sizeof resource) != HTTP_STATE_POST)
                break;
            http_status_t status;
            while ((status = httpUpdate(http)) == HTTP_STATUS_CONTINUE) {
            }
            if (status != HTTP_STATUS_OK)
                break;
            if (httpGetExpect(http) == HTTP_STATUS_CONTINUE)
                httpWriteResponse(http, HTTP_STATUS_CONTINUE);
            ipp_t *request = ippNew();
            ipp_state_t state;
            while ((state = ippRead(http, request)) != IPP_STATE_DATA && state != IPP_STATE_ERROR) {
            }
            QByteArray body;
            char buffer[8192];
            for (ssize_t n; state == IPP_STATE_DATA && (n = httpRead2(http, buffer, sizeof buffer)) > 0;)
                body.append(buffer, n);
            if (state == IPP_STATE_ERROR) {
                ippDelete(request);
                break;
            }
            const ipp_op_t op = ippGetOperation(request);
            ipp_t *response = ippNewResponse(request);
            {
                std::lock_guard lock(m_mutex);
                m_operations.push_back(op);
                if (op == IPP_OP_SEND_DOCUMENT)
                    m_document = body;
            }
            switch (op) {
            case IPP_OP_CUPS_GET_DEFAULT:
            case IPP_OP_GET_PRINTER_ATTRIBUTES:
                describePrinter(response);
                break;
            case IPP_OP_CREATE_JOB:
                ippAddInteger(response, IPP_TAG_JOB, IPP_TAG_INTEGER, "job-id", 7);
                ippAddInteger(response, IPP_TAG_JOB, IPP_TAG_ENUM, "job-state", IPP_JSTATE_PENDING);
                break;
            case IPP_OP_GET_JOB_ATTRIBUTES:
                ippAddInteger(response, IPP_TAG_JOB, IPP_TAG_ENUM, "job-state", IPP_JSTATE_COMPLETED);
                break;
            case IPP_OP_CANCEL_JOB:
                if (ipp_attribute_t *job = ippFindAttribute(request, "job-id", IPP_TAG_INTEGER))
                    m_cancelled = ippGetInteger(job, 0);
                break;
            default:
                break;
            }
            ippDelete(request);
            if (op == IPP_OP_SEND_DOCUMENT && m_stall) {
                while (!m_stop)
                    QThread::msleep(10);
                ippDelete(response);
                break;
            }
            httpClearFields(http);
            httpSetField(http, HTTP_FIELD_CONTENT_TYPE, "application/ipp");
            httpSetLength(http, ippLength(response));
            const bool written = httpWriteResponse(http, HTTP_STATUS_OK) == 0
                    && ippWrite(http, response) == IPP_STATE_DATA;
            ippDelete(response);
            if (!written)
                break;
        }
        httpClose(http);
    }

    void describePrinter(ipp_t *response) const
    {
        ippAddString(response, IPP_TAG_PRINTER, IPP_TAG_NAME, "printer-name", nullptr, "Aula");
        ippAddString(response, IPP_TAG_PRINTER, IPP_TAG_URI, "printer-uri-supported", nullptr,
                     "ipp://localhost/printers/Aula");
        ippAddInteger(response, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", IPP_PSTATE_IDLE);
        ippAddBoolean(response, IPP_TAG_PRINTER, "printer-is-accepting-jobs", 1);
        ipp_t *size = ippNew();
        ippAddInteger(size, IPP_TAG_ZERO, IPP_TAG_INTEGER, "x-dimension", m_media.width);
        ippAddInteger(size, IPP_TAG_ZERO, IPP_TAG_INTEGER, "y-dimension", m_media.height);
        ipp_t *media = ippNew();
        ippAddCollection(media, IPP_TAG_ZERO, "media-size", size);
        ippAddInteger(media, IPP_TAG_ZERO, IPP_TAG_INTEGER, "media-left-margin", m_media.left);
        ippAddInteger(media, IPP_TAG_ZERO, IPP_TAG_INTEGER, "media-top-margin", m_media.top);
        ippAddInteger(media, IPP_TAG_ZERO, IPP_TAG_INTEGER, "media-right-margin", m_media.right);
        ippAddInteger(media, IPP_TAG_ZERO, IPP_TAG_INTEGER, "media-bottom-margin", m_media.bottom);
        ippAddCollection(response, IPP_TAG_PRINTER, "media-col-default", media);
        ippDelete(size);
        ippDelete(media);
    }

    const Media m_media;
    const bool m_stall;
    int m_fd = -1;
    bool m_listening = false;
    std::atomic<bool> m_stop { false };
    std::atomic<int> m_cancelled { 0 };
    mutable std::mutex m_mutex;
    std::vector<int> m_operations;
    QByteArray m_document;
    std::thread m_accepting;
    std::vector<std::thread> m_talking;
};

// The size of a PDF document's first sheet, in points.
QSizeF mediaBox(const QByteArray &pdf)
{
    static const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([\\d.]+) ([\\d.]+)\\]"));
    const QRegularExpressionMatch m = box.match(QString::fromLatin1(pdf));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

// Points the print library at another server for the life of a test.
struct ServerAt
{
    const QByteArray before = qgetenv("CUPS_SERVER");
    explicit ServerAt(const QString &path) { qputenv("CUPS_SERVER", path.toLocal8Bit()); }
    ~ServerAt() { qputenv("CUPS_SERVER", before); }
};

// A step of a stand-in sender that goes on when the test says so, or when the program ends.
struct Gate
{
    std::atomic<bool> open { false };
    void pass(rt::PrintTask &task) const
    {
        const QDeadlineTimer giveUp(20000);
        while (!open && !task.cancel().isSet() && !giveUp.hasExpired())
            QThread::msleep(1);
    }
};

rt::PrintOutcome outcomeOf(rt::PrintOutcome::Kind kind, rt::PrintOutcome::Cause cause = rt::PrintOutcome::NoCause)
{
    rt::PrintOutcome o;
    o.kind = kind;
    o.cause = cause;
    o.printer = QStringLiteral("Aula");
    return o;
}

rt::PageContent smallPage()
{
    rt::PageContent page(QSizeF(100, 50));
    page.fillRect(QRectF(0, 0, 100, 50), Qt::white);
    return page;
}

} // namespace

class TestPrinting : public QObject
{
    Q_OBJECT
    rt::Integer flag = -1;

private slots:
    void init()
    {
        flag = -1;
        forms::useThemeFlag(&flag);
        rt::resetProgram();
    }
    void cleanup()
    {
        game().Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        forms::useThemeFlag(nullptr);
    }

    // The page goes as vectors: no image anywhere near the size of the sheet, the bricks'
    // texture stored once however many bricks show, the letters as text; a fill on the
    // screen leaves no trace in it.
    void pageIsVectors_data()
    {
        QTest::addColumn<bool>("viaQPrinter");
        QTest::addColumn<bool>("withFill");
        QTest::newRow("QPrinter, wall over the picture") << true << false;
        QTest::newRow("QPrinter, a fill on the screen") << true << true;
        QTest::newRow("print thread, wall over the picture") << false << false;
        QTest::newRow("print thread, a fill on the screen") << false << true;
    }
    void pageIsVectors()
    {
        QFETCH(bool, viaQPrinter);
        QFETCH(bool, withFill);
        FakeServices fakes;
        fakes.random.script = { 0.45f }; // the castle
        rt::dispatch([] { game().Show(); });
        QVERIFY(QTest::qWaitForWindowExposed(&game().window()));
        if (withFill)
            clickAt(QPoint(720, 520)); // the white surface, away from every control
        const rt::PageContent page = rt::composePage(game().window().surface());

        QByteArray pdf;
        if (viaQPrinter) {
            QTemporaryDir dir;
            pdf = throughQPrinter(page, dir.filePath("page.pdf"));
        } else {
            // Drawn off the GUI thread, as the print service does.
            pdf = std::async(std::launch::async, [&page] { return rt::renderPdf(page, rt::Sheet {}); }).get();
        }
        QVERIFY(pdf.startsWith("%PDF"));
        QVERIFY(pdf.contains("/FontFile")); // letters and numbers are text with their font
        const std::vector<QSize> images = imagesIn(pdf);
        QVERIFY(!images.empty());
        int bricks = 0;
        for (const QSize &s : images) {
            bricks += s.width() == s.height() && s.width() <= 226;
            QVERIFY2(s.width() <= 226 && s.height() <= 226,
                     qPrintable(QStringLiteral("an image of %1x%2").arg(s.width()).arg(s.height())));
        }
        QCOMPARE(bricks, 1);
    }

    void sheetFromMediaName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSizeF>("size");
        QTest::newRow("A4") << "iso_a4_210x297mm" << QSizeF(210, 297);
        QTest::newRow("US letter, inches") << "na_letter_8.5x11in" << QSizeF(215.9, 279.4);
        QTest::newRow("A5") << "iso_a5_148x210mm" << QSizeF(148, 210);
        QTest::newRow("a name without a size") << "Letter" << QSizeF(210, 297);
        QTest::newRow("nothing") << "" << QSizeF(210, 297);
        QTest::newRow("a size too small to be paper") << "custom_x_1x1mm" << QSizeF(210, 297);
        QTest::newRow("a size too large to be paper") << "custom_x_999000x999000mm" << QSizeF(210, 297);
    }
    void sheetFromMediaName()
    {
        QFETCH(QString, name);
        QFETCH(QSizeF, size);
        const rt::Sheet sheet = rt::sheetFromMediaName(name);
        QVERIFY(qAbs(sheet.size.width() - size.width()) < 0.01);
        QVERIFY(qAbs(sheet.size.height() - size.height()) < 0.01);
        QVERIFY(sheet.margins.left() > 0);
    }

    // With no print server at all the real service answers at once, later, on the GUI
    // thread; while it works a second page is turned away.
    void realPrinterWithoutServer()
    {
        qputenv("CUPS_SERVER", "/nonexistent/gravicchio-test-cups.sock");
        rt::PrintQueue printer;
        rt::PageContent page(QSizeF(100, 50));
        page.fillRect(QRectF(0, 0, 100, 50), Qt::white);
        std::vector<rt::PrintOutcome> outcomes;
        QThread *answeredOn = nullptr;
        QVERIFY(printer.print(page, [&](const rt::PrintOutcome &o) {
            outcomes.push_back(o);
            answeredOn = QThread::currentThread();
        }));
        QVERIFY(outcomes.empty()); // nothing is answered inside the call
        QVERIFY(!printer.print(page, [](const rt::PrintOutcome &) {}));
        QTRY_COMPARE(outcomes.size(), size_t(1));
        QCOMPARE(outcomes[0].kind, rt::PrintOutcome::ServerUnreachable);
        QCOMPARE(answeredOn, QThread::currentThread());
        QVERIFY(printer.print(page, [&](const rt::PrintOutcome &o) { outcomes.push_back(o); }));
        QVERIFY(printer.shutdown());
    }

    // A printer's own sheet is taken when a drawing fits on it; an absurd description gives
    // A4 with 5 mm margins, whatever part of it is absurd.
    void usableSheet_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QMarginsF>("margins");
        QTest::addColumn<bool>("taken");
        QTest::newRow("A4, 5 mm") << QSizeF(210, 297) << QMarginsF(5, 5, 5, 5) << true;
        QTest::newRow("US letter, uneven margins") << QSizeF(215.9, 279.4) << QMarginsF(6.35, 4.2, 6.35, 12.7) << true;
        QTest::newRow("borderless A5") << QSizeF(148, 210) << QMarginsF(0, 0, 0, 0) << true;
        QTest::newRow("5 cm label") << QSizeF(50, 50) << QMarginsF(1, 1, 1, 1) << true;
        QTest::newRow("1.5 m roll") << QSizeF(914, 1500) << QMarginsF(5, 5, 5, 5) << true;
        QTest::newRow("margins leaving half of each side") << QSizeF(200, 300) << QMarginsF(50, 75, 50, 75) << true;
        QTest::newRow("0.01 mm page") << QSizeF(0.01, 0.01) << QMarginsF(0, 0, 0, 0) << false;
        QTest::newRow("no size") << QSizeF(0, 0) << QMarginsF(5, 5, 5, 5) << false;
        QTest::newRow("999 m sides") << QSizeF(999000, 999000) << QMarginsF(5, 5, 5, 5) << false;
        QTest::newRow("one side 999 m") << QSizeF(210, 999000) << QMarginsF(5, 5, 5, 5) << false;
        QTest::newRow("4.9 cm side") << QSizeF(49, 297) << QMarginsF(5, 5, 5, 5) << false;
        QTest::newRow("negative size") << QSizeF(-210, -297) << QMarginsF(5, 5, 5, 5) << false;
        QTest::newRow("margins larger than the page") << QSizeF(210, 297) << QMarginsF(300, 5, 300, 5) << false;
        QTest::newRow("margins over half the height") << QSizeF(210, 297) << QMarginsF(5, 100, 5, 60) << false;
        QTest::newRow("a negative margin") << QSizeF(210, 297) << QMarginsF(-5, 5, 5, 5) << false;
    }
    void usableSheet()
    {
        QFETCH(QSizeF, size);
        QFETCH(QMarginsF, margins);
        QFETCH(bool, taken);
        const rt::Sheet offered { size, margins };
        const rt::Sheet sheet = rt::usableSheet(offered);
        const rt::Sheet expected = taken ? offered : rt::Sheet { QSizeF(210, 297), QMarginsF(5, 5, 5, 5) };
        QCOMPARE(sheet.size, expected.size);
        QCOMPARE(sheet.margins, expected.margins);
        // Whatever was offered, the drawing gets a real part of a real sheet.
        const QPageLayout layout(QPageSize(sheet.size, QPageSize::Millimeter), QPageLayout::Portrait, sheet.margins,
                                 QPageLayout::Millimeter);
        const QRectF printable = layout.paintRect(QPageLayout::Millimeter);
        QVERIFY(printable.width() >= 25 && printable.height() >= 25);
        // The PDF for it is one sheet of that size.
        const QSizeF points = mediaBox(rt::renderPdf(smallPage(), sheet));
        QVERIFY(qAbs(points.width() - sheet.size.width() * 72 / 25.4) < 2);
        QVERIFY(qAbs(points.height() - sheet.size.height() * 72 / 25.4) < 2);
    }

    // A server that takes the connection and hangs up (as one killed in the middle of a
    // print does) never passes for a server without a default printer.
    void serverThatHangsUpIsUnreachable()
    {
        QTemporaryDir dir;
        StandInServer server(dir.filePath("cups.sock"), StandInServer::HangsUp);
        QVERIFY(server.listening());
        ServerAt at(dir.filePath("cups.sock"));
        rt::PrintQueue printer;
        std::vector<rt::PrintOutcome> outcomes;
        QVERIFY(printer.print(smallPage(), [&](const rt::PrintOutcome &o) { outcomes.push_back(o); }));
        QTRY_COMPARE_WITH_TIMEOUT(outcomes.size(), size_t(1), 15000);
        QVERIFY(server.connections() > 0);
        QCOMPARE(outcomes[0].kind, rt::PrintOutcome::ServerUnreachable);
    }

    // The end of the program stops a wait on a server that never answers: nothing is left
    // running, nothing is told, and the printer takes pages again afterwards.
    void shutdownStopsAWaitOnASilentServer()
    {
        QTemporaryDir dir;
        StandInServer server(dir.filePath("cups.sock"), StandInServer::SaysNothing);
        QVERIFY(server.listening());
        ServerAt at(dir.filePath("cups.sock"));
        rt::PrintQueue printer;
        int told = 0;
        QVERIFY(printer.print(smallPage(), [&](const rt::PrintOutcome &) { ++told; }));
        QTRY_VERIFY(server.connections() > 0);
        // Past the print library's one deaf wait (a second for a "100 Continue"), into the
        // wait for an answer.
        QTest::qWait(1500);
        QVERIFY(!printer.print(smallPage(), [&](const rt::PrintOutcome &) { ++told; }));
        QVERIFY(printer.shutdown());
        QTest::qWait(100);
        QCOMPARE(told, 0);
        QVERIFY(printer.print(smallPage(), [&](const rt::PrintOutcome &) { ++told; }));
    }

    // A printer destroyed while an answer is still to come: the answer never runs, whether
    // it was already waiting among the events or comes from a thread that outlives the
    // printer. With the printer kept, the same answer is told.
    void answerToADestroyedPrinter_data()
    {
        QTest::addColumn<bool>("lateThread");
        QTest::addColumn<bool>("destroyed");
        QTest::newRow("answer among the events, printer kept") << false << false;
        QTest::newRow("answer among the events, printer destroyed") << false << true;
        QTest::newRow("answer from a thread deaf to the end, printer destroyed") << true << true;
    }
    void answerToADestroyedPrinter()
    {
        QFETCH(bool, lateThread);
        QFETCH(bool, destroyed);
        std::atomic<bool> returned { false };
        int told = 0;
        auto printer = std::make_unique<rt::PrintQueue>([&](rt::PrintTask &) {
            if (lateThread)
                QThread::msleep(1200); // longer than the end of the program waits
            returned = true;
            return outcomeOf(rt::PrintOutcome::Aborted);
        });
        QVERIFY(printer->print(smallPage(), [&](const rt::PrintOutcome &) { ++told; }));
        if (!lateThread) {
            // The thread's answer is posted, not yet run: no events are handled here.
            const QDeadlineTimer giveUp(10000);
            while (!returned && !giveUp.hasExpired())
                QThread::msleep(1);
            QThread::msleep(100);
        }
        if (destroyed) {
            printer.reset();
            QCOMPARE(returned.load(), !lateThread);
        }
        QTRY_VERIFY_WITH_TIMEOUT(returned, 10000);
        QTest::qWait(200); // whatever is due now runs
        QCOMPARE(told, destroyed ? 0 : 1);
    }

    // A page that reached the queue frees the printer at once: the next page goes while the
    // first is still followed, and the first one's later outcome is told all the same. Only
    // a page still being made or handed over turns the next one away.
    void nextPageWhileTheFirstIsFollowed()
    {
        Gate handOverFirst, endFirst;
        std::atomic<int> calls { 0 };
        rt::PrintQueue printer([&](rt::PrintTask &task) {
            if (calls++ == 0) {
                handOverFirst.pass(task);
                task.handedOver();
                endFirst.pass(task);
                return outcomeOf(rt::PrintOutcome::Aborted, rt::PrintOutcome::CanceledByUser);
            }
            task.handedOver();
            return outcomeOf(rt::PrintOutcome::Queued);
        });
        std::vector<std::pair<int, rt::PrintOutcome>> told;
        const auto tell = [&told](int page) {
            return [&told, page](const rt::PrintOutcome &o) { told.emplace_back(page, o); };
        };
        QVERIFY(printer.print(smallPage(), tell(1)));
        QTest::qWait(50);
        QVERIFY(!printer.print(smallPage(), tell(0))); // still being handed over
        handOverFirst.open = true;
        bool second = false;
        QTRY_VERIFY((second = second || printer.print(smallPage(), tell(2))));
        QTRY_COMPARE(told.size(), size_t(1));
        QCOMPARE(told[0].first, 2);
        QCOMPARE(told[0].second.kind, rt::PrintOutcome::Queued);
        QVERIFY(printer.print(smallPage(), tell(3))); // the first is still followed
        QTRY_COMPARE(told.size(), size_t(2));
        QCOMPARE(told[1].first, 3);
        endFirst.open = true;
        QTRY_COMPARE(told.size(), size_t(3));
        QCOMPARE(told[2].first, 1);
        QCOMPARE(told[2].second.kind, rt::PrintOutcome::Aborted);
        QCOMPARE(told[2].second.cause, rt::PrintOutcome::CanceledByUser);
        QCOMPARE(calls.load(), 3);
        QVERIFY(printer.shutdown());
    }

    // Through a print server: the page goes on the printer's own sheet when it is a sheet, on
    // A4 when the printer describes something absurd, and reaches the queue either way.
    void sheetThroughTheServer_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("margin");
        QTest::addColumn<QSizeF>("points");
        QTest::newRow("US letter") << 21590 << 27940 << 635 << QSizeF(612, 792);
        QTest::newRow("A5") << 14800 << 21000 << 500 << QSizeF(419.5, 595.3);
        QTest::newRow("0.01 mm page") << 1 << 1 << 0 << QSizeF(595.3, 841.9);
        QTest::newRow("999 m sides") << 99900000 << 99900000 << 500 << QSizeF(595.3, 841.9);
        QTest::newRow("margins larger than the page") << 21000 << 29700 << 40000 << QSizeF(595.3, 841.9);
        QTest::newRow("negative margins") << 21590 << 27940 << -500 << QSizeF(595.3, 841.9);
    }
    void sheetThroughTheServer()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, margin);
        QFETCH(QSizeF, points);
        QTemporaryDir dir;
        IppStandIn server(dir.filePath("ipp.sock"), { width, height, margin, margin, margin, margin }, false);
        QVERIFY(server.listening());
        ServerAt at(dir.filePath("ipp.sock"));
        rt::PrintQueue printer;
        std::vector<rt::PrintOutcome> outcomes;
        QVERIFY(printer.print(smallPage(), [&](const rt::PrintOutcome &o) { outcomes.push_back(o); }));
        QTRY_COMPARE_WITH_TIMEOUT(outcomes.size(), size_t(1), 20000);
        QCOMPARE(outcomes[0].kind, rt::PrintOutcome::Queued);
        QCOMPARE(outcomes[0].printer, QStringLiteral("Aula"));
        const QSizeF sheet = mediaBox(server.document());
        QVERIFY2(qAbs(sheet.width() - points.width()) < 1 && qAbs(sheet.height() - points.height()) < 1,
                 qPrintable(QStringLiteral("%1 x %2 points").arg(sheet.width()).arg(sheet.height())));
        QCOMPARE(server.cancelledJob(), 0);
    }

    // The program ends while a page is handed over and the server no longer answers: the job,
    // there without a confirmed page, is cancelled on the server rather than left in its
    // queue, the end waits for it, and nothing is told.
    void handOverCutShortIsCancelled()
    {
        QTemporaryDir dir;
        IppStandIn server(dir.filePath("ipp.sock"), { 21000, 29700, 500, 500, 500, 500 }, true);
        QVERIFY(server.listening());
        ServerAt at(dir.filePath("ipp.sock"));
        rt::PrintQueue printer;
        int told = 0;
        QVERIFY(printer.print(smallPage(), [&](const rt::PrintOutcome &) { ++told; }));
        QTRY_VERIFY_WITH_TIMEOUT(server.document().startsWith("%PDF"), 20000);
        QVERIFY(!printer.print(smallPage(), [&](const rt::PrintOutcome &) { ++told; }));
        QVERIFY(printer.shutdown());
        QCOMPARE(server.cancelledJob(), 7);
        const std::vector<int> ops = server.operations();
        QCOMPARE(ops.back(), int(IPP_OP_CANCEL_JOB));
        QTest::qWait(100);
        QCOMPARE(told, 0);
    }
};

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
