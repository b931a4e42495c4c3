#include "forms/foglio.h"

#include "pictures/catalogue.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace forms {
namespace {

constexpr QRgb kBianco = 0xffffffff;
constexpr QRgb kNero = 0xff000000;
// Darker than this, a pixel of the picture belongs to a line.
constexpr int kSogliaLinea = 128;
// How far, in pixels, a fill reaches under the lines around its region: the lines are drawn
// anew at the size they show, and the colours beneath them must not end short of them.
constexpr int kSottoLinea = 2;

// Signs kept for the views; a view further behind looks again at everything.
constexpr size_t kSegni = 64;

int grigio(QRgb c)
{
    return qGray(c);
}

// c darkened by black lines of opacity 255 - chiaro, as QPainter puts one over the other.
inline QRgb scurisci(QRgb c, unsigned chiaro)
{
    if (chiaro == 255)
        return c;
    const auto mul = [chiaro](unsigned v) {
        const unsigned t = v * chiaro;
        return (t + (t >> 8) + 0x80) >> 8;
    };
    return qRgb(int(mul(qRed(c))), int(mul(qGreen(c))), int(mul(qBlue(c))));
}

// Writes colour over n pixels, sixteen at a time while it can: a fixed count the compiler makes
// into a few wide stores, where std::fill_n writes one pixel after another.
inline void stendi(QRgb *out, int n, QRgb colour)
{
    for (; n >= 16; n -= 16, out += 16)
        for (int i = 0; i < 16; ++i)
            out[i] = colour;
    for (; n > 0; --n)
        *out++ = colour;
}

// Whether n pixels are all of colour, sixteen at a time while it can (as stendi).
inline bool tuttiDi(const QRgb *in, int n, QRgb colour)
{
    QRgb diversi = 0;
    for (; n >= 16; n -= 16, in += 16)
        for (int i = 0; i < 16; ++i)
            diversi |= in[i] ^ colour;
    for (; n > 0; --n)
        diversi |= *in++ ^ colour;
    return diversi == 0;
}

// Where the pixels clear of the lines (chiaro 255) from x on end, before end at most: eight
// at a time while it can.
inline int finePieni(const uint8_t *chiaro, int x, int end)
{
    uint64_t otto;
    while (x + 8 <= end && (std::memcpy(&otto, chiaro + x, 8), otto == ~uint64_t(0)))
        x += 8;
    while (x < end && chiaro[x] == 255)
        ++x;
    return x;
}

// Labels the 4-connected regions of the pixels not on a line (lab: -1 on the lines, 0 where
// not); returns how many there are, lab holding each pixel's region.
int etichetta(std::vector<int32_t> &lab, int w, int h)
{
    // The rows' runs, joined where they touch the runs of the row above.
    std::vector<Foglio::Corsa> corse;
    std::vector<size_t> inizio(size_t(h) + 1, 0);
    for (int y = 0; y < h; ++y) {
        inizio[size_t(y)] = corse.size();
        const int32_t *row = lab.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w;) {
            if (row[x] < 0) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < w && row[x] >= 0)
                ++x;
            corse.push_back({ y, start, x - start });
        }
    }
    inizio[size_t(h)] = corse.size();
    std::vector<int32_t> padre(corse.size());
    for (size_t i = 0; i < padre.size(); ++i)
        padre[i] = int32_t(i);
    const auto radice = [&padre](int32_t i) {
        while (padre[size_t(i)] != i)
            i = padre[size_t(i)] = padre[size_t(padre[size_t(i)])];
        return i;
    };
    for (int y = 1; y < h; ++y) {
        size_t a = inizio[size_t(y) - 1];
        const size_t aEnd = inizio[size_t(y)];
        for (size_t b = inizio[size_t(y)]; b < inizio[size_t(y) + 1]; ++b) {
            const Foglio::Corsa &cb = corse[b];
            while (a < aEnd && corse[a].x + corse[a].len <= cb.x)
                ++a;
            for (size_t k = a; k < aEnd && corse[k].x < cb.x + cb.len; ++k) {
                const int32_t ra = radice(int32_t(k)), rb = radice(int32_t(b));
                if (ra != rb)
                    padre[size_t(std::max(ra, rb))] = std::min(ra, rb);
            }
        }
    }
    std::vector<int32_t> numero(corse.size(), -1);
    int32_t n = 0;
    for (size_t i = 0; i < corse.size(); ++i) {
        const int32_t r = radice(int32_t(i));
        if (numero[size_t(r)] < 0)
            numero[size_t(r)] = n++;
        const Foglio::Corsa &c = corse[i];
        std::fill_n(lab.data() + size_t(c.y) * size_t(w) + size_t(c.x), c.len, numero[size_t(r)]);
    }
    return n;
}

