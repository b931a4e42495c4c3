// The worksheet: the picture under the round's grid, the same grid empty below it, and the
// menu command that prints it once the wall is down.
#include "fakes.h"
#include "gamewindow.h"
#include "forms/form1.h"
#include "forms/scheda.h"
#include "forms/theme.h"
#include "pictures/catalogue.h"
#include "runtime/application.h"
#include "program.h"
#include "app/preferences/settings.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QPainter>
#include <QTest>

#include <set>

using rt::Integer;
using Step = rt::PageContent::Step;

namespace {

QString letter(int r)
{
    // The row number counts from 1, so row 1 takes the first entry of board::Lettere and row r
    // takes entry r - 1.
    return QString(QLatin1Char(board::Lettere[size_t(r - 1)]));
}

// The distinct x of the vertical lines and y of the horizontal lines lying on rect.
struct Lines
{
    std::set<double> x, y;
};
Lines linesOn(const rt::PageContent &page, const QRectF &rect)
{
    Lines found;
    // The rectangle is widened by half a unit on each side, so a line drawn exactly on the grid's
    // border still counts as lying on it despite rounding.
    const QRectF near = rect.adjusted(-0.5, -0.5, 0.5, 0.5);
    for (const Step &s : page.steps()) {
        if (s.kind != Step::Line || !near.contains(s.line.p1()) || !near.contains(s.line.p2()))
            continue;
        // A vertical line counts only if it spans the rectangle's full height, and a horizontal
        // one only if it spans the full width. Positions are rounded to thousandths, so repeated
        // lines merge in the set and compare exactly with expectedCuts; for example, 10.0004 is
        // stored as 10.
        if (qFuzzyCompare(s.line.x1(), s.line.x2()) && qFuzzyCompare(s.line.length(), rect.height()))
            found.x.insert(std::round(s.line.x1() * 1000) / 1000);
        else if (qFuzzyCompare(s.line.y1(), s.line.y2()) && qFuzzyCompare(s.line.length(), rect.width()))
            found.y.insert(std::round(s.line.y1() * 1000) / 1000);
    }
    return found;
}

// Returns parts + 1 positions, both edges included, rounded as in linesOn; for example, from 0,
// length 90 and 3 parts give {0, 30, 60, 90}.
std::set<double> expectedCuts(double from, double length, int parts)
{
    std::set<double> cuts;
    for (int i = 0; i <= parts; ++i)
        cuts.insert(std::round((from + length * i / parts) * 1000) / 1000);
    return cuts;
}

// The texts standing left of rect, top to bottom, and above it, left to right, each checked
// to stand by its own row or column.
QStringList lettersBeside(const rt::PageContent &page, const QRectF &rect, int rows)
{
    QStringList found;
    for (const Step &s : page.steps()) {
        const QPointF c = s.rect.center();
        // Only texts centred left of the rectangle and between its top and bottom count. They are
        // collected in the page's drawing order, so comparing with sequence also checks that
        // order.
        if (s.kind == Step::Text && c.x() < rect.left() && c.y() > rect.top() && c.y() < rect.bottom()) {
            // The row is the centre's distance from the top divided by one row's height, plus 1:
            // with top 100, height 200 and 4 rows, a centre at y 160 gives int(60 / 50) + 1 = 2. A
            // text that does not match its row is listed as "X in row n", so a failed comparison
            // names it.
            const int row = int((c.y() - rect.top()) / (rect.height() / rows)) + 1;
            found << (s.text == letter(row) ? s.text : QStringLiteral("%1 in row %2").arg(s.text).arg(row));
        }
    }
    return found;
}
QStringList numbersAbove(const rt::PageContent &page, const QRectF &rect, int columns)
{
    QStringList found;
    for (const Step &s : page.steps()) {
        const QPointF c = s.rect.center();
        // Only texts centred less than 40 units above the top and within the rectangle's width
        // count, so labels lying further up the page are not picked up.
        if (s.kind == Step::Text && c.y() < rect.top() && c.y() > rect.top() - 40 && c.x() > rect.left()
            && c.x() < rect.right()) {
            // The column comes from the same arithmetic as the row in lettersBeside, using the
            // rectangle's width.
            const int column = int((c.x() - rect.left()) / (rect.width() / columns)) + 1;
            found << (s.text == QString::number(column) ? s.text
                                                        : QStringLiteral("%1 in column %2").arg(s.text).arg(column));
        }
    }
    return found;
}

// Builds the labels expected for n rows or columns: the letters of rows 1 to n, or the numbers 1
// to n.
QStringList sequence(int n, bool letters)
{
    QStringList all;
    for (int i = 1; i <= n; ++i)
        all << (letters ? letter(i) : QString::number(i));
    return all;
}

// The inked part of content drawn fitted into an image of the given size.
QRect inkOf(const rt::PageContent &content, QSize sheet)
{
    QImage image(sheet, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter lives in its own block, so it has finished painting before the pixels are
        // read.
        QPainter p(&image);
        rt::drawFitted(p, content, QRectF(QPointF(0, 0), sheet));
    }
    // The ink is the smallest rectangle holding every pixel darker than grey 200; it stays empty
    // if nothing dark is drawn.
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 200)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

} // namespace

