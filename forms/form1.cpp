#include "form1.h"

#include "chigioca.h"
#include "form2.h"
#include "colora.h"
#include "pictures/catalogue.h"
#include "scheda.h"
#include "runtime/services.h"
#include "app/preferences/settings.h"
#include "theme.h"
#include "voce.h"
#include "ui_form1.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QLocale>
#include <QMenuBar>
#include <QTimer>
#include <QToolTip>

using rt::Integer;

namespace {

// Shows the tooltip of the menu bar's item under the mouse, greyed or not, which the menu bar
// does not do by itself; an item without a tooltip of its own shows none.
class MenuBarTips final : public QObject
{
public:
    explicit MenuBarTips(QMenuBar *bar) : QObject(bar) { bar->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip)
            return false;
        auto *bar = static_cast<QMenuBar *>(watched);
        const auto *help = static_cast<const QHelpEvent *>(event);
        QAction *item = bar->actionAt(help->pos());
        const QString tip = item ? item->toolTip() : QString();
        if (item && !tip.isEmpty() && tip != QString(item->text()).remove(QLatin1Char('&')))
            QToolTip::showText(help->globalPos(), tip, bar, bar->actionGeometry(item));
        else
            QToolTip::hideText();
        return true;
    }
};

} // namespace

Form1::Form1() : board(*this, m_random, m_messages)
{
    m_messages.form = this;
}

Form1::~Form1() = default;

void Form1::createDesign(rt::FormWindow &window)
{
    ui = std::make_unique<Ui::Form1>();
    ui->setupUi(&window);
    Image1 = ui->Image1;
    Label3 = ui->Label3;
    gravicchio.attach(0, ui->gravicchio_0);
    Lett.attach(0, ui->Lett_0);
    Num.attach(0, ui->Num_0);
    mnuvoce = ui->mnuvoce;
    mnusuoni = ui->mnusuoni;
    gravicchio.onClick([this](Integer index) { gravicchio_Click(index); });
    gravicchio.onDisabledClick([this](Integer index) { gravicchio_DisabledClick(index); });
    rt::onEvent(ui->mnunuovo, &QAction::triggered, [this] { mnunuovo_Click(); });
    rt::onEvent(ui->mnustampa, &QAction::triggered, [this] { mnustampa_Click(); });
    rt::onEvent(ui->mnuscheda, &QAction::triggered, [this] { mnuscheda_Click(); });
    rt::onEvent(ui->mnucolora, &QAction::triggered, [this] { mnucolora_Click(); });
    rt::onEvent(ui->mnuvoce, &QAction::triggered, [this] { mnuvoce_Click(); });
    // "Voce" greyed says why in its tooltip.
    new MenuBarTips(window.menuBar());
    // A checked item in a menu bar draws no mark: the caption says whether the voice is on,
    // and, greyed, why it cannot be.
    QObject::connect(mnuvoce, &QAction::changed, mnuvoce, [voce = mnuvoce] {
        // Greyed because the school set it, it is there all the same: its caption says which.
        const bool unavailable = !voce->isEnabled() && !rt::finalSettings().has(rt::Key::Voce);
        voce->setText(unavailable ? QCoreApplication::translate("Form1", "&Voce: non disponibile")
                      : voce->isChecked() ? QCoreApplication::translate("Form1", "&Voce: sì")
                                          : QCoreApplication::translate("Form1", "&Voce: no"));
    });
    // The sounds' item, said in words as the voice's is; it follows the audio output, which
    // may still be opening.
    rt::onEvent(ui->mnusuoni, &QAction::triggered, [this] { mnusuoni_Click(); });
    QObject::connect(mnusuoni, &QAction::changed, mnusuoni, [suoni = mnusuoni] {
        const bool unavailable = !suoni->isEnabled() && !rt::finalSettings().has(rt::Key::Suoni);
        suoni->setText(unavailable ? QCoreApplication::translate("Form1", "S&uoni: non disponibili")
                       : suoni->isChecked() ? QCoreApplication::translate("Form1", "S&uoni: sì")
                                            : QCoreApplication::translate("Form1", "S&uoni: no"));
    });
    aggiornaSuoni();
    rt::services().sound->setAvailabilityListener([this] {
        if (isLoaded())
            aggiornaSuoni();
    });
    // What a screen reader says of the target label.
    Label3->setAccessibleName(QCoreApplication::translate("Form1", "bersaglio"));
    window.finishDesign(ui->surface->minimumSize());
}

