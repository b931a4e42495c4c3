#include "impostazioni.h"

#include "progressi.h"

#include "runtime/application.h"
#include "runtime/form.h"
#include "runtime/language.h"
#include "runtime/services.h"
#include "ui_impostazioni.h"

Impostazioni::Impostazioni(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::Impostazioni>())
{
    ui->setupUi(this);
    connect(ui->salva, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->annulla, &QPushButton::clicked, this, &QDialog::reject);
    // The grown-ups' view of the rounds kept, over this window.
    connect(ui->progressi, &QPushButton::clicked, this, [this] { Progressi::apri(this); });
    connect(ui->esci, &QPushButton::clicked, this, [this] {
        emit esci();
        reject();
    });
}

Impostazioni::~Impostazioni() = default;

rt::Settings Impostazioni::valori() const
{
    rt::Settings s;
    s.livello = ui->livello->currentIndex() + 1;
    s.schermoIntero = ui->schermoIntero->isChecked();
    s.voce = ui->voce->isChecked();
    s.suoni = ui->suoni->isChecked();
    s.stampa = ui->stampa->isChecked();
    s.bloccato = ui->bloccato->isChecked();
    // The first choice is the desktop's language, then the languages in their own names.
    const int lingua = ui->lingua->currentIndex();
    s.lingua = lingua >= 1 && lingua <= rt::languages().size() ? rt::languages()[lingua - 1] : QString();
    return s;
}

void Impostazioni::mostra(const rt::Settings &v)
{
    ui->livello->setCurrentIndex(v.livello - 1);
    ui->schermoIntero->setChecked(v.schermoIntero);
    ui->voce->setChecked(v.voce);
    ui->suoni->setChecked(v.suoni);
    ui->stampa->setChecked(v.stampa);
    ui->bloccato->setChecked(v.bloccato);
    ui->lingua->setCurrentIndex(int(rt::languages().indexOf(v.lingua)) + 1);
}

void Impostazioni::apri(QWidget *parent)
{
    Impostazioni window(parent);
    const rt::Settings shown = rt::settings();
    window.mostra(shown);
    bool quit = false;
    connect(&window, &Impostazioni::esci, &window, [&quit] { quit = true; });
    if (window.exec() == QDialog::Accepted) {
        rt::Settings chosen = window.valori();
        // Whether rounds are kept is not set in this window.
        chosen.progressi = shown.progressi;
        const bool voiceChanged = chosen.voce != rt::settings().voce;
        const bool soundsChanged = chosen.suoni != rt::settings().suoni;
        rt::settings() = chosen;
        // The voice and the sounds change at once, as from the menu bar.
        if (voiceChanged)
            rt::services().speech->setEnabled(chosen.voce);
        if (soundsChanged)
            rt::services().sound->setEnabled(chosen.suoni);
        if (!rt::saveSettings(shown, chosen)) {
            rt::services().messageBox->show(
                    parent,
                    tr("Non è stato possibile salvare le impostazioni in «%1»: valgono solo finché il gioco "
                       "resta aperto.")
                            .arg(rt::userSettingsFile()),
                    tr("Impostazioni"));
        }
    }
    if (quit) {
        // As when the last window is closed, whatever is open.
        rt::Form::unloadAll();
    }
}
