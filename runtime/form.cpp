#include "form.h"

#include "application.h"
#include "runtime/settings.h"
#include "controls.h"
#include "runtime/surface/floodfill.h"
#include "runtime/surface/overlay.h"
#include "runtime/surface/page.h"
#include "services.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QCoreApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QGridLayout>
#include <QPainter>
#include <QScreen>
#include <QShortcut>

#include <algorithm>
#include <set>

namespace rt {

namespace {
std::set<Form *> loadedForms;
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

FormWindow::~FormWindow()
{
    stopWatchingFrame();
}

bool FormWindow::isCurrent() const
{
    return m_form.m_window == this;
}

QWidget *FormWindow::surface() const
{
    return m_surface ? m_surface : centralWidget();
}

namespace {
std::function<void(FormWindow &)> settingsGesture;
}

void setSettingsGesture(std::function<void(FormWindow &)> gesture)
{
    settingsGesture = std::move(gesture);
}

void FormWindow::finishDesign(QSize client)
{
    QWidget *area = surface();
    m_surface = area;
    m_client = client;
    area->installEventFilter(this);
    // The grown-up's gesture, in every window of the program and found by no menu.
    auto *gesture = new QShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_I), this);
    connect(gesture, &QShortcut::activated, this, [this] {
        if (isCurrent() && settingsGesture)
            dispatch([this] { settingsGesture(*this); });
    });
    // The controls' default font, where the design names none.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(10);
    font = font.resolve(area->font());
    area->setFont(font);
    m_overlay = new SurfaceOverlay(area);
    // The window's image for surface fills is brought up to date while nothing else happens.
    m_overlay->setRepaintedListener([this] { refreshScratch(); });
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

void FormWindow::paintOver(const QImage &layer, const QRegion &region)
{
    if (m_overlay)
        m_overlay->paintOver(layer, region);
}

void FormWindow::refreshScratch()
{
    if (!m_overlay)
        return;
    const qreal ratio = surface()->devicePixelRatioF();
    const QSize pixels = (QSizeF(surface()->size()) * ratio).toSize();
    // Only what was repainted since the image was last brought up to date can differ from
    // it: a fill painted since is on the screen and in the image alike.
    QRegion stale = m_overlay->takeRepainted();
    if (m_scratch.size() != pixels || m_scratch.devicePixelRatio() != ratio) {
        m_scratch = QImage(pixels, QImage::Format_RGB32);
        m_scratch.setDevicePixelRatio(ratio);
        stale = surface()->rect();
    }
    stale &= surface()->rect();
    if (stale.isEmpty())
        return;
    m_overlay->rendering = true;
    surface()->render(&m_scratch, stale.boundingRect().topLeft(), stale,
                      QWidget::DrawWindowBackground | QWidget::DrawChildren);
    m_overlay->rendering = false;
}

void FormWindow::FloodFill(Long x, Long y, QRgb border)
{
    if (!m_overlay)
        return;
    // The client area as it shows now, in the image kept up to date after each repaint.
    QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
    refreshScratch();
    // The fill paints the window's image itself; the runs it paints are kept for the layer.
    std::vector<SurfaceOverlay::Run> runs;
    const qreal ratio = m_scratch.devicePixelRatio();
    const QRect changed = floodFill(m_scratch, QPoint(toLong(x * ratio), toLong(y * ratio)), border, FillColor,
                                    [&runs](int row, int left, int right) { runs.push_back({ row, left, right }); });
    if (!changed.isEmpty())
        m_overlay->showFill(m_scratch, std::move(runs), 0xff000000 | FillColor, changed);
}

bool FormWindow::PrintForm(std::function<void(const PrintOutcome &)> done)
{
    return services().printer->print(composePage(surface()), [done](const PrintOutcome &outcome) {
        dispatch([&] { done(outcome); });
    });
}

bool FormWindow::event(QEvent *event)
{
    const bool handled = QMainWindow::event(event);
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::UpdateRequest:
    case QEvent::WindowActivate:
    case QEvent::PlatformSurface:
        checkFrame();
        break;
    default:
        break;
    }
    return handled;
}