void Form1::releaseDesign()
{
    // The window goes with its round: closed by the child, or the program ending.
    chiudiRegistro(rt::Form::unloadingAll() ? rt::RoundEnd::Quit : rt::RoundEnd::Closed);
    // The colouring window goes with its round; what it coloured is kept already.
    delete m_colora;
    gravicchio.clear();
    Lett.clear();
    Num.clear();
    Image1 = nullptr;
    Label3 = nullptr;
    mnuvoce = nullptr;
    mnusuoni = nullptr;
    ui.reset();
}

void Form1::Form_Load()
{
    // Drawing settings: pixels, solid fill, thin lines, no automatic redraw.
    rt::FormWindow &w = window();
    w.AutoRedraw = true;
    w.DrawWidth = 1;
    w.ScaleMode = 3;
    w.FillStyle = 0;
    w.AutoRedraw = false;

    board.Abbattuti = 0;
    m_lettera = QChar();
    ++m_round;
    rt::services().random->randomize();
    // The sounds' player comes up with the first round, on its own thread: the chooser needs
    // none, and a round's first sound is seconds away.
    rt::services().sound->start();

    // What the grown-up set for the rounds to come: the level of the wall, and whether
    // printing is allowed.
    board.Livello = rt::Integer(rt::settings().livello);
    ui->mnustampa->setEnabled(rt::settings().stampa);
    // The worksheet and the colouring wait for the whole picture.
    ui->mnuscheda->setEnabled(false);
    ui->mnucolora->setEnabled(false);

    // The phrases' language, which the voice speaks in, or not at all; then the voice's menu
    // item follows the speech engine, which may still be starting.
    rt::services().speech->setLanguage(forms::voiceLanguage(QLocale::system().uiLanguages()));
    aggiornaVoce();
    rt::services().speech->setAvailabilityListener([this] {
        if (isLoaded())
            aggiornaVoce();
    });

    // A colouring picture drawn at random, once the "Color Me" theme was chosen.
    if (forms::themeFlag() == -1) {
        NumImmagine = rt::toInteger(rt::integerPart(double(m_random.next()) * 10.0) + 1.0);
        Image1->setPicture(pictures::colouringPicture(NumImmagine));
    }
    Image1->ZOrder(1);

    const float W = float(Image1->Width());
    const float H = float(Image1->Height());
    board.applyGrid(W, H);
    Label3->setLeft(double(W) + Image1->Left() + 50);
    board.resetStates();

    // The wall: one brick per cell, numbered row by row, covering the picture.
    board.Contatore = 0;
    for (Integer r = 1; r <= board.Righe; r = rt::add(r, 1)) {
        for (Integer c = 1; c <= board.Colonne; c = rt::add(c, 1)) {
            board.Contatore = rt::add(board.Contatore, 1);
            rt::ImageControl &brick = gravicchio.Load(board.Contatore);
            brick.ZOrder(0);
            brick.setWidth(W / float(board.Colonne));
            brick.setHeight(H / float(board.Righe));
            brick.setLeft(Image1->Left() + rt::add(c, -1) * brick.Width());
            brick.setTop(Image1->Top() + rt::add(r, -1) * brick.Height());
            brick.setVisible(true);
            brick.setEnabled(false);
            brick.setTag(QString::fromStdString(board::tagFor(r, c)));
            brick.setAccessibleName(QCoreApplication::translate("Form1", "mattone %1").arg(brick.Tag()));
        }
    }

    // The round is kept for the grown-ups, unless they turned that off.
    m_registro = QUuid();
    m_eventi = 0;
    if (rt::settings().progressi) {
        m_registro = QUuid::createUuid();
        m_inizio.start();
        rt::RoundStart start;
        start.id = m_registro;
        // Who plays, when the children said it.
        if (const QUuid child = ChiGioca::scelto().id; !child.isNull())
            start.child = child.toString(QUuid::WithoutBraces);
        start.level = board.Livello;
        start.picture = forms::themeFlag() == -1 ? NumImmagine : 0;
        start.columns = board.Colonne;
        start.rows = board.Righe;
        rt::records().beginRound(start);
    }

    board.NuovoBersaglio();

    // Row letters down the left of the picture, column numbers along its top.
    const rt::LabelControl &letter0 = Lett.Item(0);
    for (Integer i = 1; i <= board.Righe; i = rt::add(i, 1)) {
        rt::LabelControl &letter = Lett.Load(i);
        letter.setLeft(letter0.Left());
        letter.setTop(letter0.Top() + rt::add(i, -1) * (H / float(board.Righe)) + letter0.Height() / 2);
        letter.setVisible(true);
        letter.setCaption(QString(QChar(board::Lettere[size_t(rt::checkedIndex(i - 1, 0, 7))])));
        letter.setAccessibleName(QCoreApplication::translate("Form1", "riga %1").arg(letter.Caption()));
    }
    const rt::LabelControl &number0 = Num.Item(0);
    for (Integer i = 1; i <= board.Colonne; i = rt::add(i, 1)) {
        rt::LabelControl &number = Num.Load(i);
        number.setLeft(number0.Left() + rt::add(i, -1) * (W / float(board.Colonne)) + number0.Width() / 2);
        number.setTop(number0.Top());
        number.setVisible(true);
        number.setCaption(QString::number(i));
        number.setAccessibleName(QCoreApplication::translate("Form1", "colonna %1").arg(number.Caption()));
    }
}

