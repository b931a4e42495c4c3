// The two windows and the flow between them, driven through their controls with fake
// random numbers, screen and message box.
#include "board/board.h"
#include "fakes.h"
#include "app/preferences/settings.h"
#include "gamewindow.h"
#include "forms/form1.h"
#include "forms/form2.h"
#include "forms/impostazioni.h"
#include "forms/theme.h"
#include "pictures/catalogue.h"
#include "runtime/application.h"
#include "program.h"
#include "surface.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QWindow>
#include <QTest>

#include <array>
#include <random>
#include <set>

using rt::Integer;

namespace {

Form2 &chooser()
{
    return rt::instance<Form2>();
}

// Picture n is drawn when the next random number is r.
float numberForPicture(int n)
{
    return float((n - 1) / 10.0 + 0.05);
}

// What shows and what the round is: a later event must change none of it.
struct Scene
{
    bool gameLoaded = false, chooserLoaded = false;
    const rt::FormWindow *gameWindow = nullptr, *chooserWindow = nullptr;
    QString caption;
    Integer knocked = 0;
    std::vector<bool> standing, enabled;
    QImage gameShows, chooserShows;
    bool operator==(const Scene &) const = default;
};

Scene scene()
{
    Scene s;
    s.gameLoaded = game().isLoaded();
    s.chooserLoaded = chooser().isLoaded();
    if (s.gameLoaded) {
        Form1 &f = game();
        s.gameWindow = &f.window();
        s.caption = f.Label3->Caption();
        s.knocked = f.board.Abbattuti;
        for (Integer k = 1; k <= f.board.bricks(); ++k) {
            s.standing.push_back(!f.gravicchio.Item(k).isHidden());
            s.enabled.push_back(f.gravicchio.Item(k).isEnabled());
        }
        s.gameShows = tests::grabClient(f.window());
    }
    if (s.chooserLoaded) {
        s.chooserWindow = &chooser().window();
        s.chooserShows = tests::grabClient(chooser().window());
    }
    return s;
}

// Sends one kind of event to a widget, as Qt would deliver it, at the widget's centre.
void sendEvent(QWidget *w, const QString &event)
{
    const QPointF at = QRectF(w->rect()).center();
    const QPointF global = w->mapToGlobal(at);
    const auto mouse = [&](QEvent::Type type, Qt::MouseButtons buttons) {
        QMouseEvent e(type, at, global, Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    if (event == "press") {
        mouse(QEvent::MouseButtonPress, Qt::LeftButton);
    } else if (event == "click") {
        mouse(QEvent::MouseButtonPress, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, Qt::NoButton);
    } else if (event == "double click") {
        mouse(QEvent::MouseButtonPress, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, Qt::NoButton);
        mouse(QEvent::MouseButtonDblClick, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, Qt::NoButton);
    } else if (event == "paint") {
        w->grab();
    } else if (event == "timer") {
        QTimerEvent e(1);
        QApplication::sendEvent(w, &e);
    } else if (event == "close") {
        QCloseEvent e;
        QApplication::sendEvent(w, &e);
    } else if (event == "typed coordinates") {
        // Every coordinate of a wall, letter then number: one of them is the target's.
        for (const char row : QByteArray("abcde"))
            for (const char column : QByteArray("12345"))
                for (const char key : { row, column }) {
                    QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(key)));
                    QApplication::sendEvent(w, &e);
                }
    } else {
        QFAIL(qPrintable("unknown event " + event));
    }
}

} // namespace

class TestForms : public QObject
{
    Q_OBJECT
    Integer flag = 0;
    std::unique_ptr<FakeServices> fakes;

    void openGame(Integer theme, int picture = 0)
    {
        flag = theme;
        if (picture)
            fakes->random.script.push_back(numberForPicture(picture));
        rt::dispatch([] { game().Show(); });
        QVERIFY(game().isLoaded());
    }

private slots:
    void init()
    {
        rt::settings() = {};
        fakes = std::make_unique<FakeServices>();
        flag = 0;
        forms::useThemeFlag(&flag);
        rt::resetProgram();
    }
    void cleanup()
    {
        game().Unload();
        chooser().Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fakes.reset();
        forms::useThemeFlag(nullptr);
        rt::resetProgram();
        rt::settings() = {};
        rt::setLockPolicy(nullptr);
        rt::setSettingsGesture(nullptr);
    }

