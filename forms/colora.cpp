#include "forms/colora.h"

#include "form1.h"
#include "pictures/catalogue.h"
#include "runtime/services.h"
#include "app/preferences/settings.h"

#include <QApplication>
#include <QBackingStore>
#include <QPaintEngine>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QDateTime>
#include <QScreen>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace forms {
namespace {

// A crayon's name in the game's language.
QString nomeDi(const Pastello &p)
{
    return QCoreApplication::translate("Colora", p.nome);
}

// The lines of the picture at the given size: black, as opaque as the picture is dark.
QImage lineeA(int picture, QSize pixels)
{
    return lineeDi(disegnoSuBianco(picture, pixels));
}

// Posted by a fill, for what it leaves until it shows, and by a new view of the picture, for
// what fills need of it: at a priority below that of the repaint asked for, so that the
// repaint comes first.
QEvent::Type dopoIlDisegno()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

// A crayon as a big swatch of its colour, its key in a corner; the chosen one is ringed and
// ticked. The colours are the game's own, whatever the desktop's theme.
class Pastellino final : public QAbstractButton
{
public:
    Pastellino(const Pastello &p, int index, QWidget *parent)
        : QAbstractButton(parent), m_colour(QColor::fromRgb(p.colour)), m_index(index)
    {
        setCheckable(true);
        setFixedSize(72, 72);
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName(nomeDi(p));
        setToolTip(nomeDi(p));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF swatch = QRectF(rect()).adjusted(4, 4, -4, -4);
        if (isChecked()) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(20, 20, 20));
            p.drawRoundedRect(QRectF(rect()), 12, 12);
            p.setBrush(Qt::white);
            p.drawRoundedRect(QRectF(rect()).adjusted(3, 3, -3, -3), 10, 10);
        }
        p.setPen(QPen(QColor(60, 60, 60), 1.5));
        p.setBrush(m_colour);
        p.drawRoundedRect(swatch.adjusted(4, 4, -4, -4), 8, 8);
        const bool scuro = qGray(m_colour.rgb()) < 140;
        const QColor inchiostro = scuro ? Qt::white : QColor(20, 20, 20);
        if (m_colour == Qt::white) {
            // The eraser: a rubber over the white.
            p.save();
            p.translate(swatch.center());
            p.rotate(-30);
            p.setPen(QPen(QColor(60, 60, 60), 1.5));
            p.setBrush(QColor(240, 130, 150));
            p.drawRoundedRect(QRectF(-16, -8, 20, 16), 3, 3);
            p.setBrush(QColor(90, 140, 220));
            p.drawRoundedRect(QRectF(4, -8, 12, 16), 3, 3);
            p.restore();
        }
        if (m_index < 9 || m_colour == Qt::white) {
            QFont f = font();
            f.setPixelSize(13);
            f.setBold(true);
            p.setFont(f);
            p.setPen(inchiostro);
            const int key = m_colour == Qt::white ? 0 : m_index + 1;
            p.drawText(swatch.adjusted(8, 6, -8, -6), Qt::AlignRight | Qt::AlignBottom, QString::number(key));
        }
        if (isChecked()) {
            // A tick in the corner, drawn over a disc so that it shows on every colour.
            const QPointF c = swatch.topLeft() + QPointF(14, 14);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(20, 20, 20));
            p.drawEllipse(c, 11, 11);
            QPainterPath tick;
            tick.moveTo(c + QPointF(-5, 0));
            tick.lineTo(c + QPointF(-1, 4));
            tick.lineTo(c + QPointF(6, -4));
            p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(tick);
        }
        if (hasFocus()) {
            p.setPen(QPen(QColor(30, 90, 200), 2, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
        }
    }

private:
    QColor m_colour;
    int m_index;
};

} // namespace

