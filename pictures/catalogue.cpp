#include "catalogue.h"

#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <algorithm>
#include <array>
#include <initializer_list>

// Resources are linked into a static library: make sure they are registered.
static void initPictureResources()
{
    Q_INIT_RESOURCE(pictures);
    Q_INIT_RESOURCE(symbols);
}

namespace pictures {
namespace {

struct Entry
{
    const char *file;
    int width;
    int height;
};

// The order is fixed: a round draws a position from 1 to 10.
constexpr std::array<Entry, kColouringPictures> entries = { {
    { "01-wagon.svg", 459, 438 },    // a giraffe, a zebra and a tiger cub in a toy wagon
    { "02-rabbit.svg", 489, 393 },   // a rabbit in a sun hat watering seedlings by a fence
    { "03-elephant.svg", 281, 368 }, // a circus elephant on a drum with balloons
    { "04-boat.svg", 444, 410 },     // a cat and an owl with a guitar in a rowing boat
    { "05-castle.svg", 573, 442 },   // a castle on a hill among bushes
    { "06-witch.svg", 383, 451 },    // a witch and her cat on a broomstick
    { "07-squirrel.svg", 368, 452 }, // a squirrel nibbling a nut
    { "08-ship.svg", 402, 419 },     // a two-masted sailing ship on the waves
    { "09-car.svg", 509, 440 },      // a bear in cap and scarf driving a veteran car
    { "10-dog.svg", 541, 426 },      // a dog bathing in a tub of soap suds
} };

const Entry &entry(rt::Integer n)
{
    return entries[size_t(rt::checkedIndex(n, 1, kColouringPictures) - 1)];
}

void ensureResources()
{
    static const bool registered = (initPictureResources(), true);
    (void)registered;
}

// An icon drawing rendered square at each side, with the drawing library itself: Qt's icon
// and image plug-ins are neither looked for nor loaded for it.
QIcon drawnIcon(const QString &resource, std::initializer_list<int> sides, QIcon icon = {})
{
    QSvgRenderer drawing(resource);
    for (const int side : sides) {
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        drawing.render(&painter);
        painter.end();
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

// The symbols' drawings and their names, in order.
constexpr std::array<const char *, kSymbols> kSymbolFiles { {
        "01-sun.svg",
        "02-moon.svg",
        "03-star.svg",
        "04-heart.svg",
        "05-tree.svg",
        "06-flower.svg",
        "07-fish.svg",
        "08-cat.svg",
        "09-car.svg",
        "10-house.svg",
        "11-ball.svg",
        "12-apple.svg",
        "13-boat.svg",
        "14-bell.svg",
        "15-cloud.svg",
        "16-key.svg",
        "17-leaf.svg",
        "18-umbrella.svg",
        "19-kite.svg",
        "20-rocket.svg",
} };

const char *symbolFile(int n)
{
    return kSymbolFiles[size_t(((n % kSymbols) + kSymbols) % kSymbols)];
}

} // namespace

QImage renderSymbol(int n, int side)
{
    ensureResources();
    side = std::max(side, 1);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer drawing(QStringLiteral(":/symbols/") + QLatin1String(symbolFile(n)));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawing.render(&painter);
    return image;
}

QString colouringPictureResource(rt::Integer n)
{
    return QStringLiteral(":/pictures/%1").arg(QLatin1String(entry(n).file));
}

QSize colouringPictureSize(rt::Integer n)
{
    const Entry &e = entry(n);
    return { e.width, e.height };
}

rt::Picture colouringPicture(rt::Integer n)
{
    ensureResources();
    // Each drawing is read once in the program's life, and kept with what it was rendered
    // to at each size: a later round of the same picture shows it at once.
    static std::array<rt::Picture, kColouringPictures> kept;
    rt::Picture &picture = kept[size_t(rt::checkedIndex(n, 1, kColouringPictures) - 1)];
    if (picture.isNull())
        picture = rt::Picture::fromSvg(colouringPictureResource(n), colouringPictureSize(n));
    return picture;
}

QIcon wallIcon()
{
    ensureResources();
    // The small size is drawn pixel by pixel; the large one comes from the drawing.
    QIcon icon;
    QImageReader small(QStringLiteral(":/pictures/wall-icon-32.png"), "png");
    // Read as PNG without asking each image plug-in whether it knows better, which loads them all.
    small.setAutoDetectImageFormat(false);
    icon.addPixmap(QPixmap::fromImage(small.read()));
    return drawnIcon(QStringLiteral(":/pictures/wall-icon.svg"), { 256 }, icon);
}

QIcon tickIcon()
{
    ensureResources();
    // The button shows it at 32 pixels: sharp on single and double density screens.
    return drawnIcon(QStringLiteral(":/pictures/tick.svg"), { 16, 32, 64 });
}

} // namespace pictures
