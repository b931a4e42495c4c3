#pragma once

#include <QMargins>
#include <QSize>
#include <QString>

#include <memory>

class QWidget;
class QPaintDevice;
class QRectF;
class QSizeF;

namespace rt {

// Uniform random numbers for the windows.
class RandomService
{
public:
    virtual ~RandomService() = default;
    // Starts a new, unpredictable sequence.
    virtual void randomize() = 0;
    // The next number r, single precision, 0 <= r < 1.
    virtual float next() = 0;
};

// What the windowing system tells about the screen and window frames.
class ScreenService
{
public:
    virtual ~ScreenService() = default;
    // The whole screen in pixels, task bars included.
    virtual QSize screenSize() const = 0;
    // The frame that the window system draws around a window's client area.
    virtual QMargins frameMargins(const QWidget *window) const = 0;
};

// A modal box with a text, a title and an OK button.
class MessageBoxService
{
public:
    virtual ~MessageBoxService() = default;
    // Shows the box over parent (may be null) and returns once it is closed.
    virtual void show(QWidget *parent, const QString &text, const QString &title) = 0;
};

// One page on its way to a printer.
class PrintJob
{
public:
    virtual ~PrintJob() = default;
    // The page to paint on; the job goes out once the painter on it ends.
    virtual QPaintDevice &device() = 0;
    // The printable part of the page, in the coordinates of a painter on the device.
    virtual QRectF printableRect() const = 0;
};

// Where printed pages go.
class PrinterService
{
public:
    virtual ~PrinterService() = default;
    // A job on the default printer, turned to suit content of the given shape; null, with
    // the reason in whyNot, when no printer can be used.
    virtual std::unique_ptr<PrintJob> open(QSizeF content, QString *whyNot) = 0;
};

// The services in use; tests replace any of them with a fake.
struct Services
{
    RandomService *random;
    ScreenService *screen;
    MessageBoxService *messageBox;
    PrinterService *printer;
};

// The services in use now; the real ones until a test installs others.
Services &services();

// Puts the real services back.
void restoreDefaultServices();

} // namespace rt
