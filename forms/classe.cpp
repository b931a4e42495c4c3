/*
 * Shows the class list in a modal dialog where grown-ups add, rename, re-symbol, remove and
 * reorder children, then saves it through the records. The m_elenco list holds the data, and the
 * QListWidget is rebuilt from it by riempi after every structural change. The name and symbol
 * fields write straight into the current row's entry. The m_riempiendo flag stops the widgets' own
 * change signals from writing back while they are being filled. apri reads the list first, then
 * builds and runs the dialog. salva checks names, hands the list to the records, and only closes
 * when the save succeeds.
 */
#include "classe.h"

#include "chigioca.h"
#include "pictures/catalogue.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One pixmap per size lets the icon pick the closest rendering for the 32-pixel list and combo,
// instead of scaling a single image.
QIcon symbolIcon(int n)
{
    QIcon icon;
    for (const int side : { 24, 32, 48, 64 })
        icon.addPixmap(QPixmap::fromImage(pictures::renderSymbol(n, side)));
    return icon;
}

} // namespace

Classe::Classe(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("La classe"));
    auto *layout = new QVBoxLayout(this);
    auto *spiegazione = new QLabel(tr("I bambini che scelgono il loro nome in «Chi gioca?», ciascuno con il suo "
                                      "simbolo. Chi è tolto dall'elenco tiene le sue partite."));
    spiegazione->setWordWrap(true);
    layout->addWidget(spiegazione);

    auto *centro = new QHBoxLayout;
    m_lista = new QListWidget;
    m_lista->setObjectName(QStringLiteral("elenco"));
    m_lista->setAccessibleName(tr("Bambini"));
    m_lista->setIconSize(QSize(32, 32));
    m_lista->setMinimumWidth(240);
    centro->addWidget(m_lista, 1);

    auto *destra = new QVBoxLayout;
    auto *campi = new QFormLayout;
    m_nome = new QLineEdit;
    m_nome->setObjectName(QStringLiteral("nome"));
    m_nome->setMaxLength(80);
    auto *etichettaNome = new QLabel(tr("&Nome:"));
    etichettaNome->setBuddy(m_nome);
    campi->addRow(etichettaNome, m_nome);
    m_simbolo = new QComboBox;
    m_simbolo->setObjectName(QStringLiteral("simbolo"));
    m_simbolo->setIconSize(QSize(32, 32));
    m_simbolo->setMaxVisibleItems(10);
    for (int n = 0; n < pictures::kSymbols; ++n)
        m_simbolo->addItem(symbolIcon(n), forms::symbolName(n));
    auto *etichettaSimbolo = new QLabel(tr("Si&mbolo:"));
    etichettaSimbolo->setBuddy(m_simbolo);
    campi->addRow(etichettaSimbolo, m_simbolo);
    destra->addLayout(campi);
    auto *aggiungi = new QPushButton(tr("Aggiungi un &bambino"));
    aggiungi->setObjectName(QStringLiteral("aggiungi"));
    m_togli = new QPushButton(tr("&Togli dall'elenco"));
    m_togli->setObjectName(QStringLiteral("togli"));
    m_su = new QPushButton(tr("S&u"));
    m_su->setObjectName(QStringLiteral("su"));
    m_giu = new QPushButton(tr("&Giù"));
    m_giu->setObjectName(QStringLiteral("giu"));
    destra->addWidget(aggiungi);
    destra->addWidget(m_togli);
    auto *ordine = new QHBoxLayout;
    ordine->addWidget(m_su);
    ordine->addWidget(m_giu);
    destra->addLayout(ordine);
    destra->addStretch();
    centro->addLayout(destra);
    layout->addLayout(centro, 1);

    m_problema = new QLabel;
    m_problema->setObjectName(QStringLiteral("problema"));
    m_problema->setWordWrap(true);
    // Plain text, so a problem description is shown literally and never parsed as markup.
    m_problema->setTextFormat(Qt::PlainText);
    m_problema->hide();
    layout->addWidget(m_problema);

    auto *bottoni = new QHBoxLayout;
    bottoni->addStretch();
    auto *annulla = new QPushButton(tr("&Annulla"));
    m_salva = new QPushButton(tr("&Salva"));
    m_salva->setObjectName(QStringLiteral("salva"));
    m_salva->setDefault(true);
    bottoni->addWidget(annulla);
    bottoni->addWidget(m_salva);
    layout->addLayout(bottoni);

    connect(m_lista, &QListWidget::currentRowChanged, this, &Classe::scelto);
    // textEdited fires only for typing, not for setText in scelto, so filling the field never
    // writes back. Each keystroke renames the entry and its list row at once.
    connect(m_nome, &QLineEdit::textEdited, this, [this](const QString &text) {
        const int row = m_lista->currentRow();
        if (row < 0 || row >= m_elenco.size())
            return;
        m_elenco[row].name = text;
        m_lista->item(row)->setText(text);
        aggiornaBottoni();
    });
    connect(m_simbolo, &QComboBox::currentIndexChanged, this, [this](int n) {
        const int row = m_lista->currentRow();
        // m_riempiendo is checked because scelto sets the index programmatically. Without it,
        // showing a child whose symbol was clamped would overwrite the stored symbol.
        if (m_riempiendo || row < 0 || row >= m_elenco.size() || n < 0)
            return;
        m_elenco[row].symbol = n;
        m_lista->item(row)->setIcon(symbolIcon(n));
    });
    connect(aggiungi, &QPushButton::clicked, this, &Classe::aggiungi);
    connect(m_togli, &QPushButton::clicked, this, &Classe::togli);
    connect(m_su, &QPushButton::clicked, this, [this] { sposta(-1); });
    connect(m_giu, &QPushButton::clicked, this, [this] { sposta(1); });
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_salva, &QPushButton::clicked, this, &Classe::salva);
    // Starts with nothing selected, so the name and symbol fields begin disabled until mostra
    // supplies a list.
    riempi(-1);
}

