#include "forms/foglio.h"

#include "pictures/catalogue.h"
#include "runtime/surface/floodfill.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace forms {
namespace {

constexpr QRgb kBianco = 0xffffffff;
constexpr QRgb kNero = 0xff000000;
// Darker than this, a pixel of the picture belongs to a line.
constexpr int kSogliaLinea = 128;
// How far, in pixels, a fill reaches under the lines around its region: the lines are drawn
// anew at the size they show, and the colours beneath them must not end short of them.
constexpr int kSottoLinea = 2;

int grigio(QRgb c)
{
    return qGray(c);
}

} // namespace

QImage disegnoSuBianco(int picture, QSize pixels)
{
    QImage out(pixels, QImage::Format_RGB32);
    out.fill(kBianco);
    QPainter p(&out);
    p.drawImage(0, 0, pictures::colouringPicture(rt::Integer(picture)).render(pixels));
    return out;
}

Foglio::Foglio(const QImage &disegno)
{
    const QImage d = disegno.convertToFormat(QImage::Format_RGB32);
    m_colori = QImage(d.size(), QImage::Format_RGB32);
    m_colori.fill(kBianco);
    m_linee = QImage(d.size(), QImage::Format_ARGB32_Premultiplied);
    m_bordi = QImage(d.size(), QImage::Format_RGB32);
    for (int y = 0; y < d.height(); ++y) {
        const QRgb *in = reinterpret_cast<const QRgb *>(d.constScanLine(y));
        QRgb *linea = reinterpret_cast<QRgb *>(m_linee.scanLine(y));
        QRgb *bordo = reinterpret_cast<QRgb *>(m_bordi.scanLine(y));
        for (int x = 0; x < d.width(); ++x) {
            const int g = grigio(in[x]);
            linea[x] = QRgb(255 - g) << 24;
            bordo[x] = g < kSogliaLinea ? kNero : kBianco;
        }
    }
}

QImage Foglio::composto() const
{
    QImage out = m_colori.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&out);
    p.drawImage(0, 0, m_linee);
    p.end();
    return out.convertToFormat(QImage::Format_RGB32);
}

bool Foglio::suLinea(QPoint p) const
{
    return m_bordi.rect().contains(p) && (m_bordi.pixel(p) & 0xffffff) == 0;
}

QRect Foglio::riempi(QPoint p, QRgb colour)
{
    if (m_tratto.attivo || !m_bordi.rect().contains(p) || suLinea(p))
        return {};
    colour |= kNero;
    // The region, found on the borders' image and then given back its white.
    std::vector<rt::FillRun> filled;
    const QRect region = rt::floodFill(m_bordi, p, kNero, 0xff808080, filled);
    std::vector<QRect> runs;
    runs.reserve(filled.size());
    for (const rt::FillRun &run : filled)
        runs.emplace_back(run.left, run.y, run.right - run.left + 1, 1);
    for (const QRect &r : runs)
        std::fill_n(reinterpret_cast<QRgb *>(m_bordi.scanLine(r.y())) + r.x(), r.width(), kBianco);
    if (region.isEmpty())
        return {};

    // What is painted: the region, and the line pixels around it up to kSottoLinea away.
    const QRect area = region.adjusted(-kSottoLinea, -kSottoLinea, kSottoLinea, kSottoLinea) & m_colori.rect();
    const int w = area.width(), h = area.height();
    std::vector<unsigned char> dentro(size_t(w) * size_t(h), 0);
    for (const QRect &r : runs)
        std::fill_n(dentro.begin() + qsizetype(r.y() - area.y()) * w + (r.x() - area.x()), r.width(), 1);
    // Widened across the rows, then down the columns: a square around every pixel.
    std::vector<unsigned char> largo(dentro.size(), 0), alto(dentro.size(), 0);
    for (int y = 0; y < h; ++y) {
        const unsigned char *in = dentro.data() + size_t(y) * size_t(w);
        unsigned char *out = largo.data() + size_t(y) * size_t(w);
        int ultimo = -1000000;
        for (int x = 0; x < w; ++x) {
            if (in[x])
                ultimo = x;
            out[x] = x - ultimo <= kSottoLinea;
        }
        ultimo = 1000000;
        for (int x = w - 1; x >= 0; --x) {
            if (in[x])
                ultimo = x;
            out[x] |= ultimo - x <= kSottoLinea;
        }
    }
    // Down the columns, a row at a time: each row takes the rows kSottoLinea above and below.
    for (int y = 0; y < h; ++y) {
        unsigned char *out = alto.data() + size_t(y) * size_t(w);
        for (int k = std::max(0, y - kSottoLinea); k <= std::min(h - 1, y + kSottoLinea); ++k) {
            const unsigned char *in = largo.data() + size_t(k) * size_t(w);
            for (int x = 0; x < w; ++x)
                out[x] |= in[x];
        }
    }

    const QImage prima = m_colori.copy(area);
    for (int y = 0; y < h; ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(m_colori.scanLine(area.y() + y)) + area.x();
        const QRgb *bordo = reinterpret_cast<const QRgb *>(m_bordi.constScanLine(area.y() + y)) + area.x();
        const size_t base = size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x) {
            if (dentro[base + size_t(x)] || (alto[base + size_t(x)] && (bordo[x] & 0xffffff) == 0))
                row[x] = colour;
        }
    }
    return registra(prima, area) ? area : QRect();
}

