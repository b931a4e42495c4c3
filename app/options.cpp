#include "options.h"

#include "runtime/language.h"

#include <QCommandLineParser>

namespace {

const QString kName = QStringLiteral("Il gravicchio");

QString helpText()
{
    return rt::translate(
            "options",
            "Uso: gravicchio [opzioni]\n"
            "     gravicchio --scheda FILE.pdf --immagine N [--livello N]\n"
            "Il gravicchio: un disegno da colorare è nascosto dietro un muro di mattoni; si abbatte il\n"
            "mattone di cui il gioco dice la coordinata (C4: riga C, colonna 4).\n"
            "\n"
            "Opzioni, valide solo per questa volta:\n"
            "  --livello N        il muro del livello N: 1 (2 × 2 mattoni), 2 (3 × 2), 3 (5 × 4, il\n"
            "                     solito), 4 (7 × 6) o 5 (8 × 7)\n"
            "  --schermo-intero   il gioco a tutto schermo, ingrandito\n"
            "  --senza-stampa     i comandi «Stampa l'immagine» e «Stampa la scheda» spenti\n"
            "  --bloccato         le finestre non si chiudono: solo Ctrl+Alt+I (Impostazioni) offre «Esci»\n"
            "  --lingua XX        la lingua delle finestre: it, en, fr, de o es (di solito, quella del\n"
            "                     desktop)\n"
            "  --scheda FILE.pdf --immagine N\n"
            "                     scrive in FILE.pdf (A4) la scheda del disegno N (da 1 a 10): il\n"
            "                     disegno sotto la griglia del muro e la stessa griglia vuota, da\n"
            "                     copiare casella per casella; con --livello, il muro di quel livello.\n"
            "                     Non apre finestre e non serve uno schermo.\n"
            "  --progressi        apre «Progressi», le partite registrate, invece del gioco\n"
            "  --esporta-progressi FILE.csv\n"
            "                     scrive in FILE.csv le partite registrate, una riga per mattone\n"
            "                     o errore; non serve uno schermo\n"
            "  -h, --help         questo aiuto\n"
            "  -v, --version      la versione\n"
            "\n"
            "Le impostazioni di ogni volta stanno in ~/.config/gravicchio/gravicchio.conf e, per tutti\n"
            "gli utenti, in /etc/xdg/gravicchio/gravicchio.conf; una finestra per cambiarle si apre\n"
            "con Ctrl+Alt+I.\n");
}

// Qt's own options, which QApplication takes from the command line itself: those followed by
// a value, then those alone. Given with one dash or two, the value after them or after '='.
const QStringList kQtOptionsWithValue {
    QStringLiteral("platform"),        QStringLiteral("platformpluginpath"), QStringLiteral("platformtheme"),
    QStringLiteral("plugin"),          QStringLiteral("qmljsdebugger"),      QStringLiteral("qwindowgeometry"),
    QStringLiteral("geometry"),        QStringLiteral("qwindowicon"),        QStringLiteral("icon"),
    QStringLiteral("qwindowtitle"),    QStringLiteral("title"),              QStringLiteral("display"),
    QStringLiteral("name"),            QStringLiteral("session"),            QStringLiteral("style"),
    QStringLiteral("stylesheet"),
};
const QStringList kQtOptionsAlone {
    QStringLiteral("reverse"), QStringLiteral("widgetcount"), QStringLiteral("nograb"),
    QStringLiteral("dograb"),  QStringLiteral("sync"),
};

// The command line without Qt's own options, which are Qt's to check.
QStringList withoutQtOptions(const QStringList &arguments)
{
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (i == 0 || !argument.startsWith(QLatin1Char('-'))) {
            kept << argument;
            continue;
        }
        if (argument == QLatin1String("--")) {
            kept << arguments.mid(i);
            break;
        }
        QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        const bool valueJoined = name.contains(QLatin1Char('='));
        name = name.section(QLatin1Char('='), 0, 0);
        if (kQtOptionsWithValue.contains(name)) {
            if (!valueJoined)
                ++i;
        } else if (!kQtOptionsAlone.contains(name) || valueJoined) {
            kept << argument;
        }
    }
    return kept;
}

} // namespace

void Options::applyTo(rt::Settings &settings) const
{
    if (livelloGiven)
        settings.livello = livello;
    if (schermoIntero)
        settings.schermoIntero = true;
    if (senzaStampa)
        settings.stampa = false;
    if (bloccato)
        settings.bloccato = true;
}

