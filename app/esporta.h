#pragma once

#include <QString>

// Writes the rounds kept on this machine to a CSV file and ends: no window, no display. Returns
// the exit status: 0, or 2 with one line on standard error and no file written.
int esportaProgressi(const QString &file, int argc, char **argv);
