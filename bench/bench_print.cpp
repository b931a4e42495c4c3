// The two halves of printing a game window: making the page on the GUI thread (which the
// window waits for) and drawing it into a PDF document on the print thread.
#include "forms/form1.h"
#include "forms/theme.h"
#include "runtime/application.h"
#include "runtime/cupsprinter.h"
#include "runtime/page.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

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

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    rt::instance<Form1>().Unload();
    return 0;
}
