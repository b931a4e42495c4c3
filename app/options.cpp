/*
 * Turns the program's arguments into an Options value without needing a display. parseOptions
 * drops Qt's own options and lets QCommandLineParser split the rest. It then checks in a fixed
 * order: parse errors and stray arguments, the language, help and version, the level, the
 * worksheet pair, the export file and the server connection. The first failure fills error and
 * returns, so one message at most is shown. argumentFromBytes and argumentBytes map raw argument
 * bytes to a string and back without loss, and shownValue shortens values quoted in messages.
 * parseOptions keeps no state, so it can be called again once the language is chosen.
 */
#include "options.h"

#include "app/preferences/language.h"

#include <QCommandLineParser>

namespace {

// Opens every error line and the version answer.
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
            "  --senza-stampa     i comandi «Stampa l'immagine» e «Stampa la scheda» disattivati\n"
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
            "  --prepara-archivio CONNESSIONE\n"
            "                     prepara il server PostgreSQL della scuola (per esempio\n"
            "                     «host=server dbname=gravicchio user=admin»): crea o aggiorna le\n"
            "                     tabelle e i ruoli del gioco e dell'insegnante; non serve uno schermo\n"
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
        // Index 0 is the program, and anything not starting with '-' is a value, so both are kept.
        // For example, -platform xcb drops both words and --style=fusion drops one. -reverse is
        // dropped, but -reverse=1 is kept so that the parser reports it.
        if (i == 0 || !argument.startsWith(QLatin1Char('-'))) {
            kept << argument;
            continue;
        }
        // After --, everything is kept as it stands, for the parser to read as positional
        // arguments.
        if (argument == QLatin1String("--")) {
            kept << arguments.mid(i);
            break;
        }
        QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        const bool valueJoined = name.contains(QLatin1Char('='));
        name = name.section(QLatin1Char('='), 0, 0);
        // A value not joined by '=' is the next argument, skipped with ++i.
        if (kQtOptionsWithValue.contains(name)) {
            if (!valueJoined)
                ++i;
        } else if (!kQtOptionsAlone.contains(name) || valueJoined) {
            kept << argument;
        }
    }
    return kept;
}

// The argument that named an option as it was written ("-hv", "--finestra"), without a value
// joined to it by '='.
QString writtenAs(const QStringList &arguments, const QString &name)
{
    // QCommandLineParser reports unknown names without their dashes; this finds the argument that
    // carried the name, so -hv, read as one long option, is shown as -hv. When none is found, the
    // name gets -- if it is longer than one letter and - otherwise.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == QLatin1String("--"))
            break;
        if (!argument.startsWith(QLatin1Char('-')))
            continue;
        const QString written = argument.section(QLatin1Char('='), 0, 0);
        if (written.mid(written.startsWith(QLatin1String("--")) ? 2 : 1) == name)
            return written;
    }
    return (name.size() > 1 ? QStringLiteral("--") : QStringLiteral("-")) + name;
}

// The first option that takes no value but was given one ("--bloccato=yes"), whole; empty
// when there is none.
QString valueNotWanted(const QStringList &arguments, const QList<QCommandLineOption> &alone)
{
    // Only arguments holding '=' before any -- are looked at; the name before '=' is compared with
    // every name of each option in alone.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == QLatin1String("--"))
            break;
        if (!argument.startsWith(QLatin1Char('-')) || !argument.contains(QLatin1Char('=')))
            continue;
        const QString written = argument.section(QLatin1Char('='), 0, 0);
        const QString name = written.mid(written.startsWith(QLatin1String("--")) ? 2 : 1);
        for (const QCommandLineOption &option : alone)
            if (option.names().contains(name))
                return argument;
    }
    return {};
}

} // namespace

QString shownValue(const QString &value)
{
    // Up to 60 characters are shown whole. A longer value keeps 60, or 59 when the 60th is the
    // first half of a surrogate pair, and then an ellipsis, so 61 plain characters show as 60 and
    // "…".
    constexpr qsizetype kShown = 60;
    if (value.size() <= kShown)
        return value;
    // Never between the two halves of a character.
    const qsizetype cut = value.at(kShown - 1).isHighSurrogate() ? kShown - 1 : kShown;
    return value.left(cut) + QChar(0x2026);
}

