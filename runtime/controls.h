#pragma once

#include "numbers.h"
#include "runtime/surface/picture.h"

#include <QHash>
#include <QLabel>
#include <QStaticText>
#include <QRectF>
#include <QWidget>

#include <utility>
#include <vector>

namespace rt {

class PageContent;

// Units of the window's scale in one pixel for a control standing on that window.
double unitsPerPixelOf(const QWidget *widget);
// How much larger than designed the window of a control shows its client area now.
double zoomOf(const QWidget *widget);
// Keeps the painted layer of a control's window above the controls.
void keepOverlayOnTopOf(QWidget *widget);

// Position, size, tag and stacking shared by every control. Positions and sizes are in the
// window's scale and may be fractional; the control then covers its whole fractional
// rectangle, so controls laid edge to edge leave no pixel between them uncovered.
template <typename Base>
class Control : public Base
{
public:
    using Base::Base;

    double Left() const { return pixelGeometry().x() * units(); }
    void setLeft(double v) { setPixelGeometry(movedTo(v / units(), pixelGeometry().y())); }
    double Top() const { return pixelGeometry().y() * units(); }
    void setTop(double v) { setPixelGeometry(movedTo(pixelGeometry().x(), v / units())); }
    double Width() const { return pixelGeometry().width() * units(); }
    void setWidth(double v)
    {
        QRectF g = pixelGeometry();
        g.setWidth(checkedReal(v / units()));
        setPixelGeometry(g);
    }
    double Height() const { return pixelGeometry().height() * units(); }
    void setHeight(double v)
    {
        QRectF g = pixelGeometry();
        g.setHeight(checkedReal(v / units()));
        setPixelGeometry(g);
    }

    // A text the program keeps with the control.
    QString Tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }

    // 0 brings the control in front of all others, 1 sends it behind all others.
    void ZOrder(Integer position)
    {
        if (position == 0) {
            this->raise();
            keepOverlayOnTopOf(this);
        } else {
            this->lower();
        }
    }

    // The exact rectangle in pixels; the widget covers it with whole pixels.
    QRectF pixelGeometry() const { return m_hasGeometry ? m_geometry : QRectF(this->geometry()); }
    void setPixelGeometry(const QRectF &g)
    {
        m_geometry = g;
        m_hasGeometry = true;
        this->setGeometry(g.toAlignedRect());
    }

protected:
    // Copies what every control's design carries onto a fresh control of the same kind.
    void copyDesignTo(Control &other) const
    {
        other.setFont(this->font());
        other.setPalette(this->palette());
        other.setAutoFillBackground(this->autoFillBackground());
        other.setEnabled(this->isEnabled());
        other.setCursor(this->cursor());
        other.setFocusPolicy(this->focusPolicy());
        other.setToolTip(this->toolTip());
        other.m_tag = m_tag;
        other.setPixelGeometry(pixelGeometry());
        other.setVisible(false);
        // A new control starts on top of its siblings; the painted layer stays above it.
        keepOverlayOnTopOf(&other);
    }

private:
    double units() const { return unitsPerPixelOf(this); }
    QRectF movedTo(double x, double y) const
    {
        QRectF g = pixelGeometry();
        g.moveTo(checkedReal(x), checkedReal(y));
        return g;
    }

    QRectF m_geometry;
    bool m_hasGeometry = false;
    QString m_tag;
};

// An image control: shows a picture, at its own size or stretched to the control's size,
// and raises clicked when a left click lands on it while it is visible and enabled.
class ImageControl : public Control<QWidget>
{
    Q_OBJECT
    Q_PROPERTY(bool stretch READ Stretch WRITE setStretch)
    Q_PROPERTY(QString pictureResource READ pictureResource WRITE setPictureResource)
    Q_PROPERTY(int borderStyle READ BorderStyle WRITE setBorderStyle)
public:
    explicit ImageControl(QWidget *parent = nullptr);

    const rt::Picture &Picture() const { return m_picture; }
    // Without stretch the control takes the picture's size.
    void setPicture(const rt::Picture &picture);

    bool Stretch() const { return m_stretch; }
    void setStretch(bool on);

    // 0 no border; 1 a sunken frame two pixels wide, with the picture inside it.
    int BorderStyle() const { return m_border; }
    void setBorderStyle(int style);

    // The design's way to name a picture: a resource path, .svg or a bitmap.
    QString pictureResource() const { return m_resource; }
    void setPictureResource(const QString &resource);

    // A hidden copy of this control's design, picture included, on the same parent.
    ImageControl *cloneDesign() const;

    // Adds the control as it shows to a printed page of its window.
    void addToPage(PageContent &page) const;

signals:
    void clicked();
    // A left click landed on the control while it shows but is disabled.
    void disabledClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // A disabled widget gets no mouse events of its own; its clicks are told apart here.
    bool event(QEvent *event) override;

private:
    // Where the picture goes inside the control's own rectangle.
    QRectF pictureTarget() const;
    // The width of each line of the sunken frame, in pixels.
    int borderLine() const;
    // The strips of the sunken frame, as (rectangle, colour) in the control's own pixels.
    std::vector<std::pair<QRect, QColor>> borderStrips() const;

    rt::Picture m_picture;
    QString m_resource;
    bool m_stretch = false;
    int m_border = 0;
    bool m_pressed = false;
};

// A label control: a caption, usually on a transparent background. Presses on it stay with it.
class LabelControl : public Control<QLabel>
{
    Q_OBJECT
public:
    explicit LabelControl(QWidget *parent = nullptr);

    QString Caption() const { return text(); }
    void setCaption(const QString &caption) { setText(caption); }

    // A hidden copy of this label's design on the same parent.
    LabelControl *cloneDesign() const;

    // Adds the caption as it shows to a printed page of its window.
    void addToPage(PageContent &page) const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    // A plain caption is drawn from a layout made once for each caption and font.
    void paintEvent(QPaintEvent *event) override;

private:
    // Laid-out captions, by caption, of the font they were laid out in.
    QHash<QString, QStaticText> m_layouts;
    QFont m_layoutFont;
};

// The client area of a window as page content: its background and the controls that show,
// letters included. Hidden controls are left out, and so is anything painted over the window
// (a fill).
PageContent composePage(QWidget *surface);

} // namespace rt
