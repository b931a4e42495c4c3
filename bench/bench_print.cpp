// The game window: opening it, and the two halves of printing it, making the page on the
// GUI thread (which the window waits for) and drawing it into a PDF document on the print
// thread.
#include "forms/form1.h"
#include "forms/form2.h"
#include "forms/theme.h"
#include "runtime/application.h"
#include "app/preferences/settings.h"
#include "runtime/platform/print/cupsprinter.h"
#include "runtime/platform/records/recorder.h"
#include "runtime/surface/page.h"
#include "runtime/services.h"
#include "tests/surface.h"
#include "bare_windows.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstring>
#include <cstdlib>

namespace {

// The same picture every time (the castle), so that runs compare.
struct SameNumber : rt::RandomService
{
    void randomize() override {}
    float next() override { return 0.45f; }
} sameNumber;

// Numbers that go round evenly, the same in every run: a wall's targets in a fixed order.
struct EvenNumbers : rt::RandomService
{
    double at = 0;
    void randomize() override {}
    float next() override
    {
        at += 0.6180339887;
        at -= int(at);
        return float(at);
    }
} evenNumbers;

// The "WOW!" box would wait for a click; here it is only counted.
struct NoBox : rt::MessageBoxService
{
    void show(QWidget *, const QString &, const QString &) override {}
} noBox;

Form1 &openGame()
{
    static rt::Integer flag = -1;
    forms::useThemeFlag(&flag);
    Form1 &game = rt::instance<Form1>();
    if (!game.isLoaded()) {
        rt::dispatch([&game] { game.Show(); });
        QCoreApplication::processEvents();
    }
    return game;
}

void composeOnGuiThread(benchmark::State &state)
{
    Form1 &game = openGame();
    for (auto _ : state) {
        rt::PageContent page = rt::composePage(game.window().surface());
        benchmark::DoNotOptimize(page);
    }
}
BENCHMARK(composeOnGuiThread)->Unit(benchmark::kMillisecond);

void renderOnPrintThread(benchmark::State &state)
{
    const rt::PageContent page = rt::composePage(openGame().window().surface());
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray pdf = rt::renderPdf(page, rt::Sheet {});
        bytes = pdf.size();
    }
    state.counters["pdf_bytes"] = double(bytes);
}
BENCHMARK(renderOnPrintThread)->Unit(benchmark::kMillisecond);

