#include "calc/roomloads.h"

#include <QTest>

#include <limits>

// Each room load is written once and read both ways: computed with RoomLoads::Compute, written
// with RoomLoads::Write. The figures are those of the worked example's room (V = 25016 m3,
// t_in = 18 °C, q0 = 0.5, a = 1.032, q_v = 0.09, t_o = t_v = -30 °C, t_avg = -4.1 °C).
class TestRoomLoads : public QObject
{
    Q_OBJECT
private slots:
    void workedExample_data()
    {
        QTest::addColumn<double>("figure");
        QTest::addColumn<bool>("overflow");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::addColumn<QString>("expectedText");

        const double qvMax = 0.09 * (18.0 - -30.0) * 25016.0;
        const double qoMax = 0.5 * 25016.0 * (18.0 - -30.0) * 1.032;
        RoomLoads::Compute c;
        const RoomLoads::Write w;
        QTest::newRow("Qv.max") << RoomLoads::ventilationMax(c, 0.09, 18, -30, 25016) << c.overflow
                                << RoomLoads::ventilationMax(w, 0.09, 18, -30, 25016) << qvMax
                                << "0.09 * (18 - (-30)) * 25016";
        QTest::newRow("Qv.avg") << RoomLoads::ventilationAverage(c, qvMax, 18, -4.1, -30) << c.overflow
                                << RoomLoads::ventilationAverage(w, 108069.12, 18, -4.1, -30)
                                << qvMax * (18.0 - -4.1) / (18.0 - -30.0) / 1000000.0
                                << "108069.12 * (18 - (-4.1)) / (18 - (-30)) / 1000000";
        QTest::newRow("Qo.max") << RoomLoads::heatingMax(c, 0.5, 25016, 18, -30, 1.032) << c.overflow
                                << RoomLoads::heatingMax(w, 0.5, 25016, 18, -30, 1.032) << qoMax
                                << "0.5 * 25016 * (18 - (-30)) * 1.032";
        QTest::newRow("Qo.avg") << RoomLoads::heatingAverage(c, qoMax, 18, -4.1, -30) << c.overflow
                                << RoomLoads::heatingAverage(w, 619596.288, 18, -4.1, -30)
                                << qoMax * (18.0 - -4.1) / (18.0 - -30.0) / 1000000.0
                                << "619596.288 * (18 - (-4.1)) / (18 - (-30)) / 1000000";
    }
    void workedExample()
    {
        QFETCH(double, figure);
        QFETCH(bool, overflow);
        QFETCH(QString, text);
        QFETCH(double, expected);
        QFETCH(QString, expectedText);
        QCOMPARE(figure, expected); // the very double, operation by operation
        QVERIFY(!overflow);
        QCOMPARE(text, expectedText);
    }

    // An operation that leaves the range of double marks the formula, even when a later operation
    // would bring the value back into range.
    void overflowIsMarked()
    {
        const double huge = std::numeric_limits<double>::max();
        RoomLoads::Compute ventilation;
        RoomLoads::ventilationMax(ventilation, huge, 18, -30, 2);
        QVERIFY(ventilation.overflow);

        RoomLoads::Compute heating;
        RoomLoads::heatingAverage(heating, 1.0, 18, -4.1, 18); // t_in = t_o: 22.1 / 0
        QVERIFY(heating.overflow);

        RoomLoads::Compute fine;
        QCOMPARE(RoomLoads::heatingMax(fine, huge / 4, 2, 1, 0, 1), huge / 2);
        QVERIFY(!fine.overflow);
    }
};

QTEST_GUILESS_MAIN(TestRoomLoads)
#include "tst_roomloads.moc"
