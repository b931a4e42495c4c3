/*
 * Builds the grown-ups' progress dialog. The period, error level and child filters drive
 * aggiorna(), which asks rt::records() for a summary asynchronously. mostra() then spreads that
 * summary over a status line, two painted charts, a grid of misses per cell and four confusion
 * counts. Every asynchronous callback holds a QPointer and returns if the dialog has gone, and
 * summaries are matched to a request counter so a late reply never replaces a newer one. When a
 * school server is in use, the dialog also follows live events and the server's state, and each
 * burst of live events triggers one delayed re-read of the summary.
 */
#include "progressi.h"

#include "chigioca.h"
#include "classe.h"
#include "pictures/catalogue.h"

#include "board/board.h"
#include "board/confusioni.h"
#include "runtime/platform/records/store.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace forms {
namespace {

// The view's own colours on its own white ground, whatever the desktop's theme.
const QColor kViewGround(Qt::white);
const QColor kViewInk(0x20, 0x20, 0x20);
const QColor kGridLine(0xc8, 0xc8, 0xc8);
// Colour of the bars, and of the medians line and its dots.
const QColor kBar(0x2e, 0x6d, 0xb4);
// Miss colour: mostraGriglia blends cell backgrounds from white toward it.
const QColor kMiss(0xc0, 0x1c, 0x28);

// Sets the ground and ink in the widget's palette, and turns on autofill so Qt paints the Window
// colour behind the widget.
void useViewColours(QWidget *widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, kViewGround);
    palette.setColor(QPalette::WindowText, kViewInk);
    palette.setColor(QPalette::Text, kViewInk);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

// Rounds per day as bars; by month when the period is longer than two months.
class RoundsChart final : public QWidget
{
public:
    RoundsChart()
    {
        useViewColours(this);
        setMinimumSize(360, 150);
    }
    // days pairs a Julian day with its round count. fromDay is the period's first Julian day, or 0
    // for the whole archive; today is a Julian day too.
    void show(const QList<std::pair<qint64, int>> &days, qint64 fromDay, qint64 today)
    {
        m_bars.clear();
        // With no period start, the chart begins at the first entry of days, which is taken as the
        // earliest. With no days at all, it covers only today.
        const qint64 first = fromDay > 0 ? fromDay : (days.isEmpty() ? today : days.first().first);
        const QLocale locale;
        // Fewer than 62 days from first to today gives one bar per day, empty days included. For
        // example, the 30-day period has first = today − 29 and so 30 bars.
        if (today - first < 62) {
            std::map<qint64, int> byDay;
            for (const auto &[day, n] : days)
                byDay[day] = n;
            // byDay[d] inserts 0 for a day without rounds, so every day in the range gets a bar.
            for (qint64 d = first; d <= today; ++d)
                m_bars.append({ locale.toString(QDate::fromJulianDay(d), QStringLiteral("d/M")), byDay[d] });
        } else {
            std::map<int, int> byMonth;
            const QDate start = QDate::fromJulianDay(first), end = QDate::fromJulianDay(today);
            for (const auto &[day, n] : days) {
                const QDate date = QDate::fromJulianDay(day);
                // Months are numbered year × 12 + month − 1 so they keep counting across years:
                // March 2024 is 24290 and January 2025 is 24300.
                byMonth[date.year() * 12 + date.month() - 1] += n;
            }
            // Each label is month/two-digit year, taken from the same number: 24290 gives 24290 %
            // 12 + 1 = 3 and 24290 / 12 % 100 = 24, so "3/24".
            for (int m = start.year() * 12 + start.month() - 1; m <= end.year() * 12 + end.month() - 1; ++m)
                m_bars.append({ QStringLiteral("%1/%2").arg(m % 12 + 1).arg(m / 12 % 100, 2, 10, QLatin1Char('0')),
                                byMonth[m] });
        }
        // The accessible description lists only bars with rounds, so empty days are not read out.
        QStringList said;
        for (const auto &[label, n] : m_bars)
            if (n > 0)
                said << QStringLiteral("%1: %2").arg(label).arg(n);
        setAccessibleDescription(said.join(QStringLiteral(", ")));
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), kViewGround);
        const QFontMetrics fm(font());
        // The plot area leaves a left margin for four digits of the axis figure, two text lines at
        // the top for the title, and one line below for the day labels.
        const QRectF area = QRectF(rect()).adjusted(fm.horizontalAdvance(QStringLiteral("0000")) + 8, 2 * fm.height() + 4,
                                                     -8, -fm.height() - 6);
        p.setPen(kViewInk);
        p.drawText(QRectF(rect()).adjusted(8, 2, -8, 0), Qt::AlignLeft | Qt::AlignTop, QCoreApplication::translate("Progressi", "Partite al giorno"));
        // Starting at 1 keeps the height division below from dividing by zero when every bar is
        // empty; the same value labels the top of the axis.
        int most = 1;
        for (const auto &bar : m_bars)
            most = std::max(most, bar.second);
        p.setPen(kGridLine);
        p.drawLine(area.bottomLeft(), area.bottomRight());
        p.setPen(kViewInk);
        p.drawText(QRectF(0, area.top() - fm.height() / 2.0, area.left() - 4, fm.height()), Qt::AlignRight,
                   QString::number(most));
        p.drawText(QRectF(0, area.bottom() - fm.height() / 2.0, area.left() - 4, fm.height()), Qt::AlignRight,
                   QStringLiteral("0"));
        if (m_bars.isEmpty())
            return;
        // Worked out only after the empty check, so the slot width never divides by zero.
        const double step = area.width() / m_bars.size();
        // Each day's label centred under its bar, where it fits: clear of the axis's figures,
        // of the label before it and of the chart's edge.
        double free = area.left();
        const double gap = fm.horizontalAdvance(QLatin1Char(' '));
        for (int i = 0; i < m_bars.size(); ++i) {
            // Heights scale to the tallest bar: with most = 8, a bar of 2 on a 100-pixel area is
            // 25 pixels high.
            const double h = area.height() * m_bars[i].second / most;
            // Each bar fills 70% of its slot, with 15% left on each side.
            p.fillRect(QRectF(area.left() + i * step + step * 0.15, area.bottom() - h, step * 0.7, h), kBar);
            const double w = fm.horizontalAdvance(m_bars[i].first);
            const double left = area.left() + (i + 0.5) * step - w / 2;
            // A label is skipped if it would start before the end of the last drawn label plus a
            // space, or run past the right edge, so narrow slots get only every few labels.
            if (left >= free && left + w <= width() - 4) {
                p.drawText(QRectF(left, area.bottom() + 2, w, fm.height()), Qt::AlignLeft | Qt::AlignTop,
                           m_bars[i].first);
                free = left + w + gap;
            }
        }
    }