// What of the masks lies on the lines, for the sheet: for each region, those runs, and the
// regions that share some of them.
struct Bordi
{
    Foglio::Maschere corse;
    std::vector<std::vector<int32_t>> vicini;
};

// What a fill of each region paints, seen through a sampling of the sheet (the sheet's column
// and row under each column and row of the result): the pixels whose sheet pixel is in the
// region, or on a line within kSottoLinea of it. bordi, when given, gets what of them lies on
// the lines.
Foglio::Maschere maschereDi(const std::vector<int32_t> &lab, QSize foglio, int regioni, const std::vector<int> &xs,
                            const std::vector<int> &ys, Bordi *bordi = nullptr)
{
    if (bordi) {
        bordi->corse.assign(static_cast<size_t>(regioni), {});
        bordi->vicini.assign(static_cast<size_t>(regioni), {});
    }
    Foglio::Maschere out(static_cast<size_t>(regioni));
    const int w = foglio.width(), h = foglio.height();
    const auto aggiungi = [](std::vector<Foglio::Corsa> &v, int32_t x, int32_t y) {
        if (!v.empty() && v.back().y == y && v.back().x + v.back().len == x)
            ++v.back().len;
        else
            v.push_back({ y, x, 1 });
    };
    int32_t vicine[(2 * kSottoLinea + 1) * (2 * kSottoLinea + 1)];
    for (size_t dy = 0; dy < ys.size(); ++dy) {
        const int sy = ys[dy];
        const int32_t *row = lab.data() + size_t(sy) * size_t(w);
        for (size_t dx = 0; dx < xs.size(); ++dx) {
            const int sx = xs[dx];
            if (row[sx] >= 0) {
                aggiungi(out[size_t(row[sx])], int32_t(dx), int32_t(dy));
                continue;
            }
            int n = 0;
            for (int y = std::max(0, sy - kSottoLinea); y <= std::min(h - 1, sy + kSottoLinea); ++y) {
                const int32_t *r = lab.data() + size_t(y) * size_t(w);
                for (int x = std::max(0, sx - kSottoLinea); x <= std::min(w - 1, sx + kSottoLinea); ++x) {
                    if (r[x] >= 0 && std::find(vicine, vicine + n, r[x]) == vicine + n)
                        vicine[n++] = r[x];
                }
            }
            for (int i = 0; i < n; ++i) {
                // The mask, and the border on the sheet.
                for (Foglio::Maschere *m : { &out, bordi ? &bordi->corse : nullptr })
                    if (m)
                        aggiungi((*m)[size_t(vicine[i])], int32_t(dx), int32_t(dy));
                if (!bordi)
                    continue;
                std::vector<int32_t> &v = bordi->vicini[size_t(vicine[i])];
                for (int j = 0; j < n; ++j)
                    if (j != i && std::find(v.begin(), v.end(), vicine[j]) == v.end())
                        v.push_back(vicine[j]);
            }
        }
    }
    for (std::vector<Foglio::Corsa> &v : out)
        v.shrink_to_fit();
    if (bordi)
        for (std::vector<Foglio::Corsa> &v : bordi->corse)
            v.shrink_to_fit();
    return out;
}

