// The yardstick for start-up: a bare Qt program that shows a window of the theme chooser's
// size and look, its widgets built in code, with nothing else (no voice, no printing, no
// pictures). bench/startup.sh times the game against it.
#include "bare_windows.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const std::unique_ptr<QMainWindow> window = bare::chooser();
    const QRect screen = window->screen()->geometry();
    window->move(screen.center() - window->rect().center());
    window->show();
    return app.exec();
}
