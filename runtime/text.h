#pragma once

#include <QString>

#include <memory>

class QTranslator;

namespace rt {

// The translations of the run, as the game chose them for its language: the program's own and
// Qt's standard texts (buttons, text fields' menus); either may be null, for the program's own
// Italian or where the system has no translation. They replace those given before. Can be
// called before the application object exists; they reach QCoreApplication::translate once
// installTranslations() has run.
void useTranslators(std::unique_ptr<QTranslator> program, std::unique_ptr<QTranslator> qt);

// Installs the translations of the run into the application object just made.
void installTranslations();

// A text in the run's language, also before the application object exists.
QString translate(const char *context, const char *text);

// The language part of a language tag, lower case: "en" of "en-GB", "en_GB.UTF-8", "EN" or a
// speech server's "en-us".
QString languagePart(const QString &tag);

} // namespace rt
