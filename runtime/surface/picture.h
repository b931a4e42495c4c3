#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

class QPainter;
class QRectF;

namespace rt {

// A picture that an image control shows: a vector drawing or a bitmap, drawn crisp at any
// scale. Copies share the same data; the drawing is parsed only when first painted.
class Picture
{
public:
    Picture() = default;
    // A vector drawing from a resource, with its size in pixels at one to one; with no
    // size given, the size the drawing declares.
    static Picture fromSvg(const QString &resource, QSize size);
    // A bitmap from a resource; a sharper variant for large sizes may be given.
    static Picture fromImage(const QString &resource, const QString &sharperResource = {});

    bool isNull() const { return !m_data; }
    // The size in pixels at one to one.
    QSize size() const;
    // Draws the picture scaled to target; on screen through a cache at the device's resolution.
    void paint(QPainter &painter, const QRectF &target) const;
    // The picture rendered to an image of the given size in device pixels.
    QImage render(QSize pixels) const;
    // The resource of a vector drawing; empty for a bitmap.
    QString drawingResource() const;
    // The sharpest bitmap there is, read on first use; null for a vector drawing.
    QImage sharpestBitmap() const;

    friend bool operator==(const Picture &a, const Picture &b) { return a.m_data == b.m_data; }

private:
    struct Data;
    std::shared_ptr<Data> m_data;
};

} // namespace rt