QString argumentFromBytes(QByteArrayView bytes)
{
    QString argument;
    argument.reserve(bytes.size());
    qsizetype i = 0;
    while (i < bytes.size()) {
        const auto lead = uchar(bytes[i]);
        // The length of the UTF-8 sequence this byte begins, and the least code point it may
        // carry (shorter forms of the same code point are not UTF-8).
        qsizetype length = 0;
        char32_t least = 0;
        char32_t value = 0;
        // Lead bytes 0xc2 to 0xdf, 0xe0 to 0xef and 0xf0 to 0xf4 begin sequences of two, three and
        // four bytes; any other byte from 0x80 up keeps length 0 and so is kept on its own.
        if (lead < 0x80) {
            length = 1;
            value = lead;
        } else if (lead >= 0xc2 && lead <= 0xdf) {
            length = 2;
            least = 0x80;
            value = lead & 0x1f;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            length = 3;
            least = 0x800;
            value = lead & 0x0f;
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            length = 4;
            least = 0x10000;
            value = lead & 0x07;
        }
        bool valid = length > 0 && i + length <= bytes.size();
        // Each following byte must have the form 10xxxxxx and adds six bits. For é, 0xc3 0xa9:
        // value starts at 0x03, then (0x03 << 6) | 0x29 = 0xe9, which is at least 0x80, so U+00E9
        // is added and i moves on by 2.
        for (qsizetype k = 1; valid && k < length; ++k) {
            const auto next = uchar(bytes[i + k]);
            valid = (next & 0xc0) == 0x80;
            value = (value << 6) | (next & 0x3f);
        }
        // Overlong forms, values past U+10FFFF and surrogate code points are refused. For e0 80 80
        // the value is 0, under 0x800, so only the lead byte is kept and the next byte is tried as
        // a lead.
        valid = valid && value >= least && value <= 0x10ffff && (value < 0xd800 || value > 0xdfff);
        if (valid) {
            argument += QStringView(QChar::fromUcs4(value));
            i += length;
        } else {
            // Every byte under 0x80 is valid alone, so only bytes from 0x80 up reach here and they
            // become U+DC80 to U+DCFF, the range argumentBytes looks for; 0xff becomes U+DCFF.
            argument += QChar(char16_t(0xdc00 + lead));
            ++i;
        }
    }
    return argument;
}

QByteArray argumentBytes(const QString &argument)
{
    QByteArray bytes;
    qsizetype from = 0;
    // i runs one past the end so that the last stretch of ordinary text is flushed too.
    for (qsizetype i = 0; i <= argument.size(); ++i) {
        // A byte kept on its own: a low surrogate with no high one before it.
        const bool kept = i < argument.size() && argument.at(i).unicode() >= 0xdc80
                && argument.at(i).unicode() <= 0xdcff && (i == 0 || !argument.at(i - 1).isHighSurrogate());
        // Each stretch of ordinary characters is written as UTF-8, then the kept byte itself, with
        // U+DCFF giving 0xff. A U+DC80 to U+DCFF after a high surrogate is half of a real
        // character and goes through toUtf8 with its stretch.
        if (i == argument.size() || kept) {
            bytes += QStringView(argument).mid(from, i - from).toUtf8();
            if (kept)
                bytes += char(argument.at(i).unicode() - 0xdc00);
            from = i + 1;
        }
    }
    return bytes;
}

