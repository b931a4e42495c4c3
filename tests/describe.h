#pragma once

// The settings as one line with every value named, so that a failing comparison shows them all.

#include "app/preferences/settings.h"

#include <QString>

inline QString describe(const rt::Settings &s)
{
    // One name for each value: a value added to the settings stops this from compiling until it
    // is named here too.
    const auto &[livello, schermoIntero, voce, suoni, stampa, bloccato, progressi, lingua, chigioca, archivio] = s;
    return QStringLiteral("livello=%1 schermoIntero=%2 voce=%3 suoni=%4 stampa=%5 bloccato=%6 progressi=%7 lingua=%8 chigioca=%9 archivio=[%10]")
            .arg(livello)
            .arg(schermoIntero)
            .arg(voce)
            .arg(suoni)
            .arg(stampa)
            .arg(bloccato)
            .arg(progressi)
            .arg(lingua)
            .arg(chigioca)
            .arg(archivio);
}
