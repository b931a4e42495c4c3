// The colouring window: a press up to its fill on the screen, against showing a ready image of
// the same size; undo and redo of a fill; the save after a change; the memory of 200 changes.
// Run on an X server (DISPLAY=:N build/bench/bench_colora) so that painting reaches it.
#include "forms/colora.h"
#include "forms/foglio.h"
#include "pictures/catalogue.h"
#include "runtime/platform/disk/disksaver.h"

#include <QApplication>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

// The castle: the widest picture, its sky the largest region of all.
constexpr int kPicture = 5;

// The program's own saving, on its own thread, as PlatformServices installs it.
rt::DiskSaver *saver = nullptr;

// The colouring windows, gone before the application object.
std::unique_ptr<forms::Colora> windows[2];

// The colouring window at a size: 0 a window at one to one, 1 the whole screen.
forms::Colora &window(int fullScreen)
{
    std::unique_ptr<forms::Colora> &w = windows[fullScreen];
    if (!w) {
        w = std::make_unique<forms::Colora>(kPicture, nullptr);
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        if (fullScreen) {
            w->showFullScreen();
        } else {
            // Wide enough for the sheet at one to one beside the crayons and below the buttons.
            const QSize sheet = w->foglio().size();
            w->resize(sheet + QSize(200, 110));
            w->show();
        }
        (void)QTest::qWaitForWindowExposed(w.get());
        QTest::qWait(200);
        if (!fullScreen) {
            // The canvas made exactly the sheet's size (its margin aside), so that the picture
            // shows at one to one.
            const QSize sheet = w->foglio().size();
            w->resize(w->size() - (w->tela().size() - sheet - QSize(8, 8)));
            QTest::qWait(200);
        }
    }
    return *w;
}

// A press in the sky, with the window's own handler, up to the fill painted on the screen.
QPoint sky(forms::Colora &w)
{
    return QPoint(w.foglio().size().width() / 10, w.foglio().size().height() / 20);
}

QPoint skyOnCanvas(forms::Colora &w)
{
    const QRectF a = w.tela().area();
    const QPoint at = sky(w);
    return (a.topLeft() + QPointF(at.x() * a.width() / w.foglio().size().width(),
                                  at.y() * a.height() / w.foglio().size().height()))
            .toPoint();
}

// The pixels of the screen a press in the sky repaints (the canvas's, over the sky's bounding
// rectangle), all those of the shown picture, and those of the sky (what its fill paints, on
// the sheet).
void pixelCounters(benchmark::State &state, forms::Colora &w)
{
    forms::Tela &tela = w.tela();
    const double dpr2 = tela.devicePixelRatioF() * tela.devicePixelRatioF();
    forms::Foglio &f = w.foglio();
    const QRect sheet = f.riempi(sky(w), 0x123456);
    f.annulla();
    const QRect repainted = tela.inTela(sheet);
    double skyPixels = 0;
    for (const forms::Foglio::Corsa &c : f.maschere()[size_t(f.regione(sky(w)))])
        skyPixels += c.len;
    state.counters["sheet_px"] = double(f.size().width()) * f.size().height();
    state.counters["shown_px"] = tela.area().width() * tela.area().height() * dpr2;
    state.counters["repainted_px"] = double(repainted.width()) * repainted.height() * dpr2;
    state.counters["sky_px"] = skyPixels;
}

// Between two presses, not timed: the crayon changed, and its swatches repainted; the press
// released, and the save it asked for written.
void changeCrayon(forms::Colora &w, int turn)
{
    w.scegli(turn % 2 ? 0 : 6);
    QCoreApplication::sendPostedEvents();
}

void release(forms::Colora &w, QPoint at)
{
    QTest::mouseRelease(&w.tela(), Qt::LeftButton, {}, at);
    QCoreApplication::sendPostedEvents();
    saver->waitWritten(QDeadlineTimer::Forever);
}

// A press in the sky, timed up to its fill on the screen (the window's handler, then the
// repaint it asked for, as the event loop would send it next) or, allDone, up to all it does
// on the GUI thread (also what follows the repaint: the sheet's own pixels, the save handed
// over).
void timePresses(benchmark::State &state, bool allDone)
{
    forms::Colora &w = window(int(state.range(0)));
    const QPoint press = skyOnCanvas(w);
    int turn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        changeCrayon(w, turn++);
        state.ResumeTiming();
        QTest::mousePress(&w.tela(), Qt::LeftButton, {}, press);
        if (allDone)
            QCoreApplication::sendPostedEvents();
        else
            QCoreApplication::sendPostedEvents(&w, QEvent::UpdateRequest);
        state.PauseTiming();
        release(w, press);
        state.ResumeTiming();
    }
    if (!allDone)
        pixelCounters(state, w);
}

void pressToFill(benchmark::State &state)
{
    timePresses(state, false);
}
BENCHMARK(pressToFill)->ArgName("full_screen")->Arg(0)->Arg(1)->Iterations(30)->Unit(benchmark::kMillisecond);

void pressAllDone(benchmark::State &state)
{
    timePresses(state, true);
}
BENCHMARK(pressAllDone)->ArgName("full_screen")->Arg(0)->Arg(1)->Iterations(30)->Unit(benchmark::kMillisecond);