    // Locked by the grown-up, neither window closes through its frame; unlocked, each does, and
    // the grown-up's choice counts from the moment it is made, with the window already open.
    void lockedWindowsDoNotClose_data()
    {
        QTest::addColumn<bool>("game");
        QTest::addColumn<bool>("lockedWhenShown");
        QTest::addColumn<bool>("lockedWhenClosed");
        QTest::newRow("chooser locked") << false << true << true;
        QTest::newRow("chooser unlocked") << false << false << false;
        QTest::newRow("chooser locked meanwhile") << false << false << true;
        QTest::newRow("game locked") << true << true << true;
        QTest::newRow("game unlocked") << true << false << false;
        QTest::newRow("game unlocked meanwhile") << true << true << false;
    }
    void lockedWindowsDoNotClose()
    {
        QFETCH(bool, game);
        QFETCH(bool, lockedWhenShown);
        QFETCH(bool, lockedWhenClosed);
        // The rules the program puts in force as it starts.
        Impostazioni::installa();
        rt::settings().bloccato = lockedWhenShown;
        if (game)
            openGame(-1, 3);
        else
            rt::dispatch([] { chooser().Show(); });
        rt::Form &form = game ? static_cast<rt::Form &>(::game()) : chooser();
        QVERIFY(form.isLoaded());
        QCOMPARE(form.window().isFullScreen(), lockedWhenShown);
        rt::settings().bloccato = lockedWhenClosed;
        sendEvent(&form.window(), "close");
        QCOMPARE(form.isLoaded(), lockedWhenClosed);
        QCOMPARE(rt::programEnded(), !lockedWhenClosed);
    }

    // Printing switched off by the grown-up greys the command from the next round on.
    void printingNotAllowed()
    {
        openGame(-1, 3);
        auto *print = game().window().findChild<QAction *>("mnustampa");
        QVERIFY(print && print->isEnabled());
        rt::settings().stampa = false;
        QVERIFY(print->isEnabled());
        rt::dispatch([] { game().mnunuovo_Click(); });
        rt::dispatch([] { chooser().Command1_Click(); });
        print = game().window().findChild<QAction *>("mnustampa");
        QVERIFY(print && !print->isEnabled());
        print->trigger();
        QVERIFY(fakes->printer.pages.empty());
    }

