#pragma once

#include "runtime/platform/records/records.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QGridLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

namespace forms {
class RoundsChart;
class MediansChart;
} // namespace forms

// The grown-ups' view of what has been played on this machine: a period, the rounds per day,
// the median seconds per brick of each level, the grid of the chosen level's mistakes and the
// confusions they show, and a way to erase a period's records. Everything is read off the
// windows' thread; the window answers at once and fills in as the answer comes.
class Progressi : public QDialog
{
    Q_OBJECT
public:
    explicit Progressi(QWidget *parent = nullptr);
    ~Progressi() override;

    // The periods offered: the last 7 days, the last 30 days, everything.
    enum Periodo { Settimana, Mese, Tutto };
    // The first day of a period, as kept in the records (0 for everything).
    static qint64 primoGiorno(Periodo periodo, const QDate &oggi);

    // The confusions of the misses given, in words with their counts, one per line; the
    // others counted last.
    static QStringList confusioni(const QList<rt::Summary::Miss> &misses);

    // Asks again for the chosen period and level.
    void aggiorna();
    // The last answer shown.
    const rt::Summary &riassunto() const { return m_summary; }
    // With a school's server: the line about it, the events that reached it while the view is
    // open (newest first) and the children who missed the same target three times in a row.
    QString archivio() const;
    QStringList diretta() const;
    QStringList bloccati() const;
    // What the view says while it cannot follow the server live, and why.
    static QString direttaInterrotta(rt::RecordsProblem problem);
    // Who played a round, as the view names them: the child, else the machine and the login.
    static QString chi(const rt::LiveEvent &event);
    // Asked before a period is erased: true to go on. A test puts its own answer here.
    static std::function<bool(QWidget *parent, const QString &question)> conferma;

    // Opens the view over parent, modal.
    static void apri(QWidget *parent);

signals:
    // An answer has been shown.
    void aggiornato();
    // News from the school's server has been shown.
    void inDiretta();

private:
    void mostra(const rt::Summary &summary);
    void mostraGriglia(const rt::Summary &summary);
    void cancella();
    // Reads the class list again for the child filter.
    void leggiBambini();
    void mostraArchivio();
    void mostraDiretta(const QList<rt::LiveEvent> &events, const QList<rt::LiveEvent> &stuck);

    QComboBox *m_periodo = nullptr;
    QComboBox *m_livello = nullptr;
    QComboBox *m_bambino = nullptr;
    QLabel *m_stato = nullptr;
    forms::RoundsChart *m_giorni = nullptr;
    forms::MediansChart *m_mediane = nullptr;
    QWidget *m_griglia = nullptr;
    QGridLayout *m_celle = nullptr;
    QLabel *m_confusioni = nullptr;
    QPushButton *m_cancella = nullptr;
    QLabel *m_archivio = nullptr;
    QListWidget *m_diretta = nullptr;
    QLabel *m_bloccati = nullptr;
    // The figures read again a little after news, not at each of a burst.
    QTimer *m_rilettura = nullptr;
    rt::Summary m_summary;
    // Counts the questions asked, so that only the answer to the last one is shown.
    int m_domanda = 0;
};
