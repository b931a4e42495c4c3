// Il gravicchio: a colouring picture hides behind a wall of bricks, and a child knocks the
// bricks down one by one by finding their coordinates.
#include "forms/form2.h"
#include "forms/theme.h"
#include "module1.h"
#include "pictures/catalogue.h"
#include "runtime/application.h"
#include "runtime/desktop.h"
#include "runtime/platform.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    if (!rt::graphicalDesktopAvailable()) {
        std::fprintf(stderr, "%s\n", rt::noDesktopMessage);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("gravicchio"));
    QApplication::setDesktopFileName(QStringLiteral("it.gravicchio.gravicchio"));
    QApplication::setWindowIcon(pictures::wallIcon());
    forms::useThemeFlag(&Module1::TemaColorMe);
    // The print and voice threads' owner, gone before the application object.
    rt::PlatformServices platform;
    rt::closeOnSignals();
    // The theme chooser opens first; the program ends when no window is left.
    const int status = rt::run(rt::instance<Form2>());
    // A page still on its way is finished or given up, the voice let go; should a print
    // library not let go in time, the program ends without waiting for it.
    if (!platform.shutdown())
        rt::endWithoutWaiting(status);
    return status;
}