// "OK !" to a painted game window: the window loaded, its round built, shown and painted
// once in full, then closed again.
void openGameWindow(benchmark::State &state)
{
    static rt::Integer flag = -1;
    forms::useThemeFlag(&flag);
    Form1 &game = rt::instance<Form1>();
    for (auto _ : state) {
        rt::dispatch([&game] { game.Show(); });
        game.window().repaint();
        state.PauseTiming();
        game.Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(openGameWindow)->Unit(benchmark::kMillisecond);

// A left press on the white surface: the window's image brought up to date, filled, and the
// fill shown. Between presses the whole window repaints, wiping the fill, and the program
// has an idle moment, as between a child's presses, or none at all (the worst case: the
// press pays for taking the whole window's image again).
void pressToFill(benchmark::State &state)
{
    const bool idleMoment = state.range(0);
    Form1 &game = openGame();
    rt::FormWindow &window = game.window();
    for (auto _ : state) {
        window.FloodFill(720, 520, 0x000000);
        state.PauseTiming();
        window.surface()->repaint(); // the fill is gone again
        if (idleMoment)
            QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(pressToFill)->ArgName("idle_moment_before")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Taking the window's image alone.
void grabWindow(benchmark::State &state)
{
    Form1 &game = openGame();
    for (auto _ : state)
        benchmark::DoNotOptimize(tests::grabClient(game.window()));
}
BENCHMARK(grabWindow)->Unit(benchmark::kMillisecond);

// What showing a fill costs at the least: a ready layer of the client area put on the screen.
void showReadyLayer(benchmark::State &state)
{
    Form1 &game = openGame();
    rt::FormWindow &window = game.window();
    QImage layer(window.surface()->size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::black);
    for (auto _ : state) {
        tests::paintOver(window, layer, QRegion(layer.rect()));
        state.PauseTiming();
        window.surface()->repaint();
        state.ResumeTiming();
    }
}
BENCHMARK(showReadyLayer)->Unit(benchmark::kMillisecond);

// End to end, on an X server: what the X server shows, read back through a connection of
// the benchmark's own, and a press sent to the window through the X server as a mouse would.
class Screen
{
public:
    Screen() : m_connection(xcb_connect(nullptr, nullptr)) {}
    ~Screen() { xcb_disconnect(m_connection); }
    bool ok() const { return xcb_connection_has_error(m_connection) == 0; }

    // The colour the X server shows at point (in the design's units) of window's
    // surface; -1 while the window is not on the screen.
    long pixel(const rt::FormWindow &window, QPoint point)
    {
        const QPoint native = nativePoint(window, point);
        xcb_get_image_cookie_t cookie = xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, xcb_window_t(window.winId()),
                                                      int16_t(native.x()), int16_t(native.y()), 1, 1, ~0u);
        xcb_get_image_reply_t *reply = xcb_get_image_reply(m_connection, cookie, nullptr);
        if (!reply)
            return -1;
        long value = -1;
        if (xcb_get_image_data_length(reply) >= 4) {
            uint32_t word;
            std::memcpy(&word, xcb_get_image_data(reply), 4);
            value = long(word & 0xffffffu);
        }
        std::free(reply);
        return value;
    }

    // A left button pressed and released at point of window's surface, as the X server
    // hands it on from a mouse.
    void click(const rt::FormWindow &window, QPoint point)
    {
        const QPoint native = nativePoint(window, point);
        for (const uint8_t type : { XCB_BUTTON_PRESS, XCB_BUTTON_RELEASE }) {
            xcb_button_press_event_t event {};
            event.response_type = type;
            event.detail = 1;
            event.root = screen()->root;
            event.event = xcb_window_t(window.winId());
            event.event_x = int16_t(native.x());
            event.event_y = int16_t(native.y());
            event.root_x = event.event_x;
            event.root_y = event.event_y;
            event.state = type == XCB_BUTTON_RELEASE ? XCB_BUTTON_MASK_1 : 0;
            event.same_screen = 1;
            const uint32_t mask = type == XCB_BUTTON_PRESS ? XCB_EVENT_MASK_BUTTON_PRESS : XCB_EVENT_MASK_BUTTON_RELEASE;
            xcb_send_event(m_connection, 0, event.event, mask, reinterpret_cast<const char *>(&event));
        }
        xcb_flush(m_connection);
    }

    // Runs the program's events until the X server shows colour at point; false when it
    // does not within two seconds.
    bool waitFor(const rt::FormWindow &window, QPoint point, long colour)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (std::chrono::steady_clock::now() < end) {
            QCoreApplication::processEvents();
            if (pixel(window, point) == colour)
                return true;
        }
        return false;
    }

    // The same in the native pixels of any window.
    long rawPixel(WId window, QPoint native)
    {
        xcb_get_image_reply_t *reply = xcb_get_image_reply(
                m_connection,
                xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, xcb_window_t(window), int16_t(native.x()),
                              int16_t(native.y()), 1, 1, ~0u),
                nullptr);
        long value = -1;
        if (reply && xcb_get_image_data_length(reply) >= 4) {
            uint32_t word;
            std::memcpy(&word, xcb_get_image_data(reply), 4);
            value = long(word & 0xffffffu);
        }
        std::free(reply);
        return value;
    }
    void rawClick(WId window, QPoint native)
    {
        for (const uint8_t type : { XCB_BUTTON_PRESS, XCB_BUTTON_RELEASE }) {
            xcb_button_press_event_t event {};
            event.response_type = type;
            event.detail = 1;
            event.root = screen()->root;
            event.event = xcb_window_t(window);
            event.event_x = int16_t(native.x());
            event.event_y = int16_t(native.y());
            event.root_x = event.event_x;
            event.root_y = event.event_y;
            event.state = type == XCB_BUTTON_RELEASE ? XCB_BUTTON_MASK_1 : 0;
            event.same_screen = 1;
            const uint32_t mask = type == XCB_BUTTON_PRESS ? XCB_EVENT_MASK_BUTTON_PRESS : XCB_EVENT_MASK_BUTTON_RELEASE;
            xcb_send_event(m_connection, 0, event.event, mask, reinterpret_cast<const char *>(&event));
        }
        xcb_flush(m_connection);
    }

private:
    xcb_screen_t *screen() const { return xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data; }
    static QPoint nativePoint(const rt::FormWindow &window, QPoint point)
    {
        // The surface's units are the design's; full screen shows them enlarged.
        const QPoint logical = window.surface()->mapTo(&window, (QPointF(point) * window.zoom()).toPoint());
        return (QPointF(logical) * window.devicePixelRatioF()).toPoint();
    }

    xcb_connection_t *m_connection;
};

constexpr QPoint kPress(720, 520); // on the white ground right of the wall
constexpr long kBlack = 0x000000, kWhite = 0xffffff;

using Clock = std::chrono::steady_clock;

// The click benchmarks click back to back (pause 0), or leave the given milliseconds between
// clicks, untimed, with the event loop running: a quick child's pace, at which whatever a click
// hands to another thread (the records' commit) is done before the next one.
void restBetweenClicks(benchmark::State &state, int argument)
{
    const int ms = int(state.range(argument));
    for (const auto end = Clock::now() + std::chrono::milliseconds(ms); Clock::now() < end;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
}

// The game window on the screen, white at kPress, with a first press behind it (the window
// made active, the fill's memory in place).
bool readyOnScreen(benchmark::State &state, Screen &screen, Form1 &game)
{
    if (!screen.ok() || QGuiApplication::platformName() != QLatin1String("xcb")) {
        state.SkipWithError("needs an X server");
        return false;
    }
    rt::FormWindow &window = game.window();
    bool ready = screen.waitFor(window, kPress, kWhite);
    screen.click(window, kPress);
    ready = ready && screen.waitFor(window, kPress, kBlack);
    window.surface()->repaint();
    ready = ready && screen.waitFor(window, kPress, kWhite);
    if (!ready)
        state.SkipWithError("the window does not show the fill");
    return ready;
}

// A left press on the white ground, sent through the X server, up to the X server showing
// the fill; the whole window repaints between presses, with the idle moment a child's
// presses always leave. At QT_SCALE_FACTOR=2 this is a double-density screen.
void pressToFillVisible(benchmark::State &state)
{
    Screen screen;
    Form1 &game = openGame();
    if (!readyOnScreen(state, screen, game))
        return;
    rt::FormWindow &window = game.window();
    // Each press is a press of its own, never the second half of a double click.
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(0);
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        screen.click(window, kPress);
        if (!screen.waitFor(window, kPress, kBlack)) {
            state.SkipWithError("the fill does not show");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        window.surface()->repaint();
        screen.waitFor(window, kPress, kWhite);
    }
    state.counters["scale"] = window.devicePixelRatioF();
    state.counters["zoom"] = window.zoom();
}
BENCHMARK(pressToFillVisible)->UseManualTime()->Unit(benchmark::kMillisecond);

// The yardstick at the same scale: a ready black layer of the client area shown, up to the
// X server showing it.
void readyLayerVisible(benchmark::State &state)
{
    Screen screen;
    Form1 &game = openGame();
    if (!readyOnScreen(state, screen, game))
        return;
    rt::FormWindow &window = game.window();
    const QSize pixels = (QSizeF(window.surface()->size()) * window.devicePixelRatioF()).toSize();
    QImage layer(pixels, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(window.devicePixelRatioF());
    layer.fill(Qt::black);
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        tests::paintOver(window, layer, QRegion(layer.rect()));
        if (!screen.waitFor(window, kPress, kBlack)) {
            state.SkipWithError("the layer does not show");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        window.surface()->repaint();
        screen.waitFor(window, kPress, kWhite);
    }
    state.counters["scale"] = window.devicePixelRatioF();
}
BENCHMARK(readyLayerVisible)->UseManualTime()->Unit(benchmark::kMillisecond);


// A click on the target brick, sent through the X server, up to the X server showing what
// was behind the brick; with the round recorded (every knock-down handed to the records'
// thread, a database in a folder of the run's own) or not, back to back or at a child's pace. A
// new round opens, untimed, once the wall is down.
void clickToBrickGone(benchmark::State &state)
{
    const bool recording = state.range(0);
    QTemporaryDir folder;
    rt::DesktopRecords records(folder.filePath(QStringLiteral("progressi.sqlite")));
    rt::setRecords(&records);
    rt::settings().progressi = recording;
    rt::services().messageBox = &noBox;
    rt::services().random = &evenNumbers;
    Screen screen;
    Form1 &game = openGame();
    if (!readyOnScreen(state, screen, game))
        return;
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(0);
    for (auto _ : state) {
        state.PauseTiming();
        if (game.board.Abbattuti >= game.board.bricks()) {
            game.Unload();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            openGame();
            screen.waitFor(game.window(), kPress, kWhite);
        }
        rt::Integer target = 0;
        for (rt::Integer k = 1; k <= game.board.bricks() && !target; ++k) {
            const rt::ImageControl &brick = game.gravicchio.Item(k);
            if (!brick.isHidden() && brick.isEnabled())
                target = k;
        }
        rt::FormWindow &window = game.window();
        const rt::ImageControl &brick = game.gravicchio.Item(target);
        const QPoint centre = QPointF(brick.pixelGeometry().center() * window.unitsPerPixel()).toPoint();
        const long shown = screen.pixel(window, centre);
        restBetweenClicks(state, 1);
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        screen.click(window, centre);
        bool gone = false;
        for (const auto end = start + std::chrono::seconds(2); !gone && Clock::now() < end;) {
            QCoreApplication::processEvents();
            gone = brick.isHidden() && screen.pixel(window, centre) != shown;
        }
        if (!gone) {
            state.SkipWithError("the brick does not go");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.counters["scale"] = game.window().devicePixelRatioF();
    game.Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Clicks far faster than a child's leave commits waiting: they are let finish.
    (void)records.finishShutdown(QDeadlineTimer(60000));
    rt::setRecords(nullptr);
    rt::services().random = &sameNumber;
}
BENCHMARK(clickToBrickGone)->ArgNames({ "recording", "pause_ms" })->ArgsProduct({ { 0, 1 }, { 0, 150 } })->Iterations(60)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same knock-down inside the program, without the X server: the target brick's click
// handled and the window repainted, with the round recorded or not; the processor time is
// the main thread's own.
void knockInProcess(benchmark::State &state)
{
    const bool recording = state.range(0);
    QTemporaryDir folder;
    rt::DesktopRecords records(folder.filePath(QStringLiteral("progressi.sqlite")));
    rt::setRecords(&records);
    rt::settings().progressi = recording;
    rt::services().messageBox = &noBox;
    rt::services().random = &evenNumbers;
    Form1 &game = openGame();
    game.window().repaint();
    for (auto _ : state) {
        state.PauseTiming();
        if (game.board.Abbattuti >= game.board.bricks()) {
            game.Unload();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            openGame().window().repaint();
        }
        rt::Integer target = 0;
        for (rt::Integer k = 1; k <= game.board.bricks() && !target; ++k) {
            const rt::ImageControl &brick = game.gravicchio.Item(k);
            if (!brick.isHidden() && brick.isEnabled())
                target = k;
        }
        state.ResumeTiming();
        rt::dispatch([&game, target] { game.gravicchio_Click(target); });
        game.window().repaint();
    }
    game.Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Clicks far faster than a child's leave commits waiting: they are let finish.
    (void)records.finishShutdown(QDeadlineTimer(60000));
    rt::setRecords(nullptr);
    rt::services().random = &sameNumber;
}
BENCHMARK(knockInProcess)->ArgName("recording")->Arg(0)->Arg(1)->Iterations(200)->Unit(benchmark::kMillisecond);

// "Nuova immagine" in the game window up to the theme chooser painted, and "OK !" in the
// chooser up to the game window painted: the program's two ways between its windows.
void newPictureToChooser(benchmark::State &state)
{
    static rt::Integer flag = -1;
    forms::useThemeFlag(&flag);
    Form1 &game = rt::instance<Form1>();
    Form2 &chooser = rt::instance<Form2>();
    for (auto _ : state) {
        state.PauseTiming();
        chooser.Unload();
        rt::dispatch([&game] { game.Show(); });
        game.window().repaint();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        rt::dispatch([&game] { game.mnunuovo_Click(); });
        chooser.window().repaint();
    }
    chooser.Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(newPictureToChooser)->Iterations(40)->Unit(benchmark::kMillisecond);

void okToGameWindow(benchmark::State &state)
{
    static rt::Integer flag = -1;
    forms::useThemeFlag(&flag);
    Form1 &game = rt::instance<Form1>();
    Form2 &chooser = rt::instance<Form2>();
    for (auto _ : state) {
        state.PauseTiming();
        game.Unload();
        rt::dispatch([&chooser] { chooser.Show(); });
        chooser.window().repaint();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        rt::dispatch([&chooser] { chooser.Command1_Click(); });
        game.window().repaint();
    }
    game.Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(okToGameWindow)->Iterations(40)->Unit(benchmark::kMillisecond);

// The yardsticks of the two ways between the windows: bare windows of the same layouts, the
// one going (hidden, deleted later, untimed) and the other made, shown and painted, its
// picture and texture ready in memory as a program that keeps them would have them.
void bareOkToGameWindow(benchmark::State &state)
{
    const qreal ratio = qApp->devicePixelRatio();
    const QImage picture = bare::picture(ratio), texture = bare::texture(ratio);
    std::unique_ptr<bare::Game> game;
    std::unique_ptr<QMainWindow> chooser;
    for (auto _ : state) {
        state.PauseTiming();
        game.reset();
        chooser = bare::chooser();
        chooser->show();
        chooser->repaint();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        chooser->hide();
        game = std::make_unique<bare::Game>(picture, texture);
        game->window->show();
        game->window->repaint();
    }
}
BENCHMARK(bareOkToGameWindow)->Iterations(40)->Unit(benchmark::kMillisecond);

void bareNewPictureToChooser(benchmark::State &state)
{
    const qreal ratio = qApp->devicePixelRatio();
    const QImage picture = bare::picture(ratio), texture = bare::texture(ratio);
    std::unique_ptr<QMainWindow> chooser;
    std::unique_ptr<bare::Game> game;
    for (auto _ : state) {
        state.PauseTiming();
        chooser.reset();
        game = std::make_unique<bare::Game>(picture, texture);
        game->window->show();
        game->window->repaint();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        game->window->hide();
        chooser = bare::chooser();
        chooser->show();
        chooser->repaint();
    }
}
BENCHMARK(bareNewPictureToChooser)->Iterations(40)->Unit(benchmark::kMillisecond);

// The yardstick of a click: a bare Qt window of the game window's layout, built in code (a
// menu bar, a picture ready in memory, a wall of 5 x 4 bricks drawn from one ready texture,
// a red label), where a click on a brick hides it and names another in the label, timed the
// same way up to the X server showing what was behind the brick.
void bareClickToBrickGone(benchmark::State &state)
{
    Screen screen;
    if (!screen.ok() || QGuiApplication::platformName() != QLatin1String("xcb")) {
        state.SkipWithError("needs an X server");
        return;
    }
    const qreal ratio = qApp->devicePixelRatio();
    const QImage picture = bare::picture(ratio), texture = bare::texture(ratio);
    bare::Game game(picture, texture);
    QMainWindow &window = *game.window;
    QWidget *ground = game.ground;
    window.show();
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(0);
    for (auto _ : state) {
        state.PauseTiming();
        if (game.standing == 0) {
            game.build(texture);
            QCoreApplication::processEvents();
        }
        bare::Brick *target = nullptr;
        for (bare::Brick *b : game.bricks)
            if (!b->isHidden())
                target = b;
        const QPoint centre = target->geometry().center();
        const QPoint native = (QPointF(ground->mapTo(&window, centre)) * window.devicePixelRatioF()).toPoint();
        bool shown = false;
        for (const auto end = Clock::now() + std::chrono::seconds(2); !shown && Clock::now() < end;) {
            QCoreApplication::processEvents();
            shown = screen.rawPixel(window.winId(), native) == 0xf5aa28;
        }
        restBetweenClicks(state, 0);
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        screen.rawClick(window.winId(), native);
        bool gone = false;
        for (const auto end = start + std::chrono::seconds(2); !gone && Clock::now() < end;) {
            QCoreApplication::processEvents();
            gone = target->isHidden() && screen.rawPixel(window.winId(), native) != 0xf5aa28;
        }
        if (!gone) {
            state.SkipWithError("the brick does not go");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.counters["scale"] = window.devicePixelRatioF();
}
BENCHMARK(bareClickToBrickGone)->ArgName("pause_ms")->Arg(0)->Arg(150)->Iterations(60)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // On the screen when there is one (painting then includes handing the pixels to the X
    // server, as for a user); off the screen otherwise.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    rt::services().random = &sameNumber;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    rt::instance<Form1>().Unload();
    return 0;
}
