/*
 * Records a page as a list of steps that hold copies of their rectangle, colour, text, font
 * string, image or line, and replays them in order through any painter. drawFitted scales, centres
 * and possibly turns that replay inside a printable area. A vector drawing is kept as its resource
 * name and parsed anew on each replay, stripped of its white fills when it is to darken what lies
 * under it.
 */
#include "runtime/surface/page.h"

#include "runtime/surface/picture.h"

#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

namespace rt {
namespace {

// A drawing's lines alone: its white fills left out. Over what is drawn already, that is the
// drawing multiplied with it (white changes nothing), also where the painter cannot multiply,
// as in a PDF, whose white would otherwise cover the colours under it.
QByteArray withoutWhiteFills(const QString &resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString svg = QString::fromUtf8(file.readAll());
    // Matches white in any case and spacing, e.g. fill = " #FFF "; the expression is built once
    // for all calls.
    static const QRegularExpression attribute(QStringLiteral(R"(\bfill\s*=\s*"\s*(#fff|#ffffff|white)\s*")"),
                                              QRegularExpression::CaseInsensitiveOption);
    // The closing \b leaves fill:whitesmoke and #fff0f0 alone, since no word boundary follows the
    // white or #fff they start with.
    static const QRegularExpression property(QStringLiteral(R"(\bfill\s*:\s*(#fff|#ffffff|white)\b)"),
                                             QRegularExpression::CaseInsensitiveOption);
    svg.replace(attribute, QStringLiteral("fill=\"none\""));
    svg.replace(property, QStringLiteral("fill:none"));
    return svg.toUtf8();
}

} // namespace

void PageContent::fillRect(const QRectF &rect, const QColor &colour)
{
    m_steps.push_back({ Step::Fill, rect, colour, {}, {}, 0, {}, {}, 0 });
}

void PageContent::drawPicture(const Picture &picture, const QRectF &target)
{
    if (picture.isNull() || target.isEmpty())
        return;
    const QString drawing = picture.drawingResource();
    if (!drawing.isEmpty())
        m_steps.push_back({ Step::Drawing, target, {}, drawing, {}, 0, {}, {}, 0 });
    else
        drawImage(picture.sharpestBitmap(), target);
}

void PageContent::drawLines(const Picture &picture, const QRectF &target)
{
    const size_t before = m_steps.size();
    drawPicture(picture, target);
    // drawPicture may have added nothing or a Bitmap step; only a newly added Drawing is marked to
    // multiply.
    if (m_steps.size() > before && m_steps.back().kind == Step::Drawing)
        m_steps.back().multiply = true;
}

void PageContent::drawImage(const QImage &image, const QRectF &target)
{
    if (image.isNull() || target.isEmpty())
        return;
    m_steps.push_back({ Step::Bitmap, target, {}, {}, {}, 0, image, {}, 0 });
}

void PageContent::drawText(const QRectF &rect, int flags, const QString &text, const QFont &font,
                           const QColor &colour)
{
    if (text.isEmpty())
        return;
    // The size the text has on the screen, in pixels, so that it scales with the page.
    QFont sized(font);
    // For example, a 12-point font on a 96-dpi screen is stored as 16 pixels.
    sized.setPixelSize(QFontInfo(font).pixelSize());
    m_steps.push_back({ Step::Text, rect, colour, text, sized.toString(), flags, {}, {}, 0 });
}

void PageContent::drawLine(const QLineF &line, const QColor &colour, double width)
{
    // A line whose ends coincide, or a width of zero or less, records nothing.
    if (line.isNull() || width <= 0)
        return;
    Step step { Step::Line, {}, colour, {}, {}, 0, {}, line, width };
    m_steps.push_back(std::move(step));
}

void PageContent::draw(QPainter &painter) const
{
    for (const Step &s : m_steps) {
        switch (s.kind) {
        case Step::Fill:
            painter.fillRect(s.rect, s.colour);
            break;
        case Step::Drawing: {
            // A renderer of this thread's own: nothing is shared with the windows.
            QSvgRenderer drawing;
            if (s.multiply)
                drawing.load(withoutWhiteFills(s.text));
            else
                drawing.load(s.text);
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing);
            if (s.multiply)
                painter.setCompositionMode(QPainter::CompositionMode_Multiply);
            drawing.render(&painter, s.rect);
            painter.restore();
            break;
        }
        case Step::Bitmap:
            painter.save();
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(s.rect, s.image);
            painter.restore();
            break;
        case Step::Text: {
            QFont font;
            font.fromString(s.font);
            painter.save();
            painter.setFont(font);
            painter.setPen(s.colour);
            painter.drawText(s.rect, s.flags, s.text);
            painter.restore();
            break;
        }
        case Step::Line:
            painter.save();
            // Multiplied with what is under it: over white the line's own colour, over black
            // still black.
            painter.setCompositionMode(QPainter::CompositionMode_Multiply);
            // A flat cap ends the stroke at the line's end points instead of half a width beyond
            // them.
            painter.setPen(QPen(s.colour, s.width, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(s.line);
            painter.restore();
            break;
        }
    }
}

void drawFitted(QPainter &painter, const PageContent &content, const QRectF &printable)
{
    const QSizeF size = content.size();
    if (size.isEmpty() || printable.isEmpty())
        return;
    // For example, content 800×600 in 1000×1400 gives upright = min(1.25, 2.33) = 1.25 and turned
    // = min(1.67, 1.75) = 1.67, so the content turns.
    const double upright = std::min(printable.width() / size.width(), printable.height() / size.height());
    const double turned = std::min(printable.width() / size.height(), printable.height() / size.width());
    // Turning needs a clearly larger scale, so square content, whose two scales are equal, stays
    // upright.
    const bool turn = !content.upright() && turned > upright * 1.0001;
    painter.save();
    // Read from the bottom up: the content's centre goes to the origin, is scaled, is turned a
    // quarter to the left when chosen, then is set on the printable area's centre.
    painter.translate(printable.center());
    if (turn)
        painter.rotate(-90);
    const double scale = turn ? turned : upright;
    painter.scale(scale, scale);
    painter.translate(-size.width() / 2, -size.height() / 2);
    // The clip is in content units, so steps that reach past the page's size are cut off.
    painter.setClipRect(QRectF(QPointF(0, 0), size));
    content.draw(painter);
    painter.restore();
}

} // namespace rt