Options parseOptions(const QStringList &arguments)
{
    Options o;
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption livello(QStringLiteral("livello"), {}, QStringLiteral("N"));
    const QCommandLineOption schermoIntero(QStringLiteral("schermo-intero"));
    const QCommandLineOption senzaStampa(QStringLiteral("senza-stampa"));
    const QCommandLineOption bloccato(QStringLiteral("bloccato"));
    const QCommandLineOption scheda(QStringLiteral("scheda"), {}, QStringLiteral("FILE"));
    const QCommandLineOption immagine(QStringLiteral("immagine"), {}, QStringLiteral("N"));
    const QCommandLineOption esporta(QStringLiteral("esporta-progressi"), {}, QStringLiteral("FILE"));
    const QCommandLineOption progressi(QStringLiteral("progressi"));
    const QCommandLineOption lingua(QStringLiteral("lingua"), {}, QStringLiteral("XX"));
    const QCommandLineOption help(QStringList { QStringLiteral("h"), QStringLiteral("help") });
    const QCommandLineOption version(QStringList { QStringLiteral("v"), QStringLiteral("version") });
    parser.addOptions(
            { livello, schermoIntero, senzaStampa, bloccato, scheda, immagine, esporta, progressi, lingua, help, version });

    if (!parser.parse(withoutQtOptions(arguments))) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            o.error = rt::translate("options", "%1: opzione sconosciuta «%2»; le opzioni sono in «gravicchio --help».")
                              .arg(kName, (unknown.first().size() > 1 ? QStringLiteral("--") : QStringLiteral("-"))
                                                  + unknown.first());
        else
            o.error = rt::translate("options", "%1: manca il valore di un'opzione (per esempio «--livello 2»); "
                                               "le opzioni sono in «gravicchio --help».")
                              .arg(kName);
        return o;
    }
    if (!parser.positionalArguments().isEmpty()) {
        o.error = rt::translate("options", "%1: argomento inatteso «%2»; le opzioni sono in «gravicchio --help».")
                          .arg(kName, parser.positionalArguments().first());
        return o;
    }
    // The language first: the help is said in it.
    if (parser.isSet(lingua)) {
        const QString value = parser.values(lingua).last();
        const QString code = value.trimmed().toLower();
        if (!rt::isLanguage(code)) {
            o.error = rt::translate("options", "%1: la lingua è una tra it, en, fr, de ed es, non «%2».")
                              .arg(kName, value);
            return o;
        }
        o.lingua = code;
    }
    if (parser.isSet(help)) {
        o.answer = helpText();
        return o;
    }
    if (parser.isSet(version)) {
        o.answer = QStringLiteral("%1 %2\n").arg(kName, QStringLiteral(GRAVICCHIO_VERSION));
        return o;
    }
    if (parser.isSet(livello)) {
        const QString value = parser.values(livello).last();
        bool ok = false;
        const int n = value.toInt(&ok);
        if (!ok || n < 1 || n > 5) {
            o.error = rt::translate("options", "%1: il livello va da 1 a 5, non «%2».").arg(kName, value);
            return o;
        }
        o.livelloGiven = true;
        o.livello = n;
    }
    // The worksheet: a file and a picture, each asking for the other.
    if (parser.isSet(scheda) != parser.isSet(immagine)) {
        o.error = parser.isSet(scheda)
                ? rt::translate("options", "%1: con «--scheda» serve anche «--immagine N», il disegno da 1 a 10.")
                          .arg(kName)
                : rt::translate("options", "%1: «--immagine» va insieme a «--scheda FILE.pdf».").arg(kName);
        return o;
    }
    if (parser.isSet(scheda)) {
        const QString value = parser.values(immagine).last();
        bool ok = false;
        const int n = value.toInt(&ok);
        if (!ok || n < 1 || n > 10) {
            o.error = rt::translate("options", "%1: l'immagine va da 1 a 10, non «%2».").arg(kName, value);
            return o;
        }
        o.immagine = n;
        o.scheda = parser.values(scheda).last();
        if (o.scheda.isEmpty()) {
            o.error = rt::translate("options", "%1: manca il nome del file della scheda (per esempio "
                                               "«--scheda scheda.pdf»).")
                              .arg(kName);
            return o;
        }
    }
    if (parser.isSet(esporta)) {
        o.esporta = parser.values(esporta).last();
        if (o.esporta.isEmpty()) {
            o.error = rt::translate("options", "%1: manca il nome del file dei progressi (per esempio "
                                               "«--esporta-progressi progressi.csv»).")
                              .arg(kName);
            return o;
        }
    }
    o.progressi = parser.isSet(progressi);
    o.schermoIntero = parser.isSet(schermoIntero);
    o.senzaStampa = parser.isSet(senzaStampa);
    o.bloccato = parser.isSet(bloccato);
    return o;
}
