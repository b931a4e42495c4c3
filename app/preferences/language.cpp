/*
 * Picks the run's language and puts it in force. A fixed list of codes, Italian first, is both the
 * set of valid choices and the fallback. chooseLanguage tries the command line, then the setting,
 * then each desktop tag in order. useLanguage first drops the earlier translators, then loads new
 * ones, then sets QLocale's default.
 */
#include "app/preferences/language.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace rt {

const QStringList &languages()
{
    static const QStringList codes { QStringLiteral("it"), QStringLiteral("en"), QStringLiteral("fr"),
                                     QStringLiteral("de"), QStringLiteral("es") };
    return codes;
}

bool isLanguage(const QString &code)
{
    return languages().contains(code);
}

QString chooseLanguage(const QString &option, const QString &setting, const QStringList &desktop)
{
    if (isLanguage(option))
        return option;
    if (isLanguage(setting))
        return setting;
    for (const QString &tag : desktop) {
        const QString code = languagePart(tag);
        if (isLanguage(code))
            return code;
    }
    // No choice matched, so the first code, Italian, is used.
    return languages().first();
}

QString translationResource(const QString &code)
{
    return QStringLiteral(":/i18n/gravicchio_%1.qm").arg(code);
}

void useLanguage(const QString &code)
{
    // An unknown code falls back to Italian rather than loading nothing.
    const QString chosen = isLanguage(code) ? code : languages().first();
    // The earlier language's translations go first.
    useTranslators(nullptr, nullptr);
    std::unique_ptr<QTranslator> program, qtBase;
    // For Italian both translators stay null, so only the earlier ones are removed.
    if (chosen != languages().first()) {
        auto translator = std::make_unique<QTranslator>();
        // A resource that fails to load leaves program null and the program's texts untranslated,
        // while Qt's may still load.
        if (translator->load(translationResource(chosen)))
            program = std::move(translator);
        // Qt's own texts (standard buttons, text fields' menus) where the system has them.
        auto qt = std::make_unique<QTranslator>();
        if (qt->load(QStringLiteral("qtbase_") + chosen, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            qtBase = std::move(qt);
    }
    useTranslators(std::move(program), std::move(qtBase));
    // The locale changes even when no translation was found.
    QLocale::setDefault(QLocale(chosen));
}

} // namespace rt