const std::vector<Pastello> &pastelli()
{
    static const std::vector<Pastello> all = {
        { 0xe53935, QT_TRANSLATE_NOOP("Colora", "rosso") },
        { 0xfb8c00, QT_TRANSLATE_NOOP("Colora", "arancione") },
        { 0xfdd835, QT_TRANSLATE_NOOP("Colora", "giallo") },
        { 0x9ccc65, QT_TRANSLATE_NOOP("Colora", "verde chiaro") },
        { 0x2e9d3a, QT_TRANSLATE_NOOP("Colora", "verde") },
        { 0x4fc3f7, QT_TRANSLATE_NOOP("Colora", "azzurro") },
        { 0x1e5bd6, QT_TRANSLATE_NOOP("Colora", "blu") },
        { 0x8e44ad, QT_TRANSLATE_NOOP("Colora", "viola") },
        { 0xf48fb1, QT_TRANSLATE_NOOP("Colora", "rosa") },
        { 0x8d5a2b, QT_TRANSLATE_NOOP("Colora", "marrone") },
        { 0x9e9e9e, QT_TRANSLATE_NOOP("Colora", "grigio") },
        { 0xffcc99, QT_TRANSLATE_NOOP("Colora", "pesca") },
        { 0xffffff, QT_TRANSLATE_NOOP("Colora", "gomma") },
    };
    return all;
}

// ---------------------------------------------------------------------------------------------

Tela::Tela(Foglio &foglio, int picture, QWidget *parent) : QWidget(parent), m_foglio(foglio), m_picture(picture)
{
    setFocusPolicy(Qt::StrongFocus);
    // Every pixel of the canvas is its own (the ground around the picture too), so that nothing
    // is painted beneath it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(320, 240);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_cursore = QPoint(foglio.size().width() / 2, foglio.size().height() / 2);
    setAccessibleName(QCoreApplication::translate("Colora", "Disegno da colorare"));
}

QRectF Tela::area() const
{
    const QSizeF s = QSizeF(m_foglio.size()).scaled(QSizeF(size()) - QSizeF(8, 8), Qt::KeepAspectRatio);
    // Whole device pixels, so that the lines drawn at this size land on the pixels: whole ones
    // of the window, as the widget itself may begin between two at a fractional density.
    const double dpr = devicePixelRatioF();
    const QSizeF px(std::floor(s.width() * dpr), std::floor(s.height() * dpr));
    const QSizeF shown = px / dpr;
    const QPointF inFinestra = QPointF(mapTo(window(), QPoint(0, 0))) * dpr;
    const QPointF origin((std::round(inFinestra.x() + (width() - shown.width()) / 2 * dpr) - inFinestra.x()) / dpr,
                         (std::round(inFinestra.y() + (height() - shown.height()) / 2 * dpr) - inFinestra.y()) / dpr);
    return QRectF(origin, shown);
}

QPointF Tela::sulFoglio(QPointF p) const
{
    const QRectF a = area();
    return QPointF((p.x() - a.left()) * m_foglio.size().width() / a.width(),
                   (p.y() - a.top()) * m_foglio.size().height() / a.height());
}

QRect Tela::inTela(const QRect &r) const
{
    const QRectF a = area();
    const double dpr = devicePixelRatioF();
    // The shown picture's pixels whose sheet pixel (the one under the centre) may be in r,
    // and two more each way, as Vista::ricomponi takes them...
    const double kx = a.width() * dpr / m_foglio.size().width(), ky = a.height() * dpr / m_foglio.size().height();
    const QRectF device(QPointF(std::floor(r.left() * kx) - 2, std::floor(r.top() * ky) - 2),
                        QPointF(std::ceil((r.right() + 1) * kx) + 2, std::ceil((r.bottom() + 1) * ky) + 2));
    // ...in the widget's coordinates, out to whole ones and one more, whatever a fractional
    // density rounds on the way back to the screen's pixels; never beyond the picture.
    return QRectF(a.topLeft() + device.topLeft() / dpr, device.size() / dpr).toAlignedRect().adjusted(-1, -1, 1, 1)
            & a.toAlignedRect();
}

void Tela::resizeEvent(QResizeEvent *)
{
    m_vista.reset();
}

