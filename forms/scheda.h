#pragma once

#include "board/board.h"
#include "runtime/numbers.h"
#include "runtime/surface/page.h"

#include <QRectF>
#include <QSize>

namespace forms {

// The worksheet that carries a round onto paper: the picture under the wall's grid, with its
// row letters and column numbers, and below it the same grid empty, for the child to copy
// the picture into square by square.

// The line that tells the grown-up and the child what to do.
inline constexpr char istruzioneScheda[] = QT_TRANSLATE_NOOP("scheda", "Copia il disegno casella per casella");

// Where the parts of a worksheet lie, in the units of its page (upright, 540 x 780).
struct SchedaLayout
{
    QSizeF pagina;
    // "Nome:" and the line to write the name on.
    QRectF nome;
    QRectF istruzione;
    // The grid over the picture, and the empty one below it: the same size.
    QRectF sopra;
    QRectF sotto;
    // The strips that hold the row letters (left of a grid) and column numbers (above it).
    double striscia = 0;
    board::Grid grid;
};

// The layout for a picture of the given size under a wall of the given grid.
SchedaLayout schedaLayout(QSize picture, board::Grid grid);

// The wall the game lays over colouring picture n (1 to 10) at a level (1 to 5); any other
// value is the subscript failure.
board::Grid grigliaScheda(rt::Integer immagine, rt::Integer livello);

// The worksheet for colouring picture n under a wall of the given grid: one upright page,
// everything drawn as vectors. Plain content, made without any window.
rt::PageContent scheda(rt::Integer immagine, board::Grid grid);

} // namespace forms
