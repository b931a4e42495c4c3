#include "voce.h"

#include "app/preferences/language.h"

#include <QLocale>

#include <array>

namespace forms {

namespace {

// The names of the rows' letters, A to H, and of the columns' numbers, 1 to 8 (the widest
// wall has 8 columns and 8 rows), as the speech engine says them best. Each spelling was
// chosen from espeak-ng's phonemes (espeak-ng -v xx -x -q "..."), so that a letter is
// its name as a child says it, stressed, and not a word it happens to spell:
//   it  "à uno" 'a_| 'uno, "cì tre" tS'i (not "ci": tSI, the unstressed pronoun),
//       "dì" d'i (not "di": dI), "é" 'e, "effe" 'Effe, "gi" dZ'i, "acca" 'ak:a
//   en  "eh one" 'eI w,0n (not "A" or "a": the article a#; "ay" is 'aI), "bee" b'i:,
//       "see" s'i:, "dee" d'i:, "ee" 'i:, "ef" 'Ef ("eff" is spelled out), "gee" dZ'i:,
//       "aitch eight" 'eItS 'eIt
//   fr  "ah un" 'a 'W~ (not "a": the verb, unstressed), "bé" b'e, "cé" s'e, "dé" d'e,
//       "e" _!'@, "ef" 'Ef ("effe" is 'ef), "gé" Z'e, "ache" 'aS
//   de  "a eins" _!'A: _|'aIns, "be" b'e:, "zeh" ts'e: ("tse" is spelled out, t,e:,Es'e:),
//       "de" d'e:, "e" _!'e:, "äff" _!'Ef ("ef" is 'e:f, "eff" unstressed), "ge" g'e:,
//       "ha" h'A:
//   es  "ah uno" 'a 'uno (not "a": the preposition, unstressed), "be" b'e, "ce" T'e,
//       "dé" d'e (not "de": unstressed), "eh" 'e (not "e": the conjunction), "efe" 'efe,
//       "ge" x'e, "hache" 'atSe
struct Words
{
    const char *language;
    std::array<const char *, 8> letters;
    std::array<const char *, 8> numbers;
};

constexpr std::array<Words, 5> kWords = { {
        { "it",
          { "à", "bi", "cì", "dì", "é", "effe", "gi", "acca" },
          { "uno", "due", "tre", "quattro", "cinque", "sei", "sette", "otto" } },
        { "en",
          { "eh", "bee", "see", "dee", "ee", "ef", "gee", "aitch" },
          { "one", "two", "three", "four", "five", "six", "seven", "eight" } },
        { "fr",
          { "ah", "bé", "cé", "dé", "e", "ef", "gé", "ache" },
          { "un", "deux", "trois", "quatre", "cinq", "six", "sept", "huit" } },
        { "de",
          { "a", "be", "zeh", "de", "e", "äff", "ge", "ha" },
          { "eins", "zwei", "drei", "vier", "fünf", "sechs", "sieben", "acht" } },
        { "es",
          { "ah", "be", "ce", "dé", "eh", "efe", "ge", "hache" },
          { "uno", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho" } },
} };

const Words &wordsFor(const QString &language)
{
    for (const Words &words : kWords)
        if (language == QLatin1String(words.language))
            return words;
    return kWords[0];
}

} // namespace

QString spokenLanguage()
{
    const QLocale::Language language = QLocale().language();
    if (language == QLocale::C || language == QLocale::AnyLanguage)
        return QString::fromLatin1(kWords[0].language);
    return QString::fromLatin1(wordsFor(QLocale::languageToCode(language, QLocale::ISO639Part1)).language);
}

QString voiceLanguage(const QStringList &desktop)
{
    const QString spoken = spokenLanguage();
    if (spoken != QLatin1String("es"))
        return spoken;
    for (const QString &tag : desktop) {
        if (rt::languagePart(tag) != spoken)
            continue;
        // Spain's Spanish, and Spanish with no country, keep Spain's voice; anywhere else it
        // is the Americas' (the region "419" Qt reads as Latin America).
        const QLocale locale(QString(tag).replace(QLatin1Char('_'), QLatin1Char('-')).section(QLatin1Char('.'), 0, 0));
        const QLocale::Territory where = locale.territory();
        const bool americas = locale.language() == QLocale::Spanish && where != QLocale::AnyTerritory
                && where != QLocale::Spain && where != QLocale::EquatorialGuinea;
        return americas ? QStringLiteral("es-419") : spoken;
    }
    return spoken;
}

QString spokenCoordinate(const QString &tag)
{
    if (tag.size() != 2)
        return tag;
    const int letter = tag[0].toUpper().unicode() - 'A';
    const int number = tag[1].unicode() - '1';
    if (letter < 0 || letter >= 8 || number < 0 || number >= 8)
        return tag;
    const Words &words = wordsFor(spokenLanguage());
    return QString::fromUtf8(words.letters[size_t(letter)]) + QLatin1Char(' ')
            + QString::fromUtf8(words.numbers[size_t(number)]);
}

QString spokenMessage(const QString &text)
{
    QString joined = text;
    joined.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return joined;
}

} // namespace forms
