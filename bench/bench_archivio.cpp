// The school's server at the scale of a school: 100 machines sending a lesson's events at once
// (each with its own file and sending thread, as the game has them), then the teacher's view
// over a school year of 300 children, for everyone and for one child. Run by bench/archivio.sh,
// which starts the server, fills the year and names the logins in GRAVICCHIO_GAME,
// GRAVICCHIO_TEACHER and GRAVICCHIO_ADMIN. With ARCHIVIO_ERASE=1 the teacher then erases it all.
#include "open_view.h"
#include "forms/progressi.h"
#include "runtime/platform/records/recorder.h"
#include "runtime/platform/records/server.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

// Runs three phases that share one read connection, `look`: a lesson of many machines sending at
// once, the teacher's view timed over what is on the server, then an optional erase. The arguments
// are the number of machines (default 100), the events each sends (default 40) and how many times
// each view is opened (default 1, never below 1).
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Each line as it is known, should a later step fail.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const QString game = qEnvironmentVariable("GRAVICCHIO_GAME");
    const QString teacher = qEnvironmentVariable("GRAVICCHIO_TEACHER");
    const QString admin = qEnvironmentVariable("GRAVICCHIO_ADMIN");
    const int writers = argc > 1 ? std::atoi(argv[1]) : 100;
    const int perWriter = argc > 2 ? std::atoi(argv[2]) : 40;
    // Each view opened so many times, the median told: a machine shared with others varies.
    const int views = std::max(1, argc > 3 ? std::atoi(argv[3]) : 1);
    if (game.isEmpty() || teacher.isEmpty())
        qFatal("run through bench/archivio.sh");

    QSqlDatabase look = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("look"));
    // The counting connection is opened with the connect options read for the admin login, apart
    // from the machines' own sending, so it sees only what the server has committed.
    look.setConnectOptions(rt::readServerAddress(admin).options);
    if (!look.open())
        qFatal("%s", qPrintable(look.lastError().text()));
    // Gives the first column of the first row as a number, or -1 when the query fails or returns
    // no row; a -1 stays below any expected count, so the waiting loop below keeps polling.
    const auto count = [&](const QString &sql) {
        QSqlQuery q(look);
        return q.exec(sql) && q.next() ? q.value(0).toLongLong() : -1;
    };
    // Taken before the lesson so that the rows already on the server are subtracted from what the
    // lesson adds.
    const qint64 before = count(QStringLiteral("SELECT count(*) FROM gravicchio.events"));

    // 1. A lesson: each machine a round, an answer every 400 to 800 ms, all at once.
    {
        QTemporaryDir dir;
        std::vector<std::unique_ptr<rt::DesktopRecords>> machines;
        std::vector<QUuid> rounds;
        std::vector<qint64> started;
        // Each machine gets its own SQLite file in the temporary directory and one round of level
        // 3 on a 5 x 4 wall; its start time is kept so that each event's ms is an offset from it.
        for (int w = 0; w < writers; ++w) {
            machines.push_back(std::make_unique<rt::DesktopRecords>(dir.filePath(QStringLiteral("m%1.sqlite").arg(w)), game));
            rt::RoundStart start;
            start.id = QUuid::createUuid();
            start.level = 3;
            start.columns = 5;
            start.rows = 4;
            started.push_back(QDateTime::currentMSecsSinceEpoch());
            machines.back()->beginRound(start);
            rounds.push_back(start.id);
        }
        std::vector<int> sent(size_t(writers), 0);
        std::vector<std::unique_ptr<QTimer>> clicks;
        int left = writers;
        QElapsedTimer lesson;
        lesson.start();
        for (int w = 0; w < writers; ++w) {
            clicks.push_back(std::make_unique<QTimer>());
            QTimer *t = clicks.back().get();
            // Spreads the machines over 400 to 799 ms so they do not click in step: w = 3 gives
            // 400 + 111 = 511 ms, and w = 11 gives 400 + 407 % 400 = 407 ms.
            t->setInterval(400 + (w * 37) % 400);
            // Captures the vectors, `left` and `app` by reference; they all live in this block,
            // past app.exec().
            QObject::connect(t, &QTimer::timeout, [&, w, t] {
                rt::RoundEvent e;
                e.round = rounds[size_t(w)];
                e.seq = ++sent[size_t(w)];
                e.ms = QDateTime::currentMSecsSinceEpoch() - started[size_t(w)];
                // Every third event is a knock that answers the target, and the others give a
                // wrong answer.
                e.knock = e.seq % 3 == 0;
                e.target = QStringLiteral("C4");
                e.answer = e.knock ? QStringLiteral("C4") : QStringLiteral("D3");
                machines[size_t(w)]->addEvent(e);
                // After its last event the machine's timer stops and its round ends; the last
                // machine to finish leaves the event loop.
                if (e.seq == perWriter) {
                    t->stop();
                    machines[size_t(w)]->endRound(rounds[size_t(w)], rt::RoundEnd::Wall);
                    if (--left == 0)
                        app.quit();
                }
            });
            t->start();
        }
        app.exec();
        // The return of app.exec() only means the events were handed to the machines, so the
        // server is polled every 50 ms, with pending events processed in between, until the
        // expected count arrives or 60 s pass.
        const qint64 expected = before + qint64(writers) * perWriter;
        QElapsedTimer wait;
        wait.start();
        while (count(QStringLiteral("SELECT count(*) FROM gravicchio.events")) < expected && wait.elapsed() < 60000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QThread::msleep(50);
        }
        // Timed after the wait, so the figure includes the last events reaching the server.
        std::printf("lesson: %d machines x %d events in %.1f s\n", writers, perWriter, lesson.elapsed() / 1000.0);
        for (auto &m : machines)
            m->shutdown();
        const qint64 events = count(QStringLiteral("SELECT count(*) FROM gravicchio.events")) - before;
        QStringList ids;
        for (const QUuid &r : rounds)
            ids << QLatin1Char('\'') + r.toString(QUuid::WithoutBraces) + QLatin1Char('\'');
        const QString these = ids.join(QLatin1Char(','));
        // Fewer distinct (round, seq) pairs than events would show doubles. `gaps` counts this
        // lesson's rounds whose row count or highest seq differs from perWriter: with 40, a round
        // of 39 rows counts, and so does one whose seq reaches 41.
        const qint64 distinct = count(QStringLiteral("SELECT count(DISTINCT (round, seq)) FROM gravicchio.events WHERE round IN (%1)").arg(these));
        const qint64 gaps = count(QStringLiteral("SELECT count(*) FROM (SELECT round FROM gravicchio.events WHERE round IN (%1) "
                                                 "GROUP BY round HAVING count(*) <> %2 OR max(seq) <> %2) g")
                                          .arg(these)
                                          .arg(perWriter));
        std::printf("events on the server: %lld of %lld (distinct %lld), rounds short or doubled: %lld\n", events,
                    qint64(writers) * perWriter, distinct, gaps);
        // Click to commit on the server: the server's commit stamp against the click's time.
        QSqlQuery q(look);
        // For each event, the server's received stamp in ms minus the click's wall time, which is
        // the round's start plus the event's offset.
        q.exec(QStringLiteral("SELECT (extract(epoch FROM e.received) * 1000)::bigint - (r.started + e.ms) FROM "
                              "gravicchio.events e JOIN gravicchio.rounds r ON r.id = e.round WHERE e.round IN (%1)")
                       .arg(these));
        std::vector<qint64> waits;
        while (q.next())
            waits.push_back(q.value(0).toLongLong());
        std::sort(waits.begin(), waits.end());
        // On the sorted waits, index size/2 is the median and min(size - 1, size x 0.99) the 99th
        // percentile: for 4000 waits these are indices 2000 and 3960.
        if (!waits.empty())
            std::printf("click to server commit: median %lld ms, p99 %lld ms, worst %lld ms\n",
                        waits[waits.size() / 2], waits[std::min(waits.size() - 1, size_t(double(waits.size()) * 0.99))],
                        waits.back());
    }

    // 2. The teacher's view over the school year already on the server.
    const qint64 rounds = count(QStringLiteral("SELECT count(*) FROM gravicchio.rounds"));
    std::printf("server: %lld rounds, %lld events\n", rounds, count(QStringLiteral("SELECT count(*) FROM gravicchio.events")));
    // The count includes this lesson's own rounds, so at most `writers` rounds means no school
    // year was loaded.
    if (rounds <= writers) {
        std::printf("no school year on the server: no view\n");
        return 0;
    }
    QTemporaryDir dir;
    rt::DesktopRecords records(dir.filePath(QStringLiteral("maestra.sqlite")), teacher);
    // The teacher's records are installed for the views, then cleared before they shut down.
    rt::setRecords(&records);
    // Six cases: each of the three periods, first for everyone and then for one child.
    for (const bool oneChild : { false, true })
    for (const int periodo : { Progressi::Settimana, Progressi::Mese, Progressi::Tutto }) {
        std::vector<qint64> times;
        qint64 shownRounds = 0;
        for (int run = 0; run < views; ++run) {
            const ViewOpened opened = openView(periodo, oneChild, QSize(760, 700), 60000);
            times.push_back(opened.ms);
            shownRounds = opened.rounds;
        }
        // The list is built before sorting so that it prints the runs in order; the median comes
        // from the sorted times, and the round count from the last run.
        QStringList each;
        for (const qint64 t : times)
            each << QString::number(t);
        std::sort(times.begin(), times.end());
        std::printf("teacher's view, %s%s: first paint with the figures in %lld ms (%lld rounds)%s\n",
                    periodName(periodo),
                    oneChild ? ", one child" : "", times[times.size() / 2], shownRounds,
                    views > 1 ? qPrintable(QStringLiteral("; median of %1: %2 ms").arg(views).arg(each.join(QLatin1String(", "))))
                              : "");
    }
    rt::setRecords(nullptr);
    records.shutdown();

    // 3. With ARCHIVIO_ERASE=1, the teacher erases everything at once: the whole school year.
    if (qEnvironmentVariableIntValue("ARCHIVIO_ERASE") == 1) {
        // The store uses the teacher's login, and the rounds left on the server are counted after
        // the erase whatever it returns.
        rt::ServerStore store(teacher, QStringLiteral("erase"));
        QElapsedTimer clock;
        clock.start();
        const rt::RecordsProblem problem = store.erase(0);
        std::printf("the teacher's erase of everything: %lld ms, %s; %lld rounds left\n", clock.elapsed(),
                    problem == rt::RecordsProblem::None ? "done" : qPrintable(store.detail()),
                    count(QStringLiteral("SELECT count(*) FROM gravicchio.rounds")));
    }
    return 0;
}
