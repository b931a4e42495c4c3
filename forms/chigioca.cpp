/*
 * Shows the "Chi gioca?" window: a title over a scrolled grid of square buttons, one per child,
 * each painting the child's symbol and name. A click stores that child in the static scelto(),
 * unloads the window and shows Form2. Bambini lays the buttons out in rows that fit the width and
 * moves focus with the arrow keys, which BambinoButton passes up to it. Scorrimento passes width
 * changes on to the grid. The children come from the records service through callbacks that hand
 * each answer to rt::dispatch before any window is touched.
 */
#include "chigioca.h"

#include "form2.h"
#include "pictures/catalogue.h"
#include "runtime/application.h"
#include "app/preferences/settings.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <cmath>

namespace forms {
namespace {

// The window's own colours on its own white ground, whatever the desktop's theme.
const QColor kGround(Qt::white);
const QColor kInk(0x20, 0x20, 0x20);
// A button is filled with kTile at rest, kTileHover under the mouse and kTileDown while pressed;
// kEdge and kFocus draw its border without and with keyboard focus.
const QColor kTile(0xff, 0xfb, 0xe6);
const QColor kTileHover(0xff, 0xf3, 0xbf);
const QColor kTileDown(0xff, 0xe0, 0x8a);
const QColor kEdge(0x2b, 0x8a, 0x3e);
const QColor kFocus(0x18, 0x64, 0xab);

// The side of a child's button, and the room between buttons, at scale 1.
constexpr int kSide = 136;
constexpr int kGap = 10;
// The window's client area, as large as the game window's.
constexpr QSize kClient(792, 580);

constexpr std::array<const char *, pictures::kSymbols> kSymbolNames { {
        QT_TRANSLATE_NOOP("simboli", "sole"),     QT_TRANSLATE_NOOP("simboli", "luna"),
        QT_TRANSLATE_NOOP("simboli", "stella"),   QT_TRANSLATE_NOOP("simboli", "cuore"),
        QT_TRANSLATE_NOOP("simboli", "albero"),   QT_TRANSLATE_NOOP("simboli", "fiore"),
        QT_TRANSLATE_NOOP("simboli", "pesce"),    QT_TRANSLATE_NOOP("simboli", "gatto"),
        QT_TRANSLATE_NOOP("simboli", "macchina"), QT_TRANSLATE_NOOP("simboli", "casa"),
        QT_TRANSLATE_NOOP("simboli", "palla"),    QT_TRANSLATE_NOOP("simboli", "mela"),
        QT_TRANSLATE_NOOP("simboli", "barca"),    QT_TRANSLATE_NOOP("simboli", "campana"),
        QT_TRANSLATE_NOOP("simboli", "nuvola"),   QT_TRANSLATE_NOOP("simboli", "chiave"),
        QT_TRANSLATE_NOOP("simboli", "foglia"),   QT_TRANSLATE_NOOP("simboli", "ombrello"),
        QT_TRANSLATE_NOOP("simboli", "aquilone"), QT_TRANSLATE_NOOP("simboli", "razzo"),
} };

void ownColours(QWidget *widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, kGround);
    palette.setColor(QPalette::Base, kGround);
    palette.setColor(QPalette::WindowText, kInk);
    palette.setColor(QPalette::Text, kInk);
    palette.setColor(QPalette::ButtonText, kInk);
    widget->setPalette(palette);
    // Without auto-fill the widget would not paint its Window colour, and the parent's background
    // would show through.
    widget->setAutoFillBackground(true);
}

// How much larger than designed the window shows now.
double zoomOf(const QWidget *widget)
{
    const auto *window = qobject_cast<const rt::FormWindow *>(widget->window());
    // A widget whose top-level window is not an rt::FormWindow counts as unzoomed.
    return window ? window->zoom() : 1.0;
}

} // namespace

QString symbolName(int n)
{
    // The double remainder folds any n, negative ones too, into 0 to kSymbols - 1, so n = -1 gives
    // kSymbols - 1, the last name.
    return QCoreApplication::translate("simboli", kSymbolNames[size_t(((n % pictures::kSymbols) + pictures::kSymbols)
                                                                      % pictures::kSymbols)]);
}

BambinoButton::BambinoButton(const rt::Child &child, QWidget *parent) : QAbstractButton(parent), m_child(child)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    // The name as typed, never an access key; the symbol in words for those who hear it.
    setAccessibleName(child.name);
    setAccessibleDescription(symbolName(child.symbol));
    setToolTip(child.name);
}

QSize BambinoButton::sizeHint() const
{
    return { kSide, kSide };
}

QSize BambinoButton::minimumSizeHint() const
{
    return { kMinSide, kMinSide };
}

