// Speed of the surface fill over a whole game window: an empty client area, a window with
// a revealed picture, and a worst-case serpentine corridor, against the breadth-first fill.
#include "pictures/catalogue.h"
#include "runtime/floodfill.h"
#include "tests/reference_fill.h"

#include <QGuiApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

constexpr QSize kClient(792, 554);
constexpr QRgb kBlack = 0xff000000;

QImage emptyClient()
{
    QImage img(kClient, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

QImage revealedPicture()
{
    QImage img = emptyClient();
    QPainter(&img).drawImage(QPoint(96, 80), pictures::renderColouringPicture(5));
    return img;
}

// Walls across every other row, open at alternate ends: one corridor a pixel high.
QImage serpentine()
{
    QImage img = emptyClient();
    for (int y = 1; y < kClient.height(); y += 2) {
        const int gap = (y / 2) % 2 ? 0 : kClient.width() - 1;
        for (int x = 0; x < kClient.width(); ++x)
            if (x != gap)
                img.setPixel(x, y, kBlack);
    }
    return img;
}

template <typename Fill>
void run(benchmark::State &state, const QImage &source, QPoint start, Fill fill)
{
    QImage counted = source.copy();
    const int painted = referenceFill(counted, start, kBlack, kBlack);
    for (auto _ : state) {
        state.PauseTiming();
        QImage img = source.copy();
        state.ResumeTiming();
        fill(img, start);
        benchmark::DoNotOptimize(img.constBits());
    }
    state.counters["pixels/s"] = benchmark::Counter(double(painted) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["pixels"] = painted;
}

void scanline(QImage &img, QPoint start)
{
    rt::floodFill(img, start, kBlack, kBlack);
}

void breadthFirst(QImage &img, QPoint start)
{
    referenceFill(img, start, kBlack, kBlack);
}

void BM_Scanline_EmptyClient(benchmark::State &s) { run(s, emptyClient(), QPoint(700, 500), scanline); }
void BM_BreadthFirst_EmptyClient(benchmark::State &s) { run(s, emptyClient(), QPoint(700, 500), breadthFirst); }
void BM_Scanline_RevealedPicture(benchmark::State &s) { run(s, revealedPicture(), QPoint(700, 500), scanline); }
void BM_BreadthFirst_RevealedPicture(benchmark::State &s) { run(s, revealedPicture(), QPoint(700, 500), breadthFirst); }
void BM_Scanline_Serpentine(benchmark::State &s) { run(s, serpentine(), QPoint(0, 0), scanline); }
void BM_BreadthFirst_Serpentine(benchmark::State &s) { run(s, serpentine(), QPoint(0, 0), breadthFirst); }

BENCHMARK(BM_Scanline_EmptyClient);
BENCHMARK(BM_BreadthFirst_EmptyClient);
BENCHMARK(BM_Scanline_RevealedPicture);
BENCHMARK(BM_BreadthFirst_RevealedPicture);
BENCHMARK(BM_Scanline_Serpentine);
BENCHMARK(BM_BreadthFirst_Serpentine);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
