#pragma once

#include "runtime/numbers.h"

#include <array>
#include <string>

namespace board {

using rt::Integer;

// What the wall needs from the window that shows it.
class Wall
{
public:
    virtual ~Wall() = default;
    // Lets brick k answer a click.
    virtual void enableBrick(Integer k) = 0;
    // Takes brick k off the wall.
    virtual void hideBrick(Integer k) = 0;
    // The coordinate tag that brick k carries.
    virtual std::string brickTag(Integer k) const = 0;
    // Shows a coordinate in the big target label.
    virtual void setTargetCaption(const std::string &caption) = 0;
};

// Uniform random numbers r with 0 <= r < 1.
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    // The next number of the sequence.
    virtual float next() = 0;
};

// A modal message with an OK button only.
class MessageSink
{
public:
    virtual ~MessageSink() = default;
    // Shows text under the given title and returns once it is closed.
    virtual void message(const std::string &text, const std::string &title) = 0;
};

// The shape of a wall: columns and rows.
struct Grid
{
    Integer Colonne = 0;
    Integer Righe = 0;
    friend bool operator==(const Grid &, const Grid &) = default;
};

// The levels of wall, from the fewest bricks to the most; the usual wall is level 3.
inline constexpr Integer kPrimoLivello = 1;
inline constexpr Integer kLivelloSolito = 3;

// The long and the short side of the wall at a level, in bricks: 2 x 2, 3 x 2, 5 x 4, 7 x 6
// and 8 x 7. Fails for a level outside 1 to 5.
struct Lati
{
    Integer lungo = 0;
    Integer corto = 0;
};
Lati latiPer(Integer livello);

// The wall over a picture of width w and height h at a level: the long side along the
// picture's longer side, and long by long for a square. At level 3: 5 x 5 square, 4 x 5
// portrait, 5 x 4 landscape.
Grid gridFor(float w, float h, Integer livello = kLivelloSolito);

// The row letters, "A" at the top; level 5 uses all eight.
inline constexpr std::array<char, 8> Lettere = { 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H' };

// The coordinate tag of row r, column c: "A1" for the top-left brick.
std::string tagFor(Integer r, Integer c);

// The number of the brick at row r, column c, counting row by row from 1.
Integer brickNumber(Integer r, Integer c, Integer colonne);

// Title and text of the box that greets a child who has knocked down the whole wall.
inline constexpr const char *completionTitle = QT_TRANSLATE_NOOP("board", "WOW!");
inline constexpr const char *completionText = QT_TRANSLATE_NOOP("board", "Complimenti! Hai abbattuto il muro.\r\n"
                                                                         "Ora puoi stampare il disegno o proseguire\r\n"
                                                                         "con una nuova immagine.");

// One round of the wall game: brick states, the random target and the knock-downs.
class Board
{
public:
    Board(Wall &wall, RandomSource &random, MessageSink &messages);

    // The level of the walls to come, 1 to 5.
    Integer Livello = kLivelloSolito;
    // Rows and columns of the wall.
    Integer Righe = 0;
    Integer Colonne = 0;
    // Brick k's state: -1 standing and not yet drawn, 0 drawn (the target or knocked down).
    std::array<Integer, 101> Stato {};
    // Bricks knocked down in this round.
    Integer Abbattuti = 0;
    // Running brick number while the window lays the wall.
    Integer Contatore = 0;

    // Decides the wall's shape from the picture's size and the level.
    void applyGrid(float w, float h);
    // The number of bricks, Colonne x Righe, computed afresh with an overflow check.
    Integer bricks() const;
    // Marks bricks 1 to N as standing and not yet drawn.
    void resetStates();
    // Brick k's entry in Stato, with the index checked against 0..100.
    Integer &stato(Integer k);

    // Draws the next target among the bricks not yet drawn, enables it and shows its tag.
    void NuovoBersaglio();
    // The target brick i was clicked: it falls, and the next target or the completion follows.
    void gravicchio_Click(Integer i);

private:
    Wall &m_wall;
    RandomSource &m_random;
    MessageSink &m_messages;
};

} // namespace board
