#include "scheda.h"

#include "pictures/catalogue.h"

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QLineF>

#include <algorithm>

namespace forms {
namespace {

// The page: about the shape of the printable part of an A4 sheet, upright.
constexpr double kLarghezza = 540;
constexpr double kAltezza = 780;
// The header: the name line, then the instruction.
constexpr double kRigaTesto = 24;
constexpr double kIntestazione = 2 * kRigaTesto + 14;
// The strips for the letters and numbers, and the space between the two grids.
constexpr double kStriscia = 26;
constexpr double kStacco = 18;

// Light enough that a child's pencil stands out over it, dark enough to follow; the lines
// darken what is under them, so the picture's black outlines stay black where they cross.
const QColor kGrigio(150, 150, 150);
constexpr double kSpessore = 0.8;

QFont carattere(double pixels, bool bold)
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(1, int(pixels)));
    font.setBold(bold);
    return font;
}

// The lines of a grid of the given shape over rect, its border included.
void griglia(rt::PageContent &page, const QRectF &rect, board::Grid grid)
{
    for (int c = 0; c <= grid.Colonne; ++c) {
        const double x = rect.left() + rect.width() * c / grid.Colonne;
        page.drawLine(QLineF(x, rect.top(), x, rect.bottom()), kGrigio, kSpessore);
    }
    for (int r = 0; r <= grid.Righe; ++r) {
        const double y = rect.top() + rect.height() * r / grid.Righe;
        page.drawLine(QLineF(rect.left(), y, rect.right(), y), kGrigio, kSpessore);
    }
}

// The row letters down the left of rect and the column numbers along its top, each centred
// on its row or column.
void coordinate(rt::PageContent &page, const QRectF &rect, board::Grid grid)
{
    const double cellW = rect.width() / grid.Colonne;
    const double cellH = rect.height() / grid.Righe;
    const QFont font = carattere(std::min({ 18.0, cellH * 0.6, cellW * 0.6 }), true);
    for (rt::Integer r = 1; r <= grid.Righe; r = rt::add(r, 1)) {
        const QRectF where(rect.left() - kStriscia, rect.top() + (r - 1) * cellH, kStriscia - 4, cellH);
        const char letter = board::Lettere[size_t(rt::checkedIndex(r - 1, 0, int(board::Lettere.size()) - 1))];
        page.drawText(where, Qt::AlignCenter, QString(QLatin1Char(letter)), font, Qt::black);
    }
    for (rt::Integer c = 1; c <= grid.Colonne; c = rt::add(c, 1)) {
        const QRectF where(rect.left() + (c - 1) * cellW, rect.top() - kStriscia, cellW, kStriscia - 4);
        page.drawText(where, Qt::AlignCenter, QString::number(c), font, Qt::black);
    }
}

} // namespace

SchedaLayout schedaLayout(QSize picture, board::Grid grid)
{
    SchedaLayout l;
    l.pagina = QSizeF(kLarghezza, kAltezza);
    l.grid = grid;
    l.striscia = kStriscia;
    l.nome = QRectF(0, 0, kLarghezza, kRigaTesto);
    l.istruzione = QRectF(0, kRigaTesto + 4, kLarghezza, kRigaTesto);
    // Two grids, each under its strip of numbers, as large as they fit with the picture's
    // proportions; letters to the left, the same room kept to the right so they stand centred.
    const double maxW = kLarghezza - 2 * kStriscia;
    const double maxH = (kAltezza - kIntestazione - kStacco) / 2 - kStriscia;
    const double w = std::max(1, picture.width());
    const double h = std::max(1, picture.height());
    const double scale = std::min(maxW / w, maxH / h);
    const QSizeF size(w * scale, h * scale);
    const double left = (kLarghezza - size.width()) / 2;
    l.sopra = QRectF(QPointF(left, kIntestazione + kStriscia), size);
    l.sotto = QRectF(QPointF(left, l.sopra.bottom() + kStacco + kStriscia), size);
    return l;
}

board::Grid grigliaScheda(rt::Integer immagine, rt::Integer livello)
{
    const QSize size = pictures::colouringPictureSize(immagine);
    return board::gridFor(float(size.width()), float(size.height()), livello);
}

rt::PageContent scheda(rt::Integer immagine, board::Grid grid)
{
    const rt::Picture picture = pictures::colouringPicture(immagine);
    const SchedaLayout l = schedaLayout(picture.size(), grid);
    rt::PageContent page(l.pagina);
    page.keepUpright();
    page.fillRect(QRectF(QPointF(0, 0), l.pagina), Qt::white);

    const QFont testo = carattere(15, false);
    const QString nome = QCoreApplication::translate("scheda", "Nome:");
    page.drawText(l.nome, Qt::AlignLeft | Qt::AlignBottom, nome, testo, Qt::black);
    // The line to write on runs from after the word to the end of the page's width: where the
    // Italian word leaves it, or a little after a longer word of another language.
    const double dopo = l.nome.left() + std::max(52.0, QFontMetricsF(testo).horizontalAdvance(nome) + 2.5);
    page.drawLine(QLineF(dopo, l.nome.bottom() - 2, l.nome.right(), l.nome.bottom() - 2), Qt::black, 0.8);
    page.drawText(l.istruzione, Qt::AlignLeft | Qt::AlignVCenter, QCoreApplication::translate("scheda", istruzioneScheda), testo,
                  Qt::black);

    // Above: the picture, then the grid over it. Below: the grid alone.
    page.drawPicture(picture, l.sopra);
    griglia(page, l.sopra, grid);
    coordinate(page, l.sopra, grid);
    griglia(page, l.sotto, grid);
    coordinate(page, l.sotto, grid);
    return page;
}

} // namespace forms