void FormWindow::watchFrame()
{
    if (m_frameWatched)
        return;
    m_frameWatched = true;
    // Input anywhere in the window, its controls included, ends the watch.
    QCoreApplication::instance()->installEventFilter(this);
}

void FormWindow::stopWatchingFrame()
{
    if (!m_frameWatched)
        return;
    m_frameWatched = false;
    QCoreApplication::instance()->removeEventFilter(this);
}

void FormWindow::checkFrame()
{
    if (!m_frameWatched || !isCurrent() || !isVisible())
        return;
    if (services().screen->frameMargins(this).isNull())
        return;
    stopWatchingFrame();
    Form *form = &m_form;
    dispatch([form]() { form->Form_FrameKnown(); });
}

void FormWindow::showFullScreenCentred()
{
    if (m_surface && centralWidget() == m_surface) {
        // The client area keeps the design's size, centred on a white ground as large as the screen.
        auto *ground = new QWidget;
        ground->setAutoFillBackground(true);
        QPalette white = ground->palette();
        white.setColor(QPalette::Window, Qt::white);
        ground->setPalette(white);
        auto *centring = new QGridLayout(ground);
        centring->setContentsMargins(0, 0, 0, 0);
        takeCentralWidget();
        m_surface->setFixedSize(m_client);
        centring->addWidget(m_surface, 0, 0, Qt::AlignCenter);
        setCentralWidget(ground);
    }
    // Without a window manager to honour the request, the window covers the screen itself.
    if (const QScreen *where = screen())
        setGeometry(where->geometry());
    showFullScreen();
}

void FormWindow::closeEvent(QCloseEvent *event)
{
    // Closing through the frame unloads the form; the form decides what goes away. Locked by
    // the grown-up, the windows do not close: only the settings window offers to quit.
    event->ignore();
    if (!isCurrent() || settings().bloccato)
        return;
    Form *form = &m_form;
    dispatch([form]() { form->Unload(); });
}

void FormWindow::keyPressEvent(QKeyEvent *event)
{
    if (!isCurrent())
        return;
    const QString text = event->text();
    const bool held = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (held || text.size() != 1 || !text[0].isPrint()) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    Form *form = &m_form;
    const QChar key = text[0];
    dispatch([form, key]() { form->Form_KeyPress(key); });
}

bool FormWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (m_frameWatched) {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::TouchBegin:
            // Once the user acts on the window, it stays where it is.
            if (watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == this)
                stopWatchingFrame();
            break;
        default:
            break;
        }
    }
    // The second press of a double click comes as a double-click event: it is a press all the same.
    const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (watched == surface() && press) {
        if (!isCurrent())
            return true;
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
    if (!w.isVisible() && !wantsFullScreen())
        w.watchFrame();
    if (wantsFullScreen())
        w.showFullScreenCentred();
    else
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
        fail(FailureKind::CallFailed, QT_TRANSLATE_NOOP("runtime", "la finestra non è aperta"), {});
    return *m_window;
}

bool Form::anyLoaded()
{
    return !loadedForms.empty();
}

namespace {
bool allGoing = false;
} // namespace

void Form::unloadAll()
{
    const std::set<Form *> loaded = loadedForms;
    const bool before = allGoing;
    allGoing = true;
    for (Form *form : loaded)
        form->Unload();
    allGoing = before;
}

bool Form::unloadingAll()
{
    return allGoing;
}

void Form::Form_MouseDown(Integer, Integer, float, float) {}

void Form::Form_KeyPress(QChar) {}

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

bool acceptsEvents(const QObject *object)
{
    for (const QObject *o = object; o; o = o->parent())
        if (const auto *w = qobject_cast<const FormWindow *>(o))
            return w->isCurrent();
    return true;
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
