// The yardstick for start-up: a bare Qt program that shows a window of the theme chooser's
// size and look, its widgets built in code, with nothing else (no voice, no printing, no
// pictures). bench/startup.sh times the game against it.
#include <QApplication>
#include <QMainWindow>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

namespace {

const char *const kChoiceStyle =
    "QPushButton { background: rgb(255, 255, 192); color: rgb(0, 128, 0); border: 2px outset rgb(214, 214, 150); "
    "border-radius: 4px; }\n"
    "QPushButton:checked { background: rgb(236, 236, 168); border: 3px inset rgb(160, 160, 100); }\n"
    "QPushButton:focus { outline: none; border-color: rgb(0, 128, 0); }\n"
    "QPushButton:disabled { color: rgb(160, 160, 140); }";

// A tick drawn in code, the size of the chooser's.
QIcon tick()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 5.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({ QPointF(5.5, 16.5), QPointF(12.5, 23.5), QPointF(26.5, 8) }));
    return QIcon(pixmap);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Il tema"));
    auto *surface = new QWidget;
    surface->setMinimumSize(428, 283);
    surface->setAutoFillBackground(true);
    QPalette white = surface->palette();
    white.setColor(QPalette::Window, Qt::white);
    surface->setPalette(white);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(10);
    surface->setFont(font);
    QFont big = font;
    big.setPointSize(18);
    big.setBold(true);
    const char *const names[] = { "Color Me", "Album", "Ambigue" };
    for (int i = 0; i < 3; ++i) {
        auto *choice = new QPushButton(QString::fromLatin1(names[i]), surface);
        choice->setGeometry(40, 48 + 56 * i, 145, 33);
        choice->setFont(big);
        choice->setCheckable(true);
        choice->setAutoExclusive(true);
        choice->setStyleSheet(QString::fromLatin1(kChoiceStyle));
        choice->setEnabled(i == 0);
    }
    auto *ok = new QToolButton(surface);
    ok->setGeometry(256, 104, 145, 89);
    ok->setText(QStringLiteral("OK !"));
    ok->setFocusPolicy(Qt::StrongFocus);
    ok->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ok->setIconSize(QSize(32, 32));
    ok->setIcon(tick());
    ok->setStyleSheet(QStringLiteral("QToolButton { background: rgb(0, 192, 0); border: 2px outset rgb(0, 150, 0); "
                                     "border-radius: 4px; }\nQToolButton:pressed { border-style: inset; }\n"
                                     "QToolButton:focus { border-color: rgb(0, 90, 0); }"));
    window.setCentralWidget(surface);
    window.resize(428, 283);
    const QRect screen = window.screen()->geometry();
    window.move(screen.center() - window.rect().center());
    window.show();
    return app.exec();
}
