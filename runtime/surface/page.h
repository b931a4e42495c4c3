#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

#include <vector>

class QFont;
class QPainter;
class QWidget;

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
    // A bitmap scaled to target; the same image drawn twice is stored once.
    void drawImage(const QImage &image, const QRectF &target);
    // Text as text, in font (its size taken in pixels of the client area) and colour.
    void drawText(const QRectF &rect, int flags, const QString &text, const QFont &font, const QColor &colour);

    // Draws the steps through painter, one unit to one pixel of the client area.
    void draw(QPainter &painter) const;

private:
    struct Step
    {
        enum Kind { Fill, Drawing, Bitmap, Text } kind;
        QRectF rect;
        QColor colour;
        QString text; // the drawing's resource for a Drawing, the words for a Text
        QString font; // QFont::toString of a Text's font, pixel-sized
        int flags = 0;
        QImage image;
    };
    QSizeF m_size;
    std::vector<Step> m_steps;
};

// The client area of a window as page content: its background and the controls that show,
// letters included. Hidden controls are left out, and so is anything painted over the window
// (a fill).
PageContent composePage(QWidget *surface);

// Draws content as large as it fits into printable (in painter coordinates), proportions
// kept and centred; turned a quarter to the left when that makes it larger.
void drawFitted(QPainter &painter, const PageContent &content, const QRectF &printable);

} // namespace rt
