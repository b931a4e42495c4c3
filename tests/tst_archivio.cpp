// The school's server: connection strings, the outbox sent exactly once, what the game's role
// may do there, names of every kind kept exactly, one class list for every machine, and the
// teacher's view following the class live, connections to the server made anew when cut and
// let go when idle. Run by archivio.sh, which starts a PostgreSQL server of its own and names
// its logins in GRAVICCHIO_GAME, GRAVICCHIO_TEACHER and GRAVICCHIO_ADMIN (connection strings).
#include "forms/classe.h"
#include "forms/progressi.h"
#include "runtime/platform/records/recorder.h"
#include "runtime/platform/records/server.h"
#include "runtime/platform/records/store.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QScopeGuard>
#include <QSet>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

Q_DECLARE_METATYPE(rt::RecordsProblem)

namespace {

QString game()
{
    return qEnvironmentVariable("GRAVICCHIO_GAME");
}

QString teacher()
{
    return qEnvironmentVariable("GRAVICCHIO_TEACHER");
}

// A connection of Qt SQL to the server under a login, for looking behind the program's back.
QSqlDatabase login(const QString &name, const QString &conninfo)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setConnectOptions(rt::readServerAddress(conninfo).options);
    if (!db.open())
        qWarning() << db.lastError().text();
    return db;
}

QVariant one(QSqlDatabase db, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec() || !q.next())
        return QVariant();
    return q.value(0);
}

// The SQLSTATE of a statement run as the login, empty when it went through.
QString refusal(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    if (q.exec(sql))
        return QString();
    return q.lastError().nativeErrorCode();
}

// The game's login as another, unknown to the server.
QString stranger()
{
    return QString(game()).replace(QRegularExpression(QStringLiteral("user=\\S+")), QStringLiteral("user=nessuno"));
}

// The server's administrator (a superuser), for changing the server's own settings.
QString admin()
{
    return qEnvironmentVariable("GRAVICCHIO_ADMIN");
}

// Runs a statement as the login; one without values as it is (BEGIN, SET cannot be prepared).
bool execute(QSqlDatabase db, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q(db);
    bool done = false;
    if (values.isEmpty()) {
        done = q.exec(sql);
    } else {
        q.prepare(sql);
        for (const QVariant &v : values)
            q.addBindValue(v);
        done = q.exec();
    }
    if (done)
        return true;
    qWarning() << sql << q.lastError().text();
    return false;
}

// The server stopped at once and started again: every connection to it is cut.
bool restartServer()
{
    const QString command = qEnvironmentVariable("GRAVICCHIO_PG_RESTART");
    return !command.isEmpty() && QProcess::execute(QStringLiteral("bash"), { QStringLiteral("-c"), command }) == 0;
}

// Ends every other connection of the login, as the server's administrator would; how many.
int endConnections(QSqlDatabase db)
{
    return one(db, QStringLiteral("SELECT count(*) FROM (SELECT pid FROM pg_stat_activity WHERE usename = current_user "
                                  "AND pid <> pg_backend_pid() OFFSET 0) AS others WHERE pg_terminate_backend(pid, 5000)"))
            .toInt();
}

// The login's connections to the server but db's own.
QSet<int> connectionsOf(QSqlDatabase db)
{
    QSet<int> pids;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT pid FROM pg_stat_activity WHERE usename = current_user "
                               "AND pid <> pg_backend_pid()")))
        return { -1 };
    while (q.next())
        pids.insert(q.value(0).toInt());
    return pids;
}

// A server setting as a new connection finds it.
QString settingNow(const QString &name)
{
    QString value;
    {
        QSqlDatabase probe = login(QStringLiteral("setting"), admin());
        value = one(probe, QStringLiteral("SELECT current_setting(?)"), { name }).toString();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("setting"));
    return value;
}

// A server that is not there.
const QString kNoServer = QStringLiteral("host=/nonexistent/gravicchio dbname=gravicchio user=aula1");

// A class list with names of every kind.
QList<rt::Child> aClass()
{
    const QStringList names { QStringLiteral("O'Brien"), QStringLiteral("\"Gio\" \\ $$; DROP TABLE gravicchio.children; --"),
                              QStringLiteral("Zoë Ünal 🦊👩🏽‍🚀"), QStringLiteral("\u05e0\u05d5\u05e2\u05d4 \u0645\u0631\u064a\u0645"),
                              QStringLiteral("? $1 :name") };
    QList<rt::Child> list;
    for (int i = 0; i < names.size(); ++i)
        list.append({ QUuid::createUuid(), names[i], (7 * i + 3) % 20 });
    return list;
}

// The class list as the records tell it, and the problem met; a problem of its own when no
// answer came.
std::pair<QList<rt::Child>, rt::RecordsProblem> classOf(rt::RecordsService &records)
{
    std::optional<std::pair<QList<rt::Child>, rt::RecordsProblem>> answer;
    records.children([&](const QList<rt::Child> &list, rt::RecordsProblem problem) { answer = { list, problem }; });
    if (!QTest::qWaitFor([&] { return answer.has_value(); }, 20000))
        return { {}, rt::RecordsProblem::Busy };
    return *answer;
}

rt::RecordsProblem save(rt::RecordsService &records, const QList<rt::Child> &list)
{
    std::optional<rt::RecordsProblem> answer;
    records.saveChildren(list, [&](rt::RecordsProblem problem) { answer = problem; });
    if (!QTest::qWaitFor([&] { return answer.has_value(); }, 20000))
        return rt::RecordsProblem::Busy;
    return *answer;
}

// The class list in a machine's own file.
QList<rt::Child> copyIn(const QString &file)
{
    rt::SqliteStore local(file, rt::SqliteStore::Mode::Read, QStringLiteral("copy-look"));
    QList<rt::Child> list;
    if (local.children(list) != rt::RecordsProblem::None)
        list.append({ QUuid(), QStringLiteral("unreadable"), -1 });
    return list;
}

rt::StoredRound aRound(const QString &machine = QStringLiteral("aula-1"))
{
    rt::StoredRound r;
    r.id = QUuid::createUuid();
    r.machine = machine;
    r.user = QStringLiteral("alunno");
    r.startedMs = QDateTime::currentMSecsSinceEpoch();
    r.day = QDate::currentDate().toJulianDay();
    r.level = 1;
    r.picture = 3;
    r.columns = 2;
    r.rows = 2;
    return r;
}

rt::RoundEvent anEvent(const QUuid &round, int seq, bool knock, const QString &target, const QString &answer)
{
    rt::RoundEvent e;
    e.round = round;
    e.seq = seq;
    e.ms = 1000 * seq;
    e.knock = knock;
    e.target = target;
    e.answer = answer;
    return e;
}

// A round as a test plays it: its child (empty for nobody), day, level and wall, its events
// (knock-down?, target, answer) and whether it ended.
struct Played
{
    QString child;
    qint64 day = 0;
    int level = 1;
    int columns = 2, rows = 2;
    QList<std::tuple<bool, const char *, const char *>> events;
    bool ended = true;
};

// The writes of the rounds, in order, as a machine's outbox sends them: each event at
// 1000 ms times its place, each end 10 s after the start.
QList<rt::Outgoing> writesOf(const QList<Played> &rounds)
{
    QList<rt::Outgoing> writes;
    for (const Played &p : rounds) {
        rt::Outgoing o;
        o.round = aRound();
        o.round.child = p.child;
        o.round.day = p.day;
        o.round.level = p.level;
        o.round.columns = p.columns;
        o.round.rows = p.rows;
        writes << o;
        int seq = 0;
        for (const auto &[knock, target, answer] : p.events) {
            o.event = anEvent(o.round.id, ++seq, knock, QLatin1String(target), QLatin1String(answer));
            writes << o;
        }
        if (p.ended) {
            o.event = {};
            o.event.seq = -1;
            o.ended = QStringLiteral("wall");
            o.endedMs = o.round.startedMs + 10000;
            writes << o;
        }
    }
    return writes;
}

// Where the view's tallies, with their changes still pending, and the rounds and events
// themselves disagree, over the whole server: a key counted otherwise, or a tally kept at
// nothing or below. Empty when they agree.
QStringList talliesOff(QSqlDatabase db)
{
    const auto against = [](const QString &table, const QString &key, const QString &counted) {
        return QStringLiteral("SELECT '%1 ' || concat_ws(' ', %2) || ': ' || coalesce(t.n::text, 'none') || ' counted, "
                              "' || coalesce(r.n::text, 'none') || ' there' FROM (SELECT %2, sum(n) AS n FROM (SELECT * "
                              "FROM gravicchio.%1 UNION ALL SELECT * FROM gravicchio.%1_pending) AS u GROUP BY %2 "
                              "HAVING sum(n) <> 0) AS t FULL JOIN (%3) AS r USING (%2) WHERE t.n IS DISTINCT FROM r.n "
                              "UNION ALL SELECT '%1 kept at ' || n FROM gravicchio.%1 WHERE n <= 0")
                .arg(table, key, counted);
    };
    QSqlQuery q(db);
    if (!q.exec(against(QStringLiteral("days"), QStringLiteral("day, level, columns, rows"),
                        QStringLiteral("SELECT day, level, columns, rows, count(*) AS n FROM gravicchio.rounds "
                                       "GROUP BY 1, 2, 3, 4"))
                + QStringLiteral(" UNION ALL ")
                + against(QStringLiteral("paces"), QStringLiteral("day, level, pace"),
                          QStringLiteral("SELECT day, level, (play_ms + 50 * knocks) / (100 * knocks) AS pace, count(*) "
                                         "AS n FROM gravicchio.rounds WHERE ended IS NOT NULL AND knocks > 0 "
                                         "GROUP BY 1, 2, 3"))
                + QStringLiteral(" UNION ALL ")
                + against(QStringLiteral("misses"), QStringLiteral("level, day, target, answer"),
                          QStringLiteral("SELECT level, day, target, answer, count(*) AS n FROM gravicchio.events "
                                         "WHERE kind = 'wrong' GROUP BY 1, 2, 3, 4"))))
        return { q.lastError().text() };
    QStringList off;
    while (q.next())
        off << q.value(0).toString();
    return off;
}

