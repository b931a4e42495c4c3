// The command line's own reading: arguments that give back the very bytes they came from,
// and values shortened for an error line.
#include "app/options.h"

#include <QTest>

class TestOptions : public QObject
{
    Q_OBJECT
private slots:
    // Any bytes come back whole, and UTF-8 reads as the text it is.
    void argumentKeepsItsBytes_data()
    {
        // Every row must round-trip exactly. The rows marked false hold bytes that are not valid
        // UTF-8: stray, cut-short, overlong, surrogate or out-of-range sequences, and Latin-1
        // mixed with UTF-8.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("utf8");
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("plain") << QByteArray("scheda.pdf") << true;
        QTest::newRow("accents") << QByteArray("gr\xc3\xa0" "fico-\xe2\x82\xac.pdf") << true;
        QTest::newRow("beyond the first plane") << QByteArray("\xf0\x9f\xa7\xb1.pdf") << true;
        QTest::newRow("the last code point") << QByteArray("\xf4\x8f\xbf\xbf") << true;
        QTest::newRow("stray bytes") << QByteArray("a\xff\xfe" "b") << false;
        QTest::newRow("a sequence cut short") << QByteArray("a\xc3") << false;
        QTest::newRow("a sequence cut short before ASCII") << QByteArray("\xe2\x82(") << false;
        QTest::newRow("an overlong form") << QByteArray("\xc0\xaf") << false;
        QTest::newRow("an encoded surrogate") << QByteArray("\xed\xb2\x80") << false;
        QTest::newRow("beyond the last code point") << QByteArray("\xf4\x90\x80\x80") << false;
        QTest::newRow("Latin-1 among UTF-8") << QByteArray("\xe8-\xc3\xa8") << false;
    }
    // QString::fromUtf8 turns invalid sequences into replacement characters and cannot give the
    // bytes back. For those rows the argument must therefore differ from it, while argumentBytes
    // must still restore every original byte.
    void argumentKeepsItsBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, utf8);
        const QString argument = argumentFromBytes(bytes);
        QCOMPARE(argumentBytes(argument), bytes);
        if (utf8)
            QCOMPARE(argument, QString::fromUtf8(bytes));
        else
            QVERIFY(argument != QString::fromUtf8(bytes));
    }

    // A string typed, not read from bytes, gives its UTF-8.
    void textGivesItsUtf8()
    {
        // The brick character lies beyond the first plane, so the QString stores it as a surrogate
        // pair, which must still come out as its plain UTF-8 form.
        const QString text = QStringLiteral("città \U0001F9F1");
        QCOMPARE(argumentBytes(text), text.toUtf8());
    }

    // shownValue keeps values of up to 60 characters whole. Anything longer becomes its first 60
    // followed by an ellipsis, U+2026, so even 100000 characters show as 61.
    void longValueCut_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        const QString sixty(60, QLatin1Char('x'));
        QTest::newRow("short") << "pt" << "pt";
        QTest::newRow("sixty characters") << sixty << sixty;
        QTest::newRow("sixty-one") << sixty + "y" << sixty + QChar(0x2026);
        QTest::newRow("a hundred thousand") << QString(100000, QLatin1Char('x')) << sixty + QChar(0x2026);
        // Never between the two halves of a character.
        const QString brick = QStringLiteral("\U0001F9F1");
        // The 59 x's and the surrogate pair fill UTF-16 units 0 to 60, so a cut after 60 units
        // would split the pair. The whole pair is dropped instead, leaving only 59 x's before the
        // ellipsis. The z makes the value 62 units long, past the limit.
        QTest::newRow("a pair across the cut") << QString(59, QLatin1Char('x')) + brick + "z"
                                               << QString(59, QLatin1Char('x')) + QChar(0x2026);
    }
    void longValueCut()
    {
        QFETCH(QString, value);
        QFETCH(QString, shown);
        QCOMPARE(shownValue(value), shown);
    }
};

// Reading strings needs no application object.
QTEST_APPLESS_MAIN(TestOptions)
#include "tst_options.moc"