void BambinoButton::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Holding Return down clicks once, not once per repeat.
        if (!event->isAutoRepeat())
            click();
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
        // The grid moves among the buttons.
        event->ignore();
        return;
    default:
        QAbstractButton::keyPressEvent(event);
    }
}

void BambinoButton::focusInEvent(QFocusEvent *event)
{
    QAbstractButton::focusInEvent(event);
    // A button reached by the keyboard comes into view.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(w)) {
            // The nearest scroll area among the ancestors scrolls the button into view with 4
            // pixels of room around it, and the loop stops there.
            area->ensureWidgetVisible(this, 4, 4);
            break;
        }
}

void BambinoButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Strokes and corners grow with the button but never shrink below their designed size: a
    // button 204 pixels wide gives unit 1.5, a border of 4.5 and 9 when focused.
    const double unit = std::max(1.0, width() / double(kSide));
    const bool focused = hasFocus();
    const double edge = (focused ? 6 : 3) * unit;
    // The pen is centred on the outline, so the rectangle is pulled in by half the pen width plus
    // one unit, which is 2.5 pixels at unit 1 without focus.
    const QRectF tile = QRectF(rect()).adjusted(edge / 2 + unit, edge / 2 + unit, -edge / 2 - unit, -edge / 2 - unit);
    p.setPen(QPen(focused ? kFocus : kEdge, edge));
    p.setBrush(isDown() ? kTileDown : underMouse() ? kTileHover : kTile);
    p.drawRoundedRect(tile, 12 * unit, 12 * unit);

    // The symbol over the top part, drawn from its vector drawing at the screen's density.
    const QRectF inside = tile.adjusted(edge, edge, -edge, -edge);
    QFont font = this->font();
    font.setBold(true);
    const QFontMetricsF fm(font);
    // The name gets two lines and a little room, but never more than 40% of the inner height.
    const double nameHeight = std::min(inside.height() * 0.4, fm.lineSpacing() * 2 + 2 * unit);
    // The symbol is square and a whole number of pixels, as large as fits both the width and the
    // height left above the name.
    const double side = std::floor(std::min(inside.width(), inside.height() - nameHeight - 2 * unit));
    const double ratio = devicePixelRatioF();
    QImage symbol = pictures::renderSymbol(m_child.symbol, int(std::lround(side * ratio)));
    // The image is rendered at side times the pixel ratio and tagged with that ratio, so it is
    // drawn side logical pixels wide: side 90 at ratio 2 is 180 pixels shown at 90.
    symbol.setDevicePixelRatio(ratio);
    p.drawImage(QPointF(inside.center().x() - side / 2, inside.top()), symbol);

    // The name under it, on two lines at most, in its own writing direction.
    const QRectF nameArea(inside.left(), inside.bottom() - nameHeight, inside.width(), nameHeight);
    p.setFont(font);
    p.setPen(kInk);
    QTextOption option(Qt::AlignHCenter | Qt::AlignVCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(m_child.name.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    const QRectF needed = fm.boundingRect(nameArea, Qt::TextWordWrap | Qt::AlignHCenter, m_child.name);
    // The half-pixel allowance stops rounding in the measurement from sending a name that fits to
    // the cut-short branch.
    if (needed.height() <= nameArea.height() + 0.5 && needed.width() <= nameArea.width() + 0.5) {
        p.drawText(nameArea, m_child.name, option);
    } else {
        // Too long for the button: one line, cut short; the tooltip and a screen reader have it all.
        QString line = m_child.name;
        line.replace(QLatin1Char('\n'), QLatin1Char(' '));
        option.setWrapMode(QTextOption::NoWrap);
        p.drawText(nameArea, fm.elidedText(line, Qt::ElideRight, nameArea.width()), option);
    }
}

// The children's buttons in rows as wide as the window allows, moved among with the arrows.
class Bambini final : public QWidget
{
public:
    Bambini()
    {
        ownColours(this);
        // Height for width tells layouts that the grid's height depends on its width, through
        // heightForWidth below.
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    void riempi(const QList<rt::Child> &list, const std::function<void(int)> &clicked)
    {
        // Old buttons are deleted first; each handler carries its button's position i and is tied
        // to that button.
        qDeleteAll(m_bottoni);
        m_bottoni.clear();
        for (int i = 0; i < list.size(); ++i) {
            auto *b = new BambinoButton(list[i], this);
            b->setObjectName(QStringLiteral("bambino_%1").arg(i));
            QObject::connect(b, &QAbstractButton::clicked, b, [clicked, i] { clicked(i); });
            m_bottoni.append(b);
        }
    }
    const QList<BambinoButton *> &bottoni() const { return m_bottoni; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        const int side = int(std::lround(kSide * zoomOf(this)));
        const int gap = int(std::lround(kGap * zoomOf(this)));
        const int columns = std::max(1, (width - gap) / (side + gap));
        // Rows round up, and each row adds a button and a gap, plus one top gap. At width 760 and
        // zoom 1 there are 5 columns, so 12 children need 3 × 146 + 10 = 448.
        return (int(m_bottoni.size()) + columns - 1) / columns * (side + gap) + gap;
    }
    QSize sizeHint() const override
    {
        const int side = int(std::lround(kSide * zoomOf(this)));
        const int gap = int(std::lround(kGap * zoomOf(this)));
        return { 4 * (side + gap) + gap, heightForWidth(4 * (side + gap) + gap) };
    }
    QSize minimumSizeHint() const override
    {
        const int side = int(std::lround(kSide * zoomOf(this)));
        const int gap = int(std::lround(kGap * zoomOf(this)));
        return { side + 2 * gap, side + 2 * gap };
    }

protected:
    void resizeEvent(QResizeEvent *) override { disponi(width()); }

public:
    // Lays the buttons out for a width: as many a row as fit, the rows centred.
    void disponi(int width)
    {
        const double zoom = zoomOf(this);
        const int side = int(std::lround(kSide * zoom));
        const int gap = int(std::lround(kGap * zoom));
        // The column count uses the same formula as heightForWidth, so the height asked for
        // matches the rows laid out; it is kept for Up and Down.
        m_colonne = std::max(1, (width - gap) / (side + gap));
        const int used = std::min<int>(m_colonne, int(m_bottoni.size())) * (side + gap) + gap;
        // One left offset serves all rows and centres the widest, so a short last row starts under
        // the first column. With width 760 and 3 children, used is 448 and left is 156.
        const int left = std::max(0, (width - used) / 2);
        for (int i = 0; i < m_bottoni.size(); ++i)
            m_bottoni[i]->setGeometry(left + gap + (i % m_colonne) * (side + gap), gap + (i / m_colonne) * (side + gap),
                                      side, side);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // When focus is on no button, indexOf gets a null pointer and returns -1, and the key goes
        // to the base class.
        const int at = int(m_bottoni.indexOf(qobject_cast<BambinoButton *>(focusWidget())));
        if (at < 0 || m_bottoni.isEmpty()) {
            QWidget::keyPressEvent(event);
            return;
        }
        const int last = int(m_bottoni.size()) - 1;
        // Left and right follow the writing direction of the run's language.
        const int forward = layoutDirection() == Qt::RightToLeft ? -1 : 1;
        int to = at;
        switch (event->key()) {
        case Qt::Key_Left:
            to = at - forward;
            break;
        case Qt::Key_Right:
            to = at + forward;
            break;
        case Qt::Key_Up:
            // Up and Down step by the column count of the last layout; a move past either end is
            // dropped, so focus stays where it is.
            to = at - m_colonne;
            break;
        case Qt::Key_Down:
            to = at + m_colonne;
            break;
        case Qt::Key_Home:
            to = 0;
            break;
        case Qt::Key_End:
            to = last;
            break;
        default:
            QWidget::keyPressEvent(event);
            return;
        }
        if (to >= 0 && to <= last)
            m_bottoni[to]->setFocus(Qt::OtherFocusReason);
    }

private:
    QList<BambinoButton *> m_bottoni;
    int m_colonne = 1;
};

// The scrolled area that lays the grid out again whenever its width changes.
class Scorrimento final : public QScrollArea
{
public:
    explicit Scorrimento(Bambini *grid) : m_grid(grid)
    {
        setWidget(grid);
        // A resizable widget is stretched to the viewport's width, and with the horizontal bar off
        // the grid only ever scrolls vertically.
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setFrameShape(QFrame::NoFrame);
        ownColours(this);
        ownColours(viewport());
    }

protected:
    // The grid's size hints depend on the zoom, so they are marked stale before the base class
    // sizes the grid for the new width.
    void resizeEvent(QResizeEvent *event) override
    {
        // The buttons' size follows the window's enlargement.
        m_grid->updateGeometry();
        QScrollArea::resizeEvent(event);
    }

private:
    Bambini *m_grid;
};

} // namespace forms

ChiGioca::ChiGioca() = default;
ChiGioca::~ChiGioca() = default;

rt::Child &ChiGioca::scelto()
{
    // A function-local static holds one selection, shared by every ChiGioca and kept across
    // Unload; a null id means no child has been chosen yet.
    static rt::Child child;
    return child;
}

bool ChiGioca::inUso() const
{
    return rt::settings().chigioca && !m_bambini.isEmpty();
}

QList<forms::BambinoButton *> ChiGioca::bottoni() const
{
    return m_griglia ? m_griglia->bottoni() : QList<forms::BambinoButton *> {};
}

void ChiGioca::createDesign(rt::FormWindow &window)
{
    window.setWindowTitle(QCoreApplication::translate("ChiGioca", "Chi gioca?"));
    auto *surface = new QWidget;
    surface->setObjectName(QStringLiteral("surface"));
    surface->setMinimumSize(forms::kClient);
    forms::ownColours(surface);
    window.setCentralWidget(surface);

    m_titolo = new QLabel(QCoreApplication::translate("ChiGioca", "Chi gioca?"), surface);
    m_titolo->setObjectName(QStringLiteral("titolo"));
    QFont big(QStringLiteral("MS Sans Serif"));
    big.setPointSize(24);
    big.setBold(true);
    m_titolo->setFont(big);
    m_titolo->setAlignment(Qt::AlignCenter);
    QPalette green = m_titolo->palette();
    green.setColor(QPalette::WindowText, QColor(0, 128, 0));
    m_titolo->setPalette(green);
    m_titolo->setGeometry(0, 8, forms::kClient.width(), 56);

    m_griglia = new forms::Bambini;
    QFont names(QStringLiteral("MS Sans Serif"));
    names.setPointSize(12);
    m_griglia->setFont(names);
    // Clicks are handed to rt::dispatch rather than run inside the button's signal, since
    // Bambino_Click unloads this window.
    m_griglia->riempi(m_bambini, [this](int i) { rt::dispatch([this, i] { Bambino_Click(i); }); });
    m_scorrimento = new forms::Scorrimento(m_griglia);
    m_scorrimento->setParent(surface);
    m_scorrimento->setObjectName(QStringLiteral("bambini"));
    // The grid sits below the title, 16 pixels in from the sides and the bottom: 760 by 492 inside
    // the 792 by 580 client area.
    m_scorrimento->setGeometry(16, 72, forms::kClient.width() - 32, forms::kClient.height() - 88);
    window.finishDesign(forms::kClient);
}

void ChiGioca::releaseDesign()
{
    m_titolo = nullptr;
    m_scorrimento = nullptr;
    m_griglia = nullptr;
}

void ChiGioca::Form_Load()
{
    Centra();
    // The child who played last is where the keyboard starts, else the first.
    const QList<forms::BambinoButton *> buttons = bottoni();
    forms::BambinoButton *first = buttons.isEmpty() ? nullptr : buttons.first();
    // The last button whose child matches wins; a null chosen id is skipped, so it never matches a
    // child whose id is also null.
    for (forms::BambinoButton *b : buttons)
        if (!scelto().id.isNull() && b->child().id == scelto().id)
            first = b;
    if (first)
        first->setFocus(Qt::OtherFocusReason);
}

void ChiGioca::Form_FrameKnown()
{
    Centra();
}

void ChiGioca::Centra()
{
    setLeft(rt::Screen::Left() + rt::Screen::Width() / 2 - Width() / 2);
    setTop(rt::Screen::Top() + rt::Screen::Height() / 2 - Height() / 2);
}

bool ChiGioca::wantsFullScreen() const
{
    return rt::settings().schermoIntero;
}

void ChiGioca::Bambino_Click(int index)
{
    if (index < 0 || index >= m_bambini.size())
        return;
    // The child is stored before this window unloads, so scelto() already holds it when Form2
    // shows.
    scelto() = m_bambini[index];
    Unload();
    rt::instance<Form2>().Show();
}

void ChiGioca::apriPrimaFinestra()
{
    // With the setting off, no list is asked for and Form2 opens at once.
    if (!rt::settings().chigioca) {
        rt::instance<Form2>().Show();
        return;
    }
    // The list is read off this thread; the first window shows as soon as it is known.
    rt::records().children([](const QList<rt::Child> &list, rt::RecordsProblem) {
        rt::dispatch([list] {
            ChiGioca &chi = rt::instance<ChiGioca>();
            chi.setBambini(list);
            if (chi.inUso())
                chi.Show();
            else
                rt::instance<Form2>().Show();
        });
    });
}

void ChiGioca::torna()
{
    rt::records().children([](const QList<rt::Child> &list, rt::RecordsProblem problem) {
        rt::dispatch([list, problem] {
            ChiGioca &chi = rt::instance<ChiGioca>();
            // A list that cannot be read now is the one read before; the school's server out
            // of reach, the list last read from it on this machine.
            if (problem == rt::RecordsProblem::None || problem == rt::RecordsProblem::Missing
                || (rt::serverProblem(problem) && !list.isEmpty()))
                chi.setBambini(list);
            // Nothing changes on screen unless the window is in use and Form2 is open to be left;
            // Form2 is unloaded before this window shows.
            if (!chi.inUso() || !rt::instance<Form2>().isLoaded())
                return;
            rt::instance<Form2>().Unload();
            chi.Show();
        });
    });
}