class TestScheda : public QObject
{
    Q_OBJECT
    Integer flag = -1;
    // The fake services are created again for each test in init and destroyed in cleanup.
    std::unique_ptr<FakeServices> fakes;
    // Holds the settings as they were before each test; cleanup puts them back.
    rt::Settings saved;

    // Finds a window action by its object name; returns null if there is none.
    QAction *menu(const char *name) { return game().window().findChild<QAction *>(name); }
    // The draw becomes the only value scripted for the fake random source, and the round's picture
    // follows from it. Show runs through rt::dispatch, and the test waits until the window is
    // exposed.
    void openRound(float pictureDraw)
    {
        fakes->random.script = { pictureDraw };
        rt::dispatch([] { game().Show(); });
        QVERIFY(QTest::qWaitForWindowExposed(&game().window()));
    }
    void knockDownAllBut(int left)
    {
        // Clicks the named brick until all bricks but left are knocked down; with left at 0 the
        // wall falls completely.
        while (game().board.Abbattuti < game().board.bricks() - left)
            clickAt(centreOf(namedBrick()));
    }

private slots:
    void init()
    {
        // The settings are saved before anything in the test can change them.
        saved = rt::settings();
        fakes = std::make_unique<FakeServices>();
        flag = -1;
        // The theme reads this flag; each test starts at -1 and may set it before opening a round.
        forms::useThemeFlag(&flag);
        rt::resetProgram();
    }
    void cleanup()
    {
        // Unload is called only on a loaded window.
        if (game().isLoaded())
            game().Unload();
        // Objects queued for deferred deletion are deleted here, before the fakes they may use are
        // destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fakes.reset();
        forms::useThemeFlag(nullptr);
        rt::settings() = saved;
    }

