// Printing the game window without the target label, and the fill of the window's surface.
#include "fakes.h"
#include "gamewindow.h"
#include "forms/form1.h"
#include "forms/form2.h"
#include "forms/scheda.h"
#include "forms/theme.h"
#include "runtime/application.h"
#include "program.h"
#include "runtime/surface/floodfill.h"
#include "surface.h"

#include <QAction>
#include <QApplication>
#include <QPalette>
#include <QToolButton>
#include <QRegularExpression>

#include <utility>
#include <QTest>

using rt::Integer;

namespace {

void knockDownEverything()
{
    while (game().board.Abbattuti < game().board.bricks()) {
        clickAt(centreOf(namedBrick()));
    }
}

void print()
{
    game().window().findChild<QAction *>("mnustampa")->trigger();
}

QRgb pixelAt(QPoint at)
{
    return tests::grabClient(game().window()).pixel(at) & 0xffffff;
}

struct PageCounts
{
    int darkRed = 0, orange = 0, black = 0;
    QRect inked;
};

PageCounts countPage(const QImage &page)
{
    PageCounts c;
    int minX = page.width(), minY = page.height(), maxX = -1, maxY = -1;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QRgb p = page.pixel(x, y);
            const int r = qRed(p), g = qGreen(p), b = qBlue(p);
            c.darkRed += r > 140 && g < 40 && b < 40;
            c.orange += r > 200 && g > 90 && g < 200 && b < 90;
            c.black += r < 40 && g < 40 && b < 40;
            if (p != 0xffffffff) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
        }
    c.inked = QRect(QPoint(minX, minY), QPoint(maxX, maxY));
    return c;
}

// The side of the largest square of near-black pixels on a sheet: lines are a few pixels
// wide, an inked area is much wider.
int largestBlackSquare(const QImage &sheet)
{
    const int w = sheet.width(), h = sheet.height();
    std::vector<int> side(size_t(w) * size_t(h), 0);
    int largest = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb p = sheet.pixel(x, y);
            if (qRed(p) >= 60 || qGreen(p) >= 60 || qBlue(p) >= 60)
                continue;
            int s = 1;
            if (x > 0 && y > 0)
                s += std::min({ side[size_t(y - 1) * w + x], side[size_t(y) * w + x - 1], side[size_t(y - 1) * w + x - 1] });
            side[size_t(y) * w + x] = s;
            largest = std::max(largest, s);
        }
    return largest;
}

// A round's state, to show that printing leaves it alone.
struct Snapshot
{
    QString caption;
    Integer knocked;
    std::vector<bool> standing, enabled;
    bool operator==(const Snapshot &) const = default;
};

Snapshot snapshot()
{
    Form1 &f = game();
    Snapshot s { f.Label3->Caption(), f.board.Abbattuti, {}, {} };
    for (Integer k = 1; k <= f.board.bricks(); ++k) {
        s.standing.push_back(!f.gravicchio.Item(k).isHidden());
        s.enabled.push_back(f.gravicchio.Item(k).isEnabled());
    }
    return s;
}

} // namespace

class TestPrintFill : public QObject
{
    Q_OBJECT
    Integer flag = -1;
    std::unique_ptr<FakeServices> fakes;

    const QPoint background { 720, 520 }; // white surface, away from every control

private slots:
    void init()
    {
        fakes = std::make_unique<FakeServices>();
        fakes->random.script = { 0.45f }; // picture 5, the castle
        flag = -1;
        forms::useThemeFlag(&flag);
        rt::resetProgram();
        rt::dispatch([] { game().Show(); });
        QVERIFY(QTest::qWaitForWindowExposed(&game().window()));
    }
    void cleanup()
    {
        game().Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fakes.reset();
        forms::useThemeFlag(nullptr);
    }

