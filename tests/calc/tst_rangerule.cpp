/*
 * Checks RangeRule against a table of bounds, where each row gives both ends, whether each end is
 * included, the Russian phrase expected for them, one value that must pass and one that must fail.
 * bounds builds a People rule from the row and expects check to return nothing for the inside
 * value. For the outside value it expects a failure whose kind, field, room and message all follow
 * from the rule, and NaN must never be accepted; a second test checks the message of a rule whose
 * quantity has a unit.
 */
#include "calc/numbertext.h"
#include "calc/rangerule.h"

#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;

class TestRangeRule : public QObject
{
    Q_OBJECT
private slots:
    // The bounds in words, and which values they let through.
    void bounds_data()
    {
        QTest::addColumn<double>("low");
        QTest::addColumn<bool>("lowIncluded");
        QTest::addColumn<double>("high");
        QTest::addColumn<bool>("highIncluded");
        QTest::addColumn<QString>("words");
        QTest::addColumn<double>("inside");
        QTest::addColumn<double>("outside");
        // none marks an absent end: -none as the low end leaves only the upper phrase, and none as
        // the high end leaves only the lower one.
        const double none = RangeRule::none;
        // Inside value 100 shows that the included high end passes, and outside value 0 shows that
        // the excluded low end fails.
        QTest::newRow("(0, 100]") << 0.0 << false << 100.0 << true << "должно быть больше 0 и не больше 100"
                                  << 100.0 << 0.0;
        QTest::newRow("[0, 100)") << 0.0 << true << 100.0 << false << "должно быть не меньше 0 и меньше 100"
                                  << 0.0 << 100.0;
        QTest::newRow("[0, 24]") << 0.0 << true << 24.0 << true << "должно быть от 0 до 24" << 24.0 << 24.001;
        QTest::newRow("below 55") << -none << true << 55.0 << false << "должно быть меньше 55" << 54.9
                                  << 55.0;
        QTest::newRow("not negative")
            << 0.0 << true << none << true << "должно быть не меньше 0" << 0.0 << -0.001;
    }
    void bounds()
    {
        QFETCH(double, low);
        QFETCH(bool, lowIncluded);
        QFETCH(double, high);
        QFETCH(bool, highIncluded);
        QFETCH(QString, words);
        QFETCH(double, inside);
        QFETCH(double, outside);
        const RangeRule rule{Quantity::People, Bounds{low, lowIncluded, high, highIncluded}};
        QVERIFY(!rule.check(inside));
        const auto failure = rule.check(outside);
        QVERIFY(failure);
        QCOMPARE(failure->failure, Failure::outOfRange(Quantity::People, outside, rule.bounds));
        QCOMPARE(failure->field(), QStringLiteral("people"));
        // room is -1 because the rule was checked on a bare value, not on a room.
        QCOMPARE(failure->room, -1);
        QCOMPARE(failure->message(),
                 u"значение вне допустимых пределов: количество людей "_s + numberText(outside) + u", "_s + words);
        QVERIFY(!rule.accepts(std::numeric_limits<double>::quiet_NaN()));
    }

    void messageNamesFieldValueAndUnit()
    {
        const RangeRule efficiency{Quantity::BoilerEfficiency, Bounds{0.0, false, 100.0, true}};
        QCOMPARE(
            efficiency.check(-90)->text(),
            QStringLiteral("значение вне допустимых пределов: КПД котла -90 %, должно быть больше 0 и не "
                           "больше 100"));
    }
};

QTEST_GUILESS_MAIN(TestRangeRule)
#include "tst_rangerule.moc"
