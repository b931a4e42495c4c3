#include "esporta.h"

#include "app/preferences/language.h"
#include "runtime/platform/records/store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>

namespace {

int fallito(const QString &line)
{
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    return 2;
}

} // namespace

int esportaProgressi(const QString &file, int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    rt::installTranslations();

    const QString records = rt::progressiFile();
    const QFileInfo target(file);
    const QString folder = QDir::toNativeSeparators(target.absolutePath());
    const auto nonScrivibile = [&](const QString &why) {
        return fallito(rt::translate("options", "Il gravicchio: non si possono esportare i progressi in «%1»: %2.")
                               .arg(QDir::toNativeSeparators(file), why));
    };
    if (target.isDir())
        return nonScrivibile(rt::translate("options", "è una cartella"));
    if (!QFileInfo(target.absolutePath()).isDir())
        return nonScrivibile(rt::translate("options", "la cartella «%1» non c'è").arg(folder));

    // Read only: the records are never created, brought forward or changed by an export.
    rt::SqliteStore store(records, rt::SqliteStore::Mode::Read, QStringLiteral("export"));
    const auto illeggibile = [&](rt::RecordsProblem problem) {
        return fallito(rt::translate("options", "Il gravicchio: non si possono leggere i progressi da «%1»: %2.")
                               .arg(QDir::toNativeSeparators(records), rt::recordsProblemText(problem)));
    };
    if (const rt::RecordsProblem problem = store.open(); problem != rt::RecordsProblem::None)
        return illeggibile(problem);

    // Written beside the target under another name and renamed when whole.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return nonScrivibile(rt::translate("options", "nella cartella «%1» non si può scrivere").arg(folder));
    const rt::RecordsProblem problem = store.exportCsv(out);
    if (out.error() != QFileDevice::NoError) {
        out.cancelWriting();
        return nonScrivibile(out.errorString());
    }
    if (problem != rt::RecordsProblem::None) {
        out.cancelWriting();
        return illeggibile(problem);
    }
    if (!out.commit())
        return nonScrivibile(out.errorString());
    return 0;
}
