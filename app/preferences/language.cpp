#include "runtime/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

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

QString languagePart(const QString &tag)
{
    const QString code = tag.trimmed().toLower();
    qsizetype end = 0;
    while (end < code.size() && code[end].isLetter())
        ++end;
    return code.left(end);
}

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
    return languages().first();
}

QString translationResource(const QString &code)
{
    return QStringLiteral(":/i18n/gravicchio_%1.qm").arg(code);
}

void useLanguage(const QString &code)
{
    const QString chosen = isLanguage(code) ? code : languages().first();
    program().reset();
    qtBase().reset();
    if (chosen != languages().first()) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(translationResource(chosen)))
            program() = std::move(translator);
        // Qt's own texts (standard buttons, text fields' menus) where the system has them.
        auto qt = std::make_unique<QTranslator>();
        if (qt->load(QStringLiteral("qtbase_") + chosen, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            qtBase() = std::move(qt);
    }
    QLocale::setDefault(QLocale(chosen));
}

void installTranslations()
{
    if (!QCoreApplication::instance())
        return;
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
    return QString::fromUtf8(text);
}

} // namespace rt
