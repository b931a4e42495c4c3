/*
 * Reads brick tags back into row and column numbers, then sorts a wrong answer by comparing its
 * coordinate with the target's.
 */
#include "board/confusioni.h"

#include <cstdlib>

namespace board {

std::optional<Coordinate> parseTag(const std::string &tag)
{
    // A tag is one letter and one to three digits; "A0" passes here but is refused by the column
    // check below.
    if (tag.size() < 2 || tag.size() > 4)
        return std::nullopt;
    char letter = tag[0];
    if (letter >= 'a' && letter <= 'z')
        letter = char(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z')
        return std::nullopt;
    int column = 0;
    for (size_t i = 1; i < tag.size(); ++i) {
        if (tag[i] < '0' || tag[i] > '9')
            return std::nullopt;
        column = column * 10 + (tag[i] - '0');
    }
    if (column < 1)
        return std::nullopt;
    return Coordinate { letter - 'A' + 1, column };
}

Confusione confusioneDi(const std::string &target, const std::string &answer)
{
    const auto t = parseTag(target), a = parseTag(answer);
    if (!t || !a || *t == *a)
        return Confusione::Altro;
    // Swapped coordinates are tested first: target B3 is (2, 3) and answer C2 is (3, 2), so the
    // result is Scambio.
    if (a->riga == t->colonna && a->colonna == t->riga)
        return Confusione::Scambio;
    if (a->colonna == t->colonna && std::abs(a->riga - t->riga) == 1)
        return Confusione::UnaRiga;
    if (a->riga == t->riga && std::abs(a->colonna - t->colonna) == 1)
        return Confusione::UnaColonna;
    return Confusione::Altro;
}

} // namespace board
