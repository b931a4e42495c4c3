/*
 * Sizes a wall from the level and the picture's orientation, gives its bricks tags and numbers,
 * and runs one round. applyGrid sets Colonne and Righe, and resetStates then marks bricks 1 to N
 * as standing. After that NuovoBersaglio enables a random brick not yet drawn, and each click
 * hides the brick and draws the next one, or shows the completion message after the last.
 */
#include "board.h"

namespace board {

Lati latiPer(Integer livello)
{
    static constexpr std::array<Lati, 5> lati = { { { 2, 2 }, { 3, 2 }, { 5, 4 }, { 7, 6 }, { 8, 7 } } };
    // Level 1 maps to index 0, and a level outside 1 to 5 fails the check.
    return lati[size_t(rt::checkedIndex(livello - kPrimoLivello, 0, int(lati.size()) - 1))];
}

Grid gridFor(float w, float h, Integer livello)
{
    const Lati l = latiPer(livello);
    if (w == h)
        return { l.lungo, l.lungo };
    if (w < h)
        return { l.corto, l.lungo };
    return { l.lungo, l.corto };
}

std::string tagFor(Integer r, Integer c)
{
    const Integer row = rt::checkedIndex(r - 1, 0, int(Lettere.size()) - 1);
    return Lettere[size_t(row)] + std::to_string(c);
}

Integer brickNumber(Integer r, Integer c, Integer colonne)
{
    return rt::add(rt::multiply(rt::add(r, -1), colonne), c);
}

Board::Board(Wall &wall, RandomSource &random, MessageSink &messages)
    : m_wall(wall), m_random(random), m_messages(messages)
{
}

void Board::applyGrid(float w, float h)
{
    const Grid g = gridFor(w, h, Livello);
    Colonne = g.Colonne;
    Righe = g.Righe;
}

Integer Board::bricks() const
{
    return rt::multiply(Colonne, Righe);
}

Integer &Board::stato(Integer k)
{
    return Stato[size_t(rt::checkedIndex(k, 0, int(Stato.size()) - 1))];
}

void Board::resetStates()
{
    const Integer n = bricks();
    for (Integer k = 1; k <= n; k = rt::add(k, 1))
        stato(k) = -1;
}

void Board::NuovoBersaglio()
{
    Integer k = 0;
    do {
        const double r = m_random.next();
        // The product stays in double precision, so x < N even for r just below 1.
        const double x = rt::checkedReal(r * double(Righe) * double(Colonne));
        // The draw repeats until it lands on a standing brick. With Righe 4, Colonne 5 and r =
        // 0.5, x = 10 and k = 11, within 1 to 20.
        k = rt::toInteger(rt::integerPart(x) + 1.0);
    } while (stato(k) != -1);
    stato(k) = 0;
    m_wall.enableBrick(k);
    m_wall.setTargetCaption(m_wall.brickTag(k));
}

void Board::gravicchio_Click(Integer i)
{
    Abbattuti = rt::add(Abbattuti, 1);
    m_wall.hideBrick(i);
    if (Abbattuti < bricks())
        NuovoBersaglio();
    else
        m_messages.message(completionText, completionTitle);
}

} // namespace board