private:
    QList<std::pair<QString, int>> m_bars;
};

// The median seconds per brick of each level, as a line through the levels played.
class MediansChart final : public QWidget
{
public:
    MediansChart()
    {
        useViewColours(this);
        setMinimumSize(240, 150);
    }
    // medians holds levels 1 to 5 in order. A negative value marks a level with no median and is
    // left out of the description, the line and the dots.
    void show(const std::array<double, 5> &medians)
    {
        m_medians = medians;
        QStringList said;
        for (size_t l = 0; l < medians.size(); ++l)
            if (medians[l] >= 0)
                said << QCoreApplication::translate("Progressi", "livello %1: %2 s").arg(l + 1).arg(QLocale().toString(medians[l], 'f', 1));
        setAccessibleDescription(said.join(QStringLiteral(", ")));
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), kViewGround);
        const QFontMetrics fm(font());
        const QRectF area = QRectF(rect()).adjusted(fm.horizontalAdvance(QStringLiteral("000")) + 8, 2 * fm.height() + 4,
                                                     -16, -fm.height() - 6);
        p.setPen(kViewInk);
        p.drawText(QRectF(rect()).adjusted(8, 2, -8, 0), Qt::AlignLeft | Qt::AlignTop,
                   QCoreApplication::translate("Progressi", "Secondi per mattone (mediana)"));
        // The scale starts at 1 second so short or missing medians still give a usable axis. The
        // top is rounded up to whole seconds: a longest median of 3.2 s gives a top of 4.
        double most = 1;
        for (const double m : m_medians)
            most = std::max(most, m);
        most = std::ceil(most);
        p.setPen(kGridLine);
        p.drawLine(area.bottomLeft(), area.bottomRight());
        p.setPen(kViewInk);
        p.drawText(QRectF(0, area.top() - fm.height() / 2.0, area.left() - 4, fm.height()), Qt::AlignRight,
                   QString::number(most));
        // Five levels over four intervals: level 1 sits on the left edge of the area and level 5
        // on the right edge.
        const double step = area.width() / 4;
        QPainterPath line;
        // The first level with a median starts the path and later ones extend it, so a gap in the
        // levels is bridged by a straight segment between the levels on each side.
        bool started = false;
        for (int l = 0; l < 5; ++l) {
            const double x = area.left() + l * step;
            // Every level gets its number under the axis, whether or not it has a median.
            p.drawText(QRectF(x - 20, area.bottom() + 2, 40, fm.height()), Qt::AlignHCenter, QString::number(l + 1));
            if (m_medians[size_t(l)] < 0)
                continue;
            const QPointF point(x, area.bottom() - area.height() * m_medians[size_t(l)] / most);
            if (started)
                line.lineTo(point);
            else
                line.moveTo(point);
            started = true;
        }
        p.setPen(QPen(kBar, 2.5));
        p.drawPath(line);
        p.setBrush(kBar);
        // Dots are drawn after the line, so they sit on top of it.
        for (int l = 0; l < 5; ++l)
            if (m_medians[size_t(l)] >= 0)
                p.drawEllipse(QPointF(area.left() + l * step, area.bottom() - area.height() * m_medians[size_t(l)] / most),
                              3.5, 3.5);
    }

