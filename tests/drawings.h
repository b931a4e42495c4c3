#pragma once

// The game's drawings as the tests and benchmarks render them.

#include "pictures/catalogue.h"

#include <QImage>
#include <QPainter>
#include <QSizeF>

namespace tests {

// Colouring picture n drawn on a white ground at scale times its own size.
inline QImage renderColouringPicture(rt::Integer n, double scale = 1.0)
{
    const QSize size = (QSizeF(pictures::colouringPictureSize(n)) * scale).toSize();
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter(&image).drawImage(QPoint(0, 0), pictures::colouringPicture(n).render(size));
    return image;
}

// The texture every brick of the wall shows, as the game window's design names it.
inline rt::Picture brickPicture()
{
    // The pictures' resources are registered with the first picture asked for.
    (void)pictures::colouringPicture(1);
    return rt::Picture::fromImage(QStringLiteral(":/pictures/brick.png"), QStringLiteral(":/pictures/brick@2x.png"));
}

} // namespace tests
