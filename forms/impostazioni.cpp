/*
 * Builds and runs the grown-ups' settings dialog. apri() fills it from the settings in force,
 * greys the values fixed as final, shows any trouble with the user's file and runs it modally. On
 * acceptance it reads the controls back through valori(), puts them in force, switches the speech
 * and sound services if they changed, and saves them. mostra() and valori() must agree on how
 * controls map to values: the level combo's index is the level minus one, and language index 0 is
 * the desktop's choice, followed by rt::languages() in order. installa() hooks the lock policy and
 * the gesture that opens this dialog into the runtime.
 */
#include "impostazioni.h"

#include "progressi.h"

#include "runtime/application.h"
#include "runtime/form.h"
#include "app/preferences/language.h"
#include "runtime/services.h"
#include "ui_impostazioni.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

Impostazioni::Impostazioni(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::Impostazioni>())
{
    ui->setupUi(this);
    connect(ui->salva, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->annulla, &QPushButton::clicked, this, &QDialog::reject);
    // The grown-ups' view of the rounds kept, over this window.
    connect(ui->progressi, &QPushButton::clicked, this, [this] { Progressi::apri(this); });
    // Emits esci first so apri() can record the request, then rejects, so none of the values on
    // screen are applied.
    connect(ui->esci, &QPushButton::clicked, this, [this] {
        emit esci();
        reject();
    });
    // Built in code rather than in the form and parented to the dialog. It uses plain text so a
    // file name is never read as markup, and it stays hidden until mostraProblema reports trouble.
    m_problema = new QLabel(this);
    m_problema->setObjectName(QStringLiteral("problema"));
    m_problema->setWordWrap(true);
    m_problema->setTextFormat(Qt::PlainText);
    m_problema->hide();
    // Between the values and the buttons.
    ui->colonna->insertWidget(2, m_problema);
}

// Defined here, where Ui::Impostazioni is complete, so the unique_ptr can delete it; the header
// only forward-declares that type.
Impostazioni::~Impostazioni() = default;

rt::Settings Impostazioni::valori() const
{
    rt::Settings s;
    // Combo index 0 is level 1; mostra() subtracts the same one.
    s.livello = ui->livello->currentIndex() + 1;
    s.schermoIntero = ui->schermoIntero->isChecked();
    s.voce = ui->voce->isChecked();
    s.suoni = ui->suoni->isChecked();
    s.stampa = ui->stampa->isChecked();
    s.bloccato = ui->bloccato->isChecked();
    s.chigioca = ui->chigioca->isChecked();
    // The first choice is the desktop's language, then the languages in their own names.
    const int lingua = ui->lingua->currentIndex();
    // Index 0, or any index past the list, gives an empty string. For example, index 2 picks
    // rt::languages()[1].
    s.lingua = lingua >= 1 && lingua <= rt::languages().size() ? rt::languages()[lingua - 1] : QString();
    // Applies the final settings stored by mostraFinali (a default-constructed value before that
    // call) to every result, so callers get the values as held by them.
    m_finali.holdIn(s);
    return s;
}

void Impostazioni::mostraFinali(const rt::FinalSettings &finali)
{
    // Stored before valori() is called, so that call already applies these finals.
    m_finali = finali;
    // Reads the current controls back, applies the finals and redisplays, so each fixed control
    // shows its imposed value before it is greyed.
    rt::Settings shown = valori();
    finali.holdIn(shown);
    mostra(shown);
    const QString reason = tr("impostato dalla scuola");
    // Does nothing for keys that are not final. A checkbox gets the reason appended to its own
    // text; any other control gets a separate disabled label row.
    const auto grey = [&](rt::Key key, QWidget *control) {
        if (!finali.has(key))
            return;
        control->setEnabled(false);
        control->setToolTip(reason);
        if (auto *box = qobject_cast<QCheckBox *>(control)) {
            box->setText(QStringLiteral("%1 — %2").arg(box->text(), reason));
            return;
        }
        // A list's reason on a line of its own under it.
        int row = -1;
        QFormLayout::ItemRole role {};
        // Finds the control's row in the values form so the reason label can be inserted on the
        // row just below it.
        ui->valori->getWidgetPosition(control, &row, &role);
        auto *label = new QLabel(QStringLiteral("(%1)").arg(reason), this);
        label->setEnabled(false);
        ui->valori->insertRow(row + 1, QString(), label);
    };
    grey(rt::Key::Livello, ui->livello);
    grey(rt::Key::Lingua, ui->lingua);
    grey(rt::Key::SchermoIntero, ui->schermoIntero);
    grey(rt::Key::Voce, ui->voce);
    grey(rt::Key::Suoni, ui->suoni);
    grey(rt::Key::Stampa, ui->stampa);
    grey(rt::Key::Bloccato, ui->bloccato);
    grey(rt::Key::ChiGioca, ui->chigioca);
}

void Impostazioni::mostraProblema(const rt::FileTrouble &problema)
{
    // Hidden when the file is fine; the old text is left in place but not shown.
    m_problema->setVisible(!problema.ok());
    if (!problema.ok())
        m_problema->setText(tr("Le modifiche valgono solo finché il gioco resta aperto.") + QLatin1Char('\n')
                            + spiega(problema));
}

