// What a child has played, kept: the confusion rules, the database (its schema, the export,
// bad and locked files, two games at once), the recording thread, the game window's rounds
// and events, and the grown-ups' view.
#include "fakes.h"
#include "gamewindow.h"
#include "board/confusioni.h"
#include "forms/form1.h"
#include "forms/form2.h"
#include "forms/progressi.h"
#include "forms/theme.h"
#include "runtime/application.h"
#include "program.h"
#include "runtime/platform/records/recorder.h"
#include "runtime/platform/records/store.h"
#include "app/preferences/settings.h"

#include <QBuffer>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <optional>

using board::Confusione;
Q_DECLARE_METATYPE(Confusione)
Q_DECLARE_METATYPE(rt::RecordsProblem)

namespace {

QByteArray contents(const QString &path)
{
    // Only a regular file is read: opening a pipe would wait for a writer.
    const QFileInfo info(path);
    if (!info.isFile())
        return info.isSymLink() ? QFile::symLinkTarget(path).toUtf8() : QByteArray("<not a file>");
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

rt::StoredRound round(const char *id, qint64 startedMs, qint64 day, int level = 3)
{
    rt::StoredRound r;
    r.id = QUuid::fromString(QLatin1String(id));
    r.machine = QStringLiteral("aula-2");
    r.user = QStringLiteral("maestra");
    r.startedMs = startedMs;
    r.day = day;
    r.level = level;
    r.picture = 4;
    r.columns = 5;
    r.rows = 4;
    return r;
}

rt::RoundEvent played(const rt::StoredRound &r, int seq, qint64 ms, const char *target, const char *answer)
{
    rt::RoundEvent e;
    e.round = r.id;
    e.seq = seq;
    e.ms = ms;
    e.target = QLatin1String(target);
    e.answer = QLatin1String(answer);
    e.knock = e.target == e.answer;
    return e;
}

QString exported(rt::SqliteStore &store)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    if (store.exportCsv(out) != rt::RecordsProblem::None)
        return QStringLiteral("<failed>");
    return QString::fromUtf8(out.data());
}

// A connection of the test's own to a records file, to look inside or to hold it locked.
struct Peek
{
    QString name;
    explicit Peek(const QString &path, const QString &connection = QStringLiteral("peek")) : name(connection)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.open();
    }
    ~Peek()
    {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    QVariant one(const QString &sql)
    {
        QSqlQuery q(QSqlDatabase::database(name));
        return q.exec(sql) && q.next() ? q.value(0) : QVariant();
    }
    bool exec(const QString &sql) { return QSqlQuery(QSqlDatabase::database(name)).exec(sql); }
};

// Root passes by a file's permission bits: while a case needs them to hold, the test's thread
// lays that power down (capabilities are per thread), and takes it up again afterwards.
class BoundByPermissions
{
public:
    BoundByPermissions()
    {
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        m_header.pid = 0;
        if (::syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct bound[2] = { m_saved[0], m_saved[1] };
        bound[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        m_dropped = ::syscall(SYS_capset, &m_header, bound) == 0;
    }
    ~BoundByPermissions()
    {
        if (m_dropped)
            ::syscall(SYS_capset, &m_header, m_saved);
    }
    BoundByPermissions(const BoundByPermissions &) = delete;
    BoundByPermissions &operator=(const BoundByPermissions &) = delete;

private:
    __user_cap_header_struct m_header {};
    __user_cap_data_struct m_saved[2] {};
    bool m_dropped = false;
};

// A disk that is full past the size a file has now: larger writes fail as on a full disk
// (RLIMIT_FSIZE, with SIGXFSZ ignored so that they fail instead of ending the test).
class DiskFullPast
{
public:
    explicit DiskFullPast(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        m_signal = ::signal(SIGXFSZ, SIG_IGN);
        rlimit full = m_saved;
        full.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &full);
    }
    ~DiskFullPast()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        ::signal(SIGXFSZ, m_signal);
    }
    DiskFullPast(const DiskFullPast &) = delete;
    DiskFullPast &operator=(const DiskFullPast &) = delete;

private:
    rlimit m_saved {};
    sighandler_t m_signal = SIG_DFL;
};

// Every request the game makes of the records.
struct FakeRecords : rt::RecordsService
{
    QList<rt::RoundStart> begun;
    QList<rt::RoundEvent> events;
    QList<std::pair<QUuid, rt::RoundEnd>> ended;
    rt::Summary answer;
    QList<rt::SummaryQuery> asked;
    QList<qint64> erased;
    void beginRound(const rt::RoundStart &r) override { begun << r; }
    void addEvent(const rt::RoundEvent &e) override { events << e; }
    void endRound(const QUuid &r, rt::RoundEnd how) override { ended << std::pair { r, how }; }
    void summarise(const rt::SummaryQuery &q, std::function<void(const rt::Summary &)> done) override
    {
        asked << q;
        QTimer::singleShot(0, [done, a = answer] { done(a); });
    }
    void erase(qint64 fromDay, std::function<void(rt::RecordsProblem)> done) override
    {
        erased << fromDay;
        QTimer::singleShot(0, [done] { done(rt::RecordsProblem::None); });
    }
};

void type(const QString &keys)
{
    for (const QChar k : keys)
        QTest::keyClick(&game().window(), k.toLatin1());
}

} // namespace

class TestRecords : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;
    QString file() const { return dir.filePath(QStringLiteral("progressi.sqlite")); }