// The view's figures as a line: rounds per day, the level's largest wall, each level's median
// seconds per brick, the level's wrong answers.
QString figuresOf(const rt::Summary &s)
{
    if (s.problem != rt::RecordsProblem::None)
        return QStringLiteral("problem %1").arg(int(s.problem));
    QStringList days, medians, misses;
    for (const auto &[day, n] : s.roundsPerDay)
        days << QStringLiteral("%1:%2").arg(day).arg(n);
    for (const double m : s.medianSecondsPerBrick)
        medians << (m < 0 ? QStringLiteral("-") : QString::number(m, 'f', 2));
    for (const rt::Summary::Miss &m : s.misses)
        misses << QStringLiteral("%1>%2 %3").arg(m.target, m.answer).arg(m.count);
    misses.sort();
    return QStringLiteral("%1 rounds (%2); wall %3x%4; medians %5; misses %6")
            .arg(s.rounds)
            .arg(days.join(QLatin1Char(' ')))
            .arg(s.columns)
            .arg(s.rows)
            .arg(medians.join(QLatin1Char(' ')), misses.join(QLatin1String(", ")));
}

// The same figures asked of the rounds and events themselves.
QString figuresFromRows(QSqlDatabase db, const rt::SummaryQuery &query)
{
    const QString child = query.child.isEmpty() ? QString() : QStringLiteral(" AND r.child = :child");
    const auto ask = [&](const QString &sql) {
        auto q = std::make_unique<QSqlQuery>(db);
        q->prepare(sql.arg(child));
        q->bindValue(QStringLiteral(":from"), query.fromDay);
        q->bindValue(QStringLiteral(":level"), query.level);
        if (!query.child.isEmpty())
            q->bindValue(QStringLiteral(":child"), query.child);
        if (!q->exec())
            qWarning() << q->lastError().text();
        return q;
    };
    rt::Summary s;
    for (auto q = ask(QStringLiteral("SELECT day, count(*) FROM gravicchio.rounds r WHERE day >= :from%1 GROUP BY day "
                                     "ORDER BY day"));
         q->next();) {
        s.roundsPerDay.append({ q->value(0).toLongLong(), q->value(1).toInt() });
        s.rounds += q->value(1).toInt();
    }
    if (auto q = ask(QStringLiteral("SELECT coalesce(max(columns), 0), coalesce(max(rows), 0) FROM gravicchio.rounds r "
                                    "WHERE day >= :from AND level = :level%1"));
        q->next()) {
        s.columns = q->value(0).toInt();
        s.rows = q->value(1).toInt();
    }
    for (auto q = ask(QStringLiteral("SELECT level, percentile_cont(0.5) WITHIN GROUP (ORDER BY (play_ms + 50 * knocks) "
                                     "/ (100 * knocks)) FROM gravicchio.rounds r WHERE day >= :from AND ended IS NOT "
                                     "NULL AND knocks > 0%1 GROUP BY level"));
         q->next();)
        s.medianSecondsPerBrick[size_t(q->value(0).toInt() - 1)] = q->value(1).toDouble() / 10;
    for (auto q = ask(QStringLiteral("SELECT e.target, e.answer, count(*) FROM gravicchio.events e JOIN gravicchio.rounds "
                                     "r ON r.id = e.round WHERE e.kind = 'wrong' AND r.day >= :from AND r.level = :level%1 "
                                     "GROUP BY 1, 2"));
         q->next();)
        s.misses.append({ q->value(0).toString(), q->value(1).toString(), q->value(2).toLongLong() });
    return figuresOf(s);
}

// What becomes of the rounds once sent, for the tallies to follow.
enum class Then { Nothing, SentAgain, EndedLater, Erased, ErasedInSlices, RoundDeleted, WrongsDeleted, ChangedByHand, FoldsHeld };

// What the view asks the server, and what the connection kept open since meets before it.
enum class Ask { Summary, ClassList, SaveList, Erase, Send };
enum class Meet { Restart, Ended, Lock, Nothing };

} // namespace

Q_DECLARE_METATYPE(Ask)
Q_DECLARE_METATYPE(Meet)
Q_DECLARE_METATYPE(Then)