private:
    // Every level counts as having no median until show() is called.
    std::array<double, 5> m_medians { -1, -1, -1, -1, -1 };
};

} // namespace forms

// The confirmation is a replaceable function object. The default asks with a question box whose
// default button is cancel, and returns true only when the destructive button was clicked, so
// closing the box counts as no.
std::function<bool(QWidget *, const QString &)> Progressi::conferma = [](QWidget *parent, const QString &question) {
    QMessageBox box(QMessageBox::Question, Progressi::tr("Progressi"), question, QMessageBox::NoButton, parent);
    QPushButton *yes = box.addButton(Progressi::tr("Cancella"), QMessageBox::DestructiveRole);
    box.setDefaultButton(box.addButton(Progressi::tr("Annulla"), QMessageBox::RejectRole));
    box.exec();
    return box.clickedButton() == yes;
};

Progressi::Progressi(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Progressi"));
    auto *layout = new QVBoxLayout(this);
    auto *scelte = new QHBoxLayout;
    auto *etichettaPeriodo = new QLabel(tr("&Periodo:"));
    m_periodo = new QComboBox;
    // The item order has to follow the Periodo values, because indexes are cast to Periodo
    // elsewhere; Mese is the starting choice.
    m_periodo->addItems({ tr("Ultimi 7 giorni"), tr("Ultimi 30 giorni"), tr("Tutto") });
    m_periodo->setCurrentIndex(Mese);
    etichettaPeriodo->setBuddy(m_periodo);
    auto *etichettaLivello = new QLabel(tr("&Livello degli errori:"));
    m_livello = new QComboBox;
    for (int l = 1; l <= 5; ++l)
        m_livello->addItem(QString::number(l));
    // Starts on level 3; the level is always the combo index plus one.
    m_livello->setCurrentIndex(2);
    etichettaLivello->setBuddy(m_livello);
    scelte->addWidget(etichettaPeriodo);
    scelte->addWidget(m_periodo);
    scelte->addSpacing(16);
    scelte->addWidget(etichettaLivello);
    scelte->addWidget(m_livello);
    scelte->addSpacing(16);
    // One child's rounds, or everyone's; the class list edited beside it.
    auto *etichettaBambino = new QLabel(tr("&Bambino:"));
    m_bambino = new QComboBox;
    m_bambino->setObjectName(QStringLiteral("bambino"));
    m_bambino->setIconSize(QSize(24, 24));
    m_bambino->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Item 0, everyone, carries no data, so it sends no child filter. leggiBambini keeps this item
    // and replaces only the ones after it.
    m_bambino->addItem(tr("Tutti"));
    etichettaBambino->setBuddy(m_bambino);
    scelte->addWidget(etichettaBambino);
    scelte->addWidget(m_bambino);
    scelte->addStretch();
    layout->addLayout(scelte);

    m_stato = new QLabel;
    m_stato->setWordWrap(true);
    m_stato->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_stato);

    // The school's server's widgets, laid out below (made here, the figures' after them).
    m_archivio = new QLabel(this);
    m_archivio->setWordWrap(true);
    m_archivio->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *etichettaDiretta = new QLabel(tr("In &diretta (ogni computer della scuola):"), this);
    m_diretta = new QListWidget(this);
    m_diretta->setAccessibleName(tr("In diretta"));
    m_diretta->setMinimumHeight(90);
    etichettaDiretta->setBuddy(m_diretta);
    m_bloccati = new QLabel(this);
    m_bloccati->setWordWrap(true);
    m_bloccati->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_bloccati->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *grafici = new QHBoxLayout;
    m_giorni = new forms::RoundsChart;
    m_giorni->setAccessibleName(tr("Partite al giorno"));
    m_mediane = new forms::MediansChart;
    m_mediane->setAccessibleName(tr("Secondi per mattone (mediana)"));
    grafici->addWidget(m_giorni, 3);
    grafici->addWidget(m_mediane, 2);
    layout->addLayout(grafici);

    auto *errori = new QHBoxLayout;
    auto *colonnaGriglia = new QVBoxLayout;
    colonnaGriglia->addWidget(new QLabel(tr("Errori per casella (il bersaglio mancato):")));
    m_griglia = new QWidget;
    forms::useViewColours(m_griglia);
    m_griglia->setAccessibleName(tr("Errori per casella"));
    m_celle = new QGridLayout(m_griglia);
    m_celle->setSpacing(2);
    colonnaGriglia->addWidget(m_griglia);
    colonnaGriglia->addStretch();
    errori->addLayout(colonnaGriglia);
    auto *colonnaConfusioni = new QVBoxLayout;
    colonnaConfusioni->addWidget(new QLabel(tr("Gli errori, in parole:")));
    m_confusioni = new QLabel;
    m_confusioni->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_confusioni->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    colonnaConfusioni->addWidget(m_confusioni);
    colonnaConfusioni->addStretch();
    errori->addLayout(colonnaConfusioni, 1);
    layout->addLayout(errori, 1);

    // The school's server: when this machine last reached it, and what reaches it live.
    layout->addWidget(m_archivio);
    auto *vivo = new QHBoxLayout;
    auto *colonnaDiretta = new QVBoxLayout;
    colonnaDiretta->addWidget(etichettaDiretta);
    colonnaDiretta->addWidget(m_diretta);
    vivo->addLayout(colonnaDiretta, 3);
    vivo->addWidget(m_bloccati, 2);
    layout->addLayout(vivo);
    // Single-shot 3-second timer: a burst of live events leads to one summary re-read when it
    // expires, not one per batch.
    m_rilettura = new QTimer(this);
    m_rilettura->setSingleShot(true);
    m_rilettura->setInterval(3000);
    connect(m_rilettura, &QTimer::timeout, this, &Progressi::aggiorna);
    // Read once, when the dialog is built. Without a server, the server widgets stay hidden and
    // nothing is followed.
    const bool archivio = rt::records().serverState().used;
    m_archivio->setVisible(archivio);
    etichettaDiretta->setVisible(archivio);
    m_diretta->setVisible(archivio);
    m_bloccati->setVisible(archivio);
    if (archivio) {
        mostraArchivio();
        // Empty lists put the "no child stuck" text up before any live news arrives.
        mostraDiretta({}, {});
        // Both follow callbacks check this pointer first and do nothing once the dialog has been
        // destroyed.
        QPointer<Progressi> self(this);
        rt::records().follow(
                this,
                [self](const QList<rt::LiveEvent> &events, const QList<rt::LiveEvent> &stuck) {
                    if (self)
                        self->mostraDiretta(events, stuck);
                },
                [self] {
                    if (self)
                        self->mostraArchivio();
                });
    }

    auto *bottoni = new QHBoxLayout;
    m_cancella = new QPushButton(tr("Ca&ncella i dati del periodo…"));
    auto *chiudi = new QPushButton(tr("&Chiudi"));
    bottoni->addWidget(m_cancella);
    auto *classe = new QPushButton(tr("La cl&asse…"));
    classe->setObjectName(QStringLiteral("classe"));
    bottoni->addWidget(classe);
    bottoni->addStretch();
    bottoni->addWidget(chiudi);
    layout->addLayout(bottoni);

    connect(m_periodo, &QComboBox::currentIndexChanged, this, &Progressi::aggiorna);
    connect(m_livello, &QComboBox::currentIndexChanged, this, &Progressi::aggiorna);
    connect(m_bambino, &QComboBox::currentIndexChanged, this, &Progressi::aggiorna);
    // After the class list is edited and kept, the child choices are read again.
    connect(classe, &QPushButton::clicked, this, [this] {
        QPointer<Progressi> self(this);
        Classe::apri(this, [self](bool kept) {
            if (self && kept)
                self->leggiBambini();
        });
    });
    leggiBambini();
    connect(m_cancella, &QPushButton::clicked, this, &Progressi::cancella);
    connect(chiudi, &QPushButton::clicked, this, &QDialog::accept);
    // First read with the starting filters; the status line shows the reading message until the
    // reply arrives.
    aggiorna();
}

