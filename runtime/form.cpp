#include "form.h"

#include "application.h"
#include "controls.h"
#include "floodfill.h"
#include "services.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <set>

namespace rt {

// A see-through layer above all controls of a window. What is painted on it shows until
// the window repaints that area for any other reason (a control hidden, the window
// uncovered): then the normal content shows again, as on a surface that records nothing.
class SurfaceOverlay : public QWidget
{
public:
    explicit SurfaceOverlay(QWidget *surface) : QWidget(surface)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(surface->rect());
        surface->installEventFilter(this);
    }

    void paintOver(const QImage &layer, const QRegion &region)
    {
        if (m_layer.size() != layer.size() || m_layer.devicePixelRatio() != layer.devicePixelRatio()) {
            m_layer = QImage(layer.size(), QImage::Format_ARGB32_Premultiplied);
            m_layer.setDevicePixelRatio(layer.devicePixelRatio());
            m_layer.fill(Qt::transparent);
            m_showing = QRegion();
        }
        QPainter(&m_layer).drawImage(QPointF(0, 0), layer);
        const qreal ratio = layer.devicePixelRatio();
        const QRegion logical = QTransform::fromScale(1 / ratio, 1 / ratio).map(region);
        m_fresh |= logical;
        // Shown at once, as a fill on the screen itself would be.
        repaint(logical);
    }

    // While the window is grabbed or printed, the layer shows as it is and nothing is forgotten.
    bool rendering = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize && watched == parentWidget())
            setGeometry(parentWidget()->rect());
        return false;
    }

    void paintEvent(QPaintEvent *event) override
    {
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

private:
    QImage m_layer;
    QRegion m_fresh;   // asked to show, not yet painted
    QRegion m_showing; // on screen now
};

namespace {
std::set<const Form *> loadedForms;
}

// ---- FormWindow ----------------------------------------------------------------

FormWindow::FormWindow(Form &form) : m_form(form)
{
    // Designs name a classic sans-serif font; desktops here have others like it.
    static const bool substituted = [] {
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                                   { QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
                                     QStringLiteral("Noto Sans"), QStringLiteral("FreeSans") });
        return true;
    }();
    (void)substituted;
    setAttribute(Qt::WA_DeleteOnClose, false);
}

FormWindow::~FormWindow() = default;

QWidget *FormWindow::surface() const
{
    return centralWidget();
}

void FormWindow::finishDesign(QSize client)
{
    QWidget *area = surface();
    area->installEventFilter(this);
    // The controls' default font, where the design names none.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(10);
    font = font.resolve(area->font());
    area->setFont(font);
    m_overlay = new SurfaceOverlay(area);
    const int menuHeight = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    resize(client.width(), client.height() + menuHeight);
    area->setMinimumSize(client);
}

void FormWindow::keepOverlayOnTop()
{
    if (m_overlay)
        m_overlay->raise();
}

QImage FormWindow::grabClient()
{
    // Repaints that are still due first: they decide what shows of the painted layer.
    QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
    if (m_overlay)
        m_overlay->rendering = true;
    const QImage image = surface()->grab().toImage();
    if (m_overlay)
        m_overlay->rendering = false;
    return image;
}

void FormWindow::renderClient(QPainter &painter)
{
    if (m_overlay)
        m_overlay->rendering = true;
    surface()->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    if (m_overlay)
        m_overlay->rendering = false;
}

void FormWindow::paintOver(const QImage &layer, const QRegion &region)
{
    if (m_overlay)
        m_overlay->paintOver(layer, region);
}

