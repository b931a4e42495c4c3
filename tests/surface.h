#pragma once

// What the tests and benchmarks look at on a window's client area: the area as it shows, the
// painted layer over its controls included, and a layer of their own shown over it.

#include "runtime/form.h"
#include "runtime/surface/overlay.h"

#include <QCoreApplication>
#include <QImage>
#include <QRegion>
#include <QWidget>

namespace tests {

// The layer painted over the controls of window w; null before its design is finished.
inline rt::SurfaceOverlay *overlayOf(const rt::FormWindow &w)
{
    for (QWidget *child : w.surface()->findChildren<QWidget *>())
        if (auto *overlay = dynamic_cast<rt::SurfaceOverlay *>(child))
            return overlay;
    return nullptr;
}

// The client area as it shows now, controls and anything painted over them included, at the
// screen's pixel density.
inline QImage grabClient(rt::FormWindow &w)
{
    // Repaints that are still due first: they decide what shows of the painted layer.
    QCoreApplication::sendPostedEvents(&w, QEvent::UpdateRequest);
    rt::SurfaceOverlay *overlay = overlayOf(w);
    if (overlay)
        overlay->rendering = true;
    const QImage image = w.surface()->grab().toImage();
    if (overlay)
        overlay->rendering = false;
    return image;
}

// Shows layer (client-sized, same density as grabClient) over all controls inside region (in
// layer pixels), until that part of the window is repainted for another reason.
inline void paintOver(rt::FormWindow &w, const QImage &layer, const QRegion &region)
{
    if (rt::SurfaceOverlay *overlay = overlayOf(w))
        overlay->paintOver(layer, region);
}

} // namespace tests