    // The page holds the round's grid twice, the picture only in the upper one.
    void sheetHoldsTheRoundsGridTwice_data()
    {
        // The columns are the picture number, the level, and the rows and columns expected for the
        // grid.
        QTest::addColumn<int>("immagine");
        QTest::addColumn<int>("livello");
        QTest::addColumn<int>("righe");
        QTest::addColumn<int>("colonne");
        QTest::newRow("landscape castle, level 1") << 5 << 1 << 2 << 2;
        QTest::newRow("portrait elephant, level 2") << 3 << 2 << 3 << 2;
        QTest::newRow("landscape dog, level 2") << 10 << 2 << 2 << 3;
        QTest::newRow("portrait squirrel, level 3") << 7 << 3 << 5 << 4;
        QTest::newRow("landscape wagon, level 3") << 1 << 3 << 4 << 5;
        QTest::newRow("portrait witch, level 4") << 6 << 4 << 7 << 6;
        QTest::newRow("landscape car, level 5") << 9 << 5 << 7 << 8;
        QTest::newRow("portrait ship, level 5: rows to H") << 8 << 5 << 8 << 7;
    }
    void sheetHoldsTheRoundsGridTwice()
    {
        QFETCH(int, immagine);
        QFETCH(int, livello);
        QFETCH(int, righe);
        QFETCH(int, colonne);
        // The Grid value lists columns first, then rows: the squirrel at level 3 is 4 columns by 5
        // rows.
        const board::Grid grid = forms::grigliaScheda(Integer(immagine), Integer(livello));
        QCOMPARE(grid, (board::Grid { Integer(colonne), Integer(righe) }));

        const rt::PageContent page = forms::scheda(Integer(immagine), grid);
        const QSize picture = pictures::colouringPictureSize(Integer(immagine));
        const forms::SchedaLayout l = forms::schedaLayout(picture, grid);
        // The page must match the layout's size, be taller than wide and be marked upright.
        QCOMPARE(page.size(), l.pagina);
        QVERIFY(page.size().height() > page.size().width());
        QVERIFY(page.upright());

        // Two grids of one size, one under the other, with the picture's proportions.
        QCOMPARE(l.sotto.size(), l.sopra.size());
        // The lower grid starts more than one strip below the upper grid's bottom.
        QVERIFY(l.sotto.top() > l.sopra.bottom() + l.striscia);
        QVERIFY(qAbs(l.sopra.width() / l.sopra.height() - double(picture.width()) / picture.height()) < 1e-9);
        const QRectF pageRect(QPointF(0, 0), page.size());
        // With a strip added on the left and top, where the labels go, the lower grid still fits
        // inside the page.
        QVERIFY(pageRect.contains(l.sotto.adjusted(-l.striscia, -l.striscia, 0, 0)));

        // The picture is drawn as its drawing, once, in the upper grid and under its lines.
        int drawings = 0;
        // The index of the last drawing step; lines centred in the upper grid must come after it.
        size_t drawingAt = 0;
        for (size_t i = 0; i < page.steps().size(); ++i) {
            const Step &s = page.steps()[i];
            QVERIFY2(s.kind != Step::Bitmap, "a bitmap on the sheet");
            if (s.kind == Step::Drawing) {
                ++drawings;
                drawingAt = i;
                QCOMPARE(s.rect, l.sopra);
                QCOMPARE(s.text, pictures::colouringPictureResource(Integer(immagine)));
            }
            // Fill steps may cover the lower grid; only the drawing's rectangle must stay clear of
            // it.
            if (s.kind == Step::Drawing || s.kind == Step::Fill)
                QVERIFY2(s.kind == Step::Fill || !s.rect.intersects(l.sotto), "the picture reaches the lower grid");
            if (s.kind == Step::Line && l.sopra.contains(s.line.center()))
                QVERIFY2(i > drawingAt && drawings == 1, "a grid line drawn under the picture");
        }
        QCOMPARE(drawings, 1);

        // Both grids must have the same cuts and the same row and column labels.
        for (const QRectF &rect : { l.sopra, l.sotto }) {
            const Lines lines = linesOn(page, rect);
            QCOMPARE(lines.x, expectedCuts(rect.left(), rect.width(), colonne));
            QCOMPARE(lines.y, expectedCuts(rect.top(), rect.height(), righe));
            QCOMPARE(lettersBeside(page, rect, righe), sequence(righe, true));
            QCOMPARE(numbersAbove(page, rect, colonne), sequence(colonne, false));
        }

        // Only texts longer than two characters are gathered, which leaves out the row and column
        // labels.
        QStringList texts;
        for (const Step &s : page.steps())
            if (s.kind == Step::Text && s.text.size() > 2)
                texts << s.text;
        QCOMPARE(texts, (QStringList { QStringLiteral("Nome:"), QString::fromUtf8(forms::istruzioneScheda) }));
    }

    // However the sheet's printable part is shaped, the worksheet stands upright on it.
    void sheetStaysUpright_data()
    {
        // The first two sizes are taller than wide; the third is wider than tall.
        QTest::addColumn<QSize>("printable");
        QTest::newRow("A4") << QSize(400, 574);
        QTest::newRow("Letter") << QSize(412, 532);
        QTest::newRow("a sheet lying on its side") << QSize(574, 400);
    }
    void sheetStaysUpright()
    {
        QFETCH(QSize, printable);
        // Picture 5 at level 3 is used for every printable size.
        const rt::PageContent page = forms::scheda(5, forms::grigliaScheda(5, 3));
        const QRect ink = inkOf(page, printable);
        QVERIFY(!ink.isEmpty());
        // The ink must be taller than wide even on the sheet lying on its side.
        QVERIFY2(ink.height() > ink.width(), qPrintable(QStringLiteral("inked %1 x %2").arg(ink.width()).arg(ink.height())));
        // Fitted: it reaches one pair of the printable part's sides, within a few dots.
        QVERIFY(ink.height() > printable.height() * 0.9 || ink.width() > printable.width() * 0.9);
    }