bool Form1::wantsFullScreen() const
{
    return rt::settings().schermoIntero;
}

void Form1::gravicchio_Click(Integer index)
{
    // The brick is heard falling, then the next target is said; the last brick's sound is
    // the cheer of the wall that is down.
    registra(true, gravicchio.Item(index).Tag());
    if (rt::add(board.Abbattuti, 1) < board.bricks())
        m_attesa = suona(rt::Sound::Fall);
    board.gravicchio_Click(index);
    m_attesa = 0;
}

void Form1::gravicchio_DisabledClick(Integer index)
{
    // Only while bricks stand: after the last one there is nothing to find.
    if (board.Abbattuti < board.bricks()) {
        registra(false, gravicchio.Item(index).Tag());
        Sbagliato();
    }
}

void Form1::Form_KeyPress(QChar key)
{
    if (board.Abbattuti >= board.bricks())
        return;
    const QChar k = key.toUpper();
    if (k >= QLatin1Char('A') && k <= QLatin1Char('H')) {
        m_lettera = k;
        return;
    }
    if (!k.isDigit() || m_lettera.isNull()) {
        m_lettera = QChar();
        return;
    }
    const QString typed = QString(m_lettera) + k;
    m_lettera = QChar();
    for (Integer i = 1; i <= board.bricks(); i = rt::add(i, 1)) {
        const rt::ImageControl &brick = gravicchio.Item(i);
        if (brick.Tag() == typed && !brick.isHidden() && brick.isEnabled()) {
            m_digitato = true;
            gravicchio_Click(i);
            m_digitato = false;
            return;
        }
    }
    m_digitato = true;
    registra(false, typed);
    m_digitato = false;
    Sbagliato();
}

void Form1::Sbagliato()
{
    dire(forms::spokenCoordinate(Label3->Caption()), suona(rt::Sound::Wrong));
    // Two quick blinks of the target label, over in well under a second.
    for (int step = 0; step < 4; ++step) {
        QTimer::singleShot(step * 180, Label3, [label = Label3, step] { label->setVisible(step % 2 == 1); });
    }
}

