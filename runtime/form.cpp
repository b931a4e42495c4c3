#include "form.h"

#include "application.h"
#include "controls.h"
#include "runtime/surface/floodfill.h"
#include "runtime/surface/overlay.h"
#include "runtime/surface/page.h"
#include "services.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QCoreApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

namespace rt {

namespace {
std::set<Form *> loadedForms;
// Full screen as F11 last left it, and what the form wanted then: the next windows keep to
// it until the form's wish changes (the grown-up chose otherwise in the meantime).
struct KeyedFullScreen
{
    bool on;
    bool wished;
};
std::optional<KeyedFullScreen> keyedFullScreen;

// A design's own values, kept on a control the first time it is enlarged.
constexpr const char *kDesignGeometry = "gravicchioDesignGeometry";
constexpr const char *kDesignIconSize = "gravicchioDesignIconSize";
constexpr const char *kDesignStyle = "gravicchioDesignStyle";

// A style sheet with every length in pixels multiplied by zoom (a border stays at least 1 px).
QString zoomedStyle(const QString &style, double zoom)
{
    static const QRegularExpression length(QStringLiteral("(\\d+(?:\\.\\d+)?)px"));
    QString out;
    qsizetype from = 0;
    for (const QRegularExpressionMatch &m : length.globalMatch(style)) {
        const double px = m.captured(1).toDouble();
        const long scaled = px > 0 ? std::max(1L, std::lround(px * zoom)) : 0L;
        out += style.mid(from, m.capturedStart() - from) + QString::number(scaled) + QLatin1String("px");
        from = m.capturedEnd();
    }
    return out + style.mid(from);
}

void zoomFont(QWidget *widget, double ratio)
{
    QFont font = widget->font();
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * ratio);
    else if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * ratio))));
    widget->setFont(font);
}

QRectF scaled(const QRectF &r, double ratio)
{
    return { r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio };
}
} // namespace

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
std::function<bool()> lockPolicy;

bool windowsLocked()
{
    return lockPolicy && lockPolicy();
}
} // namespace

void setSettingsGesture(std::function<void(FormWindow &)> gesture)
{
    settingsGesture = std::move(gesture);
}

void setLockPolicy(std::function<bool()> locked)
{
    lockPolicy = std::move(locked);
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
    // The window's image for surface fills is made at the first fill, and from then on brought
    // up to date while nothing else happens; a window that is never filled never renders it.
    m_overlay->setRepaintedListener([this] {
        if (m_scratch.isNull())
            (void)m_overlay->takeRepainted();
        else
            refreshScratch();
    });
    // Full screen on and off, and the end of the game, as in any desktop program; locked
    // windows answer neither.
    auto *fullScreen = new QShortcut(QKeySequence(Qt::Key_F11), this);
    connect(fullScreen, &QShortcut::activated, this, [this] {
        if (isCurrent())
            toggleFullScreen();
    });
    auto *quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
    connect(quit, &QShortcut::activated, this, [this] {
        if (isCurrent() && !windowsLocked())
            dispatch([] { Form::unloadAll(); });
    });
    // The client area stands centred on a white ground that takes whatever room the window
    // has, enlarged when there is room for more than the design.
    if (m_reference.isEmpty())
        m_reference = client;
    m_ground = new QWidget;
    m_ground->setObjectName(QStringLiteral("ground"));
    m_ground->setAutoFillBackground(true);
    QPalette white = m_ground->palette();
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        white.setColor(group, QPalette::Window, Qt::white);
    m_ground->setPalette(white);
    takeCentralWidget();
    area->setParent(m_ground);
    area->setMinimumSize(0, 0);
    area->setGeometry(QRect(QPoint(0, 0), client));
    area->show();
    setCentralWidget(m_ground);
    m_ground->setMinimumSize(client);
    m_ground->installEventFilter(this);
    // The menu bar's captions may change their width (a language, the desktop's font, an
    // item's state): the window widens to keep them on one row.
    if (menuWidget())
        menuWidget()->installEventFilter(this);
    resize(windowedSize());
}

QSize FormWindow::windowedSize() const
{
    // The design's size, wide enough for every item of the menu bar on one row: a desktop's
    // larger font or a longer caption would otherwise put the last ones out of sight, behind
    // the bar's overflow button. The client area stays centred on the white ground.
    const QWidget *bar = menuWidget();
    const QSize menu = bar ? bar->sizeHint() : QSize(0, 0);
    return QSize(std::max(m_client.width(), menu.width()), m_client.height() + menu.height());
}

