// The yardstick of bench_rounds: a bare Qt program with the game's two windows built in code
// (bare_windows.h), through as many rounds (the chooser, then the game window with its wall
// knocked down brick by brick, painted after each knock), offscreen, printing its resident
// size as it goes. Usage: bare_rounds [ROUNDS]
#include "bare_windows.h"
#include "proc_status.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 200;
    const QImage picture = bare::picture(1), texture = bare::texture(1);
    for (int round = 1; round <= rounds; ++round) {
        {
            const std::unique_ptr<QMainWindow> chooser = bare::chooser();
            chooser->show();
            chooser->repaint();
        }
        bare::Game game(picture, texture);
        game.window->show();
        game.window->repaint();
        for (bare::Brick *brick : game.bricks) {
            brick->clicked();
            game.window->repaint();
        }
        game.window.reset();
        QCoreApplication::processEvents();
        if (round == 1 || round % 50 == 0)
            std::printf("after %3d rounds: resident %ld kB, peak %ld kB\n", round, statusKb("VmRSS:"),
                        statusKb("VmHWM:"));
    }
    return 0;
}
