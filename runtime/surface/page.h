#pragma once

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QString>

#include <vector>

class QFont;
class QPainter;

namespace rt {

class Picture;

// What a printed page shows, in the pixels of a window's client area: plain drawing steps
// that hold copies of everything they draw. It is made on the GUI thread and can be drawn
// afterwards on any thread, so a printer that answers slowly never holds up the windows.
class PageContent
{
public:
    PageContent() = default;
    explicit PageContent(QSizeF size) : m_size(size) {}

    // The area the steps draw in, from (0, 0).
    QSizeF size() const { return m_size; }
    bool isEmpty() const { return m_steps.empty(); }

    // A solid rectangle.
    void fillRect(const QRectF &rect, const QColor &colour);
    // A picture: a vector drawing goes as vectors, a bitmap as its sharpest image.
    void drawPicture(const Picture &picture, const QRectF &target);
    // The lines of a vector drawing over what is drawn already: the drawing darkens what lies
    // under it, so its white stays clear and its black lines stay black, as vectors; its
    // white fills are left out, so that a device that cannot darken (a PDF) shows the same.
    void drawLines(const Picture &picture, const QRectF &target);
    // A bitmap scaled to target; the same image drawn twice is stored once.
    void drawImage(const QImage &image, const QRectF &target);
    // Text as text, in font (its size taken in pixels of the client area) and colour.
    void drawText(const QRectF &rect, int flags, const QString &text, const QFont &font, const QColor &colour);
    // A straight line of the given width and colour, drawn as a line. Lines darken what lies
    // under them rather than cover it, so a light line across a black outline leaves it black.
    void drawLine(const QLineF &line, const QColor &colour, double width);

    // A page designed upright is never turned a quarter to fit the sheet better.
    void keepUpright() { m_upright = true; }
    bool upright() const { return m_upright; }

    // Draws the steps through painter, one unit to one pixel of the client area.
    void draw(QPainter &painter) const;

    // One drawing step, as it is kept.
    struct Step
    {
        enum Kind { Fill, Drawing, Bitmap, Text, Line } kind;
        QRectF rect;
        QColor colour;
        QString text; // the drawing's resource for a Drawing, the words for a Text
        QString font; // QFont::toString of a Text's font, pixel-sized
        int flags = 0;
        QImage image;
        QLineF line;
        double width = 0;
        bool multiply = false; // a Drawing that darkens what is under it
    };
    // The steps in the order they are drawn, for whoever checks what a page holds.
    const std::vector<Step> &steps() const { return m_steps; }

private:
    QSizeF m_size;
    std::vector<Step> m_steps;
    bool m_upright = false;
};

// Draws content as large as it fits into printable (in painter coordinates), proportions
// kept and centred; turned a quarter to the left when that makes it larger, unless the
// content is to be kept upright.
void drawFitted(QPainter &painter, const PageContent &content, const QRectF &printable);

} // namespace rt
