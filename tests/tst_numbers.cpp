// 16-bit arithmetic at its limits and the rounding rules, each as one table.
#include "failures.h"
#include "runtime/numbers.h"

#include <QTest>

#include <limits>

using rt::FailureKind;

class TestNumbers : public QObject
{
    Q_OBJECT
private slots:
    // Each row adds or multiplies two values either side of the 16-bit range -32768..32767. 181 *
    // 181 = 32761 fits, but 182 * 181 = 32942 does not. -128 * 256 = -32768 lands exactly on the
    // minimum, while 128 * 256 = 32768 is one past the maximum. -32768 * -1 overflows for the same
    // reason. A sum of mixed signs, such as 32767 + -32768 = -1, cannot leave the range.
    void integerArithmetic_data()
    {
        QTest::addColumn<char>("op");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("result"); // ignored on failure
        // Holds a FailureKind as an int, or kNoFailure when the operation must succeed, so it
        // compares directly with what failureOf returns.
        QTest::addColumn<int>("failure");
        const int overflow = int(FailureKind::Overflow);
        QTest::newRow("32766 + 1") << '+' << 32766 << 1 << 32767 << kNoFailure;
        QTest::newRow("32767 + 1") << '+' << 32767 << 1 << 0 << overflow;
        QTest::newRow("-32768 + -1") << '+' << -32768 << -1 << 0 << overflow;
        QTest::newRow("-32767 + -1") << '+' << -32767 << -1 << -32768 << kNoFailure;
        QTest::newRow("32767 + -32768") << '+' << 32767 << -32768 << -1 << kNoFailure;
        QTest::newRow("181 * 181") << '*' << 181 << 181 << 32761 << kNoFailure;
        QTest::newRow("182 * 181") << '*' << 182 << 181 << 0 << overflow;
        QTest::newRow("-128 * 256") << '*' << -128 << 256 << -32768 << kNoFailure;
        QTest::newRow("128 * 256") << '*' << 128 << 256 << 0 << overflow;
        QTest::newRow("-32768 * -1") << '*' << -32768 << -1 << 0 << overflow;
        QTest::newRow("5 * 5") << '*' << 5 << 5 << 25 << kNoFailure;
    }
    void integerArithmetic()
    {
        QFETCH(char, op);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, result);
        QFETCH(int, failure);
        // After a failure, got may be left as it is; it is only checked in rows that expect no
        // failure.
        rt::Integer got = 0;
        const int kind = failureOf([&] {
            // Any op other than '+' selects multiply; the table uses only '+' and '*'.
            got = op == '+' ? rt::add(rt::Integer(a), rt::Integer(b)) : rt::multiply(rt::Integer(a), rt::Integer(b));
        });
        // The failure kind is checked in every row, so an unexpected overflow, or a missing one,
        // fails the row even when the value would match.
        QCOMPARE(kind, failure);
        if (failure == kNoFailure)
            QCOMPARE(int(got), result);
    }

    // integerPart rounds down toward minus infinity, so -3.2 gives -4 and -0.5 gives -1, not 0.
    // The i16 and i32 rows round halves to the even neighbour: 2.5 gives 2, 3.5 gives 4, 0.5 gives
    // 0 and 1.5 gives 2.
    void conversions_data()
    {
        QTest::addColumn<QString>("conversion");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("result");
        QTest::addColumn<int>("failure");
        // Finite values that round outside the target range report Overflow; the NaN and infinity
        // rows report FloatingPoint instead.
        const int overflow = int(FailureKind::Overflow), fp = int(FailureKind::FloatingPoint);
        const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("int part 3.7") << "int" << 3.7 << 3.0 << kNoFailure;
        QTest::newRow("int part -3.2") << "int" << -3.2 << -4.0 << kNoFailure;
        QTest::newRow("int part -0.5") << "int" << -0.5 << -1.0 << kNoFailure;
        QTest::newRow("int part nan") << "int" << nan << 0.0 << fp;
        QTest::newRow("16-bit 2.5") << "i16" << 2.5 << 2.0 << kNoFailure;
        QTest::newRow("16-bit 3.5") << "i16" << 3.5 << 4.0 << kNoFailure;
        QTest::newRow("16-bit -2.5") << "i16" << -2.5 << -2.0 << kNoFailure;
        QTest::newRow("16-bit -3.5") << "i16" << -3.5 << -4.0 << kNoFailure;
        QTest::newRow("16-bit 2.4999") << "i16" << 2.4999 << 2.0 << kNoFailure;
        // Range is judged after rounding. 32767.4 rounds to 32767 and fits, 32767.5 rounds to the
        // even 32768 and overflows, and -32768.5 rounds to the even -32768 and fits. Likewise
        // 2147483647.5 rounds to 2147483648, one past the 32-bit maximum.
        QTest::newRow("16-bit 32767.4") << "i16" << 32767.4 << 32767.0 << kNoFailure;
        QTest::newRow("16-bit 32767.5") << "i16" << 32767.5 << 0.0 << overflow;
        QTest::newRow("16-bit -32768.5") << "i16" << -32768.5 << -32768.0 << kNoFailure;
        QTest::newRow("16-bit -32769") << "i16" << -32769.0 << 0.0 << overflow;
        QTest::newRow("16-bit inf") << "i16" << inf << 0.0 << fp;
        QTest::newRow("32-bit 0.5") << "i32" << 0.5 << 0.0 << kNoFailure;
        QTest::newRow("32-bit 1.5") << "i32" << 1.5 << 2.0 << kNoFailure;
        QTest::newRow("32-bit 40000") << "i32" << 40000.0 << 40000.0 << kNoFailure;
        QTest::newRow("32-bit 2147483647.5") << "i32" << 2147483647.5 << 0.0 << overflow;
        QTest::newRow("32-bit nan") << "i32" << nan << 0.0 << fp;
    }
    void conversions()
    {
        QFETCH(QString, conversion);
        QFETCH(double, value);
        QFETCH(double, result);
        QFETCH(int, failure);
        double got = 0;
        const int kind = failureOf([&] {
            // Any name other than "int" or "i16" falls through to toLong; the table names it
            // "i32".
            if (conversion == "int")
                got = rt::integerPart(value);
            else if (conversion == "i16")
                got = rt::toInteger(value);
            else
                got = rt::toLong(value);
        });
        QCOMPARE(kind, failure);
        if (failure == kNoFailure)
            QCOMPARE(got, result);
    }

    // Both ends of 0..100 are accepted, and one step outside either end fails.
    void indexBounds_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("fails");
        QTest::newRow("lower bound") << 0 << false;
        QTest::newRow("upper bound") << 100 << false;
        QTest::newRow("below") << -1 << true;
        QTest::newRow("above") << 101 << true;
    }
    void indexBounds()
    {
        QFETCH(int, index);
        QFETCH(bool, fails);
        // The returned index is discarded; only whether checkedIndex fails, and with which kind,
        // is tested.
        const int kind = failureOf([&] { rt::checkedIndex(index, 0, 100); });
        QCOMPARE(kind, fails ? int(FailureKind::SubscriptOutOfRange) : kNoFailure);
    }
};

// Nothing here draws, so the tests run without an application object.
QTEST_APPLESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