void Form1::mnuvoce_Click()
{
    // The choice is the player's, kept for the next start when the user's file can take it,
    // and for this run whatever happens to the file.
    const bool on = mnuvoce->isChecked();
    rt::settings().voce = on;
    rt::services().speech->setEnabled(on);
    (void)rt::saveVoice(on);
}

void Form1::mnusuoni_Click()
{
    const bool on = mnusuoni->isChecked();
    rt::settings().suoni = on;
    rt::services().sound->setEnabled(on);
    (void)rt::saveSound(on);
}

void Form1::aggiornaSuoni()
{
    if (!mnusuoni)
        return;
    const rt::SoundService &sound = *rt::services().sound;
    mnusuoni->setChecked(sound.enabled());
    // What the school set stays as it is.
    const bool final = rt::finalSettings().has(rt::Key::Suoni);
    mnusuoni->setEnabled(sound.available() && !final);
    mnusuoni->setToolTip(final ? QCoreApplication::translate("Form1", "impostato dalla scuola") : QString());
}

int Form1::suona(rt::Sound sound)
{
    return rt::services().sound->play(sound);
}

void Form1::dire(const QString &phrase, int wait)
{
    const int turn = ++m_frase;
    if (wait <= 0) {
        rt::services().speech->say(phrase);
        return;
    }
    // Gone with the window, should it close first.
    QTimer::singleShot(wait, &window(), [this, turn, phrase] {
        if (turn == m_frase)
            rt::services().speech->say(phrase);
    });
}

void Form1::aggiornaVoce()
{
    if (!mnuvoce)
        return;
    const rt::SpeechService &speech = *rt::services().speech;
    mnuvoce->setChecked(speech.enabled());
    const bool final = rt::finalSettings().has(rt::Key::Voce);
    mnuvoce->setEnabled(speech.available() && !final);
    // A voice that would read the words with another language's sounds stays silent: the
    // greyed item says why, as it does for the school's choice.
    const bool noVoice = !speech.available() && speech.silence() == rt::SpeechService::Silence::NoVoiceForLanguage;
    mnuvoce->setToolTip(noVoice ? QCoreApplication::translate("Form1", "Nessuna voce in questa lingua")
                        : final ? QCoreApplication::translate("Form1", "impostato dalla scuola")
                                : QString());
}

void Form1::mnunuovo_Click()
{
    chiudiRegistro(rt::RoundEnd::New);
    Unload();
    rt::instance<Form2>().Show();
}

void Form1::mnustampa_Click()
{
    // The page is made now, without the target label; the printer answers later.
    Label3->setVisible(false);
    const bool started = window().PrintForm(
            [round = m_round](const rt::PrintOutcome &outcome) {
                tellPrintOutcome(outcome, round, Stampato::Disegno);
            });
    Label3->setVisible(true);
    // Hidden and shown again before anything was painted, the label would not be drawn anew
    // over a fill; as on any surface where a control comes back, its area is drawn afresh.
    Label3->update();
    if (!started)
        stampaInCorso();
}

void Form1::stampaInCorso()
{
    rt::services().messageBox->show(&window(),
                                    QCoreApplication::translate("Form1", "Una stampa è già in corso: aspetta che "
                                                                         "finisca, poi riprova."),
                                    QCoreApplication::translate("Form1", "Stampa"));
}

void Form1::mnuscheda_Click()
{
    // Made now from the round's picture and grid; drawn and sent off the GUI thread.
    const rt::PageContent page = forms::scheda(NumImmagine, board::Grid { board.Colonne, board.Righe });
    const bool started = rt::services().printer->print(
            page, [round = m_round](const rt::PrintOutcome &outcome) {
                tellPrintOutcome(outcome, round, Stampato::Scheda);
            });
    if (!started)
        stampaInCorso();
}

