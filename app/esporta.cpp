/*
 * Two command-line tasks that run with a QCoreApplication and no window: exporting the records to
 * a CSV file and preparing the school's server. Each reports failure as one translated line on
 * standard error through fallito and returns 2, or returns 0. The export checks the target path
 * first, then opens exactly one store: the local file read-only, or the server named by archivio.
 * It writes through a QSaveFile and commits only when neither the file nor the records reported a
 * problem.
 */
#include "esporta.h"

#include "app/preferences/language.h"
#include "runtime/platform/records/server.h"
#include "runtime/platform/records/store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>
#include <optional>

namespace {

// Prints line in the local encoding and returns 2, so each caller can end with return
// fallito(...).
int fallito(const QString &line)
{
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    return 2;
}

} // namespace

int esportaProgressi(const QString &file, const QString &archivio, int argc, char **argv)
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
    // The path is checked before any store is opened, so a wrong target fails without reaching the
    // records; a target that is an existing folder, for example, is refused here.
    if (target.isDir())
        return nonScrivibile(rt::translate("options", "è una cartella"));
    if (!QFileInfo(target.absolutePath()).isDir())
        return nonScrivibile(rt::translate("options", "la cartella «%1» non c'è").arg(folder));

    // Read only: the records are never created, brought forward or changed by an export. With
    // a school's server, its records, of every machine.
    std::optional<rt::SqliteStore> local;
    // Exactly one of local and server is emplaced, chosen by whether archivio is empty; each later
    // local ? ... : server-> relies on that.
    std::optional<rt::ServerStore> server;
    QString where = QDir::toNativeSeparators(records);
    if (archivio.isEmpty()) {
        local.emplace(records, rt::SqliteStore::Mode::Read, QStringLiteral("export"));
    } else {
        server.emplace(archivio, QStringLiteral("export"));
        where = server->shown().isEmpty() ? archivio : server->shown();
    }
    const auto illeggibile = [&](rt::RecordsProblem problem) {
        return fallito(rt::translate("options", "Il gravicchio: non si possono leggere i progressi da «%1»: %2.")
                               .arg(where, rt::recordsProblemText(problem)));
    };
    if (const rt::RecordsProblem problem = local ? local->open() : server->open(); problem != rt::RecordsProblem::None)
        return illeggibile(problem);

    // Written beside the target under another name and renamed when whole.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return nonScrivibile(rt::translate("options", "nella cartella «%1» non si può scrivere").arg(folder));
    // A write error is checked before the records' problem, so a failing disk is reported as an
    // unwritable target; in both cases cancelWriting drops the partial file and the target stays
    // as it was.
    const rt::RecordsProblem problem = local ? local->exportCsv(out) : server->exportCsv(out);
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

int preparaArchivio(const QString &connection, int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    rt::installTranslations();
    QString detail;
    const rt::RecordsProblem problem = rt::ServerStore::prepare(connection, &detail);
    const rt::ServerAddress address = rt::readServerAddress(connection);
    // The address as readServerAddress shows it when it can read the connection, otherwise the
    // connection string as given.
    const QString shown = address.ok ? address.shown : connection;
    if (problem != rt::RecordsProblem::None) {
        // The server's own words too: the administrator reads them.
        QString line = rt::translate("options", "Il gravicchio: il server «%1» non è stato preparato: %2.")
                               .arg(shown, rt::recordsProblemText(problem));
        if (!detail.isEmpty())
            line += QLatin1Char(' ') + detail.simplified();
        return fallito(line);
    }
    std::printf("%s\n", rt::translate("options", "Il gravicchio: il server «%1» è pronto; i ruoli sono %2 (il gioco) e %3 "
                                                "(l'insegnante).")
                                .arg(shown, QLatin1String(rt::ServerStore::kGameRole),
                                     QLatin1String(rt::ServerStore::kTeacherRole))
                                .toLocal8Bit()
                                .constData());
    return 0;
}
