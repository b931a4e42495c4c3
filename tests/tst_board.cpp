// The wall rules played without any window: a fake wall records what the board does to it.
#include "board/board.h"

#include <QTest>

#include <cmath>
#include <algorithm>
#include <deque>
#include <map>
#include <numeric>
#include <random>
#include <set>

using board::Board;
using board::Integer;

namespace {

// A wall that lays its bricks as the game window does and remembers every effect.
struct FakeWall : board::Wall
{
    // Tag of each brick number, filled only by lay; brickTag reads it with at(), so asking for a
    // number that was never laid throws std::out_of_range.
    std::map<Integer, std::string> tags;
    // Only bricks the board touched appear here, so a missing key means never enabled or never
    // hidden, and the map size counts distinct bricks.
    std::map<Integer, bool> enabled, hidden;
    // Every enableBrick call in order, repeats kept, so a test can sort it and compare it with
    // 1..n to prove each brick was enabled exactly once.
    std::vector<Integer> enableOrder;
    // Replaced whenever the board calls setTargetCaption; tests compare it with the tag of the
    // last enabled brick.
    std::string caption = "A%";

    // Clears every record so that a Round started again begins empty, then numbers the grid with
    // brickNumber; it must run after applyGrid, because it reads the new Righe and Colonne.
    void lay(const Board &b)
    {
        tags.clear();
        enabled.clear();
        hidden.clear();
        enableOrder.clear();
        for (Integer r = 1; r <= b.Righe; ++r)
            for (Integer c = 1; c <= b.Colonne; ++c)
                tags[board::brickNumber(r, c, b.Colonne)] = board::tagFor(r, c);
    }
    void enableBrick(Integer k) override
    {
        enabled[k] = true;
        enableOrder.push_back(k);
    }
    void hideBrick(Integer k) override { hidden[k] = true; }
    std::string brickTag(Integer k) const override { return tags.at(k); }
    void setTargetCaption(const std::string &c) override { caption = c; }
    // The one brick that is enabled and still standing.
    Integer target() const
    {
        // Returns 0 when no enabled brick is standing and -1 when more than one is: the first
        // match stores its number, and any later match turns a nonzero value into -1.
        Integer found = 0;
        for (auto [k, on] : enabled)
            if (on && !hidden.count(k))
                found = found ? Integer(-1) : k;
        return found;
    }
};

// Scripted numbers first, then a fixed pseudo-random sequence.
struct ScriptedRandom : board::RandomSource
{
    std::deque<float> script;
    // Fixed seed, so every Round sees the same sequence once its script is used up; a test reseeds
    // it to replay a fresh board.
    std::mt19937 engine { 12345 };
    // Counts scripted and generated numbers alike, so a test can tell how many draws the board
    // asked for.
    int calls = 0;
    float next() override
    {
        ++calls;
        if (!script.empty()) {
            const float r = script.front();
            script.pop_front();
            return r;
        }
        // Keeps the top 24 bits and divides by 2^24; every result is exactly representable in
        // float, so it lies in [0, 1) and never rounds up to 1.0.
        return float(engine() >> 8) / 16777216.0f;
    }
};

// Collects (text, title) pairs; playToTheEnd stops at the first one.
struct RecordingMessages : board::MessageSink
{
    std::vector<std::pair<std::string, std::string>> shown;
    void message(const std::string &text, const std::string &title) override { shown.emplace_back(text, title); }
};

// The members are built in declaration order, so wall, random and messages exist before board is
// constructed with them.
struct Round
{
    FakeWall wall;
    ScriptedRandom random;
    RecordingMessages messages;
    Board board { wall, random, messages };