void FormWindow::widenForMenu()
{
    if (isFullScreen() || isMaximized() || isMinimized())
        return;
    const int wanted = windowedSize().width();
    if (width() < wanted)
        resize(wanted, height());
}

void FormWindow::setEnlargementReference(QSize design)
{
    m_reference = design;
    fitClientArea();
}

void FormWindow::fitClientArea()
{
    if (!m_ground || !m_surface || m_reference.isEmpty())
        return;
    const QSize room = m_ground->size();
    if (room.isEmpty())
        return;
    const double fit = std::min(room.width() / double(m_reference.width()),
                                room.height() / double(m_reference.height()));
    // A window never shows less than its design, unless a monitor full screen is smaller.
    applyZoom(std::clamp(isFullScreen() ? fit : std::max(1.0, fit), 0.25, 16.0));
    const QSize shown(int(std::lround(m_client.width() * m_zoom)), int(std::lround(m_client.height() * m_zoom)));
    m_surface->setGeometry(std::max(0, (room.width() - shown.width()) / 2),
                           std::max(0, (room.height() - shown.height()) / 2), shown.width(), shown.height());
}

void FormWindow::applyZoom(double zoom)
{
    if (zoom == m_zoom)
        return;
    const double ratio = zoom / m_zoom;
    m_zoom = zoom;
    // The controls' default font, then every control: its place and size, its own font, its
    // icon and the lengths of its style.
    zoomFont(m_surface, ratio);
    const auto children = m_surface->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        if (child == m_overlay)
            continue;
        if (auto *image = qobject_cast<ImageControl *>(child))
            image->setPixelGeometry(scaled(image->pixelGeometry(), ratio));
        else if (auto *label = qobject_cast<LabelControl *>(child))
            label->setPixelGeometry(scaled(label->pixelGeometry(), ratio));
        else {
            if (!child->property(kDesignGeometry).isValid())
                child->setProperty(kDesignGeometry, scaled(QRectF(child->geometry()), 1 / (zoom / ratio)));
            child->setGeometry(scaled(child->property(kDesignGeometry).toRectF(), zoom).toAlignedRect());
        }
        if (child->testAttribute(Qt::WA_SetFont))
            zoomFont(child, ratio);
        else if (!child->styleSheet().isEmpty())
            // A styled control keeps the font it was polished with: it is given the
            // enlarged one, its own from now on.
            child->setFont(m_surface->font());
        if (auto *button = qobject_cast<QAbstractButton *>(child)) {
            if (!button->property(kDesignIconSize).isValid())
                button->setProperty(kDesignIconSize, button->iconSize());
            button->setIconSize(button->property(kDesignIconSize).toSize() * zoom);
        }
        if (!child->styleSheet().isEmpty() || child->property(kDesignStyle).isValid()) {
            if (!child->property(kDesignStyle).isValid())
                child->setProperty(kDesignStyle, child->styleSheet());
            child->setStyleSheet(zoomedStyle(child->property(kDesignStyle).toString(), zoom));
        }
    }
    m_scratch = QImage();
}

