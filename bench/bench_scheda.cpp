// The worksheet: making its page content, and drawing it into a PDF document as the print
// thread (or the command line) does, for the smallest and the largest walls; the peak memory
// of the process after the runs is reported as a counter.
#include "forms/scheda.h"
#include "runtime/surface/pdf.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

double peakMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// The castle, the widest picture, at the level given by the argument.
void makeContent(benchmark::State &state)
{
    const auto livello = rt::Integer(state.range(0));
    const board::Grid grid = forms::grigliaScheda(5, livello);
    for (auto _ : state) {
        rt::PageContent page = forms::scheda(5, grid);
        benchmark::DoNotOptimize(page);
    }
}
BENCHMARK(makeContent)->Arg(1)->Arg(5)->Unit(benchmark::kMicrosecond);

void makePdf(benchmark::State &state)
{
    const auto livello = rt::Integer(state.range(0));
    const board::Grid grid = forms::grigliaScheda(5, livello);
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray pdf = rt::renderPdf(forms::scheda(5, grid), rt::Sheet {});
        bytes = pdf.size();
    }
    state.counters["pdf_bytes"] = double(bytes);
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(makePdf)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const double before = peakMegabytes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("peak memory: %.1f MB before the runs, %.1f MB after\n", before, peakMegabytes());
    return 0;
}
