// The records at the scale of ten school years of one classroom machine: 300,000 rounds and
// about 9 million events. Fills a database of the program's own schema once (bulk inserts),
// then measures the grown-ups' view's first paint for each period and for one child of the
// class of 25 who played them, through the real records service and its reading thread, and
// the CSV export.
//
//   build/bench/bench_records /tmp/x/progressi.sqlite [rounds]
//
// The database is kept between runs: delete it to fill it again.
#include "open_view.h"
#include "forms/progressi.h"
#include "runtime/platform/records/recorder.h"
#include "runtime/platform/records/store.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUuid>

#include <cstdio>
#include <random>

namespace {

// Creates the schema through the program's own store, then bulk-inserts children, rounds and
// events on a separate raw connection, and finally builds the tally tables from them.
void fill(const QString &path, int rounds)
{
    {
        // The schema as the program makes it.
        rt::SqliteStore store(path, rt::SqliteStore::Mode::Write, QStringLiteral("schema"));
        // The store is closed at the end of this scope, before the raw connection opens the same
        // file.
        if (store.open() != rt::RecordsProblem::None)
            qFatal("cannot create %s", qPrintable(path));
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
    db.setDatabaseName(path);
    db.open();
    // Trades durability for speed during the bulk fill.
    QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous=OFF"));
    // One open transaction, committed and reopened every 20,000 rounds.
    db.transaction();
    QSqlQuery r(db), e(db);
    // Machine, user, voice and keyboard are constants. The 14 placeholders take, in order, the 14
    // values bound in the loop below, with knocks equal to the brick count.
    r.prepare(QStringLiteral("INSERT INTO rounds (no, id, machine, user, child, started, day, level, picture, columns, "
                             "rows, voice, keyboard, knocks, wrongs, play_ms, ended_at, ended) "
                             "VALUES (?, ?, 'aula-3', 'classe', ?, ?, ?, ?, ?, ?, ?, 1, 0, ?, ?, ?, ?, ?)"));
    // A class of 25, who play in turn.
    QStringList children;
    QSqlQuery c(db);
    c.prepare(QStringLiteral("INSERT INTO children (id, name, symbol, position) VALUES (?, ?, ?, ?)"));
    // symbol is i % 20, so children 21 to 25 reuse the symbols of children 1 to 5.
    for (int i = 0; i < 25; ++i) {
        children << QUuid::createUuid().toString(QUuid::WithoutBraces);
        for (const QVariant &v : { QVariant(children.last()), QVariant(QStringLiteral("Bambino %1").arg(i + 1)),
                                   QVariant(i % 20), QVariant(i) })
            c.addBindValue(v);
        c.exec();
    }
    e.prepare(QStringLiteral("INSERT INTO events (round, seq, ms, kind, target, answer) VALUES (?, ?, ?, ?, ?, ?)"));
    // The fixed seed repeats the same rounds on every fill; only the UUIDs and today's date
    // differ.
    std::mt19937 random(42);
    const qint64 today = QDate::currentDate().toJulianDay();
    const qint64 firstDay = today - 3650;
    // Columns × rows per level. Level 3 is 5 × 4 = 20 bricks.
    const int shapes[5][2] = { { 2, 2 }, { 3, 2 }, { 5, 4 }, { 7, 6 }, { 8, 7 } };
    // Weights out of 100 give an expected brick count of 0.1·4 + 0.15·6 + 0.45·20 + 0.2·42 +
    // 0.1·56 = 24.3.
    std::discrete_distribution<int> levelOf({ 10, 15, 45, 20, 10 });
    // "wall" takes three of the six slots, so about half the rounds end that way.
    const char *ends[] = { "wall", "wall", "wall", "new", "closed", "quit" };
    qint64 events = 0;
    for (int n = 1; n <= rounds; ++n) {
        // Spreads the rounds evenly over ten years ending today: 300,000 rounds over 3,650 days is
        // about 82 per day.
        const qint64 day = firstDay + qint64(n) * 3650 / rounds;
        // 2440588 is the Julian day of 1970-01-01, so this is Unix milliseconds at 08:00 plus n %
        // 400 minutes.
        const qint64 started = (day - 2440588) * 86400000LL + 8 * 3600000LL + (n % 400) * 60000;
        const int level = levelOf(random) + 1;
        // One round in three swaps columns and rows.
        const bool upright = random() % 3 == 0;
        const int columns = upright ? shapes[level - 1][1] : shapes[level - 1][0];
        const int rows = upright ? shapes[level - 1][0] : shapes[level - 1][1];
        const int bricks = columns * rows;
        qint64 ms = 0;
        int seq = 0, wrongs = 0;
        for (int k = 0; k < bricks; ++k) {
            // Targets are named as row letter plus column number: row 3, column 5 gives "C5".
            const int row = int(random() % unsigned(rows)) + 1, column = int(random() % unsigned(columns)) + 1;
            const QString target = QChar(QLatin1Char(char('A' + row - 1))) + QString::number(column);
            // About one wrong answer for four bricks (30 events a round on average, 24.3 bricks
            // and 5.7 wrong answers), most of them the classic confusions.
            while (random() % 100 < 19) {
                QString answer;
                // Case 0 swaps row and column (C5 becomes E3), case 1 goes one row up but never
                // above A, case 2 moves to the next column and wraps (5 of 5 becomes 1), and the
                // default is always H1. Each wrong answer repeats with 19% chance, about 0.235 per
                // brick.
                switch (random() % 4) {
                case 0:
                    answer = QChar(QLatin1Char(char('A' + column - 1))) + QString::number(row);
                    break;
                case 1:
                    answer = QChar(QLatin1Char(char('A' + std::max(0, row - 2)))) + QString::number(column);
                    break;
                case 2:
                    answer = QChar(QLatin1Char(char('A' + row - 1))) + QString::number(column % columns + 1);
                    break;
                default:
                    answer = QStringLiteral("H1");
                }
                // Wrong answers add 0.8 to 4.8 s, knocks add 1 to 7 s; the running total becomes
                // play_ms.
                ms += 800 + random() % 4000;
                for (const QVariant &v : { QVariant(n), QVariant(++seq), QVariant(ms), QVariant(QStringLiteral("wrong")),
                                           QVariant(target), QVariant(answer) })
                    e.addBindValue(v);
                e.exec();
                ++wrongs;
            }
            ms += 1000 + random() % 6000;
            for (const QVariant &v : { QVariant(n), QVariant(++seq), QVariant(ms), QVariant(QStringLiteral("knock")),
                                       QVariant(target), QVariant(target) })
                e.addBindValue(v);
            e.exec();
        }
        // seq has counted every event of the round, both wrong answers and knocks.
        events += seq;
        for (const QVariant &v :
             { QVariant(n), QVariant(QUuid::createUuid().toString(QUuid::WithoutBraces)),
               QVariant(children[n % children.size()]), QVariant(started), QVariant(day),
               QVariant(level), QVariant(int(random() % 10) + 1), QVariant(columns), QVariant(rows), QVariant(bricks),
               QVariant(wrongs), QVariant(ms), QVariant(started + ms), QVariant(QString::fromLatin1(ends[random() % 6])) })
            r.addBindValue(v);
        if (!r.exec())
            qFatal("%s", qPrintable(r.lastError().text()));
        // Bounds the transaction size and overwrites one progress line through \r.
        if (n % 20000 == 0) {
            db.commit();
            db.transaction();
            std::fprintf(stderr, "\r%d rounds, %lld events", n, events);
        }
    }
    // The tallies, as the writes of the game keep them.
    for (const char *tally : {
                 "INSERT INTO days SELECT day, level, count(*), max(columns), max(rows) FROM rounds GROUP BY day, level",
                 "INSERT INTO paces SELECT day, level, (play_ms + 50 * knocks) / (100 * knocks), count(*) FROM rounds "
                 "WHERE knocks > 0 AND ended IS NOT NULL GROUP BY 1, 2, 3",
                 "INSERT INTO paces_all SELECT level, pace, sum(n) FROM paces GROUP BY level, pace",
                 "INSERT INTO misses SELECT r.day, r.level, e.target, e.answer, count(*) FROM events e "
                 "JOIN rounds r ON r.no = e.round WHERE e.kind = 'wrong' GROUP BY 1, 2, 3, 4",
                 "INSERT INTO misses_all SELECT level, target, answer, sum(n) FROM misses GROUP BY 1, 2, 3",
                 "INSERT INTO child_days SELECT child, day, level, count(*), max(columns), max(rows) FROM rounds "
                 "GROUP BY child, day, level",
                 "INSERT INTO child_paces SELECT child, day, level, (play_ms + 50 * knocks) / (100 * knocks), count(*) "
                 "FROM rounds WHERE knocks > 0 AND ended IS NOT NULL GROUP BY 1, 2, 3, 4",
                 "INSERT INTO child_misses SELECT r.child, r.day, r.level, e.target, e.answer, count(*) FROM events e "
                 "JOIN rounds r ON r.no = e.round WHERE e.kind = 'wrong' GROUP BY 1, 2, 3, 4, 5" })
        if (!QSqlQuery(db).exec(QString::fromLatin1(tally)))
            qFatal("%s", tally);
    // Commits the tallies above. Their pace is play_ms per knock in tenths of a second, rounded:
    // 101,000 ms over 20 knocks gives (101,000 + 1,000) / 2,000 = 51.
    db.commit();
    // Folds any write-ahead log into the main file, so the size printed in main counts all the
    // data.
    QSqlQuery(db).exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    // Collects query-planner statistics over the filled tables.
    QSqlQuery(db).exec(QStringLiteral("ANALYZE"));
    db.close();
    std::fprintf(stderr, "\rfilled: %d rounds, %lld events\n", rounds, events);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_records DB [rounds]\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    // Rounds only matter when the database is missing; an existing file is used as it is.
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 300000;
    if (!QFileInfo::exists(path))
        fill(path, rounds);
    std::printf("database: %.0f MB\n", double(QFileInfo(path).size()) / 1e6);

    // The view as the grown-up opens it: the real records service, its reading thread, the
    // window shown and painted with the answer.
    rt::DesktopRecords records(path);
    // The view reads through this registered service; it is unregistered before shutdown.
    rt::setRecords(&records);
    // Six measurements: three periods, for the whole class and then for one child.
    for (const bool oneChild : { false, true })
    for (const int periodo : { Progressi::Settimana, Progressi::Mese, Progressi::Tutto }) {
        const ViewOpened opened = openView(periodo, oneChild, QSize(760, 560), 30000);
        std::printf("view, %s%s: first paint with the figures in %lld ms (%lld rounds)\n", periodName(periodo),
                    oneChild ? ", one child" : "", opened.ms, opened.rounds);
    }
    rt::setRecords(nullptr);
    records.shutdown();

    // What a click costs the windows' thread: an event handed to the recording thread (on a
    // file of its own), and how long the thread takes to commit each.
    {
        // A separate file keeps these writes out of the large database; it is removed, with its
        // -wal and -shm, at the end.
        const QString clicks = path + QStringLiteral(".clicks");
        rt::DesktopRecords recorder(clicks);
        rt::RoundStart start;
        start.id = QUuid::createUuid();
        start.level = 3;
        start.columns = 5;
        start.rows = 4;
        // The events below all belong to this round.
        recorder.beginRound(start);
        rt::RoundEvent event;
        event.round = start.id;
        event.target = QStringLiteral("C4");
        event.answer = QStringLiteral("B4");
        constexpr int kEvents = 500;
        QElapsedTimer clock;
        clock.start();
        for (int i = 1; i <= kEvents; ++i) {
            event.seq = i;
            event.ms = i;
            recorder.addEvent(event);
        }
        // Microseconds per addEvent on this thread: total nanoseconds / 1000 / 500.
        const double handed = double(clock.nsecsElapsed()) / 1000.0 / kEvents;
        rt::SqliteStore reader(clicks, rt::SqliteStore::Mode::Read, QStringLiteral("clicks"));
        // Polls every 20 ms through a separate read store until the first miss entry counts all
        // 500 events. The clock keeps running, so elapsed / 500 is the per-event time until all
        // are committed.
        while (reader.summarise({ 0, 3 }).misses.value(0).count < kEvents)
            QThread::msleep(20);
        std::printf("an event: %.1f us on the windows' thread; committed on the recording thread in %.1f ms each\n",
                    handed, double(clock.elapsed()) / kEvents);
        // Shut down before deleting the files it writes.
        recorder.shutdown();
        for (const char *end : { "", "-wal", "-shm" })
            QFile::remove(clicks + QLatin1String(end));
    }

    // The export, as --esporta-progressi makes it.
    const QString csv = path + QStringLiteral(".csv");
    {
        rt::SqliteStore store(path, rt::SqliteStore::Mode::Read, QStringLiteral("export"));
        QFile out(csv);
        out.open(QIODevice::WriteOnly);
        QElapsedTimer clock;
        clock.start();
        qint64 lines = 0;
        // exportCsv reports the number of lines written through the pointer.
        if (store.exportCsv(out, &lines) != rt::RecordsProblem::None)
            qFatal("export failed");
        out.close();
        const double seconds = double(clock.elapsed()) / 1000.0;
        std::printf("export: %lld lines in %.1f s, %.0f lines/s, %.0f MB\n", lines, seconds, double(lines) / seconds,
                    double(QFileInfo(csv).size()) / 1e6);
    }
    // Only the CSV is deleted; the database stays for the next run.
    QFile::remove(csv);
    return 0;
}