bool Tela::event(QEvent *event)
{
    if (event->type() == dopoIlDisegno()) {
        completa();
        if (m_vista)
            m_vista->prepara();
        return true;
    }
    return QWidget::event(event);
}

void Tela::paintEvent(QPaintEvent *event)
{
    const QRectF a = area();
    const double dpr = devicePixelRatioF();
    const QSize px = (a.size() * dpr).toSize();
    QPainter p(this);
    const bool schermo = sulloSchermo(p);
    if (!px.isEmpty() && (!m_vista || m_vista->immagine().size() != px)) {
        m_vista = std::make_unique<Vista>(m_foglio, lineeA(m_picture, px), dpr);
        // What fills need of the view, once it shows.
        QCoreApplication::postEvent(this, new QEvent(dopoIlDisegno()), Qt::LowEventPriority - 1);
    }
    // A fill's repaint: its pixels, no more (unless the cursor is over them).
    if (schermo && !px.isEmpty() && !(m_conCursore && mirino(a).intersects(event->rect()))
        && !std::exchange(m_copertaAlRiempimento, false) && !coperta() && soloRiempiti(p, event->rect())) {
        m_mostrata = m_foglio.versione();
        return;
    }
    // The window's ground around the picture, each side up to the picture's edge (a whole
    // device pixel) and beyond the widget's, which the repaint's own clip cuts.
    const QRectF all = QRectF(rect()).adjusted(-1, -1, 1, 1);
    const QRectF around[] = {
        QRectF(all.topLeft(), QPointF(all.right(), a.top())),
        QRectF(QPointF(all.left(), a.bottom()), all.bottomRight()),
        QRectF(QPointF(all.left(), a.top()), a.bottomLeft()),
        QRectF(a.topRight(), QPointF(all.right(), a.bottom())),
    };
    p.setBrushOrigin(-QPointF(mapTo(window(), QPoint(0, 0))));
    for (const QRectF &r : around)
        if (r.width() > 0 && r.height() > 0 && event->region().intersects(r.toAlignedRect()))
            p.fillRect(r, palette().brush(backgroundRole()));
    if (px.isEmpty())
        return;
    // The colours with the lines over them at the size they show, kept ready and brought up
    // to the latest change: a repaint is a copy of what it covers.
    m_vista->sincronizza();
    if (schermo)
        m_mostrata = m_foglio.versione();
    const QImage &immagine = m_vista->immagine();
    for (const QRect &r : event->region()) {
        // The image's pixels under r, a pixel more each way (the repaint's clip keeps to r).
        const QRect src = QRectF((QPointF(r.topLeft()) - a.topLeft()) * dpr, QSizeF(r.size()) * dpr)
                                  .toAlignedRect()
                                  .adjusted(-1, -1, 1, 1)
                & immagine.rect();
        if (!src.isEmpty())
            p.drawImage(QRectF(a.topLeft() + QPointF(src.topLeft()) / dpr, QSizeF(src.size()) / dpr), immagine, src);
    }
    if (m_conCursore) {
        const QPointF c = mirino(a).center();
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::white, 6));
        p.drawEllipse(c, 14, 14);
        p.setPen(QPen(QColor(200, 0, 0), 3));
        p.drawEllipse(c, 14, 14);
        p.drawLine(c - QPointF(20, 0), c - QPointF(8, 0));
        p.drawLine(c + QPointF(8, 0), c + QPointF(20, 0));
        p.drawLine(c - QPointF(0, 20), c - QPointF(0, 8));
        p.drawLine(c + QPointF(0, 8), c + QPointF(0, 20));
    }
}

QRectF Tela::mirino(const QRectF &a) const
{
    const QPointF c = a.topLeft() + QPointF(m_cursore.x() * a.width() / m_foglio.size().width(),
                                            m_cursore.y() * a.height() / m_foglio.size().height());
    return QRectF(c - QPointF(22, 22), QSizeF(44, 44));
}

bool Tela::sulloSchermo(QPainter &p) const
{
    QBackingStore *buffer = window()->backingStore();
    return p.paintEngine() && buffer && p.paintEngine()->paintDevice() == buffer->paintDevice();
}