    // On a dark desktop theme the game's own ground stays white and everything drawn on it
    // stays dark: the row letters and column numbers on the screen and on the printed page,
    // the chooser's "OK !", and the worksheet's words, letters, numbers and lines.
    void darkDesktopKeepsTheGamesColours()
    {
        game().Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QPalette before = QApplication::palette();
        QPalette dark;
        for (const auto &[role, colour] : { std::pair { QPalette::Window, QColor(40, 40, 40) },
                                            std::pair { QPalette::WindowText, QColor(240, 240, 240) },
                                            std::pair { QPalette::Base, QColor(30, 30, 30) },
                                            std::pair { QPalette::Text, QColor(240, 240, 240) },
                                            std::pair { QPalette::Button, QColor(50, 50, 50) },
                                            std::pair { QPalette::ButtonText, QColor(240, 240, 240) } })
            for (const auto group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
                dark.setColor(group, role, colour);
        QApplication::setPalette(dark);
        const struct Restore
        {
            QPalette palette;
            ~Restore() { QApplication::setPalette(palette); }
        } restore { before };
        // Near black: darker than the chooser's green border and ground.
        const auto darkPixels = [](const QImage &image) {
            int n = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    n += qGray(image.pixel(x, y)) < 60;
            return n;
        };

        rt::dispatch([] { rt::instance<Form2>().Show(); });
        Form2 &chooser = rt::instance<Form2>();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser.window()));
        // The caption under the tick.
        QToolButton &ok = *chooser.Command1;
        const int below = ok.iconSize().height() + 12;
        const QImage caption = ok.grab(QRect(4, below, ok.width() - 8, ok.height() - below - 4)).toImage();
        QVERIFY2(darkPixels(caption) > 30, "the caption of OK ! is not dark");
        rt::dispatch([&chooser] { chooser.Command1_Click(); });
        QVERIFY(QTest::qWaitForWindowExposed(&game().window()));

        const QImage screen = tests::grabClient(game().window());
        QCOMPARE(pixelAt(background), 0xffffffu);
        const qreal ratio = screen.devicePixelRatio();
        for (rt::ControlArray<rt::LabelControl> *strip : { &game().Lett, &game().Num })
            for (Integer i = 1; i <= (strip == &game().Lett ? game().board.Righe : game().board.Colonne); ++i) {
                const rt::LabelControl &label = strip->Item(i);
                const QRect at(QRectF(QRectF(label.geometry()).topLeft() * ratio, QSizeF(label.size()) * ratio).toRect());
                QVERIFY2(darkPixels(screen.copy(at)) > 20, qPrintable(label.Caption() + " is not dark on the screen"));
            }

        print();
        QCOMPARE(fakes->printer.pages.size(), size_t(1));
        int texts = 0;
        const std::vector<rt::PageContent::Step> &steps = fakes->printer.pages.back().steps();
        QVERIFY(!steps.empty());
        QCOMPARE(steps.front().kind, rt::PageContent::Step::Fill);
        QCOMPARE(steps.front().colour, QColor(Qt::white));
        for (const rt::PageContent::Step &step : steps) {
            if (step.kind == rt::PageContent::Step::Text) {
                ++texts;
                QVERIFY2(qGray(step.colour.rgb()) < 100, qPrintable(step.text + " is printed in " + step.colour.name()));
            }
        }
        QCOMPARE(texts, game().board.Righe + game().board.Colonne);

