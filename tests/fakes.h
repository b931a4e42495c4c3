#pragma once

// Stand-ins for the services that touch the outside world, so that window tests are
// deterministic and never wait on a modal box or a printer.
#include "runtime/services.h"

#include <QImage>
#include <QPainter>
#include <QString>

#include <deque>
#include <memory>
#include <vector>

// Scripted numbers first, then an even walk through 0..1 that never repeats a brick soon.
struct FakeRandom : rt::RandomService
{
    std::deque<float> script;
    int randomizeCalls = 0;
    unsigned step = 0;
    void randomize() override { ++randomizeCalls; }
    float next() override
    {
        if (!script.empty()) {
            const float r = script.front();
            script.pop_front();
            return r;
        }
        // A golden-ratio walk: spread over [0, 1), deterministic.
        step = (step + 1) % 1000003u;
        const double v = double(step) * 0.6180339887498949;
        return float(v - double(long(v)));
    }
};

// Records every box instead of showing it.
struct FakeMessageBox : rt::MessageBoxService
{
    struct Shown
    {
        QString text, title;
    };
    std::vector<Shown> shown;
    void show(QWidget *, const QString &text, const QString &title) override { shown.push_back({ text, title }); }
};

struct FakeScreen : rt::ScreenService
{
    QSize size { 1024, 768 };
    QMargins margins;
    QSize screenSize() const override { return size; }
    QMargins frameMargins(const QWidget *) const override { return margins; }
};

// A printer whose page is an image that the test can look at.
struct FakePrinter : rt::PrinterService
{
    struct Job : rt::PrintJob
    {
        QImage *page;
        QPaintDevice &device() override { return *page; }
        QRectF printableRect() const override { return QRectF(40, 40, page->width() - 80, page->height() - 80); }
    };
    bool available = true;
    int jobs = 0;
    QImage page;
    std::unique_ptr<rt::PrintJob> open(QSizeF content, QString *whyNot) override
    {
        if (!available) {
            *whyNot = QStringLiteral("nessuna stampante predefinita");
            return nullptr;
        }
        ++jobs;
        // An A4 sheet at 150 dots per inch, turned to suit the content.
        page = content.width() > content.height() ? QImage(1754, 1240, QImage::Format_RGB32)
                                                   : QImage(1240, 1754, QImage::Format_RGB32);
        page.fill(Qt::white);
        auto job = std::make_unique<Job>();
        job->page = &page;
        return job;
    }
};

// Installs the fakes for the life of a test.
struct FakeServices
{
    FakeRandom random;
    FakeMessageBox messages;
    FakeScreen screen;
    FakePrinter printer;
    FakeServices() { rt::services() = { &random, &screen, &messages, &printer }; }
    ~FakeServices() { rt::restoreDefaultServices(); }
};