bool Tela::soloRiempiti(QPainter &p, const QRect &r) const
{
    // Only what the fills since the buffer was last painted asked to repaint (anything else
    // asks for more, or is no fill).
    QRegion riempiti;
    for (const Foglio::Segno &s : m_foglio.segni())
        if (s.versione > m_mostrata)
            riempiti += inTela(s.rect);
    if (!(QRegion(r) - riempiti).isEmpty())
        return false;
    // The buffer's pixels, the picture's on whole ones at the view's density, within the one
    // rectangle this repaint may write.
    QPaintEngine *engine = p.paintEngine();
    const QRegion clip = engine->systemClip();
    const QTransform t = p.deviceTransform();
    const double dpr = devicePixelRatioF();
    const QPointF origin = t.map(area().topLeft());
    const QPoint pixel(int(std::lround(origin.x())), int(std::lround(origin.y())));
    if (engine->paintDevice()->devType() != QInternal::Image || clip.rectCount() != 1
        || t.type() > QTransform::TxScale || std::abs(t.m11() - dpr) > 1e-9 || std::abs(t.m22() - dpr) > 1e-9
        || std::abs(origin.x() - pixel.x()) > 1e-6 || std::abs(origin.y() - pixel.y()) > 1e-6)
        return false;
    // A buffer that clears what is repainted (one with a transparent ground) no longer shows
    // the rest: its pixels there are no longer opaque. One whose pixels are shared with a copy
    // would be copied by the writing, away from where the repaint goes.
    QImage &buffer = *static_cast<QImage *>(engine->paintDevice());
    const QPoint angolo = clip.boundingRect().topLeft();
    if (!buffer.isDetached() || !buffer.rect().contains(angolo) || qAlpha(buffer.pixel(angolo)) != 255)
        return false;
    return m_vista->riempiIn(buffer, pixel, clip.boundingRect(), m_mostrata);
}

void Tela::mostra(const QRect &sulFoglio)
{
    if (!sulFoglio.isEmpty())
        update(inTela(sulFoglio));
}

bool Tela::coperta() const
{
    const QWidget *finestra = window();
    const QRect mia(mapTo(finestra, QPoint(0, 0)), size());
    const QList<QWidget *> altri = finestra->findChildren<QWidget *>();
    return std::any_of(altri.begin(), altri.end(), [&](const QWidget *w) {
        return w != this && !w->isWindow() && w->isVisible() && !w->isAncestorOf(this)
                && QRect(w->mapTo(finestra, QPoint(0, 0)), w->size()).intersects(mia);
    });
}

void Tela::riempito(const QRect &sulFoglio)
{
    if (coperta())
        m_copertaAlRiempimento = true;
    mostra(sulFoglio);
    if (!m_daCompletare) {
        m_daCompletare = true;
        QCoreApplication::postEvent(this, new QEvent(dopoIlDisegno()), Qt::LowEventPriority - 1);
    }
}

void Tela::completa()
{
    if (!std::exchange(m_daCompletare, false))
        return;
    m_foglio.scrivi();
    if (m_vista)
        m_vista->sincronizza();
    if (cambiato)
        cambiato();
}

double Tela::larghezzaTratto() const
{
    // A fat crayon: a twentieth of the picture's width.
    return std::max(6.0, m_foglio.size().width() / 40.0);
}

void Tela::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF p = sulFoglio(event->position());
    if (!QRectF(QPointF(0, 0), QSizeF(m_foglio.size())).contains(p))
        return;
    m_premuto = true;
    m_pressione = p;
    const QRect r = m_foglio.riempi(p.toPoint(), colore());
    m_riempito = !r.isEmpty();
    if (m_riempito)
        riempito(r);
}

