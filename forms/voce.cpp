#include "voce.h"

#include <QStringList>

namespace forms {

QString spokenCoordinate(const QString &tag)
{
    static const QStringList letters = { "a", "bi", "ci", "di", "e", "effe", "gi", "acca" };
    static const QStringList numbers = { "zero", "uno", "due", "tre", "quattro", "cinque",
                                         "sei", "sette", "otto", "nove" };
    if (tag.size() != 2)
        return tag;
    const int letter = tag[0].toUpper().unicode() - 'A';
    const int number = tag[1].unicode() - '0';
    if (letter < 0 || letter >= letters.size() || number < 0 || number > 9)
        return tag;
    return letters[letter] + QLatin1Char(' ') + numbers[number];
}

QString spokenMessage(const QString &text)
{
    QString joined = text;
    joined.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return joined;
}

} // namespace forms
