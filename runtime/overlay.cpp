/*
 * Keeps a painted layer over a form's client area as a child widget that sits on top of the
 * controls, matches the surface's size and lets the mouse through. paintOver draws into the layer
 * and repaints that area at once, marking it fresh. Any other repaint of an area erases the layer
 * there, so paint lasts only until that area redraws, just as drawing on the screen would. Areas
 * repainted for other reasons are collected for takeRepainted and reported to a listener at most
 * once per event-loop pass. showing returns only the part of the layer that is on the screen now.
 */
#include "overlay.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include <utility>

namespace rt {

SurfaceOverlay::SurfaceOverlay(QWidget *surface) : QWidget(surface)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(surface->rect());
    surface->installEventFilter(this);
}

void SurfaceOverlay::paintOver(const QImage &layer, const QRegion &region)
{
    // The layer is first made to match the incoming image's size and pixel ratio, which blanks it
    // when either has changed.
    QPainter(&this->layer(layer.size(), layer.devicePixelRatio())).drawImage(QPointF(0, 0), layer);
    showPainted(region);
}

QImage &SurfaceOverlay::layer(QSize size, qreal ratio)
{
    // A new size or ratio starts a transparent layer and forgets what was showing, since the old
    // regions no longer match its pixels.
    if (m_layer.size() != size || m_layer.devicePixelRatio() != ratio) {
        m_layer = QImage(size, QImage::Format_ARGB32_Premultiplied);
        m_layer.setDevicePixelRatio(ratio);
        m_layer.fill(Qt::transparent);
        m_showing = QRegion();
    }
    return m_layer;
}

void SurfaceOverlay::showPainted(const QRegion &region)
{
    const qreal ratio = m_layer.devicePixelRatio();
    // region is in the layer's device pixels, but widget repaints take logical ones: at ratio 2 a
    // 10x10 area becomes 5x5.
    const QRegion logical = QTransform::fromScale(1 / ratio, 1 / ratio).map(region);
    m_fresh |= logical;
    // Shown at once, as a fill on the screen itself would be.
    repaint(logical);
}

QImage SurfaceOverlay::showing() const
{
    const QRegion shown = m_showing | m_fresh;
    if (m_layer.isNull() || shown.isEmpty())
        return {};
    QImage out(m_layer.size(), QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(m_layer.devicePixelRatio());
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setClipRegion(shown);
    p.drawImage(QPointF(0, 0), m_layer);
    return out;
}

bool SurfaceOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && watched == parentWidget())
        setGeometry(parentWidget()->rect());
    return false;
}

QRegion SurfaceOverlay::takeRepainted()
{
    return std::exchange(m_repainted, QRegion());
}

void SurfaceOverlay::paintEvent(QPaintEvent *event)
{
    if (!rendering) {
        const QRegion other = event->region() - m_fresh;
        m_repainted |= other;
        // A zero-delay timer defers the listener, and m_listenerDue folds many paint events in one
        // pass into a single call.
        if (!other.isEmpty() && m_repaintedListener && !m_listenerDue) {
            m_listenerDue = true;
            QTimer::singleShot(0, this, [this] {
                m_listenerDue = false;
                if (m_repaintedListener)
                    m_repaintedListener();
            });
        }
    }
    if (m_layer.isNull())
        return;
    QPainter p(this);
    if (rendering) {
        // While rendering, nothing is wiped or recorded; only what already shows is drawn.
        p.setClipRegion(m_showing & event->region());
    } else {
        // A repaint not asked for by paintOver wipes the layer from its area.
        const QRegion fresh = m_fresh & event->region();
        const QRegion wiped = (m_showing & event->region()) - fresh;
        if (!wiped.isEmpty()) {
            QPainter clear(&m_layer);
            clear.setCompositionMode(QPainter::CompositionMode_Clear);
            for (const QRect &r : wiped)
                clear.fillRect(r, Qt::transparent);
        }
        m_showing = (m_showing - event->region()) | fresh;
        m_fresh -= event->region();
        p.setClipRegion(fresh);
    }
    p.drawImage(QPointF(0, 0), m_layer);
}

} // namespace rt
