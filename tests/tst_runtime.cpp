// The form services: control arrays, fractional geometry, the life of a form, the end of the
// program, mouse routing, window placement in twips, random numbers and the failure report.
#include "failures.h"
#include "runtime/application.h"
#include "program.h"
#include "runtime/controlarray.h"
#include "runtime/controls.h"
#include "runtime/platform/desktop.h"
#include "runtime/form.h"
#include "app/preferences/language.h"
#include "runtime/services.h"
#include "runtime/surface/overlay.h"
#include "surface.h"

#include <QApplication>
#include <QExposeEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using rt::Integer;

namespace {

// A form with an image array, a label and a record of what reached it.
class TestForm : public rt::Form
{
public:
    rt::ControlArray<rt::ImageControl> images;
    rt::LabelControl *label = nullptr;
    rt::Picture picture;
    int loads = 0;
    int member = 0; // kept across unload and load
    std::vector<Integer> clicks;
    struct Press
    {
        Integer button, shift;
        float x, y;
    };
    std::vector<Press> presses;
    std::function<void()> onLoad;
    bool wish = false; // full screen wanted
    bool lock = false; // windows locked, as the game says through the lock policy

protected:
    bool wantsFullScreen() const override { return wish; }
    void createDesign(rt::FormWindow &w) override
    {
        auto *surface = new QWidget;
        w.setCentralWidget(surface);
        auto *image = new rt::ImageControl(surface);
        image->setGeometry(10, 10, 50, 40);
        image->setStretch(true);
        image->setPicture(picture);
        image->setTag(QStringLiteral("design"));
        image->hide();
        images.attach(0, image);
        images.onClick([this](Integer i) { clicks.push_back(i); });
        label = new rt::LabelControl(surface);
        label->setGeometry(200, 10, 50, 30);
        label->setText(QStringLiteral("L"));
        w.finishDesign(QSize(300, 200));
    }
    void releaseDesign() override
    {
        images.clear();
        label = nullptr;
    }
    void Form_Load() override
    {
        ++loads;
        window().ScaleMode = 3;
        if (onLoad)
            onLoad();
    }
    void Form_MouseDown(Integer button, Integer shift, float x, float y) override
    {
        presses.push_back({ button, shift, x, y });
    }
};

// The pointer's way through a quick double click at first and then at second (client
// points): a click, then Qt's double-click event and a release, each going to whatever
// widget shows at that point.
void doubleClick(QWidget *surface, QPoint first, QPoint second)
{
    const auto under = [surface](QPoint at) {
        QWidget *w = surface->childAt(at);
        return w ? w : surface;
    };
    QWidget *target = under(first);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(surface, first));
    target = under(second);
    QTest::mouseDClick(target, Qt::LeftButton, {}, target->mapFrom(surface, second));
    QTest::mouseRelease(target, Qt::LeftButton, {}, target->mapFrom(surface, second));
}