    // What the window does before the first click.
    void start(float w, float h, Integer level = board::kLivelloSolito)
    {
        board.Abbattuti = 0;
        board.Livello = level;
        // Sets the grid before lay, which reads Righe and Colonne to number the bricks.
        board.applyGrid(w, h);
        board.resetStates();
        wall.lay(board);
        // The first draw happens here, so one brick is already enabled and n - 1 are standing
        // before any click.
        board.NuovoBersaglio();
    }
    // Clicks whatever brick is the target until the wall is down; returns the captions seen.
    std::vector<std::string> playToTheEnd()
    {
        // Starts with the caption from the first draw, then adds one per click, so a wall of n
        // bricks yields n + 1 captions.
        std::vector<std::string> seen { wall.caption };
        // messages.shown is never cleared by start, so on a Round that has already finished this
        // loop would not run at all.
        while (messages.shown.empty()) {
            board.gravicchio_Click(wall.target());
            seen.push_back(wall.caption);
        }
        return seen;
    }
    int standing() const
    {
        int n = 0;
        // Counts entries still at -1, the never-drawn bricks, over 1..bricks(); index 0 is
        // skipped.
        for (int k = 1; k <= board.bricks(); ++k)
            n += board.Stato[size_t(k)] == -1;
        return n;
    }
};

} // namespace

// Each test slot with a _data twin runs once per row that the twin adds.
class TestBoard : public QObject
{
    Q_OBJECT
private slots:
    void gridFollowsOrientation_data()
    {
        QTest::addColumn<float>("w");
        QTest::addColumn<float>("h");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::newRow("square") << 300.f << 300.f << 3 << 5 << 5;
        QTest::newRow("portrait") << 281.f << 368.f << 3 << 4 << 5;
        QTest::newRow("landscape") << 573.f << 442.f << 3 << 5 << 4;
        QTest::newRow("no picture") << 500.f << 375.f << 3 << 5 << 4;
        // A quarter of a unit taller is enough to count as portrait: 4 columns and 5 rows.
        QTest::newRow("higher by a fraction") << 400.f << 400.25f << 3 << 4 << 5;
        QTest::newRow("wider by a fraction") << 400.5f << 400.f << 3 << 5 << 4;
        // The smallest float above 402 still makes the picture portrait, so orientation is decided
        // by strict comparison rather than by rounding.
        QTest::newRow("higher by one float step") << 402.f << std::nextafter(402.f, 500.f) << 3 << 4 << 5;
        // The long side of the wall follows the picture's longer side at every level.
        const int sides[][2] = { { 2, 2 }, { 3, 2 }, { 5, 4 }, { 7, 6 }, { 8, 7 } };
        for (int level = 1; level <= 5; ++level) {
            // Square pictures use the long side both ways, e.g. level 3 gives 5 x 5; portrait puts
            // the short side in columns.
            const int lng = sides[level - 1][0], shrt = sides[level - 1][1];
            const QByteArray l = "level " + QByteArray::number(level);
            QTest::newRow(l + " square") << 300.f << 300.f << level << lng << lng;
            QTest::newRow(l + " portrait") << 281.f << 368.f << level << shrt << lng;
            QTest::newRow(l + " landscape") << 573.f << 442.f << level << lng << shrt;
            QTest::newRow(l + " no picture") << 500.f << 375.f << level << lng << shrt;
        }
    }
    void gridFollowsOrientation()
    {
        QFETCH(float, w);
        QFETCH(float, h);
        QFETCH(int, level);
        QFETCH(int, columns);
        QFETCH(int, rows);
        const board::Grid g = board::gridFor(w, h, Integer(level));
        QCOMPARE(int(g.Colonne), columns);
        QCOMPARE(int(g.Righe), rows);
    }

    // Levels outside 1 to 5 are no wall at all: the lookup fails as an index out of range does.
    void levelOutOfRangeFails_data()
    {
        QTest::addColumn<int>("level");
        QTest::newRow("0") << 0;
        QTest::newRow("6") << 6;
        QTest::newRow("-1") << -1;
    }
    void levelOutOfRangeFails()
    {
        QFETCH(int, level);
        // Passes for any exception derived from std::exception.
        QVERIFY_THROWS_EXCEPTION(std::exception, board::gridFor(300.f, 300.f, Integer(level)));
    }

