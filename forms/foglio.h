#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace forms {

// A colouring picture being coloured: the picture's lines, drawn once at a fixed size, and the
// colours beneath them, with every change kept so that it can be taken back and done again.
// The colours fill regions up to the lines and reach under them, so that the lines, always
// drawn last, leave no white seam between a colour and its outline.
class Foglio
{
public:
    // A run of pixels on one row: x to x + len - 1 on row y.
    struct Corsa
    {
        int32_t y, x, len;
    };
    // What a fill of each region paints: the region and the line pixels up to kSottoLinea
    // around it, row by row.
    using Maschere = std::vector<std::vector<Corsa>>;
    // A change to the colours as a view of them needs to know it: a region now wholly of one
    // colour (regione >= 0), or else a rectangle to look at again.
    struct Segno
    {
        uint64_t versione;
        int regione;
        QRgb colour;
        QRect rect;
    };

    // The picture as drawn on white (black lines, white ground, grey where the lines are
    // smoothed); the colours start white.
    explicit Foglio(const QImage &disegno);

    QSize size() const { return m_colori.size(); }
    // The colours alone (Format_RGB32), white where nothing is coloured.
    const QImage &colori() const
    {
        scrivi();
        return m_colori;
    }
    // The lines alone: black, as opaque as the picture is dark (premultiplied).
    const QImage &linee() const { return m_linee; }
    // The coloured picture: the colours darkened by the lines, as it shows.
    QImage composto() const;
    // A pixel belongs to a line: the picture is darker than mid-grey there.
    bool suLinea(QPoint p) const;

    // The regions between the lines, found once for the picture: the region under a pixel
    // (-1 on a line or outside), their number and what a fill of each paints.
    int regione(QPoint p) const;
    int regioni() const { return int(m_maschere.size()); }
    const Maschere &maschere() const { return m_maschere; }
    const std::vector<int32_t> &etichette() const { return m_etichette; }

    // Counts the changes to the colours; the latest ones are kept as signs, oldest first, for
    // the views that show the colours (a view further behind than the oldest looks again at
    // everything).
    uint64_t versione() const { return m_versione; }
    const std::deque<Segno> &segni() const { return m_segni; }

    // Fills the region under p with colour, up to the lines and under them; nothing on a
    // line, outside the picture, or when the region has that colour already. The rectangle
    // that changed, empty when nothing did. The change and its sign are made at once; the
    // pixels are written when the colours are next read or changed, or by scrivi(), so that a
    // view can show the fill first.
    QRect riempi(QPoint p, QRgb colour);
    // Writes the pixels of a fill not written yet.
    void scrivi() const;

    // A crayon stroke, drawn beneath the lines: begun at p, continued segment by segment,
    // kept as one change once ended. Each call returns the rectangle drawn anew.
    QRect iniziaTratto(QPointF p, QRgb colour, double width);
    QRect continuaTratto(QPointF p);
    QRect finisciTratto();
    bool inTratto() const { return m_tratto.attivo; }

    // Every colour gone, as one change; empty when there was nothing to clear.
    QRect cancellaTutto();

    bool puoAnnullare() const { return m_fatti > 0; }
    bool puoRifare() const { return m_fatti < m_storia.size(); }
    // Takes back the last change, or does again the last one taken back: the rectangle that
    // changed (empty when there was none).
    QRect annulla();
    QRect rifai();
    // Bytes the kept changes take.
    size_t memoriaStoria() const;

    // The colours read back from a coloured picture of this picture (as composto() made it,
    // at any size); no change to take back. False, and nothing changed, for an image that
    // cannot be it.
    bool riprendi(const QImage &composto);

private:
    // A run of pixels on one row that went from one colour to another.
    struct Tratto
    {
        int32_t x, y, len;
        QRgb prima, dopo;
    };
    // A change: the runs that changed, or, for a region that was all of one colour before and
    // after (regione >= 0), just the region and the two colours.
    struct Cambio
    {
        QRect rect;
        std::vector<Tratto> tratti;
        int regione = -1;
        QRgb prima = 0, dopo = 0;
    };
    // Keeps what differs between before (the colours as they were over rect, at rect's
    // origin) and the colours now, and makes it the latest change; false when nothing differs.
    bool registra(const QImage &prima, const QRect &rect);
    void aggiungi(Cambio &&cambio);
    QRect applica(const Cambio &cambio, bool avanti);
    void colora(int regione, QRgb colour);
    void segna(int regione, QRgb colour, const QRect &rect);
    // The regions within rect are no longer known to be of one colour.
    void dimentica(const QRect &rect);

