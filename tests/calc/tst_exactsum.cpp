#include "calc/exactsum.h"
#include "calc/numbertext.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <limits>
#include <vector>

using Items = std::vector<double>;
Q_DECLARE_METATYPE(Items)

class TestExactSum : public QObject
{
    Q_OBJECT
private slots:
    // Sums whose true value a running double sum gets wrong; each result is the double nearest
    // the exact sum.
    void knownSums_data()
    {
        QTest::addColumn<Items>("items");
        QTest::addColumn<double>("sum");
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("empty") << Items{} << 0.0;
        QTest::newRow("ten tenths") << Items(10, 0.1) << 1.0;
        QTest::newRow("cancelling giants") << Items{1e100, 1.0, -1e100, 1e-100, 1e50, -1.0, -1e50} << 1e-100;
        // 1e16 + 1 is a tie between 1e16 and 1e16 + 2; the 1e-16 beyond decides it upwards.
        QTest::newRow("tie decided by a tiny rest") << Items{1e16, 1.0, 1e-16} << 1e16 + 2;
        QTest::newRow("tie to even") << Items{1e16, 1.0} << 1e16;
        QTest::newRow("signs") << Items{-0.1, -0.2, 0.3} << -2.7755575615628914e-17;
        QTest::newRow("beyond double") << Items{1e308, 1e308} << inf;
        QTest::newRow("below double") << Items{-1e308, -1e308} << -inf;
        QTest::newRow("infinite item") << Items{1.0, inf} << inf;
    }
    void knownSums()
    {
        QFETCH(Items, items);
        QFETCH(double, sum);
        QCOMPARE(ExactSum::of(items), sum);
    }

    void infinitiesOfBothSignsAreNaN()
    {
        const double inf = std::numeric_limits<double>::infinity();
        QVERIFY(std::isnan(ExactSum::of(Items{inf, -inf})));
    }

    // Multiples of 2^-30 below 2^22 add up exactly in 64-bit integers; the sum must be that
    // integer, rounded once, whatever the order and the signs.
    void agreesWithIntegerArithmetic()
    {
        QRandomGenerator random(20261213);
        for (int round = 0; round < 200; ++round) {
            Items items;
            std::int64_t exact = 0;
            const int count = 1 + random.bounded(300);
            for (int i = 0; i < count; ++i) {
                const std::int64_t units = std::int64_t(random.generate64() >> 12) - (std::int64_t(1) << 51);
                exact += units;
                items.push_back(std::ldexp(double(units), -30));
            }
            QCOMPARE(ExactSum::of(items), std::ldexp(double(exact), -30));
        }
    }

    // A thousand rooms of the same figure add up to exactly a thousand times it.
    void identicalFigures()
    {
        QCOMPARE(numberText(ExactSum::of(Items(1000, 0.00114036))), QStringLiteral("1.14036"));
        QCOMPARE(numberText(ExactSum::of(Items(1000, 5.707385856))), QStringLiteral("5707.385856"));
        QCOMPARE(numberText(ExactSum::of(Items(100000, 0.00114036))), QStringLiteral("114.036"));
    }
};

QTEST_GUILESS_MAIN(TestExactSum)
#include "tst_exactsum.moc"
