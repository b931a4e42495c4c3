// The grown-ups' view's two charts drawn with QPainter, as the program does, against the same
// two charts made with Qt Charts: the time from nothing to a first painted window, in a fresh
// process each (library loading included), and the memory and libraries it takes.
// Two programs from this file, each linked only with what it draws with:
//   bench_charts_painter, bench_charts_qt
// each prints the first paint in ms, the resident memory and the shared objects mapped.
#ifdef BENCH_QT_CHARTS
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QValueAxis>
#else
#include "forms/progressi.h"
#include "runtime/platform/records/records.h"

#include <QSignalSpy>
#include <QTimer>
#endif

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QHBoxLayout>
#include <QSet>

#include <cstdio>

namespace {

// Thirty days of rounds and a median for each level, the same for both.
struct Figures
{
    QList<std::pair<qint64, int>> roundsPerDay;
    std::array<double, 5> medians { 2.1, 3.4, 4.0, 5.2, 6.8 };
    Figures()
    {
        const qint64 today = QDate::currentDate().toJulianDay();
        for (int d = 0; d < 30; ++d)
            roundsPerDay.append({ today - 29 + d, 3 + (d * 7) % 11 });
    }
};

#ifndef BENCH_QT_CHARTS
rt::Summary summary()
{
    const Figures f;
    rt::Summary s;
    s.roundsPerDay = f.roundsPerDay;
    for (const auto &[day, n] : f.roundsPerDay)
        s.rounds += n;
    s.medianSecondsPerBrick = f.medians;
    s.columns = 5;
    s.rows = 4;
    return s;
}

struct Answering : rt::RecordsService
{
    rt::Summary answer = summary();
    void summarise(const rt::SummaryQuery &, std::function<void(const rt::Summary &)> done) override
    {
        QTimer::singleShot(0, [done, a = answer] { done(a); });
    }
};

#else
QWidget *qtCharts()
{
    const Figures s;
    auto *days = new QBarSet(QStringLiteral("Partite"));
    QStringList labels;
    for (const auto &[day, n] : s.roundsPerDay) {
        *days << n;
        labels << QDate::fromJulianDay(day).toString(QStringLiteral("d/M"));
    }
    auto *bars = new QBarSeries;
    bars->append(days);
    auto *roundsChart = new QChart;
    roundsChart->addSeries(bars);
    auto *x = new QBarCategoryAxis;
    x->append(labels);
    roundsChart->addAxis(x, Qt::AlignBottom);
    bars->attachAxis(x);
    auto *y = new QValueAxis;
    roundsChart->addAxis(y, Qt::AlignLeft);
    bars->attachAxis(y);
    roundsChart->legend()->hide();

    auto *line = new QLineSeries;
    for (int level = 0; level < 5; ++level)
        line->append(level + 1, s.medians[size_t(level)]);
    auto *mediansChart = new QChart;
    mediansChart->addSeries(line);
    mediansChart->createDefaultAxes();
    mediansChart->legend()->hide();

    auto *window = new QWidget;
    auto *layout = new QHBoxLayout(window);
    layout->addWidget(new QChartView(roundsChart));
    layout->addWidget(new QChartView(mediansChart));
    window->resize(900, 320);
    return window;
}
#endif

void report(qint64 ns)
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    QByteArray rss;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            rss = line.mid(6).trimmed();
    QFile maps(QStringLiteral("/proc/self/maps"));
    maps.open(QIODevice::ReadOnly);
    QSet<QByteArray> objects;
    for (const QByteArray &line : maps.readAll().split('\n'))
        if (line.contains(".so"))
            objects.insert(line.mid(line.indexOf('/')));
    std::printf("%.2f ms, %s resident, %lld shared objects\n", double(ns) / 1e6, rss.constData(),
                static_cast<long long>(objects.size()));
}

} // namespace

int main(int argc, char **argv)
{
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
#ifdef BENCH_QT_CHARTS
    QWidget *window = qtCharts();
    window->show();
    (void)window->grab();
    report(clock.nsecsElapsed());
    delete window;
#else
    Answering records;
    rt::setRecords(&records);
    {
        Progressi view;
        QSignalSpy shown(&view, &Progressi::aggiornato);
        view.show();
        if (!shown.wait(5000))
            return 1;
        (void)view.grab();
        report(clock.nsecsElapsed());
    }
    rt::setRecords(nullptr);
#endif
    return 0;
}
