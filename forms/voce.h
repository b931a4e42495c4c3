#pragma once

#include <QString>
#include <QStringList>

namespace forms {

// The language the phrases are said in: the default locale's (QLocale()) when the game has
// words for it, "it", "en", "fr", "de" or "es"; Italian otherwise.
QString spokenLanguage();

// The voice asked of the speech server for that language: its code, or for Spanish on a
// desktop whose Spanish is of the Americas ("es-MX", "es-419", "es_AR"...: the first Spanish
// tag of desktop, as QLocale's uiLanguages() lists them) espeak-ng's Latin-American "es-419".
QString voiceLanguage(const QStringList &desktop);

// A coordinate as a child of that language reads it aloud, letter name then number, spelled
// for the speech engine: "C4" is "cì quattro", "see four", "cé quatre", "zeh vier",
// "ce cuatro". Anything else is read as it stands.
QString spokenCoordinate(const QString &tag);

// A message as one sentence to say: its lines joined by spaces.
QString spokenMessage(const QString &text);

} // namespace forms