    void tagsAndNumbers_data()
    {
        QTest::addColumn<float>("w");
        QTest::addColumn<float>("h");
        QTest::addColumn<int>("brick");
        QTest::addColumn<QString>("tag");
        // Portrait at level 3 is 4 columns by 5 rows; brick 7 is row (7-1)/4+1 = 2 and column
        // (7-1)%4+1 = 3, hence B3, with rows as letters and columns as numbers.
        QTest::newRow("portrait 7") << 281.f << 368.f << 7 << "B3";
        // Landscape is 5 columns by 4 rows, so brick 7 is row 2, column 2, and brick 20 below is
        // row 4, column 5, giving D5.
        QTest::newRow("landscape 7") << 459.f << 438.f << 7 << "B2";
        QTest::newRow("portrait 17") << 281.f << 368.f << 17 << "E1";
        QTest::newRow("portrait 20") << 281.f << 368.f << 20 << "E4";
        QTest::newRow("landscape 20") << 459.f << 438.f << 20 << "D5";
        QTest::newRow("square 1") << 300.f << 300.f << 1 << "A1";
        QTest::newRow("square 25") << 300.f << 300.f << 25 << "E5";
    }
    void tagsAndNumbers()
    {
        QFETCH(float, w);
        QFETCH(float, h);
        QFETCH(int, brick);
        QFETCH(QString, tag);
        Round round;
        round.start(w, h);
        QCOMPARE(QString::fromStdString(round.wall.tags.at(Integer(brick))), tag);
        // Every brick has a tag of its own, and no row beyond the wall's shows up.
        std::set<std::string> distinct;
        for (auto &[k, t] : round.wall.tags) {
            distinct.insert(t);
            // The letter's offset from 'A' must be below the row count, so no tag names a row
            // outside the grid.
            QVERIFY(t[0] - 'A' < round.board.Righe);
        }
        // As many distinct tags as bricks means no two bricks share a tag.
        QCOMPARE(int(distinct.size()), int(round.board.bricks()));
    }

    // Every draw picks a brick never drawn before, so N draws visit each brick once.
    void drawsVisitEveryBrickOnce_data()
    {
        QTest::addColumn<float>("w");
        QTest::addColumn<float>("h");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("lastTag");
        QTest::newRow("5 x 5") << 300.f << 300.f << 3 << "E5";
        QTest::newRow("4 x 5") << 281.f << 368.f << 3 << "E4";
        QTest::newRow("5 x 4") << 459.f << 438.f << 3 << "D5";
        QTest::newRow("level 1 square") << 300.f << 300.f << 1 << "B2";
        QTest::newRow("level 1 portrait") << 281.f << 368.f << 1 << "B2";
        QTest::newRow("level 2 portrait") << 281.f << 368.f << 2 << "C2";
        QTest::newRow("level 2 landscape") << 459.f << 438.f << 2 << "B3";
        QTest::newRow("level 4 portrait") << 281.f << 368.f << 4 << "G6";
        QTest::newRow("level 4 landscape") << 459.f << 438.f << 4 << "F7";
        QTest::newRow("level 5 square") << 300.f << 300.f << 5 << "H8";
        QTest::newRow("level 5 portrait") << 281.f << 368.f << 5 << "H7";
        QTest::newRow("level 5 landscape") << 459.f << 438.f << 5 << "G8";
    }
    void drawsVisitEveryBrickOnce()
    {
        QFETCH(float, w);
        QFETCH(float, h);
        QFETCH(int, level);
        QFETCH(QString, lastTag);
        Round round;
        round.start(w, h, Integer(level));
        // The last brick carries the last row letter and the last column number, e.g. level 5
        // portrait is 7 columns by 8 rows, so H7.
        QCOMPARE(QString::fromStdString(round.wall.tags.at(round.board.bricks())), lastTag);
        const int n = round.board.bricks();
        // start has already made one draw.
        QCOMPARE(round.standing(), n - 1);
        // n - 1 more draws take the standing count down by one each time, to zero.
        for (int j = 1; j < n; ++j) {
            round.board.NuovoBersaglio();
            QCOMPARE(round.standing(), n - 1 - j);
        }
        std::vector<Integer> order = round.wall.enableOrder;
        std::sort(order.begin(), order.end());
        std::vector<Integer> all(static_cast<size_t>(n));
        std::iota(all.begin(), all.end(), Integer(1));
        QCOMPARE(order, all);
    }

