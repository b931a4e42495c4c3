/*
 * Holds the fallback records service that keeps nothing, and the switch that `records()` reads.
 * The fallback's reading, erasing and class-list calls never answer inside the call: they queue
 * `done` on the application object, so it runs later on the GUI thread, as the real records
 * answer. `setRecords` swaps the current service and `records()` hands it out; until one is
 * installed, or after a null, the fallback serves.
 */
#include "runtime/platform/records/records.h"

#include "runtime/text.h"

#include <QCoreApplication>

namespace rt {
namespace {

// The fallback. `current` starts here, so `records()` always has an object to return, even before
// anything is installed.
RecordsService none;
RecordsService *current = &none;

} // namespace

// `QCoreApplication::instance()` must exist when this is called, since the queued call is posted
// to it.
void RecordsService::summarise(const SummaryQuery &, std::function<void(const Summary &)> done)
{
    // Nothing is kept: an empty view, later, as the real records would answer.
    QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [done = std::move(done)] {
                Summary empty;
                // `Missing` makes the view say nothing has been recorded yet, rather than show an
                // empty period as if it had been read.
                empty.problem = RecordsProblem::Missing;
                done(empty);
            },
            Qt::QueuedConnection);
}

void RecordsService::erase(qint64, std::function<void(RecordsProblem)> done)
{
    // With nothing kept there is nothing left to erase, so the answer is `None`, as if the rounds
    // were gone.
    QMetaObject::invokeMethod(
            QCoreApplication::instance(), [done = std::move(done)] { done(RecordsProblem::None); },
            Qt::QueuedConnection);
}

void RecordsService::children(std::function<void(const QList<Child> &, RecordsProblem)> done)
{
    // Nothing is kept: no class list.
    QMetaObject::invokeMethod(
            QCoreApplication::instance(), [done = std::move(done)] { done({}, RecordsProblem::Missing); },
            Qt::QueuedConnection);
}

void RecordsService::saveChildren(const QList<Child> &, std::function<void(RecordsProblem)> done)
{
    // Unlike reading the list, saving it reports a failure, because the list cannot be kept
    // anywhere.
    QMetaObject::invokeMethod(
            QCoreApplication::instance(), [done = std::move(done)] { done(RecordsProblem::Unreadable); },
            Qt::QueuedConnection);
}

QString recordsProblemText(RecordsProblem problem)
{
    // `None` breaks out to the empty string after the switch, as the header promises. A value
    // outside the enum also ends there.
    switch (problem) {
    case RecordsProblem::None:
        break;
    case RecordsProblem::Missing:
        return translate("records", "non è stata ancora registrata nessuna partita");
    case RecordsProblem::Folder:
        return translate("records", "al suo posto c'è una cartella, non un file");
    case RecordsProblem::NotAFile:
        return translate("records", "non è un file normale (è una pipe, un dispositivo o un collegamento che non porta a un file)");
    case RecordsProblem::NotRecords:
        return translate("records", "non è un archivio dei progressi del gioco, o è rovinato");
    case RecordsProblem::Newer:
        return translate("records", "è stato scritto da una versione più recente del gioco");
    case RecordsProblem::Busy:
        return translate("records", "è bloccato da un altro programma");
    case RecordsProblem::Unreadable:
        return translate("records", "non si può leggere o scrivere (permessi o disco)");
    case RecordsProblem::ReadOnly:
        return translate("records", "si può soltanto leggere: il file, la sua cartella o il disco non si possono scrivere");
    case RecordsProblem::Full:
        return translate("records", "è su un disco pieno");
    case RecordsProblem::Address:
        return translate("records", "non è una stringa di connessione utilizzabile (la password non va mai scritta lì)");
    case RecordsProblem::Unreachable:
        return translate("records", "non risponde: il server della scuola è spento, irraggiungibile o troppo lento");
    case RecordsProblem::Refused:
        return translate("records", "rifiuta l'accesso: l'utente o la password non sono giusti");
    case RecordsProblem::NotAllowed:
        return translate("records", "non permette a questo utente di leggere i progressi (serve l'utente dell'insegnante)");
    case RecordsProblem::NotPrepared:
        return translate("records", "non è ancora preparato per il gioco (gravicchio --prepara-archivio)");
    }
    return {};
}

RecordsService &records()
{
    return *current;
}

void setRecords(RecordsService *service)
{
    // Null puts the fallback back. The service passed in is not deleted here.
    current = service ? service : &none;
}

} // namespace rt