void FormWindow::keepOverlayOnTop()
{
    if (m_overlay)
        m_overlay->raise();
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

void FormWindow::FloodFill(double x, double y, QRgb border)
{
    if (!m_overlay)
        return;
    // The client area as it shows now, in the image kept up to date after each repaint.
    QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
    refreshScratch();
    // The fill paints the window's image itself; the runs it paints are kept for the layer.
    std::vector<SurfaceOverlay::Run> runs;
    runs.reserve(size_t(m_scratch.height()) * 2);
    const qreal ratio = m_scratch.devicePixelRatio();
    const double pixels = ratio / unitsPerPixel();
    const QRect changed = floodFill(m_scratch, QPoint(toLong(x * pixels), toLong(y * pixels)), border, FillColor, runs);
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
    // The ground may then be smaller than the design, on a small monitor.
    if (m_ground)
        m_ground->setMinimumSize(0, 0);
    // Without a window manager to honour the request, the window covers the monitor itself.
    // A Wayland compositor always honours it, and takes a size set before as the window's
    // size out of full screen: there the design's size is kept for later.
    if (QGuiApplication::platformName() != QLatin1String("wayland")) {
        if (const QScreen *where = screen())
            setGeometry(where->geometry());
    }
    showFullScreen();
}

void FormWindow::showWindowed()
{
    showNormal();
    if (m_ground)
        m_ground->setMinimumSize(m_client);
    const QSize design = windowedSize();
    // Back to the design's size, in the middle of the monitor it was full screen on.
    QRect place(QPoint(0, 0), design);
    if (const QScreen *where = screen())
        place.moveCenter(where->availableGeometry().center());
    setGeometry(place);
}

void FormWindow::toggleFullScreen()
{
    if (windowsLocked())
        return;
    keyedFullScreen = KeyedFullScreen { !isFullScreen(), m_form.wantsFullScreen() };
    if (isFullScreen())
        showWindowed();
    else
        showFullScreenCentred();
}

void FormWindow::setLocked(bool locked)
{
    m_locked = locked;
    // No minimise button nor minimise action for the window manager to offer; above the
    // other windows. Flags change only while the window is hidden, as changing them hides it.
    Qt::WindowFlags flags = Qt::Window;
    if (locked)
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint;
    if (!isVisible() && windowFlags() != flags)
        setWindowFlags(flags);
}

void FormWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    // A window manager that minimised a locked window anyway: it comes straight back.
    if (m_locked && isMinimized() && isCurrent()) {
        QTimer::singleShot(0, this, [this] {
            if (isCurrent() && isMinimized())
                showFullScreenCentred();
        });
    }
    // In and out of full screen: the room changes, and with it the enlargement.
    fitClientArea();
}

void FormWindow::closeEvent(QCloseEvent *event)
{
    // Closing through the frame unloads the form; the form decides what goes away. Locked by
    // the grown-up, the windows do not close: only the settings window offers to quit.
    event->ignore();
    if (!isCurrent() || windowsLocked())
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
    if (watched == m_ground && event->type() == QEvent::Resize)
        fitClientArea();
    if (watched == menuWidget()) {
        switch (event->type()) {
        case QEvent::ActionAdded:
        case QEvent::ActionChanged:
        case QEvent::ActionRemoved:
        case QEvent::FontChange:
        case QEvent::StyleChange:
            // Once the bar has taken the change in.
            QMetaObject::invokeMethod(this, &FormWindow::widenForMenu, Qt::QueuedConnection);
            break;
        default:
            break;
        }
    }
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
    // The handlers' end asks the windows whether any is left.
    setProgramWindows({ &Form::anyLoaded, &Form::unloadAll });
    m_window = new FormWindow(*this);
    // On the monitor of the window before it.
    if (QScreen *where = programScreen())
        m_window->setScreen(where);
    loadedForms.insert(this);
    createDesign(*m_window);
    Form_Load();
}

void Form::Show()
{
    Load();
    FormWindow &w = window();
    // Locked windows cover their monitor, as full screen ones do. F11's choice holds for the
    // windows after it, until the form's own wish changes.
    const bool wished = wantsFullScreen();
    if (keyedFullScreen && keyedFullScreen->wished != wished)
        keyedFullScreen.reset();
    const bool fullScreen = windowsLocked() || (keyedFullScreen ? keyedFullScreen->on : wished);
    if (!w.isVisible()) {
        w.setLocked(windowsLocked());
        if (!fullScreen)
            w.watchFrame();
    }
    if (fullScreen)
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
    // The next window opens on the monitor of the last that went.
    if (w->screen())
        setProgramScreen(w->screen());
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

int run(Form &startup)
{
    return runEventLoop([&startup] { startup.Show(); });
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

float Screen::Left()
{
    return float(services().screen->screenOrigin().x()) * kTwipsPerPixel;
}

float Screen::Top()
{
    return float(services().screen->screenOrigin().y()) * kTwipsPerPixel;
}

bool acceptsEvents(const QObject *object)
{
    for (const QObject *o = object; o; o = o->parent())
        if (const auto *w = qobject_cast<const FormWindow *>(o))
            return w->isCurrent();
    return true;
}

double zoomOf(const QWidget *widget)
{
    const auto *w = widget ? qobject_cast<const FormWindow *>(widget->window()) : nullptr;
    return w ? w->zoom() : 1.0;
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