QRect Foglio::iniziaTratto(QPointF p, QRgb colour, double width)
{
    if (m_tratto.attivo)
        finisciTratto();
    m_tratto.attivo = true;
    m_tratto.prima = m_colori.copy();
    m_tratto.colour = colour | kNero;
    m_tratto.width = width;
    m_tratto.ultimo = p;
    m_tratto.rect = QRect();
    return continuaTratto(p);
}

QRect Foglio::continuaTratto(QPointF p)
{
    if (!m_tratto.attivo)
        return {};
    QPainter painter(&m_colori);
    painter.setPen(QPen(QColor::fromRgb(m_tratto.colour), m_tratto.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(m_tratto.ultimo, p);
    painter.end();
    const double r = m_tratto.width / 2 + 2;
    const QRect drawn = QRectF(m_tratto.ultimo, p).normalized().adjusted(-r, -r, r, r).toAlignedRect() & m_colori.rect();
    m_tratto.ultimo = p;
    m_tratto.rect |= drawn;
    return drawn;
}

QRect Foglio::finisciTratto()
{
    if (!m_tratto.attivo)
        return {};
    m_tratto.attivo = false;
    const QRect rect = m_tratto.rect;
    const bool changed = !rect.isEmpty() && registra(m_tratto.prima.copy(rect), rect);
    m_tratto.prima = QImage();
    return changed ? rect : QRect();
}

QRect Foglio::cancellaTutto()
{
    if (m_tratto.attivo)
        finisciTratto();
    const QImage prima = m_colori.copy();
    m_colori.fill(kBianco);
    return registra(prima, m_colori.rect()) ? m_colori.rect() : QRect();
}

bool Foglio::registra(const QImage &prima, const QRect &rect)
{
    Cambio cambio;
    cambio.rect = rect;
    for (int y = 0; y < rect.height(); ++y) {
        const QRgb *a = reinterpret_cast<const QRgb *>(prima.constScanLine(y));
        const QRgb *b = reinterpret_cast<const QRgb *>(m_colori.constScanLine(rect.y() + y)) + rect.x();
        int x = 0;
        const int w = rect.width();
        while (x < w) {
            if (a[x] == b[x]) {
                ++x;
                continue;
            }
            const int start = x;
            const QRgb pa = a[x], pb = b[x];
            while (x < w && a[x] == pa && b[x] == pb)
                ++x;
            cambio.tratti.push_back({ rect.x() + start, rect.y() + y, x - start, pa, pb });
        }
    }
    if (cambio.tratti.empty())
        return false;
    cambio.tratti.shrink_to_fit();
    aggiungi(std::move(cambio));
    return true;
}

void Foglio::aggiungi(Cambio &&cambio)
{
    m_storia.resize(m_fatti);
    m_storia.push_back(std::move(cambio));
    m_fatti = m_storia.size();
}

QRect Foglio::applica(const Cambio &cambio, bool avanti)
{
    for (const Tratto &t : cambio.tratti)
        std::fill_n(reinterpret_cast<QRgb *>(m_colori.scanLine(t.y)) + t.x, t.len, avanti ? t.dopo : t.prima);
    return cambio.rect;
}

QRect Foglio::annulla()
{
    if (m_tratto.attivo)
        finisciTratto();
    if (!puoAnnullare())
        return {};
    --m_fatti;
    return applica(m_storia[m_fatti], false);
}

QRect Foglio::rifai()
{
    if (m_tratto.attivo || !puoRifare())
        return {};
    return applica(m_storia[m_fatti++], true);
}

size_t Foglio::memoriaStoria() const
{
    size_t bytes = m_storia.capacity() * sizeof(Cambio);
    for (const Cambio &c : m_storia)
        bytes += c.tratti.capacity() * sizeof(Tratto);
    return bytes;
}

bool Foglio::riprendi(const QImage &composto)
{
    if (composto.isNull() || m_colori.isNull())
        return false;
    // The same picture keeps its proportions whatever size it was kept at.
    const double a = double(composto.width()) / composto.height();
    const double b = double(m_colori.width()) / m_colori.height();
    if (std::abs(a - b) > 0.02 * b)
        return false;
    const QImage c = composto.convertToFormat(QImage::Format_RGB32)
                             .scaled(m_colori.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    for (int y = 0; y < c.height(); ++y) {
        const QRgb *in = reinterpret_cast<const QRgb *>(c.constScanLine(y));
        const QRgb *linea = reinterpret_cast<const QRgb *>(m_linee.constScanLine(y));
        QRgb *out = reinterpret_cast<QRgb *>(m_colori.scanLine(y));
        for (int x = 0; x < c.width(); ++x) {
            // The lines darkened the colour by the picture's grey: undone where there is
            // enough of it left to tell; white deep inside a line, where nothing shows.
            const int g = 255 - int(qAlpha(linea[x]));
            if (g < 32) {
                out[x] = kBianco;
                continue;
            }
            const auto chiaro = [g](int v) { return std::min(255, (v * 255 + g / 2) / g); };
            out[x] = qRgb(chiaro(qRed(in[x])), chiaro(qGreen(in[x])), chiaro(qBlue(in[x])));
        }
    }
    m_storia.clear();
    m_fatti = 0;
    return true;
}

} // namespace forms
