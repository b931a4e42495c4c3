#pragma once

#include <QImage>
#include <QRect>

#include <vector>

namespace rt {

// Scanline flood fill: starting at start, paints every 4-connected pixel of image whose
// colour is not exactly border, up to border pixels and the image's edges. A start on a
// border pixel or outside the image paints nothing. Returns the bounding box of the
// painted pixels (empty when none). image must be Format_RGB32 or Format_ARGB32.
QRect floodFill(QImage &image, QPoint start, QRgb border, QRgb paint);

// One horizontal run of pixels a fill painted, both ends included.
struct FillRun
{
    int y, left, right;
};

// The same fill, adding each run of pixels it paints to runs as it goes, so that a caller
// can copy the runs elsewhere without comparing images afterwards.
QRect floodFill(QImage &image, QPoint start, QRgb border, QRgb paint, std::vector<FillRun> &runs);

} // namespace rt
