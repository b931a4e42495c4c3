// Bare Qt windows of the game's layouts, built in code with nothing else (no voice, no
// printing, no pictures to draw, no records): the yardsticks the game's own windows are timed
// against.
#pragma once

#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

#include <functional>

#include <memory>
#include <vector>

namespace bare {

inline const char *const kChoiceStyle =
    "QPushButton { background: rgb(255, 255, 192); color: rgb(0, 128, 0); border: 2px outset rgb(214, 214, 150); "
    "border-radius: 4px; }\n"
    "QPushButton:checked { background: rgb(236, 236, 168); border: 3px inset rgb(160, 160, 100); }\n"
    "QPushButton:focus { outline: none; border-color: rgb(0, 128, 0); }\n"
    "QPushButton:disabled { color: rgb(160, 160, 140); }";

// A tick drawn in code, the size of the chooser's.
inline QIcon tick()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 5.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({ QPointF(5.5, 16.5), QPointF(12.5, 23.5), QPointF(26.5, 8) }));
    return QIcon(pixmap);
}

// A window of the theme chooser's size and look: three theme buttons and "OK !".
inline std::unique_ptr<QMainWindow> chooser()
{
    auto owned = std::make_unique<QMainWindow>();
    QMainWindow &window = *owned;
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
    return owned;
}

class Brick final : public QWidget
{
public:
    Brick(const QImage &texture, QWidget *parent) : QWidget(parent), m_texture(texture) {}
    std::function<void()> clicked;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).drawImage(rect(), m_texture); }
    void mousePressEvent(QMouseEvent *) override { clicked(); }

private:
    const QImage &m_texture;
};

class Picture final : public QWidget
{
public:
    Picture(const QImage &picture, QWidget *parent) : QWidget(parent), m_picture(picture) {}

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).drawImage(rect(), m_picture); }

private:
    const QImage &m_picture;
};

// A window of the game window's layout: a menu bar, a picture ready in memory, a wall of 5 x 4
// bricks drawn from one ready texture, a red label; a click on a brick hides it and names
// another in the label.
struct Game
{
    std::unique_ptr<QMainWindow> window = std::make_unique<QMainWindow>();
    QWidget *ground = nullptr;
    QLabel *label = nullptr;
    std::vector<Brick *> bricks;
    int standing = 0;

    Game(const QImage &picture, const QImage &texture)
    {
        const QSize pictureSize(573, 442);
        window->setWindowTitle(QStringLiteral("Il gravicchio"));
        for (const char *item : { "&Nuova immagine", "&Stampa l'immagine", "Stampa la s&cheda", "C&olora il disegno",
                                  "&Voce", "S&uoni" })
            window->menuBar()->addAction(QString::fromUtf8(item));
        ground = new QWidget;
        ground->setAutoFillBackground(true);
        QPalette white = ground->palette();
        white.setColor(QPalette::Window, Qt::white);
        ground->setPalette(white);
        ground->setMinimumSize(792, 554);
        window->setCentralWidget(ground);
        auto *image = new Picture(picture, ground);
        image->setGeometry(QRect(QPoint(96, 104), pictureSize));
        label = new QLabel(QStringLiteral("A1"), ground);
        QFont big(QStringLiteral("DejaVu Sans"), 24);
        big.setBold(true);
        label->setFont(big);
        label->setAlignment(Qt::AlignCenter);
        QPalette red = label->palette();
        red.setColor(QPalette::WindowText, QColor(192, 0, 0));
        label->setPalette(red);
        label->setGeometry(720, 216, 81, 41);
        // The rows' letters and the columns' numbers, as large as the game's.
        QFont heading(QStringLiteral("DejaVu Sans"), 20);
        heading.setBold(true);
        for (int i = 0; i < 9; ++i) {
            auto *mark = new QLabel(i < 4 ? QString(QChar(u'A' + i)) : QString::number(i - 3), ground);
            mark->setFont(heading);
            mark->setAlignment(Qt::AlignCenter);
            mark->setGeometry(i < 4 ? QRect(48, 130 + i * 110, 40, 40) : QRect(110 + (i - 4) * 115, 40, 40, 40));
        }
        build(texture);
    }

    // The wall whole again.
    void build(const QImage &texture)
    {
        for (Brick *b : bricks)
            delete b;
        bricks.clear();
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 5; ++c) {
                auto *brick = new Brick(texture, ground);
                brick->setGeometry(96 + c * 573 / 5, 104 + r * 442 / 4, 573 / 5 + 1, 442 / 4 + 1);
                brick->clicked = [this, brick, r, c] {
                    brick->hide();
                    --standing;
                    label->setText(QString(QChar(u'A' + (3 - r))) + QString::number(5 - c));
                };
                brick->show();
                bricks.push_back(brick);
            }
        standing = 20;
    }
};

// The picture and the bricks' texture the bare game window shows, at the given device pixels
// to a pixel.
inline QImage picture(qreal ratio)
{
    QImage picture((QSizeF(573, 442) * ratio).toSize(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setPen(QPen(Qt::black, 3 * ratio));
    for (int i = 0; i < 40; ++i)
        p.drawEllipse(QPointF(picture.width() * (i % 8) / 8.0, picture.height() * (i / 8) / 5.0), 40 * ratio, 30 * ratio);
    return picture;
}

inline QImage texture(qreal ratio)
{
    QImage texture(QSize(113, 113) * ratio, QImage::Format_RGB32);
    texture.fill(QColor(245, 170, 40));
    return texture;
}

} // namespace bare
