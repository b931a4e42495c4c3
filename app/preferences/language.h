#pragma once

#include <QString>
#include <QStringList>

#include "runtime/text.h"

namespace rt {

// The languages the program speaks, by their two-letter codes: Italian, its own, first.
const QStringList &languages();
// Whether code names one of them.
bool isLanguage(const QString &code);

// The language of a run: the command line's choice when given, else the grown-ups' choice in
// the settings, else the first of the desktop's preferred languages (as QLocale's
// uiLanguages() lists them: "en-GB", "de_AT", "pt") that the program speaks, else Italian.
// An empty option or setting means "not chosen".
QString chooseLanguage(const QString &option, const QString &setting, const QStringList &desktop);

// Makes code the language of this run: loads its translation, and Qt's own for the standard
// buttons when one is found (see useTranslators), and makes it QLocale's default, which everybody
// reads from then on. Italian needs no translation. Can be called before the application object
// exists.
void useLanguage(const QString &code);

// The resource of the program's translation into code (a file that may not exist).
QString translationResource(const QString &code);

} // namespace rt
