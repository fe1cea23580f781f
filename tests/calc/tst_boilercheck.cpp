#include "calc/boilercheck.h"
#include "calc/plausibleranges.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(Quantity)

class TestBoilerCheck : public QObject
{
    Q_OBJECT
private slots:
    // The school's boiler house: 2 × 250 kW against 389 196.66 ккал/ч (452.6 kW).
    void enoughWithTwoBoilers()
    {
        const BoilerCheck c = BoilerCheck::of({{u"КЧМ"_s, u"250"_s, u"92"_s, u"2"_s}}, 389196.66, 90);
        QCOMPARE(c.boilers, 2);
        QCOMPARE(c.installedKw, 500.0);
        QCOMPARE(c.largestKw, 250.0);
        QVERIFY(qAbs(c.loadKw - 452.6357) < 1e-4);
        QVERIFY(qAbs(c.reserveKw - 47.3643) < 1e-4);
        QVERIFY(qAbs(c.reservePercent - 10.4640) < 1e-3);
        QVERIFY(c.enough);
        QCOMPARE(c.withLargestOutKw, 250.0);
        QVERIFY(!c.enoughWithLargestOut);
        // 500 kW = 429 922.6 ккал/ч, burnt at 92 %: 58.4 м³/ч of 8000 ккал/м³.
        QVERIFY(qAbs(c.fullPowerGas - 500 / 0.001163 / (8000 * 0.92)) < 1e-9);
    }

    void tooLittle()
    {
        const BoilerCheck c = BoilerCheck::of({{u"ИИГ"_s, u"18"_s, u"90"_s, u"1"_s}}, 744789.11616, 90);
        QVERIFY(!c.enough);
        QVERIFY(c.reserveKw < 0);
        QVERIFY(!c.enoughWithLargestOut);
        QCOMPARE(c.boilers, 1);
    }

    // With the largest out, three boilers of different sizes still cover the load.
    void largestOutStillEnough()
    {
        const BoilerCheck c = BoilerCheck::of(
            {{u"A"_s, u"300"_s, u"90"_s, u"1"_s}, {u"B"_s, u"200"_s, u"90"_s, u"2"_s}}, 300000.0, 90);
        QCOMPARE(c.installedKw, 700.0);
        QCOMPARE(c.largestKw, 300.0);
        QCOMPARE(c.withLargestOutKw, 400.0);
        QVERIFY(c.enough);
        QVERIFY(c.enoughWithLargestOut); // 400 kW ≥ 348.9 kW
    }

    // A row is read one way for the check, the results and the report: a cell outside its range
    // fails the check with the boiler, the cell and the range, and nothing is said about enough.
    void rowsThatFail_data()
    {
        QTest::addColumn<QString>("power");
        QTest::addColumn<QString>("efficiency");
        QTest::addColumn<QString>("count");
        QTest::addColumn<Quantity>("quantity");
        QTest::addColumn<double>("value"); // NaN: the text is no number and is shown as typed
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("count 0") << u"100"_s << u"90"_s << u"0"_s << Quantity::BoilerCount << 0.0;
        QTest::newRow("negative count") << u"100"_s << u"90"_s << u"-2"_s << Quantity::BoilerCount << -2.0;
        QTest::newRow("count not a number") << u"100"_s << u"90"_s << u"два"_s << Quantity::BoilerCount << nan;
        QTest::newRow("count with a unit") << u"100"_s << u"90"_s << u"2 шт"_s << Quantity::BoilerCount << nan;
        QTest::newRow("count 1.9") << u"100"_s << u"90"_s << u"1.9"_s << Quantity::BoilerCount << 1.9;
        QTest::newRow("count 1e9") << u"100"_s << u"90"_s << u"1e9"_s << Quantity::BoilerCount << 1e9;
        QTest::newRow("count of 21 digits")
            << u"100"_s << u"90"_s << u"999999999999999999999"_s << Quantity::BoilerCount << 1e21;
        QTest::newRow("power 0") << u"0"_s << u"90"_s << u"2"_s << Quantity::BoilerPower << 0.0;
        QTest::newRow("negative power") << u"-5"_s << u"90"_s << u"2"_s << Quantity::BoilerPower << -5.0;
        QTest::newRow("power 1e308") << u"1e308"_s << u"90"_s << u"2"_s << Quantity::BoilerPower << 1e308;
        QTest::newRow("efficiency -5") << u"100"_s << u"-5"_s << u"1"_s << Quantity::BoilerOwnEfficiency << -5.0;
        QTest::newRow("efficiency 0") << u"100"_s << u"0"_s << u"1"_s << Quantity::BoilerOwnEfficiency << 0.0;
        QTest::newRow("efficiency 1e-320")
            << u"100"_s << u"1e-320"_s << u"1"_s << Quantity::BoilerOwnEfficiency << 1e-320;
        QTest::newRow("efficiency in words")
            << u"100"_s << u"около 90"_s << u"1"_s << Quantity::BoilerOwnEfficiency << nan;
    }
    void rowsThatFail()
    {
        QFETCH(QString, power);
        QFETCH(QString, efficiency);
        QFETCH(QString, count);
        QFETCH(Quantity, quantity);
        QFETCH(double, value);
        // The second row fails; the first is sound.
        const QList<BoilerRow> rows = {{u"A"_s, u"100"_s, u"90"_s, u"1"_s}, {u"B"_s, power, efficiency, count}};
        const BoilerCheck c = BoilerCheck::of(rows, 1000.0, 80);
        QVERIFY(c.failure);
        QVERIFY(!c.enough);
        QVERIFY(!c.enoughWithLargestOut);
        QVERIFY(!c.checked());
        const CalculationError &error = *c.failure;
        QCOMPARE(error.boiler, 1);
        QCOMPARE(error.room, -1);
        QCOMPARE(error.roomName, u"B"_s);
        QCOMPARE(error.failure.quantity, quantity);
        QCOMPARE(error.failure.bounds, PlausibleRanges::of(quantity));
        if (std::isnan(value)) {
            QVERIFY(std::isnan(error.failure.value));
            QVERIFY2(error.text().contains(u'"' + (quantity == Quantity::BoilerCount ? count : efficiency) + u'"'),
                     qPrintable(error.text()));
        } else {
            QCOMPARE(error.failure.value, value);
        }
        QCOMPARE(error.field(), u"boilers[1]."_s + quantityKey(quantity));
        QVERIFY2(error.text().startsWith(u"Котел 2 «B»: значение вне допустимых пределов: "_s),
                 qPrintable(error.text()));
        // The checks before the calculation find the same row, and only it.
        const QList<CalculationError> failures = BoilerCheck::rowFailures(rows);
        QCOMPARE(failures.size(), 1);
        QCOMPARE(failures.first().field(), error.field());
    }