    // Written by scrivi(), which the readers call: the pixels of the latest fill may still be
    // owed to it (m_daScrivere, a region, or -1 when none is).
    mutable QImage m_colori;
    mutable int m_daScrivere = -1;
    QRgb m_coloreDaScrivere = 0;
    QImage m_linee;
    // For each pixel its region, -1 on the lines.
    std::vector<int32_t> m_etichette;
    Maschere m_maschere;
    // What of each region's mask lies on the lines, shared with the regions around it (its
    // neighbours): the only part of a region whose colour a fill of another one changes.
    Maschere m_bordi;
    std::vector<std::vector<int32_t>> m_vicini;
    // What is known of each region without looking at its pixels: the colour of all of its own
    // pixels (those off the lines), 0 when not known; and whether its border has that colour
    // too (no neighbour filled since). A fill of a region known whole is then a look-up.
    std::vector<QRgb> m_tinte;
    std::vector<bool> m_bordiUguali;
    std::vector<QRect> m_riquadri;
    uint64_t m_versione = 0;
    std::deque<Segno> m_segni;
    std::vector<Cambio> m_storia;
    size_t m_fatti = 0;

    struct
    {
        bool attivo = false;
        QImage prima;
        QRect rect;
        QPointF ultimo;
        QRgb colour = 0;
        double width = 0;
    } m_tratto;
};

// The colours as they show at a size of their own (the lines given at that size): each pixel
// of the view takes the colour of the sheet's pixel under its centre, darkened by the lines. It
// follows the sheet's changes by its signs, a region's fill by the runs of that region at the
// view's size, so that showing a change is one copy of a ready image.
class Vista
{
public:
    // linee: the lines at the view's size, as Foglio::linee() has them.
    Vista(const Foglio &foglio, const QImage &linee, double devicePixelRatio);

    // Brings the view up to the sheet's latest change.
    void sincronizza();
    const QImage &immagine() const { return m_immagine; }

    // Writes into image (Format_RGB32 or Format_ARGB32_Premultiplied, the view's pixel (0, 0)
    // at origin, nothing outside clip) the sheet's changes after version dopo, when they are
    // all fills of regions: what an image that showed the picture as it was then needs to show
    // it as it is now, at this view's size. False, with nothing written, when they are not, or
    // are too far back to tell.
    bool riempiIn(QImage &image, QPoint origin, const QRect &clip, uint64_t dopo) const;
    // Works out, for every region, where the lines darken what its fill paints: what its first
    // fill at this view's size otherwise works out for it.
    void prepara() const;

private:
    void prepara(int regione) const;
    void ricomponi(const QRect &sulFoglio);
    // Writes a region's fill into image, as riempiIn.
    void riempi(QImage &image, QPoint origin, const QRect &clip, int regione, QRgb colour) const;

    const Foglio &m_foglio;
    QImage m_immagine;
    // 255 less the lines' opacity, for each pixel of the view.
    std::vector<uint8_t> m_chiaro;
    // The sheet's column and row under each column and row of the view.
    std::vector<int> m_xs, m_ys;
    // What a fill of each region paints at the view's size: the sheet's own runs at its own
    // size, else runs of the view's.
    Foglio::Maschere m_proprie;
    const Foglio::Maschere *m_maschere = nullptr;
    // Where the lines darken those runs, in the same order: runs whose pixels' shades (255
    // less the lines' opacity) are in m_toni from toni on; worked out for a region when it is
    // first filled, or for all by prepara() (m_pronte).
    struct Scura
    {
        int32_t y, x, len, toni;
    };
    mutable std::vector<std::vector<Scura>> m_scure;
    mutable std::vector<std::vector<uint8_t>> m_toni;
    mutable std::vector<bool> m_pronte;
    uint64_t m_versione = 0;
};

// The picture drawn on white, at the given size in pixels.
QImage disegnoSuBianco(int picture, QSize pixels);
// The lines of a picture drawn on white: black, as opaque as the picture is dark.
QImage lineeDi(const QImage &disegno);

} // namespace forms
