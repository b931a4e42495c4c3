#pragma once

#include "app/preferences/settings.h"

#include <QString>
#include <QStringList>

// What the command line asks for this run.
struct Options
{
    // Set when the program is only to print something and end: the help or the version.
    QString answer;
    // Set when the command line is wrong: the one line to show, and the program ends with 2.
    QString error;
    // The options that change the settings for this run.
    bool livelloGiven = false;
    int livello = 3;
    bool schermoIntero = false;
    bool senzaStampa = false;
    bool bloccato = false;
    // The language asked for, its two-letter code; empty when the command line names none.
    QString lingua;
    // A worksheet to write to this PDF file instead of playing, for colouring picture immagine.
    QString scheda;
    int immagine = 0;
    // The records to write to this CSV file instead of playing.
    QString esporta;
    // The grown-ups' view of the records instead of the game.
    bool progressi = false;
    // A school's server to make ready for the records (a libpq connection string); null when
    // not asked.
    QString preparaArchivio;

    // Lays the options over the settings read from the files.
    void applyTo(rt::Settings &settings) const;
};

// Reads the command line (arguments[0] is the program). Nothing here needs a display.
Options parseOptions(const QStringList &arguments);

// An argument as the system gave it, made a string that gives back the very same bytes:
// UTF-8 is read as such, and each byte that is not part of it is kept as a code point of its
// own (U+DC80 to U+DCFF), so that a file name is written under exactly the name given.
QString argumentFromBytes(QByteArrayView bytes);
// The bytes an argument read by argumentFromBytes came from; for any other string, its UTF-8.
QByteArray argumentBytes(const QString &argument);

// A value as an error line shows it: one far too long is cut short with "…".
QString shownValue(const QString &value);
