#include "controls.h"

#include "application.h"
#include "runtime/surface/overlay.h"
#include "runtime/surface/page.h"

#include <QAccessible>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace rt {

ImageControl::ImageControl(QWidget *parent) : Control<QWidget>(parent)
{
    // A press on the image never reaches the window under it, even when disabled.
    setAttribute(Qt::WA_NoMousePropagation);
}

void ImageControl::setPicture(const rt::Picture &picture)
{
    m_picture = picture;
    if (!m_stretch && !picture.isNull()) {
        QRectF g = pixelGeometry();
        g.setSize(QSizeF(picture.size()) * zoomOf(this));
        setPixelGeometry(g);
    }
    update();
}

void ImageControl::setStretch(bool on)
{
    m_stretch = on;
    update();
}

void ImageControl::setBorderStyle(int style)
{
    m_border = style;
    update();
}

void ImageControl::setPictureResource(const QString &resource)
{
    m_resource = resource;
    if (resource.isEmpty()) {
        setPicture({});
    } else if (resource.endsWith(QLatin1String(".svg"))) {
        setPicture(rt::Picture::fromSvg(resource, {}));
    } else {
        QString sharper = resource;
        sharper.insert(sharper.lastIndexOf(QLatin1Char('.')), QLatin1String("@2x"));
        setPicture(rt::Picture::fromImage(resource, QFile::exists(sharper) ? sharper : QString()));
    }
}

ImageControl *ImageControl::cloneDesign() const
{
    auto *copy = new ImageControl(parentWidget());
    copy->m_stretch = m_stretch;
    copy->m_border = m_border;
    copy->m_resource = m_resource;
    copy->m_picture = m_picture;
    copyDesignTo(*copy);
    return copy;
}

int ImageControl::borderLine() const
{
    return std::max(1, int(zoomOf(this) + 0.5));
}

QRectF ImageControl::pictureTarget() const
{
    const int inset = m_border ? 2 * borderLine() : 0;
    const QRect inside = rect().adjusted(inset, inset, -inset, -inset);
    return m_stretch ? QRectF(inside) : QRectF(inside.topLeft(), QSizeF(m_picture.size()) * zoomOf(this));
}

std::vector<std::pair<QRect, QColor>> ImageControl::borderStrips() const
{
    if (!m_border)
        return {};
    // Sunken: shadow along the top and left, light along the bottom and right; its lines
    // as thick as the window is enlarged, in whole pixels.
    const int t = borderLine();
    const QRect r = rect();
    const QColor shadow(128, 84, 40), dark(72, 44, 20), light(255, 236, 190), lighter(255, 250, 232);
    return {
        { QRect(r.left(), r.top(), r.width(), t), shadow },
        { QRect(r.left(), r.top(), t, r.height()), shadow },
        { QRect(r.left() + t, r.top() + t, r.width() - 2 * t, t), dark },
        { QRect(r.left() + t, r.top() + t, t, r.height() - 2 * t), dark },
        { QRect(r.left(), r.bottom() + 1 - t, r.width(), t), lighter },
        { QRect(r.right() + 1 - t, r.top(), t, r.height()), lighter },
        { QRect(r.left() + t, r.bottom() + 1 - 2 * t, r.width() - 2 * t, t), light },
        { QRect(r.right() + 1 - 2 * t, r.top() + t, t, r.height() - 2 * t), light },
    };
}

void ImageControl::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull() && m_border == 0)
        return;
    // A picture that cannot be drawn is a failure like any other, never an exception in Qt.
    dispatch([this]() {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        m_picture.paint(p, pictureTarget());
        for (const auto &[strip, colour] : borderStrips())
            p.fillRect(strip, colour);
    });
}

void ImageControl::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        // An image looks the same enabled or not, so the change is not repainted: a repaint
        // would wipe what is painted over the control, and after a surface fill the one brick
        // just enabled would be the only one showing.
        QAccessible::State state;
        state.disabled = true;
        QAccessibleStateChangeEvent notice(this, state);
        QAccessible::updateAccessibility(&notice);
        return;
    }
    Control<QWidget>::changeEvent(event);
}

void ImageControl::addToPage(PageContent &page) const
{
    const QPointF at = geometry().topLeft();
    page.drawPicture(m_picture, pictureTarget().translated(at));
    for (const auto &[strip, colour] : borderStrips())
        page.fillRect(QRectF(strip).translated(at), colour);
}

