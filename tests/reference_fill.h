#pragma once

// The obvious breadth-first fill, one pixel at a time: what the scanline fill must match,
// and what its speed is measured against.
#include <QImage>

#include <queue>

inline int referenceFill(QImage &image, QPoint start, QRgb border, QRgb paint)
{
    if (!image.rect().contains(start) || (image.pixel(start) & 0xffffff) == (border & 0xffffff))
        return 0;
    QImage seen(image.size(), QImage::Format_Mono);
    seen.fill(0);
    std::queue<QPoint> todo;
    todo.push(start);
    seen.setPixel(start, 1);
    int painted = 0;
    while (!todo.empty()) {
        const QPoint p = todo.front();
        todo.pop();
        image.setPixel(p, paint);
        ++painted;
        for (QPoint d : { QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1) }) {
            const QPoint q = p + d;
            if (image.rect().contains(q) && !seen.pixelIndex(q) && (image.pixel(q) & 0xffffff) != (border & 0xffffff)) {
                seen.setPixel(q, 1);
                todo.push(q);
            }
        }
    }
    return painted;
}
