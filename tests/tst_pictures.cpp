// The pictures built into the program: sizes and wall shapes, colouring-page quality of
// every drawing, the brick texture, and the catalogue's bounds.
#include "board/board.h"
#include "pictures/catalogue.h"
#include "pictures/tools/picturestats.h"
#include "drawings.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

class TestPictures : public QObject
{
    Q_OBJECT
private slots:
    // Ten pictures, numbered 1 to 10. Numbers 3, 6, 7 and 8 are portrait and the rest landscape.
    // colouringPageQuality reuses this table.
    void sizesAndWallShapes_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("portrait");
        for (int n = 1; n <= 10; ++n)
            QTest::addRow("%d", n) << n << (n == 3 || n == 6 || n == 7 || n == 8);
    }
    void sizesAndWallShapes()
    {
        QFETCH(int, n);
        QFETCH(bool, portrait);
        const rt::Picture picture = pictures::colouringPicture(rt::Integer(n));
        const QSize size = picture.size();
        // The drawing itself declares the size the catalogue hands out.
        QSvgRenderer svg(pictures::colouringPictureResource(rt::Integer(n)));
        QVERIFY(svg.isValid());
        QCOMPARE(svg.defaultSize(), size);
        // A view box at the origin, exactly as large as the default size, makes one drawing unit
        // one pixel of the catalogue's size.
        QCOMPARE(svg.viewBoxF(), QRectF(QPointF(0, 0), QSizeF(size)));
        // No picture is square. The limits apply to width and height as they stand, so a portrait
        // picture is also at most 452 high.
        QVERIFY(size.width() != size.height());
        QCOMPARE(size.width() < size.height(), portrait);
        QVERIFY(size.width() <= 573 && size.height() <= 452);
        // gridFor takes the picture's size as floats and must choose 4 columns by 5 rows for
        // portrait pictures, and 5 by 4 for landscape ones.
        const board::Grid grid = board::gridFor(float(size.width()), float(size.height()));
        QCOMPARE(int(grid.Colonne), portrait ? 4 : 5);
        QCOMPARE(int(grid.Righe), portrait ? 5 : 4);
    }

    // Each drawing is a colouring page: pure black outlines on pure white, no colour, and
    // dozens of closed areas to colour, none of them most of the page.
    void colouringPageQuality_data() { sizesAndWallShapes_data(); }
    void colouringPageQuality()
    {
        QFETCH(int, n);
        const QImage image = tests::renderColouringPicture(rt::Integer(n));
        QCOMPARE(image.size(), pictures::colouringPictureSize(rt::Integer(n)));
        const PictureStats stats = measurePicture(image);
        QVERIFY(stats.whiteCorners);
        QCOMPARE(stats.colouredPixels, 0);
        // QVERIFY2 prints each measured value when its check fails. Black must cover more than a
        // fiftieth of the area: a 573 by 452 page, the largest the size test allows, has 258996
        // pixels and so needs more than 5179 black ones.
        QVERIFY2(stats.blackPixels > image.width() * image.height() / 50, qPrintable(QString::number(stats.blackPixels)));
        QVERIFY2(stats.closedRegions >= 30, qPrintable(QString::number(stats.closedRegions)));
        QVERIFY2(stats.largestClosedFraction < 0.5, qPrintable(QString::number(stats.largestClosedFraction)));
    }

    // The same drawing at twice the size keeps its geometry: sharp for dense screens and paper.
    void rendersLargerWithTheSameGeometry()
    {
        const QImage one = tests::renderColouringPicture(5, 1.0);
        const QImage two = tests::renderColouringPicture(5, 2.0);
        // Picture 5 at scale 2 must be exactly twice the size of its rendering at scale 1.
        QCOMPARE(two.size(), one.size() * 2);
        // Scaling the large rendering back down lets the two be compared pixel by pixel in grey
        // levels.
        const QImage back = two.scaled(one.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        qint64 diff = 0;
        for (int y = 0; y < one.height(); ++y)
            for (int x = 0; x < one.width(); ++x)
                diff += qAbs(qGray(one.pixel(x, y)) - qGray(back.pixel(x, y)));
        // The summed grey difference divided by the pixel count gives a truncated mean per pixel,
        // which must stay under 12 of the 255 grey levels.
        QVERIFY2(diff / (one.width() * one.height()) < 12, qPrintable(QString::number(diff)));
    }

    // Pictures are kept with their renderings from one round to the next: whatever was
    // shown before, a picture shows as itself at the size and density asked for now.
    void keptPicturesShowWhatIsAsked_data()
    {
        QTest::addColumn<QString>("shownBefore");
        QTest::addColumn<int>("n");
        QTest::addColumn<double>("scale");
        QTest::newRow("the same picture again") << "5@1" << 5 << 1.0;
        QTest::newRow("a new round's picture") << "5@1" << 3 << 1.0;
        QTest::newRow("a picture shown two rounds ago") << "5@1 3@1" << 5 << 1.0;
        QTest::newRow("double density after single") << "5@1" << 5 << 2.0;
        QTest::newRow("single density after double") << "5@2" << 5 << 1.0;
        // Neither 1.915 nor 2 matches the 1.5 asked for afterwards, so no earlier rendering has
        // the requested density.
        QTest::newRow("enlarged full screen, then a window") << "7@1.915 7@2" << 7 << 1.5;
        QTest::newRow("another picture at another density") << "4@2 4@1" << 9 << 2.0;
    }
    // Each space-separated entry in shownBefore has the form picture@ratio. These entries are
    // rendered in order and thrown away before the requested picture. That last rendering must
    // equal a fresh reference rendering, whatever came before it.
    void keptPicturesShowWhatIsAsked()
    {
        QFETCH(QString, shownBefore);
        QFETCH(int, n);
        QFETCH(double, scale);
        const auto shown = [](int picture, double ratio) {
            const QSize size = pictures::colouringPictureSize(rt::Integer(picture));
            // The image is the picture's size times the ratio in pixels, rounded by toSize, so a
            // 300 by 200 picture at 1.5 gives 450 by 300. With the device pixel ratio set, the
            // painter draws into the picture's own logical rectangle, and the ratio scales that
            // up.
            QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_RGB32);
            image.fill(Qt::white);
            image.setDevicePixelRatio(ratio);
            QPainter painter(&image);
            pictures::colouringPicture(rt::Integer(picture)).paint(painter, QRectF(QPointF(0, 0), QSizeF(size)));
            painter.end();
            image.setDevicePixelRatio(1);
            return image;
        };
        for (const QString &before : shownBefore.split(QLatin1Char(' '))) {
            const QStringList parts = before.split(QLatin1Char('@'));
            (void)shown(parts[0].toInt(), parts[1].toDouble());
        }
        const QImage got = shown(n, scale);
        const QImage expected = tests::renderColouringPicture(rt::Integer(n), scale);
        QCOMPARE(got.size(), expected.size());
        // The reference is converted to RGB32 so that both images share one format before their
        // pixels are compared.
        QCOMPARE(got, expected.convertToFormat(QImage::Format_RGB32));
    }

    void brickTexture_data()
    {
        QTest::addColumn<int>("pixels");
        QTest::newRow("one to one") << 113;
        QTest::newRow("double density") << 226;
    }
    void brickTexture()
    {
        QFETCH(int, pixels);
        const rt::Picture brick = tests::brickPicture();
        // The brick is 113 by 113, so the two rows render it one to one and at double density.
        QCOMPARE(brick.size(), QSize(113, 113));
        const QImage image = brick.render(QSize(pixels, pixels)).convertToFormat(QImage::Format_RGB32);
        double topLeftWarmth = 0, bottomRightWarmth = 0;
        // For 113 pixels half is 56, so the top-left quadrant is 56 by 56 and the bottom-right one
        // is 57 by 57, taking the middle row and column. At 226 pixels both are 113 by 113. The
        // two off-diagonal quadrants count toward neither sum.
        const int half = pixels / 2;
        for (int y = 0; y < pixels; ++y)
            for (int x = 0; x < pixels; ++x) {
                // The mask drops the alpha byte, so pure black and pure white are recognised
                // whatever the alpha.
                const QRgb c = image.pixel(x, y) & 0xffffff;
                QVERIFY(c != 0x000000 && c != 0xffffff);
                // Orange has less green for its red than yellow.
                const double warmth = double(qRed(c) - qGreen(c));
                if (x < half && y < half)
                    topLeftWarmth += warmth;
                else if (x >= half && y >= half)
                    bottomRightWarmth += warmth;
            }
        // The bottom-right must be clearly more orange than the top-left: its red-minus-green sum
        // must exceed one and a half times the top-left one.
        QVERIFY(bottomRightWarmth > topLeftWarmth * 1.5);
    }

    void iconsAreThere()
    {
        // Each icon must give a non-null pixmap at the size asked for.
        QVERIFY(!pictures::wallIcon().pixmap(32, 32).isNull());
        QVERIFY(!pictures::tickIcon().pixmap(16, 16).isNull());
    }

    void positionsOutsideTheListFail_data()
    {
        QTest::addColumn<int>("n");
        QTest::newRow("0") << 0;
        QTest::newRow("11") << 11;
        QTest::newRow("-1") << -1;
    }
    void positionsOutsideTheListFail()
    {
        QFETCH(int, n);
        // Positions 0, 11 and -1 lie outside 1..10. Returning normally reaches QFAIL, and only
        // rt::Failure is caught, so any other exception type escapes this test.
        try {
            pictures::colouringPicture(rt::Integer(n));
            QFAIL("no failure");
        } catch (const rt::Failure &f) {
            QCOMPARE(f.kind(), rt::FailureKind::SubscriptOutOfRange);
        }
    }
};

// QTEST_MAIN, unlike the appless form, creates an application object before the tests run, which
// the icon pixmaps here need.
QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
