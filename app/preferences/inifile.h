#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace rt {

// The text of a settings file, line by line, read and changed in place.
//
// QSettings writes a file whole: it drops comments, blank lines and the spelling of values it
// did not set, and reorders what is left. The game must leave a grown-up's hand-written file as
// it was except for the one value that changed, so it reads and edits the text itself; one
// reading serves both, so that what is read as a settings file is exactly what may be written.
//
// What a settings file is: UTF-8 text, lines ending in LF or CR LF, each of them blank, a
// comment (";" or "#" first), a group ("[name]", a ";" comment after it allowed) or a key with
// its value ("key = value", a ";" outside double quotes ending the value, double quotes around
// the value dropped). Keys before any group, and those of the group "General" in any case, are
// the General group's; the last line of a key in its group gives its value. Anything else (a
// group without its "]", a line without "=", a key of no name, control characters, bytes that
// are not UTF-8) makes the whole file something else.
class IniFile
{
public:
    // Reads text; false when it is not a settings file, with the number of its first line
    // that is not right (from 1) in badLine().
    bool parse(const QByteArray &text);
    int badLine() const { return m_badLine; }

    // The value of key in group (empty: the General group); a null string when the key is not
    // there.
    QString value(const QString &group, const QString &key) const;

    // Gives key the value in the General group. The line that gave the key its value is
    // rewritten with the new value and nothing else changed on it; a key that is not there yet
    // gets a line of its own after the General group's last key (the group begun at the end of
    // the text when there is none).
    void setGeneral(const QString &key, const QString &value);

    // The text, every line not changed byte for byte as it was read.
    QByteArray text() const;

private:
    struct Line
    {
        QByteArray text;   // without its line ending
        QByteArray ending; // "\n", "\r\n", or empty on the last line
        QString group;     // the group the line belongs to, or begins; empty: General
        QString key;       // empty unless the line gives a key its value
        QString value;
        qsizetype valueFrom = 0; // where the value's text begins and ends in text
        qsizetype valueTo = 0;
        bool header = false;
    };

    QByteArray m_bom;
    std::vector<Line> m_lines;
    int m_badLine = 0;
};

} // namespace rt