// Paints the whole client area black over every control, as a surface fill would.
void blacken(rt::FormWindow &w)
{
    const QImage client = tests::grabClient(w);
    QImage layer(client.size(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(client.devicePixelRatio());
    layer.fill(Qt::black);
    tests::paintOver(w, layer, QRegion(layer.rect()));
}

bool blackAt(rt::FormWindow &w, QPoint at)
{
    const QImage client = tests::grabClient(w);
    return (client.pixel(at * client.devicePixelRatio()) & 0xffffff) == 0;
}

// The window system tells the window that this part of its client area (client pixels) was
// uncovered.
void exposeClient(rt::FormWindow &w, const QRect &client)
{
    const qreal ratio = w.devicePixelRatioF();
    const QRect native(QRectF(QRectF(client).translated(w.surface()->mapTo(&w, QPoint(0, 0))).topLeft() * ratio,
                              QSizeF(client.size()) * ratio)
                               .toAlignedRect());
    QExposeEvent expose { QRegion(native) };
    QCoreApplication::sendEvent(w.windowHandle(), &expose);
}

struct FakeScreen : rt::ScreenService
{
    QSize size { 800, 600 };
    QMargins margins { 4, 23, 4, 4 };
    QSize screenSize() const override { return size; }
    QMargins frameMargins(const QWidget *) const override { return margins; }
};

} // namespace

class TestRuntime : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;
    rt::Picture picture;

private slots:
    void initTestCase()
    {
        QImage img(20, 20, QImage::Format_RGB32);
        img.fill(QColor(250, 200, 40));
        QVERIFY(img.save(dir.filePath("tile.png")));
        picture = rt::Picture::fromImage(dir.filePath("tile.png"));
    }
    void init() { rt::resetProgram(); }
    void cleanup()
    {
        rt::restoreDefaultServices();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void controlArrayLoadsCopiesAndChecksBounds()
    {
        TestForm form;
        form.picture = picture;
        form.Load();
        rt::ImageControl &copy = form.images.Load(1);
        QCOMPARE(&form.images.Item(1), &copy);
        QVERIFY(copy.isHidden());
        QVERIFY(copy.Stretch());
        QCOMPARE(copy.Picture(), picture);
        QCOMPARE(copy.pixelGeometry(), QRectF(10, 10, 50, 40));
        QCOMPARE(copy.Tag(), QStringLiteral("design"));
        QCOMPARE(copy.parentWidget(), form.images.Item(0).parentWidget());
        QCOMPARE(failureOf([&] { form.images.Item(2); }), int(rt::FailureKind::SubscriptOutOfRange));
        QCOMPARE(failureOf([&] { form.images.Item(-1); }), int(rt::FailureKind::SubscriptOutOfRange));
        QCOMPARE(failureOf([&] { form.images.Load(1); }), int(rt::FailureKind::CallFailed));
        form.Unload();
    }

    // Bricks of 93.75 pixels laid edge to edge cover every pixel of their row.
    void fractionalGeometryLeavesNoGap()
    {
        TestForm form;
        form.picture = picture;
        form.Load();
        QRegion covered;
        for (Integer i = 1; i <= 5; ++i) {
            rt::ImageControl &b = form.images.Load(i);
            b.setWidth(100);
            b.setHeight(93.75);
            b.setLeft(96 + (i - 1) * b.Width());
            b.setTop(80 + (i - 1) * b.Height());
            QCOMPARE(b.Top(), 80 + (i - 1) * 93.75);
            covered |= QRect(0, b.geometry().top(), 1, b.geometry().height());
        }
        QCOMPARE(covered, QRegion(0, 80, 1, 469));
        form.Unload();
    }

    void unloadKeepsMembersAndReloadStartsFromDesign()
    {
        TestForm form;
        form.picture = picture;
        form.Load();
        form.member = 42;
        form.images.Load(1);
        form.images.Load(2);
        QPointer<rt::ImageControl> loaded = &form.images.Item(2);
        QPointer<rt::FormWindow> window = &form.window();
        form.Unload();
        QVERIFY(!form.isLoaded());
        QCOMPARE(failureOf([&] { form.window(); }), int(rt::FailureKind::CallFailed));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());
        QVERIFY(loaded.isNull());
        QCOMPARE(form.member, 42);
        form.Show();
        QCOMPARE(form.loads, 2);
        QCOMPARE(form.images.count(), 1);
        QVERIFY(form.window().isVisible());
        form.Unload();
    }

    // Unloading one form and showing another in one handler never ends the program; the
    // program ends once the last form goes, with status 0.
    void programEndsWithTheLastForm()
    {
        TestForm a, b;
        rt::dispatch([&] { a.Show(); });
        rt::dispatch([&] {
            a.Unload();
            QVERIFY(!rt::Form::anyLoaded());
            b.Show();
        });
        QVERIFY(!rt::programEnded());
        QVERIFY(b.isLoaded());
        rt::dispatch([&] {
            b.Unload();
            a.Show();
        });
        QVERIFY(!rt::programEnded());
        a.window().close(); // through the frame
        QVERIFY(!a.isLoaded());
        QVERIFY(rt::programEnded());
        QCOMPARE(rt::exitStatus(), 0);
    }

    void pressesGoWhereTheyLand_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<int>("pressButton"); // 0: nothing reaches the surface
        QTest::addColumn<int>("pressShift");
        const QPoint onImage(30, 30), onLabel(220, 20), onSurface(150, 150);
        QTest::newRow("enabled image") << "enabled" << int(Qt::LeftButton) << 0 << onImage << 1 << 0 << 0;
        QTest::newRow("enabled image, right") << "enabled" << int(Qt::RightButton) << 0 << onImage << 0 << 0 << 0;
        QTest::newRow("disabled image") << "disabled" << int(Qt::LeftButton) << 0 << onImage << 0 << 0 << 0;
        QTest::newRow("hidden image") << "hidden" << int(Qt::LeftButton) << 0 << onImage << 0 << 1 << 0;
        QTest::newRow("label") << "enabled" << int(Qt::LeftButton) << 0 << onLabel << 0 << 0 << 0;
        QTest::newRow("surface left") << "enabled" << int(Qt::LeftButton) << 0 << onSurface << 0 << 1 << 0;
        QTest::newRow("surface right") << "enabled" << int(Qt::RightButton) << 0 << onSurface << 0 << 2 << 0;
        QTest::newRow("surface middle") << "enabled" << int(Qt::MiddleButton) << 0 << onSurface << 0 << 4 << 0;
        QTest::newRow("surface shift+ctrl") << "enabled" << int(Qt::LeftButton)
                                            << int(Qt::ShiftModifier | Qt::ControlModifier) << onSurface << 0 << 1 << 3;
    }
    void pressesGoWhereTheyLand()
    {
        QFETCH(QString, setup);
        QFETCH(int, button);
        QFETCH(int, modifiers);
        QFETCH(QPoint, at);
        QFETCH(int, clicks);
        QFETCH(int, pressButton);
        QFETCH(int, pressShift);
        TestForm form;
        form.picture = picture;
        rt::dispatch([&] {
            form.Show();
            rt::ImageControl &image = form.images.Load(1);
            image.setVisible(setup != "hidden");
            image.setEnabled(setup != "disabled");
        });
        QVERIFY(QTest::qWaitForWindowExposed(&form.window()));
        QWidget *surface = form.window().surface();
        QWidget *target = surface->childAt(at) ? surface->childAt(at) : surface;
        QTest::mouseClick(target, Qt::MouseButton(button), Qt::KeyboardModifiers(modifiers),
                          target->mapFrom(surface, at));
        QCOMPARE(int(form.clicks.size()), clicks);
        if (clicks)
            QCOMPARE(form.clicks[0], Integer(1));
        QCOMPARE(int(form.presses.size()), pressButton ? 1 : 0);
        if (pressButton) {
            QCOMPARE(int(form.presses[0].button), pressButton);
            QCOMPARE(int(form.presses[0].shift), pressShift);
            QCOMPARE(QPointF(form.presses[0].x, form.presses[0].y), QPointF(at));
        }
        form.Unload();
    }

    // A quick double click is two presses: its second press comes as a double-click event,
    // which counts like any other press wherever it lands.
    void doubleClicksAreTwoPresses_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QPoint>("first");
        QTest::addColumn<QPoint>("second");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<int>("presses");
        const QPoint onImage(30, 30), onLabel(245, 20), onSurface(150, 150);
        QTest::newRow("surface") << "enabled" << onSurface << onSurface << 0 << 2;
        QTest::newRow("label, then the surface beside it") << "enabled" << onLabel << QPoint(253, 20) << 0 << 1;
        QTest::newRow("enabled image") << "enabled" << onImage << onImage << 2 << 0;
        QTest::newRow("disabled image") << "disabled" << onImage << onImage << 0 << 0;
    }
    void doubleClicksAreTwoPresses()
    {
        QFETCH(QString, setup);
        QFETCH(QPoint, first);
        QFETCH(QPoint, second);
        QFETCH(int, clicks);
        QFETCH(int, presses);
        TestForm form;
        form.picture = picture;
        rt::dispatch([&] {
            form.Show();
            rt::ImageControl &image = form.images.Load(1);
            image.setVisible(true);
            image.setEnabled(setup != "disabled");
        });
        QVERIFY(QTest::qWaitForWindowExposed(&form.window()));
        doubleClick(form.window().surface(), first, second);
        QCOMPARE(int(form.clicks.size()), clicks);
        QCOMPARE(int(form.presses.size()), presses);
        for (const TestForm::Press &p : form.presses) {
            QCOMPARE(int(p.button), 1);
            QCOMPARE(QPointF(p.x, p.y), QPointF(second));
        }
        form.Unload();
    }

    // An image looks the same enabled or disabled, so switching does not repaint it and
    // what is painted over it stays on the screen.
    void enablingAnImageKeepsWhatIsPaintedOverIt_data()
    {
        QTest::addColumn<bool>("enable");
        QTest::newRow("enabled") << true;
        QTest::newRow("disabled") << false;
    }
    void enablingAnImageKeepsWhatIsPaintedOverIt()
    {
        QFETCH(bool, enable);
        TestForm form;
        form.picture = picture;
        rt::dispatch([&] {
            form.Show();
            rt::ImageControl &image = form.images.Load(1);
            image.setVisible(true);
            image.setEnabled(!enable);
        });
        QVERIFY(QTest::qWaitForWindowExposed(&form.window()));
        rt::FormWindow &w = form.window();
        blacken(w);
        QVERIFY(blackAt(w, QPoint(30, 30)));
        form.images.Item(1).setEnabled(enable);
        QCOMPARE(form.images.Item(1).isEnabled(), enable);
        QVERIFY(blackAt(w, QPoint(30, 30)));
        // Hiding it does change the screen: there the normal content shows again.
        form.images.Item(1).setVisible(false);
        QVERIFY(!blackAt(w, QPoint(30, 30)));
        QVERIFY(blackAt(w, QPoint(150, 150)));
        form.Unload();
    }

    // What is painted over the controls lasts until the window system has the window drawn
    // again: uncovered (in part or whole), restored after minimising, or shown after hiding.
    void windowSystemRepaintsShowTheNormalContent_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QRect>("repainted"); // client pixels
        const QRect all(0, 0, 300, 200);
        QTest::newRow("uncovered in part") << "expose" << QRect(0, 0, 100, 60);
        QTest::newRow("uncovered whole") << "expose" << all;
        QTest::newRow("restored after minimising") << "restore" << all;
        QTest::newRow("shown after hiding") << "show" << all;
    }
    void windowSystemRepaintsShowTheNormalContent()
    {
        QFETCH(QString, how);
        QFETCH(QRect, repainted);
        TestForm form;
        rt::dispatch([&] { form.Show(); });
        rt::FormWindow &w = form.window();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        blacken(w);
        const QPoint inside = repainted.topLeft() + QPoint(5, 5), outside(290, 190);
        QVERIFY(blackAt(w, inside));
        if (how == "expose") {
            exposeClient(w, repainted);
        } else if (how == "restore") {
            w.setWindowState(Qt::WindowMinimized);
            w.setWindowState(Qt::WindowNoState);
        } else {
            w.hide();
            QCoreApplication::processEvents();
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QCoreApplication::processEvents();
        }
        QVERIFY(!blackAt(w, inside));
        QCOMPARE(blackAt(w, outside), !repainted.contains(outside));
        form.Unload();
    }

    // A fill that the window system had redrawn in part stays gone there, whatever is painted
    // over the window afterwards but a new fill of that part, and stays on the screen
    // everywhere else.
    void fillRedrawnInPartStaysGoneThere_data()
    {
        QTest::addColumn<QString>("afterwards");
        QTest::addColumn<bool>("redrawnEndsBlack");
        QTest::newRow("nothing") << "" << false;
        QTest::newRow("a see-through layer painted over all") << "layer" << false;
        QTest::newRow("a press on the black part") << "press kept" << false;
        QTest::newRow("a press on the redrawn part") << "press redrawn" << true;
    }
    void fillRedrawnInPartStaysGoneThere()
    {
        QFETCH(QString, afterwards);
        QFETCH(bool, redrawnEndsBlack);
        TestForm form;
        rt::dispatch([&] { form.Show(); });
        rt::FormWindow &w = form.window();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QPoint redrawn(5, 5), kept(290, 190), press(150, 150);
        w.FloodFill(press.x(), press.y(), 0x000000);
        QVERIFY(blackAt(w, redrawn));
        QVERIFY(blackAt(w, kept));
        exposeClient(w, QRect(0, 0, 100, 60));
        QVERIFY(!blackAt(w, redrawn));
        if (afterwards == "layer") {
            const QImage client = tests::grabClient(w);
            QImage layer(client.size(), QImage::Format_ARGB32_Premultiplied);
            layer.setDevicePixelRatio(client.devicePixelRatio());
            layer.fill(Qt::transparent);
            tests::paintOver(w, layer, QRegion(layer.rect()));
        } else if (afterwards == "press kept") {
            w.FloodFill(kept.x(), kept.y(), 0x000000);
        } else if (afterwards == "press redrawn") {
            w.FloodFill(redrawn.x(), redrawn.y(), 0x000000);
        }
        QCOMPARE(blackAt(w, redrawn), redrawnEndsBlack);
        QVERIFY(blackAt(w, kept));
        QVERIFY(blackAt(w, press));
        form.Unload();
    }

    // The window's outer edges in twips, frame included, through the screen service.
    void windowGeometryInTwips()
    {
        FakeScreen screen;
        rt::services().screen = &screen;
        TestForm form;
        form.Load();
        const QSize client = form.window().size();
        QCOMPARE(form.Width(), float((client.width() + 8) * 15));
        QCOMPARE(form.Height(), float((client.height() + 27) * 15));
        form.setLeft(2730);
        form.setTop(-450);
        QCOMPARE(form.window().frameGeometry().topLeft(), QPoint(182, -30));
        QCOMPARE(form.Left(), 2730.f);
        QCOMPARE(form.Top(), -450.f);
        form.Unload();
    }

    void randomNumbersStayBelowOne()
    {
        rt::RandomService &random = *rt::services().random;
        random.randomize();
        int low = 0, high = 0;
        for (int i = 0; i < 200000; ++i) {
            const float r = random.next();
            QVERIFY(r >= 0.0f && r < 1.0f);
            (r < 0.5f ? low : high)++;
        }
        QVERIFY(low > 90000 && high > 90000);
    }

    // The windowing system is chosen before Qt starts, from the environment and from what
    // the machine has: the installed platform plugins, an X server that answers, a Wayland
    // compositor that answers on its socket. No entry means the program cannot show itself.
    void desktopChoice_data()
    {
        QTest::addColumn<QString>("platforms");      // QT_QPA_PLATFORM
        QTest::addColumn<QString>("display");        // DISPLAY; ":0" is the X server that may answer
        QTest::addColumn<QString>("wayland");        // WAYLAND_DISPLAY
        QTest::addColumn<QString>("session");        // XDG_SESSION_TYPE
        QTest::addColumn<QString>("desktop");        // XDG_CURRENT_DESKTOP
        QTest::addColumn<QStringList>("plugins");    // platform plugin files installed
        QTest::addColumn<bool>("xUp");               // the X server :0 answers
        QTest::addColumn<QStringList>("compositors"); // sockets a compositor answers on
        QTest::addColumn<QString>("expected");       // the entry handed to Qt; empty: none usable
        QTest::addColumn<bool>("runtimeDir");        // XDG_RUNTIME_DIR is set

        const QStringList both { "libqxcb.so", "libqwayland-generic.so" };
        const QStringList xOnly { "libqxcb.so" };
        const QString run = "/run/user/1000";
        const QStringList w0 { run + "/wayland-0" };
        QTest::newRow("X11 session") << "" << ":0" << "" << "x11" << "" << both << true << QStringList() << "xcb" << true;
        QTest::newRow("Wayland session prefers Wayland")
                << "" << ":0" << "wayland-0" << "wayland" << "KDE" << both << true << w0 << "wayland" << true;
        QTest::newRow("Wayland session, GNOME: X11 first as Qt does")
                << "" << ":0" << "wayland-0" << "wayland" << "ubuntu:GNOME" << both << true << w0 << "xcb" << true;
        QTest::newRow("Wayland session without the Wayland plugin: X11")
                << "" << ":0" << "wayland-0" << "wayland" << "" << xOnly << true << w0 << "xcb" << true;
        QTest::newRow("compositor only, Wayland plugin missing")
                << "" << "" << "wayland-0" << "wayland" << "" << xOnly << false << w0 << "" << true;
        QTest::newRow("no X and no Wayland") << "" << "" << "" << "" << "" << both << false << QStringList() << "" << true;
        QTest::newRow("X server named but not answering")
                << "" << ":0" << "" << "x11" << "" << both << false << QStringList() << "" << true;
        QTest::newRow("X plugin missing") << "" << ":0" << "" << "x11" << "" << QStringList { "libqwayland-generic.so" }
                                          << true << QStringList() << "" << true;
        QTest::newRow("no session type, no X: the compositor")
                << "" << "" << "wayland-1" << "" << "" << both << false << QStringList { run + "/wayland-1" } << "wayland" << true;
        QTest::newRow("compositor gone: its socket does not answer")
                << "" << "" << "wayland-0" << "wayland" << "" << both << false << QStringList() << "" << true;
        QTest::newRow("no WAYLAND_DISPLAY: the client library's wayland-0")
                << "wayland" << "" << "" << "" << "" << both << false << w0 << "wayland" << true;
        QTest::newRow("absolute socket path, no XDG_RUNTIME_DIR needed")
                << "" << "" << "/tmp/w/comp" << "wayland" << "" << both << false << QStringList { "/tmp/w/comp" } << "wayland" << false;
        QTest::newRow("list: xcb;wayland with only Wayland up")
                << "xcb;wayland" << "" << "wayland-0" << "" << "" << both << false << w0 << "wayland" << true;
        QTest::newRow("list order: xcb;wayland with both up")
                << "xcb;wayland" << ":0" << "wayland-0" << "wayland" << "" << both << true << w0 << "xcb" << true;
        QTest::newRow("list order: wayland;xcb with both up")
                << "wayland;xcb" << ":0" << "wayland-0" << "x11" << "" << both << true << w0 << "wayland" << true;
        QTest::newRow("list entry with options handed on whole")
                << "wayland:nocsd;xcb" << ":0" << "wayland-0" << "" << "" << both << true << w0 << "wayland:nocsd" << true;
        QTest::newRow("list: options on a platform that cannot be used")
                << "xcb:nograb;offscreen:fontengine=freetype" << "" << "" << "" << ""
                << QStringList { "libqxcb.so", "libqoffscreen.so" } << false << QStringList()
                << "offscreen:fontengine=freetype" << true;
        QTest::newRow("names in any case, handed on as written")
                << "Wayland;XCB" << ":0" << "" << "" << "" << both << true << QStringList() << "XCB" << true;
        QTest::newRow("list: empty and unknown entries skipped")
                << ";nonesuch;;xcb" << ":0" << "" << "" << "" << both << true << QStringList() << "xcb" << true;
        QTest::newRow("list: nothing usable")
                << "xcb;wayland" << ":0" << "wayland-0" << "" << "" << both << false << QStringList() << "" << true;
        QTest::newRow("wayland-egl has a plugin of its own, absent")
                << "wayland-egl" << "" << "wayland-0" << "" << "" << both << false << w0 << "" << true;
        QTest::newRow("wayland-egl with its plugin")
                << "wayland-egl" << "" << "wayland-0" << "" << ""
                << QStringList { "libqwayland-egl.so" } << false << w0 << "wayland-egl" << true;
        QTest::newRow("offscreen needs only its plugin")
                << "offscreen" << "" << "" << "" << "" << QStringList { "libqoffscreen.so" } << false << QStringList()
                << "offscreen" << true;
        QTest::newRow("offscreen without its plugin") << "offscreen" << "" << "" << "" << "" << both << false
                                                      << QStringList() << "" << true;
        // The Wayland client library looks for a relative name only in XDG_RUNTIME_DIR.
        QTest::newRow("relative socket name without XDG_RUNTIME_DIR") << "wayland" << "" << "wayland-0" << "" << ""
                                                                 << both << false << w0 << "" << false;
    }
    void desktopChoice()
    {
        QFETCH(QString, platforms);
        QFETCH(QString, display);
        QFETCH(QString, wayland);
        QFETCH(QString, session);
        QFETCH(QString, desktop);
        QFETCH(QStringList, plugins);
        QFETCH(bool, xUp);
        QFETCH(QStringList, compositors);
        QFETCH(QString, expected);
        QFETCH(bool, runtimeDir);
        rt::DesktopSetting setting;
        setting.platforms = platforms.toStdString();
        setting.display = display.toStdString();
        setting.waylandDisplay = wayland.toStdString();
        setting.runtimeDir = runtimeDir ? "/run/user/1000" : "";
        setting.sessionType = session.toStdString();
        setting.desktopName = desktop.toStdString();
        QStringList asked;
        const rt::DesktopProbes probes {
            [&](const std::string &file) { return plugins.contains(QString::fromStdString(file)); },
            [&](const std::string &name) {
                asked << QString::fromStdString(name);
                return xUp && name == ":0";
            },
            [&](const std::string &socket) { return compositors.contains(QString::fromStdString(socket)); },
        };
        const std::optional<std::string> chosen = rt::choosePlatform(setting, probes);
        QCOMPARE(chosen ? QString::fromStdString(*chosen) : QString(), expected);
        // An X server is never asked for with an empty DISPLAY.
        QVERIFY(!asked.contains(QString()));
    }

    // The scales that leave windows a person can see and close, read as Qt reads them.
    void scaleFactorUsable_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("usable");
        QTest::newRow("unset") << "" << true;
        QTest::newRow("one") << "1" << true;
        QTest::newRow("the least") << "0.5" << true;
        QTest::newRow("the most, blanks around") << " 8 " << true;
        QTest::newRow("not a number: Qt ignores it") << "grande" << true;
        QTest::newRow("zero") << "0" << false;
        QTest::newRow("negative") << "-1" << false;
        QTest::newRow("too small") << "0.1" << false;
        QTest::newRow("too large") << "100" << false;
        QTest::newRow("huge") << "1e9" << false;
        QTest::newRow("NaN") << "NaN" << false;
        QTest::newRow("infinite") << "inf" << false;
    }
    void scaleFactorUsable()
    {
        QFETCH(QString, value);
        QFETCH(bool, usable);
        QCOMPARE(rt::scaleFactorUsable(value.toStdString()), usable);
    }

    // A failure is reported in the run's language from its name to its details; figures stay
    // as they are.
    void failureReportInOneLanguage_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("what"); // which failure
        QTest::addColumn<QString>("report");
        QTest::newRow("it, window") << "it" << "window"
                                    << "Il gravicchio: errore di esecuzione: Operazione non riuscita (la finestra non è aperta)";
        QTest::newRow("en, window") << "en" << "window" << "Il gravicchio: runtime error: Operation failed (the window is not open)";
        QTest::newRow("en, loaded twice") << "en" << "twice"
                                          << "Il gravicchio: runtime error: Operation failed (element 3 is already loaded)";
        QTest::newRow("en, index") << "en" << "index"
                                   << "Il gravicchio: runtime error: Subscript out of range (9 outside 0..7)";
        QTest::newRow("en, overflow") << "en" << "overflow" << "Il gravicchio: runtime error: Overflow (32767 + 1)";
        QTest::newRow("de, picture") << "de" << "picture"
                                     << "Il gravicchio: Laufzeitfehler: Vorgang fehlgeschlagen (das Bild :/x.png kann nicht "
                                        "gelesen werden)";
    }
    void failureReportInOneLanguage()
    {
        QFETCH(QString, code);
        QFETCH(QString, what);
        QFETCH(QString, report);
        rt::useLanguage(code);
        rt::installTranslations();
        QString line;
        try {
            if (what == "window")
                rt::fail(rt::FailureKind::CallFailed, QT_TRANSLATE_NOOP("runtime", "la finestra non è aperta"), {});
            else if (what == "twice")
                rt::fail(rt::FailureKind::CallFailed, QT_TRANSLATE_NOOP("runtime", "l'elemento %1 è già caricato"), { "3" });
            else if (what == "index")
                rt::checkedIndex(9, 0, 7);
            else if (what == "overflow")
                rt::add(32767, 1);
            else
                rt::fail(rt::FailureKind::CallFailed, QT_TRANSLATE_NOOP("runtime", "non si può leggere l'immagine %1"),
                         { ":/x.png" });
        } catch (const rt::Failure &failure) {
            line = rt::failureReport(failure);
        }
        rt::useLanguage(QStringLiteral("it"));
        rt::installTranslations();
        QCOMPARE(line, report);
    }

    // Qt finds its platform plugins in the folders of QT_QPA_PLATFORM_PLUGIN_PATH and in the
    // "platforms" folder of QT_PLUGIN_PATH's folders, of its own and of the program's: the
    // check before Qt starts looks in every one of them, in Qt's order.
    void platformPluginFolders_data()
    {
        QTest::addColumn<QString>("platformPath"); // QT_QPA_PLATFORM_PLUGIN_PATH
        QTest::addColumn<QString>("pluginPath");   // QT_PLUGIN_PATH
        QTest::addColumn<QStringList>("expected");
        const QString own = "/usr/lib/x86_64-linux-gnu/qt6/plugins/platforms", program = "/opt/g/bin/platforms";
        QTest::newRow("neither") << "" << "" << QStringList { own, program };
        QTest::newRow("QT_PLUGIN_PATH") << "" << "/home/u/qt/plugins" << QStringList { "/home/u/qt/plugins/platforms", own, program };
        QTest::newRow("QT_PLUGIN_PATH, two and empty entries")
                << "" << ":/a::/b/plugins:" << QStringList { "/a/platforms", "/b/plugins/platforms", own, program };
        QTest::newRow("QT_QPA_PLATFORM_PLUGIN_PATH") << "/p/platforms" << "" << QStringList { "/p/platforms", own, program };
        QTest::newRow("both") << "/p:/q" << "/a" << QStringList { "/p", "/q", "/a/platforms", own, program };
    }
    void platformPluginFolders()
    {
        QFETCH(QString, platformPath);
        QFETCH(QString, pluginPath);
        QFETCH(QStringList, expected);
        QStringList folders;
        for (const std::string &folder : rt::platformPluginFolders(platformPath.toStdString(), pluginPath.toStdString(),
                                                                   "/usr/lib/x86_64-linux-gnu/qt6/plugins", "/opt/g/bin"))
            folders << QString::fromStdString(folder);
        QCOMPARE(folders, expected);
    }

    // A window with more room than its design shows its client area enlarged to fill the
    // room's height or width, centred, never below the design's size; the controls keep
    // their places and sizes in the design's units, presses and fills land where they show,
    // and back at the design's size every control is exactly where it was.
    void enlargementFillsTheRoom_data()
    {
        QTest::addColumn<QSize>("room");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QPoint>("origin"); // of the client area in the room
        QTest::newRow("the design's size") << QSize(300, 200) << 1.0 << QPoint(0, 0);
        QTest::newRow("twice as large") << QSize(600, 400) << 2.0 << QPoint(0, 0);
        QTest::newRow("wider: centred across") << QSize(900, 400) << 2.0 << QPoint(150, 0);
        QTest::newRow("taller: centred down") << QSize(450, 600) << 1.5 << QPoint(0, 150);
        QTest::newRow("a little larger, fractional") << QSize(331, 250) << 331 / 300.0 << QPoint(0, 14);
    }
    void enlargementFillsTheRoom()
    {
        QFETCH(QSize, room);
        QFETCH(double, zoom);
        QFETCH(QPoint, origin);
        TestForm form;
        form.picture = picture;
        rt::dispatch([&] { form.Show(); });
        rt::FormWindow &w = form.window();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        rt::ImageControl *image = nullptr;
        rt::dispatch([&] {
            image = &form.images.Load(1);
            image->setVisible(true);
            image->setEnabled(false);
        });
        const QFont designFont = form.label->font();
        w.resize(room);
        QTRY_COMPARE(w.surface()->parentWidget()->size(), room);
        QCOMPARE(w.zoom(), zoom);
        QCOMPARE(w.surface()->geometry(),
                 QRect(origin, QSize(qRound(300 * zoom), qRound(200 * zoom))));
        // Places and sizes in the window's units are the design's.
        QCOMPARE(image->Left(), 10.0);
        QCOMPARE(image->Width(), 50.0);
        QCOMPARE(image->pixelGeometry(), QRectF(10 * zoom, 10 * zoom, 50 * zoom, 40 * zoom));
        QCOMPARE(form.label->pixelGeometry(), QRectF(200 * zoom, 10 * zoom, 50 * zoom, 30 * zoom));
        QCOMPARE(form.label->font().pointSizeF(), designFont.pointSizeF() * zoom);
        // A press on the surface reaches the form in the design's units.
        const QPoint at = QPointF(150 * zoom, 150 * zoom).toPoint();
        QTest::mouseClick(w.surface(), Qt::LeftButton, {}, at);
        QCOMPARE(int(form.presses.size()), 1);
        QVERIFY(qAbs(form.presses[0].x - 150) < 1 && qAbs(form.presses[0].y - 150) < 1);
        // A fill asked for there paints where the press showed.
        w.FloodFill(form.presses[0].x, form.presses[0].y, 0x000000);
        QVERIFY(blackAt(w, at));
        // Back to the design's size.
        w.resize(300, 200);
        QTRY_COMPARE(w.zoom(), 1.0);
        QCOMPARE(w.surface()->geometry(), QRect(0, 0, 300, 200));
        QCOMPARE(image->pixelGeometry(), QRectF(10, 10, 50, 40));
        QCOMPARE(form.label->font().pointSizeF(), designFont.pointSizeF());
        form.Unload();
    }

    // A message box over an enlarged window has its words enlarged alike, as far as its
    // lines stay whole; over a window of the design's size it is the desktop's own.
    void messageBoxesFollowTheEnlargement_data()
    {
        QTest::addColumn<QSize>("room");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("enlarged"); // by the window's whole factor
        const QString shortText = QStringLiteral("WOW!");
        const QString longLine = QStringLiteral("Complimenti!\nOra puoi stampare il disegno o proseguire");
        QTest::newRow("the design's size") << QSize(300, 200) << shortText << false;
        QTest::newRow("twice as large, a short line") << QSize(600, 400) << shortText << true;
        QTest::newRow("twice as large, a long line") << QSize(600, 400) << longLine << false;
        QTest::newRow("a long line at the design's size") << QSize(300, 200) << longLine << false;
    }
    void messageBoxesFollowTheEnlargement()
    {
        QFETCH(QSize, room);
        QFETCH(QString, text);
        QFETCH(bool, enlarged);
        TestForm form;
        form.picture = picture;
        rt::dispatch([&] { form.Show(); });
        rt::FormWindow &w = form.window();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.resize(room);
        QTRY_COMPARE(w.surface()->parentWidget()->size(), room);
        // A test before this one ended a program; Qt keeps that end for the next event loop
        // (a box's would close at once) until an application loop has run.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
        const double base = QMessageBox().font().pointSizeF();
        double shown = 0;
        int lines = 0;
        QTimer::singleShot(0, &w, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            shown = box->font().pointSizeF();
            const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            lines = label ? qRound(label->height() / double(QFontMetrics(label->font()).lineSpacing())) : 0;
            box->accept();
        });
        rt::services().messageBox->show(&w, text, QStringLiteral("WOW!"));
        QVERIFY(shown > 0);
        if (enlarged)
            QCOMPARE(shown, base * w.zoom());
        else if (w.zoom() == 1.0)
            QCOMPARE(shown, base);
        else
            QVERIFY(shown > base && shown < base * w.zoom());
        QCOMPARE(lines, int(text.count(QLatin1Char('\n'))) + 1);
        form.Unload();
    }

    // F11 switches full screen at once; the windows shown after keep to that choice until
    // the form's own wish changes, which then counts. Locked windows are full screen, and F11
    // does nothing there.
    void fullScreenKeyHoldsUntilTheWishChanges()
    {
        TestForm form;
        form.picture = picture;
        const auto shown = [&form] {
            rt::dispatch([&] { form.Show(); });
            return form.window().isFullScreen();
        };
        const auto f11 = [&form] {
            QTest::keyClick(&form.window(), Qt::Key_F11);
            return form.window().isFullScreen();
        };
        const auto reopen = [&form, &shown] {
            form.Unload();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return shown();
        };
        QVERIFY(!shown());
        QVERIFY(QTest::qWaitForWindowActive(&form.window()));
        QVERIFY(f11());
        QVERIFY(reopen()); // F11's choice holds for the next window
        QVERIFY(QTest::qWaitForWindowActive(&form.window()));
        QVERIFY(!f11());
        QVERIFY(!reopen());
        form.wish = true; // the grown-up's choice changed: it counts
        QVERIFY(reopen());
        form.wish = false;
        QVERIFY(!reopen());
        rt::setLockPolicy([&form] { return form.lock; });
        form.lock = true;
        QVERIFY(reopen());
        QVERIFY(QTest::qWaitForWindowActive(&form.window()));
        QVERIFY(f11()); // still full screen
        // Locked, the window does not close either.
        form.window().close();
        QVERIFY(form.isLoaded());
        form.lock = false;
        rt::setLockPolicy(nullptr);
        form.Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Every failure ends a real program with its name on standard error and status 70.
    void failuresEndTheProgram_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("overflow") << "overflow" << 70 << "Overflow";
        QTest::newRow("subscript") << "subscript" << 70 << "Indice non compreso nell'intervallo (101 fuori da 0..100)";
        QTest::newRow("floating point") << "float" << 70 << "Errore di calcolo in virgola mobile";
        QTest::newRow("failed call") << "call" << 70
                                     << "Operazione non riuscita (non si può leggere l'immagine :/no/such/picture.png)";
        QTest::newRow("failure in a click") << "click" << 70 << "Overflow";
        QTest::newRow("no failure: last form closed") << "close" << 0 << "";
    }
    void failuresEndTheProgram()
    {
        QFETCH(QString, kind);
        QFETCH(int, status);
        QFETCH(QString, message);
        QProcess probe;
        probe.start(QStringLiteral(FAILURE_PROBE), { kind });
        QVERIFY(probe.waitForFinished(20000));
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        QCOMPARE(probe.exitCode(), status);
        const QString err = QString::fromLocal8Bit(probe.readAllStandardError());
        const QString out = QString::fromLocal8Bit(probe.readAllStandardOutput());
        if (message.isEmpty()) {
            QVERIFY2(!err.contains("errore di esecuzione"), qPrintable(err));
            QVERIFY(!out.contains("BOX"));
        } else {
            QVERIFY2(err.contains("Il gravicchio: errore di esecuzione: " + message), qPrintable(err));
            // The same line showed in the modal box, once.
            QCOMPARE(out.count("BOX Il gravicchio|Il gravicchio: errore di esecuzione: " + message), 1);
        }
    }
    // Fills written onto the painted layer (as when something is painted over them, or when a
    // child has filled so much that the fills' runs are kept no longer) show every pixel of each
    // run, its first and last included, and nothing beside them.
    void fillsWrittenOntoTheLayer_data()
    {
        // Each run as a rectangle one pixel high, on a client area of 40 x 20.
        QTest::addColumn<QList<QRect>>("runs");
        QTest::newRow("one pixel") << QList<QRect> { QRect(5, 3, 1, 1) };
        QTest::newRow("two rows") << QList<QRect> { QRect(5, 4, 5, 1), QRect(4, 5, 7, 1) };
        QTest::newRow("the area's edges") << QList<QRect> { QRect(0, 0, 1, 1), QRect(39, 0, 1, 1), QRect(0, 19, 40, 1) };
    }
    void fillsWrittenOntoTheLayer()
    {
        QFETCH(QList<QRect>, runs);
        QWidget surface;
        surface.setAutoFillBackground(true);
        QPalette palette = surface.palette();
        palette.setColor(QPalette::Window, Qt::white);
        surface.setPalette(palette);
        surface.resize(40, 20);
        auto *overlay = new rt::SurfaceOverlay(&surface);
        surface.show();
        QVERIFY(QTest::qWaitForWindowExposed(&surface));
        // The area as it shows with the fill in it, and the fill's runs.
        QImage shown(surface.size(), QImage::Format_RGB32);
        shown.fill(Qt::white);
        std::vector<rt::SurfaceOverlay::Run> fill;
        QRegion filled;
        for (const QRect &run : runs) {
            QPainter(&shown).fillRect(run, Qt::red);
            fill.push_back({ run.y(), run.left(), run.right() });
            filled |= run;
        }
        overlay->showFill(shown, std::move(fill), 0xffff0000, filled.boundingRect());
        // Painting on the layer writes the fills onto it first.
        QImage nothing(surface.size(), QImage::Format_ARGB32_Premultiplied);
        nothing.fill(Qt::transparent);
        overlay->paintOver(nothing, QRegion());
        overlay->rendering = true;
        const QImage shows = surface.grab().toImage().convertToFormat(QImage::Format_RGB32);
        overlay->rendering = false;
        QCOMPARE(shows.size(), surface.size());
        for (int y = 0; y < shows.height(); ++y)
            for (int x = 0; x < shows.width(); ++x) {
                const QRgb expected = filled.contains(QPoint(x, y)) ? 0xff0000 : 0xffffff;
                QVERIFY2((shows.pixel(x, y) & 0xffffff) == expected,
                         qPrintable(QStringLiteral("pixel (%1, %2) is %3").arg(x).arg(y).arg(shows.pixel(x, y) & 0xffffff, 6, 16)));
            }
    }
};

QTEST_MAIN(TestRuntime)
#include "tst_runtime.moc"
