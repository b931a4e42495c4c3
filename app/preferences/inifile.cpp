/*
 * Reads an INI file into one Line per source line, keeping each line's bytes and ending so that
 * text() gives back the same file; a leading byte order mark is set aside in m_bom. parse accepts
 * or rejects the whole file and records the first bad line. value looks keys up by group.
 * setGeneral rewrites or inserts a key of the General group by splicing bytes into the stored
 * text, so comments and layout elsewhere survive.
 */
#include "app/preferences/inifile.h"

#include <QStringDecoder>

namespace rt {
namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t';
}

QByteArray trimmed(const QByteArray &bytes)
{
    qsizetype from = 0;
    qsizetype to = bytes.size();
    while (from < to && isSpace(bytes[from]))
        ++from;
    while (to > from && isSpace(bytes[to - 1]))
        --to;
    return bytes.mid(from, to - from);
}

// Where a ";" outside double quotes begins a comment in text from from on; -1 when the quotes
// are left open.
qsizetype commentAt(const QByteArray &text, qsizetype from)
{
    // Quotes toggle, so for a="x;y" ; note the first ';' is skipped and the index of the second is
    // returned; with no comment, the text's size is returned.
    bool quoted = false;
    for (qsizetype i = from; i < text.size(); ++i) {
        if (text[i] == '"')
            quoted = !quoted;
        else if (text[i] == ';' && !quoted)
            return i;
    }
    return quoted ? -1 : text.size();
}

} // namespace

// Any earlier content is dropped. On failure, false is returned at the first bad line, and
// m_badLine is that line's number counted from 1, since the line has already been pushed.
bool IniFile::parse(const QByteArray &bytes)
{
    m_lines.clear();
    m_bom.clear();
    m_badLine = 0;
    QByteArray text = bytes;
    if (text.startsWith("\xef\xbb\xbf")) {
        m_bom = text.left(3);
        text.remove(0, 3);
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString group;
    qsizetype start = 0;
    while (start < text.size()) {
        Line line;
        qsizetype end = text.indexOf('\n', start);
        if (end < 0) {
            end = text.size();
        } else {
            line.ending = "\n";
        }
        line.text = text.mid(start, end - start);
        start = end + line.ending.size();
        // A carriage return is stripped only before a newline; one at the very end of the file
        // stays in the text and fails the control-character check below.
        if (line.text.endsWith('\r') && !line.ending.isEmpty()) {
            line.text.chop(1);
            line.ending = "\r\n";
        }
        m_lines.push_back(line);
        Line &l = m_lines.back();
        const auto bad = [this] {
            m_badLine = int(m_lines.size());
            return false;
        };

        for (const char c : l.text)
            if ((uchar(c) < 0x20 && c != '\t') || c == 0x7f)
                return bad();
        // The decoder is stateless, so each line is judged on its own bytes; a line holding the
        // replacement character is refused as well as one with invalid UTF-8.
        const QString decoded = utf8.decode(l.text);
        if (utf8.hasError() || decoded.contains(QChar::ReplacementCharacter))
            return bad();

        const QByteArray content = trimmed(l.text);
        if (content.isEmpty() || content.startsWith(';') || content.startsWith('#')) {
            l.group = group;
            continue;
        }
        if (content.startsWith('[')) {
            const qsizetype close = content.indexOf(']');
            if (close < 0)
                return bad();
            const QByteArray after = trimmed(content.mid(close + 1));
            const QString name = QString::fromUtf8(trimmed(content.mid(1, close - 1)));
            if (name.isEmpty() || (!after.isEmpty() && !after.startsWith(';')))
                return bad();
            // Any case of General maps to the empty group, the same group as keys written before
            // any header.
            group = name.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0 ? QString() : name;
            l.group = group;
            l.header = true;
            continue;
        }
        const qsizetype equals = l.text.indexOf('=');
        if (equals < 0)
            return bad();
        const QByteArray key = trimmed(l.text.left(equals));
        // A value continued on the next line, or quotes left open, would be read across lines.
        const qsizetype comment = commentAt(l.text, equals + 1);
        if (key.isEmpty() || comment < 0 || trimmed(l.text).endsWith('\\'))
            return bad();
        qsizetype from = equals + 1;
        qsizetype to = comment;
        while (from < to && isSpace(l.text[from]))
            ++from;
        while (to > from && isSpace(l.text[to - 1]))
            --to;
        QByteArray value = l.text.mid(from, to - from);
        // valueFrom and valueTo still span the quotes, so setGeneral replaces the quotes along
        // with the old value.
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        l.group = group;
        l.key = QString::fromUtf8(key);
        l.value = QString::fromUtf8(value);
        l.valueFrom = from;
        l.valueTo = to;
    }
    return true;
}

QString IniFile::value(const QString &group, const QString &key) const
{
    // Searched from the end, so a key repeated in a group gives its last value. A key present with
    // no value gives an empty, non-null string, and a missing key gives a null one.
    for (auto it = m_lines.crbegin(); it != m_lines.crend(); ++it)
        if (!it->key.isEmpty() && it->key == key && it->group == group)
            return it->value.isNull() ? QStringLiteral("") : it->value;
    return QString();
}

void IniFile::setGeneral(const QString &key, const QString &value)
{
    const QByteArray bytes = value.toUtf8();
    // An existing key keeps its line: only the bytes between valueFrom and valueTo change, so a
    // trailing comment stays.
    for (auto it = m_lines.rbegin(); it != m_lines.rend(); ++it) {
        if (it->key == key && it->group.isEmpty()) {
            it->text = it->text.left(it->valueFrom) + bytes + it->text.mid(it->valueTo);
            it->valueTo = it->valueFrom + bytes.size();
            it->value = value;
            return;
        }
    }
    // A new line takes the first line's ending, either \r\n or \n.
    const QByteArray eol = !m_lines.empty() && m_lines.front().ending == "\r\n" ? QByteArray("\r\n") : QByteArray("\n");
    Line line;
    line.text = key.toUtf8() + '=' + bytes;
    line.ending = eol;
    line.key = key;
    line.value = value;
    line.valueFrom = line.text.size() - bytes.size();
    line.valueTo = line.text.size();
    // After the General group's last key, or its header when it has none.
    auto after = m_lines.end();
    for (auto it = m_lines.begin(); it != m_lines.end(); ++it)
        if (it->group.isEmpty() && (it->header || !it->key.isEmpty()))
            after = it;
    // With no General header and no ungrouped key, a [General] header is appended with the line. A
    // final unterminated line is first given its ending so the header does not join it.
    if (after == m_lines.end()) {
        if (!m_lines.empty() && m_lines.back().ending.isEmpty())
            m_lines.back().ending = eol;
        Line header;
        header.text = "[General]";
        header.ending = eol;
        header.header = true;
        m_lines.push_back(header);
        m_lines.push_back(line);
        return;
    }
    if (after->ending.isEmpty())
        after->ending = eol;
    m_lines.insert(after + 1, line);
}

QByteArray IniFile::text() const
{
    QByteArray out = m_bom;
    for (const Line &line : m_lines)
        out += line.text + line.ending;
    return out;
}

} // namespace rt
