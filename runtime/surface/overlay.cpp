#include "runtime/surface/overlay.h"

#include <QExposeEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>

#include <utility>

namespace rt {

SurfaceOverlay::SurfaceOverlay(QWidget *surface) : QWidget(surface)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(surface->rect());
    surface->installEventFilter(this);
    surface->window()->installEventFilter(this);
    watchNativeWindow();
}

void SurfaceOverlay::watchNativeWindow()
{
    // Installing again moves the filter to the front; it is never installed twice.
    if (QWindow *native = window()->windowHandle())
        native->installEventFilter(this);
}

void SurfaceOverlay::paintOver(const QImage &layer, const QRegion &region)
{
    QPainter(&this->layer(layer.size(), layer.devicePixelRatio())).drawImage(QPointF(0, 0), layer);
    showPainted(region);
}

QImage &SurfaceOverlay::layer(QSize size, qreal ratio)
{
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
    const QRegion logical = QTransform::fromScale(1 / ratio, 1 / ratio).map(region);
    m_fresh |= logical;
    // Shown at once, as a fill on the screen itself would be.
    repaint(logical);
}

bool SurfaceOverlay::eventFilter(QObject *watched, QEvent *event)
{
    QWidget *top = window();
    switch (event->type()) {
    case QEvent::Resize:
        if (watched == parentWidget())
            setGeometry(parentWidget()->rect());
        break;
    case QEvent::Show:
        // The native window exists once the window shows. A window shown again after being
        // hidden starts from its normal content.
        if (watched == top) {
            watchNativeWindow();
            update();
        }
        break;
    case QEvent::WindowStateChange:
        if (watched == top && (static_cast<QWindowStateChangeEvent *>(event)->oldState() & Qt::WindowMinimized)
            && !(top->windowState() & Qt::WindowMinimized))
            update();
        break;
    case QEvent::Expose:
        // Marked for repainting before Qt handles the exposure, so that Qt paints the area
        // afresh instead of putting back what its backing store holds.
        if (watched == top->windowHandle()) {
            const auto *expose = static_cast<QExposeEvent *>(event);
            QT_WARNING_PUSH
            QT_WARNING_DISABLE_DEPRECATED
            // The exposed area in native pixels of the top-level window.
            const QRegion exposed = expose->region();
            QT_WARNING_POP
            const qreal ratio = top->devicePixelRatioF();
            const QPoint origin = mapTo(top, QPoint(0, 0));
            QRegion area;
            for (const QRect &r : exposed)
                area |= QRectF(r.x() / ratio, r.y() / ratio, r.width() / ratio, r.height() / ratio)
                                .toAlignedRect()
                                .translated(-origin);
            update(area);
        }
        break;
    default:
        break;
    }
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