void Tela::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_premuto)
        return;
    const QPointF p = sulFoglio(event->position());
    if (!m_foglio.inTratto()) {
        const QRectF a = area();
        const double inPixel = QLineF(m_pressione, p).length() * a.width() / m_foglio.size().width();
        if (inPixel < QApplication::startDragDistance())
            return;
        // A drag: the press meant a stroke, not a fill.
        completa();
        if (m_riempito) {
            mostra(m_foglio.annulla());
            m_riempito = false;
        }
        mostra(m_foglio.iniziaTratto(m_pressione, colore(), larghezzaTratto()));
    }
    mostra(m_foglio.continuaTratto(p));
}

void Tela::mouseReleaseEvent(QMouseEvent *event)
{
    completa();
    if (event->button() != Qt::LeftButton || !m_premuto)
        return;
    m_premuto = false;
    if (m_foglio.inTratto()) {
        m_foglio.continuaTratto(sulFoglio(event->position()));
        if (!m_foglio.finisciTratto().isEmpty() && cambiato)
            cambiato();
        update();
    }
}

void Tela::keyPressEvent(QKeyEvent *event)
{
    const int passo = std::max(4, m_foglio.size().width() / 40);
    QPoint d;
    switch (event->key()) {
    case Qt::Key_Left:
        d = QPoint(-passo, 0);
        break;
    case Qt::Key_Right:
        d = QPoint(passo, 0);
        break;
    case Qt::Key_Up:
        d = QPoint(0, -passo);
        break;
    case Qt::Key_Down:
        d = QPoint(0, passo);
        break;
    case Qt::Key_Space: {
        m_conCursore = true;
        const QRect r = m_foglio.riempi(m_cursore, colore());
        update();
        if (!r.isEmpty())
            riempito(r);
        return;
    }
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    const QSize s = m_foglio.size();
    m_cursore = QPoint(std::clamp(m_cursore.x() + d.x(), 0, s.width() - 1),
                       std::clamp(m_cursore.y() + d.y(), 0, s.height() - 1));
    m_conCursore = true;
    update();
}

void Tela::keyReleaseEvent(QKeyEvent *event)
{
    completa();
    QWidget::keyReleaseEvent(event);
}

void Tela::focusInEvent(QFocusEvent *event)
{
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        m_conCursore = true;
    update();
}

void Tela::focusOutEvent(QFocusEvent *)
{
    update();
}

// ---------------------------------------------------------------------------------------------

QSize Colora::misuraFoglio(int picture, const QWidget *on)
{
    const QSize own = pictures::colouringPictureSize(rt::Integer(picture));
    const QScreen *screen = on && on->screen() ? on->screen() : QGuiApplication::primaryScreen();
    double k = 1.0;
    if (screen) {
        const QSizeF avail = QSizeF(screen->availableSize()) * screen->devicePixelRatio();
        k = std::min(avail.width() * 0.9 / own.width(), avail.height() * 0.9 / own.height());
    }
    k = std::clamp(k, 1.0, 4.0);
    return (QSizeF(own) * k).toSize();
}

QString Colora::fileDelGiorno(int picture, QDate day)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
            + QStringLiteral("/gravicchio/disegni/%1-%2.png")
                      .arg(day.toString(Qt::ISODate))
                      .arg(picture, 2, 10, QLatin1Char('0'));
}

