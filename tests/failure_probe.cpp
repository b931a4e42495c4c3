// A small program that ends through the failure named on its command line; the runtime
// tests watch its exit status, its standard error and the box it shows. With --screen as its
// second argument it shows the program's own box on the display instead of printing it.
#include "runtime/application.h"
#include "runtime/controls.h"
#include "runtime/form.h"
#include "runtime/services.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

namespace {

// Prints the box instead of waiting for someone to close it.
struct PrintingBox : rt::MessageBoxService
{
    void show(QWidget *, const QString &text, const QString &title) override
    {
        std::printf("BOX %s|%s\n", qPrintable(title), qPrintable(text));
        std::fflush(stdout);
    }
};

class ProbeForm : public rt::Form
{
public:
    QString kind;
    rt::ImageControl *image = nullptr;

protected:
    void createDesign(rt::FormWindow &w) override
    {
        w.setCentralWidget(new QWidget);
        image = new rt::ImageControl(w.surface());
        rt::onEvent(image, &rt::ImageControl::clicked, [] { rt::add(32767, 1); });
        w.finishDesign(QSize(100, 100));
    }
    void releaseDesign() override { image = nullptr; }
    void Form_Load() override
    {
        if (kind == "overflow")
            rt::multiply(200, 200);
        else if (kind == "subscript")
            rt::checkedIndex(101, 0, 100);
        else if (kind == "float")
            rt::toInteger(rt::checkedReal(1e308 * 10));
        else if (kind == "call")
            image->setPictureResource(QStringLiteral(":/no/such/picture.png"));
        else if (kind == "click")
            QTimer::singleShot(0, image, [this] { emit image->clicked(); });
        else if (kind == "close")
            QTimer::singleShot(0, &window(), [this] { window().close(); });
    }
};

} // namespace

int main(int argc, char **argv)
{
    const bool onScreen = argc > 2 && qstrcmp(argv[2], "--screen") == 0;
    if (!onScreen)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PrintingBox box;
    if (!onScreen)
        rt::services().messageBox = &box;
    ProbeForm &form = rt::instance<ProbeForm>();
    form.kind = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    return rt::run(form);
}