Progressi::~Progressi() = default;

// Julian day of the period's first day, today included: the week is today and the six days before
// it, the month 30 days. Tutto gives 0, which the chart treats as having no start.
qint64 Progressi::primoGiorno(Periodo periodo, const QDate &oggi)
{
    switch (periodo) {
    case Settimana:
        return oggi.toJulianDay() - 6;
    case Mese:
        return oggi.toJulianDay() - 29;
    case Tutto:
        break;
    }
    return 0;
}

QStringList Progressi::confusioni(const QList<rt::Summary::Miss> &misses)
{
    // One counter for each of the four confusion kinds, indexed by the kind board::confusioneDi
    // gives for each miss and weighted by the miss's count.
    std::array<qint64, 4> n {};
    for (const rt::Summary::Miss &miss : misses)
        n[size_t(board::confusioneDi(miss.target.toStdString(), miss.answer.toStdString()))] += miss.count;
    using C = board::Confusione;
    // Once is said in words of its own: "una volta", not "1 volte".
    const auto volte = [&n](C confusione, const QString &una, const QString &piu) {
        const qint64 count = n[size_t(confusione)];
        return count == 1 ? una : piu.arg(count);
    };
    // Always four lines in a fixed order, including kinds never seen, which get the plural wording
    // with 0.
    return {
        volte(C::Scambio, tr("scambia righe e colonne: una volta"), tr("scambia righe e colonne: %1 volte")),
        volte(C::UnaRiga, tr("sbaglia di una riga: una volta"), tr("sbaglia di una riga: %1 volte")),
        volte(C::UnaColonna, tr("sbaglia di una colonna: una volta"), tr("sbaglia di una colonna: %1 volte")),
        volte(C::Altro, tr("altri errori: una volta"), tr("altri errori: %1 volte")),
    };
}