Colora::Colora(int picture, QWidget *parent)
    : QWidget(parent, Qt::Window), m_picture(picture), m_giorno(QDate::currentDate())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QCoreApplication::translate("Colora", "Colora"));
    setWindowIcon(pictures::wallIcon());
    const QSize misura = misuraFoglio(picture, parent);
    m_foglio = std::make_unique<Foglio>(disegnoSuBianco(picture, misura));
    // The colours of today, when this picture was coloured earlier on.
    QImage kept;
    if (kept.load(fileDelGiorno(picture, m_giorno), "PNG"))
        m_foglio->riprendi(kept);

    m_tela = new Tela(*m_foglio, picture, this);
    m_tela->colore = [this] { return pastelli()[size_t(m_pastello)].colour; };
    m_tela->cambiato = [this] {
        salva();
        aggiornaBottoni();
    };

    auto *crayons = new QGridLayout;
    crayons->setSpacing(4);
    m_pastelli = new QButtonGroup(this);
    m_pastelli->setExclusive(true);
    for (size_t i = 0; i < pastelli().size(); ++i) {
        auto *b = new Pastellino(pastelli()[i], int(i), this);
        m_pastelli->addButton(b, int(i));
        crayons->addWidget(b, int(i) / 2, int(i) % 2);
    }
    crayons->setRowStretch(int(pastelli().size() + 1) / 2, 1);
    QObject::connect(m_pastelli, &QButtonGroup::idClicked, this, [this](int id) { scegli(id); });

    const auto bottone = [this](const QString &text) {
        auto *b = new QPushButton(text, this);
        QFont f = b->font();
        f.setPointSizeF(f.pointSizeF() * 1.4);
        f.setBold(true);
        b->setFont(f);
        b->setMinimumHeight(56);
        b->setMinimumWidth(96);
        return b;
    };
    m_annulla = bottone(QCoreApplication::translate("Colora", "Annulla"));
    m_rifai = bottone(QCoreApplication::translate("Colora", "Rifai"));
    m_ricomincia = bottone(QCoreApplication::translate("Colora", "Ricomincia"));
    m_salvaImmagini = bottone(QCoreApplication::translate("Colora", "Salva nelle Immagini"));
    m_stampa = bottone(QCoreApplication::translate("Colora", "Stampa"));
    m_annulla->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    m_rifai->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    m_annulla->setToolTip(QCoreApplication::translate("Colora", "Annulla (Ctrl+Z)"));
    m_rifai->setToolTip(QCoreApplication::translate("Colora", "Rifai (Ctrl+Y)"));
    QObject::connect(m_annulla, &QPushButton::clicked, this, [this] { annulla(); });
    QObject::connect(m_rifai, &QPushButton::clicked, this, [this] { rifai(); });
    QObject::connect(m_ricomincia, &QPushButton::clicked, this, [this] { ricomincia(); });
    QObject::connect(m_salvaImmagini, &QPushButton::clicked, this, [this] { salvaNelleImmagini(); });
    QObject::connect(m_stampa, &QPushButton::clicked, this, [this] { stampa(); });
    m_stampa->setEnabled(rt::settings().stampa);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_annulla);
    buttons->addWidget(m_rifai);
    buttons->addSpacing(24);
    buttons->addWidget(m_ricomincia);
    buttons->addStretch(1);
    buttons->addWidget(m_salvaImmagini);
    buttons->addWidget(m_stampa);

    auto *right = new QVBoxLayout;
    right->addLayout(buttons);
    right->addWidget(m_tela, 1);
    auto *main = new QHBoxLayout(this);
    main->addLayout(crayons);
    main->addLayout(right, 1);

    scegli(0);
    aggiornaBottoni();
    const QScreen *screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen)
        resize(screen->availableSize() * 0.9);
    m_tela->setFocus();
}

// Every change was handed to the saving service as it was made (a fill's, at the latest,
// here), which writes it after the window has gone.
Colora::~Colora()
{
    m_tela->completa();
}

void Colora::scegli(int index)
{
    if (index < 0 || index >= int(pastelli().size()))
        return;
    m_pastello = index;
    m_pastelli->button(index)->setChecked(true);
    // The colour's name, heard as it is chosen.
    if (isVisible()) {
        rt::SpeechService &speech = *rt::services().speech;
        if (speech.enabled() && speech.available())
            speech.say(nomeDi(pastelli()[size_t(index)]));
    }
}

QAbstractButton *Colora::bottonePastello(int index) const
{
    return m_pastelli->button(index);
}

void Colora::aggiornaBottoni()
{
    m_annulla->setEnabled(m_foglio->puoAnnullare());
    m_rifai->setEnabled(m_foglio->puoRifare());
}

void Colora::mostraTutto()
{
    m_tela->update();
    aggiornaBottoni();
}

void Colora::annulla()
{
    m_tela->completa();
    if (!m_foglio->annulla().isEmpty())
        salva();
    mostraTutto();
}

void Colora::rifai()
{
    m_tela->completa();
    if (!m_foglio->rifai().isEmpty())
        salva();
    mostraTutto();
}

