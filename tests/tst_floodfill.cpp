// The scanline fill against a plain breadth-first fill on small pictures drawn in text:
// '#' pure black, 'g' near-black grey, '.' white, 'o' another colour; the fill starts at
// 'S' (white) or 'X' (black).
#include "reference_fill.h"
#include "runtime/floodfill.h"

#include <QTest>


namespace {

constexpr QRgb kBlack = 0xff000000, kWhite = 0xffffffff, kGrey = 0xff141414, kOther = 0xffffff00;
constexpr QRgb kPaint = 0xff000000;

struct Picture
{
    QImage image;
    QPoint start;
};

Picture parse(const QStringList &rows)
{
    Picture p { QImage(int(rows[0].size()), int(rows.size()), QImage::Format_RGB32), QPoint(-1, -1) };
    for (int y = 0; y < rows.size(); ++y)
        for (int x = 0; x < rows[y].size(); ++x) {
            const QChar c = rows[y][x];
            p.image.setPixel(x, y, c == '#' || c == 'X' ? kBlack : c == 'g' ? kGrey : c == 'o' ? kOther : kWhite);
            if (c == 'S' || c == 'X')
                p.start = QPoint(x, y);
        }
    return p;
}

int countPainted(const QImage &before, const QImage &after)
{
    int n = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            n += before.pixel(x, y) != after.pixel(x, y);
    return n;
}

} // namespace

class TestFloodFill : public QObject
{
    Q_OBJECT
private slots:
    void matchesTheReference_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("painted"); // pixels that change colour
        QTest::newRow("open page") << QStringList { "......", "..S...", "......" } << 18;
        QTest::newRow("closed box") << QStringList { "........", ".#####..", ".#.S.#..", ".#...#..", ".#####..", "........" } << 6;
        QTest::newRow("region touching the border") << QStringList { "S..#....", "...#....", "####....", "........" } << 6;
        QTest::newRow("start on black") << QStringList { "..X..", ".....", "..#.." } << 0;
        QTest::newRow("one-pixel gap") << QStringList { "...#...", ".S.#...", "...#...", ".......", "...#..." } << 31;
        QTest::newRow("diagonal wall does not leak")
            << QStringList { "#.....", ".#....", "..#...", "...#..", "S...#.", ".....#" } << 15;
        QTest::newRow("grey outline does not stop it") << QStringList { "ggggg", "g.S.g", "ggggg" } << 15;
        QTest::newRow("other colours are filled too") << QStringList { "#####", "#oSo#", "#o#o#", "#####" } << 5;
        QTest::newRow("spiral corridor") << QStringList {
            "###########",
            "#S........#",
            "#########.#",
            "#.......#.#",
            "#.#####.#.#",
            "#.#...#.#.#",
            "#.#.###.#.#",
            "#.#.....#.#",
            "#.#######.#",
            "#.........#",
            "###########",
        } << 49;
        QTest::newRow("serpentine") << QStringList {
            "S.........",
            "#########.",
            "..........",
            ".#########",
            "..........",
            "#########.",
            "..........",
        } << 43;
        QTest::newRow("pocket under an overhang") << QStringList {
            "..........",
            ".########.",
            ".#......#.",
            ".#.####.#.",
            ".#.#S.#.#.",
            ".#.#..#...",
            ".#.####...",
            "..........",
        } << 4;
    }
    void matchesTheReference()
    {
        QFETCH(QStringList, rows);
        QFETCH(int, painted);
        Picture p = parse(rows);
        QImage expected = p.image;
        referenceFill(expected, p.start, kBlack, kPaint);
        QImage got = p.image;
        const QRect box = rt::floodFill(got, p.start, kBlack, kPaint);
        QCOMPARE(got, expected);
        QCOMPARE(countPainted(p.image, got), painted);
        QCOMPARE(box.isEmpty(), painted == 0);
    }

    // A paint colour the same as the area's own must not loop or stop early.
    void paintEqualToTheAreaItself()
    {
        Picture p = parse({ "#####", "#.S.#", "#...#", "#####" });
        QImage got = p.image;
        const QRect box = rt::floodFill(got, p.start, kBlack, kWhite);
        QCOMPARE(got, p.image);
        QCOMPARE(box, QRect(1, 1, 3, 2));
    }

    void startOutsideTheImage()
    {
        Picture p = parse({ "...", "..." });
        QImage got = p.image;
        QVERIFY(rt::floodFill(got, QPoint(3, 0), kBlack, kPaint).isEmpty());
        QVERIFY(rt::floodFill(got, QPoint(-1, 1), kBlack, kPaint).isEmpty());
        QCOMPARE(got, p.image);
    }
};

QTEST_APPLESS_MAIN(TestFloodFill)
#include "tst_floodfill.moc"
