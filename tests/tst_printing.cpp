// The printed page as a document: vectors rather than one big bitmap, whatever the device;
// and the real print service when there is no print server to answer.
#include "fakes.h"
#include "gamewindow.h"
#include "forms/theme.h"
#include "runtime/application.h"
#include "runtime/print/cupsprinter.h"
#include "runtime/surface/page.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <future>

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
    // texture stored once however many bricks show, the letters as text. A fill on the
    // screen may go as one image of the client area.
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
        int bricks = 0, large = 0;
        const QSize client = game().window().surface()->size();
        for (const QSize &s : images) {
            bricks += s.width() == s.height() && s.width() <= 226;
            if (s.width() > 226) {
                // The fill's layer (with its see-through mask): the client area, no larger.
                QCOMPARE(s, client);
                ++large;
            }
        }
        QCOMPARE(bricks, 1);
        QCOMPARE(large > 0, withFill);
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
        rt::CupsPrinter printer;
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
};

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