void Colora::ricomincia()
{
    auto *box = new QMessageBox(QMessageBox::Question, QCoreApplication::translate("Colora", "Ricomincia"),
                                QCoreApplication::translate("Colora", "Tolgo tutti i colori da questo disegno?"), QMessageBox::NoButton, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton *si = box->addButton(QCoreApplication::translate("Colora", "Sì, ricomincia"), QMessageBox::AcceptRole);
    box->addButton(QCoreApplication::translate("Colora", "No"), QMessageBox::RejectRole);
    box->setDefaultButton(si);
    QObject::connect(box, &QMessageBox::buttonClicked, this, [this, si](QAbstractButton *clicked) {
        if (clicked != si)
            return;
        m_tela->completa();
        if (!m_foglio->cancellaTutto().isEmpty())
            salva();
        mostraTutto();
    });
    box->open();
}

void Colora::salva()
{
    // Copies that share the pixels until the next change; the lines are drawn over the colours
    // on the saving thread, which a window-sized picture takes a while to.
    rt::services().saving->save({ fileDelGiorno(m_picture, m_giorno), m_foglio->colori(), m_foglio->linee() });
}

QString Colora::salvaNelleImmagini()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString name = QStringLiteral("gravicchio-%1.png")
                                 .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss")));
    const QString path = folder + QLatin1Char('/') + name;
    QPointer<Colora> self(this);
    const auto tell = [self, path, folder](bool ok) {
        rt::services().messageBox->show(
                self,
                ok ? QCoreApplication::translate("Colora", "Il disegno è nelle Immagini:\r\n%1").arg(QDir::toNativeSeparators(path))
                   : QCoreApplication::translate("Colora", "Non è stato possibile salvare il disegno nelle Immagini (%1).")
                             .arg(QDir::toNativeSeparators(folder)),
                QCoreApplication::translate("Colora", "Salva nelle Immagini"));
    };
    if (folder.isEmpty()) {
        tell(false);
        return QString();
    }
    // A file of that name already there is another picture: it stays, and the box says so.
    rt::PictureFile copy { path, m_foglio->colori(), m_foglio->linee() };
    copy.onlyNew = true;
    rt::services().saving->save(std::move(copy), tell);
    return path;
}

void Colora::stampa()
{
    if (!rt::settings().stampa)
        return;
    // The colours as a bitmap, the lines over them as vectors, at the picture's own size.
    const QSizeF own = pictures::colouringPictureSize(rt::Integer(m_picture));
    rt::PageContent page(own);
    const QRectF all(QPointF(0, 0), own);
    page.fillRect(all, Qt::white);
    page.drawImage(m_foglio->colori(), all);
    page.drawLines(pictures::colouringPicture(rt::Integer(m_picture)), all);
    QPointer<Colora> self(this);
    const bool started = rt::services().printer->print(page, [self](const rt::PrintOutcome &outcome) {
        const QString text = Form1::printMessage(outcome, true);
        if (!text.isEmpty())
            rt::services().messageBox->show(self, text, QCoreApplication::translate("Form1", "Stampa"));
    });
    if (!started)
        rt::services().messageBox->show(this,
                                        QCoreApplication::translate("Form1", "Una stampa è già in corso: aspetta che "
                                                                             "finisca, poi riprova."),
                                        QCoreApplication::translate("Form1", "Stampa"));
}

void Colora::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const auto mods = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    if (mods == Qt::ControlModifier && key == Qt::Key_Z) {
        annulla();
        return;
    }
    if ((mods == Qt::ControlModifier && key == Qt::Key_Y)
        || (mods == (Qt::ControlModifier | Qt::ShiftModifier) && key == Qt::Key_Z)) {
        rifai();
        return;
    }
    if (mods == Qt::NoModifier && key >= Qt::Key_0 && key <= Qt::Key_9) {
        scegli(key == Qt::Key_0 ? int(pastelli().size()) - 1 : key - Qt::Key_1);
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace forms
