#include "runtime/surface/overlay.h"

#include <QExposeEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>

#include <algorithm>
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

namespace {
// Fills kept as runs beyond this many are written onto the layer image, so that a child
// pressing over and over without a repaint does not grow the program.
constexpr size_t kMaxFillRuns = 200000;

// The logical area of a region given in pixels of the given density.
QRegion logicalOf(const QRegion &pixels, qreal ratio)
{
    return QTransform::fromScale(1 / ratio, 1 / ratio).map(pixels);
}
} // namespace

void SurfaceOverlay::paintOver(const QImage &layer, const QRegion &region)
{
    QPainter(&this->layer(layer.size(), layer.devicePixelRatio())).drawImage(QPointF(0, 0), layer);
    showPainted(region);
}

void SurfaceOverlay::reshape(QSize size, qreal ratio)
{
    if (m_size == size && m_ratio == ratio)
        return;
    m_size = size;
    m_ratio = ratio;
    m_layer = QImage();
    m_fills.clear();
    m_fillRuns = 0;
    m_showing = QRegion();
}

QImage &SurfaceOverlay::layer(QSize size, qreal ratio)
{
    reshape(size, ratio);
    // What is painted now goes above the fills shown so far.
    flattenFills();
    return layerImage();
}

QImage &SurfaceOverlay::layerImage()
{
    if (m_layer.isNull()) {
        m_layer = QImage(m_size, QImage::Format_ARGB32_Premultiplied);
        m_layer.setDevicePixelRatio(m_ratio);
        m_layer.fill(Qt::transparent);
    }
    return m_layer;
}

void SurfaceOverlay::flattenFills()
{
    if (m_fills.empty())
        return;
    QImage &image = layerImage();
    for (const Fill &fill : m_fills)
        for (const Run &run : fill.runs) {
            QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(run.y));
            std::fill(line + run.left, line + run.right + 1, fill.ink);
        }
    m_fills.clear();
    m_fillRuns = 0;
    // Where a fill was wiped since, the layer is see-through again.
    const QRegion gone = QRegion(QRect(QPoint(0, 0), size())) - m_showing - m_fresh;
    if (!gone.isEmpty()) {
        QPainter clear(&image);
        clear.setCompositionMode(QPainter::CompositionMode_Clear);
        for (const QRect &r : gone)
            clear.fillRect(r, Qt::transparent);
    }
}

void SurfaceOverlay::showPainted(const QRegion &region)
{
    const QRegion logical = logicalOf(region, m_ratio);
    m_fresh |= logical;
    // Shown at once, as a fill on the screen itself would be.
    repaint(logical);
}

void SurfaceOverlay::showFill(const QImage &window, std::vector<Run> runs, QRgb ink, const QRect &bounds)
{
    reshape(window.size(), window.devicePixelRatio());
    if (runs.empty())
        return;
    m_fillRuns += runs.size();
    m_fills.push_back({ ink, std::move(runs) });
    const QRegion logical = logicalOf(QRegion(bounds), m_ratio);
    m_fresh |= logical;
    // The window's image with the fill covers the whole area: what lies underneath need not
    // be painted first. Shown at once, as a fill on the screen itself would be.
    m_fillSource = &window;
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    repaint(logical);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    m_fillSource = nullptr;
    if (m_fillRuns > kMaxFillRuns)
        flattenFills();
}

void SurfaceOverlay::drawLayer(QPainter &painter, const QRegion &clip) const
{
    if (clip.isEmpty())
        return;
    painter.setClipRegion(clip);
    if (!m_layer.isNull())
        painter.drawImage(QPointF(0, 0), m_layer);
    if (m_fills.empty())
        return;
    // Runs are in layer pixels.
    painter.save();
    painter.scale(1 / m_ratio, 1 / m_ratio);
    for (const Fill &fill : m_fills)
        for (const Run &run : fill.runs)
            painter.fillRect(QRect(run.left, run.y, run.right - run.left + 1, 1), QColor::fromRgba(fill.ink));
    painter.restore();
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
    if (!rendering && !m_fillSource) {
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
    QPainter p(this);
    if (m_fillSource) {
        // A fill being shown: the window's image has it and everything underneath.
        m_showing |= m_fresh & event->region();
        m_fresh -= event->region();
        p.setClipRegion(event->region());
        p.drawImage(QPointF(0, 0), *m_fillSource);
        return;
    }
    if (m_layer.isNull() && m_fills.empty())
        return;
    if (rendering) {
        drawLayer(p, m_showing & event->region());
        return;
    }
    // A repaint not asked for by paintOver or a fill wipes the layer from its area.
    const QRegion fresh = m_fresh & event->region();
    const QRegion wiped = (m_showing & event->region()) - fresh;
    if (!wiped.isEmpty() && !m_layer.isNull()) {
        QPainter clear(&m_layer);
        clear.setCompositionMode(QPainter::CompositionMode_Clear);
        for (const QRect &r : wiped)
            clear.fillRect(r, Qt::transparent);
    }
    m_showing = (m_showing - event->region()) | fresh;
    m_fresh -= event->region();
    // Fills that show nowhere any more are forgotten.
    if (m_showing.isEmpty() && m_fresh.isEmpty()) {
        m_fills.clear();
        m_fillRuns = 0;
    }
    drawLayer(p, fresh);
}

} // namespace rt