void Form1::aggiornaScheda()
{
    const bool muroGiu = board.Abbattuti >= board.bricks();
    const bool immagine = forms::themeFlag() == -1 && NumImmagine >= 1 && NumImmagine <= pictures::kColouringPictures;
    ui->mnuscheda->setEnabled(muroGiu && immagine && rt::settings().stampa);
    ui->mnucolora->setEnabled(muroGiu && immagine);
}

void Form1::mnucolora_Click()
{
    if (!ui->mnucolora->isEnabled())
        return;
    // One colouring window per round, brought to the front when it is open already; it goes
    // with the game window.
    if (!m_colora || m_colora->picture() != NumImmagine) {
        if (m_colora)
            m_colora->close();
        m_colora = new forms::Colora(NumImmagine, &window());
    }
    m_colora->show();
    m_colora->raise();
    m_colora->activateWindow();
}

QString Form1::printMessage(const rt::PrintOutcome &outcome, bool roundGoesOn, Stampato what)
{
    using K = rt::PrintOutcome;
    const bool scheda = what == Stampato::Scheda;
    const bool named = !outcome.printer.isEmpty();
    const QString &name = outcome.printer;
    QString cause;
    switch (outcome.cause) {
    case K::NoCause:
        break;
    case K::CanceledByUser:
        cause = QCoreApplication::translate("Form1", "annullato dalla coda di stampa");
        break;
    case K::CanceledAtPrinter:
        cause = QCoreApplication::translate("Form1", "annullato dalla stampante stessa");
        break;
    case K::StoppedByServer:
        cause = QCoreApplication::translate("Form1", "fermato dal servizio di stampa");
        break;
    case K::Unprintable:
        cause = QCoreApplication::translate("Form1", "la stampante non riesce a leggere la pagina");
        break;
    case K::NotAllowed:
        cause = QCoreApplication::translate("Form1", "manca il permesso di stampare su questa stampante");
        break;
    }
    const QString because = cause.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(cause);
    // Each reason is a whole sentence of its own, printer named or not, so that every language
    // can begin it as its grammar wants after the colon.
    QString why;
    switch (outcome.kind) {
    case K::Queued:
        return {};
    case K::QueuedWhilePaused: {
        const QString printer = named ? QCoreApplication::translate("Form1", "la stampante «%1»").arg(name)
                                      : QCoreApplication::translate("Form1", "la stampante");
        return (scheda ? QCoreApplication::translate("Form1", "La scheda è in coda, ma %1 è in pausa: uscirà quando "
                                                              "la stampante sarà di nuovo pronta.")
                       : QCoreApplication::translate("Form1", "Il disegno è in coda, ma %1 è in pausa: uscirà quando "
                                                              "la stampante sarà di nuovo pronta."))
                .arg(printer);
    }
    case K::NoDefaultPrinter:
        // The game has no printer choice of its own: the default printer is the computer's.
        why = QCoreApplication::translate("Form1", "non c'è una stampante predefinita (la si sceglie nelle "
                                                   "impostazioni delle stampanti del computer)");
        break;
    case K::ServerUnreachable:
        why = QCoreApplication::translate(
                "Form1", "il servizio di stampa non è raggiungibile, quindi nessuna stampante è disponibile");
        break;
    case K::ServerNotAnswering:
        why = QCoreApplication::translate("Form1", "il servizio di stampa non ha risposto in tempo");
        break;
    case K::NotAccepting:
        why = named ? QCoreApplication::translate("Form1", "la stampante «%1» non accetta lavori in questo momento")
                              .arg(name)
                    : QCoreApplication::translate("Form1", "la stampante non accetta lavori in questo momento");
        break;
    case K::Refused:
        why = (named ? QCoreApplication::translate("Form1", "la stampante «%1» ha rifiutato il lavoro").arg(name)
                     : QCoreApplication::translate("Form1", "la stampante ha rifiutato il lavoro"))
                + because;
        break;
    case K::Aborted:
        why = (named ? QCoreApplication::translate("Form1", "il lavoro di stampa sulla stampante «%1» è stato "
                                                            "interrotto")
                               .arg(name)
                     : QCoreApplication::translate("Form1", "il lavoro di stampa sulla stampante è stato interrotto"))
                + because;
        break;
    }
    // Once the round that made the page is gone there is neither that game nor that drawing
    // to go back to.
    const QString next = roundGoesOn
            ? QCoreApplication::translate("Form1", "Controlla la stampante e le impostazioni delle stampanti del "
                                                   "computer, poi riprova; il gioco continua.")
            : QCoreApplication::translate("Form1", "Controlla la stampante e le impostazioni delle stampanti del "
                                                   "computer prima di stampare di nuovo.");
    return (scheda ? QCoreApplication::translate("Form1", "Non è stato possibile stampare la scheda: %1.\r\n%2")
                   : QCoreApplication::translate("Form1", "Non è stato possibile stampare il disegno: %1.\r\n%2"))
            .arg(why, next);
}

