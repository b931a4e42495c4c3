#pragma once

#include <optional>
#include <string>

namespace board {

// A coordinate read from a tag such as "C4": row 1 for A, column 4.
struct Coordinate
{
    int riga = 0;
    int colonna = 0;
    friend bool operator==(const Coordinate &, const Coordinate &) = default;
};
// The coordinate of a tag: a letter A to Z (either case) then a column number from 1; nothing
// for anything else.
std::optional<Coordinate> parseTag(const std::string &tag);

// What a wrong answer tells about the child's reading of the target.
enum class Confusione {
    Scambio,      // rows and columns swapped: B3 read as C2
    UnaRiga,      // the right column, one row off: C4 read as B4 or D4
    UnaColonna,   // the right row, one column off: C4 read as C3 or C5
    Altro,        // any other brick, or a coordinate that is no brick
};
// The kind of mistake of answering answer for target; Altro also for tags that are not
// coordinates and for the right answer itself.
Confusione confusioneDi(const std::string &target, const std::string &answer);

} // namespace board
