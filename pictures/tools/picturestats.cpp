/*
 * Measures a rendered picture in two passes. The first marks and counts pure-black pixels, counts
 * pixels that are not grey, and checks the four corners. The second flood-fills the non-black
 * pixels with an explicit stack into 4-connected areas, and counts only those that stay off the
 * border and reach kMinRegion.
 */
#include "pictures/tools/picturestats.h"

#include <QImage>

#include <vector>

PictureStats measurePicture(const QImage &source)
{
    const QImage img = source.convertToFormat(QImage::Format_RGB32);
    const int w = img.width(), h = img.height();
    PictureStats s;
    std::vector<char> black(size_t(w) * size_t(h), 0);
    for (int y = 0; y < h; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            // The alpha byte is masked off, so only red, green and blue count.
            const QRgb c = line[x] & 0xffffff;
            if (c == 0) {
                black[size_t(y) * w + x] = 1;
                ++s.blackPixels;
            }
            if (qRed(c) != qGreen(c) || qGreen(c) != qBlue(c))
                ++s.colouredPixels;
        }
    }
    const QRgb white = 0xffffff;
    s.whiteCorners = w > 0 && h > 0 && (img.pixel(0, 0) & 0xffffff) == white
            && (img.pixel(w - 1, 0) & 0xffffff) == white && (img.pixel(0, h - 1) & 0xffffff) == white
            && (img.pixel(w - 1, h - 1) & 0xffffff) == white;

    // Label the 4-connected non-black areas with an explicit stack.
    std::vector<char> seen(black);
    std::vector<int> stack;
    int largest = 0;
    // Black pixels start out seen, so they never start or join an area. Each pixel is marked when
    // pushed, so it is pushed only once.
    for (int start = 0; start < w * h; ++start) {
        if (seen[start])
            continue;
        seen[start] = 1;
        stack.assign(1, start);
        int area = 0;
        bool touchesBorder = false;
        while (!stack.empty()) {
            const int p = stack.back();
            stack.pop_back();
            ++area;
            const int x = p % w, y = p / w;
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1)
                touchesBorder = true;
            // -1 stands for no neighbour, so a pixel at x = w-1 does not wrap to x = 0 of the next
            // row.
            const int next[4] = { x > 0 ? p - 1 : -1, x < w - 1 ? p + 1 : -1, y > 0 ? p - w : -1,
                                  y < h - 1 ? p + w : -1 };
            for (int q : next) {
                if (q >= 0 && !seen[q]) {
                    seen[q] = 1;
                    stack.push_back(q);
                }
            }
        }
        if (!touchesBorder && area >= PictureStats::kMinRegion) {
            ++s.closedRegions;
            largest = std::max(largest, area);
        }
    }
    // For example, a largest area of 2500 in a 100x100 picture gives 0.25.
    s.largestClosedFraction = w > 0 && h > 0 ? double(largest) / (double(w) * h) : 0;
    return s;
}