    // Without a picture: a 5 x 4 wall over the empty 500 x 375 picture area.
    void layoutWithoutPicture()
    {
        openGame(0);
        Form1 &f = game();
        QVERIFY(f.Image1->Picture().isNull());
        QCOMPARE(f.Image1->pixelGeometry(), QRectF(96, 80, 500, 375));
        QCOMPARE(int(f.board.Colonne), 5);
        QCOMPARE(int(f.board.Righe), 4);
        const double lefts[] = { 96, 196, 296, 396, 496 }, tops[] = { 80, 173.75, 267.5, 361.25 };
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 5; ++c) {
                const rt::ImageControl &b = f.gravicchio.Item(Integer(r * 5 + c + 1));
                QCOMPARE(b.pixelGeometry(), QRectF(lefts[c], tops[r], 100, 93.75));
                QCOMPARE(b.Tag(), QString(QChar('A' + r)) + QString::number(c + 1));
            }
        for (int i = 1; i <= 5; ++i) {
            QCOMPARE(f.Num.Item(Integer(i)).Left(), 112.5 + (i - 1) * 100);
            QCOMPARE(f.Num.Item(Integer(i)).Top(), 32.0);
            QCOMPARE(f.Num.Item(Integer(i)).Caption(), QString::number(i));
        }
        for (int i = 1; i <= 4; ++i) {
            QCOMPARE(f.Lett.Item(Integer(i)).Left(), 56.0);
            QCOMPARE(f.Lett.Item(Integer(i)).Top(), 100.5 + (i - 1) * 93.75);
            QCOMPARE(f.Lett.Item(Integer(i)).Caption(), QString(QChar('A' + i - 1)));
        }
        QCOMPARE(f.Label3->Left(), 646.0);
        QCOMPARE(f.Label3->Top(), 216.0);
    }

    void layoutWithPicture_data()
    {
        QTest::addColumn<int>("picture");
        QTest::addColumn<QString>("letters");
        QTest::addColumn<int>("numbers");
        QTest::addColumn<double>("labelLeft");
        QTest::newRow("portrait 3") << 3 << "ABCDE" << 4 << 96.0 + 281 + 50;
        QTest::newRow("landscape 1") << 1 << "ABCD" << 5 << 96.0 + 459 + 50;
        QTest::newRow("widest 5") << 5 << "ABCD" << 5 << 719.0;
    }
    void layoutWithPicture()
    {
        QFETCH(int, picture);
        QFETCH(QString, letters);
        QFETCH(int, numbers);
        QFETCH(double, labelLeft);
        openGame(-1, picture);
        Form1 &f = game();
        QCOMPARE(int(f.NumImmagine), picture);
        QCOMPARE(f.Image1->pixelGeometry().size(), QSizeF(pictures::colouringPictureSize(Integer(picture))));
        QCOMPARE(f.Lett.count() - 1, int(letters.size()));
        for (int i = 1; i <= letters.size(); ++i)
            QCOMPARE(f.Lett.Item(Integer(i)).Caption(), letters.mid(i - 1, 1));
        QCOMPARE(f.Num.count() - 1, numbers);
        QCOMPARE(f.Label3->Left(), labelLeft);
    }

    // When the window first shows: the templates hidden, a real coordinate in the label,
    // one brick to click, and every pixel of the picture under a brick.
    void firstShowHidesThePicture()
    {
        openGame(-1, 7);
        Form1 &f = game();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window()));
        QVERIFY(f.gravicchio.Item(0).isHidden());
        QVERIFY(f.Lett.Item(0).isHidden());
        QVERIFY(f.Num.Item(0).isHidden());
        QVERIFY(f.Label3->Caption() != "A%");
        QCOMPARE(clickableBricks(), 1);
        const QImage shot = tests::grabClient(f.window()).convertToFormat(QImage::Format_RGB32);
        const QRect area = f.Image1->geometry();
        int white = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                white += (shot.pixel(x, y) & 0xffffff) == 0xffffff;
        QCOMPARE(white, 0);
        // The template's design place shows a real brick, not the template.
        QWidget *atTemplate = f.window().surface()->childAt(161, 249);
        QVERIFY(atTemplate != &f.gravicchio.Item(0));
    }

    void pressOnAnotherBrickDoesNothing()
    {
        openGame(0);
        Form1 &f = game();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window()));
        const rt::ImageControl &target = namedBrick();
        const QString caption = f.Label3->Caption();
        const QImage before = tests::grabClient(f.window());
        for (Integer k = 1; k <= f.board.bricks(); ++k)
            if (&f.gravicchio.Item(k) != &target)
                clickAt(centreOf(f.gravicchio.Item(k)));
        QCOMPARE(int(f.board.Abbattuti), 0);
        QCOMPARE(f.Label3->Caption(), caption);
        QCOMPARE(clickableBricks(), 1);
        QVERIFY(!target.isHidden());
        QCOMPARE(tests::grabClient(f.window()), before);
    }

    void wholeRoundByClicks_data()
    {
        QTest::addColumn<int>("picture");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::newRow("no picture") << 0 << 3 << 5 << 4;
        QTest::newRow("portrait") << 8 << 3 << 4 << 5;
        QTest::newRow("landscape") << 10 << 3 << 5 << 4;
        QTest::newRow("level 1 portrait") << 3 << 1 << 2 << 2;
        QTest::newRow("level 2 landscape") << 5 << 2 << 3 << 2;
        QTest::newRow("level 4 portrait") << 6 << 4 << 6 << 7;
        QTest::newRow("level 5 portrait") << 7 << 5 << 7 << 8;
        QTest::newRow("level 5 landscape") << 5 << 5 << 8 << 7;
    }
    void wholeRoundByClicks()
    {
        QFETCH(int, picture);
        QFETCH(int, level);
        QFETCH(int, columns);
        QFETCH(int, rows);
        rt::settings().livello = level;
        openGame(picture ? -1 : 0, picture);
        Form1 &f = game();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window()));
        QCOMPARE(int(f.board.Colonne), columns);
        QCOMPARE(int(f.board.Righe), rows);
        // The wall covers the picture exactly, and every row and column has its letter or number.
        const QRectF picture1 = f.Image1->pixelGeometry();
        const QRectF last = f.gravicchio.Item(f.board.bricks()).pixelGeometry();
        QVERIFY(qAbs(last.right() - picture1.right()) < 1 && qAbs(last.bottom() - picture1.bottom()) < 1);
        QCOMPARE(f.Lett.Item(Integer(rows)).Caption(), QString(QChar('A' + rows - 1)));
        QCOMPARE(f.Num.Item(Integer(columns)).Caption(), QString::number(columns));
        const int n = f.board.bricks();
        for (int i = 0; i < n; ++i) {
            QCOMPARE(fakes->messages.shown.size(), size_t(0));
            QCOMPARE(clickableBricks(), 1);
            clickAt(centreOf(namedBrick()));
            QCOMPARE(int(f.board.Abbattuti), i + 1);
        }
        QCOMPARE(fakes->messages.shown.size(), size_t(1));
        QCOMPARE(fakes->messages.shown[0].title, QStringLiteral("WOW!"));
        QVERIFY(fakes->messages.shown[0].text.startsWith("Complimenti! Hai abbattuto il muro.\r\n"));
        for (Integer k = 1; k <= n; ++k)
            QVERIFY(f.gravicchio.Item(k).isHidden());
        QCOMPARE(f.Label3->Caption(), namedBrick().Tag());
        QVERIFY(!f.Label3->isHidden());
    }

    // The "WOW!" box opens over a window already drawn without the last brick: a child sees
    // the wall gone before the box covers it, however busy the machine.
    void lastBrickSeenGoneBeforeTheBox()
    {
        rt::settings().livello = 1;
        openGame(-1, 3);
        Form1 &f = game();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window()));
        while (f.board.Abbattuti < f.board.bricks() - 1)
            clickAt(centreOf(namedBrick()));
        QApplication::processEvents();
        rt::ImageControl &last = namedBrick();
        const QRect where(last.mapTo(&f.window(), QPoint(0, 0)), last.size());
        // Paint events reaching the window where the last brick stood, from the moment it falls.
        struct PaintsOver : QObject
        {
            QWidget *window;
            QRect where;
            int count = 0;
            bool eventFilter(QObject *watched, QEvent *event) override
            {
                auto *widget = qobject_cast<QWidget *>(watched);
                if (event->type() == QEvent::Paint && widget && widget->window() == window) {
                    const QRect region = static_cast<QPaintEvent *>(event)->rect();
                    count += QRect(widget->mapTo(window, region.topLeft()), region.size()).intersects(where);
                }
                return false;
            }
        } paints;
        paints.window = &f.window();
        paints.where = where;
        int paintedBeforeTheBox = -1;
        bool brickHidden = false;
        fakes->messages.onShow = [&](QWidget *) {
            paintedBeforeTheBox = paints.count;
            brickHidden = last.isHidden();
        };
        qApp->installEventFilter(&paints);
        clickAt(centreOf(last));
        qApp->removeEventFilter(&paints);
        QCOMPARE(fakes->messages.shown.size(), size_t(1));
        QVERIFY(brickHidden);
        QVERIFY2(paintedBeforeTheBox > 0, "the box opened over a window still showing the last brick");
        fakes->messages.onShow = nullptr;
    }

    // The real "WOW!" box: modal over the game, it shows its Italian words whole, and keys and
    // clicks for the game window go nowhere until it is answered; then the same key works.
    void wowBoxIsModal()
    {
        fakes.reset();
        rt::MessageBoxService *standardBox = rt::services().messageBox;
        fakes = std::make_unique<FakeServices>();
        rt::services().messageBox = standardBox;
        rt::settings().livello = 1;
        openGame(-1, 3);
        Form1 &f = game();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window()));
        while (f.board.Abbattuti < f.board.bricks() - 1)
            clickAt(centreOf(namedBrick()));
        QWindow *gameWindow = f.window().windowHandle();
        QVERIFY(gameWindow);
        const QPoint lastBrick = centreOf(namedBrick());

        // Whether the window system's input to the game window is held back, as Qt tells it.
        struct Blocked : QObject
        {
            bool now = false;
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::WindowBlocked)
                    now = true;
                else if (event->type() == QEvent::WindowUnblocked)
                    now = false;
                return false;
            }
        } blocked;
        f.window().installEventFilter(&blocked);

        QString title, text;
        bool modal = false, blockedWhileUp = false, gameStillThere = false, chooserOpened = true, answered = false;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            poll.stop();
            title = box->windowTitle();
            text = box->text();
            modal = box->windowModality() == Qt::ApplicationModal && QGuiApplication::modalWindow() == box->windowHandle();
            blockedWhileUp = blocked.now;
            // The menu's key and presses on the window, as the window system gives them.
            QTest::keyClick(gameWindow, Qt::Key_N, Qt::AltModifier);
            QTest::mouseClick(gameWindow, Qt::LeftButton, {}, lastBrick);
            QCoreApplication::processEvents();
            gameStillThere = game().isLoaded() && game().window().isVisible();
            chooserOpened = chooser().isLoaded();
            answered = true;
            box->button(QMessageBox::Ok)->click();
        });
        poll.start();
        QTimer::singleShot(10000, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                box->reject();
        });
        clickAt(centreOf(namedBrick()));
        QVERIFY2(answered, "no modal box showed at the end of the round");
        QCOMPARE(title, QStringLiteral("WOW!"));
        QCOMPARE(text, QStringLiteral("Complimenti! Hai abbattuto il muro.\nOra puoi stampare il disegno o "
                                      "proseguire\ncon una nuova immagine."));
        QVERIFY(modal);
        QVERIFY2(blockedWhileUp, "the game window was not blocked while the box was up");
        QVERIFY2(gameStillThere && !chooserOpened, "the game window took input while the box was up");
        // Once the box is answered, the game window takes input again.
        QTRY_VERIFY(!blocked.now);
        f.window().removeEventFilter(&blocked);
    }

    void chooserIsCentred_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QPoint>("corner");
        // A 428 x 283 client with this frame is 436 x 310 outside.
        QTest::newRow("800 x 600") << QSize(800, 600) << QPoint(182, 145);
        QTest::newRow("1920 x 1080") << QSize(1920, 1080) << QPoint(742, 385);
        QTest::newRow("smaller than the window") << QSize(400, 300) << QPoint(-18, -5);
    }
    void chooserIsCentred()
    {
        QFETCH(QSize, screen);
        QFETCH(QPoint, corner);
        fakes->screen.size = screen;
        fakes->screen.margins = QMargins(4, 23, 4, 4);
        rt::dispatch([] { chooser().Show(); });
        QCOMPARE(chooser().Width(), 436.f * 15);
        QCOMPARE(chooser().Height(), 310.f * 15);
        QCOMPARE(chooser().window().frameGeometry().topLeft(), corner);
    }

    // Where the frame is known only once the window shows, the chooser is centred again
    // then, frame included, and only once: later changes of the frame leave it in place.
    void chooserIsCentredOnceTheFrameIsKnown_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QPoint>("corner");
        // A 428 x 283 client in a frame of 1, 24, 1, 1 is 430 x 308 outside.
        QTest::newRow("800 x 600") << QSize(800, 600) << QPoint(185, 146);
        QTest::newRow("1920 x 1080") << QSize(1920, 1080) << QPoint(745, 386);
    }
    void chooserIsCentredOnceTheFrameIsKnown()
    {
        QFETCH(QSize, screen);
        QFETCH(QPoint, corner);
        fakes->screen.size = screen;
        fakes->screen.margins = QMargins(1, 24, 1, 1);
        fakes->screen.frameOnceShown = true;
        rt::dispatch([] { chooser().Show(); });
        rt::FormWindow &w = chooser().window();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_COMPARE(w.frameGeometry().topLeft(), corner);
        QCOMPARE(chooser().Width(), 430.f * 15);
        // A frame that changes later moves nothing.
        fakes->screen.margins = QMargins(10, 40, 10, 10);
        w.resize(w.size() + QSize(1, 1));
        w.resize(w.size() - QSize(1, 1));
        QTest::qWait(50);
        QCOMPARE(w.frameGeometry().topLeft(), corner);
    }

    // "Album" and "Ambigue" are greyed out and out of reach of mouse and keyboard.
    void onlyColorMeIsOffered()
    {
        rt::dispatch([] { chooser().Show(); });
        Form2 &c = chooser();
        QVERIFY(QTest::qWaitForWindowActive(&c.window()));
        QVERIFY(c.Tema.Item(0).isEnabled());
        QVERIFY(!c.Tema.Item(1).isEnabled());
        QVERIFY(!c.Tema.Item(2).isEnabled());
        QTest::mouseClick(&c.Tema.Item(1), Qt::LeftButton);
        QTest::mouseClick(&c.Tema.Item(2), Qt::LeftButton);
        QCOMPARE(int(flag), 0);
        QCOMPARE(QApplication::focusWidget(), &c.Tema.Item(0));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), c.Command1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), &c.Tema.Item(0));
        QCOMPARE(int(flag), 0);
        QTest::mouseClick(&c.Tema.Item(0), Qt::LeftButton);
        QCOMPARE(int(flag), -1);
        QTest::mouseClick(&c.Tema.Item(0), Qt::LeftButton);
        QCOMPARE(int(flag), -1);
    }

    // "OK !" before any "Color Me" gives the empty 5 x 4 wall; after one "Color Me" every
    // later "OK !" gives a picture, whatever the reopened chooser shows.
    void themeFlagDecidesThePicture()
    {
        rt::dispatch([] { chooser().Show(); });
        QTest::mouseClick(chooser().Command1, Qt::LeftButton);
        QVERIFY(!chooser().isLoaded());
        QVERIFY(game().isLoaded());
        QVERIFY(game().Image1->Picture().isNull());
        QCOMPARE(int(game().board.bricks()), 20);

        // Through the menu item itself.
        game().window().findChild<QAction *>("mnunuovo")->trigger();
        QVERIFY(chooser().isLoaded());
        QVERIFY(!chooser().Tema.Item(0).isChecked());
        QTest::mouseClick(&chooser().Tema.Item(0), Qt::LeftButton);
        QTest::mouseClick(chooser().Command1, Qt::LeftButton);
        QVERIFY(!game().Image1->Picture().isNull());

        for (int again = 0; again < 3; ++again) {
            rt::dispatch([] { game().mnunuovo_Click(); });
            QVERIFY(!chooser().Tema.Item(0).isChecked());
            QTest::mouseClick(chooser().Command1, Qt::LeftButton);
            QVERIFY(!game().Image1->Picture().isNull());
            QVERIFY(game().NumImmagine >= 1 && game().NumImmagine <= 10);
        }
        QVERIFY(!rt::programEnded());
    }

    // Each of the ten pictures is as likely as any other: the pictures of many rounds, drawn
    // from a fixed pseudo-random sequence of the kind the program uses (24-bit numbers below
    // one), pass a chi-square test over the ten. A draw that favours or never reaches a
    // picture (rounding r x 10 instead of its integer part, 9 instead of 10) fails it at once.
    void everyPictureEquallyLikely()
    {
        struct Seeded : rt::RandomService
        {
            std::mt19937 engine { 20261214u };
            void randomize() override {}
            float next() override { return float(engine() >> 8) / 16777216.0f; }
        } seeded;
        rt::services().random = &seeded;
        flag = -1;
        constexpr int rounds = 1000;
        std::array<int, 11> seen {};
        for (int i = 0; i < rounds; ++i) {
            rt::dispatch([] { game().Load(); });
            const int n = game().NumImmagine;
            QVERIFY2(n >= 1 && n <= 10, qPrintable(QString("picture %1 drawn").arg(n)));
            ++seen[size_t(n)];
            QCOMPARE(game().Image1->pixelGeometry().size(), QSizeF(pictures::colouringPictureSize(Integer(n))));
            game().Unload();
        }
        const double expected = rounds / 10.0;
        double chiSquare = 0;
        for (int n = 1; n <= 10; ++n)
            chiSquare += (seen[size_t(n)] - expected) * (seen[size_t(n)] - expected) / expected;
        // 27.88 is the 0.1 % point of chi-square with nine degrees of freedom.
        QVERIFY2(chiSquare < 27.88, qPrintable(QString("chi-square %1 over the ten pictures").arg(chiSquare)));
        rt::services().random = &fakes->random;
    }

    // Every round starts its random numbers afresh: the program's own generator, asked once
    // per round, never gives two rounds the same picture and order of targets, and it is
    // asked exactly once per round.
    void eachRoundDrawsAfresh()
    {
        fakes.reset();
        rt::RandomService *standard = rt::services().random;
        fakes = std::make_unique<FakeServices>();
        // The sequence of each round: its picture, then its targets as they are named.
        const auto round = [&] {
            std::vector<QString> drawn;
            rt::dispatch([] { game().Show(); });
            Form1 &f = game();
            drawn.push_back(QString::number(f.NumImmagine));
            while (f.board.Abbattuti < f.board.bricks()) {
                drawn.push_back(namedBrick().Tag());
                clickAt(centreOf(namedBrick()));
            }
            game().Unload();
            return drawn;
        };
        flag = -1;
        rt::settings().livello = 5;
        std::set<std::vector<QString>> rounds;
        for (int i = 0; i < 3; ++i) {
            const int before = fakes->random.randomizeCalls;
            fakes->random.script.push_back(numberForPicture(1));
            round();
            QCOMPARE(fakes->random.randomizeCalls, before + 1);
        }
        rt::services().random = standard;
        for (int i = 0; i < 3; ++i)
            QVERIFY2(rounds.insert(round()).second, "two rounds drew the same picture and targets");
        rt::services().random = &fakes->random;
    }

    // The themes "Album" and "Ambigue" are greyed again each time the chooser comes back
    // through "Nuova immagine", and still do nothing when clicked.
    void otherThemesGreyAfterNewPicture()
    {
        rt::dispatch([] { chooser().Show(); });
        QTest::mouseClick(&chooser().Tema.Item(0), Qt::LeftButton);
        QTest::mouseClick(chooser().Command1, Qt::LeftButton);
        for (int again = 0; again < 2; ++again) {
            QVERIFY(game().isLoaded());
            game().window().findChild<QAction *>("mnunuovo")->trigger();
            Form2 &c = chooser();
            QVERIFY(c.isLoaded());
            QVERIFY(QTest::qWaitForWindowExposed(&c.window()));
            QVERIFY(c.Tema.Item(0).isEnabled());
            for (Integer k : { Integer(1), Integer(2) }) {
                QVERIFY(!c.Tema.Item(k).isEnabled());
                QTest::mouseClick(&c.Tema.Item(k), Qt::LeftButton);
                QVERIFY(!c.Tema.Item(k).isChecked());
            }
            QCOMPARE(int(flag), -1);
            QTest::mouseClick(c.Command1, Qt::LeftButton);
        }
    }

    void closingTheChooserAtTheStartEndsTheProgram()
    {
        rt::dispatch([] { chooser().Show(); });
        chooser().window().close();
        QVERIFY(rt::programEnded());
        QCOMPARE(rt::exitStatus(), 0);
        QVERIFY(!game().isLoaded());
    }

    // Qt may still deliver input to a window after its form was unloaded, until the window
    // is deleted: a click in the same burst as "Nuova immagine" or "OK !", say. Such events
    // reach no handler: the program goes on, no box shows, and the windows loaded since,
    // a new load of the same form included, are left exactly as they were.
    void eventsForAnUnloadedFormAreDropped_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("event");
        QTest::addColumn<bool>("reloaded"); // the form was loaded again since
        const QStringList gameControls { "surface",      "target brick", "other brick", "picture",
                                         "target label", "row letter",   "window" };
        const QStringList chooserControls { "surface", "Color Me", "Album", "OK !", "window" };
        const QStringList events { "press", "click", "double click", "paint", "timer", "close" };
        for (const bool reloaded : { false, true }) {
            const QString when = reloaded ? QStringLiteral("reloaded since") : QStringLiteral("unloaded");
            for (const QString &form : { QStringLiteral("game"), QStringLiteral("chooser") }) {
                for (const QString &control : form == "game" ? gameControls : chooserControls)
                    for (const QString &event : events)
                        QTest::addRow("%s, %s: %s %s", qPrintable(when), qPrintable(form), qPrintable(event),
                                      qPrintable(control))
                                << form << control << event << reloaded;
                QTest::addRow("%s, %s: typed coordinates", qPrintable(when), qPrintable(form))
                        << form << "window" << "typed coordinates" << reloaded;
            }
            for (const QString &command : { QStringLiteral("mnunuovo"), QStringLiteral("mnustampa"), QStringLiteral("mnuscheda"),
                                            QStringLiteral("mnuvoce") })
                QTest::addRow("%s, game: menu command %s", qPrintable(when), qPrintable(command))
                        << "game" << command << "trigger" << reloaded;
        }
    }
    void eventsForAnUnloadedFormAreDropped()
    {
        QFETCH(QString, form);
        QFETCH(QString, control);
        QFETCH(QString, event);
        QFETCH(bool, reloaded);
        const auto ok = [] { QTest::mouseClick(chooser().Command1, Qt::LeftButton); };
        const auto newPicture = [] { game().window().findChild<QAction *>("mnunuovo")->trigger(); };

        rt::dispatch([] { chooser().Show(); });
        QTest::mouseClick(&chooser().Tema.Item(0), Qt::LeftButton);
        QPointer<QObject> target;
        if (form == "chooser") {
            Form2 &c = chooser();
            if (control == "surface")
                target = c.window().surface();
            else if (control == "Color Me")
                target = &c.Tema.Item(0);
            else if (control == "Album")
                target = &c.Tema.Item(1);
            else if (control == "OK !")
                target = c.Command1;
            else
                target = &c.window();
            ok();
            if (reloaded)
                newPicture();
        } else {
            ok();
            Form1 &g = game();
            if (control == "surface") {
                target = g.window().surface();
            } else if (control == "target brick") {
                target = &namedBrick();
            } else if (control == "other brick") {
                for (Integer k = 1; k <= g.board.bricks(); ++k)
                    if (!g.gravicchio.Item(k).isEnabled())
                        target = &g.gravicchio.Item(k);
            } else if (control == "picture") {
                target = g.Image1;
            } else if (control == "target label") {
                target = g.Label3;
            } else if (control == "row letter") {
                target = &g.Lett.Item(1);
            } else if (control == "window") {
                target = &g.window();
            } else {
                target = g.window().findChild<QAction *>(control);
            }
            newPicture();
            if (reloaded)
                ok();
        }
        QVERIFY(!rt::programEnded());
        QCOMPARE(form == "game" ? game().isLoaded() : chooser().isLoaded(), reloaded);
        QVERIFY2(target, "the unloaded window is still waiting for deletion");
        const Scene before = scene();

        if (auto *action = qobject_cast<QAction *>(target.data()))
            action->trigger();
        else
            sendEvent(qobject_cast<QWidget *>(target.data()), event);

        QVERIFY(!rt::programEnded());
        QVERIFY(fakes->messages.shown.empty());
        QVERIFY(fakes->printer.pages.empty());
        QVERIFY(fakes->speech.wanted);
        QVERIFY(scene() == before);
    }

    // Every item of the game window's menu bar stays in sight on one row, whatever the
    // desktop's font: for a larger one the window widens beyond its design, its client area
    // keeping the design's size, centred; a caption that grows later widens it again.
    void menuBarKeptWhole_data()
    {
        QTest::addColumn<int>("points");
        QTest::newRow("the default font") << 0;
        QTest::newRow("a desktop's large font") << 16;
    }
    void menuBarKeptWhole()
    {
        QFETCH(int, points);
        const QFont before = QApplication::font("QMenuBar");
        const auto restore = qScopeGuard([&before] { QApplication::setFont(before, "QMenuBar"); });
        if (points) {
            QFont big = before;
            big.setPointSize(points);
            QApplication::setFont(big, "QMenuBar");
        }
        openGame(-1);
        rt::FormWindow &w = game().window();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QMenuBar *bar = w.menuBar();
        const auto inSight = [bar] {
            QString hidden;
            const QList<QAction *> items = bar->actions();
            const int top = bar->actionGeometry(items.first()).top();
            for (QAction *item : items) {
                const QRect at = bar->actionGeometry(item);
                if (at.isEmpty() || at.right() >= bar->width() || at.top() != top)
                    hidden += item->text() + QLatin1Char(' ');
            }
            return hidden;
        };
        QCOMPARE(inSight(), QString());
        if (points)
            QVERIFY2(w.width() > 792, qPrintable(QString::number(w.width())));
        else
            QCOMPARE(w.width(), 792);
        const QWidget &client = *w.surface();
        QCOMPARE(client.size(), QSize(792, 554));
        QVERIFY(std::abs(2 * client.x() - (client.parentWidget()->width() - 792)) <= 1);

        game().mnuvoce->setText(game().mnuvoce->text() + QStringLiteral(" - una didascalia molto più lunga"));
        QTRY_COMPARE(inSight(), QString());
        QCOMPARE(client.size(), QSize(792, 554));
    }

    // "Nuova immagine" in the middle of a round drops it; the next round starts from scratch.
    void newPictureMidRoundStartsAfresh()
    {
        openGame(-1, 2);
        clickAt(centreOf(namedBrick()));
        clickAt(centreOf(namedBrick()));
        QCOMPARE(int(game().board.Abbattuti), 2);
        QPointer<rt::FormWindow> oldWindow = &game().window();
        rt::dispatch([] { game().mnunuovo_Click(); });
        QVERIFY(!rt::programEnded());
        QVERIFY(!game().isLoaded());
        QVERIFY(chooser().window().isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(oldWindow.isNull());

        fakes->random.script.push_back(numberForPicture(6));
        QTest::mouseClick(chooser().Command1, Qt::LeftButton);
        Form1 &f = game();
        QCOMPARE(int(f.board.Abbattuti), 0);
        QCOMPARE(int(f.board.bricks()), 20);
        QCOMPARE(int(f.board.Colonne), 4);
        QCOMPARE(f.gravicchio.count(), 21);
        QCOMPARE(clickableBricks(), 1);
        for (Integer k = 1; k <= 20; ++k)
            QVERIFY(!f.gravicchio.Item(k).isHidden());
        f.window().close();
        QVERIFY(rt::programEnded());
        QCOMPARE(rt::exitStatus(), 0);
    }
};

QTEST_MAIN(TestForms)
#include "tst_forms.moc"