std::vector<int> identita(int n)
{
    std::vector<int> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        v[size_t(i)] = i;
    return v;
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

QImage lineeDi(const QImage &disegno)
{
    const QImage d = disegno.convertToFormat(QImage::Format_RGB32);
    QImage linee(d.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < d.height(); ++y) {
        const QRgb *in = reinterpret_cast<const QRgb *>(d.constScanLine(y));
        QRgb *linea = reinterpret_cast<QRgb *>(linee.scanLine(y));
        // Sixteen at a time while it can, through arrays of their own (see Vista::Vista).
        int x = 0;
        for (; x + 16 <= d.width(); x += 16) {
            QRgb pixel[16], nero[16];
            std::memcpy(pixel, in + x, sizeof pixel);
            for (int i = 0; i < 16; ++i)
                nero[i] = QRgb(255 - grigio(pixel[i])) << 24;
            std::memcpy(linea + x, nero, sizeof nero);
        }
        for (; x < d.width(); ++x)
            linea[x] = QRgb(255 - grigio(in[x])) << 24;
    }
    return linee;
}

Foglio::Foglio(const QImage &disegno)
{
    m_linee = lineeDi(disegno);
    m_colori = QImage(m_linee.size(), QImage::Format_RGB32);
    m_colori.fill(kBianco);
    const int w = m_linee.width(), h = m_linee.height();
    m_etichette.assign(size_t(w) * size_t(h), 0);
    const auto suLinea = [](QRgb linea) { return 255 - int(qAlpha(linea)) < kSogliaLinea ? -1 : 0; };
    for (int y = 0; y < h; ++y) {
        const QRgb *linea = reinterpret_cast<const QRgb *>(m_linee.constScanLine(y));
        int32_t *lab = m_etichette.data() + size_t(y) * size_t(w);
        // Sixteen at a time while it can, through arrays of their own (see Vista::Vista).
        int x = 0;
        for (; x + 16 <= w; x += 16) {
            QRgb pixel[16];
            int32_t etichetta[16];
            std::memcpy(pixel, linea + x, sizeof pixel);
            for (int i = 0; i < 16; ++i)
                etichetta[i] = suLinea(pixel[i]);
            std::memcpy(lab + x, etichetta, sizeof etichetta);
        }
        for (; x < w; ++x)
            lab[x] = suLinea(linea[x]);
    }
    const int n = etichetta(m_etichette, w, h);
    Bordi bordi;
    m_maschere = maschereDi(m_etichette, m_linee.size(), n, identita(w), identita(h), &bordi);
    m_bordi = std::move(bordi.corse);
    m_vicini = std::move(bordi.vicini);
    m_riquadri.reserve(size_t(n));
    for (const std::vector<Corsa> &m : m_maschere) {
        QRect r;
        for (const Corsa &c : m)
            r |= QRect(c.x, c.y, c.len, 1);
        m_riquadri.push_back(r);
    }
    m_tinte.assign(size_t(n), kBianco);
    m_bordiUguali.assign(size_t(n), true);
}

QImage Foglio::composto() const
{
    QImage out = colori().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&out);
    p.drawImage(0, 0, m_linee);
    p.end();
    return out.convertToFormat(QImage::Format_RGB32);
}

bool Foglio::suLinea(QPoint p) const
{
    return m_colori.rect().contains(p) && m_etichette[size_t(p.y()) * size_t(m_colori.width()) + size_t(p.x())] < 0;
}

int Foglio::regione(QPoint p) const
{
    if (!m_colori.rect().contains(p))
        return -1;
    return m_etichette[size_t(p.y()) * size_t(m_colori.width()) + size_t(p.x())];
}

void Foglio::segna(int regione, QRgb colour, const QRect &rect)
{
    m_segni.push_back({ ++m_versione, regione, colour, rect });
    if (m_segni.size() > kSegni)
        m_segni.pop_front();
}

void Foglio::colora(int regione, QRgb colour)
{
    scrivi();
    m_daScrivere = regione;
    m_coloreDaScrivere = colour;
    m_tinte[size_t(regione)] = colour;
    m_bordiUguali[size_t(regione)] = true;
    for (int32_t v : m_vicini[size_t(regione)])
        m_bordiUguali[size_t(v)] = false;
    segna(regione, colour, m_riquadri[size_t(regione)]);
}

void Foglio::scrivi() const
{
    if (m_daScrivere < 0)
        return;
    const int regione = std::exchange(m_daScrivere, -1);
    uchar *bits = m_colori.bits();
    const size_t riga = size_t(m_colori.bytesPerLine());
    for (const Corsa &c : m_maschere[size_t(regione)])
        stendi(reinterpret_cast<QRgb *>(bits + size_t(c.y) * riga) + c.x, c.len, m_coloreDaScrivere);
}

