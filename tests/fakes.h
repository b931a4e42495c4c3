#pragma once

// Stand-ins for the services that touch the outside world, so that window tests are
// deterministic and never wait on a modal box or a printer.
#include "runtime/services.h"

#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <utility>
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
    // Called as a box opens, over the window it opens over.
    std::function<void(QWidget *)> onShow;
    void show(QWidget *over, const QString &text, const QString &title) override
    {
        shown.push_back({ text, title });
        if (onShow)
            onShow(over);
    }
};

struct FakeScreen : rt::ScreenService
{
    QSize size { 1024, 768 };
    QMargins margins;
    // As under a window manager that tells the frame only once the window is on the screen.
    bool frameOnceShown = false;
    QSize screenSize() const override { return size; }
    QMargins frameMargins(const QWidget *window) const override
    {
        return frameOnceShown && !(window && window->isVisible()) ? QMargins() : margins;
    }
};

// A printer that keeps the pages it is given and answers when the test says so, as the
// print server would, later and on the GUI thread. Like the real one it takes a new page
// once the previous one reached the queue, while that one is still being followed.
struct FakePrinter : rt::PrinterService
{
    struct Job
    {
        rt::PrintDone done;
        bool inQueue = false;
    };
    std::vector<rt::PageContent> pages;
    // Pages not answered yet, the oldest first.
    std::deque<Job> pending;
    bool print(const rt::PageContent &page, rt::PrintDone done) override
    {
        if (!pending.empty() && !pending.back().inQueue)
            return false;
        pages.push_back(page);
        pending.push_back({ std::move(done) });
        return true;
    }
    // The last page sent reached the printer's queue; its answer is still to come.
    void reachQueue() { pending.back().inQueue = true; }
    // The print server's answer about the oldest page not answered yet arrives.
    void answer(rt::PrintOutcome::Kind kind, const QString &printer = QStringLiteral("Aula"),
                rt::PrintOutcome::Cause cause = rt::PrintOutcome::NoCause)
    {
        Job job = std::move(pending.front());
        pending.pop_front();
        rt::PrintOutcome outcome;
        outcome.kind = kind;
        outcome.cause = cause;
        outcome.printer = printer;
        job.done(outcome);
    }
    // The last page as it comes out on an A4 sheet at 150 dots per inch, with 40-dot margins.
    QImage lastSheet() const
    {
        QImage sheet(1240, 1754, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        QPainter p(&sheet);
        p.setRenderHint(QPainter::Antialiasing);
        rt::drawFitted(p, pages.back(), QRectF(40, 40, sheet.width() - 80, sheet.height() - 80));
        return sheet;
    }
};

// A voice that keeps what it was asked to say.
struct FakeSpeech : rt::SpeechService
{
    bool engine = true;
    bool wanted = true;
    // The languages the engine has a voice for; empty: every language.
    QStringList voices;
    QString language;
    std::vector<QString> said;
    std::function<void()> listener;
    bool hasVoice() const { return voices.isEmpty() || voices.contains(language); }
    bool available() const override { return engine && hasVoice(); }
    Silence silence() const override { return engine ? Silence::NoVoiceForLanguage : Silence::NoEngine; }
    void setLanguage(const QString &l) override
    {
        language = l;
        if (listener)
            listener();
    }
    void setAvailabilityListener(std::function<void()> changed) override { listener = std::move(changed); }
    bool enabled() const override { return wanted; }
    void setEnabled(bool on) override { wanted = on; }
    void say(const QString &text) override
    {
        if (available() && wanted)
            said.push_back(text);
    }
    // The engine turns up, or goes away, while the program runs.
    void setEngine(bool present)
    {
        engine = present;
        if (listener)
            listener();
    }
};

// A player that keeps the sounds it was asked to play, each with the length the test gives it
// (none unless told: the voice then speaks at once, as without sounds).
struct FakeSound : rt::SoundService
{
    bool audio = true;
    bool wanted = true;
    std::map<rt::Sound, int> lengthMs;
    std::vector<rt::Sound> played;
    std::function<void()> listener;
    bool available() const override { return audio; }
    void setAvailabilityListener(std::function<void()> changed) override { listener = std::move(changed); }
    bool enabled() const override { return wanted; }
    void setEnabled(bool on) override { wanted = on; }
    int play(rt::Sound sound) override
    {
        if (!audio || !wanted)
            return 0;
        played.push_back(sound);
        return lengthMs[sound];
    }
    // The audio output turns up, or goes away, while the program runs.
    void setAudio(bool present)
    {
        audio = present;
        if (listener)
            listener();
    }
};

// Keeps the pictures it is asked to save instead of writing them; answers when the test says
// so, as the disk would, later and on the GUI thread.
struct FakeSaving : rt::SavingService
{
    struct Asked
    {
        rt::PictureFile file;
        rt::SaveDone done;
    };
    std::vector<Asked> asked;
    void save(rt::PictureFile file, rt::SaveDone done) override { asked.push_back({ std::move(file), std::move(done) }); }
    // The picture as it would be written: the lines, if any, over the colours.
    static QImage written(const rt::PictureFile &file)
    {
        if (file.over.isNull())
            return file.picture;
        QImage out = file.picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter(&out).drawImage(0, 0, file.over);
        return out.convertToFormat(QImage::Format_RGB32);
    }
    // The disk's answer about every picture asked for so far and not answered yet.
    void answer(bool written)
    {
        for (size_t i = 0; i < asked.size(); ++i)
            if (rt::SaveDone done = std::exchange(asked[i].done, nullptr))
                done(written);
    }
};

// Installs the fakes for the life of a test.
struct FakeServices
{
    FakeRandom random;
    FakeMessageBox messages;
    FakeScreen screen;
    FakePrinter printer;
    FakeSpeech speech;
    FakeSound sound;
    FakeSaving saving;
    FakeServices() { rt::services() = { &random, &screen, &messages, &printer, &speech, &sound, &saving }; }
    ~FakeServices() { rt::restoreDefaultServices(); }
};
