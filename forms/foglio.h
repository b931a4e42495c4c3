#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>

#include <cstdint>
#include <vector>

namespace forms {

// A colouring picture being coloured: the picture's lines, drawn once at a fixed size, and the
// colours beneath them, with every change kept so that it can be taken back and done again.
// The colours fill regions up to the lines and reach under them, so that the lines, always
// drawn last, leave no white seam between a colour and its outline.
class Foglio
{
public:
    // The picture as drawn on white (black lines, white ground, grey where the lines are
    // smoothed); the colours start white.
    explicit Foglio(const QImage &disegno);

    QSize size() const { return m_colori.size(); }
    // The colours alone (Format_RGB32), white where nothing is coloured.
    const QImage &colori() const { return m_colori; }
    // The lines alone: black, as opaque as the picture is dark (premultiplied).
    const QImage &linee() const { return m_linee; }
    // The coloured picture: the colours darkened by the lines, as it shows.
    QImage composto() const;
    // A pixel belongs to a line: the picture is darker than mid-grey there.
    bool suLinea(QPoint p) const;

    // Fills the region under p with colour, up to the lines and under them; nothing on a
    // line, outside the picture, or when the region has that colour already. The rectangle
    // that changed, empty when nothing did.
    QRect riempi(QPoint p, QRgb colour);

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
    struct Cambio
    {
        QRect rect;
        std::vector<Tratto> tratti;
    };
    // Keeps what differs between before (the colours as they were over rect, at rect's
    // origin) and the colours now, and makes it the latest change; false when nothing differs.
    bool registra(const QImage &prima, const QRect &rect);
    void aggiungi(Cambio &&cambio);
    QRect applica(const Cambio &cambio, bool avanti);

    QImage m_colori;
    QImage m_linee;
    // Lines black, the rest white: the borders of the fill.
    QImage m_bordi;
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

// The picture drawn on white, at the given size in pixels.
QImage disegnoSuBianco(int picture, QSize pixels);

} // namespace forms
