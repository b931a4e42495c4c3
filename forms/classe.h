#pragma once

#include "runtime/platform/records/records.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The class list, edited by the grown-ups: children added, renamed, given a symbol, taken
// off the list (their rounds stay) and put in order. Kept with the records when saved.
class Classe : public QDialog
{
    Q_OBJECT
public:
    explicit Classe(QWidget *parent = nullptr);
    ~Classe() override;

    // The list as edited so far.
    QList<rt::Child> elenco() const { return m_elenco; }
    // Shows list to edit.
    void mostra(const QList<rt::Child> &list);
    // The list could not be read: said, and nothing can be saved over it. With a school's
    // server out of reach, the list shown is the one last read on this machine.
    void mostraProblema(rt::RecordsProblem problem);
    // Why the list was not kept, in words; the text under the list after a failed Salva.
    static QString nonSalvato(rt::RecordsProblem problem);

    // Opens the window over parent, modal, once the list is read; done(true) when a new list
    // was kept.
    static void apri(QWidget *parent, std::function<void(bool)> done = {});

signals:
    // The list was kept.
    void salvato();

private:
    void riempi(int current);
    void scelto(int row);
    void aggiungi();
    void togli();
    void sposta(int by);
    void salva();
    void aggiornaBottoni();

    QList<rt::Child> m_elenco;
    QListWidget *m_lista = nullptr;
    QLineEdit *m_nome = nullptr;
    QComboBox *m_simbolo = nullptr;
    QPushButton *m_togli = nullptr;
    QPushButton *m_su = nullptr;
    QPushButton *m_giu = nullptr;
    QPushButton *m_salva = nullptr;
    QLabel *m_problema = nullptr;
    bool m_riempiendo = false;
};
