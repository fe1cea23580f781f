#include "calc/boilercheck.h"

#include <QTest>

using namespace Qt::StringLiterals;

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

    // Rows that cannot be counted add nothing; an efficiency that is no positive number takes the
    // boiler house's.
    void rowsThatAddNothing_data()
    {
        QTest::addColumn<QString>("power");
        QTest::addColumn<QString>("count");
        QTest::addColumn<double>("installed");
        QTest::newRow("counted") << u"100"_s << u"3"_s << 300.0;
        QTest::newRow("count 0") << u"100"_s << u"0"_s << 0.0;
        QTest::newRow("negative count") << u"100"_s << u"-2"_s << 0.0;
        QTest::newRow("count not a number") << u"100"_s << u"два"_s << 0.0;
        QTest::newRow("power 0") << u"0"_s << u"2"_s << 0.0;
        QTest::newRow("negative power") << u"-5"_s << u"2"_s << 0.0;
    }
    void rowsThatAddNothing()
    {
        QFETCH(QString, power);
        QFETCH(QString, count);
        QFETCH(double, installed);
        const BoilerCheck c = BoilerCheck::of({{u"A"_s, power, u"0"_s, count}}, 100000.0, 80);
        QCOMPARE(c.installedKw, installed);
        QCOMPARE(c.enough, installed > 116.3);
        QCOMPARE(c.fullPowerGas, installed / 0.001163 / (8000 * 0.8));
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