void Foglio::dimentica(const QRect &rect)
{
    for (size_t i = 0; i < m_riquadri.size(); ++i)
        if (m_riquadri[i].intersects(rect))
            m_tinte[i] = 0;
}

QRect Foglio::riempi(QPoint p, QRgb colour)
{
    const int r = regione(p);
    if (m_tratto.attivo || r < 0)
        return {};
    colour |= kNero;
    scrivi();
    const std::vector<Corsa> &maschera = m_maschere[size_t(r)];
    const uchar *bits = m_colori.constBits();
    const size_t riga = size_t(m_colori.bytesPerLine());
    const auto tutte = [bits, riga](const std::vector<Corsa> &corse, QRgb c) {
        return std::all_of(corse.begin(), corse.end(), [bits, riga, c](const Corsa &corsa) {
            return tuttiDi(reinterpret_cast<const QRgb *>(bits + size_t(corsa.y) * riga) + corsa.x, corsa.len, c);
        });
    };
    // Mostly the region is all of one colour before: then the change is the region and its
    // two colours, and the pixels are written in one go. Its own pixels are known to be of
    // one colour unless a stroke or the colours read back have touched them since it was last
    // filled; its border, unless a neighbour was filled since.
    QRgb primo = m_tinte[size_t(r)];
    bool uniforme;
    if (primo != 0) {
        uniforme = m_bordiUguali[size_t(r)] || tutte(m_bordi[size_t(r)], primo);
    } else {
        primo = maschera.empty() ? colour : m_colori.pixel(maschera.front().x, maschera.front().y);
        uniforme = tutte(maschera, primo);
        if (uniforme)
            m_tinte[size_t(r)] = primo;
    }
    if (uniforme) {
        if (primo == colour)
            return {};
        Cambio cambio;
        cambio.rect = m_riquadri[size_t(r)];
        cambio.regione = r;
        cambio.prima = primo;
        cambio.dopo = colour;
        aggiungi(std::move(cambio));
        colora(r, colour);
        return m_riquadri[size_t(r)];
    }
    // Otherwise the runs that change, each with the colour it had.
    Cambio cambio;
    cambio.rect = m_riquadri[size_t(r)];
    for (const Corsa &c : maschera) {
        QRgb *row = reinterpret_cast<QRgb *>(m_colori.scanLine(c.y));
        int x = c.x;
        const int end = c.x + c.len;
        while (x < end) {
            const QRgb prima = row[x];
            const int start = x;
            while (x < end && row[x] == prima)
                ++x;
            if (prima != colour)
                cambio.tratti.push_back({ start, c.y, x - start, prima, colour });
        }
    }
    cambio.tratti.shrink_to_fit();
    aggiungi(std::move(cambio));
    colora(r, colour);
    return m_riquadri[size_t(r)];
}

QRect Foglio::iniziaTratto(QPointF p, QRgb colour, double width)
{
    if (m_tratto.attivo)
        finisciTratto();
    scrivi();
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
    dimentica(drawn);
    segna(-1, 0, drawn);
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
    scrivi();
    const QImage prima = m_colori.copy();
    m_colori.fill(kBianco);
    m_tinte.assign(m_tinte.size(), kBianco);
    m_bordiUguali.assign(m_bordiUguali.size(), true);
    segna(-1, 0, m_colori.rect());
    return registra(prima, m_colori.rect()) ? m_colori.rect() : QRect();
}

bool Foglio::registra(const QImage &prima, const QRect &rect)
{
    scrivi();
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
    if (cambio.regione >= 0) {
        colora(cambio.regione, avanti ? cambio.dopo : cambio.prima);
        return cambio.rect;
    }
    scrivi();
    for (const Tratto &t : cambio.tratti)
        std::fill_n(reinterpret_cast<QRgb *>(m_colori.scanLine(t.y)) + t.x, t.len, avanti ? t.dopo : t.prima);
    dimentica(cambio.rect);
    segna(-1, 0, cambio.rect);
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
    scrivi();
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
    m_tinte.assign(m_tinte.size(), 0);
    segna(-1, 0, m_colori.rect());
    return true;
}

// ---------------------------------------------------------------------------------------------