void Progressi::aggiorna()
{
    rt::SummaryQuery query;
    query.fromDay = primoGiorno(Periodo(m_periodo->currentIndex()), QDate::currentDate());
    query.level = m_livello->currentIndex() + 1;
    query.child = m_bambino->currentData().toString();
    // Each request gets a new number, and only the reply to the latest one is shown. Re-reads
    // started by the timer leave the old status text up.
    const int domanda = ++m_domanda;
    // Read again after news from the school's server, the figures stay up meanwhile.
    if (!m_rilettura || sender() != m_rilettura)
        m_stato->setText(tr("Lettura dei progressi…"));
    QPointer<Progressi> self(this);
    rt::records().summarise(query, [self, domanda](const rt::Summary &summary) {
        if (self && domanda == self->m_domanda)
            self->mostra(summary);
    });
}

void Progressi::leggiBambini()
{
    QPointer<Progressi> self(this);
    // The reply gives the children and any problem reaching them; a server problem leaves the
    // local list and sets the note below.
    rt::records().children([self](const QList<rt::Child> &list, rt::RecordsProblem problem) {
        if (!self)
            return;
        QComboBox *box = self->m_bambino;
        // The school's server out of reach: the children are those of the list last read.
        const QString nota = rt::serverProblem(problem)
                ? tr("L'elenco dei bambini non si può leggere dal server della scuola: è mostrato quello letto "
                     "l'ultima volta su questo computer.")
                : QString();
        box->setToolTip(nota);
        box->setAccessibleDescription(nota);
        // Remembers the chosen child's id, so the choice survives the refill.
        const QString chosen = box->currentData().toString();
        {
            // Signals are blocked while items change, so the removals and additions do not each
            // trigger aggiorna.
            const QSignalBlocker quiet(box);
            while (box->count() > 1)
                box->removeItem(1);
            for (const rt::Child &child : list) {
                QIcon icon;
                // The icon holds a 24-pixel and a 48-pixel picture, and Qt uses the one closer to
                // the size it draws.
                icon.addPixmap(QPixmap::fromImage(pictures::renderSymbol(child.symbol, 24)));
                icon.addPixmap(QPixmap::fromImage(pictures::renderSymbol(child.symbol, 48)));
                // The item's data is the child's id without braces; aggiorna sends it as the child
                // filter.
                box->addItem(icon, child.name, child.id.toString(QUuid::WithoutBraces));
            }
            // findData gives -1 when the child is no longer listed, and max turns that into item
            // 0, everyone.
            box->setCurrentIndex(std::max(0, box->findData(chosen)));
        }
        // A child taken off the list: everyone's rounds again.
        if (box->currentData().toString() != chosen)
            self->aggiorna();
    });
}