    // The command waits for the whole picture, and for printing to be allowed.
    void commandWaitsForTheWallToComeDown_data()
    {
        // The columns are the print setting, the theme flag, and whether the command is enabled
        // once the wall is down.
        QTest::addColumn<bool>("stampa");
        QTest::addColumn<Integer>("tema");
        QTest::addColumn<bool>("enabledAtTheEnd");
        QTest::newRow("printing allowed") << true << Integer(-1) << true;
        QTest::newRow("printing not allowed") << false << Integer(-1) << false;
        QTest::newRow("no picture behind the wall") << true << Integer(0) << false;
    }
    void commandWaitsForTheWallToComeDown()
    {
        QFETCH(bool, stampa);
        QFETCH(Integer, tema);
        QFETCH(bool, enabledAtTheEnd);
        rt::settings().stampa = stampa;
        // The row with flag 0 is the one named as having no picture behind the wall.
        flag = tema;
        openRound(0.45f);
        QAction *scheda = menu("mnuscheda");
        QVERIFY(scheda);
        QCOMPARE(scheda->text(), QStringLiteral("Stampa la s&cheda"));
        const QList<QAction *> bar = game().window().menuBar()->actions();
        // The command must sit right after the print command in the menu bar.
        QCOMPARE(bar.indexOf(scheda), bar.indexOf(menu("mnustampa")) + 1);
        QVERIFY(!scheda->isEnabled());
        knockDownAllBut(1);
        QVERIFY(!scheda->isEnabled());
        // The last brick falls.
        const size_t boxes = fakes->messages.shown.size();
        clickAt(centreOf(namedBrick()));
        QCOMPARE(fakes->messages.shown.size(), boxes + 1);
        QCOMPARE(fakes->messages.shown.back().title, QStringLiteral("WOW!"));
        QCOMPARE(scheda->isEnabled(), enabledAtTheEnd);
        // A new round starts with it off again.
        game().Unload();
        openRound(0.15f);
        QVERIFY(!menu("mnuscheda")->isEnabled());
    }

    // The page sent is the round's worksheet; the printer's answers are told as for the picture.
    void commandPrintsTheRoundsSheet()
    {
        rt::settings().livello = 4;
        openRound(0.65f); // picture 7, the squirrel: portrait, 6 x 7 at level 4
        QCOMPARE(game().NumImmagine, Integer(7));
        knockDownAllBut(0);
        fakes->messages.shown.clear();
        menu("mnuscheda")->trigger();
        // Knocking down the whole wall and triggering the command sends exactly one page.
        QCOMPARE(fakes->printer.pages.size(), size_t(1));
        const rt::PageContent &page = fakes->printer.pages.back();
        const board::Grid grid { game().board.Colonne, game().board.Righe };
        QCOMPARE(grid, (board::Grid { 6, 7 }));
        const forms::SchedaLayout l = forms::schedaLayout(pictures::colouringPictureSize(7), grid);
        QCOMPARE(lettersBeside(page, l.sotto, 7), sequence(7, true));
        QCOMPARE(numbersAbove(page, l.sotto, 6), sequence(6, false));
        QVERIFY(fakes->messages.shown.empty());

        // A second one while the first is being handed over sends nothing and says so.
        menu("mnuscheda")->trigger();
        menu("mnustampa")->trigger();
        QCOMPARE(fakes->printer.pages.size(), size_t(1));
        QCOMPARE(fakes->messages.shown.size(), size_t(2));
        for (const auto &box : fakes->messages.shown) {
            QCOMPARE(box.title, QStringLiteral("Stampa"));
            QVERIFY(box.text.startsWith(QStringLiteral("Una stampa è già in corso")));
        }
        fakes->messages.shown.clear();

        // A failure comes back in a "Stampa" box; a page that came out says nothing.
        fakes->printer.answer(rt::PrintOutcome::NotAccepting);
        QCOMPARE(fakes->messages.shown.size(), size_t(1));
        QCOMPARE(fakes->messages.shown.back().title, QStringLiteral("Stampa"));
        QCOMPARE(fakes->messages.shown.back().text,
                 Form1::printMessage({ rt::PrintOutcome::NotAccepting, {}, QStringLiteral("Aula") }, true,
                                     Form1::Stampato::Scheda));
        QVERIFY(fakes->messages.shown.back().text.startsWith(QStringLiteral("Non è stato possibile stampare la scheda")));
        // After the failure a new trigger sends a second page. Reaching the queue and answering
        // Queued adds no box, so the count stays at 1.
        menu("mnuscheda")->trigger();
        QCOMPARE(fakes->printer.pages.size(), size_t(2));
        fakes->printer.reachQueue();
        fakes->printer.answer(rt::PrintOutcome::Queued);
        QCOMPARE(fakes->messages.shown.size(), size_t(1));
    }
};

// QTEST_MAIN creates the application and runs each test slot between init and cleanup.
QTEST_MAIN(TestScheda)
#include "tst_scheda.moc"
