#include "runtime/surface/picture.h"

#include "runtime/failure.h"

#include <QHash>
#include <QImageReader>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <climits>
#include <vector>

namespace rt {

struct Picture::Data
{
    QString svgResource;
    QString imageResource;
    QString sharperResource;
    QSize size;
    std::unique_ptr<QSvgRenderer> svg; // parsed on first use
    QImage image, sharper;             // loaded on first use
    // Renderings for the screen, one per size asked for, the newest last: bricks laid over
    // a picture come in up to four sizes a pixel apart, and each is made once.
    std::vector<std::pair<QSize, QImage>> renderings;
    static constexpr size_t kRenderings = 16;

    const QImage &renderingFor(QSize pixels)
    {
        for (auto it = renderings.begin(); it != renderings.end(); ++it)
            if (it->first == pixels) {
                if (it + 1 != renderings.end())
                    std::rotate(it, it + 1, renderings.end());
                return renderings.back().second;
            }
        if (renderings.size() == kRenderings)
            renderings.erase(renderings.begin());
        renderings.emplace_back(pixels, compact(render(pixels)));
        return renderings.back().second;
    }

    // A rendering kept for the screen takes a quarter of the memory as shades of grey when
    // it is all opaque grey, as line drawings for colouring are.
    static QImage compact(QImage image)
    {
        if (image.format() != QImage::Format_ARGB32_Premultiplied)
            return image;
        for (int y = 0; y < image.height(); ++y) {
            const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = row[x];
                if (qAlpha(c) != 255 || qRed(c) != qGreen(c) || qGreen(c) != qBlue(c))
                    return image;
            }
        }
        return image.convertToFormat(QImage::Format_Grayscale8);
    }

    QSvgRenderer &renderer()
    {
        if (!svg) {
            svg = std::make_unique<QSvgRenderer>(svgResource);
            if (!svg->isValid())
                fail(FailureKind::CallFailed, QT_TRANSLATE_NOOP("runtime", "non si può leggere l'immagine %1"),
                     { svgResource.toStdString() });
        }
        return *svg;
    }
    const QImage &bitmapFor(QSize pixels)
    {
        if (image.isNull()) {
            image = QImage(imageResource);
            if (image.isNull())
                fail(FailureKind::CallFailed, QT_TRANSLATE_NOOP("runtime", "non si può leggere l'immagine %1"),
                     { imageResource.toStdString() });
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
    // A bitmap is read and decoded once in the program's life, however many windows show it.
    static QHash<QString, Picture> known;
    const QString key = resource + QLatin1Char('\n') + sharperResource;
    if (const auto it = known.constFind(key); it != known.constEnd())
        return *it;
    Picture p;
    p.m_data = std::make_shared<Data>();
    p.m_data->imageResource = resource;
    p.m_data->sharperResource = sharperResource;
    QImageReader reader(resource);
    p.m_data->size = reader.size();
    if (!p.m_data->size.isValid())
        fail(FailureKind::CallFailed, QT_TRANSLATE_NOOP("runtime", "non si può leggere l'immagine %1"),
                 { resource.toStdString() });
    known.insert(key, p);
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
    painter.drawImage(target, m_data->renderingFor(pixels));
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
