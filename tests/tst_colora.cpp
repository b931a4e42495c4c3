// The colouring window: its menu item, the fill up to the lines on every picture, strokes under
// the lines, undo and redo, the keys, touch, every change handed over to be kept, the colours
// kept on disk and reloaded, the copy in the pictures folder, the disk saver itself, and the
// page printed.
#include "fakes.h"
#include "program.h"
#include "gamewindow.h"
#include "forms/colora.h"
#include "forms/foglio.h"
#include "forms/form1.h"
#include "forms/theme.h"
#include "pictures/catalogue.h"
#include "runtime/application.h"
#include "runtime/platform/disk/disksaver.h"
#include "app/preferences/settings.h"

#include <memory>

#include <QAction>
#include <QBuffer>
#include <QApplication>
#include <QBackingStore>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include <queue>
#include <set>

using rt::Integer;

namespace {

// The regions of a picture as a user sees them: 4-connected pixels lighter than mid-grey.
struct Regions
{
    QSize size;
    std::vector<int> label; // -1 on a line
    std::vector<std::vector<int>> pixels;
};

Regions regionsOf(const QImage &onWhite)
{
    Regions r;
    r.size = onWhite.size();
    const int w = onWhite.width(), h = onWhite.height();
    r.label.assign(size_t(w) * size_t(h), -2);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (qGray(onWhite.pixel(x, y)) < 128)
                r.label[size_t(y) * size_t(w) + size_t(x)] = -1;
    for (int start = 0; start < w * h; ++start) {
        if (r.label[size_t(start)] != -2)
            continue;
        const int id = int(r.pixels.size());
        r.pixels.emplace_back();
        std::queue<int> todo;
        todo.push(start);
        r.label[size_t(start)] = id;
        while (!todo.empty()) {
            const int i = todo.front();
            todo.pop();
            r.pixels.back().push_back(i);
            const int x = i % w, y = i / w;
            const int next[4] = { x > 0 ? i - 1 : -1, x + 1 < w ? i + 1 : -1, y > 0 ? i - w : -1, y + 1 < h ? i + w : -1 };
            for (int n : next)
                if (n >= 0 && r.label[size_t(n)] == -2) {
                    r.label[size_t(n)] = id;
                    todo.push(n);
                }
        }
    }
    return r;
}

QPoint at(const Regions &r, int i)
{
    return QPoint(i % r.size.width(), i / r.size.width());
}

// A pixel of the region that is not next to a line, for a press that is plainly inside.
QPoint inside(const Regions &r, int region)
{
    const int w = r.size.width();
    for (int i : r.pixels[size_t(region)]) {
        bool clear = true;
        for (int d : { -1, 1, -w, w, -2, 2, -2 * w, 2 * w }) {
            const int n = i + d;
            clear = clear && n >= 0 && n < int(r.label.size()) && r.label[size_t(n)] == region;
        }
        if (clear)
            return at(r, i);
    }
    return at(r, r.pixels[size_t(region)].front());
}

int largestRegion(const Regions &r)
{
    int best = 0;
    for (size_t i = 0; i < r.pixels.size(); ++i)
        if (r.pixels[i].size() > r.pixels[size_t(best)].size())
            best = int(i);
    return best;
}

// What is done to the colouring window.
enum Change { Fill, Stroke, Space, Undo, Redo, RestartYes, RestartNo, PressOnLine, UndoWithNothing };

constexpr QRgb kRed = 0xffff0000;
constexpr QRgb kBlue = 0xff0000ff;

// The screens' densities the test runs on: one to one, fractional ones, double.
constexpr double kDensities[] = { 1.0, 1.25, 1.5, 1.75, 2.0 };

} // namespace

class TestColora : public QObject
{
    Q_OBJECT
    Integer flag = -1;
    std::unique_ptr<FakeServices> fakes;
    rt::Settings saved;
    QTemporaryDir data;