// Only what the command line set is laid over the settings. livelloGiven tells an explicit
// --livello 3 from the default. The flags only turn a feature on, or printing off, and never undo
// what the files set.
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
    // ParseAsLongOptions reads -livello like --livello, and -hv as one unknown option named hv
    // rather than -h and -v.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption livello(QStringLiteral("livello"), {}, QStringLiteral("N"));
    const QCommandLineOption schermoIntero(QStringLiteral("schermo-intero"));
    const QCommandLineOption senzaStampa(QStringLiteral("senza-stampa"));
    const QCommandLineOption bloccato(QStringLiteral("bloccato"));
    const QCommandLineOption scheda(QStringLiteral("scheda"), {}, QStringLiteral("FILE"));
    const QCommandLineOption immagine(QStringLiteral("immagine"), {}, QStringLiteral("N"));
    const QCommandLineOption esporta(QStringLiteral("esporta-progressi"), {}, QStringLiteral("FILE"));
    const QCommandLineOption progressi(QStringLiteral("progressi"));
    const QCommandLineOption prepara(QStringLiteral("prepara-archivio"), {}, QStringLiteral("CONNESSIONE"));
    const QCommandLineOption lingua(QStringLiteral("lingua"), {}, QStringLiteral("XX"));
    const QCommandLineOption help(QStringList { QStringLiteral("h"), QStringLiteral("help") });
    const QCommandLineOption version(QStringList { QStringLiteral("v"), QStringLiteral("version") });
    parser.addOptions(
            { livello, schermoIntero, senzaStampa, bloccato, scheda, immagine, esporta, progressi, prepara, lingua, help,
              version });

    // Parsing sees the command line without Qt's options, and the later checks use the same given
    // list.
    const QStringList given = withoutQtOptions(arguments);
    if (!parser.parse(given)) {
        const QStringList unknown = parser.unknownOptionNames();
        const QString notWanted = valueNotWanted(given, { schermoIntero, senzaStampa, bloccato, help, version });
        // A parse failure is explained in this order: an unknown option, then a value given to an
        // option that takes none, and otherwise an option whose value is missing, as with
        // --livello at the end of the line.
        if (!unknown.isEmpty())
            o.error = rt::translate("options", "%1: opzione sconosciuta «%2»; le opzioni sono in «gravicchio --help».")
                              .arg(kName, shownValue(writtenAs(given, unknown.first())));
        else if (!notWanted.isEmpty())
            o.error = rt::translate("options", "%1: l'opzione «%2» si scrive senza valore, non «%3»; le opzioni sono "
                                               "in «gravicchio --help».")
                              .arg(kName, shownValue(notWanted.section(QLatin1Char('='), 0, 0)), shownValue(notWanted));
        else
            o.error = rt::translate("options", "%1: manca il valore di un'opzione (per esempio «--livello 2»); "
                                               "le opzioni sono in «gravicchio --help».")
                              .arg(kName);
        return o;
    }
    if (!parser.positionalArguments().isEmpty()) {
        o.error = rt::translate("options", "%1: argomento inatteso «%2»; le opzioni sono in «gravicchio --help».")
                          .arg(kName, shownValue(parser.positionalArguments().first()));
        return o;
    }
    // The language first: the help is said in it.
    if (parser.isSet(lingua)) {
        // When an option is repeated, the last value is used, here and for each option below:
        // --livello 2 --livello 4 gives 4.
        const QString value = parser.values(lingua).last();
        const QString code = value.trimmed().toLower();
        // The code is trimmed and lower-cased before the check, so " IT" is accepted as it; the
        // error quotes the value as typed.
        if (!rt::isLanguage(code)) {
            o.error = rt::translate("options", "%1: la lingua è una tra it, en, fr, de ed es, non «%2».")
                              .arg(kName, shownValue(value));
            return o;
        }
        o.lingua = code;
    }
    // The language is checked before help and version, so a bad --lingua is reported even when
    // --help is given.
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
        // toInt fails on text such as "due", and the range then refuses 0 or 6; only 1 to 5 set
        // livelloGiven.
        const int n = value.toInt(&ok);
        if (!ok || n < 1 || n > 5) {
            o.error = rt::translate("options", "%1: il livello va da 1 a 5, non «%2».").arg(kName, shownValue(value));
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
        // The picture is checked before the file name, so --scheda "" --immagine 11 reports the
        // picture.
        const QString value = parser.values(immagine).last();
        bool ok = false;
        const int n = value.toInt(&ok);
        if (!ok || n < 1 || n > 10) {
            o.error = rt::translate("options", "%1: l'immagine va da 1 a 10, non «%2».")
                              .arg(kName, shownValue(value));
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
    if (parser.isSet(prepara)) {
        // Trimmed, so a connection of only spaces counts as missing; when the option is absent,
        // preparaArchivio stays null, which main tests.
        o.preparaArchivio = parser.values(prepara).last().trimmed();
        if (o.preparaArchivio.isEmpty()) {
            o.error = rt::translate("options", "%1: manca la stringa di connessione del server (per esempio "
                                               "«--prepara-archivio \"host=server dbname=gravicchio user=admin\"»).")
                              .arg(kName);
            return o;
        }
    }
    // The flags are read only after every check has passed; an early error return leaves them
    // false.
    o.progressi = parser.isSet(progressi);
    o.schermoIntero = parser.isSet(schermoIntero);
    o.senzaStampa = parser.isSet(senzaStampa);
    o.bloccato = parser.isSet(bloccato);
    return o;
}