void FormWindow::FloodFill(Long x, Long y, QRgb border)
{
    const QImage before = grabClient().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = before.devicePixelRatio();
    QImage after = before;
    const QRect changed = floodFill(after, QPoint(toLong(x * ratio), toLong(y * ratio)), border, FillColor);
    if (changed.isEmpty())
        return;
    // The layer holds just the pixels that the fill changed.
    QImage layer(before.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    layer.setDevicePixelRatio(ratio);
    for (int py = changed.top(); py <= changed.bottom(); ++py) {
        const QRgb *was = reinterpret_cast<const QRgb *>(before.constScanLine(py));
        const QRgb *now = reinterpret_cast<const QRgb *>(after.constScanLine(py));
        QRgb *out = reinterpret_cast<QRgb *>(layer.scanLine(py));
        for (int px = changed.left(); px <= changed.right(); ++px)
            if (was[px] != now[px])
                out[px] = now[px] | 0xff000000;
    }
    paintOver(layer, QRegion(changed));
}

bool FormWindow::PrintForm(QString *whyNot)
{
    const QSizeF content = surface()->size();
    std::unique_ptr<PrintJob> job = services().printer->open(content, whyNot);
    if (!job)
        return false;
    QPainter painter;
    if (!painter.begin(&job->device())) {
        *whyNot = QStringLiteral("la stampa non è potuta partire");
        return false;
    }
    // As large as the page allows, proportions kept, centred.
    const QRectF page = job->printableRect();
    const double scale = std::min(page.width() / content.width(), page.height() / content.height());
    const QSizeF drawn = content * scale;
    painter.translate(page.left() + (page.width() - drawn.width()) / 2,
                      page.top() + (page.height() - drawn.height()) / 2);
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    renderClient(painter);
    if (!painter.end()) {
        *whyNot = QStringLiteral("la stampante non ha accettato il lavoro");
        return false;
    }
    return true;
}

void FormWindow::closeEvent(QCloseEvent *event)
{
    // Closing through the frame unloads the form; the form decides what goes away.
    event->ignore();
    Form *form = &m_form;
    dispatch([form]() { form->Unload(); });
}

bool FormWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == surface() && event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        Integer button = 0;
        switch (mouse->button()) {
        case Qt::LeftButton:
            button = 1;
            break;
        case Qt::RightButton:
            button = 2;
            break;
        case Qt::MiddleButton:
            button = 4;
            break;
        default:
            break;
        }
        const Qt::KeyboardModifiers mods = mouse->modifiers();
        const Integer shift = Integer((mods & Qt::ShiftModifier ? 1 : 0) | (mods & Qt::ControlModifier ? 2 : 0)
                                      | (mods & Qt::AltModifier ? 4 : 0));
        const double units = unitsPerPixel();
        const float x = float(mouse->position().x() * units);
        const float y = float(mouse->position().y() * units);
        Form *form = &m_form;
        dispatch([form, button, shift, x, y]() { form->Form_MouseDown(button, shift, x, y); });
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- Form ----------------------------------------------------------------------

Form::~Form() = default;

void Form::Load()
{
    if (isLoaded())
        return;
    m_window = new FormWindow(*this);
    loadedForms.insert(this);
    createDesign(*m_window);
    Form_Load();
}

void Form::Show()
{
    Load();
    FormWindow &w = window();
    w.show();
    w.raise();
    w.activateWindow();
}

void Form::Unload()
{
    if (!isLoaded())
        return;
    FormWindow *w = m_window;
    m_window = nullptr;
    loadedForms.erase(this);
    releaseDesign();
    // The handler that asked for this may still be on the stack: delete once it returns.
    w->hide();
    w->deleteLater();
}

FormWindow &Form::window() const
{
    if (!m_window)
        fail(FailureKind::CallFailed, "window not loaded");
    return *m_window;
}

bool Form::anyLoaded()
{
    return !loadedForms.empty();
}

void Form::Form_MouseDown(Integer, Integer, float, float) {}

namespace {
constexpr float kTwipsPerPixel = 15.0f;

QMargins frameOf(const FormWindow &w)
{
    return services().screen->frameMargins(&w);
}
} // namespace

float Form::Left() const
{
    return float(window().frameGeometry().x()) * kTwipsPerPixel;
}

void Form::setLeft(float twips)
{
    FormWindow &w = window();
    w.move(toLong(twips / kTwipsPerPixel), w.frameGeometry().y());
}

float Form::Top() const
{
    return float(window().frameGeometry().y()) * kTwipsPerPixel;
}

void Form::setTop(float twips)
{
    FormWindow &w = window();
    w.move(w.frameGeometry().x(), toLong(twips / kTwipsPerPixel));
}

float Form::Width() const
{
    const FormWindow &w = window();
    const QMargins m = frameOf(w);
    return float(w.width() + m.left() + m.right()) * kTwipsPerPixel;
}

float Form::Height() const
{
    const FormWindow &w = window();
    const QMargins m = frameOf(w);
    return float(w.height() + m.top() + m.bottom()) * kTwipsPerPixel;
}

float Screen::Width()
{
    return float(services().screen->screenSize().width()) * kTwipsPerPixel;
}

float Screen::Height()
{
    return float(services().screen->screenSize().height()) * kTwipsPerPixel;
}

double unitsPerPixelOf(const QWidget *widget)
{
    const auto *w = widget ? qobject_cast<const FormWindow *>(widget->window()) : nullptr;
    return w ? w->unitsPerPixel() : 1.0;
}

void keepOverlayOnTopOf(QWidget *widget)
{
    if (auto *w = widget ? qobject_cast<FormWindow *>(widget->window()) : nullptr)
        w->keepOverlayOnTop();
}

} // namespace rt
