#include "panels/fields.h"
#include "panels/requisitespanel.h"

#include <QSignalSpy>
#include <QTest>

class TestRequisitesPanel : public QObject
{
    Q_OBJECT
private slots:
    void initialTexts_data()
    {
        QTest::addColumn<int>("wire");
        QTest::addColumn<QString>("text");
        QTest::newRow("customer") << 0 << "ООО \"Veltrana\"";
        QTest::newRow("customer address") << 1 << "ул. Заречная, 9";
        QTest::newRow("contractor") << 2 << "ООО \"Проектный Институт\"";
        QTest::newRow("contractor address") << 3 << "ул. Садовая, 15";
        QTest::newRow("director") << 4 << "Гранков Е. Т.";
        QTest::newRow("chief engineer") << 5 << "Лисовец Р. М.";
        QTest::newRow("city") << 6 << "Ростов-на-Дону";
        QTest::newRow("ministry") << 7 << "Образование";
        QTest::newRow("readiness") << 8 << "Существующее";
        QTest::newRow("basis document") << 9 << "-";
        QTest::newRow("fuel") << 10 << "Природный газ";
        QTest::newRow("start year") << 11 << "1968";
        QTest::newRow("capacity year") << 12 << "1970";
    }
    void initialTexts()
    {
        QFETCH(int, wire);
        QFETCH(QString, text);
        RequisitesPanel panel(nullptr);
        const Cable cable = panel.cablePoint(RequisitesPanel::RequisitesCablePoint);
        QCOMPARE(cable.size(), 13);
        QCOMPARE(cable.wire(wire).kind(), Value::Kind::Text);
        QCOMPARE(cable.wire(wire).toText(), text);
    }

    // Each wire answers its own field: give every field a text of its own and read them all back.
    void wiresFollowTheirFields()
    {
        RequisitesPanel panel(nullptr);
        const Cable cable = panel.requisites(); // fetched before typing: wires are read anew
        for (int k = 0; k < RequisitesPanel::WireCount; ++k) {
            if (k != RequisitesPanel::MinistryWire)
                QVERIFY(panel.textField(k)->setText(QStringLiteral("поле %1").arg(k)));
        }
        panel.ministry()->pick(10);
        for (int k = 0; k < RequisitesPanel::WireCount; ++k) {
            const QString expected =
                k == RequisitesPanel::MinistryWire ? QStringLiteral("ЖКХ") : QStringLiteral("поле %1").arg(k);
            QCOMPARE(cable.wire(k).toText(), expected);
        }
    }

    void textsPassAsTyped_data()
    {
        QTest::addColumn<int>("wire");
        QTest::addColumn<QString>("typed");
        QTest::newRow("emptied field") << int(RequisitesPanel::CustomerNameWire) << "";
        QTest::newRow("year not a number") << int(RequisitesPanel::ConsumptionStartYearWire) << "в 1968 г.";
        QTest::newRow("blanks kept") << int(RequisitesPanel::CityWire) << "  Ростов  ";
        QTest::newRow("number with comma") << int(RequisitesPanel::DesignCapacityYearWire) << "0,5";
    }
    void textsPassAsTyped()
    {
        QFETCH(int, wire);
        QFETCH(QString, typed);
        RequisitesPanel panel(nullptr);
        QVERIFY(panel.textField(wire)->setText(typed));
        const Value value = panel.requisites().wire(wire);
        QCOMPARE(value.kind(), Value::Kind::Text);
        QCOMPARE(value.toText(), typed);
    }

    void ministryList()
    {
        RequisitesPanel panel(nullptr);
        SelectionList *ministry = panel.ministry();
        QCOMPARE(ministry->count(), 14);
        QCOMPARE(ministry->items().first(), QStringLiteral("Образование"));
        QCOMPARE(ministry->items().at(8), QStringLiteral("ГУ по делам ГО и ЧС"));
        QCOMPARE(ministry->items().last(), QStringLiteral("Прочие"));
        QCOMPARE(ministry->currentIndex(), 0);
        QVERIFY(!panel.textField(RequisitesPanel::MinistryWire));

        ministry->pick(13);
        QCOMPARE(panel.requisites().wire(RequisitesPanel::MinistryWire).toText(), QStringLiteral("Прочие"));
        ministry->pick(14); // no such entry: the selection stays
        QCOMPARE(panel.requisites().wire(RequisitesPanel::MinistryWire).toText(), QStringLiteral("Прочие"));
    }

    void outsideTheCable()
    {
        RequisitesPanel panel(nullptr);
        const Cable cable = panel.requisites();
        for (int wire : {-1, 13, 14}) {
            QVERIFY(cable.wire(wire).toText().isEmpty());
            QCOMPARE(cable.wire(wire).toReal(), 0.0);
        }
        QCOMPARE(panel.cablePoint(1).size(), 0);
        QVERIFY(panel.valuePoint(0).isNone());
    }

    void captions()
    {
        QCOMPARE(RequisitesPanel::caption(0), QStringLiteral("Наименование Заказчика"));
        QCOMPARE(RequisitesPanel::caption(7), QStringLiteral("Министерство (ведомство)"));
        QCOMPARE(RequisitesPanel::caption(12),
                 QStringLiteral("Год выхода предприятия на проектную мощность"));
        QVERIFY(RequisitesPanel::caption(13).isEmpty());
    }

    void bringToFront()
    {
        RequisitesPanel panel(nullptr);
        QCOMPARE(panel.tab(), 0);
        QSignalSpy front(&panel, &Panel::frontRequested);
        panel.command(RequisitesPanel::BringToFrontCommand, Value(1));
        QCOMPARE(front.count(), 1);
        QCOMPARE(front.first().first().toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(TestRequisitesPanel)
#include "tst_requisitespanel.moc"