void Form1::tellPrintOutcome(const rt::PrintOutcome &outcome, int round, Stampato what)
{
    Form1 &game = rt::instance<Form1>();
    const bool sameRound = game.isLoaded() && game.m_round == round;
    const QString text = printMessage(outcome, sameRound, what);
    if (text.isEmpty())
        return;
    // Shown over the game window when it is still open, or on its own once it is gone.
    rt::services().messageBox->show(game.isLoaded() ? &game.window() : nullptr, text,
                                    QCoreApplication::translate("Form1", "Stampa"));
}

void Form1::registra(bool abbattuto, const QString &risposta)
{
    if (m_registro.isNull())
        return;
    rt::RoundEvent event;
    event.round = m_registro;
    event.seq = ++m_eventi;
    event.ms = m_inizio.elapsed();
    event.knock = abbattuto;
    event.target = Label3->Caption();
    event.answer = risposta;
    const rt::SpeechService &speech = *rt::services().speech;
    event.voice = speech.enabled() && speech.available();
    event.keyboard = m_digitato;
    rt::records().addEvent(event);
}

void Form1::chiudiRegistro(rt::RoundEnd come)
{
    if (m_registro.isNull())
        return;
    rt::records().endRound(m_registro, come);
    m_registro = QUuid();
}

void Form1::Form_MouseDown(Integer button, Integer, float x, float y)
{
    if (button != 1)
        return;
    window().FloodFill(x, y, 0x000000);
}

void Form1::enableBrick(Integer k)
{
    gravicchio.Item(k).setEnabled(true);
}

void Form1::hideBrick(Integer k)
{
    gravicchio.Item(k).setVisible(false);
    // The last brick fell: the picture is whole, and its worksheet can be printed.
    if (board.Abbattuti >= board.bricks()) {
        chiudiRegistro(rt::RoundEnd::Wall);
        aggiornaScheda();
    }
}

std::string Form1::brickTag(Integer k) const
{
    return gravicchio.Item(k).Tag().toStdString();
}

void Form1::setTargetCaption(const std::string &caption)
{
    const QString tag = QString::fromStdString(caption);
    Label3->setCaption(tag);
    Label3->setAccessibleName(QCoreApplication::translate("Form1", "bersaglio %1").arg(tag));
    // Said as it shows, once the fall of the brick before is heard, cutting short whatever
    // was being said.
    dire(forms::spokenCoordinate(tag), m_attesa);
}

float Form1::Random::next()
{
    return rt::services().random->next();
}

void Form1::Messages::message(const std::string &text, const std::string &title)
{
    // The box opens with the cheer, and its text is said once the cheer is over: the very
    // words the box shows, in the run's language.
    const QString shown = QCoreApplication::translate("board", text.c_str());
    form->dire(forms::spokenMessage(shown), suona(rt::Sound::WallDown));
    // The last brick is seen gone before the box covers the wall: the window is drawn now,
    // not once the box is closed.
    form->window().repaint();
    rt::services().messageBox->show(&form->window(), shown, QCoreApplication::translate("board", title.c_str()));
}
