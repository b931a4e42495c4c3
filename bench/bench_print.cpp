// The game window: opening it, and the two halves of printing it, making the page on the
// GUI thread (which the window waits for) and drawing it into a PDF document on the print
// thread.
#include "forms/form1.h"
#include "forms/theme.h"
#include "runtime/application.h"
#include "runtime/print/cupsprinter.h"
#include "runtime/surface/page.h"
#include "runtime/services.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

// The same picture every time (the castle), so that runs compare.
struct SameNumber : rt::RandomService
{
    void randomize() override {}
    float next() override { return 0.45f; }
} sameNumber;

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
        benchmark::DoNotOptimize(game.window().grabClient());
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
        window.paintOver(layer, QRegion(layer.rect()));
        state.PauseTiming();
        window.surface()->repaint();
        state.ResumeTiming();
    }
}
BENCHMARK(showReadyLayer)->Unit(benchmark::kMillisecond);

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