class TestArchivio : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (game().isEmpty() || teacher().isEmpty())
            QSKIP("no server: run through archivio.sh");
    }

    void address_data()
    {
        QTest::addColumn<QString>("conninfo");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("shown");
        QTest::newRow("keywords") << "host=server dbname=gravicchio user=aula1" << true
                                  << "host=server dbname=gravicchio user=aula1";
        QTest::newRow("service") << "service=gravicchio" << true << "service=gravicchio";
        QTest::newRow("quoted, spaces") << "host = 'a b'  sslmode=verify-full" << true
                                        << "host='a b' sslmode=verify-full";
        QTest::newRow("a quote kept") << "user='o\\'brien'" << true << "user=o'brien";
        QTest::newRow("password") << "host=server user=aula1 password=segreto" << false << "";
        QTest::newRow("password quoted") << "password = 'x y' host=s" << false << "";
        QTest::newRow("URI") << "postgresql://aula1:segreto@server/gravicchio" << false << "";
        QTest::newRow("no value") << "host" << false << "";
        QTest::newRow("quote not closed") << "host='server" << false << "";
        QTest::newRow("semicolon") << "host=a;b" << false << "";
        QTest::newRow("empty") << "  " << false << "";
    }
    void address()
    {
        QFETCH(QString, conninfo);
        QFETCH(bool, ok);
        QFETCH(QString, shown);
        const rt::ServerAddress a = rt::readServerAddress(conninfo);
        QCOMPARE(a.ok, ok);
        if (!ok) {
            QVERIFY(!a.why.isEmpty());
            QVERIFY(!a.options.contains(QLatin1String("password")));
            return;
        }
        QCOMPARE(a.shown, shown);
        // Every wait is bounded, unless the school bounded it itself.
        QVERIFY(a.options.contains(QLatin1String("connect_timeout=")));
        QVERIFY(a.options.contains(QLatin1String("statement_timeout=")));
        QVERIFY(a.options.contains(QLatin1String("sslmode=")) == conninfo.contains(QLatin1String("sslmode")));
    }

    void schoolBoundsKept()
    {
        const rt::ServerAddress a = rt::readServerAddress(QStringLiteral("host=s connect_timeout=20"));
        QCOMPARE(a.options.count(QLatin1String("connect_timeout=")), 1);
        QVERIFY(a.options.contains(QLatin1String("connect_timeout='20'")));
    }

    // Sent in one batch, then the same batch again (an answer lost after the commit): one of
    // each on the server, the round's tallies counted once, the first end kept.
    void exactlyOnce()
    {
        rt::ServerStore store(game(), QStringLiteral("once"));
        QCOMPARE(store.open(), rt::RecordsProblem::None);
        const rt::StoredRound r = aRound();
        QList<rt::Outgoing> batch;
        rt::Outgoing begin;
        begin.round = r;
        batch << begin;
        int seq = 0;
        for (const auto &[knock, answer] : { std::pair { false, "B2" }, { false, "B1" }, { true, "A1" } }) {
            rt::Outgoing o;
            o.round = r;
            o.event = anEvent(r.id, ++seq, knock, QStringLiteral("A1"), QLatin1String(answer));
            batch << o;
        }
        rt::Outgoing end;
        end.round = r;
        end.event.seq = -1;
        end.ended = QStringLiteral("wall");
        end.endedMs = r.startedMs + 5000;
        batch << end;
        QCOMPARE(store.send(batch), rt::RecordsProblem::None);
        batch.last().ended = QStringLiteral("quit");
        QCOMPARE(store.send(batch), rt::RecordsProblem::None);
        QCOMPARE(store.send(batch.mid(1, 2)), rt::RecordsProblem::None);

        QSqlDatabase db = login(QStringLiteral("once-look"), teacher());
        const QString id = r.id.toString(QUuid::WithoutBraces);
        QCOMPARE(one(db, QStringLiteral("SELECT count(*) FROM gravicchio.rounds WHERE id = ?::uuid"), { id }).toInt(), 1);
        QCOMPARE(one(db, QStringLiteral("SELECT count(*) FROM gravicchio.events WHERE round = ?::uuid"), { id }).toInt(), 3);
        QCOMPARE(one(db, QStringLiteral("SELECT knocks || '/' || wrongs || '/' || ended FROM gravicchio.rounds "
                                        "WHERE id = ?::uuid"),
                     { id })
                         .toString(),
                 QStringLiteral("1/2/wall"));
        db.close();
    }

    // The view for one child on the server: two children with rounds of their own (walls,
    // mistakes and paces apart); each child's figures are that child's alone, everyone's
    // hold both. A period of its own, far ahead of the other tests' rounds.
    void oneChildsFigures_data()
    {
        QTest::addColumn<int>("who"); // 0: everyone, 1: the first child, 2: the second
        QTest::addColumn<bool>("everything");
        QTest::addColumn<QString>("days");   // the rounds per day, as day - first day: rounds
        QTest::addColumn<QString>("misses"); // target answer count, in order
        QTest::addColumn<double>("median");  // level 2's median seconds per brick
        QTest::addColumn<QString>("wall");   // level 2's largest wall, columns x rows
        QTest::newRow("first child, the period") << 1 << false << "0:1" << "B1C1 1" << 1.5 << "2x2";
        QTest::newRow("first child, everything") << 1 << true << "-1:1 0:1" << "B1C1 2" << 1.75 << "3x2";
        QTest::newRow("second child, the period") << 2 << false << "1:1" << "A3A2 1" << 1.3 << "4x5";
        QTest::newRow("everyone, the period") << 0 << false << "0:1 1:1" << "A3A2 1, B1C1 1" << 1.4 << "4x5";
    }
    void oneChildsFigures()
    {
        QFETCH(int, who);
        QFETCH(bool, everything);
        QFETCH(QString, days);
        QFETCH(QString, misses);
        QFETCH(double, median);
        QFETCH(QString, wall);
        const qint64 first = QDate::currentDate().toJulianDay() + 40000;
        {
            QSqlDatabase look = login(QStringLiteral("child-clear"), teacher());
            QVERIFY(execute(look, QStringLiteral("DELETE FROM gravicchio.rounds WHERE day >= ?"), { first - 1 }));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("child-clear"));
        const QString children[] = { QUuid::createUuid().toString(QUuid::WithoutBraces),
                                     QUuid::createUuid().toString(QUuid::WithoutBraces) };
        // Paces in tenths: 2000 ms / 1 brick = 20, 3000 ms / 2 = 15, 5000 ms / 4 = 13.
        const QList<rt::Outgoing> batch = writesOf({
                { children[0], first - 1, 2, 3, 2, { { false, "B1", "C1" }, { true, "B1", "B1" } } },
                { children[0], first, 2, 2, 2, { { false, "B1", "C1" }, { true, "B1", "B1" }, { true, "A1", "A1" } } },
                { children[1], first + 1, 2, 4, 5,
                  { { false, "A3", "A2" }, { true, "A3", "A3" }, { true, "A1", "A1" }, { true, "B2", "B2" }, { true, "C1", "C1" } } },
        });
        rt::ServerStore store(teacher(), QStringLiteral("child"));
        QCOMPARE(store.send(batch), rt::RecordsProblem::None);

        const rt::Summary s = store.summarise({ everything ? 0 : first, 2, who == 0 ? QString() : children[who - 1] });
        QCOMPARE(s.problem, rt::RecordsProblem::None);
        QStringList perDay;
        qint64 rounds = 0;
        for (const auto &[day, n] : s.roundsPerDay) {
            perDay << QStringLiteral("%1:%2").arg(day - first).arg(n);
            rounds += n;
        }
        QCOMPARE(perDay.join(QLatin1Char(' ')), days);
        QCOMPARE(s.rounds, rounds);
        QStringList missed;
        for (const rt::Summary::Miss &m : s.misses)
            missed << QStringLiteral("%1%2 %3").arg(m.target, m.answer).arg(m.count);
        missed.sort();
        QCOMPARE(missed.join(QLatin1String(", ")), misses);
        QCOMPARE(s.medianSecondsPerBrick[1], median);
        for (const int level : { 1, 3, 4, 5 })
            QCOMPARE(s.medianSecondsPerBrick[size_t(level - 1)], -1.0);
        QCOMPARE(QStringLiteral("%1x%2").arg(s.columns).arg(s.rows), wall);
    }

    // The view's tallies on the server follow the rounds and events exactly, whatever becomes
    // of them: sent twice (one of each kept, nothing counted twice), ended later, a period
    // erased, a round or wrong answers erased by hand, rounds and answers changed by hand, and
    // with every fold held up by another (the changes still pending read with the tallies).
    // The view's figures then agree with the same questions asked of the rows, for the rounds
    // of the test and for the whole server.
    void talliesAgreeWithRows_data()
    {
        QTest::addColumn<Then>("then");
        QTest::newRow("sent once") << Then::Nothing;
        QTest::newRow("sent again") << Then::SentAgain;
        QTest::newRow("ended later") << Then::EndedLater;
        QTest::newRow("a period erased") << Then::Erased;
        QTest::newRow("a period erased a round at a time") << Then::ErasedInSlices;
        QTest::newRow("a round erased by hand") << Then::RoundDeleted;
        QTest::newRow("wrong answers erased by hand") << Then::WrongsDeleted;
        QTest::newRow("changed by hand") << Then::ChangedByHand;
        QTest::newRow("folds held up") << Then::FoldsHeld;
    }
    void talliesAgreeWithRows()
    {
        QFETCH(Then, then);
        const qint64 first = QDate::currentDate().toJulianDay() + 50000;
        QSqlDatabase look = login(QStringLiteral("tally-look"), teacher());
        QSqlDatabase server = login(QStringLiteral("tally-admin"), admin());
        const auto gone = qScopeGuard([&] {
            look = server = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("tally-look"));
            QSqlDatabase::removeDatabase(QStringLiteral("tally-admin"));
        });
        // The rounds of the row before gone from the tallies too: what is read below is this row's.
        QVERIFY(execute(look, QStringLiteral("DELETE FROM gravicchio.rounds WHERE day >= ?"), { first - 1 }));
        QVERIFY(execute(look, QStringLiteral("SELECT gravicchio.fold_tallies(true)")));
        const QString child = QUuid::createUuid().toString(QUuid::WithoutBraces);
        const QList<rt::Outgoing> writes = writesOf({
                { child, first - 1, 1, 3, 2, { { false, "A1", "B1" }, { true, "A1", "A1" }, { true, "B2", "B2" } } },
                { child, first, 2, 4, 3, { { false, "C1", "C2" }, { false, "C1", "C2" }, { true, "C1", "C1" } } },
                { {}, first, 2, 5, 4, { { false, "B3", "C2" }, { true, "B3", "B3" }, { false, "A1", "A2" } } },
                { QStringLiteral("other"), first + 1, 3, 4, 4,
                  { { false, "D1", "A4" }, { true, "D1", "D1" }, { true, "A1", "A1" }, { true, "B1", "B1" } } },
                { QStringLiteral("other"), first + 1, 2, 4, 3, { { true, "A1", "A1" } } },
        });
        const auto idOf = [&](int round) {
            QList<QUuid> ids;
            for (const rt::Outgoing &o : writes)
                if (!ids.contains(o.round.id))
                    ids << o.round.id;
            return ids.at(round).toString(QUuid::WithoutBraces);
        };
        // The last end held back for later, as a machine that sends it in another batch.
        const QList<rt::Outgoing> first_ = then == Then::EndedLater ? writes.mid(0, writes.size() - 1) : writes;
        if (then == Then::FoldsHeld)
            QVERIFY(execute(server, QStringLiteral("SELECT pg_advisory_lock(hashtext('gravicchio.tallies'))")));
        const auto pending = [&] {
            return one(look, QStringLiteral("SELECT count(*) FROM gravicchio.misses_pending WHERE day >= ?"), { first - 1 })
                    .toInt();
        };
        rt::ServerStore machine(game(), QStringLiteral("tally-machine"));
        // A machine's first batch is folded in as it is sent, unless another fold holds it up;
        // the next, sent within kFoldMs, stays pending.
        QCOMPARE(machine.send(first_.mid(0, 9)), rt::RecordsProblem::None);
        QCOMPARE(pending() > 0, then == Then::FoldsHeld);
        QCOMPARE(machine.send(first_.mid(9)), rt::RecordsProblem::None);
        QVERIFY(pending() > 0);

        rt::ServerStore teacherStore(teacher(), QStringLiteral("tally-teacher"));
        switch (then) {
        case Then::Nothing:
            break;
        case Then::SentAgain:
            QCOMPARE(machine.send(writes), rt::RecordsProblem::None);
            break;
        case Then::EndedLater:
            QCOMPARE(machine.send(writes.mid(writes.size() - 1)), rt::RecordsProblem::None);
            break;
        case Then::Erased:
        case Then::ErasedInSlices:
            if (then == Then::ErasedInSlices)
                teacherStore.setEraseSlice(1);
            QCOMPARE(teacherStore.erase(first + 1), rt::RecordsProblem::None);
            // Every round of the period gone with its events, none before it.
            QCOMPARE(one(look, QStringLiteral("SELECT count(*) FROM gravicchio.rounds WHERE day > ?"), { first }).toInt(), 0);
            QCOMPARE(one(look, QStringLiteral("SELECT count(*) FROM gravicchio.events WHERE day > ?"), { first }).toInt(), 0);
            QCOMPARE(one(look, QStringLiteral("SELECT count(*) FROM gravicchio.rounds WHERE day >= ?"), { first - 1 }).toInt(),
                     3);
            break;
        case Then::RoundDeleted:
            QVERIFY(execute(look, QStringLiteral("DELETE FROM gravicchio.rounds WHERE id = ?::uuid"), { idOf(1) }));
            break;
        case Then::WrongsDeleted:
            QVERIFY(execute(look, QStringLiteral("DELETE FROM gravicchio.events WHERE round IN (?::uuid, ?::uuid) "
                                                 "AND kind = 'wrong'"),
                            { idOf(1), idOf(2) }));
            break;
        case Then::ChangedByHand:
            // A round moved to another level, with its events, as an administrator would.
            QVERIFY(execute(server, QStringLiteral("UPDATE gravicchio.rounds SET level = 3, columns = 6, play_ms = 9000 "
                                                   "WHERE id = ?::uuid"),
                            { idOf(1) }));
            QVERIFY(execute(server, QStringLiteral("UPDATE gravicchio.events SET level = 3 WHERE round = ?::uuid"),
                            { idOf(1) }));
            QVERIFY(execute(server, QStringLiteral("UPDATE gravicchio.events SET answer = 'D4' WHERE round = ?::uuid "
                                                   "AND kind = 'wrong'"),
                            { idOf(3) }));
            break;
        case Then::FoldsHeld:
            // Nothing was folded: what the view reads is pending.
            break;
        }

        const auto agree = [&] {
            QCOMPARE(talliesOff(look), QStringList());
            for (const qint64 from : { first - 1, qint64(0) })
                for (const int level : { 1, 2, 3 }) {
                    const rt::SummaryQuery query { from, level, {} };
                    QCOMPARE(figuresOf(teacherStore.summarise(query)), figuresFromRows(look, query));
                }
            const rt::SummaryQuery ofChild { first - 1, 2, child };
            QCOMPARE(figuresOf(teacherStore.summarise(ofChild)), figuresFromRows(look, ofChild));
        };
        agree();
        if (QTest::currentTestFailed())
            return;
        if (then == Then::FoldsHeld) {
            QVERIFY(execute(server, QStringLiteral("SELECT pg_advisory_unlock(hashtext('gravicchio.tallies'))")));
            QVERIFY(execute(look, QStringLiteral("SELECT gravicchio.fold_tallies(true)")));
            QCOMPARE(pending(), 0);
            agree();
        }
    }

    // A server of the first version, with rounds already played, brought forward by
    // --prepara-archivio: the tallies count what was there once, follow what is written after,
    // and an administrator's TRUNCATE empties them. In a database of its own.
    void tallyingFromTheFirstVersion()
    {
        const QString base = QStringLiteral("gravicchio_prima");
        const auto in = [&](const QString &conninfo) {
            return QString(conninfo).replace(QLatin1String("dbname=gravicchio"), QStringLiteral("dbname=") + base);
        };
        {
            QSqlDatabase server = login(QStringLiteral("first-admin"), admin());
            QVERIFY(execute(server, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(base)));
            QVERIFY(execute(server, QStringLiteral("CREATE DATABASE %1").arg(base)));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("first-admin"));
        const auto dropped = qScopeGuard([&] {
            QSqlDatabase server = login(QStringLiteral("first-drop"), admin());
            execute(server, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(base));
            server = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("first-drop"));
        });
        QString detail;
        QCOMPARE(rt::ServerStore::prepare(in(admin()), &detail), rt::RecordsProblem::None);
        QSqlDatabase db = login(QStringLiteral("first"), in(admin()));
        const auto closed = qScopeGuard([&] {
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("first"));
        });
        // Back to the first version: no tallies, no triggers, no index on the child.
        for (const char *statement :
             { "DROP TABLE gravicchio.days, gravicchio.paces, gravicchio.misses, gravicchio.days_pending, "
               "gravicchio.paces_pending, gravicchio.misses_pending",
               "DROP FUNCTION gravicchio.count_rounds, gravicchio.recount_round, gravicchio.count_events, "
               "gravicchio.recount_event, gravicchio.forget_tallies, gravicchio.fold_tallies CASCADE",
               "DROP INDEX gravicchio.rounds_child", "UPDATE gravicchio.version SET version = 1" })
            QVERIFY(execute(db, QLatin1String(statement)));
        QCOMPARE(one(db, QStringLiteral("SELECT count(*) FROM pg_trigger WHERE tgrelid = 'gravicchio.rounds'::regclass "
                                        "AND NOT tgisinternal"))
                         .toInt(),
                 0);
        const qint64 day = QDate::currentDate().toJulianDay();
        {
            // This version's game finds the server not yet prepared for it.
            rt::ServerStore before(in(admin()), QStringLiteral("first-before"));
            QCOMPARE(before.open(), rt::RecordsProblem::NotPrepared);
        }
        QList<rt::Outgoing> played = writesOf({
                { {}, day - 3, 2, 4, 3, { { false, "B2", "C2" }, { true, "B2", "B2" } } },
                { {}, day, 2, 5, 4, { { false, "B2", "C2" }, { false, "A1", "B2" }, { true, "B2", "B2" } } },
                { {}, day, 4, 5, 4, { { true, "B2", "B2" } }, false },
        });
        // Written as the first version's game wrote them: through the same three functions.
        for (const rt::Outgoing &o : played) {
            const QString id = o.round.id.toString(QUuid::WithoutBraces);
            if (o.event.seq == 0)
                QVERIFY(execute(db, QStringLiteral("SELECT gravicchio.begin_round(?::uuid, 'aula-1', 'alunno', '', ?, ?, ?, "
                                                   "1, ?, ?)"),
                                { id, o.round.startedMs, o.round.day, o.round.level, o.round.columns, o.round.rows }));
            else if (o.event.seq > 0)
                QVERIFY(execute(db, QStringLiteral("SELECT gravicchio.add_event(?::uuid, ?, ?, ?, ?, ?, false, false)"),
                                { id, o.event.seq, o.event.ms, o.event.knock, o.event.target, o.event.answer }));
            else
                QVERIFY(execute(db, QStringLiteral("SELECT gravicchio.end_round(?::uuid, 'wall', ?)"), { id, o.endedMs }));
        }
        QCOMPARE(rt::ServerStore::prepare(in(admin()), &detail), rt::RecordsProblem::None);
        QCOMPARE(one(db, QStringLiteral("SELECT max(version) FROM gravicchio.version")).toInt(), rt::ServerStore::kVersion);
        QCOMPARE(talliesOff(db), QStringList());
        QCOMPARE(one(db, QStringLiteral("SELECT sum(n) FROM gravicchio.misses")).toInt(), 3);

        // The administrator's login: the others' passwords are kept for the test's own database only.
        rt::ServerStore teacherStore(in(admin()), QStringLiteral("first-teacher"));
        const rt::SummaryQuery everything { 0, 2, {} };
        QCOMPARE(figuresOf(teacherStore.summarise(everything)), figuresFromRows(db, everything));
        QCOMPARE(teacherStore.summarise(everything).rounds, 3);
        // Written after: counted once, the round resent with them.
        played = writesOf({ { {}, day, 2, 6, 5, { { false, "B2", "C2" }, { true, "B2", "B2" } } } });
        QCOMPARE(teacherStore.send(played), rt::RecordsProblem::None);
        QCOMPARE(teacherStore.send(played), rt::RecordsProblem::None);
        QCOMPARE(talliesOff(db), QStringList());
        QCOMPARE(figuresOf(teacherStore.summarise(everything)), figuresFromRows(db, everything));
        QCOMPARE(teacherStore.summarise(everything).misses.size(), 2);

        QVERIFY(execute(db, QStringLiteral("TRUNCATE gravicchio.rounds CASCADE")));
        QCOMPARE(talliesOff(db), QStringList());
        QCOMPARE(one(db, QStringLiteral("SELECT (SELECT count(*) FROM gravicchio.days) + (SELECT count(*) FROM "
                                        "gravicchio.misses_pending) + (SELECT count(*) FROM gravicchio.paces)"))
                         .toInt(),
                 0);
        QCOMPARE(teacherStore.summarise(everything).rounds, 0);
    }

    // The machine's file as the outbox: with the server out of reach every write is kept
    // there at once; a later run with the server sends all of it, in order, once.
    void outboxAcrossRuns()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("progressi.sqlite"));
        rt::RoundStart start = aRound();
        start.level = 2;
        start.columns = 3;
        {
            rt::DesktopRecords records(file, QStringLiteral("host=/nonexistent/gravicchio dbname=x user=y"));
            QElapsedTimer clock;
            clock.start();
            records.beginRound(start);
            for (int seq = 1; seq <= 4; ++seq)
                records.addEvent(anEvent(start.id, seq, seq == 4, QStringLiteral("B3"), seq == 4 ? "B3" : "C2"));
            records.endRound(start.id, rt::RoundEnd::Closed);
            // Kept here at once, the server being out of reach.
            QTRY_COMPARE_WITH_TIMEOUT(records.serverState().waiting, 6, 5000);
            QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
            QCOMPARE(records.serverState().problem, rt::RecordsProblem::Unreachable);
            QCOMPARE(records.serverState().reachedMs, 0);
            QVERIFY(records.shutdown());
        }
        QElapsedTimer clock;
        clock.start();
        rt::DesktopRecords records(file, game());
        // The thread starts with the first question; nothing new is written.
        records.summarise({}, [](const rt::Summary &) {});
        QTRY_COMPARE_WITH_TIMEOUT(records.serverState().waiting, 0, 10000);
        QVERIFY(records.serverState().reachedMs >= QDateTime::currentMSecsSinceEpoch() - clock.elapsed() - 1000);
        QCOMPARE(records.serverState().problem, rt::RecordsProblem::None);
        QVERIFY(records.shutdown());

        QSqlDatabase db = login(QStringLiteral("outbox-look"), teacher());
        const QString id = start.id.toString(QUuid::WithoutBraces);
        QCOMPARE(one(db, QStringLiteral("SELECT string_agg(seq || kind || answer, ' ' ORDER BY seq) FROM "
                                        "gravicchio.events WHERE round = ?::uuid"),
                     { id })
                         .toString(),
                 QStringLiteral("1wrongC2 2wrongC2 3wrongC2 4knockB3"));
        QCOMPARE(one(db, QStringLiteral("SELECT ended FROM gravicchio.rounds WHERE id = ?::uuid"), { id }).toString(),
                 QStringLiteral("closed"));
        db.close();
        // The outbox is empty, the local rounds are all there.
        rt::SqliteStore local(file, rt::SqliteStore::Mode::Write, QStringLiteral("outbox-local"));
        QCOMPARE(local.waiting(), 0);
        QVERIFY(local.reached() > 0);
    }

    // The game's role adds rounds and events through its functions, reads the class list, and
    // nothing else: no other row read, changed or erased, a round or an event already there
    // never overwritten.
    void gameRole_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("read rounds") << "SELECT * FROM gravicchio.rounds" << false;
        QTest::newRow("read events") << "SELECT * FROM gravicchio.events" << false;
        QTest::newRow("change a round") << "UPDATE gravicchio.rounds SET machine = 'x'" << false;
        QTest::newRow("erase rounds") << "DELETE FROM gravicchio.rounds" << false;
        QTest::newRow("erase events") << "DELETE FROM gravicchio.events" << false;
        QTest::newRow("add a round by hand")
                << "INSERT INTO gravicchio.rounds (id, machine, \"user\", started, day, level, picture, columns, rows) "
                   "VALUES (gen_random_uuid(), 'm', 'u', 0, 0, 1, 1, 2, 2)"
                << false;
        QTest::newRow("change the class list") << "DELETE FROM gravicchio.children" << false;
        QTest::newRow("add to the class list")
                << "INSERT INTO gravicchio.children VALUES (gen_random_uuid(), 'x', 1, 1)" << false;
        QTest::newRow("empty a table") << "TRUNCATE gravicchio.events" << false;
        QTest::newRow("drop a table") << "DROP TABLE gravicchio.events" << false;
        QTest::newRow("a function of its own")
                << "CREATE FUNCTION gravicchio.f() RETURNS int LANGUAGE sql AS 'SELECT 1'" << false;
        QTest::newRow("read the tallies") << "SELECT * FROM gravicchio.misses" << false;
        QTest::newRow("read the tallies' changes") << "SELECT * FROM gravicchio.days_pending" << false;
        QTest::newRow("change a tally") << "UPDATE gravicchio.paces SET n = n + 1" << false;
        QTest::newRow("add a change to a tally")
                << "INSERT INTO gravicchio.misses_pending VALUES (1, 0, 'A1', 'B1', 100)" << false;
        QTest::newRow("erase a tally") << "DELETE FROM gravicchio.days" << false;
        QTest::newRow("count a round by hand") << "SELECT gravicchio.count_rounds()" << false;
        QTest::newRow("read the class list") << "SELECT * FROM gravicchio.children" << true;
        QTest::newRow("fold the tallies") << "SELECT gravicchio.fold_tallies(true)" << true;
    }
    void gameRole()
    {
        QFETCH(QString, sql);
        QFETCH(bool, allowed);
        QString state;
        {
            QSqlDatabase db = login(QStringLiteral("role"), game());
            QVERIFY(db.isOpen());
            state = refusal(db, sql);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("role"));
        if (allowed)
            QCOMPARE(state, QString());
        else
            QCOMPARE(state, QStringLiteral("42501"));
    }

    void gameRoleOverwritesNothing()
    {
        rt::ServerStore store(teacher(), QStringLiteral("victim"));
        const rt::StoredRound r = aRound(QStringLiteral("aula-9"));
        rt::Outgoing begin;
        begin.round = r;
        rt::Outgoing event;
        event.round = r;
        event.event = anEvent(r.id, 1, false, QStringLiteral("A2"), QStringLiteral("B1"));
        rt::Outgoing end;
        end.round = r;
        end.event.seq = -1;
        end.ended = QStringLiteral("wall");
        end.endedMs = r.startedMs + 1;
        QCOMPARE(store.send({ begin, event, end }), rt::RecordsProblem::None);

        QSqlDatabase db = login(QStringLiteral("overwrite"), game());
        const QString id = r.id.toString(QUuid::WithoutBraces);
        for (const QString &sql :
             { QStringLiteral("SELECT gravicchio.begin_round('%1', 'ladro', 'x', '', 0, 0, 5, 0, 9, 9)"),
               QStringLiteral("SELECT gravicchio.add_event('%1', 1, 1, true, 'Z9', 'Z9', true, true)"),
               QStringLiteral("SELECT gravicchio.end_round('%1', 'quit', 0)") })
            QCOMPARE(refusal(db, sql.arg(id)), QString());
        db.close();
        QSqlDatabase look = login(QStringLiteral("overwrite-look"), teacher());
        QCOMPARE(one(look, QStringLiteral("SELECT machine || level || ended || knocks || wrongs FROM gravicchio.rounds "
                                          "WHERE id = ?::uuid"),
                     { id })
                         .toString(),
                 QStringLiteral("aula-91wall01"));
        QCOMPARE(one(look, QStringLiteral("SELECT kind || target || answer FROM gravicchio.events WHERE round = ?::uuid"),
                     { id })
                         .toString(),
                 QStringLiteral("wrongA2B1"));
        look.close();
    }

    // Names and answers of every kind go through as values, never as SQL, and come back from
    // the export exactly as they were.
    void hostileNames_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("quote") << "O'Brien";
        QTest::newRow("injection") << "x'); DROP TABLE gravicchio.events; --";
        QTest::newRow("dollar quoting") << "$$; DELETE FROM gravicchio.rounds; $$";
        QTest::newRow("backslashes") << "C:\\temp\\'\\\\";
        QTest::newRow("placeholders") << "? $1 :name %s";
        QTest::newRow("accents and emoji") << "Zoë Ünal 🦊👩🏽‍🚀";
        QTest::newRow("right to left") << "\u05e0\u05d5\u05e2\u05d4 \u0645\u0631\u064a\u0645";
        QTest::newRow("commas and lines") << "a,b \"c\"\nd";
    }
    void hostileNames()
    {
        QFETCH(QString, text);
        rt::StoredRound r = aRound(text);
        r.user = text;
        const QUuid child = QUuid::createUuid();
        r.child = child.toString(QUuid::WithoutBraces);
        QSqlDatabase db = login(QStringLiteral("children"), teacher());
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO gravicchio.children (id, name, symbol, \"position\") VALUES (?::uuid, ?, 1, 1)"));
        q.addBindValue(r.child);
        q.addBindValue(text);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        rt::ServerStore store(game(), QStringLiteral("hostile"));
        rt::Outgoing begin;
        begin.round = r;
        rt::Outgoing event;
        event.round = r;
        event.event = anEvent(r.id, 1, false, text, text);
        QCOMPARE(store.send({ begin, event }), rt::RecordsProblem::None);

        rt::ServerStore reader(teacher(), QStringLiteral("hostile-read"));
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        QCOMPARE(reader.exportCsv(out), rt::RecordsProblem::None);
        QString field = text;
        if (field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"')) || field.contains(QLatin1Char('\n')))
            field = QLatin1Char('"') + QString(field).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
        const QString line = QStringLiteral("%1,%2,%2,%2,").arg(r.id.toString(QUuid::WithoutBraces), field);
        const QString csv = QString::fromUtf8(out.data());
        QVERIFY2(csv.contains(line), qPrintable(line));
        QVERIFY(csv.contains(QStringLiteral(",1,1000,wrong,%1,%1\r\n").arg(field)));
        // Every table still there.
        QCOMPARE(one(db, QStringLiteral("SELECT count(*) FROM gravicchio.events WHERE round = ?::uuid"),
                     { r.id.toString(QUuid::WithoutBraces) })
                         .toInt(),
                 1);
        db.close();
    }

    // The teacher keeps one list for the school: saved from the teacher's machine, read by a
    // classroom machine exactly (names of every kind, symbols, order, UUIDs). A second list
    // leaving a child out and renaming another: the rounds played keep their child, the one
    // left out still named in the export, the renamed one under the new name.
    void oneClassList()
    {
        QTemporaryDir dir;
        const QString teacherFile = dir.filePath(QStringLiteral("maestra.sqlite"));
        const QString machineFile = dir.filePath(QStringLiteral("aula.sqlite"));
        const QList<rt::Child> first = aClass();
        rt::DesktopRecords teacherRecords(teacherFile, teacher());
        QCOMPARE(save(teacherRecords, first), rt::RecordsProblem::None);
        QCOMPARE(copyIn(teacherFile), first);

        rt::DesktopRecords machine(machineFile, game());
        const auto [read, problem] = classOf(machine);
        QCOMPARE(problem, rt::RecordsProblem::None);
        QCOMPARE(read, first);
        QCOMPARE(copyIn(machineFile), first);

        // A round under each of the first two children.
        QList<QUuid> rounds;
        for (int i = 0; i < 2; ++i) {
            rt::RoundStart start = aRound();
            start.child = first[i].id.toString(QUuid::WithoutBraces);
            machine.beginRound(start);
            machine.endRound(start.id, rt::RoundEnd::Closed);
            rounds << start.id;
        }
        QTRY_COMPARE_WITH_TIMEOUT(machine.serverState().waiting, 0, 10000);

        QList<rt::Child> second = first.mid(1);
        second[0].name = QStringLiteral("Gio'");
        second.swapItemsAt(0, 1);
        QCOMPARE(save(teacherRecords, second), rt::RecordsProblem::None);
        QCOMPARE(classOf(machine), std::pair(second, rt::RecordsProblem::None));
        QCOMPARE(copyIn(machineFile), second);
        QVERIFY(machine.shutdown());
        QVERIFY(teacherRecords.shutdown());

        rt::ServerStore reader(teacher(), QStringLiteral("class-export"));
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        QCOMPARE(reader.exportCsv(out), rt::RecordsProblem::None);
        const QString csv = QString::fromUtf8(out.data());
        QVERIFY(csv.contains(QStringLiteral("%1,%2,%3,O'Brien,").arg(rounds[0].toString(QUuid::WithoutBraces),
                                                                     rt::machineName(), rt::loginName())));
        QVERIFY(csv.contains(QStringLiteral("%1,%2,%3,Gio',").arg(rounds[1].toString(QUuid::WithoutBraces),
                                                                  rt::machineName(), rt::loginName())));
    }

    // A machine that read the list once: asked again with the server out of reach, refusing
    // the login or silent, it has the list it read last, and says why; a silent server is not
    // waited for until libpq gives up on it. A connection cut since the last read (the server
    // restarted) is made anew, and the server's list is read.
    void lastListRead_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("cut");
        QTest::addColumn<rt::RecordsProblem>("problem");
        QTest::newRow("server out of reach") << kNoServer << false << rt::RecordsProblem::Unreachable;
        QTest::newRow("login refused") << stranger() << false << rt::RecordsProblem::Refused;
        QTest::newRow("server silent") << "host=%1 dbname=gravicchio user=aula1" << false
                                       << rt::RecordsProblem::Unreachable;
        QTest::newRow("connection cut") << game() << true << rt::RecordsProblem::None;
    }
    void lastListRead()
    {
        QFETCH(QString, server);
        QFETCH(bool, cut);
        QFETCH(rt::RecordsProblem, problem);
        QTemporaryDir dir;
        // A server that takes the connection and never answers.
        QLocalServer silent;
        QList<QLocalSocket *> held;
        if (server.contains(QLatin1String("%1"))) {
            QVERIFY(silent.listen(dir.filePath(QStringLiteral(".s.PGSQL.%1")).arg(qEnvironmentVariable("PGPORT", QStringLiteral("5432")))));
            connect(&silent, &QLocalServer::newConnection, this, [&] {
                while (QLocalSocket *socket = silent.nextPendingConnection())
                    held << socket;
            });
            server = server.arg(dir.path());
        }
        const QString file = dir.filePath(QStringLiteral("aula.sqlite"));
        rt::ServerStore teacherStore(teacher(), QStringLiteral("last-teacher"));
        const QList<rt::Child> before = aClass();
        QCOMPARE(teacherStore.saveChildren(before), rt::RecordsProblem::None);
        auto machine = std::make_unique<rt::DesktopRecords>(file, game());
        QCOMPARE(classOf(*machine), std::pair(before, rt::RecordsProblem::None));

        // The teacher changes the list meanwhile.
        const QList<rt::Child> after = aClass().mid(2);
        QCOMPARE(teacherStore.saveChildren(after), rt::RecordsProblem::None);
        if (cut) {
            QSqlDatabase db = login(QStringLiteral("cut"), game());
            QVERIFY(one(db, QStringLiteral("SELECT count(*) FROM (SELECT pid FROM pg_stat_activity WHERE usename = "
                                           "current_user AND pid <> pg_backend_pid() OFFSET 0) AS others "
                                           "WHERE pg_terminate_backend(pid, 5000)"))
                            .toInt()
                    > 0);
            db.close();
        } else {
            QVERIFY(machine->shutdown());
            machine = std::make_unique<rt::DesktopRecords>(file, server);
        }
        QElapsedTimer clock;
        clock.start();
        const auto [list, met] = classOf(*machine);
        QCOMPARE(met, problem);
        QCOMPARE(list, problem == rt::RecordsProblem::None ? after : before);
        QVERIFY(rt::serverProblem(met) == (problem != rt::RecordsProblem::None));
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        if (silent.isListening()) {
            // Told while the silent server still held libpq's connection, which it now lets go.
            QCOMPARE(held.size(), 1);
            QCOMPARE(held.first()->state(), QLocalSocket::ConnectedState);
            held.first()->abort();
        }
        QVERIFY(machine->shutdown());
        QSqlDatabase::removeDatabase(QStringLiteral("cut"));
    }

    // "La classe..." saving where the list cannot be kept: by the game's login, with the
    // server out of reach, with the login refused. Nothing changes on the server or in the
    // machine's copy, the editor says why and stays open with the list as edited.
    void notSaved_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<rt::RecordsProblem>("problem");
        QTest::newRow("the game's login") << game() << rt::RecordsProblem::NotAllowed;
        QTest::newRow("server out of reach") << kNoServer << rt::RecordsProblem::Unreachable;
        QTest::newRow("login refused") << stranger() << rt::RecordsProblem::Refused;
    }
    void notSaved()
    {
        QFETCH(QString, server);
        QFETCH(rt::RecordsProblem, problem);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("aula.sqlite"));
        rt::ServerStore teacherStore(teacher(), QStringLiteral("unsaved-teacher"));
        const QList<rt::Child> list = aClass();
        QCOMPARE(teacherStore.saveChildren(list), rt::RecordsProblem::None);
        {
            rt::DesktopRecords reading(file, game());
            QCOMPARE(classOf(reading), std::pair(list, rt::RecordsProblem::None));
        }

        rt::DesktopRecords records(file, server);
        rt::setRecords(&records);
        Classe window;
        window.mostra(list);
        window.show();
        QTest::keyClicks(window.findChild<QLineEdit *>(QStringLiteral("nome")), QStringLiteral(" bis"));
        QCOMPARE(window.elenco().first().name, list.first().name + QStringLiteral(" bis"));
        auto *salva = window.findChild<QPushButton *>(QStringLiteral("salva"));
        auto *said = window.findChild<QLabel *>(QStringLiteral("problema"));
        salva->click();
        QTRY_VERIFY_WITH_TIMEOUT(salva->isEnabled() && !said->isHidden(), 10000);
        QCOMPARE(said->text(), Classe::nonSalvato(problem));
        QVERIFY(window.isVisible());
        QVERIFY(window.result() != QDialog::Accepted);
        QCOMPARE(window.elenco().first().name, list.first().name + QStringLiteral(" bis"));
        QList<rt::Child> onServer;
        QCOMPARE(teacherStore.children(onServer), rt::RecordsProblem::None);
        QCOMPARE(onServer, list);
        QCOMPARE(copyIn(file), list);
        rt::setRecords(nullptr);
        QVERIFY(records.shutdown());
    }

    // The teacher's view on the server shows a round event from another machine within 2 s,
    // told by the server, and marks the child who missed the same target three times in a row.
    void liveView()
    {
        QTemporaryDir dir;
        rt::DesktopRecords teacherRecords(dir.filePath(QStringLiteral("maestra.sqlite")), teacher());
        rt::setRecords(&teacherRecords);
        Progressi view;
        QSignalSpy shown(&view, &Progressi::aggiornato);
        QSignalSpy live(&view, &Progressi::inDiretta);
        view.show();
        QVERIFY(view.archivio().contains(QLatin1String("dbname=gravicchio")));
        // Following once the server answered the first time.
        QTRY_VERIFY_WITH_TIMEOUT(shown.count() > 0 && live.count() > 0, 10000);

        rt::DesktopRecords machine(dir.filePath(QStringLiteral("aula.sqlite")), game());
        rt::RoundStart start = aRound();
        machine.beginRound(start);
        const auto shownLines = [&view] { return view.diretta().filter(QLatin1String("A1 invece di B2")).size(); };
        const qsizetype before = shownLines();
        QElapsedTimer clock;
        clock.start();
        machine.addEvent(anEvent(start.id, 1, false, QStringLiteral("B2"), QStringLiteral("A1")));
        QTRY_COMPARE_WITH_TIMEOUT(shownLines(), before + 1, 2000);
        qInfo("shown after %lld ms", qint64(clock.elapsed()));
        QVERIFY(view.bloccati().isEmpty());
        machine.addEvent(anEvent(start.id, 2, false, QStringLiteral("B2"), QStringLiteral("A2")));
        machine.addEvent(anEvent(start.id, 3, false, QStringLiteral("B2"), QStringLiteral("B1")));
        QTRY_COMPARE_WITH_TIMEOUT(view.bloccati().size(), 1, 2000);
        QVERIFY(view.bloccati().first().contains(QLatin1String("B2")));
        QVERIFY(view.bloccati().first().contains(QLatin1String("3")));
        // A knock-down: no longer stuck.
        machine.addEvent(anEvent(start.id, 4, true, QStringLiteral("B2"), QStringLiteral("B2")));
        QTRY_VERIFY_WITH_TIMEOUT(view.bloccati().isEmpty(), 2000);
        machine.endRound(start.id, rt::RoundEnd::Closed);
        QVERIFY(machine.shutdown());
        rt::setRecords(nullptr);
        QVERIFY(teacherRecords.shutdown());
    }

    // The view's connection to the server cut under it: ended by the server's administrator,
    // or the server stopped at once and started again. The view says at once that it cannot
    // follow, listens again by itself and stops saying so; the event sent in the gap is shown,
    // and the next one within 2 s as before.
    void liveViewAfterCut_data()
    {
        QTest::addColumn<bool>("restart");
        // A target of each row's own: the view shows the events of the last minutes too.
        QTest::addColumn<QString>("target");
        QTest::newRow("connection ended") << false << QStringLiteral("C3");
        QTest::newRow("server restarted") << true << QStringLiteral("D4");
    }
    void liveViewAfterCut()
    {
        QFETCH(bool, restart);
        QFETCH(QString, target);
        QTemporaryDir dir;
        rt::DesktopRecords teacherRecords(dir.filePath(QStringLiteral("maestra.sqlite")), teacher());
        rt::setRecords(&teacherRecords);
        Progressi view;
        QSignalSpy live(&view, &Progressi::inDiretta);
        view.show();
        QTRY_VERIFY_WITH_TIMEOUT(live.count() > 0, 10000);
        // Each text the view said about the server, as it said it.
        QStringList said;
        teacherRecords.follow(
                this, {}, [&] {
                    if (teacherRecords.serverState().following != rt::RecordsProblem::None)
                        said << view.archivio();
                });

        rt::DesktopRecords machine(dir.filePath(QStringLiteral("aula.sqlite")), game());
        rt::RoundStart start = aRound();
        machine.beginRound(start);
        QTRY_COMPARE_WITH_TIMEOUT(machine.serverState().waiting, 0, 10000);
        const auto shown = [&](const QString &answer) {
            return view.diretta().filter(answer + QStringLiteral(" invece di ") + target).size();
        };

        if (restart) {
            const QString command = qEnvironmentVariable("GRAVICCHIO_PG_RESTART");
            QVERIFY(!command.isEmpty());
            QCOMPARE(QProcess::execute(QStringLiteral("bash"), { QStringLiteral("-c"), command }), 0);
        } else {
            QSqlDatabase db = login(QStringLiteral("cut-live"), teacher());
            const auto gone = qScopeGuard([&db] {
                db = QSqlDatabase();
                QSqlDatabase::removeDatabase(QStringLiteral("cut-live"));
            });
            QVERIFY(one(db, QStringLiteral("SELECT count(*) FROM (SELECT pid FROM pg_stat_activity WHERE usename = "
                                           "current_user AND pid <> pg_backend_pid() OFFSET 0) AS others "
                                           "WHERE pg_terminate_backend(pid, 5000)"))
                            .toInt()
                    > 0);
        }
        // Sent in the gap.
        machine.addEvent(anEvent(start.id, 1, false, target, QStringLiteral("A1")));
        QTRY_VERIFY_WITH_TIMEOUT(!said.isEmpty(), 2500);
        const rt::RecordsProblem problem = rt::RecordsProblem::Unreachable;
        QVERIFY2(said.first().contains(Progressi::direttaInterrotta(problem)), qPrintable(said.first()));
        // Listening again: 0.5 s, 1 s, 2 s... after the cut, and the server back.
        QTRY_VERIFY_WITH_TIMEOUT(teacherRecords.serverState().following == rt::RecordsProblem::None
                                         && !view.archivio().contains(Progressi::direttaInterrotta(problem)),
                                 15000);
        QTRY_COMPARE_WITH_TIMEOUT(shown(QStringLiteral("A1")), 1, 10000);

        QElapsedTimer clock;
        clock.start();
        machine.addEvent(anEvent(start.id, 2, false, target, QStringLiteral("A2")));
        QTRY_COMPARE_WITH_TIMEOUT(shown(QStringLiteral("A2")), 1, 2000);
        qInfo("shown after %lld ms", qint64(clock.elapsed()));
        QCOMPARE(shown(QStringLiteral("A1")), 1);
        machine.endRound(start.id, rt::RoundEnd::Closed);
        QVERIFY(machine.shutdown());
        rt::setRecords(nullptr);
        QVERIFY(teacherRecords.shutdown());
    }

    // The view asks on the connection it kept open since its last question, and a machine's
    // sender sends on the one kept open since its last batch. When that connection was cut
    // meanwhile (the server restarted, the connection ended by its administrator), the question
    // is asked once more on a new one and answered, an erase is done once, and the batch is sent
    // at once on a new one and kept once; a right the login lacks or a statement that takes too
    // long (the tables locked, a statement_timeout of 0.3 s) is told as it is, without a second
    // connection.
    void askedAgainOnNewConnection_data()
    {
        QTest::addColumn<Ask>("ask");
        QTest::addColumn<Meet>("meet");
        QTest::addColumn<QString>("server");
        QTest::addColumn<rt::RecordsProblem>("problem");
        QTest::addColumn<int>("connections");
        const QString slow = teacher() + QStringLiteral(" options='-c statement_timeout=300'");
        QTest::newRow("summary, server restarted")
                << Ask::Summary << Meet::Restart << teacher() << rt::RecordsProblem::None << 2;
        QTest::newRow("class list, server restarted")
                << Ask::ClassList << Meet::Restart << teacher() << rt::RecordsProblem::None << 2;
        QTest::newRow("class list saved, server restarted")
                << Ask::SaveList << Meet::Restart << teacher() << rt::RecordsProblem::None << 2;
        QTest::newRow("erase, server restarted")
                << Ask::Erase << Meet::Restart << teacher() << rt::RecordsProblem::None << 2;
        QTest::newRow("summary, connection ended")
                << Ask::Summary << Meet::Ended << teacher() << rt::RecordsProblem::None << 2;
        QTest::newRow("erase, connection ended")
                << Ask::Erase << Meet::Ended << teacher() << rt::RecordsProblem::None << 2;
        QTest::newRow("a batch sent, server restarted")
                << Ask::Send << Meet::Restart << game() << rt::RecordsProblem::None << 2;
        QTest::newRow("a batch sent, connection ended")
                << Ask::Send << Meet::Ended << teacher() << rt::RecordsProblem::None << 2;
        QTest::newRow("erase, the game's login")
                << Ask::Erase << Meet::Nothing << game() << rt::RecordsProblem::NotAllowed << 1;
        QTest::newRow("summary, too slow")
                << Ask::Summary << Meet::Lock << slow << rt::RecordsProblem::Unreachable << 1;
        QTest::newRow("class list, too slow")
                << Ask::ClassList << Meet::Lock << slow << rt::RecordsProblem::Unreachable << 1;
    }
    void askedAgainOnNewConnection()
    {
        QFETCH(Ask, ask);
        QFETCH(Meet, meet);
        QFETCH(QString, server);
        QFETCH(rt::RecordsProblem, problem);
        QFETCH(int, connections);
        // A period of its own, far ahead: two rounds in it, one the day before.
        const qint64 day = QDate::currentDate().toJulianDay() + 20000;
        {
            QSqlDatabase look = login(QStringLiteral("again-clear"), teacher());
            QVERIFY(execute(look, QStringLiteral("DELETE FROM gravicchio.rounds WHERE day >= ?"), { day - 1 }));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("again-clear"));
        QList<rt::Outgoing> rounds;
        for (const qint64 d : { day - 1, day, day }) {
            rt::Outgoing o;
            o.round = aRound();
            o.round.day = d;
            rounds << o;
        }
        const QList<rt::Child> list = aClass();
        {
            rt::ServerStore teacherStore(teacher(), QStringLiteral("again-teacher"));
            QCOMPARE(teacherStore.send(rounds), rt::RecordsProblem::None);
            QCOMPARE(teacherStore.saveChildren(list), rt::RecordsProblem::None);
        }

        rt::ServerStore store(server, QStringLiteral("again"));
        QList<rt::Child> read;
        QCOMPARE(store.children(read), rt::RecordsProblem::None);
        QCOMPARE(store.connectionsMade(), 1);
        // The tables are locked by the administrator: the teacher's login may not lock the tallies.
        QSqlDatabase other = login(QStringLiteral("again-other"), meet == Meet::Lock ? admin() : teacher());
        const auto gone = qScopeGuard([&other] {
            other = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("again-other"));
        });
        switch (meet) {
        case Meet::Restart:
            QVERIFY(restartServer());
            break;
        case Meet::Ended:
            QVERIFY(endConnections(other) >= 1);
            break;
        case Meet::Lock:
            QVERIFY(execute(other, QStringLiteral("BEGIN")));
            // The tables the summary reads: everyone's figures come from the tallies.
            QVERIFY(execute(other, QStringLiteral("LOCK TABLE gravicchio.rounds, gravicchio.days, gravicchio.children "
                                                  "IN ACCESS EXCLUSIVE MODE")));
            break;
        case Meet::Nothing:
            break;
        }

        rt::RecordsProblem met = rt::RecordsProblem::Busy;
        switch (ask) {
        case Ask::Summary: {
            const rt::Summary summary = store.summarise({ day, 1, {} });
            met = summary.problem;
            if (met == rt::RecordsProblem::None)
                QCOMPARE(summary.rounds, 2);
            break;
        }
        case Ask::ClassList:
            met = store.children(read);
            if (met == rt::RecordsProblem::None)
                QCOMPARE(read, list);
            break;
        case Ask::SaveList:
            met = store.saveChildren(list.mid(2));
            break;
        case Ask::Erase:
            met = store.erase(day);
            break;
        case Ask::Send: {
            rt::Outgoing event = rounds[1];
            event.event = anEvent(event.round.id, 1, false, QStringLiteral("B2"), QStringLiteral("C3"));
            met = store.send({ event });
            QSqlDatabase look = login(QStringLiteral("again-sent"), teacher());
            QCOMPARE(one(look, QStringLiteral("SELECT string_agg(seq || answer, ' ') FROM gravicchio.events WHERE round = "
                                              "?::uuid"),
                         { event.round.id.toString(QUuid::WithoutBraces) })
                             .toString(),
                     met == rt::RecordsProblem::None ? QStringLiteral("1C3") : QString());
            look = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("again-sent"));
            break;
        }
        }
        QVERIFY2(met == problem, qPrintable(QStringLiteral("%1: %2").arg(int(met)).arg(store.detail())));
        QCOMPARE(store.connectionsMade(), connections);
        if (meet == Meet::Lock)
            QVERIFY(execute(other, QStringLiteral("ROLLBACK")));

        // What is on the server now: the period erased once or not at all, the day before kept.
        QString kept;
        {
            QSqlDatabase look = login(QStringLiteral("again-look"), teacher());
            kept = one(look, QStringLiteral("SELECT string_agg((day - ?)::text, ',' ORDER BY day) FROM gravicchio.rounds "
                                            "WHERE day >= ?"),
                       { day, day - 1 })
                           .toString();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("again-look"));
        QCOMPARE(kept, ask == Ask::Erase && problem == rt::RecordsProblem::None ? QStringLiteral("-1")
                                                                               : QStringLiteral("-1,0,0"));
        rt::ServerStore listed(teacher(), QStringLiteral("again-list"));
        QCOMPARE(listed.children(read), rt::RecordsProblem::None);
        QCOMPARE(read, ask == Ask::SaveList && problem == rt::RecordsProblem::None ? list.mid(2) : list);
    }

    // A game's connections to the server (the sender's, and the one that read the class list)
    // let go once idle for the idle time, and made again for the next event, which reaches
    // the server once; with the usual idle time the same connections carry the next event.
    void idleConnectionsLetGo_data()
    {
        QTest::addColumn<int>("idleMs");
        QTest::newRow("let go after 0.25 s") << 250;
        QTest::newRow("kept within 30 s") << rt::DesktopRecords::kIdleMs;
    }
    void idleConnectionsLetGo()
    {
        QFETCH(int, idleMs);
        const bool letGo = idleMs < rt::DesktopRecords::kIdleMs;
        QTemporaryDir dir;
        QSqlDatabase look = login(QStringLiteral("idle-look"), game());
        QSqlDatabase events = login(QStringLiteral("idle-events"), teacher());
        const auto gone = qScopeGuard([&] {
            look = events = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("idle-look"));
            QSqlDatabase::removeDatabase(QStringLiteral("idle-events"));
        });
        const QSet<int> before = connectionsOf(look);
        const auto made = [&] { return connectionsOf(look) - before; };

        rt::DesktopRecords machine(dir.filePath(QStringLiteral("aula.sqlite")), game());
        machine.setIdleMs(idleMs);
        QCOMPARE(classOf(machine).second, rt::RecordsProblem::None);
        const rt::RoundStart start = aRound();
        const QString id = start.id.toString(QUuid::WithoutBraces);
        const auto onServer = [&] {
            return one(events, QStringLiteral("SELECT string_agg(seq || kind || answer, ' ' ORDER BY seq) FROM "
                                              "gravicchio.events WHERE round = ?::uuid"),
                       { id })
                    .toString();
        };
        machine.beginRound(start);
        machine.addEvent(anEvent(start.id, 1, false, QStringLiteral("B3"), QStringLiteral("C2")));
        QTRY_COMPARE_WITH_TIMEOUT(onServer(), QStringLiteral("1wrongC2"), 10000);
        QSet<int> first;
        if (letGo) {
            QTRY_COMPARE_WITH_TIMEOUT(made(), QSet<int>(), 5000);
        } else {
            first = made();
            QCOMPARE(first.size(), 2);
        }

        machine.addEvent(anEvent(start.id, 2, true, QStringLiteral("B3"), QStringLiteral("B3")));
        QTRY_COMPARE_WITH_TIMEOUT(onServer(), QStringLiteral("1wrongC2 2knockB3"), 10000);
        if (letGo)
            QTRY_COMPARE_WITH_TIMEOUT(made(), QSet<int>(), 5000);
        else
            QCOMPARE(made(), first);
        QVERIFY(machine.shutdown());
        QCOMPARE(one(events, QStringLiteral("SELECT count(*) FROM gravicchio.events WHERE round = ?::uuid"), { id }).toInt(),
                 2);
    }

    // The answer to an erase's COMMIT lost: the server committed it (its commit waiting for a
    // standby when its connection was ended), and a round of the period arrived meanwhile. The
    // erase is told done and not done again: the round that came after it is kept.
    void eraseAnswerLost()
    {
        QVERIFY(!admin().isEmpty());
        const qint64 day = QDate::currentDate().toJulianDay() + 30000;
        QTemporaryDir dir;
        rt::DesktopRecords teacherRecords(dir.filePath(QStringLiteral("maestra.sqlite")), teacher());
        QSqlDatabase look = login(QStringLiteral("lost-look"), teacher());
        QSqlDatabase server = login(QStringLiteral("lost-admin"), admin());
        QSqlDatabase machine = login(QStringLiteral("lost-machine"), game());
        const auto standby = [&](const QString &names) {
            return execute(server, QStringLiteral("ALTER SYSTEM SET synchronous_standby_names = '%1'").arg(names))
                    && execute(server, QStringLiteral("SELECT pg_reload_conf()"))
                    && QTest::qWaitFor([&] { return settingNow(QStringLiteral("synchronous_standby_names")) == names; },
                                       10000);
        };
        const auto gone = qScopeGuard([&] {
            QVERIFY(standby(QString()));
            look = server = machine = QSqlDatabase();
            for (const char *name : { "lost-look", "lost-admin", "lost-machine" })
                QSqlDatabase::removeDatabase(QLatin1String(name));
        });
        QVERIFY(execute(look, QStringLiteral("DELETE FROM gravicchio.rounds WHERE day >= ?"), { day }));
        QList<rt::Outgoing> rounds;
        for (int i = 0; i < 2; ++i) {
            rt::Outgoing o;
            o.round = aRound();
            o.round.day = day;
            rounds << o;
        }
        {
            rt::ServerStore teacherStore(teacher(), QStringLiteral("lost-teacher"));
            QCOMPARE(teacherStore.send(rounds), rt::RecordsProblem::None);
        }

        // From here every commit is made on the server and then waits for a standby that never comes.
        QVERIFY(standby(QStringLiteral("nessuno")));
        std::optional<rt::RecordsProblem> erased;
        teacherRecords.erase(day, [&](rt::RecordsProblem problem) { erased = problem; });
        // Its backend, as it waits.
        const QString waiting = QStringLiteral("SELECT count(*) FROM (SELECT pid FROM pg_stat_activity WHERE usename = "
                                               "'maestra' AND wait_event = 'SyncRep' OFFSET 0) AS committing");
        QTRY_COMPARE_WITH_TIMEOUT(one(server, waiting).toInt(), 1, 10000);
        // A round of the period from a machine, committed without waiting for a standby.
        rt::StoredRound later = aRound();
        later.day = day;
        QVERIFY(execute(machine, QStringLiteral("SET synchronous_commit = local")));
        QVERIFY(execute(machine,
                        QStringLiteral("SELECT gravicchio.begin_round(?::uuid, 'aula-2', 'alunno', '', ?, ?, 1, 3, 2, 2)"),
                        { later.id.toString(QUuid::WithoutBraces), later.startedMs, day }));
        // The erase's connection ended while its COMMIT waits: no answer comes to it.
        QCOMPARE(one(server, waiting + QStringLiteral(" WHERE pg_terminate_backend(pid)")).toInt(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(erased.has_value(), 15000);
        QCOMPARE(*erased, rt::RecordsProblem::None);
        QCOMPARE(one(look, QStringLiteral("SELECT string_agg(id::text, ',') FROM gravicchio.rounds WHERE day >= ?"), { day })
                         .toString(),
                 later.id.toString(QUuid::WithoutBraces));
        QVERIFY(teacherRecords.shutdown());
    }
};

QTEST_MAIN(TestArchivio)
#include "tst_archivio.moc"
