// The scanline fill against a plain breadth-first fill on small pictures drawn in text:
// '#' pure black, 'g' near-black grey, '.' white, 'o' another colour; the fill starts at
// 'S' (white) or 'X' (black).
#include "reference_fill.h"
#include "runtime/surface/floodfill.h"

#include <QTest>


namespace {

// kGrey is near black but not equal to kBlack, so it is not a wall. kPaint equals kBlack, so every
// pixel the fill paints becomes a wall as soon as it is painted.
constexpr QRgb kBlack = 0xff000000, kWhite = 0xffffffff, kGrey = 0xff141414, kOther = 0xffffff00;
constexpr QRgb kPaint = 0xff000000;

struct Picture
{
    QImage image;
    QPoint start;
};

// The width comes from the first row only. Characters other than the ones named become white, 'S'
// included. If no 'S' or 'X' appears, the start stays at (-1, -1); if several appear, the last one
// wins.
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

// Counts the pixels that differ between the two images. It reads `after` with the size of
// `before`, so both must be the same size.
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
        // Worked counts: "open page" is 6 x 3 = 18 white pixels. "one-pixel gap" is 35 pixels
        // minus its four '#', which gives 31. "closed box" paints only its 3 x 2 inside.
        QTest::addColumn<int>("painted"); // pixels that change colour
        QTest::newRow("open page") << QStringList { "......", "..S...", "......" } << 18;
        QTest::newRow("closed box") << QStringList { "........", ".#####..", ".#.S.#..", ".#...#..", ".#####..", "........" } << 6;
        QTest::newRow("region touching the border") << QStringList { "S..#....", "...#....", "####....", "........" } << 6;
        QTest::newRow("start on black") << QStringList { "..X..", ".....", "..#.." } << 0;
        QTest::newRow("one-pixel gap") << QStringList { "...#...", ".S.#...", "...#...", ".......", "...#..." } << 31;
        // Steps along the diagonal never share an edge, so the fill passes the wall only through
        // an edge. The pixels beyond the diagonal must stay white.
        QTest::newRow("diagonal wall does not leak")
            << QStringList { "#.....", ".#....", "..#...", "...#..", "S...#.", ".....#" } << 15;
        QTest::newRow("grey outline does not stop it") << QStringList { "ggggg", "g.S.g", "ggggg" } << 15;
        // Only pure black stops the fill. The 'o' pixels are painted too: three in the second row
        // and two in the third, giving 5.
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
        // The breadth-first fill and the scanline fill run on separate copies of one picture.
        // Their results must match pixel for pixel.
        referenceFill(expected, p.start, kBlack, kPaint);
        QImage got = p.image;
        const QRect box = rt::floodFill(got, p.start, kBlack, kPaint);
        QCOMPARE(got, expected);
        QCOMPARE(countPainted(p.image, got), painted);
        // The returned rectangle must be empty exactly when no pixel changed colour. For example,
        // a start on black paints nothing.
        QCOMPARE(box.isEmpty(), painted == 0);
    }

    // Random mazes of black pixels, of widths that are and are not multiples of four, in
    // black and in another paint colour: every pixel as the breadth-first fill has it.
    void matchesTheReferenceOnNoise_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("blackPercent");
        QTest::addColumn<bool>("paintBlack");
        QTest::newRow("37x23, sparse, black") << 37 << 23 << 25 << true;
        QTest::newRow("64x40, near percolation, black") << 64 << 40 << 40 << true;
        QTest::newRow("101x7, dense, black") << 101 << 7 << 45 << true;
        QTest::newRow("37x23, sparse, yellow") << 37 << 23 << 25 << false;
        QTest::newRow("64x40, near percolation, yellow") << 64 << 40 << 40 << false;
        QTest::newRow("1x50, a single column, black") << 1 << 50 << 20 << true;
    }
    void matchesTheReferenceOnNoise()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, blackPercent);
        QFETCH(bool, paintBlack);
        const QRgb paint = paintBlack ? kPaint : kOther;
        // Forty fixed seeds, so any failure can be repeated. The failure message names the seed.
        for (unsigned seed = 1; seed <= 40; ++seed) {
            QImage image(width, height, QImage::Format_RGB32);
            unsigned state = seed * 2654435761u;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    state = state * 1664525u + 1013904223u;
                    // The top byte of the state, 0..255, is scaled to 0..99 and compared with the
                    // percentage. For example, a byte of 64 gives 25, which is not below 25, so
                    // the pixel is white.
                    image.setPixel(x, y, int(state >> 24) * 100 / 256 < blackPercent ? kBlack : kWhite);
                }
            // The start may land on a black pixel; both fills must then leave the image alone. For
            // seed 3 in 37 x 23, the start is (21 % 37, 39 % 23) = (21, 16).
            const QPoint start(int(seed * 7) % width, int(seed * 13) % height);
            QImage expected = image;
            referenceFill(expected, start, kBlack, paint);
            QImage got = image;
            rt::floodFill(got, start, kBlack, paint);
            QVERIFY2(got == expected, qPrintable(QStringLiteral("seed %1").arg(seed)));
        }
    }

    // A paint colour the same as the area's own must not loop or stop early.
    void paintEqualToTheAreaItself()
    {
        Picture p = parse({ "#####", "#.S.#", "#...#", "#####" });
        QImage got = p.image;
        // Painting white on white changes nothing, yet the returned rectangle still spans the 3 x
        // 2 inside of the box. So here, unlike in the table above, a non-empty rectangle comes
        // with zero changed pixels.
        const QRect box = rt::floodFill(got, p.start, kBlack, kWhite);
        QCOMPARE(got, p.image);
        QCOMPARE(box, QRect(1, 1, 3, 2));
    }

    void startOutsideTheImage()
    {
        Picture p = parse({ "...", "..." });
        QImage got = p.image;
        // x = 3 is one past the last column of a picture three pixels wide. Both starts must
        // return an empty rectangle and leave the image unchanged.
        QVERIFY(rt::floodFill(got, QPoint(3, 0), kBlack, kPaint).isEmpty());
        QVERIFY(rt::floodFill(got, QPoint(-1, 1), kBlack, kPaint).isEmpty());
        QCOMPARE(got, p.image);
    }
};

// These tests need no application object. Only images are drawn, never widgets.
QTEST_APPLESS_MAIN(TestFloodFill)
#include "tst_floodfill.moc"