private slots:
    void cleanup()
    {
        QFile::remove(file());
        QFile::remove(file() + QStringLiteral("-wal"));
        QFile::remove(file() + QStringLiteral("-shm"));
    }

    // The grown-ups' key that turns the records off, and the one that turns "Chi gioca?" on:
    // read as the other booleans are, a value that is not one of them ignored, and the
    // system's file overridden by the user's.
    void progressiKey_data()
    {
        QTest::addColumn<QByteArray>("system");
        QTest::addColumn<QByteArray>("user");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<bool>("whoPlays");
        QTest::newRow("absent") << QByteArray() << QByteArray() << true << false;
        QTest::newRow("who plays, on") << QByteArray() << QByteArray("chigioca=true") << true << true;
        QTest::newRow("who plays, for the school") << QByteArray("chigioca=true") << QByteArray() << true << true;
        QTest::newRow("who plays, off by the user") << QByteArray("chigioca=true") << QByteArray("chigioca=false") << true << false;
        QTest::newRow("who plays, not a boolean") << QByteArray() << QByteArray("chigioca=si") << true << false;
        QTest::newRow("off") << QByteArray() << QByteArray("progressi=false") << false << false;
        QTest::newRow("off for the school") << QByteArray("progressi=false") << QByteArray() << false << false;
        QTest::newRow("the user's over the school's") << QByteArray("progressi=false") << QByteArray("progressi=true") << true << false;
        QTest::newRow("not a boolean") << QByteArray("progressi=false") << QByteArray("progressi=no") << false << false;
        QTest::newRow("a number") << QByteArray() << QByteArray("progressi=0") << true << false;
    }
    void progressiKey()
    {
        QFETCH(QByteArray, system);
        QFETCH(QByteArray, user);
        QFETCH(bool, kept);
        QFETCH(bool, whoPlays);
        QStringList files;
        for (const auto &[name, text] : { std::pair { "system.conf", system }, std::pair { "user.conf", user } }) {
            QFile f(dir.filePath(QLatin1String(name)));
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("[General]\n" + text + "\n");
            files << f.fileName();
        }
        QCOMPARE(rt::readSettings(files).progressi, kept);
        QCOMPARE(rt::readSettings(files).chigioca, whoPlays);
    }

    // What a wrong answer tells, from the target and the answer alone.
    void confusions_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<Confusione>("kind");
        QTest::newRow("B3 read as C2: rows and columns swapped") << "B3" << "C2" << Confusione::Scambio;
        QTest::newRow("C2 read as B3") << "C2" << "B3" << Confusione::Scambio;
        QTest::newRow("A2 read as B1: swapped, though also one off both ways") << "A2" << "B1" << Confusione::Scambio;
        QTest::newRow("H1 read as A8, outside a wall of level 3") << "H1" << "A8" << Confusione::Scambio;
        QTest::newRow("typed in lower case") << "B3" << "c2" << Confusione::Scambio;
        QTest::newRow("one row up") << "C4" << "B4" << Confusione::UnaRiga;
        QTest::newRow("one row down") << "C4" << "D4" << Confusione::UnaRiga;
        QTest::newRow("one column left") << "C4" << "C3" << Confusione::UnaColonna;
        QTest::newRow("one column right") << "C4" << "C5" << Confusione::UnaColonna;
        QTest::newRow("two rows off") << "C4" << "A4" << Confusione::Altro;
        QTest::newRow("two columns off") << "C1" << "C3" << Confusione::Altro;
        QTest::newRow("diagonal neighbour") << "C4" << "D5" << Confusione::Altro;
        QTest::newRow("a square coordinate swapped is itself") << "C3" << "C3" << Confusione::Altro;
        QTest::newRow("ten columns") << "A10" << "A9" << Confusione::UnaColonna;
        QTest::newRow("not a coordinate") << "C4" << "4C" << Confusione::Altro;
        QTest::newRow("column zero") << "C4" << "C0" << Confusione::Altro;
        QTest::newRow("empty") << "" << "B3" << Confusione::Altro;
    }
    void confusions()
    {
        QFETCH(QString, target);
        QFETCH(QString, answer);
        QFETCH(Confusione, kind);
        QCOMPARE(board::confusioneDi(target.toStdString(), answer.toStdString()), kind);
    }

    // The view's words add up each kind over every pair, whatever the order.
    void confusionsInWords()
    {
        const QList<rt::Summary::Miss> misses {
            { "B3", "C2", 4 }, { "C4", "B4", 2 }, { "C2", "B3", 1 }, { "C4", "C5", 3 }, { "A1", "D4", 7 },
        };
        QCOMPARE(Progressi::confusioni(misses),
                 QStringList({ "scambia righe e colonne: 5 volte", "sbaglia di una riga: 2 volte",
                               "sbaglia di una colonna: 3 volte", "altri errori: 7 volte" }));
        // Once is not "1 volte"; none is "0 volte".
        QCOMPARE(Progressi::confusioni({ { "B3", "C2", 1 }, { "C4", "C5", 1 } }),
                 QStringList({ "scambia righe e colonne: una volta", "sbaglia di una riga: 0 volte",
                               "sbaglia di una colonna: una volta", "altri errori: 0 volte" }));
    }

    // Rounds and events written as they come, read back as CSV: one line per event in the
    // order played, the rounds in the order they began, a round without events on one line,
    // fields quoted as RFC 4180 wants.
    void exportCsv()
    {
        rt::SqliteStore store(file(), rt::SqliteStore::Mode::Write, QStringLiteral("w"));
        rt::StoredRound a = round("{6f1c7a52-0000-4000-8000-000000000001}", 1765670400000, 2461024);
        rt::StoredRound b = round("{6f1c7a52-0000-4000-8000-000000000002}", 1765670460000, 2461024, 1);
        b.user = QStringLiteral("Rossi, \"Gio\"");
        b.picture = 0;
        b.columns = b.rows = 2;
        // b begins later but is written first: the order is the rounds' start.
        QCOMPARE(store.beginRound(b), rt::WriteOutcome::Done);
        QCOMPARE(store.beginRound(a), rt::WriteOutcome::Done);
        QCOMPARE(store.addEvent(played(a, 1, 1200, "B3", "C2")), rt::WriteOutcome::Done);
        QCOMPARE(store.addEvent(played(a, 2, 2500, "B3", "B3")), rt::WriteOutcome::Done);
        QCOMPARE(store.addEvent(played(a, 3, 4100, "A5", "A5")), rt::WriteOutcome::Done);
        QCOMPARE(store.endRound(a.id, rt::RoundEnd::New, 1765670405000), rt::WriteOutcome::Done);
        QCOMPARE(exported(store),
                 QStringLiteral(
                         "round,machine,user,child,started,level,picture,columns,rows,ended,seq,ms,kind,target,answer\r\n"
                         "6f1c7a52-0000-4000-8000-000000000001,aula-2,maestra,,2025-12-14T00:00:00Z,3,4,5,4,new,1,1200,"
                         "wrong,B3,C2\r\n"
                         "6f1c7a52-0000-4000-8000-000000000001,aula-2,maestra,,2025-12-14T00:00:00Z,3,4,5,4,new,2,2500,"
                         "knock,B3,B3\r\n"
                         "6f1c7a52-0000-4000-8000-000000000001,aula-2,maestra,,2025-12-14T00:00:00Z,3,4,5,4,new,3,4100,"
                         "knock,A5,A5\r\n"
                         "6f1c7a52-0000-4000-8000-000000000002,aula-2,\"Rossi, \"\"Gio\"\"\",,2025-12-14T00:01:00Z,1,0,"
                         "2,2,,,,,,\r\n"));
        // The schema's version is in the file; it is in WAL mode.
        Peek peek(file());
        QCOMPARE(peek.one(QStringLiteral("PRAGMA user_version")).toInt(), rt::SqliteStore::kVersion);
        QCOMPARE(peek.one(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    }

    // The view's figures: rounds per day, the median seconds per brick of each level (each
    // round's time to its last brick over its bricks), the grid's shape and the misses.
    void summary()
    {
        rt::SqliteStore store(file(), rt::SqliteStore::Mode::Write, QStringLiteral("w"));
        const qint64 today = 2461024;
        const auto play = [&](int n, qint64 day, int level, std::initializer_list<std::pair<qint64, const char *>> events) {
            rt::StoredRound r = round(qPrintable(QUuid::createUuid().toString()), 1765670400000 + n, day, level);
            QCOMPARE(store.beginRound(r), rt::WriteOutcome::Done);
            int seq = 0;
            for (const auto &[ms, answer] : events)
                QCOMPARE(store.addEvent(played(r, ++seq, ms, "B3", answer)), rt::WriteOutcome::Done);
            // Its pace counts once it is over.
            if (n != 6)
                QCOMPARE(store.endRound(r.id, rt::RoundEnd::Wall, 0), rt::WriteOutcome::Done);
        };
        play(1, today - 40, 3, { { 9000, "B3" } });
        play(2, today - 1, 3, { { 500, "C2" }, { 3000, "B3" } });      // 3 s per brick
        play(3, today, 3, { { 500, "C2" }, { 800, "A3" }, { 1000, "B3" } }); // 1 s
        play(4, today, 3, { { 2000, "B3" } });                          // 2 s
        play(5, today, 1, { { 700, "B3" } });
        play(6, today, 3, { { 60000, "B3" } }); // never ended: a round, no pace
        rt::SqliteStore reader(file(), rt::SqliteStore::Mode::Read, QStringLiteral("r"));
        const rt::Summary s = reader.summarise({ today - 29, 3 });
        QCOMPARE(s.problem, rt::RecordsProblem::None);
        QCOMPARE(s.rounds, 5);
        QCOMPARE(s.roundsPerDay, (QList<std::pair<qint64, int>> { { today - 1, 1 }, { today, 4 } }));
        QCOMPARE(s.medianSecondsPerBrick[2], 2.0);
        QCOMPARE(s.medianSecondsPerBrick[0], 0.7);
        QCOMPARE(s.medianSecondsPerBrick[1], -1.0);
        QCOMPARE(s.columns, 5);
        QCOMPARE(s.rows, 4);
        std::map<QString, qint64> misses;
        for (const auto &m : s.misses)
            misses[m.target + m.answer] = m.count;
        QCOMPARE(misses, (std::map<QString, qint64> { { "B3C2", 2 }, { "B3A3", 1 } }));
        // Everything: the old round counts too; an even count's median is the mean of the middle two.
        QCOMPARE(reader.summarise({ 0, 3 }).medianSecondsPerBrick[2], 2.5);

        // Erasing the last 30 days leaves the older round alone.
        QVERIFY2(store.erase(today - 29) == rt::RecordsProblem::None, qPrintable(store.detail()));
        const rt::Summary left = reader.summarise({ 0, 3 });
        QCOMPARE(left.rounds, 1);
        QVERIFY(left.misses.isEmpty());
        QCOMPARE(left.medianSecondsPerBrick[2], 9.0);
        QCOMPARE(left.medianSecondsPerBrick[0], -1.0);
        Peek peek(file());
        QCOMPARE(peek.one(QStringLiteral("SELECT count(*) FROM events")).toInt(), 1);
    }

    // The class list kept and read back exactly: names as typed (quotes, accents, emoji,
    // right-to-left text, SQL-looking text, a line break), symbols, order; a later list replaces
    // it, and a child taken off it still names its rounds in the export.
    void classList()
    {
        const QList<rt::Child> hostile {
            { QUuid::createUuid(), QStringLiteral("Robert'); DROP TABLE children;--"), 3 },
            { QUuid::createUuid(), QStringLiteral("Zoë \"la Piccola\", 2ª"), 19 },
            { QUuid::createUuid(), QString::fromUtf8("\xd9\x84\xd9\x8a\xd9\x84\xd9\x89 \xf0\x9f\x90\x9f"), 0 },
            { QUuid::createUuid(), QStringLiteral("  Ada\nLovelace  "), 7 },
            { QUuid::createUuid(), QStringLiteral("%1 ? :nome $1"), 12 },
        };
        rt::SqliteStore store(file(), rt::SqliteStore::Mode::Write, QStringLiteral("w"));
        QCOMPARE(store.saveChildren(hostile), rt::RecordsProblem::None);
        rt::SqliteStore reader(file(), rt::SqliteStore::Mode::Read, QStringLiteral("r"));
        QList<rt::Child> back;
        QCOMPARE(reader.children(back), rt::RecordsProblem::None);
        QCOMPARE(back, hostile);

        // A round played by the first child, who then leaves the list; the list reordered.
        rt::StoredRound r = round("{6f1c7a52-0000-4000-8000-00000000000a}", 1765670400000, 2461024);
        r.child = hostile[0].id.toString(QUuid::WithoutBraces);
        QCOMPARE(store.beginRound(r), rt::WriteOutcome::Done);
        QCOMPARE(store.addEvent(played(r, 1, 900, "B3", "C2")), rt::WriteOutcome::Done);
        const QList<rt::Child> later { hostile[2], hostile[1] };
        QCOMPARE(store.saveChildren(later), rt::RecordsProblem::None);
        QCOMPARE(reader.children(back), rt::RecordsProblem::None);
        QCOMPARE(back, later);
        QCOMPARE(exported(store),
                 QStringLiteral("round,machine,user,child,started,level,picture,columns,rows,ended,seq,ms,kind,target,answer\r\n"
                                "6f1c7a52-0000-4000-8000-00000000000a,aula-2,maestra,"
                                "Robert'); DROP TABLE children;--,2025-12-14T00:00:00Z,3,4,5,4,,1,900,wrong,B3,C2\r\n"));
        // Every table is still there, the rows unchanged.
        Peek peek(file());
        QCOMPARE(peek.one(QStringLiteral("SELECT count(*) FROM children")).toInt(), hostile.size());
        QCOMPARE(peek.one(QStringLiteral("SELECT child FROM rounds")).toString(), r.child);
        // An empty list is a list too.
        QCOMPARE(store.saveChildren({}), rt::RecordsProblem::None);
        QCOMPARE(reader.children(back), rt::RecordsProblem::None);
        QVERIFY(back.isEmpty());
    }

    // Names that a CSV field must quote come out quoted, and read back as typed.
    void exportChildName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("field");
        QTest::newRow("plain") << QStringLiteral("Luca") << QStringLiteral("Luca");
        QTest::newRow("comma and quotes") << QStringLiteral("Rossi, \"Gio\"") << QStringLiteral("\"Rossi, \"\"Gio\"\"\"");
        QTest::newRow("line break") << QStringLiteral("Ada\nB") << QStringLiteral("\"Ada\nB\"");
        QTest::newRow("accents and emoji") << QString::fromUtf8("Zoë \xf0\x9f\x9a\x80") << QString::fromUtf8("Zoë \xf0\x9f\x9a\x80");
        QTest::newRow("right to left") << QString::fromUtf8("\xd7\xa0\xd7\x95\xd7\xa2\xd7\x94") << QString::fromUtf8("\xd7\xa0\xd7\x95\xd7\xa2\xd7\x94");
    }
    void exportChildName()
    {
        QFETCH(QString, name);
        QFETCH(QString, field);
        rt::SqliteStore store(file(), rt::SqliteStore::Mode::Write, QStringLiteral("w"));
        const rt::Child child { QUuid::createUuid(), name, 5 };
        QCOMPARE(store.saveChildren({ child }), rt::RecordsProblem::None);
        rt::StoredRound r = round("{6f1c7a52-0000-4000-8000-00000000000b}", 1765670400000, 2461024);
        r.child = child.id.toString(QUuid::WithoutBraces);
        QCOMPARE(store.beginRound(r), rt::WriteOutcome::Done);
        // Nobody chosen: the field stays empty.
        rt::StoredRound nobody = round("{6f1c7a52-0000-4000-8000-00000000000c}", 1765670500000, 2461024);
        QCOMPARE(store.beginRound(nobody), rt::WriteOutcome::Done);
        const QStringList lines = exported(store).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[1], QStringLiteral("6f1c7a52-0000-4000-8000-00000000000b,aula-2,maestra,%1,2025-12-14T00:00:00Z,"
                                          "3,4,5,4,,,,,,").arg(field));
        QCOMPARE(lines[2].section(QLatin1Char(','), 3, 3), QString());
    }

    // One child's figures are that child's rounds alone; everyone's are all of them.
    void summaryPerChild()
    {
        rt::SqliteStore store(file(), rt::SqliteStore::Mode::Write, QStringLiteral("w"));
        const qint64 today = 2461024;
        const QString anna = QUuid::createUuid().toString(QUuid::WithoutBraces);
        const QString bruno = QUuid::createUuid().toString(QUuid::WithoutBraces);
        const auto play = [&](int n, const QString &child, qint64 day, int columns, std::initializer_list<std::pair<qint64, const char *>> events) {
            rt::StoredRound r = round(qPrintable(QUuid::createUuid().toString()), 1765670400000 + n, day);
            r.child = child;
            r.columns = columns;
            QCOMPARE(store.beginRound(r), rt::WriteOutcome::Done);
            int seq = 0;
            for (const auto &[ms, answer] : events)
                QCOMPARE(store.addEvent(played(r, ++seq, ms, "B3", answer)), rt::WriteOutcome::Done);
            QCOMPARE(store.endRound(r.id, rt::RoundEnd::Wall, 0), rt::WriteOutcome::Done);
        };
        play(1, anna, today - 40, 4, { { 500, "C2" }, { 8000, "B3" } });
        play(2, anna, today, 4, { { 3000, "B3" } });
        play(3, bruno, today, 6, { { 200, "A3" }, { 200, "A3" }, { 1000, "B3" } });
        play(4, QString(), today - 1, 5, { { 1500, "B3" } });
        rt::SqliteStore reader(file(), rt::SqliteStore::Mode::Read, QStringLiteral("r"));
        const auto misses = [](const rt::Summary &s) {
            std::map<QString, qint64> m;
            for (const auto &miss : s.misses)
                m[miss.target + miss.answer] += miss.count;
            return m;
        };
        rt::Summary s = reader.summarise({ today - 29, 3, anna });
        QCOMPARE(s.rounds, 1);
        QCOMPARE(s.columns, 4);
        QCOMPARE(s.medianSecondsPerBrick[2], 3.0);
        QVERIFY(s.misses.isEmpty());
        s = reader.summarise({ 0, 3, anna });
        QCOMPARE(s.rounds, 2);
        QCOMPARE(s.medianSecondsPerBrick[2], 5.5);
        QCOMPARE(misses(s), (std::map<QString, qint64> { { "B3C2", 1 } }));
        s = reader.summarise({ 0, 3, bruno });
        QCOMPARE(s.roundsPerDay, (QList<std::pair<qint64, int>> { { today, 1 } }));
        QCOMPARE(s.columns, 6);
        QCOMPARE(misses(s), (std::map<QString, qint64> { { "B3A3", 2 } }));
        s = reader.summarise({ 0, 3, QUuid::createUuid().toString(QUuid::WithoutBraces) });
        QCOMPARE(s.problem, rt::RecordsProblem::None);
        QCOMPARE(s.rounds, 0);
        s = reader.summarise({ 0, 3 });
        QCOMPARE(s.rounds, 4);
        QCOMPARE(misses(s), (std::map<QString, qint64> { { "B3C2", 1 }, { "B3A3", 2 } }));
        // Erasing a period takes the child's figures of that period too.
        QCOMPARE(store.erase(today - 29), rt::RecordsProblem::None);
        s = reader.summarise({ 0, 3, anna });
        QCOMPARE(s.rounds, 1);
        QCOMPARE(s.medianSecondsPerBrick[2], 8.0);
        QCOMPARE(reader.summarise({ 0, 3, bruno }).rounds, 0);
    }

    // A file of the first version (no class list) is brought forward keeping every row and
    // every tally, rounds already kept under a child included; until then it is read as is.
    void migrationFromFirstVersion()
    {
        const QString anna = QUuid::createUuid().toString(QUuid::WithoutBraces);
        {
            rt::SqliteStore store(file(), rt::SqliteStore::Mode::Write, QStringLiteral("w"));
            for (int n = 0; n < 30; ++n) {
                rt::StoredRound r = round(qPrintable(QUuid::createUuid().toString()), 1765670400000 + n, 2461000 + n % 4,
                                          1 + n % 5);
                r.child = n % 3 == 0 ? anna : QString();
                QCOMPARE(store.beginRound(r), rt::WriteOutcome::Done);
                QCOMPARE(store.addEvent(played(r, 1, 400 + n, "B3", n % 2 ? "C2" : "A1")), rt::WriteOutcome::Done);
                QCOMPARE(store.addEvent(played(r, 2, 900 + n, "B3", "B3")), rt::WriteOutcome::Done);
                if (n % 7)
                    QCOMPARE(store.endRound(r.id, rt::RoundEnd::Wall, 0), rt::WriteOutcome::Done);
            }
        }
        const QStringList tables { "rounds", "events", "days", "paces", "paces_all", "misses", "misses_all" };
        const auto dump = [&](Peek &peek) {
            QStringList rows;
            for (const QString &table : tables) {
                QSqlQuery q(QSqlDatabase::database(peek.name));
                q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2, 3, 4").arg(table));
                while (q.next()) {
                    QStringList row { table };
                    for (int i = 0; i < q.record().count(); ++i)
                        row << q.value(i).toString();
                    rows << row.join(QLatin1Char('|'));
                }
            }
            return rows;
        };
        // The child's figures of every level and period, as the recording kept them.
        const auto childFigures = [&] {
            rt::SqliteStore reader(file(), rt::SqliteStore::Mode::Read, QStringLiteral("r"));
            QStringList figures;
            for (int level = 1; level <= 5; ++level)
                for (const qint64 from : { qint64(0), qint64(2461002) }) {
                    const rt::Summary s = reader.summarise({ from, level, anna });
                    QStringList misses;
                    for (const auto &m : s.misses)
                        misses << QStringLiteral("%1>%2:%3").arg(m.target, m.answer).arg(m.count);
                    misses.sort();
                    QStringList days;
                    for (const auto &[day, n] : s.roundsPerDay)
                        days << QStringLiteral("%1:%2").arg(day).arg(n);
                    figures << QStringLiteral("%1 %2: %3 rounds, %4x%5, days %6, pace %7, misses %8")
                                       .arg(level).arg(from).arg(s.rounds).arg(s.columns).arg(s.rows)
                                       .arg(days.join(QLatin1Char(' ')))
                                       .arg(s.medianSecondsPerBrick[size_t(level - 1)])
                                       .arg(misses.join(QLatin1Char(' ')));
                }
            return figures;
        };
        QStringList before;
        const QStringList childBefore = childFigures();
        QVERIFY(childBefore.join(QString()).contains(QStringLiteral("misses B3>")));
        {
            // The file as the first version left it: the class list, the child tallies and
            // the school server's outbox were not there.
            Peek peek(file());
            for (const char *table : { "children", "child_days", "child_paces", "child_misses", "outbox", "reached" })
                QVERIFY(peek.exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(table))));
            QVERIFY(peek.exec(QStringLiteral("DROP INDEX rounds_child")));
            QVERIFY(peek.exec(QStringLiteral("PRAGMA user_version = 1")));
            before = dump(peek);
        }
        QCOMPARE(before.filter(QRegularExpression("^events\\|")).size(), 60);
        {
            // Read as it is: no list, nobody's rounds, the export's child column empty.
            rt::SqliteStore reader(file(), rt::SqliteStore::Mode::Read, QStringLiteral("r"));
            QList<rt::Child> list { { QUuid::createUuid(), "x", 1 } };
            QCOMPARE(reader.children(list), rt::RecordsProblem::None);
            QVERIFY(list.isEmpty());
            QCOMPARE(reader.summarise({ 0, 2, anna }).rounds, 0);
            QCOMPARE(reader.summarise({ 0, 2 }).rounds, 30);
            QVERIFY(exported(reader).startsWith(QStringLiteral("round,")));
            Peek peek(file(), QStringLiteral("peek2"));
            QCOMPARE(peek.one(QStringLiteral("PRAGMA user_version")).toInt(), 1);
        }
        {
            rt::SqliteStore store(file(), rt::SqliteStore::Mode::Write, QStringLiteral("w"));
            QCOMPARE(store.open(), rt::RecordsProblem::None);
        }
        Peek peek(file());
        QCOMPARE(peek.one(QStringLiteral("PRAGMA user_version")).toInt(), rt::SqliteStore::kVersion);
        QCOMPARE(dump(peek), before);
        // The child's tallies made from the rounds kept are those the recording made.
        QCOMPARE(childFigures(), childBefore);
    }

    // A file that is not the game's records, or of a newer version, or a folder in the file's
    // place: nothing is written, nothing is changed, and the view and the export say why.
    void badFiles_data()
    {
        QTest::addColumn<QByteArray>("setup");
        QTest::addColumn<rt::RecordsProblem>("problem");
        QTest::newRow("garbage") << QByteArray("garbage") << rt::RecordsProblem::NotRecords;
        QTest::newRow("a broken database") << QByteArray("broken") << rt::RecordsProblem::NotRecords;
        QTest::newRow("another program's database") << QByteArray("other") << rt::RecordsProblem::NotRecords;
        QTest::newRow("a newer version") << QByteArray("newer") << rt::RecordsProblem::Newer;
        QTest::newRow("a folder") << QByteArray("folder") << rt::RecordsProblem::Folder;
        QTest::newRow("a FIFO") << QByteArray("fifo") << rt::RecordsProblem::NotAFile;
        QTest::newRow("a link in a loop") << QByteArray("loop") << rt::RecordsProblem::NotAFile;
        QTest::newRow("a link to nothing") << QByteArray("dangling") << rt::RecordsProblem::NotAFile;
    }
    void badFiles()
    {
        QFETCH(QByteArray, setup);
        QFETCH(rt::RecordsProblem, problem);
        const QString path = dir.filePath(QStringLiteral("bad-") + QString::fromLatin1(setup));
        if (setup == "garbage") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(5000, 'x'));
        } else if (setup == "folder") {
            QVERIFY(QDir().mkpath(path));
        } else if (setup == "fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (setup == "loop") {
            QVERIFY(QFile::link(path, path));
        } else if (setup == "dangling") {
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("nowhere/x.sqlite")), path));
        } else {
            {
                Peek peek(path, QStringLiteral("make"));
                QVERIFY(peek.exec(QStringLiteral("CREATE TABLE t (x)")));
                QVERIFY(peek.exec(QStringLiteral("INSERT INTO t VALUES (1)")));
                if (setup == "newer") {
                    QVERIFY(peek.exec(QStringLiteral("DROP TABLE t")));
                    QVERIFY(peek.exec(QStringLiteral("PRAGMA user_version = 99")));
                }
            }
            if (setup == "broken") {
                QFile f(path);
                QVERIFY(f.open(QIODevice::ReadWrite));
                f.seek(0);
                f.write("not a database header");
            }
        }
        const QByteArray before = contents(path);
        const QStringList filesBefore = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        {
            rt::SqliteStore store(path, rt::SqliteStore::Mode::Write, QStringLiteral("w"));
            const rt::StoredRound r = round("{6f1c7a52-0000-4000-8000-000000000009}", 1, 1);
            QCOMPARE(store.beginRound(r), rt::WriteOutcome::Never);
            QCOMPARE(store.addEvent(played(r, 1, 5, "A1", "A2")), rt::WriteOutcome::Never);
            QCOMPARE(store.problem(), problem);
            QCOMPARE(store.erase(0), problem);
            rt::SqliteStore reader(path, rt::SqliteStore::Mode::Read, QStringLiteral("r"));
            QCOMPARE(reader.summarise({ 0, 3 }).problem, problem);
            QBuffer out;
            out.open(QIODevice::WriteOnly);
            QCOMPARE(reader.exportCsv(out), problem);
            QVERIFY(!rt::recordsProblemText(problem).isEmpty());
        }
        QCOMPARE(contents(path), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), filesBefore);
    }

    // A file that cannot be written for a while, read only or on a full disk: the round's
    // writes wait without a word to the child and nothing kept is changed; a read-only file is
    // still read, and the view says why nothing new is kept; once the trouble is gone, what
    // waited goes in.
    void writeTrouble_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("read only") << true;
        QTest::newRow("full disk") << false;
    }
    void writeTrouble()
    {
        QFETCH(bool, readOnly);
        QTemporaryDir own(dir.filePath(QStringLiteral("trouble-XXXXXX")));
        const QString folder = own.path();
        const QString path = own.filePath(QStringLiteral("progressi.sqlite"));
        const rt::StoredRound a = round("{6f1c7a52-0000-4000-8000-000000000021}", 1, 1);
        {
            rt::SqliteStore first(path, rt::SqliteStore::Mode::Write, QStringLiteral("first"));
            QCOMPARE(first.beginRound(a), rt::WriteOutcome::Done);
            QCOMPARE(first.addEvent(played(a, 1, 100, "A1", "A2")), rt::WriteOutcome::Done);
        }
        const QByteArray before = contents(path);
        // The game that meets the trouble, from its first write on.
        rt::SqliteStore store(path, rt::SqliteStore::Mode::Write, QStringLiteral("w"));
        {
            std::optional<BoundByPermissions> bound;
            std::optional<DiskFullPast> full;
            if (readOnly) {
                QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
                QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
                bound.emplace();
            } else {
                full.emplace(1024);
            }
            QCOMPARE(store.addEvent(played(a, 2, 200, "A1", "A1")), rt::WriteOutcome::Later);
            QVERIFY(store.passing());
            QCOMPARE(store.problem(), readOnly ? rt::RecordsProblem::ReadOnly : rt::RecordsProblem::Unreadable);
            if (readOnly) {
                rt::SqliteStore reader(path, rt::SqliteStore::Mode::Read, QStringLiteral("r"));
                const rt::Summary seen = reader.summarise({ 0, 3 });
                QCOMPARE(seen.problem, rt::RecordsProblem::None);
                QCOMPARE(seen.rounds, 1);
                QCOMPARE(seen.writing, rt::RecordsProblem::ReadOnly);
                QVERIFY(!rt::recordsProblemText(seen.writing).isEmpty());
            }
        }
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(contents(path), before);
        for (const QString &name : QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            QVERIFY2(name.startsWith(QStringLiteral("progressi.sqlite")), qPrintable(name));
        QCOMPARE(store.addEvent(played(a, 2, 200, "A1", "A1")), rt::WriteOutcome::Done);
        Peek peek(path);
        QCOMPARE(peek.one(QStringLiteral("SELECT group_concat(answer) FROM (SELECT answer FROM events ORDER BY seq)")).toString(),
                 QStringLiteral("A2,A1"));
    }

    // Reading never makes the file: the view and the export on a machine where nothing was played.
    void readingCreatesNothing()
    {
        rt::SqliteStore reader(file(), rt::SqliteStore::Mode::Read, QStringLiteral("r"));
        QCOMPARE(reader.summarise({ 0, 3 }).problem, rt::RecordsProblem::Missing);
        QVERIFY(!QFile::exists(file()));
        // An empty file, as another tool may leave it, is taken as a new one when writing.
        QFile empty(file());
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        rt::SqliteStore store(file(), rt::SqliteStore::Mode::Write, QStringLiteral("w"));
        QCOMPARE(store.beginRound(round("{6f1c7a52-0000-4000-8000-00000000000a}", 1, 1)), rt::WriteOutcome::Done);
    }

    // Two games of the same login at once, each with its connection, interleaved: both kept.
    void twoGamesAtOnce()
    {
        rt::SqliteStore one(file(), rt::SqliteStore::Mode::Write, QStringLiteral("one"));
        rt::SqliteStore two(file(), rt::SqliteStore::Mode::Write, QStringLiteral("two"));
        const rt::StoredRound a = round("{6f1c7a52-0000-4000-8000-00000000000b}", 1, 1);
        const rt::StoredRound b = round("{6f1c7a52-0000-4000-8000-00000000000c}", 2, 1);
        QCOMPARE(one.beginRound(a), rt::WriteOutcome::Done);
        QCOMPARE(two.beginRound(b), rt::WriteOutcome::Done);
        for (int i = 1; i <= 5; ++i) {
            QCOMPARE(one.addEvent(played(a, i, i * 100, "A1", "A2")), rt::WriteOutcome::Done);
            QCOMPARE(two.addEvent(played(b, i, i * 100, "B1", "B2")), rt::WriteOutcome::Done);
        }
        Peek peek(file());
        QCOMPARE(peek.one(QStringLiteral("SELECT count(*) FROM events")).toInt(), 10);
        QCOMPARE(peek.one(QStringLiteral("SELECT sum(n) FROM misses")).toInt(), 10);
        // Exported round by round, in the order they began, each round's events in order.
        const QStringList lines = exported(one).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 11);
        for (int i = 1; i <= 10; ++i)
            QVERIFY2(lines[i].startsWith(i <= 5 ? a.id.toString(QUuid::WithoutBraces) : b.id.toString(QUuid::WithoutBraces))
                             && lines[i].contains(QStringLiteral(",%1,%2,wrong,").arg((i - 1) % 5 + 1).arg(((i - 1) % 5 + 1) * 100)),
                     qPrintable(lines[i]));
    }

    // Locked by another program: a write waits a little, is told to come back later, and
    // goes in once the lock is gone; the file is never touched meanwhile.
    void lockedFile()
    {
        rt::SqliteStore store(file(), rt::SqliteStore::Mode::Write, QStringLiteral("w"));
        const rt::StoredRound a = round("{6f1c7a52-0000-4000-8000-00000000000d}", 1, 1);
        QCOMPARE(store.beginRound(a), rt::WriteOutcome::Done);
        Peek other(file(), QStringLiteral("other"));
        QVERIFY(other.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        QCOMPARE(store.addEvent(played(a, 1, 100, "A1", "A2")), rt::WriteOutcome::Later);
        QCOMPARE(store.problem(), rt::RecordsProblem::Busy);
        QVERIFY(other.exec(QStringLiteral("ROLLBACK")));
        QCOMPARE(store.addEvent(played(a, 1, 100, "A1", "A2")), rt::WriteOutcome::Done);
        QCOMPARE(other.one(QStringLiteral("SELECT answer FROM events")).toString(), QStringLiteral("A2"));
    }

    // The recording thread: requests return at once, even while another program holds the
    // file; what waited goes in once the lock is gone, in order; the program's end closes the
    // open round as "quit" and ends the thread.
    void recordingThread()
    {
        rt::DesktopRecords records(file());
        rt::RoundStart start;
        start.id = QUuid::createUuid();
        start.level = 2;
        start.picture = 7;
        start.columns = 3;
        start.rows = 2;
        records.beginRound(start);
        rt::RoundEvent e;
        e.round = start.id;
        e.seq = 1;
        e.target = QStringLiteral("A1");
        e.answer = QStringLiteral("B2");
        records.addEvent(e);
        QTRY_VERIFY(QFile::exists(file()));
        Peek peek(file());
        QTRY_COMPARE(peek.one(QStringLiteral("SELECT count(*) FROM events")).toInt(), 1);
        QVERIFY(peek.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        for (int seq = 2; seq <= 4; ++seq) {
            e.seq = seq;
            e.answer = seq == 4 ? QStringLiteral("A1") : QStringLiteral("A%1").arg(seq);
            e.knock = seq == 4;
            records.addEvent(e);
        }
        // Still locked: nothing of them is in the file.
        QVERIFY(peek.exec(QStringLiteral("ROLLBACK")));
        QCOMPARE(peek.one(QStringLiteral("SELECT count(*) FROM events")).toInt(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(peek.one(QStringLiteral("SELECT group_concat(answer) FROM events")).toString(),
                                  QStringLiteral("B2,A2,A3,A1"), rt::DesktopRecords::kRetryMs + 5000);
        QVERIFY(records.shutdown());
        QCOMPARE(peek.one(QStringLiteral("SELECT ended FROM rounds")).toString(), QStringLiteral("quit"));
        QCOMPARE(peek.one(QStringLiteral("SELECT knocks || '/' || wrongs FROM rounds")).toString(), QStringLiteral("1/3"));
    }

    // The game window tells the records each round as it is played: a wrong brick clicked, a
    // wrong coordinate typed (outside the wall too), every knock-down, and how the round ended.
    void gameRounds()
    {
        FakeServices fakes;
        FakeRecords records;
        rt::setRecords(&records);
        rt::Integer flag = -1;
        forms::useThemeFlag(&flag);
        rt::resetProgram();
        rt::settings().livello = 1;
        rt::dispatch([] { game().Show(); });
        QVERIFY(QTest::qWaitForWindowExposed(&game().window()));
        QCOMPARE(records.begun.size(), 1);
        const rt::RoundStart start = records.begun.first();
        QCOMPARE(start.level, 1);
        QCOMPARE(start.columns * start.rows, 4);
        QCOMPARE(start.picture, int(game().NumImmagine));

        // A standing brick that is not the target, then "h1" typed.
        const QString first = game().Label3->Caption();
        rt::ImageControl *other = nullptr;
        for (rt::Integer k = 1; k <= game().board.bricks(); ++k)
            if (game().gravicchio.Item(k).Tag() != first)
                other = &game().gravicchio.Item(k);
        clickAt(centreOf(*other));
        type(QStringLiteral("h1"));
        // Then the wall knocked down, the first brick typed and the others clicked.
        type(first.toLower());
        while (game().board.Abbattuti < game().board.bricks())
            clickAt(centreOf(namedBrick()));
        QCOMPARE(records.events.size(), 6);
        QCOMPARE(records.events[0].answer, other->Tag());
        QCOMPARE(records.events[0].keyboard, false);
        QCOMPARE(records.events[1].answer, QStringLiteral("H1"));
        QCOMPARE(records.events[1].keyboard, true);
        QCOMPARE(records.events[2].answer, first);
        QCOMPARE(records.events[2].keyboard, true);
        for (int i = 0; i < records.events.size(); ++i) {
            const rt::RoundEvent &e = records.events[i];
            QCOMPARE(e.round, start.id);
            QCOMPARE(e.seq, i + 1);
            QCOMPARE(e.knock, i >= 2);
            QVERIFY(i == 0 || e.ms >= records.events[i - 1].ms);
            if (i < 3)
                QCOMPARE(e.target, first);
            if (e.knock)
                QCOMPARE(e.answer, e.target);
        }
        QCOMPARE(records.ended, (QList<std::pair<QUuid, rt::RoundEnd>> { { start.id, rt::RoundEnd::Wall } }));

        // "Nuova immagine", a window closed, the program ending: each round ends once, its way.
        rt::dispatch([] { game().mnunuovo_Click(); });
        QCOMPARE(records.ended.size(), 1);
        rt::instance<Form2>().Unload();
        rt::dispatch([] { game().Show(); });
        rt::dispatch([] { game().mnunuovo_Click(); });
        QCOMPARE(records.ended.last(), (std::pair { records.begun[1].id, rt::RoundEnd::New }));
        rt::instance<Form2>().Unload();
        rt::dispatch([] { game().Show(); });
        game().Unload();
        QCOMPARE(records.ended.last(), (std::pair { records.begun[2].id, rt::RoundEnd::Closed }));
        rt::dispatch([] { game().Show(); });
        rt::Form::unloadAll();
        QCOMPARE(records.ended.last(), (std::pair { records.begun[3].id, rt::RoundEnd::Quit }));
        QCOMPARE(records.ended.size(), 4);

        // Turned off by the grown-ups: nothing is told.
        rt::settings().progressi = false;
        rt::resetProgram();
        rt::dispatch([] { game().Show(); });
        clickAt(centreOf(namedBrick()));
        type(QStringLiteral("h1"));
        game().Unload();
        QCOMPARE(records.begun.size(), 4);
        QCOMPARE(records.events.size(), 6);
        QCOMPARE(records.ended.size(), 4);

        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        rt::settings() = rt::Settings {};
        forms::useThemeFlag(nullptr);
        rt::setRecords(nullptr);
    }

    // The grown-ups' view: the grid of the level's wall with each cell's misses in its
    // accessible name, the confusions in words, the period asked, and erasing only once confirmed.
    void view()
    {
        FakeRecords records;
        records.answer.rounds = 12;
        records.answer.columns = 5;
        records.answer.rows = 4;
        records.answer.misses = { { "C4", "D4", 2 }, { "C4", "B4", 1 }, { "B3", "C2", 1 } };
        rt::setRecords(&records);
        {
            Progressi view;
            QSignalSpy shown(&view, &Progressi::aggiornato);
            view.show();
            QVERIFY(shown.wait());
            QCOMPARE(records.asked.last().fromDay, QDate::currentDate().toJulianDay() - 29);
            QCOMPARE(records.asked.last().level, 3);
            const auto cell = [&view](const char *tag) {
                auto *label = view.findChild<QLabel *>(QStringLiteral("cella_") + QLatin1String(tag));
                return label ? label->accessibleName() : QStringLiteral("<none>");
            };
            QCOMPARE(cell("C4"), QStringLiteral("C4: 3 errori"));
            QCOMPARE(cell("B3"), QStringLiteral("B3: 1 errore"));
            QCOMPARE(cell("A1"), QStringLiteral("A1: nessun errore"));
            QCOMPARE(cell("D5"), QStringLiteral("D5: nessun errore"));
            QCOMPARE(cell("E1"), QStringLiteral("<none>"));
            const QString words = view.findChildren<QLabel *>().last()->text();
            QVERIFY2(words.contains(QStringLiteral("scambia righe e colonne: una volta")), qPrintable(words));
            QVERIFY2(words.contains(QStringLiteral("sbaglia di una riga: 3 volte")), qPrintable(words));

            auto *everything = view.findChildren<QComboBox *>().first();
            everything->setCurrentIndex(Progressi::Tutto);
            QVERIFY(shown.wait());
            QCOMPARE(records.asked.last().fromDay, 0);

            QStringList questions;
            bool answer = false;
            Progressi::conferma = [&](QWidget *, const QString &q) {
                questions << q;
                return answer;
            };
            auto *erase = view.findChild<QPushButton *>(QString(), Qt::FindChildrenRecursively);
            for (auto *b : view.findChildren<QPushButton *>())
                if (b->text().contains(QStringLiteral("Cancella")))
                    erase = b;
            QVERIFY(erase->isEnabled());
            erase->click();
            QCOMPARE(questions.size(), 1);
            QVERIFY(records.erased.isEmpty());
            answer = true;
            erase->click();
            QCOMPARE(records.erased, QList<qint64> { 0 });
            QVERIFY(shown.wait());

            // A file that cannot be read is said in plain words, and nothing can be erased.
            const auto said = [&view] {
                QStringList texts;
                for (const QLabel *l : view.findChildren<QLabel *>())
                    texts << l->text();
                return texts.join(QLatin1Char('|'));
            };
            for (const auto &[problem, words] :
                 { std::pair { rt::RecordsProblem::Newer, "versione più recente" },
                   std::pair { rt::RecordsProblem::Busy, "bloccato da un altro programma" },
                   std::pair { rt::RecordsProblem::Missing, "Nessuna partita registrata finora" } }) {
                records.answer = rt::Summary {};
                records.answer.problem = problem;
                view.aggiorna();
                QVERIFY(shown.wait());
                QVERIFY2(said().contains(QString::fromUtf8(words)), qPrintable(said()));
                QVERIFY(!erase->isEnabled());
                QCOMPARE(view.findChild<QLabel *>(QStringLiteral("cella_C4"))->accessibleName(),
                         QStringLiteral("C4: nessun errore"));
            }
            // What is kept is shown, and why nothing new is kept is said beside it.
            records.answer = rt::Summary {};
            records.answer.rounds = 4;
            records.answer.writing = rt::RecordsProblem::Full;
            view.aggiorna();
            QVERIFY(shown.wait());
            QVERIFY2(said().contains(QStringLiteral("Partite nel periodo: 4. Le nuove partite non si possono registrare"))
                             && said().contains(QStringLiteral("disco pieno")),
                     qPrintable(said()));
        }
        rt::setRecords(nullptr);
    }
};

QTEST_MAIN(TestRecords)
#include "tst_records.moc"