Vista::Vista(const Foglio &foglio, const QImage &linee, double devicePixelRatio)
    : m_foglio(foglio), m_immagine(linee.size(), QImage::Format_RGB32), m_versione(foglio.versione())
{
    const int w = linee.width(), h = linee.height();
    const QSize s = foglio.size();
    m_chiaro.resize(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        const QRgb *in = reinterpret_cast<const QRgb *>(linee.constScanLine(y));
        uint8_t *out = m_chiaro.data() + size_t(y) * size_t(w);
        // Sixteen at a time while it can, through arrays of their own that the compiler knows
        // to be apart, so that it makes a few wide instructions of them.
        int x = 0;
        for (; x + 16 <= w; x += 16) {
            QRgb linea[16];
            uint8_t chiaro[16];
            std::memcpy(linea, in + x, sizeof linea);
            for (int i = 0; i < 16; ++i)
                chiaro[i] = uint8_t(255 - (linea[i] >> 24));
            std::memcpy(out + x, chiaro, sizeof chiaro);
        }
        for (; x < w; ++x)
            out[x] = uint8_t(255 - qAlpha(in[x]));
    }
    if (linee.size() == s) {
        m_xs = identita(w);
        m_ys = identita(h);
        m_maschere = &foglio.maschere();
    } else {
        m_xs.resize(size_t(w));
        m_ys.resize(size_t(h));
        for (int x = 0; x < w; ++x)
            m_xs[size_t(x)] = std::min(s.width() - 1, int((x + 0.5) * s.width() / w));
        for (int y = 0; y < h; ++y)
            m_ys[size_t(y)] = std::min(s.height() - 1, int((y + 0.5) * s.height() / h));
        m_proprie = maschereDi(foglio.etichette(), s, foglio.regioni(), m_xs, m_ys);
        m_maschere = &m_proprie;
    }
    m_scure.resize(m_maschere->size());
    m_toni.resize(m_maschere->size());
    m_pronte.assign(m_maschere->size(), false);
    ricomponi(QRect(QPoint(0, 0), s));
    m_immagine.setDevicePixelRatio(devicePixelRatio);
}

void Vista::sincronizza()
{
    const uint64_t ultima = m_foglio.versione();
    if (ultima == m_versione)
        return;
    const std::deque<Foglio::Segno> &segni = m_foglio.segni();
    if (segni.empty() || segni.front().versione > m_versione + 1) {
        ricomponi(QRect(QPoint(0, 0), m_foglio.size()));
    } else {
        for (const Foglio::Segno &s : segni) {
            if (s.versione <= m_versione)
                continue;
            if (s.regione >= 0)
                riempi(m_immagine, QPoint(0, 0), m_immagine.rect(), s.regione, s.colour);
            else
                ricomponi(s.rect);
        }
    }
    m_versione = ultima;
}

void Vista::prepara() const
{
    for (size_t r = 0; r < m_pronte.size(); ++r)
        prepara(int(r));
}

void Vista::prepara(int regione) const
{
    if (m_pronte[size_t(regione)])
        return;
    m_pronte[size_t(regione)] = true;
    // Where the lines darken the region's runs, with their shade of each pixel.
    std::vector<Scura> &scure = m_scure[size_t(regione)];
    std::vector<uint8_t> &toni = m_toni[size_t(regione)];
    const size_t w = size_t(m_immagine.width());
    for (const Foglio::Corsa &c : (*m_maschere)[size_t(regione)]) {
        const uint8_t *chiaro = m_chiaro.data() + size_t(c.y) * w;
        for (int x = finePieni(chiaro, c.x, c.x + c.len), end = c.x + c.len; x < end; x = finePieni(chiaro, x, end)) {
            const int start = x;
            while (x < end && chiaro[x] != 255)
                ++x;
            scure.push_back({ c.y, start, x - start, int32_t(toni.size()) });
            toni.insert(toni.end(), chiaro + start, chiaro + x);
        }
    }
    scure.shrink_to_fit();
    toni.shrink_to_fit();
}

