/*
 * Keeps the run's two translators in function-local statics, so they can be set before the
 * application object exists, installs them once it does, and translates through it or through the
 * program's translator alone.
 */
#include "runtime/text.h"

#include <QCoreApplication>
#include <QTranslator>

namespace rt {
namespace {

// The translations of the run: the program's, then Qt's own standard texts.
std::unique_ptr<QTranslator> &program()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

std::unique_ptr<QTranslator> &qtBase()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

} // namespace

void useTranslators(std::unique_ptr<QTranslator> program, std::unique_ptr<QTranslator> qt)
{
    // Those given before leave the application object as they go.
    rt::program() = std::move(program);
    qtBase() = std::move(qt);
}

void installTranslations()
{
    if (!QCoreApplication::instance())
        return;
    // Qt consults the last installed translator first, so the program's texts win over Qt's.
    for (const auto *translator : { &qtBase(), &program() })
        if (*translator)
            QCoreApplication::installTranslator(translator->get());
}

QString translate(const char *context, const char *text)
{
    if (QCoreApplication::instance())
        return QCoreApplication::translate(context, text);
    if (program()) {
        const QString translated = program()->translate(context, text);
        if (!translated.isEmpty())
            return translated;
    }
    // With no translation found, the source text itself is returned.
    return QString::fromUtf8(text);
}

QString languagePart(const QString &tag)
{
    const QString code = tag.trimmed().toLower();
    qsizetype end = 0;
    // Takes the leading letters: "en_gb.utf-8" stops at '_' and gives "en"; a blank tag gives an
    // empty string.
    while (end < code.size() && code[end].isLetter())
        ++end;
    return code.left(end);
}

} // namespace rt