Classe::~Classe() = default;

void Classe::mostra(const QList<rt::Child> &list)
{
    m_elenco = list;
    // An empty list leaves no row selected; otherwise the first child is shown.
    riempi(list.isEmpty() ? -1 : 0);
}

void Classe::mostraProblema(rt::RecordsProblem problem)
{
    // The school's server not read: the list shown is this machine's copy, which may be
    // older than the server's.
    if (problem == rt::RecordsProblem::Unreachable)
        m_problema->setText(tr("Il server della scuola non risponde: è mostrato l'elenco letto l'ultima volta su questo "
                               "computer. Si potrà cambiare quando il server risponderà."));
    else if (rt::serverProblem(problem))
        m_problema->setText(tr("Il server della scuola %1. È mostrato l'elenco letto l'ultima volta su questo computer.")
                                    .arg(rt::recordsProblemText(problem)));
    else
        m_problema->setText(tr("L'elenco non si può leggere: l'archivio dei progressi %1.").arg(rt::recordsProblemText(problem)));
    m_problema->show();
    // Saving is blocked so that a list that could not be read is not overwritten by this partial
    // or older copy.
    m_salva->setEnabled(false);
}

void Classe::riempi(int current)
{
    // Clearing and refilling the widget emits currentRowChanged; the flag makes scelto ignore
    // those intermediate rows.
    m_riempiendo = true;
    m_lista->clear();
    for (const rt::Child &child : std::as_const(m_elenco)) {
        auto *item = new QListWidgetItem(symbolIcon(child.symbol), child.name);
        m_lista->addItem(item);
    }
    m_riempiendo = false;
    m_lista->setCurrentRow(current);
    // Called directly because setCurrentRow emits nothing when the row does not change, such as -1
    // after a clear.
    scelto(current);
}

void Classe::scelto(int row)
{
    if (m_riempiendo)
        return;
    const bool any = row >= 0 && row < m_elenco.size();
    m_riempiendo = true;
    m_nome->setText(any ? m_elenco[row].name : QString());
    // A stored symbol outside the catalogue is shown clamped to the nearest valid one. The entry
    // itself keeps its value until a new symbol is picked.
    m_simbolo->setCurrentIndex(any ? std::clamp(m_elenco[row].symbol, 0, pictures::kSymbols - 1) : -1);
    m_riempiendo = false;
    m_nome->setEnabled(any);
    m_simbolo->setEnabled(any);
    aggiornaBottoni();
}

void Classe::aggiornaBottoni()
{
    const int row = m_lista->currentRow();
    const bool any = row >= 0 && row < m_elenco.size();
    m_togli->setEnabled(any);
    m_su->setEnabled(any && row > 0);
    // Up is disabled on the first row and Down on the last; both are disabled when nothing is
    // selected.
    m_giu->setEnabled(any && row < m_elenco.size() - 1);
}