QString Impostazioni::spiega(const rt::FileTrouble &p)
{
    // Each kind becomes a sentence naming the file. Malformed adds the line number and Other adds
    // the system's own message.
    switch (p.kind) {
    // None falls out of the switch to the empty string at the end, as does any value outside the
    // listed kinds.
    case rt::FileTrouble::None:
        break;
    case rt::FileTrouble::NotRegular:
        return tr("«%1» non è un file normale: il gioco non lo apre e non lo sostituisce.").arg(p.file);
    case rt::FileTrouble::BrokenLink:
        return tr("«%1» è un collegamento che non porta a nessun file.").arg(p.file);
    case rt::FileTrouble::TooLarge:
        return tr("«%1» è troppo grande per essere un file di impostazioni: il gioco non lo legge e non lo riscrive.")
                .arg(p.file);
    case rt::FileTrouble::Malformed:
        // Chained arg calls: the file fills %1 and the line number fills %2.
        return tr("«%1» non è scritto come un file di impostazioni (riga %2): il gioco non lo legge e non lo "
                  "riscrive.")
                .arg(p.file)
                .arg(p.line);
    case rt::FileTrouble::Unreadable:
        return tr("Non c'è il permesso di leggere «%1».").arg(p.file);
    case rt::FileTrouble::NoPermission:
        return tr("Non c'è il permesso di scrivere «%1».").arg(p.file);
    case rt::FileTrouble::ReadOnly:
        return tr("«%1» è su un disco di sola lettura.").arg(p.file);
    case rt::FileTrouble::NoRoom:
        return tr("Non c'è più spazio sul disco per «%1».").arg(p.file);
    case rt::FileTrouble::Other:
        return tr("«%1» non si può scrivere: %2.").arg(p.file, p.system);
    }
    return QString();
}

void Impostazioni::mostra(const rt::Settings &v)
{
    // Inverse of valori(): level 1 is combo index 0.
    ui->livello->setCurrentIndex(v.livello - 1);
    ui->schermoIntero->setChecked(v.schermoIntero);
    ui->voce->setChecked(v.voce);
    ui->suoni->setChecked(v.suoni);
    ui->stampa->setChecked(v.stampa);
    ui->bloccato->setChecked(v.bloccato);
    ui->chigioca->setChecked(v.chigioca);
    // A language not found in rt::languages() gives indexOf -1, and so index 0, the desktop's
    // choice.
    ui->lingua->setCurrentIndex(int(rt::languages().indexOf(v.lingua)) + 1);
}

void Impostazioni::installa()
{
    // The policy is a callback evaluated when asked, so it follows rt::settings() as apri() later
    // changes them.
    rt::setLockPolicy([] { return rt::settings().bloccato; });
    // Decided once, when installa runs. If the finals keep the window shut, the gesture is cleared
    // and no window can open the dialog through it.
    if (rt::finalSettings().window)
        rt::setSettingsGesture([](rt::FormWindow &over) { apri(&over); });
    else
        rt::setSettingsGesture(nullptr);
}

void Impostazioni::apri(QWidget *parent)
{
    Impostazioni window(parent);
    // The settings in force before editing, kept to compare the voice and sounds against and to
    // pass to saveSettings.
    const rt::Settings shown = rt::settings();
    window.mostra(shown);
    // Order matters: mostra fills every control first, then mostraFinali overrides and greys the
    // fixed ones, then the file trouble is shown.
    window.mostraFinali(rt::finalSettings());
    window.mostraProblema(rt::userFileTrouble());
    bool quit = false;
    // The lambda captures quit by reference; the connection belongs to window, which lives only in
    // this function.
    connect(&window, &Impostazioni::esci, &window, [&quit] { quit = true; });
    if (window.exec() == QDialog::Accepted) {
        rt::Settings chosen = window.valori();
        // Whether rounds are kept is not set in this window.
        chosen.progressi = shown.progressi;
        // Compared before rt::settings() is overwritten below; afterwards both sides would be
        // equal.
        const bool voiceChanged = chosen.voce != rt::settings().voce;
        const bool soundsChanged = chosen.suoni != rt::settings().suoni;
        // Put in force before saving, so a failed save still leaves the new values active for this
        // run, as the message then says.
        rt::settings() = chosen;
        // The voice and the sounds change at once, as from the menu bar.
        if (voiceChanged)
            rt::services().speech->setEnabled(chosen.voce);
        if (soundsChanged)
            rt::services().sound->setEnabled(chosen.suoni);
        // saveSettings gets both the old and the new values; any trouble it reports is explained
        // in a message box over parent.
        if (const rt::FileTrouble trouble = rt::saveSettings(shown, chosen); !trouble.ok()) {
            rt::services().messageBox->show(
                    parent,
                    tr("Non è stato possibile conservare le impostazioni: valgono solo finché il gioco resta "
                       "aperto.")
                            + QLatin1Char('\n') + spiega(trouble),
                    tr("Impostazioni"));
        }
    }
    // Checked after exec returns, whatever the result. The exit button rejects, so nothing chosen
    // is applied before the forms are unloaded.
    if (quit) {
        // As when the last window is closed, whatever is open.
        rt::Form::unloadAll();
    }
}
