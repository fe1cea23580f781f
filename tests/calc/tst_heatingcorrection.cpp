/*
 * Checks heatingCorrectionFor against a table of design temperatures and correction factors, for
 * exact rows, values interpolated between rows and inputs beyond either end or not a number.
 */
#include "calc/heatingcorrection.h"

#include <QTest>

#include <cmath>

class TestHeatingCorrection : public QObject
{
    Q_OBJECT
private slots:
    void table_data()
    {
        QTest::addColumn<double>("designTemperature");
        QTest::addColumn<double>("alpha");
        // The rows themselves.
        QTest::newRow("0") << 0.0 << 2.05;
        QTest::newRow("-5") << -5.0 << 1.67;
        QTest::newRow("-20") << -20.0 << 1.17;
        QTest::newRow("-30, Ардатов") << -30.0 << 1.00;
        QTest::newRow("-35, Никольск") << -35.0 << 0.95;
        QTest::newRow("-55") << -55.0 << 0.80;
        // Between the rows, linearly: −28 °C is the 1.032 the window started with.
        QTest::newRow("-28, Москва") << -28.0 << 1.032;
        QTest::newRow("-22") << -22.0 << 1.134;
        QTest::newRow("-2.5") << -2.5 << 1.86;
        QTest::newRow("-52.5") << -52.5 << 0.81;
        // Outside the table, its nearer end.
        QTest::newRow("warmer than 0") << 6.0 << 2.05;
        QTest::newRow("colder than -55") << -62.0 << 0.80;
        // A NaN temperature is expected to give the warm-end factor, as temperatures above 0 do.
        QTest::newRow("no number") << double(NAN) << 2.05;
    }
    void table()
    {
        QFETCH(double, designTemperature);
        QFETCH(double, alpha);
        // QCOMPARE on doubles is fuzzy, so interpolated factors such as 1.134 match without an
        // exact bit pattern.
        QCOMPARE(heatingCorrectionFor(designTemperature), alpha);
    }
};

QTEST_GUILESS_MAIN(TestHeatingCorrection)
#include "tst_heatingcorrection.moc"
