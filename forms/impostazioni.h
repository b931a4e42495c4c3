#pragma once

#include "app/preferences/settings.h"

#include <QDialog>

class QLabel;

#include <memory>

namespace Ui {
class Impostazioni;
}

// The grown-up's settings window: the level of the wall, the language (from the next start),
// full screen, the voice, whether printing is allowed and whether the windows are locked; and
// the way out of a locked game.
class Impostazioni : public QDialog
{
    Q_OBJECT
public:
    explicit Impostazioni(QWidget *parent = nullptr);
    ~Impostazioni() override;

    // The values the window shows.
    rt::Settings valori() const;
    void mostra(const rt::Settings &valori);
    // Greys the values the school made final, each with the reason; valori() gives them as the
    // school set them.
    void mostraFinali(const rt::FinalSettings &finali);
    // Says, under the values, why a change cannot be kept in the user's file; nothing when it can.
    void mostraProblema(const rt::FileTrouble &problema);

    // Why the user's file could not take a change, in plain words.
    static QString spiega(const rt::FileTrouble &problema);

    // Opens the window over parent; saving puts the values in force and in the user's file.
    static void apri(QWidget *parent);
    // Puts the grown-ups' rules in force in every window of the program: the gesture that opens
    // this window over it, unless the school keeps the window shut, and the lock of the windows
    // whenever the settings in force say so.
    static void installa();

signals:
    // "Esci dal gioco" was pressed.
    void esci();

private:
    std::unique_ptr<Ui::Impostazioni> ui;
    rt::FinalSettings m_finali;
    QLabel *m_problema = nullptr;
};
