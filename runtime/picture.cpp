#include "picture.h"

#include "failure.h"

#include <QImageReader>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QSvgRenderer>

#include <climits>

namespace rt {

struct Picture::Data
{
    QString svgResource;
    QString imageResource;
    QString sharperResource;
    QSize size;
    std::unique_ptr<QSvgRenderer> svg; // parsed on first use
    QImage image, sharper;             // loaded on first use
    QImage cache;                      // the last rendering for the screen

    QSvgRenderer &renderer()
    {
        if (!svg) {
            svg = std::make_unique<QSvgRenderer>(svgResource);
            if (!svg->isValid())
                fail(FailureKind::CallFailed, "cannot read picture " + svgResource.toStdString());
        }
        return *svg;
    }
    const QImage &bitmapFor(QSize pixels)
    {
        if (image.isNull()) {
            image = QImage(imageResource);
            if (image.isNull())
                fail(FailureKind::CallFailed, "cannot read picture " + imageResource.toStdString());
            if (!sharperResource.isEmpty())
                sharper = QImage(sharperResource);
        }
        const bool large = pixels.width() > image.width() || pixels.height() > image.height();
        return large && !sharper.isNull() ? sharper : image;
    }
    QImage render(QSize pixels)
    {
        if (!svgResource.isEmpty()) {
            QImage out(pixels, QImage::Format_ARGB32_Premultiplied);
            out.fill(Qt::transparent);
            QPainter p(&out);
            p.setRenderHint(QPainter::Antialiasing);
            renderer().render(&p, QRectF(QPointF(0, 0), QSizeF(pixels)));
            return out;
        }
        return bitmapFor(pixels).scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
};

Picture Picture::fromSvg(const QString &resource, QSize size)
{
    Picture p;
    p.m_data = std::make_shared<Data>();
    p.m_data->svgResource = resource;
    // Without a size given, the drawing is read now for the size it declares.
    p.m_data->size = size.isValid() ? size : p.m_data->renderer().defaultSize();
    return p;
}

Picture Picture::fromImage(const QString &resource, const QString &sharperResource)
{
    Picture p;
    p.m_data = std::make_shared<Data>();
    p.m_data->imageResource = resource;
    p.m_data->sharperResource = sharperResource;
    QImageReader reader(resource);
    p.m_data->size = reader.size();
    if (!p.m_data->size.isValid())
        fail(FailureKind::CallFailed, "cannot read picture " + resource.toStdString());
    return p;
}

QSize Picture::size() const
{
    return m_data ? m_data->size : QSize();
}

void Picture::paint(QPainter &painter, const QRectF &target) const
{
    if (!m_data || target.isEmpty())
        return;
    const QPaintEngine *engine = painter.paintEngine();
    const bool screen = engine && engine->type() == QPaintEngine::Raster;
    if (!screen && !m_data->svgResource.isEmpty()) {
        // Printers and other vector devices get the drawing itself, sharp at any resolution.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        m_data->renderer().render(&painter, target);
        painter.restore();
        return;
    }
    // Render at the device's pixel density so that scaled screens stay crisp.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QTransform &t = painter.worldTransform();
    const qreal scale = ratio * qMax(qAbs(t.m11()), qAbs(t.m22()));
    const QSize pixels = (target.size() * scale).toSize().expandedTo(QSize(1, 1));
    if (!screen) {
        // A printer takes the sharpest bitmap there is and scales it itself.
        painter.drawImage(target, m_data->bitmapFor(pixels));
        return;
    }
    if (m_data->cache.size() != pixels)
        m_data->cache = m_data->render(pixels);
    painter.drawImage(target, m_data->cache);
}

QImage Picture::render(QSize pixels) const
{
    return m_data ? m_data->render(pixels) : QImage();
}

QString Picture::drawingResource() const
{
    return m_data ? m_data->svgResource : QString();
}

QImage Picture::sharpestBitmap() const
{
    if (!m_data || !m_data->svgResource.isEmpty())
        return {};
    // Asking for more than any variant has picks the sharpest one.
    return m_data->bitmapFor(QSize(INT_MAX, INT_MAX));
}

} // namespace rt
