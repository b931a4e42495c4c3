#pragma once

#include <QString>

// Writes the rounds kept on this machine, or on the school's server when archivio names one,
// to a CSV file and ends: no window, no display. Returns the exit status: 0, or 2 with one line
// on standard error and no file written.
int esportaProgressi(const QString &file, const QString &archivio, int argc, char **argv);

// Creates or brings forward the game's schema, roles and rights on the school's server named
// by connection, and ends: no window. Returns 0, or 2 with one line on standard error.
int preparaArchivio(const QString &connection, int argc, char **argv);