// The yardstick: a ready image of the canvas's size put on the screen in its place.
class Ready final : public QWidget
{
public:
    QImage image;
    void paintEvent(QPaintEvent *) override { QPainter(this).drawImage(rect(), image); }
};

void showReadyImage(benchmark::State &state)
{
    forms::Colora &w = window(int(state.range(0)));
    forms::Tela &tela = w.tela();
    Ready ready;
    ready.setParent(&tela);
    ready.setGeometry(tela.area().toAlignedRect());
    ready.image = QImage((QSizeF(ready.size()) * tela.devicePixelRatioF()).toSize(), QImage::Format_RGB32);
    ready.image.setDevicePixelRatio(tela.devicePixelRatioF());
    ready.show();
    int turn = 0;
    for (auto _ : state) {
        ready.image.fill(turn++ % 2 ? Qt::red : Qt::blue);
        ready.repaint();
    }
}
BENCHMARK(showReadyImage)->ArgName("full_screen")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What opening the window costs the sheet of the whole screen (the regions labelled, what a
// fill of each paints) and its view at the canvas's size, one to one and full screen.
void makeSheet(benchmark::State &state)
{
    const QImage drawing = forms::disegnoSuBianco(kPicture, window(1).foglio().size());
    for (auto _ : state)
        forms::Foglio f(drawing);
}
BENCHMARK(makeSheet)->Unit(benchmark::kMillisecond);

void makeView(benchmark::State &state)
{
    forms::Colora &w = window(int(state.range(0)));
    const QSize shown = (w.tela().area().size() * w.tela().devicePixelRatioF()).toSize();
    const QImage lines = forms::lineeDi(forms::disegnoSuBianco(kPicture, shown));
    for (auto _ : state)
        forms::Vista v(w.foglio(), lines, w.tela().devicePixelRatioF());
}
BENCHMARK(makeView)->ArgName("full_screen")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What the view then works out for fills, after its first paint: where the lines darken each
// region's runs.
void prepareView(benchmark::State &state)
{
    forms::Colora &w = window(int(state.range(0)));
    const QSize shown = (w.tela().area().size() * w.tela().devicePixelRatioF()).toSize();
    const QImage lines = forms::lineeDi(forms::disegnoSuBianco(kPicture, shown));
    for (auto _ : state) {
        state.PauseTiming();
        const forms::Vista v(w.foglio(), lines, w.tela().devicePixelRatioF());
        state.ResumeTiming();
        v.prepara();
    }
}
BENCHMARK(prepareView)->ArgName("full_screen")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Undo and redo of the fill of the sky, full screen.
void undoRedo(benchmark::State &state)
{
    forms::Colora &w = window(1);
    forms::Foglio &f = w.foglio();
    f.riempi(sky(w), 0xff0000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(f.annulla());
        benchmark::DoNotOptimize(f.rifai());
    }
}
BENCHMARK(undoRedo)->Unit(benchmark::kMillisecond);

// The save after every change: what the GUI thread spends asking for it, and the writing of
// the file on the saving service's thread.
void saveAsked(benchmark::State &state)
{
    forms::Colora &w = window(int(state.range(0)));
    for (auto _ : state) {
        w.salva();
        state.PauseTiming();
        saver->waitWritten(QDeadlineTimer::Forever);
        state.ResumeTiming();
    }
}
BENCHMARK(saveAsked)->ArgName("full_screen")->Arg(0)->Arg(1)->Iterations(20)->Unit(benchmark::kMillisecond);

void saveWritten(benchmark::State &state)
{
    forms::Colora &w = window(int(state.range(0)));
    const rt::PictureFile file { forms::Colora::fileDelGiorno(kPicture), w.foglio().colori(), w.foglio().linee() };
    for (auto _ : state)
        benchmark::DoNotOptimize(rt::DiskSaver::write(file));
}
BENCHMARK(saveWritten)->ArgName("full_screen")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What 200 changes keep: fills of every region large enough to aim at, then the sky, in
// turn, in two colours; the sheet of the whole screen.
void memoryOf200Steps(benchmark::State &state)
{
    for (auto _ : state) {
        forms::Colora &w = window(1);
        forms::Foglio f(forms::disegnoSuBianco(kPicture, w.foglio().size()));
        int steps = 0;
        const QSize s = f.size();
        for (int y = 4; y < s.height() && steps < 200; y += s.height() / 15)
            for (int x = 4; x < s.width() && steps < 200; x += s.width() / 15)
                steps += !f.riempi(QPoint(x, y), steps % 2 ? 0xe53935 : 0x1e5bd6).isEmpty();
        while (steps < 200)
            steps += !f.riempi(QPoint(4, 4), steps % 2 ? 0xe53935 : 0x1e5bd6).isEmpty();
        state.counters["MB"] = double(f.memoriaStoria()) / (1024.0 * 1024.0);
        state.counters["sheet_px"] = double(s.width()) * s.height();
    }
}
BENCHMARK(memoryOf200Steps)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    rt::DiskSaver disk;
    saver = &disk;
    rt::services().saving = &disk;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (std::unique_ptr<forms::Colora> &each : windows)
        each.reset();
    rt::restoreDefaultServices();
    return 0;
}
