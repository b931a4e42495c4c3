#pragma once

#include <QString>

namespace forms {

// A coordinate as an Italian child reads it aloud, letter name then number: "C4" is
// "ci quattro". Anything else is read as it stands.
QString spokenCoordinate(const QString &tag);

// A message as one sentence to say: its lines joined by spaces.
QString spokenMessage(const QString &text);

} // namespace forms