    // The row as a number: a count written another way is the same count, an empty efficiency
    // burns at the boiler house's.
    void rowsReadAsNumbers_data()
    {
        QTest::addColumn<QString>("efficiency");
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("boilers");
        QTest::addColumn<double>("gasEfficiency");
        QTest::newRow("plain") << u"92"_s << u"2"_s << 2 << 92.0;
        QTest::newRow("exponent and blanks") << u" 9.2e1 "_s << u" 2e0"_s << 2 << 92.0;
        QTest::newRow("decimal comma") << u"92,5"_s << u"3,0"_s << 3 << 92.5;
        QTest::newRow("efficiency empty: the boiler house's") << QString() << u"1"_s << 1 << 80.0;
        QTest::newRow("efficiency blank: the boiler house's") << u"  "_s << u"1000"_s << 1000 << 80.0;
    }
    void rowsReadAsNumbers()
    {
        QFETCH(QString, efficiency);
        QFETCH(QString, count);
        QFETCH(int, boilers);
        QFETCH(double, gasEfficiency);
        const BoilerCheck c = BoilerCheck::of({{u"A"_s, u"100"_s, efficiency, count}}, 100000.0, 80);
        QVERIFY(!c.failure);
        QCOMPARE(c.boilers, boilers);
        QCOMPARE(c.installedKw, 100.0 * boilers);
        QCOMPARE(c.fullPowerGas, boilers * 100.0 / 0.001163 / (8000 * gasEfficiency / 100.0));
        BoilerReading reading;
        QVERIFY(!BoilerCheck::read({u"A"_s, u"100"_s, efficiency, count}, 0, &reading));
        QCOMPARE(reading.count, boilers);
    }

    // Each row within its range and still a figure too large to write: the check fails naming the
    // figure, never says "enough" with figures nobody can read.
    void figuresTooLargeToWrite()
    {
        // 1000 boilers of 1 GW at the smallest efficiency the range lets through.
        const BoilerCheck gas = BoilerCheck::of({{u"A"_s, u"1000000"_s, u"0.000000001"_s, u"1000"_s}}, 1000.0, 80);
        QVERIFY(gas.failure);
        QCOMPARE(gas.failure->failure.quantity, Quantity::FullPowerGas);
        QCOMPARE(gas.failure->field(), u"boiler_check.full_power_gas"_s);
        QVERIFY(!gas.enough);
        // A load of a thousandth of a kcal/h: the reserve is 10^13 % of it.
        const BoilerCheck percent = BoilerCheck::of({{u"A"_s, u"1000000"_s, u"90"_s, u"1000"_s}}, 0.001, 80);
        QVERIFY(percent.failure);
        QCOMPARE(percent.failure->failure.quantity, Quantity::BoilerReservePercent);
        QVERIFY(!percent.enough);
        QVERIFY2(percent.failure->text().endsWith(u"; котлы не проверены"_s), qPrintable(percent.failure->text()));
    }

    void noBoilers()
    {
        const BoilerCheck c = BoilerCheck::of({}, 0.0, 90);
        QCOMPARE(c.boilers, 0);
        QVERIFY(!c.enough); // nothing installed is never enough, not even for no load
        QCOMPARE(c.reservePercent, 0.0);
    }
};

QTEST_GUILESS_MAIN(TestBoilerCheck)
#include "tst_boilercheck.moc"
