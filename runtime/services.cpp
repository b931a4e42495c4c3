// The services that the windows reach through services(): random numbers, the screen, the
// message box (over a window that tells its enlargement through its "zoom" property), and
// until the program's own print, voice, sound and saving services are installed (see
// platform.h), a printer, a voice, sounds and saving that do nothing. Tests put fakes in
// their place.
#include "services.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <random>

namespace rt {
namespace {

// The monitor of the last window that went, where the next one opens.
QPointer<QScreen> lastScreen;

class StandardRandom final : public RandomService
{
public:
    void randomize() override { m_engine = std::mt19937(std::random_device {}()); }
    float next() override
    {
        // 24 random bits over 2^24: every value is an exact float below 1.
        return float(m_engine() >> 8) / 16777216.0f;
    }

private:
    std::mt19937 m_engine { std::random_device {}() };
};

class StandardScreen final : public ScreenService
{
public:
    QSize screenSize() const override
    {
        const QScreen *screen = programScreen();
        return screen ? screen->geometry().size() : QSize(800, 600);
    }
    QPoint screenOrigin() const override
    {
        const QScreen *screen = programScreen();
        return screen ? screen->geometry().topLeft() : QPoint();
    }
    QMargins frameMargins(const QWidget *window) const override
    {
        if (!window || !window->isVisible())
            return {};
        const QRect frame = window->frameGeometry(), client = window->geometry();
        return { client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                 frame.bottom() - client.bottom() };
    }
};

class StandardMessageBox final : public MessageBoxService
{
public:
    void show(QWidget *parent, const QString &text, const QString &title) override
    {
        QMessageBox box(parent);
        box.setWindowTitle(title);
        // Lines may be joined by CR LF; a label wants plain line feeds.
        box.setText(QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
        box.setTextFormat(Qt::PlainText);
        // A grown-up can select and copy what the box says, to look it up or pass it on.
        box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        box.setIcon(QMessageBox::NoIcon);
        box.setStandardButtons(QMessageBox::Ok);
        // Over an enlarged window, the box's words are enlarged alike, as far as its lines
        // stay whole: a message box breaks lines wider than half its screen, or than 500
        // pixels, its margins included.
        const QWidget *over = parent ? parent->window() : nullptr;
        const double zoom = over ? over->property("zoom").toDouble() : 0.0;
        QFont font = box.font();
        if (zoom > 1.0 && font.pointSizeF() > 0) {
            const QFontMetricsF metrics(font);
            double widest = 1;
            for (const QString &line : box.text().split(QLatin1Char('\n')))
                widest = std::max(widest, metrics.horizontalAdvance(line));
            const int screenWidth = over->screen() ? over->screen()->availableGeometry().width() : 800;
            const double factor = std::min(zoom, (std::min(screenWidth / 2, 500) - 60) / widest);
            if (factor > 1.0) {
                font.setPointSizeF(font.pointSizeF() * factor);
                box.setFont(font);
            }
        }
        box.setWindowModality(Qt::ApplicationModal);
        box.exec();
    }
};

// No printer at all: every page is answered as having nowhere to go, later, as a printer would.
class NoPrinter final : public PrinterService
{
public:
    bool print(const PageContent &, PrintDone done) override
    {
        QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [done = std::move(done)] {
                    PrintOutcome outcome;
                    outcome.kind = PrintOutcome::NoDefaultPrinter;
                    done(outcome);
                },
                Qt::QueuedConnection);
        return true;
    }
};

// No voice at all.
class NoVoice final : public SpeechService
{
public:
    bool available() const override { return false; }
    void setAvailabilityListener(std::function<void()>) override {}
    bool enabled() const override { return false; }
    void setEnabled(bool) override {}
    void say(const QString &) override {}
};

// No sounds at all.
class NoSound final : public SoundService
{
public:
    bool available() const override { return false; }
    void setAvailabilityListener(std::function<void()>) override {}
    bool enabled() const override { return false; }
    void setEnabled(bool) override {}
    int play(Sound) override { return 0; }
};

// Nowhere to keep pictures: every save is answered as not written, later, as a disk would.
class NoSaving final : public SavingService
{
public:
    void save(PictureFile, SaveDone done) override
    {
        if (done)
            QMetaObject::invokeMethod(QCoreApplication::instance(), [done = std::move(done)] { done(false); },
                                      Qt::QueuedConnection);
    }
};

StandardRandom standardRandom;
StandardScreen standardScreen;
StandardMessageBox standardMessageBox;
NoPrinter noPrinter;
NoVoice noVoice;
NoSound noSound;
NoSaving noSaving;

Services current { &standardRandom, &standardScreen, &standardMessageBox, &noPrinter, &noVoice, &noSound, &noSaving };

} // namespace

QScreen *programScreen()
{
    return lastScreen ? lastScreen.data() : QGuiApplication::primaryScreen();
}

void setProgramScreen(QScreen *screen)
{
    lastScreen = screen;
}

Services &services()
{
    return current;
}

void restoreDefaultServices()
{
    current = { &standardRandom, &standardScreen, &standardMessageBox, &noPrinter, &noVoice, &noSound, &noSaving };
}

} // namespace rt
