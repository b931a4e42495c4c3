#pragma once

#include "runtime/surface/floodfill.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <functional>
#include <vector>

namespace rt {

// A see-through layer above all controls of a window. What is painted on it shows until
// the window repaints that area for any other reason (a control hidden, the window
// uncovered, minimised and restored, hidden and shown): then the normal content shows
// again, as on a surface that records nothing. Qt answers an uncovering from its backing
// store without repainting, so the layer asks for that repaint itself.
class SurfaceOverlay : public QWidget
{
public:
    explicit SurfaceOverlay(QWidget *surface);

    // Shows layer (surface-sized, any density) inside region, given in layer pixels.
    void paintOver(const QImage &layer, const QRegion &region);

    // The layer itself, made of the given size and density if it is not, for a caller to
    // paint on directly; then showPainted() puts what it painted on the screen.
    QImage &layer(QSize size, qreal ratio);
    // Shows what was painted on the layer inside region, given in layer pixels.
    void showPainted(const QRegion &region);

    // One horizontal run of pixels of a fill, in layer pixels, both ends included.
    using Run = FillRun;
    // Shows a fill, the runs painted with ink, over bounds (layer pixels). window is the whole
    // client area as it shows now with the fill already in it, of the layer's size and density:
    // the fill goes on the screen by copying that part of it, without repainting the controls
    // underneath. The runs are kept for as long as some of the fill shows.
    void showFill(const QImage &window, std::vector<Run> runs, QRgb ink, const QRect &bounds);

    // The part of the window repainted for other reasons than this layer since the last call:
    // where what shows may have changed.
    QRegion takeRepainted();
    // Runs once the event loop is idle after such a repaint.
    void setRepaintedListener(std::function<void()> listener) { m_repaintedListener = std::move(listener); }

    // While the window is grabbed or printed, the layer shows as it is and nothing is forgotten.
    bool rendering = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Watches the native window of the surface's top-level window for exposures.
    void watchNativeWindow();
    // Paints what the layer holds, fills included, inside clip (logical pixels).
    void drawLayer(QPainter &painter, const QRegion &clip) const;
    // Writes the kept fills onto the layer image itself and forgets their runs.
    void flattenFills();
    // Makes the layer of this size and density, empty, if it is not.
    void reshape(QSize size, qreal ratio);
    // The layer image, made of the layer's size and density and see-through when it is not.
    QImage &layerImage();

    struct Fill
    {
        QRgb ink;
        std::vector<Run> runs;
    };

    QSize m_size;       // of the layer, in pixels
    qreal m_ratio = 1;  // of the layer
    QImage m_layer;     // what was painted over the controls, made when first needed
    std::vector<Fill> m_fills; // fills shown since, above m_layer, oldest first
    size_t m_fillRuns = 0;
    const QImage *m_fillSource = nullptr; // while a fill is being shown: the window with it
    QRegion m_fresh;   // asked to show, not yet painted
    QRegion m_showing; // on screen now
    QRegion m_repainted; // repainted for other reasons, since takeRepainted()
    std::function<void()> m_repaintedListener;
    bool m_listenerDue = false;
};

} // namespace rt
