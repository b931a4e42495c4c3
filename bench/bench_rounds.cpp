// Memory over many rounds: the game window opened, its wall knocked down brick by brick with
// the window painted after each knock, and closed again, N times; the resident size is
// printed as it goes. Usage: bench_rounds [ROUNDS]
#include "forms/form1.h"
#include "forms/theme.h"
#include "runtime/application.h"
#include "runtime/services.h"
#include "proc_status.h"

#include <QApplication>

#include <cstdio>

namespace {

// The "WOW!" box would wait for a click; here it is only counted.
struct NoBox : rt::MessageBoxService
{
    int shown = 0;
    void show(QWidget *, const QString &, const QString &) override { ++shown; }
} noBox;

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 200;
    rt::services().messageBox = &noBox;
    static rt::Integer flag = -1;
    forms::useThemeFlag(&flag);
    Form1 &game = rt::instance<Form1>();
    for (int round = 1; round <= rounds; ++round) {
        rt::dispatch([&game] { game.Show(); });
        game.window().repaint();
        while (game.board.Abbattuti < game.board.bricks()) {
            for (rt::Integer k = 1; k <= game.board.bricks(); ++k) {
                const rt::ImageControl &brick = game.gravicchio.Item(k);
                if (!brick.isHidden() && brick.isEnabled()) {
                    rt::dispatch([&game, k] { game.gravicchio_Click(k); });
                    break;
                }
            }
            game.window().repaint();
        }
        game.Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        if (round == 1 || round % 50 == 0)
            std::printf("after %3d rounds: resident %ld kB, peak %ld kB\n", round, statusKb("VmRSS:"),
                        statusKb("VmHWM:"));
    }
    std::printf("%d rounds, %d completion boxes\n", rounds, noBox.shown);
    return noBox.shown == rounds ? 0 : 1;
}
