#include "services.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QWidget>

#include <random>

namespace rt {
namespace {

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
        const QScreen *screen = QGuiApplication::primaryScreen();
        return screen ? screen->geometry().size() : QSize(800, 600);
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
        box.setIcon(QMessageBox::NoIcon);
        box.setStandardButtons(QMessageBox::Ok);
        box.setWindowModality(Qt::ApplicationModal);
        box.exec();
    }
};

class PrinterJob final : public PrintJob
{
public:
    explicit PrinterJob(const QPrinterInfo &info) : m_printer(info, QPrinter::HighResolution) {}
    QPrinter &printer() { return m_printer; }
    QPaintDevice &device() override { return m_printer; }
    QRectF printableRect() const override
    {
        // A printer's painter starts at the corner of the printable area.
        return QRectF(QPointF(0, 0), m_printer.pageLayout().paintRectPixels(m_printer.resolution()).size());
    }

private:
    QPrinter m_printer;
};

class StandardPrinter final : public PrinterService
{
public:
    std::unique_ptr<PrintJob> open(QSizeF content, QString *whyNot) override
    {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) {
            *whyNot = QStringLiteral("nessuna stampante predefinita");
            return nullptr;
        }
        auto job = std::make_unique<PrinterJob>(info);
        QPrinter &printer = job->printer();
        if (!printer.isValid()) {
            *whyNot = QStringLiteral("la stampante %1 non risponde").arg(info.printerName());
            return nullptr;
        }
        printer.setDocName(QStringLiteral("Il gravicchio"));
        printer.setPageOrientation(content.width() > content.height() ? QPageLayout::Landscape
                                                                       : QPageLayout::Portrait);
        return job;
    }
};

StandardRandom standardRandom;
StandardScreen standardScreen;
StandardMessageBox standardMessageBox;
StandardPrinter standardPrinter;

Services current { &standardRandom, &standardScreen, &standardMessageBox, &standardPrinter };

} // namespace

Services &services()
{
    return current;
}

void restoreDefaultServices()
{
    current = { &standardRandom, &standardScreen, &standardMessageBox, &standardPrinter };
}

} // namespace rt