bool Vista::riempiIn(QImage &image, QPoint origin, const QRect &clip, uint64_t dopo) const
{
    const std::deque<Foglio::Segno> &segni = m_foglio.segni();
    // Opaque pixels are the same in either format.
    if ((image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32_Premultiplied)
        || dopo > m_foglio.versione()
        || (dopo < m_foglio.versione() && (segni.empty() || segni.front().versione > dopo + 1)))
        return false;
    const auto nuovi = std::find_if(segni.begin(), segni.end(), [dopo](const Foglio::Segno &s) { return s.versione > dopo; });
    if (std::any_of(nuovi, segni.end(), [](const Foglio::Segno &s) { return s.regione < 0; }))
        return false;
    for (auto s = nuovi; s != segni.end(); ++s)
        riempi(image, origin, clip, s->regione, s->colour);
    return true;
}

void Vista::riempi(QImage &image, QPoint origin, const QRect &clip, int regione, QRgb colour) const
{
    prepara(regione);
    // The colour under each shade of the lines.
    QRgb scurito[256];
    for (unsigned chiaro = 0; chiaro < 256; ++chiaro)
        scurito[chiaro] = scurisci(colour, chiaro);
    const QRect dentro = clip & image.rect();
    uchar *bits = image.bits();
    const size_t riga = size_t(image.bytesPerLine());
    const uint8_t *toni = m_toni[size_t(regione)].data();
    const std::vector<Scura> &scure = m_scure[size_t(regione)];
    auto scura = scure.begin();
    // Row by row, a run at a time: the colour as it is, then, where the lines darken the run,
    // darkened.
    for (const Foglio::Corsa &c : (*m_maschere)[size_t(regione)]) {
        const auto fine = std::find_if(scura, scure.end(), [&c](const Scura &s) { return s.y != c.y || s.x >= c.x + c.len; });
        const int y = c.y + origin.y();
        const int da = std::max(c.x + origin.x(), dentro.left());
        const int a = std::min(c.x + origin.x() + c.len, dentro.right() + 1);
        if (y >= dentro.top() && y <= dentro.bottom() && da < a) {
            QRgb *out = reinterpret_cast<QRgb *>(bits + size_t(y) * riga);
            stendi(out + da, a - da, colour);
            for (; scura != fine; ++scura) {
                // The shades from the run's first pixel on, at the image's columns.
                const int inizio = scura->x + origin.x();
                const uint8_t *tono = toni + scura->toni;
                for (int x = std::max(inizio, da), fino = std::min(inizio + scura->len, a); x < fino; ++x)
                    out[x] = scurito[tono[x - inizio]];
            }
        }
        scura = fine;
    }
}

void Vista::ricomponi(const QRect &sulFoglio)
{
    if (sulFoglio.isEmpty())
        return;
    const int w = m_immagine.width(), h = m_immagine.height();
    const QSize s = m_foglio.size();
    // The view's pixels whose sheet pixel is in the rectangle.
    const int x0 = std::max(0, int(std::floor(double(sulFoglio.left()) * w / s.width())) - 1);
    const int x1 = std::min(w - 1, int(std::ceil(double(sulFoglio.right() + 1) * w / s.width())) + 1);
    const int y0 = std::max(0, int(std::floor(double(sulFoglio.top()) * h / s.height())) - 1);
    const int y1 = std::min(h - 1, int(std::ceil(double(sulFoglio.bottom() + 1) * h / s.height())) + 1);
    const QImage &colori = m_foglio.colori();
    // At the sheet's own size, the sheet's column under each column is that column.
    const bool stessa = w == s.width();
    const int *xs = m_xs.data();
    for (int y = y0; y <= y1; ++y) {
        const QRgb *in = reinterpret_cast<const QRgb *>(colori.constScanLine(m_ys[size_t(y)]));
        QRgb *out = reinterpret_cast<QRgb *>(m_immagine.scanLine(y));
        const uint8_t *chiaro = m_chiaro.data() + size_t(y) * size_t(w);
        if (!stessa) {
            for (int x = x0; x <= x1; ++x)
                out[x] = scurisci(in[xs[x]], chiaro[x]);
            continue;
        }
        for (int x = x0; x <= x1;) {
            if (chiaro[x] != 255) {
                out[x] = scurisci(in[x], chiaro[x]);
                ++x;
                continue;
            }
            // Clear of the lines, the colours as they are, a run at a time.
            const int start = x;
            x = finePieni(chiaro, x, x1 + 1);
            std::memcpy(out + start, in + start, size_t(x - start) * sizeof(QRgb));
        }
    }
}

} // namespace forms