    void lastDrawFindsTheOneBrickLeft()
    {
        Round round;
        round.start(300.f, 300.f);
        // Marks every brick as drawn except 13, so only one draw can succeed.
        for (int k = 1; k <= 25; ++k)
            round.board.Stato[size_t(k)] = 0;
        round.board.Stato[13] = -1;
        // Hits on drawn bricks are rejected however many come before the one left.
        round.random.script = { 0.f, 0.99f, 0.45f, 0.47f, 0.2f, 0.0f, 0.999f };
        // Reset after start, whose own draw also counted.
        round.random.calls = 0;
        const double width = 1.0 / 25;
        // The middle of the 13th of 25 equal slots, 12 * 0.04 + 0.02 = 0.50, which the test
        // expects to land on brick 13.
        round.random.script.push_back(float(12 * width + width / 2));
        round.board.NuovoBersaglio();
        QCOMPARE(round.wall.enableOrder.back(), Integer(13));
        // Seven rejected numbers plus the accepted one: each rejected hit still consumes a number.
        QCOMPARE(round.random.calls, 8);
        QCOMPARE(round.standing(), 0);
    }

    // Numbers at both ends of 0 <= r < 1 land on the first and the last brick.
    void drawAtTheEndsOfTheRange_data()
    {
        QTest::addColumn<float>("w");
        QTest::addColumn<float>("h");
        QTest::addColumn<float>("r");
        QTest::addColumn<int>("brick");
        // The largest float below 1.
        const float belowOne = std::nextafter(1.0f, 0.0f);
        QTest::newRow("0 on 5 x 5") << 300.f << 300.f << 0.f << 1;
        QTest::newRow("just below 1 on 5 x 5") << 300.f << 300.f << belowOne << 25;
        QTest::newRow("just below 1 on 4 x 5") << 281.f << 368.f << belowOne << 20;
        QTest::newRow("just below 1 on 5 x 4") << 459.f << 438.f << belowOne << 20;
    }
    void drawAtTheEndsOfTheRange()
    {
        QFETCH(float, w);
        QFETCH(float, h);
        QFETCH(float, r);
        QFETCH(int, brick);
        Round round;
        // Scripted before start so that the draw inside start consumes r.
        round.random.script = { r };
        round.start(w, h);
        QCOMPARE(round.wall.enableOrder, std::vector<Integer>({ Integer(brick) }));
        QCOMPARE(round.board.Stato[size_t(brick)], Integer(0));
    }