    QAction *menu() { return game().window().findChild<QAction *>(QStringLiteral("mnucolora")); }
    void openRound(float pictureDraw)
    {
        fakes->random.script = { pictureDraw };
        rt::dispatch([] { game().Show(); });
        QVERIFY(QTest::qWaitForWindowExposed(&game().window()));
    }
    void knockDownAll()
    {
        while (game().board.Abbattuti < game().board.bricks()) {
            clickAt(centreOf(namedBrick()));
        }
    }
    // A colouring window of picture n, shown, with nothing kept of today.
    std::unique_ptr<forms::Colora> window(int n)
    {
        QFile::remove(forms::Colora::fileDelGiorno(n));
        auto w = std::make_unique<forms::Colora>(n, nullptr);
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->resize(900, 700);
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get()))
            return nullptr;
        return w;
    }
    // A point of the window's canvas over pixel p of the sheet.
    static QPoint onCanvas(forms::Colora &w, QPoint p)
    {
        const QRectF a = w.tela().area();
        const QSize s = w.foglio().size();
        return QPointF(a.left() + (p.x() + 0.5) * a.width() / s.width(), a.top() + (p.y() + 0.5) * a.height() / s.height())
                .toPoint();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(data.isValid());
        qputenv("XDG_DATA_HOME", data.filePath(QStringLiteral("share")).toLocal8Bit());
        qputenv("HOME", data.path().toLocal8Bit());
        QStandardPaths::setTestModeEnabled(false);
    }
    void init()
    {
        saved = rt::settings();
        fakes = std::make_unique<FakeServices>();
        flag = -1;
        forms::useThemeFlag(&flag);
        rt::resetProgram();
    }
    void cleanup()
    {
        if (game().isLoaded())
            game().Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fakes.reset();
        forms::useThemeFlag(nullptr);
        rt::settings() = saved;
    }

    // Greyed until the wall is down, then it opens the round's picture; greyed for good in a
    // round without a picture.
    void menuItemFollowsTheWall_data()
    {
        QTest::addColumn<int>("theme");
        QTest::addColumn<bool>("stampa");
        QTest::addColumn<bool>("enabledAtTheEnd");
        QTest::newRow("picture") << -1 << true << true;
        QTest::newRow("picture, printing off") << -1 << false << true;
        QTest::newRow("no picture") << 0 << true << false;
    }
    void menuItemFollowsTheWall()
    {
        QFETCH(int, theme);
        QFETCH(bool, stampa);
        QFETCH(bool, enabledAtTheEnd);
        flag = Integer(theme);
        rt::settings().stampa = stampa;
        openRound(0.15f);
        QVERIFY(menu());
        QCOMPARE(menu()->text(), QStringLiteral("C&olora il disegno"));
        // After "Stampa la scheda" on the menu bar.
        const QList<QAction *> items = game().window().menuBar()->actions();
        QCOMPARE(items.indexOf(menu()), items.indexOf(game().window().findChild<QAction *>("mnuscheda")) + 1);
        QVERIFY(!menu()->isEnabled());
        menu()->trigger();
        QVERIFY(!game().colora());
        knockDownAll();
        QCOMPARE(menu()->isEnabled(), enabledAtTheEnd);
        menu()->trigger();
        QCOMPARE(game().colora() != nullptr, enabledAtTheEnd);
        if (!enabledAtTheEnd)
            return;
        QCOMPARE(game().colora()->picture(), int(game().NumImmagine));
        QVERIFY(QTest::qWaitForWindowExposed(game().colora()));
        QCOMPARE(game().colora()->windowTitle(), QStringLiteral("Colora"));
        // Once more: the same window to the front, not a second one.
        forms::Colora *first = game().colora();
        menu()->trigger();
        QCOMPARE(game().colora(), first);
        int windows = 0;
        for (QWidget *child : game().window().findChildren<QWidget *>())
            windows += dynamic_cast<forms::Colora *>(child) != nullptr;
        QCOMPARE(windows, 1);
        // A new round greys it again and the window goes with the round.
        QPointer<forms::Colora> gone(first);
        game().mnunuovo_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(gone.isNull());
    }

    // Every region of every picture filled up to its lines: at most 0.5 % of its pixels left
    // white (the smoothed pixels beside the lines included), and no pixel of another region
    // coloured.
    void fillReachesTheLinesOnEveryPicture_data()
    {
        QTest::addColumn<int>("picture");
        for (int n = 1; n <= pictures::kColouringPictures; ++n)
            QTest::newRow(qPrintable(QStringLiteral("picture %1").arg(n))) << n;
    }
    void fillReachesTheLinesOnEveryPicture()
    {
        QFETCH(int, picture);
        // Twice the picture's own size, with lines smoothed as they show on a dense screen.
        const QImage drawing = forms::disegnoSuBianco(picture, pictures::colouringPictureSize(Integer(picture)) * 2);
        const Regions regions = regionsOf(drawing);
        forms::Foglio foglio(drawing);
        const int w = drawing.width();
        int checked = 0;
        for (size_t id = 0; id < regions.pixels.size(); ++id) {
            const std::vector<int> &px = regions.pixels[id];
            if (px.size() < 40)
                continue; // the specks between lines that meet
            const QRgb colour = checked % 2 ? kBlue : kRed;
            const QImage before = foglio.colori();
            const QRect changed = foglio.riempi(inside(regions, int(id)), colour);
            QVERIFY2(!changed.isEmpty(), qPrintable(QStringLiteral("region %1 not filled").arg(id)));
            // Seen through the lines, a filled pixel has none of the other primary.
            const QImage &colours = foglio.colori();
            const QImage &lines = foglio.linee();
            qsizetype white = 0;
            for (int i : px) {
                const QPoint p = at(regions, i);
                const QRgb c = reinterpret_cast<const QRgb *>(colours.constScanLine(p.y()))[p.x()];
                const int through = 255 - qAlpha(reinterpret_cast<const QRgb *>(lines.constScanLine(p.y()))[p.x()]);
                white += (colour == kRed ? qBlue(c) : qRed(c)) * through / 255 > 40;
            }
            QVERIFY2(white * 1000 <= qsizetype(px.size()) * 5,
                     qPrintable(QStringLiteral("region %1: %2 of %3 pixels left white").arg(id).arg(white).arg(px.size())));
            // Nothing of any other region changed.
            for (int y = changed.top(); y <= changed.bottom(); ++y) {
                const QRgb *was = reinterpret_cast<const QRgb *>(before.constScanLine(y));
                const QRgb *now = reinterpret_cast<const QRgb *>(colours.constScanLine(y));
                for (int x = changed.left(); x <= changed.right(); ++x) {
                    const int l = regions.label[size_t(y) * size_t(w) + size_t(x)];
                    if (l >= 0 && l != int(id) && was[x] != now[x])
                        QFAIL(qPrintable(QStringLiteral("region %1 leaked into %2 at %3,%4").arg(id).arg(l).arg(x).arg(y)));
                }
            }
            ++checked;
        }
        QVERIFY(checked >= 10);
    }

    // A press on a line does nothing: no colour, no step to undo.
    void pressOnALineDoesNothing()
    {
        auto w = window(2);
        QVERIFY(w);
        forms::Foglio &f = w->foglio();
        QPoint line(-1, -1);
        for (int y = f.size().height() / 3; y < f.size().height() && line.x() < 0; ++y)
            for (int x = f.size().width() / 3; x < f.size().width(); ++x)
                if (f.suLinea(QPoint(x, y)) && f.suLinea(QPoint(x - 3, y)) && f.suLinea(QPoint(x + 3, y))) {
                    line = QPoint(x, y);
                    break;
                }
        QVERIFY(line.x() >= 0);
        const QImage before = f.colori();
        QTest::mouseClick(&w->tela(), Qt::LeftButton, {}, onCanvas(*w, line));
        QCOMPARE(f.colori(), before);
        QVERIFY(!f.puoAnnullare());
        // A press outside the picture does nothing either.
        QTest::mouseClick(&w->tela(), Qt::LeftButton, {}, QPoint(1, 1));
        QCOMPARE(f.colori(), before);
    }

    // A drag paints a thick stroke, across a line too, and the line stays black on top.
    void strokeStaysUnderTheLines()
    {
        auto w = window(5);
        QVERIFY(w);
        forms::Foglio &f = w->foglio();
        const QImage drawing = f.composto();
        const int y = f.size().height() / 2;
        QTest::mousePress(&w->tela(), Qt::LeftButton, {}, onCanvas(*w, QPoint(5, y)));
        for (int x = 10; x < f.size().width() - 5; x += 10)
            QTest::mouseMove(&w->tela(), onCanvas(*w, QPoint(x, y)));
        QTest::mouseRelease(&w->tela(), Qt::LeftButton, {}, onCanvas(*w, QPoint(f.size().width() - 6, y)));
        const QImage shown = f.composto();
        int lines = 0, coloured = 0;
        for (int x = 5; x < f.size().width() - 6; ++x) {
            const QRgb was = drawing.pixel(x, y), now = shown.pixel(x, y);
            if (qGray(was) < 40) {
                ++lines;
                QVERIFY2(qGray(now) <= qGray(was) + 8, qPrintable(QStringLiteral("line at %1 covered").arg(x)));
            } else if (qGray(was) > 200) {
                coloured += qRed(now) > 180 && qGreen(now) < 120;
                QVERIFY2(qBlue(now) < 120, qPrintable(QStringLiteral("white at %1").arg(x)));
            }
        }
        QVERIFY(lines > 0);
        QVERIFY(coloured > f.size().width() / 2);
        // One stroke, one step; and it did not fill the region where it began.
        QVERIFY(f.puoAnnullare());
        w->annulla();
        QVERIFY(!f.puoAnnullare());
        QCOMPARE(f.composto(), drawing);
    }

    // Undo and redo through the buttons and the three key combinations, in any order; a new
    // change after an undo drops what could be done again.
    void undoAndRedo()
    {
        auto w = window(2);
        QVERIFY(w);
        forms::Foglio &f = w->foglio();
        const Regions regions = regionsOf(forms::disegnoSuBianco(2, f.size()));
        const int big = largestRegion(regions);
        int other = big == 0 ? 1 : 0;
        for (size_t i = 0; i < regions.pixels.size(); ++i)
            if (int(i) != big && regions.pixels[i].size() > regions.pixels[size_t(other)].size())
                other = int(i);
        std::vector<QImage> states { f.colori() };
        const auto press = [&](int region, int crayon) {
            w->scegli(crayon);
            QTest::mouseClick(&w->tela(), Qt::LeftButton, {}, onCanvas(*w, inside(regions, region)));
            states.push_back(f.colori());
        };
        press(big, 0);
        press(other, 6);
        press(big, 4);
        QVERIFY(states[1] != states[0] && states[2] != states[1] && states[3] != states[2]);
        auto *undo = w->findChildren<QPushButton *>().at(0);
        auto *redo = w->findChildren<QPushButton *>().at(1);
        QCOMPARE(undo->text(), QStringLiteral("Annulla"));
        QCOMPARE(redo->text(), QStringLiteral("Rifai"));
        QVERIFY(!redo->isEnabled());
        QTest::keyClick(w.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.colori(), states[2]);
        undo->click();
        QCOMPARE(f.colori(), states[1]);
        QTest::keyClick(w.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.colori(), states[0]);
        QVERIFY(!undo->isEnabled());
        QTest::keyClick(w.get(), Qt::Key_Z, Qt::ControlModifier); // nothing left to undo
        QCOMPARE(f.colori(), states[0]);
        QTest::keyClick(w.get(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(f.colori(), states[1]);
        QTest::keyClick(w.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(f.colori(), states[2]);
        redo->click();
        QCOMPARE(f.colori(), states[3]);
        QVERIFY(!redo->isEnabled());
        // Back one, then a new colour: the step undone is gone for good.
        undo->click();
        press(other, 2);
        QVERIFY(!redo->isEnabled());
        QTest::keyClick(w.get(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(f.colori(), states.back());
    }

    // The canvas shows what the sheet holds after fills, a stroke, undo, redo and a burst of
    // changes between two paints, at one to one and scaled: every point whose neighbourhood on
    // the sheet is one colour clear of the lines shows that colour.
    void canvasFollowsTheSheet_data()
    {
        QTest::addColumn<double>("scale");
        QTest::newRow("one to one") << 1.0;
        QTest::newRow("smaller") << 0.8;
        QTest::newRow("larger") << 1.4;
    }
    void canvasFollowsTheSheet()
    {
        QFETCH(double, scale);
        auto w = window(2);
        QVERIFY(w);
        forms::Foglio &f = w->foglio();
        const QSize canvas = (QSizeF(f.size()) * scale).toSize() + QSize(8, 8);
        w->resize(w->size() - (w->tela().size() - canvas));
        if (scale == 1.0)
            QTRY_COMPARE(w->tela().area().size(), QSizeF(f.size()));
        else
            QTRY_VERIFY(std::abs(w->tela().area().width() / f.size().width() - scale) < 0.05);
        const Regions regions = regionsOf(forms::disegnoSuBianco(2, f.size()));
        const int big = largestRegion(regions);
        const QPoint inBig = inside(regions, big);
        const auto shows = [&](const char *when) {
            const QImage shot = w->tela().grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QImage &colours = f.colori();
            const QImage &lines = f.linee();
            constexpr int r = 4;
            int checked = 0;
            for (int y = r; y < f.size().height() - r; y += 9)
                for (int x = r; x < f.size().width() - r; x += 9) {
                    const QRgb c = colours.pixel(x, y);
                    bool plain = true;
                    for (int dy = -r; plain && dy <= r; ++dy)
                        for (int dx = -r; plain && dx <= r; ++dx)
                            plain = colours.pixel(x + dx, y + dy) == c && qAlpha(lines.pixel(x + dx, y + dy)) == 0;
                    if (!plain)
                        continue;
                    ++checked;
                    const QPoint at = (QPointF(onCanvas(*w, QPoint(x, y))) * shot.devicePixelRatio()).toPoint();
                    if ((shot.pixel(at) & 0xffffff) != (c & 0xffffff))
                        QFAIL(qPrintable(QStringLiteral("%1: sheet (%2, %3) is %4, the canvas shows %5")
                                                 .arg(QLatin1String(when)).arg(x).arg(y)
                                                 .arg(c & 0xffffff, 6, 16, QLatin1Char('0'))
                                                 .arg(shot.pixel(at) & 0xffffff, 6, 16, QLatin1Char('0'))));
                }
            QVERIFY2(checked > 1000, when);
        };
        shows("white");
        w->scegli(0);
        QTest::mouseClick(&w->tela(), Qt::LeftButton, {}, onCanvas(*w, inBig));
        shows("filled");
        // A stroke across the region, then the region filled again over both colours.
        const int y = inBig.y();
        w->scegli(6);
        QTest::mousePress(&w->tela(), Qt::LeftButton, {}, onCanvas(*w, QPoint(5, y)));
        for (int x = 5; x < f.size().width() - 5; x += 15)
            QTest::mouseMove(&w->tela(), onCanvas(*w, QPoint(x, y)));
        QTest::mouseRelease(&w->tela(), Qt::LeftButton, {}, onCanvas(*w, QPoint(f.size().width() - 6, y)));
        shows("stroke");
        w->scegli(4);
        QTest::mouseClick(&w->tela(), Qt::LeftButton, {}, onCanvas(*w, inBig));
        shows("filled over a stroke");
        w->annulla();
        shows("undo of the fill over a stroke");
        w->annulla();
        w->annulla();
        shows("undo to white");
        w->rifai();
        shows("redo");
        // More changes than the canvas follows one by one, with no paint between them.
        for (int i = 0; i < 100; ++i)
            f.riempi(inside(regions, i % int(regions.pixels.size())), i % 2 ? kRed : kBlue);
        shows("a hundred fills unseen");
    }

    // What reaches the screen: the window's own buffer after each fill's repaint (of the fill
    // alone, two fills at once, a press with its repaint before the release and after it, a fill
    // after an undo, Space with the cursor over the picture) is what a repaint of the whole
    // canvas makes of it, pixel for pixel, at one to one and at fractional densities; the fill
    // shows in it.
    void screenFollowsEachFill_data()
    {
        QTest::addColumn<double>("density");
        for (const double density : kDensities)
            QTest::newRow(qPrintable(QStringLiteral("density %1").arg(density))) << density;
    }
    void screenFollowsEachFill()
    {
        QFETCH(double, density);
        QScreen *screen = nullptr;
        for (QScreen *s : QGuiApplication::screens())
            if (s->devicePixelRatio() == density)
                screen = s;
        if (!screen)
            QSKIP("no screen of that density: the test makes them on Qt's offscreen platform");
        QFile::remove(forms::Colora::fileDelGiorno(2));
        forms::Colora w(2, nullptr);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.setScreen(screen);
        w.move(screen->geometry().topLeft() + QPoint(13, 7));
        w.resize(900, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.devicePixelRatioF(), density);
        forms::Foglio &f = w.foglio();
        forms::Tela &tela = w.tela();
        const Regions regions = regionsOf(forms::disegnoSuBianco(2, f.size()));
        const int big = largestRegion(regions);
        int small = big == 0 ? 1 : 0;
        for (size_t i = 0; i < regions.pixels.size(); ++i)
            if (int(i) != big && regions.pixels[i].size() > 2000
                && (regions.pixels[size_t(small)].size() <= 2000 || regions.pixels[i].size() < regions.pixels[size_t(small)].size()))
                small = int(i);
        QVERIFY(regions.pixels[size_t(small)].size() > 2000);
        // The window's buffer, what the screen is given.
        const auto buffer = [&] {
            QPaintDevice *device = w.backingStore()->paintDevice();
            return device->devType() == QInternal::Image ? static_cast<QImage *>(device)->copy().convertToFormat(QImage::Format_RGB32)
                                                         : QImage();
        };
        // The first pixel of a (b's pixel (0, 0) at at) that is not as in b, aside from those
        // of the keyboard's cursor when b has none.
        const auto differ = [&](const QImage &a, const QImage &b, QPoint at, bool cursorAside) {
            const QRect cursor = cursorAside ? QRectF(QPointF(tela.mapTo(&w, onCanvas(w, tela.cursore()))) * density
                                                              - QPointF(24, 24) * density,
                                                      QSizeF(48, 48) * density)
                                                       .toAlignedRect()
                                             : QRect();
            for (int y = 0; y < b.height(); ++y)
                for (int x = 0; x < b.width(); ++x)
                    if (a.pixel(at + QPoint(x, y)) != b.pixel(x, y) && !cursor.contains(at + QPoint(x, y)))
                        return QStringLiteral("(%1, %2) is %3, not %4")
                                .arg(at.x() + x).arg(at.y() + y)
                                .arg(a.pixel(at + QPoint(x, y)) & 0xffffff, 6, 16, QLatin1Char('0'))
                                .arg(b.pixel(x, y) & 0xffffff, 6, 16, QLatin1Char('0'));
            return QString();
        };
        const auto compare = [&](const char *when, bool anew = false) {
            QCoreApplication::sendPostedEvents(&w, QEvent::UpdateRequest);
            const QImage shown = buffer();
            // The picture as the sheet's colours and the lines make it at the size it shows,
            // every pixel worked out anew (the cursor aside)...
            if (anew) {
                const QRectF a = tela.area();
                const QSize px = (a.size() * density).toSize();
                const forms::Vista fresh(f, forms::lineeDi(forms::disegnoSuBianco(2, px)), density);
                const QPoint at = ((QPointF(tela.mapTo(&w, QPoint(0, 0))) + a.topLeft()) * density).toPoint();
                const QString wrong = differ(shown, fresh.immagine(), at, true);
                QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1: the picture's pixel %2").arg(QLatin1String(when), wrong)));
            }
            // ...and the whole window as a repaint of the whole canvas leaves it.
            tela.repaint();
            const QImage whole = buffer();
            QCOMPARE(shown.size(), whole.size());
            const QString wrong = differ(shown, whole, QPoint(0, 0), false);
            QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1: the window's pixel %2, as a whole repaint leaves it").arg(QLatin1String(when), wrong)));
        };
        const auto colourAt = [&](QPoint onSheet) {
            QCoreApplication::sendPostedEvents(&w, QEvent::UpdateRequest);
            const QPointF p = QPointF(tela.mapTo(&w, onCanvas(w, onSheet))) * density;
            return buffer().pixel(p.toPoint()) | 0xff000000;
        };
        const auto press = [&](int region, int crayon, bool paintBeforeRelease) {
            w.scegli(crayon);
            const QPoint at = onCanvas(w, inside(regions, region));
            QTest::mousePress(&tela, Qt::LeftButton, {}, at);
            if (paintBeforeRelease)
                QCoreApplication::sendPostedEvents(&w, QEvent::UpdateRequest);
            QTest::mouseRelease(&tela, Qt::LeftButton, {}, at);
        };
        QCOMPARE(buffer().size(), (QSizeF(w.size()) * density).toSize());
        compare("shown");
        // Around the picture, the window's ground.
        const QImage shown = buffer();
        const QRectF a = tela.area();
        for (const QPointF p : { a.topLeft() - QPointF(2, 2), a.bottomRight() + QPointF(2, 2) })
            QCOMPARE(shown.pixel((QPointF(tela.mapTo(&w, p.toPoint())) * density).toPoint()) | 0xff000000,
                     w.palette().color(QPalette::Window).rgb());
        press(big, 0, true);
        QCOMPARE(colourAt(inside(regions, big)), forms::pastelli()[0].colour | 0xff000000);
        compare("the largest region, repainted before the release", true);
        press(small, 6, false);
        QCOMPARE(colourAt(inside(regions, small)), forms::pastelli()[6].colour | 0xff000000);
        compare("a small region, repainted after the release");
        press(big, 4, true);
        compare("the largest region again");
        press(small, 2, false);
        press(big, 8, false);
        compare("two fills, one repaint", true);
        w.annulla();
        compare("undone");
        press(big, 3, true);
        compare("a fill after an undo");
        // A widget over the canvas, gone in the same repaint as a fill: what it covered shows
        // the picture again. It lies over a line within the filled region's bounds, where
        // the fill paints nothing of its own.
        QRect bounds;
        for (const int i : regions.pixels[size_t(big)])
            bounds |= QRect(i % regions.size.width(), i / regions.size.width(), 1, 1);
        const QRect within = bounds.adjusted(60, 60, -60, -60);
        QPoint line(-1, -1);
        for (int i = 0; i < int(regions.label.size()) && line.x() < 0; ++i)
            if (regions.label[size_t(i)] == -1 && within.contains(i % regions.size.width(), i / regions.size.width()))
                line = QPoint(i % regions.size.width(), i / regions.size.width());
        QVERIFY(line.x() >= 0);
        QWidget over(&w);
        over.setAutoFillBackground(true);
        QPalette red = over.palette();
        red.setColor(QPalette::Window, Qt::red);
        over.setPalette(red);
        over.setGeometry(QRect(tela.mapTo(&w, onCanvas(w, line)) - QPoint(10, 10), QSize(20, 20)));
        over.show();
        QCoreApplication::sendPostedEvents(&w, QEvent::UpdateRequest);
        tela.repaint();
        w.scegli(1);
        QTest::mousePress(&tela, Qt::LeftButton, {}, onCanvas(w, inside(regions, big)));
        over.hide();
        compare("a fill as a widget over the canvas goes", true);
        QTest::mouseRelease(&tela, Qt::LeftButton, {}, onCanvas(w, inside(regions, big)));
        while (f.suLinea(tela.cursore()))
            QTest::keyClick(&tela, Qt::Key_Right);
        QTest::keyClick(&tela, Qt::Key_Space);
        compare("Space, the cursor shown");
        // The region under the cursor's ring.
        int ringed = -1;
        const double sheetPerPixel = f.size().width() / tela.area().width();
        for (const QPoint d : { QPoint(14, 0), QPoint(-14, 0), QPoint(0, 14), QPoint(0, -14) })
            if (ringed < 0)
                ringed = f.regione(tela.cursore() + (QPointF(d) * sheetPerPixel).toPoint());
        QVERIFY(ringed >= 0);
        press(ringed, 5, true);
        compare("a fill under the cursor", true);
    }

    // "Ricomincia" asks first: "No" keeps the colours, yes clears them, and that too can be
    // undone.
    void restartAsksFirst()
    {
        auto w = window(2);
        QVERIFY(w);
        forms::Foglio &f = w->foglio();
        const QImage white = f.colori();
        const Regions regions = regionsOf(forms::disegnoSuBianco(2, f.size()));
        QTest::mouseClick(&w->tela(), Qt::LeftButton, {}, onCanvas(*w, inside(regions, largestRegion(regions))));
        const QImage coloured = f.colori();
        QVERIFY(coloured != white);
        for (const bool yes : { false, true }) {
            w->ricomincia();
            auto *box = w->findChild<QMessageBox *>();
            QVERIFY(box);
            QTRY_VERIFY(box->isVisible());
            QCOMPARE(box->windowTitle(), QStringLiteral("Ricomincia"));
            QAbstractButton *answer = nullptr;
            for (QAbstractButton *b : box->buttons())
                if (box->buttonRole(b) == (yes ? QMessageBox::AcceptRole : QMessageBox::RejectRole))
                    answer = b;
            QVERIFY(answer);
            answer->click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCOMPARE(f.colori(), yes ? white : coloured);
        }
        w->annulla();
        QCOMPARE(f.colori(), coloured);
    }

    // 1 to 9 and 0 choose crayons, each heard by its name; the arrows move the cursor and
    // Space fills under it.
    void keysChooseAndFill_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("crayon");
        QTest::addColumn<QString>("name");
        QTest::newRow("1") << int(Qt::Key_1) << 0 << "rosso";
        QTest::newRow("5") << int(Qt::Key_5) << 4 << "verde";
        QTest::newRow("9") << int(Qt::Key_9) << 8 << "rosa";
        QTest::newRow("0, the eraser") << int(Qt::Key_0) << int(forms::pastelli().size()) - 1 << "gomma";
    }
    void keysChooseAndFill()
    {
        QFETCH(int, key);
        QFETCH(int, crayon);
        QFETCH(QString, name);
        auto w = window(2);
        QVERIFY(w);
        QVERIFY(forms::pastelli().size() >= 13);
        w->scegli(crayon == 1 ? 2 : 1);
        fakes->speech.said.clear();
        QTest::keyClick(&w->tela(), Qt::Key(key));
        QCOMPARE(w->pastello(), crayon);
        QVERIFY(w->bottonePastello(crayon)->isChecked());
        QCOMPARE(w->bottonePastello(crayon)->accessibleName(), name);
        QCOMPARE(fakes->speech.said, std::vector<QString> { name });
        // Silent with the voice off.
        fakes->speech.wanted = false;
        w->scegli(crayon);
        QCOMPARE(fakes->speech.said.size(), size_t(1));

        forms::Foglio &f = w->foglio();
        const QPoint start = w->tela().cursore();
        QTest::keyClick(&w->tela(), Qt::Key_Right);
        QTest::keyClick(&w->tela(), Qt::Key_Down);
        QVERIFY(w->tela().cursore().x() > start.x());
        QVERIFY(w->tela().cursore().y() > start.y());
        QTest::keyClick(&w->tela(), Qt::Key_Left);
        QTest::keyClick(&w->tela(), Qt::Key_Up);
        QCOMPARE(w->tela().cursore(), start);
        // To a pixel clear of the lines, then Space.
        w->scegli(0);
        int steps = 0;
        while (f.suLinea(w->tela().cursore()) && steps++ < 10)
            QTest::keyClick(&w->tela(), Qt::Key_Right);
        QVERIFY(!f.suLinea(w->tela().cursore()));
        QTest::keyClick(&w->tela(), Qt::Key_Space);
        QCOMPARE(f.colori().pixel(w->tela().cursore()), forms::pastelli()[0].colour | 0xff000000);
        // The cursor shows on the canvas.
        const QImage grabbed = w->tela().grab().toImage();
        const QPoint c = onCanvas(*w, w->tela().cursore()) + QPoint(14, 0);
        bool ring = false;
        for (int dx = -3; dx <= 3; ++dx) {
            const QColor px = grabbed.pixelColor((QPointF(c + QPoint(dx, 0)) * grabbed.devicePixelRatio()).toPoint());
            ring = ring || (px.red() > 150 && px.green() < 60);
        }
        QVERIFY(ring);
    }

    // The crayons: big swatches, each named in the game's language.
    void crayonsAreBigAndNamed()
    {
        auto w = window(3);
        QVERIFY(w);
        QSet<QString> names;
        QSet<QRgb> colours;
        for (int i = 0; i < int(forms::pastelli().size()); ++i) {
            QAbstractButton *b = w->bottonePastello(i);
            QVERIFY(b->width() >= 64 && b->height() >= 64);
            QVERIFY(!b->accessibleName().isEmpty());
            names << b->accessibleName();
            colours << forms::pastelli()[size_t(i)].colour;
        }
        QCOMPARE(names.size(), int(forms::pastelli().size()));
        QCOMPARE(colours.size(), int(forms::pastelli().size()));
        QCOMPARE(forms::pastelli().back().colour & 0xffffff, 0xffffffu);
        // The chosen one looks different from the same crayon not chosen.
        w->scegli(3);
        const QImage chosen = w->bottonePastello(3)->grab().toImage();
        w->scegli(4);
        QVERIFY(w->bottonePastello(3)->grab().toImage() != chosen);
        QVERIFY(!w->bottonePastello(3)->isChecked());
    }

    // A touch screen: a tap fills, a drag with a finger draws.
    void touchWorksAsTheMouse()
    {
        auto w = window(2);
        QVERIFY(w);
        forms::Foglio &f = w->foglio();
        const Regions regions = regionsOf(forms::disegnoSuBianco(2, f.size()));
        const QPoint p = inside(regions, largestRegion(regions));
        // The test's own touch screen, gone with the test.
        const std::unique_ptr<QPointingDevice> screen(QTest::createTouchDevice());
        QTest::touchEvent(&w->tela(), screen.get()).press(0, onCanvas(*w, p));
        QTest::touchEvent(&w->tela(), screen.get()).release(0, onCanvas(*w, p));
        QTRY_COMPARE(f.colori().pixel(p), forms::pastelli()[0].colour | 0xff000000);
        w->annulla();
        QCOMPARE(f.colori().pixel(p), 0xffffffff);
        // A finger drawn across: a stroke.
        const int y = f.size().height() / 2;
        const QPoint from = onCanvas(*w, QPoint(20, y));
        QTest::touchEvent(&w->tela(), screen.get()).press(0, from);
        for (int dx = 10; dx <= 200; dx += 10)
            QTest::touchEvent(&w->tela(), screen.get()).move(0, from + QPoint(dx, 0));
        QTest::touchEvent(&w->tela(), screen.get()).release(0, from + QPoint(200, 0));
        const QPoint mid = w->tela().sulFoglio(from + QPoint(100, 0)).toPoint();
        QTRY_COMPARE(f.colori().pixel(mid), forms::pastelli()[0].colour | 0xff000000);
    }

    // Every change to the colours, and nothing else, is handed over to be kept in today's
    // file at once: the picture as it shows, lines over colours.
    void everyChangeIsKept_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<int>("saves");
        QTest::newRow("fill") << int(Fill) << 1;
        // The press fills, and the drag takes the fill back for the stroke: two pictures kept,
        // the stroke's last.
        QTest::newRow("stroke") << int(Stroke) << 2;
        QTest::newRow("Space") << int(Space) << 1;
        QTest::newRow("undo") << int(Undo) << 1;
        QTest::newRow("redo") << int(Redo) << 1;
        QTest::newRow("Ricomincia, yes") << int(RestartYes) << 1;
        QTest::newRow("Ricomincia, no") << int(RestartNo) << 0;
        QTest::newRow("press on a line") << int(PressOnLine) << 0;
        QTest::newRow("undo with nothing done") << int(UndoWithNothing) << 0;
    }
    void everyChangeIsKept()
    {
        QFETCH(int, change);
        QFETCH(int, saves);
        auto w = window(2);
        QVERIFY(w);
        forms::Foglio &f = w->foglio();
        const Regions regions = regionsOf(forms::disegnoSuBianco(2, f.size()));
        const QPoint big = inside(regions, largestRegion(regions));
        const auto fill = [&] { QTest::mouseClick(&w->tela(), Qt::LeftButton, {}, onCanvas(*w, big)); };
        if (change == Undo || change == Redo || change == RestartYes || change == RestartNo)
            fill();
        if (change == Redo)
            w->annulla();
        fakes->saving.asked.clear();
        switch (change) {
        case Fill:
            fill();
            break;
        case Stroke: {
            const int y = f.size().height() / 2;
            QTest::mousePress(&w->tela(), Qt::LeftButton, {}, onCanvas(*w, QPoint(5, y)));
            for (int x = 10; x < f.size().width() / 2; x += 10)
                QTest::mouseMove(&w->tela(), onCanvas(*w, QPoint(x, y)));
            QTest::mouseRelease(&w->tela(), Qt::LeftButton, {}, onCanvas(*w, QPoint(f.size().width() / 2, y)));
            break;
        }
        case Space:
            // The cursor starts in the middle of the sheet; moved until it is off the lines.
            while (f.suLinea(w->tela().cursore()))
                QTest::keyClick(&w->tela(), Qt::Key_Right);
            QTest::keyClick(&w->tela(), Qt::Key_Space);
            break;
        case Undo:
        case UndoWithNothing:
            QTest::keyClick(w.get(), Qt::Key_Z, Qt::ControlModifier);
            break;
        case Redo:
            QTest::keyClick(w.get(), Qt::Key_Y, Qt::ControlModifier);
            break;
        case RestartYes:
        case RestartNo: {
            w->ricomincia();
            auto *box = w->findChild<QMessageBox *>();
            QVERIFY(box);
            for (QAbstractButton *b : box->buttons())
                if (box->buttonRole(b) == (change == RestartYes ? QMessageBox::AcceptRole : QMessageBox::RejectRole))
                    b->click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            break;
        }
        case PressOnLine:
            for (int x = 0; x < f.size().width(); ++x)
                if (f.suLinea(QPoint(x, big.y()))) {
                    QTest::mouseClick(&w->tela(), Qt::LeftButton, {}, onCanvas(*w, QPoint(x, big.y())));
                    break;
                }
            break;
        }
        QCOMPARE(fakes->saving.asked.size(), size_t(saves));
        if (saves == 0)
            return;
        const rt::PictureFile &file = fakes->saving.asked.back().file;
        QCOMPARE(file.path, forms::Colora::fileDelGiorno(2));
        QVERIFY(!file.onlyNew);
        QCOMPARE(FakeSaving::written(file), f.composto());
    }

    // "Salva nelle Immagini" hands a dated copy over without waiting for the disk: the box
    // tells the outcome once it is known, and a file of the same name is never replaced.
    void copyToldOnceWritten_data()
    {
        QTest::addColumn<bool>("written");
        QTest::newRow("written") << true;
        QTest::newRow("not written") << false;
    }
    void copyToldOnceWritten()
    {
        QFETCH(bool, written);
        auto w = window(3);
        QVERIFY(w);
        const QString copy = w->salvaNelleImmagini();
        QVERIFY(copy.startsWith(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) + QLatin1Char('/')));
        QVERIFY(copy.contains(QDate::currentDate().toString(Qt::ISODate)));
        QCOMPARE(fakes->saving.asked.size(), size_t(1));
        const rt::PictureFile &file = fakes->saving.asked.back().file;
        QCOMPARE(file.path, copy);
        QVERIFY(file.onlyNew);
        QCOMPARE(FakeSaving::written(file), w->foglio().composto());
        QVERIFY(fakes->messages.shown.empty());
        fakes->saving.answer(written);
        QCOMPARE(fakes->messages.shown.size(), size_t(1));
        QCOMPARE(fakes->messages.shown.back().title, QStringLiteral("Salva nelle Immagini"));
        const QString text = fakes->messages.shown.back().text;
        QCOMPARE(text.startsWith(QStringLiteral("Il disegno è nelle Immagini")), written);
        QCOMPARE(text.contains(QFileInfo(copy).fileName()), written);
    }

    // The disk saver: the latest picture for a file is the one written, whole, in a folder made
    // for it, with its lines over it; everyone who asked hears the outcome; a file that must be
    // new is never replaced, a folder in a file's place is reported; what was asked before the
    // end is written by it, and nothing after.
    void diskSaverKeepsTheLatest()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        rt::DiskSaver disk;
        const QString path = dir.filePath(QStringLiteral("a/b/disegno.png"));
        const auto solid = [](QRgb colour) {
            QImage i(64, 48, QImage::Format_RGB32);
            i.fill(colour);
            return i;
        };
        QImage over(64, 48, QImage::Format_ARGB32_Premultiplied);
        over.fill(Qt::transparent);
        over.setPixel(10, 10, 0xff000000);
        std::vector<int> outcomes;
        for (int i = 0; i < 20; ++i)
            disk.save({ path, solid(qRgb(i * 10, 255 - i * 10, 40)), over }, [&](bool ok) { outcomes.push_back(ok); });
        QVERIFY(disk.waitWritten(QDeadlineTimer(10000)));
        QImage read;
        QVERIFY(read.load(path, "PNG"));
        QCOMPARE(read.pixel(30, 30), qRgb(190, 65, 40));
        QCOMPARE(read.pixel(10, 10), qRgb(0, 0, 0));
        QTRY_COMPARE(outcomes.size(), size_t(20));
        QCOMPARE(std::count(outcomes.begin(), outcomes.end(), 1), 20);

        outcomes.clear();
        rt::PictureFile again { path, solid(qRgb(0, 0, 255)) };
        again.onlyNew = true;
        disk.save(again, [&](bool ok) { outcomes.push_back(ok); });
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("folder.png"))));
        disk.save({ dir.filePath(QStringLiteral("folder.png")), solid(qRgb(0, 0, 255)) }, [&](bool ok) { outcomes.push_back(ok); });
        QTRY_COMPARE(outcomes, (std::vector<int> { 0, 0 }));
        QVERIFY(read.load(path, "PNG"));
        QCOMPARE(read.pixel(30, 30), qRgb(190, 65, 40));

        disk.save({ path, solid(qRgb(255, 255, 0)) });
        QVERIFY(disk.shutdown());
        QVERIFY(read.load(path, "PNG"));
        QCOMPARE(read.pixel(30, 30), qRgb(255, 255, 0));
        disk.save({ path, solid(qRgb(0, 255, 255)) }, [&](bool ok) { outcomes.push_back(ok); });
        // Its thread has ended: whatever it could still tell would be waiting among the events.
        QCoreApplication::processEvents();
        QVERIFY(read.load(path, "PNG"));
        QCOMPARE(read.pixel(30, 30), qRgb(255, 255, 0));
        QCOMPARE(outcomes.size(), size_t(2));
    }

    // With the program's own disk saver: every change is kept at once; the same picture opened
    // again the same day has its colours back, another day's file is not today's; "Salva nelle
    // Immagini" makes a dated copy.
    void keptAndBroughtBack()
    {
        rt::DiskSaver disk;
        rt::services().saving = &disk;
        auto w = window(4);
        QVERIFY(w);
        const QString file = forms::Colora::fileDelGiorno(4);
        QVERIFY(file.startsWith(data.path()));
        QVERIFY(file.contains(QStringLiteral("/gravicchio/disegni/")));
        QVERIFY(!QFile::exists(file));
        forms::Foglio &f = w->foglio();
        const Regions regions = regionsOf(forms::disegnoSuBianco(4, f.size()));
        const QPoint p = inside(regions, largestRegion(regions));
        w->scegli(6);
        QTest::mouseClick(&w->tela(), Qt::LeftButton, {}, onCanvas(*w, p));
        QVERIFY(disk.waitWritten(QDeadlineTimer(10000)));
        QVERIFY(QFile::exists(file));
        const QImage coloured = f.colori();
        w.reset();

        forms::Colora again(4, nullptr);
        QCOMPARE(again.foglio().size(), coloured.size());
        QCOMPARE(again.foglio().colori().pixel(p), coloured.pixel(p));
        // Every pixel clear of the lines comes back within a step of its colour.
        int off = 0;
        for (int y = 0; y < coloured.height(); ++y)
            for (int x = 0; x < coloured.width(); ++x) {
                if (again.foglio().suLinea(QPoint(x, y)))
                    continue;
                const QRgb a = coloured.pixel(x, y), b = again.foglio().colori().pixel(x, y);
                off += std::abs(qRed(a) - qRed(b)) > 2 || std::abs(qGreen(a) - qGreen(b)) > 2
                        || std::abs(qBlue(a) - qBlue(b)) > 2;
            }
        QCOMPARE(off, 0);
        QVERIFY(!again.foglio().puoAnnullare());
        QVERIFY(forms::Colora::fileDelGiorno(4, QDate::currentDate().addDays(1)) != file);

        const QString copy = again.salvaNelleImmagini();
        QVERIFY(!copy.isEmpty());
        QTRY_COMPARE(fakes->messages.shown.size(), size_t(1));
        QCOMPARE(fakes->messages.shown.back().title, QStringLiteral("Salva nelle Immagini"));
        QVERIFY(fakes->messages.shown.back().text.startsWith(QStringLiteral("Il disegno è nelle Immagini")));
        QImage copied;
        QVERIFY(copied.load(copy));
        QCOMPARE(copied.convertToFormat(QImage::Format_RGB32), again.foglio().composto());
    }

    // "Stampa": the colours as a bitmap under the lines as vectors, greyed with printing off;
    // a printer's failure told in a "Stampa" box.
    void printsInColour()
    {
        rt::settings().stampa = false;
        {
            auto off = window(2);
            QVERIFY(off);
            QPushButton *print = nullptr;
            for (QPushButton *b : off->findChildren<QPushButton *>())
                if (b->text() == QStringLiteral("Stampa"))
                    print = b;
            QVERIFY(print);
            QVERIFY(!print->isEnabled());
            off->stampa();
            QVERIFY(fakes->printer.pages.empty());
        }
        rt::settings().stampa = true;
        auto w = window(2);
        QVERIFY(w);
        forms::Foglio &f = w->foglio();
        const Regions regions = regionsOf(forms::disegnoSuBianco(2, f.size()));
        const QPoint p = inside(regions, largestRegion(regions));
        QTest::mouseClick(&w->tela(), Qt::LeftButton, {}, onCanvas(*w, p));
        // Every other region of some size too, those inside the picture's shapes among them.
        for (size_t i = 0; i < regions.pixels.size(); ++i)
            if (regions.pixels[i].size() > 400 && int(i) != largestRegion(regions))
                f.riempi(inside(regions, int(i)), forms::pastelli()[0].colour);
        w->stampa();
        QCOMPARE(fakes->printer.pages.size(), size_t(1));
        const rt::PageContent &page = fakes->printer.pages.back();
        using Step = rt::PageContent::Step;
        QCOMPARE(page.steps().back().kind, Step::Drawing);
        QVERIFY(page.steps().back().multiply);
        QCOMPARE(page.steps().back().text, pictures::colouringPictureResource(2));
        const auto bitmap = std::find_if(page.steps().begin(), page.steps().end(),
                                         [](const Step &s) { return s.kind == Step::Bitmap; });
        QVERIFY(bitmap != page.steps().end());
        // On the sheet: red where the colour is, the lines still black.
        const QImage sheet = fakes->printer.lastSheet();
        int red = 0, black = 0;
        for (int y = 0; y < sheet.height(); y += 3)
            for (int x = 0; x < sheet.width(); x += 3) {
                const QRgb c = sheet.pixel(x, y);
                red += qRed(c) > 200 && qGreen(c) < 90 && qBlue(c) < 90;
                black += qGray(c) < 40;
            }
        QVERIFY(red > 2000);
        QVERIFY(black > 500);
        // The same on a device that cannot darken what lies under a drawing, as a PDF: the
        // white inside the picture's shapes must not cover the colours.
        QBuffer svg;
        svg.open(QIODevice::WriteOnly);
        {
            QSvgGenerator generator;
            generator.setOutputDevice(&svg);
            generator.setSize(sheet.size());
            generator.setViewBox(QRect(QPoint(0, 0), sheet.size()));
            QPainter painter(&generator);
            painter.fillRect(QRect(QPoint(0, 0), sheet.size()), Qt::white);
            rt::drawFitted(painter, page, QRectF(40, 40, sheet.width() - 80, sheet.height() - 80));
        }
        QImage vectors(sheet.size(), QImage::Format_RGB32);
        vectors.fill(Qt::white);
        {
            QPainter painter(&vectors);
            QSvgRenderer(svg.data()).render(&painter);
        }
        int same = 0;
        for (int y = 0; y < sheet.height(); y += 3)
            for (int x = 0; x < sheet.width(); x += 3) {
                const QRgb c = vectors.pixel(x, y);
                same += qRed(c) > 200 && qGreen(c) < 90 && qBlue(c) < 90;
            }
        QVERIFY2(same > red * 9 / 10, qPrintable(QStringLiteral("%1 red of %2").arg(same).arg(red)));
        fakes->printer.answer(rt::PrintOutcome::NotAccepting);
        QCOMPARE(fakes->messages.shown.size(), size_t(1));
        QCOMPARE(fakes->messages.shown.back().title, QStringLiteral("Stampa"));
        QVERIFY(fakes->messages.shown.back().text.startsWith(QStringLiteral("Non è stato possibile stampare il disegno")));
    }

    // Undo and redo give back every state the colours went through, exactly: fills of two
    // regions that share pixels under the line between them, in turn; fills over a stroke and
    // after one taken back; fills after "Ricomincia" and after the colours read back.
    void undoGivesBackEveryState_data()
    {
        QTest::addColumn<QString>("steps");
        // a, b: fills of the two regions in the next colour; s: a stroke across both; c:
        // "Ricomincia"; k: the colours read back from the picture as it is; u: undo.
        QTest::newRow("neighbours in turn") << "ababba";
        QTest::newRow("fills over a stroke") << "asaba";
        QTest::newRow("a fill over a stroke taken back") << "asaua";
        QTest::newRow("a stroke taken back") << "asuab";
        QTest::newRow("after Ricomincia") << "abcab";
        QTest::newRow("after the colours read back") << "abkba";
    }
    void undoGivesBackEveryState()
    {
        QFETCH(QString, steps);
        // At the picture's own size, where its lines are thin enough for the regions on either
        // side to share pixels under them.
        const QImage drawing = forms::disegnoSuBianco(5, pictures::colouringPictureSize(Integer(5)));
        const Regions regions = regionsOf(drawing);
        forms::Foglio f(drawing);
        // The largest region, and the largest of those sharing a pixel with it.
        const int a = largestRegion(regions);
        const int w = drawing.width(), h = drawing.height();
        int b = -1;
        for (int y = 2; y < h - 2; ++y)
            for (int x = 2; x < w - 2; ++x) {
                if (regions.label[size_t(y) * size_t(w) + size_t(x)] != -1)
                    continue;
                std::set<int> near;
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx)
                        near.insert(regions.label[size_t(y + dy) * size_t(w) + size_t(x + dx)]);
                for (const int other : near)
                    if (near.count(a) && other >= 0 && other != a
                        && (b < 0 || regions.pixels[size_t(other)].size() > regions.pixels[size_t(b)].size()))
                        b = other;
            }
        QVERIFY(b >= 0);
        std::vector<QImage> states { f.colori() };
        int colour = 0;
        for (const QChar step : steps) {
            const QRgb c = forms::pastelli()[size_t(colour++) % forms::pastelli().size()].colour;
            if (step == QLatin1Char('a') || step == QLatin1Char('b'))
                QVERIFY(!f.riempi(inside(regions, step == QLatin1Char('a') ? a : b), c).isEmpty());
            if (step == QLatin1Char('s')) {
                const QPoint from = inside(regions, a), to = inside(regions, b);
                f.iniziaTratto(from, c, 9);
                f.continuaTratto(QPointF(from + to) / 2);
                f.continuaTratto(to);
                QVERIFY(!f.finisciTratto().isEmpty());
            }
            if (step == QLatin1Char('c'))
                QVERIFY(!f.cancellaTutto().isEmpty());
            if (step == QLatin1Char('k')) {
                QVERIFY(f.riprendi(f.composto()));
                states = { f.colori() };
                continue;
            }
            if (step == QLatin1Char('u')) {
                QVERIFY(!f.annulla().isEmpty());
                states.pop_back();
                QVERIFY(f.colori() == states.back());
                continue;
            }
            QVERIFY(f.colori() != states.back());
            states.push_back(f.colori());
        }
        for (size_t i = states.size() - 1; i > 0; --i) {
            QVERIFY(!f.annulla().isEmpty());
            QVERIFY2(f.colori() == states[i - 1], qPrintable(QStringLiteral("undo to state %1").arg(i - 1)));
        }
        QVERIFY(!f.puoAnnullare());
        for (size_t i = 1; i < states.size(); ++i) {
            QVERIFY(!f.rifai().isEmpty());
            QVERIFY2(f.colori() == states[i], qPrintable(QStringLiteral("redo to state %1").arg(i)));
        }
    }

    // Two hundred changes over the largest region keep well under 50 MB.
    void historyKeepsWhatChanged()
    {
        const QImage drawing = forms::disegnoSuBianco(5, QSize(1600, 1234));
        const Regions regions = regionsOf(drawing);
        forms::Foglio f(drawing);
        const QPoint p = inside(regions, largestRegion(regions));
        for (int i = 0; i < 200; ++i)
            QVERIFY(!f.riempi(p, i % 2 ? kRed : kBlue).isEmpty());
        QVERIFY2(f.memoriaStoria() < 50u * 1024 * 1024, qPrintable(QString::number(f.memoriaStoria())));
        for (int i = 0; i < 200; ++i)
            QVERIFY(!f.annulla().isEmpty());
        QCOMPARE(f.colori().pixel(p), 0xffffffff);
    }
};

// On Qt's offscreen platform, screens of each density side by side; the first, where the
// windows of the other tests open, as the platform makes it on its own.
int main(int argc, char **argv)
{
    QTemporaryDir screens;
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && screens.isValid()) {
        QString list;
        int x = 0;
        for (size_t i = 0; i < std::size(kDensities); ++i) {
            const int side = i == 0 ? 800 : 1600;
            list += QStringLiteral(R"(%1{"name": "%2", "x": %3, "y": 0, "width": %4, "height": %4, "logicalDpi": %5, "logicalBaseDpi": 96})")
                            .arg(i == 0 ? "" : ", ").arg(i).arg(x).arg(side).arg(qRound(96 * kDensities[i]));
            x += side;
        }
        QFile config(screens.filePath(QStringLiteral("screens.json")));
        if (config.open(QIODevice::WriteOnly)
            && config.write(QStringLiteral(R"({"synchronousWindowSystemEvents": false, "windowFrameMargins": true, "screens": [%1]})")
                                    .arg(list).toUtf8())
                    > 0) {
            config.close();
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
        }
    }
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestColora test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_colora.moc"
