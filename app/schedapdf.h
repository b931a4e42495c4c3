#pragma once

#include <QString>

// Writes the worksheet of colouring picture immagine (1 to 10) at a level (1 to 5) to a PDF
// file on an A4 sheet, without a window or a display. Returns the program's exit status: 0
// once the file is there whole, 2 with one line on standard error and no file otherwise.
int scriviScheda(const QString &file, int immagine, int livello, int argc, char **argv);
