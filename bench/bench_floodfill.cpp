// Speed of the surface fill over a whole game window: an empty client area, a window with
// a revealed picture, and a worst-case serpentine corridor, against the breadth-first fill.
#include "pictures/catalogue.h"
#include "runtime/surface/floodfill.h"
#include "tests/reference_fill.h"
#include "tests/drawings.h"

#include <QGuiApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

#if defined(HAVE_OPENCV)
#include <opencv2/imgproc.hpp>
#endif

namespace {

// Every picture is this size, and the fixed start points (700, 500) and (0, 0) lie inside it.
constexpr QSize kClient(792, 554);
// Passed as both colour arguments of each fill call, and it is the colour of the corridor walls.
constexpr QRgb kBlack = 0xff000000;

QImage emptyClient()
{
    // Starts all white, so a fill from any seed on white covers the whole area: 792 × 554 =
    // 438,768 pixels.
    QImage img(kClient, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

QImage revealedPicture()
{
    QImage img = emptyClient();
    // The temporary QPainter ends its painting at the end of this statement, before the image is
    // returned.
    QPainter(&img).drawImage(QPoint(96, 80), tests::renderColouringPicture(5));
    return img;
}

// Walls across every other row, open at alternate ends: one corridor a pixel high.
QImage serpentine()
{
    QImage img = emptyClient();
    // Odd rows become walls and even rows stay white. The gap alternates: y = 1 gives (0 % 2) = 0,
    // so the gap is at x = 791; y = 3 gives 1, so the gap is at x = 0; y = 5 is at x = 791 again.
    // The white rows form one corridor, snaking down from (0, 0).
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
    // The pixel count comes from the breadth-first fill on a separate copy, outside the timed
    // loop, and feeds both counters.
    QImage counted = source.copy();
    const int painted = referenceFill(counted, start, kBlack, kBlack);
    for (auto _ : state) {
        // The copy is untimed. Each pass needs a fresh unfilled image, because a second fill on
        // the same image would find its seed already black.
        state.PauseTiming();
        QImage img = source.copy();
        state.ResumeTiming();
        fill(img, start);
        // Keeps the filled image observable, so the fill cannot be optimised away.
        benchmark::DoNotOptimize(img.constBits());
    }
    // kIsRate divides by the measured time, which gives pixels per second over all iterations.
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

#if defined(HAVE_OPENCV)
// OpenCV's flood fill on the same picture as a 3-channel image, four-connected, painting
// black over the seed's colour.
template <typename Unused>
void runOpenCv(benchmark::State &state, const QImage &source, QPoint start, Unused)
{
    // RGB888 matches CV_8UC3's three bytes per pixel. The Mat wraps rgb's pixels without copying
    // and passes the row stride explicitly; rgb stays alive for the whole function.
    const QImage rgb = source.convertToFormat(QImage::Format_RGB888);
    const cv::Mat original(rgb.height(), rgb.width(), CV_8UC3, const_cast<uchar *>(rgb.constBits()),
                           size_t(rgb.bytesPerLine()));
    int painted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Cloned outside the timing, for the same reason the Qt variant copies.
        cv::Mat img = original.clone();
        state.ResumeTiming();
        // cv::floodFill returns the number of pixels it repainted. Zero differences mean only
        // pixels exactly equal to the seed colour join the fill; 4 sets four-connectivity.
        painted = cv::floodFill(img, cv::Point(start.x(), start.y()), cv::Scalar(0, 0, 0), nullptr,
                                cv::Scalar(), cv::Scalar(), 4);
        benchmark::DoNotOptimize(img.data);
    }
    state.counters["pixels/s"] = benchmark::Counter(double(painted) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["pixels"] = painted;
}
// The trailing 0 only fills the unused template parameter.
void BM_OpenCV_EmptyClient(benchmark::State &s) { runOpenCv(s, emptyClient(), QPoint(700, 500), 0); }
void BM_OpenCV_RevealedPicture(benchmark::State &s) { runOpenCv(s, revealedPicture(), QPoint(700, 500), 0); }
void BM_OpenCV_Serpentine(benchmark::State &s) { runOpenCv(s, serpentine(), QPoint(0, 0), 0); }
BENCHMARK(BM_OpenCV_EmptyClient);
BENCHMARK(BM_OpenCV_RevealedPicture);
BENCHMARK(BM_OpenCV_Serpentine);
#endif

// Same seeds as the OpenCV runs, so the pixel counts compare.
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
    // Set before the application is made, so the benchmark runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Consumes the --benchmark_* options from argv before running.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