    // Shares rows with drawsVisitEveryBrickOnce; only w, h and level are fetched here.
    void wholeRoundEndsWithOneMessage_data() { drawsVisitEveryBrickOnce_data(); }
    void wholeRoundEndsWithOneMessage()
    {
        QFETCH(float, w);
        QFETCH(float, h);
        QFETCH(int, level);
        Round round;
        round.start(w, h, Integer(level));
        const int n = round.board.bricks();
        const std::vector<std::string> captions = round.playToTheEnd();
        QCOMPARE(int(round.messages.shown.size()), 1);
        QCOMPARE(round.messages.shown[0].second, std::string("WOW!"));
        QCOMPARE(round.messages.shown[0].first,
                 std::string("Complimenti! Hai abbattuto il muro.\r\nOra puoi stampare il disegno o proseguire\r\n"
                             "con una nuova immagine."));
        // Each click adds one to Abbattuti, so a full round ends at n.
        QCOMPARE(int(round.board.Abbattuti), n);
        QCOMPARE(int(round.wall.hidden.size()), n);
        // No draw after the last brick: the label keeps the last tag.
        QCOMPARE(int(round.wall.enableOrder.size()), n);
        QCOMPARE(round.wall.caption, round.wall.tags.at(round.wall.enableOrder.back()));
        // The final click draws nothing, so the last two captions are equal.
        QCOMPARE(captions[size_t(n) - 1], captions[size_t(n)]);
    }

    // A round begun again in the same board plays as on a fresh board, whatever the last
    // round left and whatever the unused table entries hold.
    void roundBegunAgainPlaysTheSame()
    {
        Round fresh;
        fresh.start(281.f, 368.f);
        // A reference run on a fresh board, using the default seed from the start.
        const std::vector<std::string> expected = fresh.playToTheEnd();

        Round reused;
        reused.start(459.f, 438.f);
        // Two clicks leave a partly played board with changed states and count.
        reused.board.gravicchio_Click(reused.wall.target());
        reused.board.gravicchio_Click(reused.wall.target());
        std::mt19937 noise(7);
        // Fills the whole table, index 0 and entries past the grid included, with values from
        // -32768 to 32767.
        for (size_t k = 0; k < reused.board.Stato.size(); ++k)
            reused.board.Stato[k] = Integer(int(noise() % 65536) - 32768);
        // Reseeding makes the generated numbers match the fresh run, so any difference can only
        // come from leftover state.
        reused.random.engine = std::mt19937(12345);
        reused.random.script.clear();
        // The same sequence as a fresh start: count, level, grid, states, wall and first draw.
        reused.start(281.f, 368.f);
        QCOMPARE(reused.board.Abbattuti, Integer(0));
        QCOMPARE(reused.playToTheEnd(), expected);
        // The two earlier clicks raised no message, so exactly one is expected.
        QCOMPARE(reused.messages.shown.size(), size_t(1));
    }

    void guardedOperationsFail_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("kind");
        QTest::newRow("count past 32767") << 0 << int(rt::FailureKind::Overflow);
        QTest::newRow("table index 101") << 1 << int(rt::FailureKind::SubscriptOutOfRange);
        QTest::newRow("table index -1") << 2 << int(rt::FailureKind::SubscriptOutOfRange);
        QTest::newRow("grid product overflow") << 3 << int(rt::FailureKind::Overflow);
    }
    void guardedOperationsFail()
    {
        QFETCH(int, which);
        QFETCH(int, kind);
        Round round;
        round.start(300.f, 300.f);
        try {
            switch (which) {
            case 0:
                // At the largest 16-bit value, the click's increment must raise Overflow instead
                // of wrapping.
                round.board.Abbattuti = 32767;
                round.board.gravicchio_Click(round.wall.target());
                break;
            case 1:
                // Index 101 lies past the table and must fail, like -1 below.
                round.board.stato(101);
                break;
            case 2:
                round.board.stato(-1);
                break;
            case 3:
                // 200 * 200 = 40000 exceeds 32767, so computing the brick count must fail.
                round.board.Colonne = 200;
                round.board.Righe = 200;
                round.board.bricks();
                break;
            }
            // Reached only when nothing was thrown; exceptions other than rt::Failure leave the
            // test function uncaught.
            QFAIL("no failure raised");
        } catch (const rt::Failure &f) {
            QCOMPARE(int(f.kind()), kind);
        }
    }
};

// Runs the tests without creating a QApplication, since no window is needed.
QTEST_APPLESS_MAIN(TestBoard)
#include "tst_board.moc"