void Progressi::mostra(const rt::Summary &summary)
{
    m_summary = summary;
    const qint64 oggi = QDate::currentDate().toJulianDay();
    const qint64 primo = primoGiorno(Periodo(m_periodo->currentIndex()), QDate::currentDate());
    // Four cases: read but new rounds cannot be written; read; no archive yet; and a read error,
    // worded for the school server when one is used, or else for the local file.
    if (summary.problem == rt::RecordsProblem::None && summary.writing != rt::RecordsProblem::None)
        m_stato->setText(tr("Partite nel periodo: %1. Le nuove partite non si possono registrare: l'archivio «%2» %3.")
                                 .arg(summary.rounds)
                                 .arg(QDir::toNativeSeparators(rt::progressiFile()), rt::recordsProblemText(summary.writing)));
    else if (summary.problem == rt::RecordsProblem::None)
        m_stato->setText(tr("Partite nel periodo: %1.").arg(summary.rounds));
    else if (summary.problem == rt::RecordsProblem::Missing)
        m_stato->setText(tr("Nessuna partita registrata finora su questo computer."));
    else if (const rt::ServerState server = rt::records().serverState(); server.used)
        m_stato->setText(tr("I progressi non si possono leggere: il server della scuola «%1» %2.")
                                 .arg(server.shown, rt::recordsProblemText(summary.problem)));
    else
        m_stato->setText(tr("I progressi non si possono leggere: l'archivio «%1» %2.")
                                 .arg(QDir::toNativeSeparators(rt::progressiFile()),
                                      rt::recordsProblemText(summary.problem)));
    // Erasing is offered only when the summary was read and the period has rounds.
    m_cancella->setEnabled(summary.problem == rt::RecordsProblem::None && summary.rounds > 0);
    m_giorni->show(summary.roundsPerDay, primo, oggi);
    m_mediane->show(summary.medianSecondsPerBrick);
    mostraGriglia(summary);
    m_confusioni->setText(confusioni(summary.misses).join(QLatin1Char('\n')));
    emit aggiornato();
}

