#pragma once

#include "board/board.h"
#include "forms/colora.h"
#include "runtime/controlarray.h"
#include "runtime/controls.h"
#include "runtime/form.h"
#include "runtime/platform/records/records.h"
#include "runtime/services.h"

#include <QAction>
#include <QElapsedTimer>
#include <QPointer>
#include <QUuid>

#include <memory>

namespace Ui {
class Form1;
}

// The game window: a colouring picture behind a wall of bricks, the row letters and column
// numbers, and the big red coordinate of the one brick that can be knocked down.
class Form1 : public rt::Form, private board::Wall
{
public:
    Form1();
    ~Form1() override;

    // The round being played: rows, columns, brick states, knock-downs.
    board::Board board;
    // Position, 1 to 10, of this round's picture.
    rt::Integer NumImmagine = 0;

    // The bricks (element 0 the hidden template), row letters and column numbers.
    rt::ControlArray<rt::ImageControl> gravicchio;
    rt::ControlArray<rt::LabelControl> Lett;
    rt::ControlArray<rt::LabelControl> Num;
    // The picture, and the label that names the target brick.
    rt::ImageControl *Image1 = nullptr;
    rt::LabelControl *Label3 = nullptr;
    // The menu item that turns the voice on and off.
    QAction *mnuvoce = nullptr;
    // The menu item that turns the sounds on and off.
    QAction *mnusuoni = nullptr;

    // The target brick was clicked.
    void gravicchio_Click(rt::Integer index);
    // "Nuova immagine": back to the theme chooser for a new round.
    void mnunuovo_Click();
    // "Stampa l'immagine": prints the window without the target label.
    void mnustampa_Click();
    // "Stampa la scheda": prints the round's worksheet, once the wall is down.
    void mnuscheda_Click();

    // "Colora il disegno": the round's picture in the colouring window, once the wall is down.
    void mnucolora_Click();
    // The colouring window of this round, while it is open.
    forms::Colora *colora() const { return m_colora; }

    // "Voce": turns the voice on and off.
    void mnuvoce_Click();
    // "Suoni": turns the sounds on and off.
    void mnusuoni_Click();
    // A brick that is not the target was clicked: the target is said again and its label blinks.
    void gravicchio_DisabledClick(rt::Integer index);

    // What was sent to the printer: the round's picture, or its worksheet.
    enum class Stampato { Disegno, Scheda };
    // What the grown-up is told once the printer has answered; empty when all went well.
    // roundGoesOn: the round that made the page is still being played.
    static QString printMessage(const rt::PrintOutcome &outcome, bool roundGoesOn,
                                Stampato what = Stampato::Disegno);

protected:
    void createDesign(rt::FormWindow &window) override;
    void releaseDesign() override;
    void Form_Load() override;
    // Full screen when the grown-up asked for it, from the round after the choice.
    bool wantsFullScreen() const override;
    void Form_MouseDown(rt::Integer button, rt::Integer shift, float x, float y) override;
    // The target's coordinate typed, letter then number, knocks it down as a click would.
    void Form_KeyPress(QChar key) override;

private:
    // Says the target again and blinks its label: the answer was not that brick.
    void Sbagliato();
    // The menu item "Voce" as the speech service is: checked when wanted, greyed without a voice.
    void aggiornaVoce();

    // The menu item "Suoni" as the sound service is: checked when wanted, greyed without audio.
    void aggiornaSuoni();
    // Plays a sound and returns how long a phrase said now must wait for it to be over.
    static int suona(rt::Sound sound);
    // Says a phrase once the sound before it is over (wait, in milliseconds), cutting short
    // whatever is being said; a phrase still waiting gives way to the next one.
    void dire(const QString &phrase, int wait);
    // How long the target said next waits: the sound of the brick that just fell.
    int m_attesa = 0;
    // Counts the phrases asked for, to drop one still waiting once a newer one is asked for.
    int m_frase = 0;

    // The letter typed so far of a coordinate; null when none.
    QChar m_lettera;

    // Tells the outcome of a print made in the given round in a "Stampa" box.
    static void tellPrintOutcome(const rt::PrintOutcome &outcome, int round, Stampato what);
    // Tells that a page is still on its way to the printer and nothing new was sent.
    void stampaInCorso();
    // The worksheet's and the colouring's menu items: on once the wall is down over a picture
    // (the worksheet if printing is allowed).
    void aggiornaScheda();
    QPointer<forms::Colora> m_colora;
    // Counts the rounds loaded, to tell whether a printer's late answer is about this one.
    int m_round = 0;

    // The round as the grown-ups' records keep it: its id (null when nothing is kept), its
    // clock and its events so far.
    QUuid m_registro;
    QElapsedTimer m_inizio;
    int m_eventi = 0;
    // The answer being handled was typed.
    bool m_digitato = false;
    // Keeps a knock-down (answer is the target) or a wrong answer.
    void registra(bool abbattuto, const QString &risposta);
    // The round ends, and how.
    void chiudiRegistro(rt::RoundEnd come);

    void enableBrick(rt::Integer k) override;
    void hideBrick(rt::Integer k) override;
    std::string brickTag(rt::Integer k) const override;
    void setTargetCaption(const std::string &caption) override;

    // Random numbers and the message box for the board, from the form services.
    struct Random : board::RandomSource
    {
        float next() override;
    } m_random;
    struct Messages : board::MessageSink
    {
        Form1 *form;
        void message(const std::string &text, const std::string &title) override;
    } m_messages;

    std::unique_ptr<Ui::Form1> ui;
};