void Classe::aggiungi()
{
    // A new child gets the first symbol nobody has yet.
    int symbol = 0;
    for (int n = 0; n < pictures::kSymbols; ++n) {
        if (std::none_of(m_elenco.cbegin(), m_elenco.cend(), [n](const rt::Child &c) { return c.symbol == n; })) {
            symbol = n;
            break;
        }
        // Reached only while symbol n is taken. If every symbol is in use, the loop ends with the
        // list size modulo kSymbols, spreading repeats. If 0 and 2 are taken but 1 is free, the
        // break yields 1.
        symbol = int(m_elenco.size()) % pictures::kSymbols;
    }
    m_elenco.append({ QUuid::createUuid(), QString(), symbol });
    // The new child is selected, so its empty name field receives focus for typing.
    riempi(int(m_elenco.size()) - 1);
    m_nome->setFocus();
}

void Classe::togli()
{
    const int row = m_lista->currentRow();
    if (row < 0 || row >= m_elenco.size())
        return;
    m_elenco.removeAt(row);
    // Keeps the selection at the same position, or on the new last row. Removing row 2 of 3
    // selects row 1; removing the only child leaves -1.
    riempi(std::min(row, int(m_elenco.size()) - 1));
}

void Classe::sposta(int by)
{
    const int row = m_lista->currentRow();
    const int to = row + by;
    if (row < 0 || to < 0 || to >= m_elenco.size())
        return;
    m_elenco.swapItemsAt(row, to);
    // Rebuilds with the moved child still selected, so repeated Su/Giù presses keep moving the
    // same child.
    riempi(to);
}

void Classe::salva()
{
    // Every child needs a name to be found by.
    for (int i = 0; i < m_elenco.size(); ++i) {
        // A name of only spaces counts as empty.
        if (m_elenco[i].name.trimmed().isEmpty()) {
            m_problema->setText(tr("Ogni bambino ha bisogno di un nome."));
            m_problema->show();
            // Selecting the row runs scelto, which fills the name field before it takes focus.
            m_lista->setCurrentRow(i);
            m_nome->setFocus();
            return;
        }
    }
    // Disabled while the save is pending so a second press cannot start another save; the callback
    // turns it back on.
    m_salva->setEnabled(false);
    m_problema->hide();
    // The records answer later, possibly after the dialog is gone; the guard makes the callback do
    // nothing then.
    QPointer<Classe> self(this);
    rt::records().saveChildren(m_elenco, [self](rt::RecordsProblem problem) {
        if (!self)
            return;
        self->m_salva->setEnabled(true);
        // Not kept: the window stays open with the list as edited, to be saved again.
        if (problem != rt::RecordsProblem::None) {
            self->m_problema->setText(nonSalvato(problem));
            self->m_problema->show();
            return;
        }
        emit self->salvato();
        self->accept();
    });
}

QString Classe::nonSalvato(rt::RecordsProblem problem)
{
    switch (problem) {
    // Only NotAllowed and Unreachable get their own wording. Other problems are told apart as
    // school-server or local-archive ones, with the records' own description inserted.
    case rt::RecordsProblem::NotAllowed:
        return tr("L'elenco non è stato salvato: il server della scuola non permette a questo utente di cambiare la "
                  "classe (serve l'utente dell'insegnante). Le modifiche sono ancora qui.");
    case rt::RecordsProblem::Unreachable:
        return tr("L'elenco non è stato salvato: il server della scuola non risponde. Le modifiche sono ancora qui: si "
                  "possono salvare quando il server risponderà.");
    default:
        if (rt::serverProblem(problem))
            return tr("L'elenco non è stato salvato: il server della scuola %1. Le modifiche sono ancora qui.")
                    .arg(rt::recordsProblemText(problem));
        return tr("L'elenco non è stato salvato: l'archivio dei progressi %1.").arg(rt::recordsProblemText(problem));
    }
}

void Classe::apri(QWidget *parent, std::function<void(bool)> done)
{
    // If the parent is destroyed before the list arrives, the guarded pointer becomes null and the
    // dialog opens without a parent.
    QPointer<QWidget> over(parent);
    rt::records().children([over, done](const QList<rt::Child> &list, rt::RecordsProblem problem) {
        Classe window(over);
        // At least 600×460, larger if the layout asks for more.
        window.resize(window.sizeHint().expandedTo(QSize(600, 460)));
        window.mostra(list);
        // Saving over a list that could not be read would lose it.
        if (problem != rt::RecordsProblem::None && problem != rt::RecordsProblem::Missing)
            window.mostraProblema(problem);
        // exec runs modally inside the records' callback; the stack-allocated dialog is destroyed
        // when the callback returns.
        const bool kept = window.exec() == QDialog::Accepted;
        if (done)
            done(kept);
    });
}