void ImageControl::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void ImageControl::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click && isVisible() && isEnabled())
        emit clicked();
}

bool ImageControl::event(QEvent *event)
{
    if (!isEnabled() && isVisible() && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && rect().contains(mouse->position().toPoint()))
            emit disabledClicked();
    }
    return Control<QWidget>::event(event);
}

LabelControl::LabelControl(QWidget *parent) : Control<QLabel>(parent)
{
    setAttribute(Qt::WA_NoMousePropagation);
}

LabelControl *LabelControl::cloneDesign() const
{
    auto *copy = new LabelControl(parentWidget());
    copy->setText(text());
    copy->setAlignment(alignment());
    copy->setWordWrap(wordWrap());
    copy->setTextFormat(textFormat());
    copy->setMargin(margin());
    copy->setIndent(indent());
    copyDesignTo(*copy);
    return copy;
}

void LabelControl::addToPage(PageContent &page) const
{
    const int flags = int(alignment()) | (wordWrap() ? int(Qt::TextWordWrap) : 0);
    page.drawText(QRectF(geometry()).adjusted(margin(), margin(), -margin(), -margin()), flags, text(), font(),
                  palette().color(foregroundRole()));
}

void LabelControl::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

PageContent composePage(QWidget *surface)
{
    PageContent page(surface->size());
    if (surface->autoFillBackground())
        page.fillRect(surface->rect(), surface->palette().color(surface->backgroundRole()));
    // Children are listed from the back to the front.
    for (QObject *child : surface->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (!widget || widget->isHidden())
            continue;
        // What is painted over the window (a fill) is left out: a page shows the window's
        // background and its controls, and a sheet inked all over helps nobody.
        if (dynamic_cast<const SurfaceOverlay *>(widget))
            continue;
        if (const auto *image = qobject_cast<const ImageControl *>(widget)) {
            image->addToPage(page);
        } else if (const auto *label = qobject_cast<const LabelControl *>(widget)) {
            label->addToPage(page);
        } else {
            // Anything else goes as it shows on the screen.
            page.drawImage(widget->grab().toImage(), widget->geometry());
        }
    }
    return page;
}

void LabelControl::paintEvent(QPaintEvent *event)
{
    // What the label does itself, where it does more than draw one line of plain text in
    // its own colour: styled, framed, greyed, wrapped, rich text, a mnemonic, a picture.
    const QString caption = text();
    const bool plain = textFormat() == Qt::PlainText || (textFormat() == Qt::AutoText && !Qt::mightBeRichText(caption));
    if (!plain || caption.isEmpty() || wordWrap() || !isEnabled() || frameWidth() != 0 || hasScaledContents()
        || testAttribute(Qt::WA_StyleSheet) || caption.contains(QLatin1Char('\n')) || caption.contains(QLatin1Char('&'))
        || !pixmap().isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    if (m_layoutFont != font()) {
        m_layouts.clear();
        m_layoutFont = font();
    }
    auto it = m_layouts.find(caption);
    if (it == m_layouts.end()) {
        // The labels of a wall name a few dozen bricks; a label with ever new captions
        // starts over now and then.
        if (m_layouts.size() >= 128)
            m_layouts.clear();
        QStaticText layout(caption);
        layout.setTextFormat(Qt::PlainText);
        layout.setPerformanceHint(QStaticText::AggressiveCaching);
        layout.prepare(QTransform(), font());
        it = m_layouts.insert(caption, layout);
    }
    // Placed in the label as the label places its text.
    QRectF area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    if (indent() > 0) {
        if (align & Qt::AlignLeft)
            area.setLeft(area.left() + indent());
        if (align & Qt::AlignRight)
            area.setRight(area.right() - indent());
        if (align & Qt::AlignTop)
            area.setTop(area.top() + indent());
        if (align & Qt::AlignBottom)
            area.setBottom(area.bottom() - indent());
    }
    const QSizeF size = it->size();
    qreal x = area.left(), y = area.top();
    if (align & Qt::AlignRight)
        x = area.right() - size.width();
    else if (align & Qt::AlignHCenter)
        x += (area.width() - size.width()) / 2;
    if (align & Qt::AlignBottom)
        y = area.bottom() - size.height();
    else if (align & Qt::AlignVCenter)
        y += (area.height() - size.height()) / 2;
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(isActiveWindow() ? QPalette::Active : QPalette::Inactive, foregroundRole()));
    painter.drawStaticText(QPointF(x, y), *it);
}

} // namespace rt