        const rt::PageContent sheet = forms::scheda(game().NumImmagine, board::Grid { game().board.Colonne, game().board.Righe });
        texts = 0;
        for (const rt::PageContent::Step &step : sheet.steps()) {
            if (step.kind == rt::PageContent::Step::Fill)
                QCOMPARE(step.colour, QColor(Qt::white));
            if (step.kind == rt::PageContent::Step::Text || step.kind == rt::PageContent::Step::Line) {
                texts += step.kind == rt::PageContent::Step::Text;
                QVERIFY2(qGray(step.colour.rgb()) <= 150, qPrintable(step.text + " is drawn in " + step.colour.name()));
            }
        }
        QVERIFY(texts > 2 * (game().board.Righe + game().board.Colonne));
    }

    void printHidesOnlyTheTargetLabel_data()
    {
        QTest::addColumn<bool>("afterCompletion");
        QTest::newRow("before the first brick falls") << false;
        QTest::newRow("after the completion") << true;
    }
    void printHidesOnlyTheTargetLabel()
    {
        QFETCH(bool, afterCompletion);
        if (afterCompletion)
            knockDownEverything();
        const size_t boxes = fakes->messages.shown.size();
        const Snapshot before = snapshot();
        print();
        QCOMPARE(fakes->printer.pages.size(), size_t(1));
        QCOMPARE(snapshot(), before);
        QVERIFY(!game().Label3->isHidden());
        fakes->printer.answer(rt::PrintOutcome::Queued);
        QCOMPARE(fakes->messages.shown.size(), boxes); // a page that reached the queue needs no word
        QVERIFY(!rt::programEnded());

        const QImage sheet = fakes->printer.lastSheet();
        const PageCounts c = countPage(sheet);
        QCOMPARE(c.darkRed, 0);
        QVERIFY(c.black > 1000); // letters and numbers, and the outlines once revealed
        if (afterCompletion)
            QCOMPARE(c.orange, 0);
        else
            QVERIFY(c.orange > 100000);
        // The wide window is turned a quarter on the upright sheet, fitted into the printable
        // area and centred in it.
        const QRectF printable(40, 40, sheet.width() - 80, sheet.height() - 80);
        QVERIFY(printable.contains(QRectF(c.inked)));
        QVERIFY(c.inked.height() > c.inked.width());
        QVERIFY(c.inked.width() > printable.width() * 0.6 || c.inked.height() > printable.height() * 0.7);
        QVERIFY(qAbs(QRectF(c.inked).center().x() - printable.center().x()) < 40);
    }

    // Whatever the printer answers, the round goes on untouched; anything but a page in the
    // queue is told in a "Stampa" box.
    void printOutcomesAreTold_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("says"); // empty: no box
        using K = rt::PrintOutcome;
        QTest::newRow("queued") << int(K::Queued) << QString();
        QTest::newRow("queued on a paused printer") << int(K::QueuedWhilePaused) << "in pausa";
        QTest::newRow("no default printer") << int(K::NoDefaultPrinter) << "stampante predefinita";
        QTest::newRow("server unreachable") << int(K::ServerUnreachable) << "non è raggiungibile";
        QTest::newRow("server not answering") << int(K::ServerNotAnswering) << "non ha risposto";
        QTest::newRow("queue not accepting") << int(K::NotAccepting) << "«Aula» non accetta lavori";
        QTest::newRow("job refused") << int(K::Refused) << "«Aula» ha rifiutato";
        QTest::newRow("job aborted") << int(K::Aborted) << "è stato interrotto";
    }
    void printOutcomesAreTold()
    {
        QFETCH(int, kind);
        QFETCH(QString, says);
        clickAt(centreOf(namedBrick()));
        print();
        // The round can be played while the printer has not answered yet.
        clickAt(centreOf(namedBrick()));
        QCOMPARE(game().board.Abbattuti, Integer(2));
        const Snapshot before = snapshot();
        fakes->printer.answer(rt::PrintOutcome::Kind(kind));
        QCOMPARE(fakes->messages.shown.size(), size_t(says.isEmpty() ? 0 : 1));
        if (!says.isEmpty()) {
            QCOMPARE(fakes->messages.shown[0].title, QStringLiteral("Stampa"));
            QVERIFY2(fakes->messages.shown[0].text.contains(says), qPrintable(fakes->messages.shown[0].text));
        }
        QCOMPARE(snapshot(), before);
        QVERIFY(!game().Label3->isHidden());
        QVERIFY(!rt::programEnded());
        knockDownEverything();
        QCOMPARE(fakes->messages.shown.back().title, QStringLiteral("WOW!"));
    }

    // Over a fill, the label comes back after printing as it was: drawn again, not left black.
    void labelComesBackOverAFill()
    {
        clickAt(background);
        const QPoint onLabel = game().Label3->geometry().center();
        QCOMPARE(pixelAt(onLabel), 0u);
        print();
        QVERIFY(pixelAt(game().Label3->geometry().topLeft() + QPoint(1, 1)) != 0u);
        QCOMPARE(pixelAt(background), 0u); // the rest of the fill stays
    }

    // A second print while the first page is being made or handed over makes no second page
    // and says why; once that page is in the queue the next one goes, and the first one's
    // later answer is still told.
    void secondPrintWhileOneIsUnderWay()
    {
        print();
        print();
        QCOMPARE(fakes->printer.pages.size(), size_t(1));
        QCOMPARE(fakes->messages.shown.size(), size_t(1));
        QVERIFY(fakes->messages.shown[0].text.contains("già in corso"));
        QVERIFY(!game().Label3->isHidden());
        fakes->printer.reachQueue();
        print();
        QCOMPARE(fakes->printer.pages.size(), size_t(2));
        QCOMPARE(fakes->messages.shown.size(), size_t(1));
        fakes->printer.answer(rt::PrintOutcome::Aborted); // the first, stopped in the queue
        QCOMPARE(fakes->messages.shown.size(), size_t(2));
        QVERIFY(fakes->messages.shown[1].text.contains("interrotto"));
        fakes->printer.answer(rt::PrintOutcome::Queued);
        print();
        QCOMPARE(fakes->printer.pages.size(), size_t(3));
        QCOMPARE(fakes->messages.shown.size(), size_t(2));
    }

    // The answer may come once the round that made the page is gone: it is told all the
    // same, without saying that the game goes on or that the page can be printed again.
    void answerAfterTheRoundIsGone_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("goesOn");
        QTest::newRow("nothing: the round is played") << "nothing" << true;
        QTest::newRow("the chooser after Nuova immagine") << "chooser" << false;
        QTest::newRow("a new round after Nuova immagine") << "new round" << false;
    }
    void answerAfterTheRoundIsGone()
    {
        QFETCH(QString, meanwhile);
        QFETCH(bool, goesOn);
        print();
        if (meanwhile != "nothing") {
            game().window().findChild<QAction *>("mnunuovo")->trigger();
            QVERIFY(!game().isLoaded());
        }
        if (meanwhile == "new round") {
            rt::instance<Form2>().Unload();
            rt::dispatch([] { game().Show(); });
            QVERIFY(game().isLoaded());
        }
        fakes->printer.answer(rt::PrintOutcome::NotAccepting);
        QCOMPARE(fakes->messages.shown.size(), size_t(1));
        QCOMPARE(fakes->messages.shown[0].title, QStringLiteral("Stampa"));
        const QString text = fakes->messages.shown[0].text;
        QVERIFY2(text.contains("«Aula» non accetta lavori"), qPrintable(text));
        QCOMPARE(text.contains("il gioco continua"), goesOn);
        QCOMPARE(text.contains("riprova"), goesOn);
        QVERIFY(!rt::programEnded());
        if (meanwhile == "chooser")
            rt::instance<Form2>().Unload();
    }

    // Every "Stampa" box in plain Italian: prepositions joined to their article, no print
    // server keyword, the cause in words when there is one.
    void printMessagesInPlainItalian_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("cause");
        QTest::addColumn<QString>("printer");
        QTest::addColumn<QString>("says");
        using K = rt::PrintOutcome;
        QTest::newRow("aborted, no cause") << int(K::Aborted) << int(K::NoCause) << "Aula"
                                           << "il lavoro di stampa sulla stampante «Aula» è stato interrotto.";
        QTest::newRow("aborted, unnamed printer") << int(K::Aborted) << int(K::NoCause) << ""
                                                  << "il lavoro di stampa sulla stampante è stato interrotto.";
        QTest::newRow("cancelled in the queue") << int(K::Aborted) << int(K::CanceledByUser) << "Aula"
                                                << "(annullato dalla coda di stampa)";
        QTest::newRow("cancelled at the printer") << int(K::Aborted) << int(K::CanceledAtPrinter) << "Aula"
                                                  << "(annullato dalla stampante stessa)";
        QTest::newRow("stopped by the server") << int(K::Aborted) << int(K::StoppedByServer) << "Aula"
                                               << "(fermato dal servizio di stampa)";
        QTest::newRow("refused, unreadable") << int(K::Refused) << int(K::Unprintable) << "Aula"
                                             << "la stampante «Aula» ha rifiutato il lavoro (la stampante non riesce a leggere la pagina)";
        QTest::newRow("refused, not allowed") << int(K::Refused) << int(K::NotAllowed) << "Aula"
                                              << "(manca il permesso di stampare";
        QTest::newRow("refused, no cause") << int(K::Refused) << int(K::NoCause) << "Aula"
                                           << "la stampante «Aula» ha rifiutato il lavoro.";
        QTest::newRow("paused") << int(K::QueuedWhilePaused) << int(K::NoCause) << "Aula"
                                << "ma la stampante «Aula» è in pausa";
        QTest::newRow("no default printer") << int(K::NoDefaultPrinter) << int(K::NoCause) << ""
                                            << "non c'è una stampante predefinita";
        QTest::newRow("server unreachable") << int(K::ServerUnreachable) << int(K::NoCause) << ""
                                            << "il servizio di stampa non è raggiungibile";
        QTest::newRow("server silent") << int(K::ServerNotAnswering) << int(K::NoCause) << ""
                                       << "il servizio di stampa non ha risposto in tempo";
        QTest::newRow("not accepting") << int(K::NotAccepting) << int(K::NoCause) << "Aula"
                                       << "la stampante «Aula» non accetta lavori in questo momento";
        QTest::newRow("not accepting, unnamed printer") << int(K::NotAccepting) << int(K::NoCause) << ""
                                                        << ": la stampante non accetta lavori in questo momento.";
        QTest::newRow("refused, unnamed printer") << int(K::Refused) << int(K::NoCause) << ""
                                                  << ": la stampante ha rifiutato il lavoro.";
    }
    void printMessagesInPlainItalian()
    {
        QFETCH(int, kind);
        QFETCH(int, cause);
        QFETCH(QString, printer);
        QFETCH(QString, says);
        rt::PrintOutcome outcome;
        outcome.kind = rt::PrintOutcome::Kind(kind);
        outcome.cause = rt::PrintOutcome::Cause(cause);
        outcome.printer = printer;
        static const QRegularExpression unjoined(
                QStringLiteral("\\b(di|a|da|in|su) (il|lo|la|i|gli|le|l')\\b"));
        static const QRegularExpression keyword(QStringLiteral("[a-z]+-[a-z]+-|[a-z]+-(error|stop|point|user)\\b"));
        using What = Form1::Stampato;
        for (const auto &[what, goesOn] : { std::pair { What::Disegno, true }, std::pair { What::Disegno, false },
                                            std::pair { What::Scheda, true }, std::pair { What::Scheda, false } }) {
            const QString text = Form1::printMessage(outcome, goesOn, what);
            QVERIFY2(text.contains(says), qPrintable(text));
            // What was printed, named as the menu names it; a failure sends the grown-up to the
            // computer's printer settings, the game having none of its own.
            if (what == What::Scheda) {
                QVERIFY2(text.startsWith("Non è stato possibile stampare la scheda:") || text.startsWith("La scheda è in coda"),
                         qPrintable(text));
                QVERIFY2(!text.contains("disegno"), qPrintable(text));
            } else {
                QVERIFY2(text.startsWith("Non è stato possibile stampare il disegno:") || text.startsWith("Il disegno è in coda"),
                         qPrintable(text));
            }
            if (kind != rt::PrintOutcome::QueuedWhilePaused)
                QVERIFY2(text.contains("impostazioni delle stampanti del computer"), qPrintable(text));
            QVERIFY2(!unjoined.match(text).hasMatch(), qPrintable(text));
            QVERIFY2(!keyword.match(text).hasMatch(), qPrintable(text));
            QVERIFY2(!text.contains("  ") && !text.contains(" ."), qPrintable(text));
            if (kind != rt::PrintOutcome::QueuedWhilePaused)
                QCOMPARE(text.contains("il gioco continua"), goesOn);
        }
    }

    // The page shows the window's background and controls and never a fill: after a fill
    // and a brick knocked down it is the page of the same round with the fill wiped off the
    // screen, standing bricks in their colours, no black but the drawings' lines.
    void pageLeavesOutTheFill()
    {
        clickAt(background);
        clickAt(centreOf(namedBrick()));
        QCOMPARE(game().board.Abbattuti, Integer(1));
        QCOMPARE(pixelAt(background), 0u); // the fill shows on the screen
        print();
        fakes->printer.answer(rt::PrintOutcome::Queued);
        const QImage filled = fakes->printer.lastSheet();
        game().window().surface()->repaint(); // wipes the fill off the screen
        QVERIFY(pixelAt(background) != 0u);
        print();
        fakes->printer.answer(rt::PrintOutcome::Queued);
        const QImage plain = fakes->printer.lastSheet();
        QCOMPARE(filled, plain);
        const PageCounts c = countPage(filled);
        QVERIFY(c.orange > 100000);
        QCOMPARE(c.darkRed, 0);
        QVERIFY(c.black < filled.width() * filled.height() / 50);
        QVERIFY(largestBlackSquare(filled) < 40); // lines and letters only: 12 pixels here
    }

    void onlyTheLeftButtonFills_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("fills");
        QTest::newRow("left") << int(Qt::LeftButton) << 0 << true;
        QTest::newRow("left with shift, ctrl, alt") << int(Qt::LeftButton)
                                                    << int(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier) << true;
        QTest::newRow("right") << int(Qt::RightButton) << 0 << false;
        QTest::newRow("middle") << int(Qt::MiddleButton) << 0 << false;
    }
    void onlyTheLeftButtonFills()
    {
        QFETCH(int, button);
        QFETCH(int, modifiers);
        QFETCH(bool, fills);
        const QImage before = tests::grabClient(game().window());
        const Snapshot round = snapshot();
        clickAt(background, Qt::MouseButton(button), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(pixelAt(background) == 0, fills);
        QCOMPARE(tests::grabClient(game().window()) != before, fills);
        QCOMPARE(snapshot(), round);
    }

    // The fill reaches every connected pixel that is not pure black, bricks included, and
    // a second press on the now black surface paints nothing.
    void fillSpreadsAndStopsAtBlack()
    {
        clickAt(background);
        const QImage filled = tests::grabClient(game().window());
        QCOMPARE(filled.pixel(background) & 0xffffff, 0u);
        QCOMPARE(filled.pixel(5, 5) & 0xffffff, 0u);                     // the far corner
        const QPoint onBrick = centreOf(game().gravicchio.Item(1));
        QCOMPARE(filled.pixel(onBrick) & 0xffffff, 0u);
        clickAt(background);
        QCOMPARE(tests::grabClient(game().window()), filled);
        QCOMPARE(fakes->messages.shown.size(), size_t(0));
    }

    // Each fill starts from what shows at that moment, whatever happened since the last one:
    // the screen after a fill is the screen before it, filled from that point. (The fills
    // are asked of the window directly: a press over the picture would go to the picture.)
    void aPressFillsWhatShows_data()
    {
        QTest::addColumn<QString>("between"); // what happens between the first and the second press
        QTest::newRow("nothing") << "nothing";
        QTest::newRow("the target brick falls") << "knock";
        QTest::newRow("part of the window repaints") << "repaint";
        QTest::newRow("the whole window repaints") << "repaint all";
    }
    void aPressFillsWhatShows()
    {
        QFETCH(QString, between);
        knockDownEverything(); // the picture shows, with its many closed areas
        const QRect picture = game().Image1->geometry();
        game().window().FloodFill(picture.left() + 3, picture.top() + 3, 0); // the picture's white ground
        if (between == "knock") {
            // A new round's first brick, over the filled picture of the old one, falls.
            game().Unload();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            rt::dispatch([] { game().Show(); });
            QVERIFY(QTest::qWaitForWindowExposed(&game().window()));
            clickAt(background);
            clickAt(centreOf(namedBrick()));
        } else if (between == "repaint") {
            game().window().surface()->repaint(picture.adjusted(picture.width() / 3, 0, 0, 0));
        } else if (between == "repaint all") {
            game().window().surface()->repaint();
        }
        for (const QPoint at : { picture.center(), picture.topLeft() + QPoint(picture.width() / 2, 5), background }) {
            QImage expected = tests::grabClient(game().window()).convertToFormat(QImage::Format_RGB32);
            rt::floodFill(expected, at, 0x000000, 0x000000);
            game().window().FloodFill(at.x(), at.y(), 0);
            QCOMPARE(tests::grabClient(game().window()).convertToFormat(QImage::Format_RGB32), expected);
        }
    }

    void fillDisappearsWhereTheWindowRepaints()
    {
        clickAt(background);
        rt::ImageControl &target = namedBrick();
        const QPoint onTarget = centreOf(target);
        QCOMPARE(pixelAt(onTarget), 0u);
        clickAt(onTarget); // the brick falls: its area repaints
        QVERIFY(target.isHidden());
        QVERIFY(pixelAt(onTarget) != 0u);
        QCOMPARE(pixelAt(background), 0u);
        game().window().surface()->repaint(); // the window uncovered
        QVERIFY(pixelAt(background) != 0u);
    }

    // After a fill has blackened the wall, knocking the target down shows the picture in its
    // place only: the brick enabled as the next target stays as black as the others, so the
    // screen does not give it away.
    void fillDoesNotRevealTheNextTarget()
    {
        clickAt(background);
        for (int knock = 0; knock < 3; ++knock) {
            rt::ImageControl &target = namedBrick();
            clickAt(centreOf(target));
            QVERIFY(target.isHidden());
            QVERIFY(pixelAt(centreOf(target)) != 0u);
            const QImage shows = tests::grabClient(game().window());
            for (Integer k = 1; k <= game().board.bricks(); ++k) {
                const rt::ImageControl &brick = game().gravicchio.Item(k);
                if (!brick.isHidden())
                    QCOMPARE(shows.pixel(centreOf(brick)) & 0xffffff, 0u);
            }
        }
    }

    // The second press of a quick double click fills like the first: here the first lands
    // on a row letter and the second just beside it on the white surface.
    void secondPressOfADoubleClickFills()
    {
        QWidget *surface = game().window().surface();
        const QRect letter = game().Lett.Item(1).geometry();
        const QPoint first(letter.right() - 1, letter.center().y()), second(letter.right() + 3, letter.center().y());
        QCOMPARE(surface->childAt(second), nullptr);
        QCOMPARE(pixelAt(second), 0xffffffu);
        QWidget *label = surface->childAt(first);
        QTest::mouseClick(label, Qt::LeftButton, {}, label->mapFrom(surface, first));
        QCOMPARE(pixelAt(second), 0xffffffu);
        QTest::mouseDClick(surface, Qt::LeftButton, {}, second);
        QTest::mouseRelease(surface, Qt::LeftButton, {}, second);
        QCOMPARE(pixelAt(second), 0u);
        QCOMPARE(pixelAt(background), 0u);
    }

    void pressesOnControlsDoNotFill_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("picture") << "picture";
        QTest::newRow("target label") << "label";
        QTest::newRow("row letter") << "letter";
        QTest::newRow("brick that is not the target") << "brick";
    }
    void pressesOnControlsDoNotFill()
    {
        QFETCH(QString, where);
        QPoint at;
        if (where == "picture") {
            knockDownEverything();
            at = game().Image1->geometry().topLeft() + QPoint(3, 3); // white ground of the picture
            QCOMPARE(pixelAt(at), 0xffffffu);
        } else if (where == "label") {
            at = game().Label3->geometry().topLeft() + QPoint(2, 2);
        } else if (where == "letter") {
            at = game().Lett.Item(1).geometry().topLeft() + QPoint(2, 2);
        } else {
            for (Integer k = 1; k <= game().board.bricks(); ++k)
                if (!game().gravicchio.Item(k).isEnabled())
                    at = centreOf(game().gravicchio.Item(k));
        }
        const QImage before = tests::grabClient(game().window());
        clickAt(at);
        QCOMPARE(tests::grabClient(game().window()), before);
    }
};

QTEST_MAIN(TestPrintFill)
#include "tst_printfill.moc"
