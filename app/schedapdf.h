#pragma once

#include <QByteArray>

// Writes the worksheet of colouring picture immagine (1 to 10) at a level (1 to 5) to a PDF
// file on an A4 sheet, without a window or a display; file is the name's bytes as given.
// Returns the program's exit status: 0 once the file is there whole, 2 with one line on
// standard error and nothing replaced otherwise (a target that is not a regular file is
// refused).
int scriviScheda(const QByteArray &file, int immagine, int livello, int argc, char **argv);