void Progressi::mostraGriglia(const rt::Summary &summary)
{
    // Deletes every earlier label and layout item before the grid is rebuilt; takeAt(0) gives null
    // once the layout is empty.
    while (QLayoutItem *item = m_celle->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The chosen level's wall; without rounds of it, its square of the longer side.
    const int livello = m_livello->currentIndex() + 1;
    const board::Lati lati = board::latiPer(livello);
    // The summary's dimensions are used when present; otherwise the level's longer side is used
    // for both. Rows are capped at the number of row letters.
    const int colonne = summary.columns > 0 ? summary.columns : lati.lungo;
    const int righe = std::min(summary.rows > 0 ? summary.rows : lati.lungo, int(board::Lettere.size()));
    std::map<QString, qint64> perCasella;
    qint64 most = 0;
    // Sums misses per target cell and tracks the largest total in the same pass.
    for (const rt::Summary::Miss &miss : summary.misses)
        most = std::max(most, perCasella[miss.target] += miss.count);
    for (int c = 1; c <= colonne; ++c) {
        auto *numero = new QLabel(QString::number(c));
        numero->setAlignment(Qt::AlignCenter);
        numero->setAccessibleName(QCoreApplication::translate("Form1", "colonna %1").arg(c));
        m_celle->addWidget(numero, 0, c);
    }
    for (int r = 1; r <= righe; ++r) {
        const QString lettera(QChar(board::Lettere[size_t(r - 1)]));
        auto *riga = new QLabel(lettera);
        riga->setAlignment(Qt::AlignCenter);
        riga->setAccessibleName(QCoreApplication::translate("Form1", "riga %1").arg(lettera));
        m_celle->addWidget(riga, r, 0);
        for (int c = 1; c <= colonne; ++c) {
            const QString tag = QString::fromStdString(board::tagFor(r, c));
            // count() is checked first so empty cells do not add entries to the map.
            const qint64 n = perCasella.count(tag) ? perCasella[tag] : 0;
            auto *cella = new QLabel(n > 0 ? QString::number(n) : QString());
            cella->setObjectName(QStringLiteral("cella_") + tag);
            cella->setAlignment(Qt::AlignCenter);
            cella->setMinimumSize(36, 30);
            // White for none, the miss colour at full strength for the most missed.
            const double strength = most > 0 ? 0.15 + 0.85 * double(n) / double(most) : 0;
            // Each channel moves from white toward the miss colour in proportion to strength.
            const QColor fill = n == 0 ? forms::kViewGround
                                       : QColor::fromRgbF(1 - strength * (1 - forms::kMiss.redF()),
                                                          1 - strength * (1 - forms::kMiss.greenF()),
                                                          1 - strength * (1 - forms::kMiss.blueF()));
            // Past 0.55 strength the text turns white so it stays readable on the darker fills.
            const QColor text = strength > 0.55 ? QColor(Qt::white) : forms::kViewInk;
            cella->setStyleSheet(QStringLiteral("background: %1; color: %2; border: 1px solid %3;")
                                         .arg(fill.name(), text.name(), forms::kGridLine.name()));
            // Accessible names spell out the count, with separate wording for none and for one.
            cella->setAccessibleName(n == 0   ? tr("%1: nessun errore").arg(tag)
                                     : n == 1 ? tr("%1: 1 errore").arg(tag)
                                              : tr("%1: %2 errori").arg(tag).arg(n));
            m_celle->addWidget(cella, r, c);
        }
    }
}

QString Progressi::archivio() const
{
    return m_archivio->text();
}

QStringList Progressi::diretta() const
{
    QStringList lines;
    for (int i = 0; i < m_diretta->count(); ++i)
        lines << m_diretta->item(i)->text();
    return lines;
}

QStringList Progressi::bloccati() const
{
    // Read from the property set in mostraDiretta, so the heading line of the label's text is not
    // included.
    return m_bloccati->property("bloccati").toStringList();
}

QString Progressi::chi(const rt::LiveEvent &event)
{
    // Uses the child's name when the event has one; otherwise it uses the machine and the user.
    if (!event.child.isEmpty())
        return event.child;
    return tr("%1 (%2)").arg(event.machine, event.user);
}

void Progressi::mostraArchivio()
{
    const rt::ServerState server = rt::records().serverState();
    const QLocale locale;
    // A reach time of 0 or less reads as never.
    const QString quando = server.reachedMs > 0
            ? locale.toString(QDateTime::fromMSecsSinceEpoch(server.reachedMs), QLocale::ShortFormat)
            : tr("mai");
    QString testo = tr("Server della scuola: «%1». Questo computer l'ha raggiunto l'ultima volta: %2.")
                            .arg(server.shown, quando);
    // A negative waiting count adds nothing about the queue.
    if (server.waiting > 0)
        testo += QLatin1Char(' ') + tr("Eventi in attesa di invio: %1.").arg(server.waiting);
    else if (server.waiting == 0)
        testo += QLatin1Char(' ') + tr("Nessun evento in attesa di invio.");
    if (server.problem != rt::RecordsProblem::None)
        testo += QLatin1Char(' ') + tr("L'ultimo invio non è riuscito: il server %1.").arg(rt::recordsProblemText(server.problem));
    if (server.following != rt::RecordsProblem::None)
        testo += QLatin1Char(' ') + direttaInterrotta(server.following);
    m_archivio->setText(testo);
}

QString Progressi::direttaInterrotta(rt::RecordsProblem problem)
{
    return tr("La diretta è interrotta: il server %1. Si riprova da soli; gli eventi arrivati intanto saranno "
              "mostrati al ritorno.")
            .arg(rt::recordsProblemText(problem));
}

void Progressi::mostraDiretta(const QList<rt::LiveEvent> &events, const QList<rt::LiveEvent> &stuck)
{
    const QLocale locale;
    // Each event is inserted at row 0, so the newest batch sits on top and, within a batch, the
    // last event ends up first.
    for (const rt::LiveEvent &e : events) {
        const QString ora = locale.toString(QDateTime::fromMSecsSinceEpoch(e.receivedMs).time(), QStringLiteral("HH:mm:ss"));
        const QString fatto = e.knock ? tr("%1 — %2: abbattuto %3").arg(ora, chi(e), e.target)
                                      : tr("%1 — %2: %3 invece di %4").arg(ora, chi(e), e.answer, e.target);
        m_diretta->insertItem(0, fatto);
    }
    // Keeps at most 200 lines, dropping the oldest from the bottom.
    while (m_diretta->count() > 200)
        delete m_diretta->takeItem(m_diretta->count() - 1);
    QStringList bloccati;
    for (const rt::LiveEvent &e : stuck)
        bloccati << tr("%1 ha mancato %2 per %3 volte di seguito").arg(chi(e), e.target).arg(e.streak);
    // The bare lines are kept in a property so bloccati() can return them without the heading.
    m_bloccati->setProperty("bloccati", bloccati);
    m_bloccati->setText(bloccati.isEmpty() ? tr("Nessun bambino è bloccato ora.")
                                           : tr("Da aiutare ora:") + QLatin1Char('\n') + bloccati.join(QLatin1Char('\n')));
    m_bloccati->setAccessibleName(m_bloccati->text());
    // Starts the re-read timer only when it is idle, so further events within the 3 seconds do not
    // push the re-read back.
    if (!events.isEmpty() && !m_rilettura->isActive())
        m_rilettura->start();
    // Emitted on every call, even when the batch is empty.
    emit inDiretta();
}

void Progressi::cancella()
{
    const auto periodo = Periodo(m_periodo->currentIndex());
    // The question depends on whether a server is used and whether the whole archive or one period
    // is meant; the period's name is quoted from the combo.
    const QString domanda = rt::records().serverState().used
            ? (periodo == Tutto ? tr("Cancellare dal server tutte le partite della scuola, di ogni computer? Non si "
                                     "possono recuperare.")
                                : tr("Cancellare dal server le partite della scuola del periodo «%1», di ogni computer? "
                                     "Non si possono recuperare.")
                                          .arg(m_periodo->currentText()))
            : periodo == Tutto
            ? tr("Cancellare tutte le partite registrate su questo computer? Non si possono recuperare.")
            : tr("Cancellare le partite del periodo «%1»? Non si possono recuperare.").arg(m_periodo->currentText());
    if (!conferma(this, domanda))
        return;
    // Stays disabled while the erase runs, and after a failure, until a later mostra() finds
    // rounds again.
    m_cancella->setEnabled(false);
    QPointer<Progressi> self(this);
    // Erases from the period's first day, or 0 for everything. On success the summary is read
    // again; on failure the status line says why.
    rt::records().erase(primoGiorno(periodo, QDate::currentDate()), [self](rt::RecordsProblem problem) {
        if (!self)
            return;
        if (problem != rt::RecordsProblem::None)
            self->m_stato->setText(tr("Le partite non sono state cancellate: l'archivio dei progressi %1.")
                                           .arg(rt::recordsProblemText(problem)));
        else
            self->aggiorna();
    });
}

void Progressi::apri(QWidget *parent)
{
    Progressi view(parent);
    // At least 760 by 560, or larger if the contents ask for more.
    view.resize(view.sizeHint().expandedTo(QSize(760, 560)));
    view.exec();
}
