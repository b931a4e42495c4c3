#include "floodfill.h"

#include <vector>

namespace rt {

QRect floodFill(QImage &image, QPoint start, QRgb border, QRgb paint)
{
    const int w = image.width(), h = image.height();
    if (!QRect(0, 0, w, h).contains(start))
        return {};
    const QRgb rgbMask = 0x00ffffff;
    border &= rgbMask;
    const int stride = int(image.bytesPerLine() / sizeof(QRgb));
    QRgb *bits = reinterpret_cast<QRgb *>(image.bits());
    // Pixels painted so far, so that a paint colour equal to the area's own never loops.
    std::vector<unsigned char> done(size_t(w) * size_t(h), 0);
    auto open = [&](int x, int y) {
        return !done[size_t(y) * w + x] && (bits[y * stride + x] & rgbMask) != border;
    };
    if (!open(start.x(), start.y()))
        return {};

    int minX = w, minY = h, maxX = -1, maxY = -1;
    std::vector<QPoint> starts { start };
    while (!starts.empty()) {
        const QPoint s = starts.back();
        starts.pop_back();
        const int y = s.y();
        if (!open(s.x(), y))
            continue;
        // Widen the start point into the whole run of open pixels on its row.
        int left = s.x(), right = s.x();
        while (left > 0 && open(left - 1, y))
            --left;
        while (right < w - 1 && open(right + 1, y))
            ++right;
        QRgb *row = bits + y * stride;
        unsigned char *mark = done.data() + size_t(y) * w;
        for (int x = left; x <= right; ++x) {
            row[x] = (row[x] & ~rgbMask) | (paint & rgbMask);
            mark[x] = 1;
        }
        minX = std::min(minX, left);
        maxX = std::max(maxX, right);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
        // One start point for each run of open pixels just above and just below the span.
        for (int ny : { y - 1, y + 1 }) {
            if (ny < 0 || ny >= h)
                continue;
            bool inRun = false;
            for (int x = left; x <= right; ++x) {
                const bool o = open(x, ny);
                if (o && !inRun)
                    starts.emplace_back(x, ny);
                inRun = o;
            }
        }
    }
    return QRect(QPoint(minX, minY), QPoint(maxX, maxY));
}

} // namespace rt
