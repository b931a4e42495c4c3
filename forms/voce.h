#pragma once

#include <QString>

namespace forms {

// The language the phrases are said in: the default locale's (QLocale()) when the game has
// words for it, "it", "en", "fr", "de" or "es"; Italian otherwise.
QString spokenLanguage();

// A coordinate as a child of that language reads it aloud, letter name then number, spelled
// for the speech engine: "C4" is "cì quattro", "see four", "cé quatre", "zeh vier",
// "ce cuatro". Anything else is read as it stands.
QString spokenCoordinate(const QString &tag);

// A message as one sentence to say: its lines joined by spaces.
QString spokenMessage(const QString &text);

} // namespace forms
