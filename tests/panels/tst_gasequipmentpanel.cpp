/*
 * Checks the gas-equipment tab, which has a type list filled from a catalogue, a numeric power
 * field, free-text efficiency and count fields, and a table of boiler rows. Picking a type resets
 * power to "0" and fills efficiency from the catalogue. Adding a boiler copies the four field
 * texts into a new row and selects that row. Each test builds a fresh panel, drives it through
 * pick(), setText(), setCell() and select(), and reads the rows back through boiler(). Removal
 * acts on the selected row only and clears the selection afterwards.
 */
#include "panels/gasequipmentpanel.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// indexOf returns -1 for a name that is not in the list. That -1 is narrowed to int so it can be
// passed straight to pick(). Rows that need a real entry check for >= 0 first.
int typeIndex(const GasEquipmentPanel &panel, const QString &name)
{
    return int(panel.typeList()->items().indexOf(name));
}

} // namespace

class TestGasEquipmentPanel : public QObject
{
    Q_OBJECT
private slots:
    void defaults()
    {
        GasEquipmentPanel panel;
        // The tab number 3 is the same number that bringToFront() sends out. The table starts with
        // its four captions set but with no rows.
        QCOMPARE(panel.tab(), 3);
        QCOMPARE(panel.typeList()->count(), 161);
        QCOMPARE(panel.typeList()->currentText(), u"Водогрейный ИИГ"_s);
        QCOMPARE(panel.powerField()->text(), u"18"_s);
        QCOMPARE(panel.efficiencyField()->text(), u"90"_s);
        QCOMPARE(panel.countField()->text(), u"1"_s);
        QCOMPARE(panel.table()->captions(),
                 QStringList({u"Наименование котла"_s, u"Мощность"_s, u"КПД"_s, u"Количество"_s}));
        QCOMPARE(panel.boilerCount(), 0);
    }

    void addRightAfterStartKeepsDefaults()
    {
        // The catalogue efficiency of the first type is "0", but it is consulted only on a pick.
        GasEquipmentPanel panel;
        panel.addBoiler();
        // addBoiler() copies the texts exactly as the fields show them, so the start-up "90" goes
        // in and not the first type's catalogue value.
        QCOMPARE(panel.boiler(0), (BoilerRecord{u"Водогрейный ИИГ"_s, u"18"_s, u"90"_s, u"1"_s}));
        // The fields keep their contents: the same boiler goes in again at once.
        panel.addBoiler();
        QCOMPARE(panel.boilerCount(), 2);
        // The whole record is compared at once, so all four cells must match the first row.
        QCOMPARE(panel.boiler(1), panel.boiler(0));
    }

    void pickingType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("efficiency");
        // Names are matched exactly, including the comma inside a name and the doubled blank. The
        // last row's type has "0" as its catalogue efficiency, which shows up as the text "0".
        QTest::newRow("ТВГ-2,5") << u"Водогрейный ТВГ-2,5"_s << u"82"_s;
        QTest::newRow("two blanks") << u"Водогрейный  Энергия-6"_s << u"77"_s;
        QTest::newRow("last type") << u"Паровой ВВД-200-13"_s << u"70"_s;
        QTest::newRow("no efficiency") << u"Паровой П-25"_s << u"0"_s;
    }
    void pickingType()
    {
        QFETCH(QString, type);
        QFETCH(QString, efficiency);
        GasEquipmentPanel panel;
        panel.countField()->setText(u"3"_s);
        const int index = typeIndex(panel, type);
        QVERIFY(index >= 0);
        panel.typeList()->pick(index);
        // A pick always resets power to "0", whatever was typed before, and sets efficiency from
        // the catalogue. The count keeps what the user typed.
        QCOMPARE(panel.powerField()->text(), u"0"_s);
        QCOMPARE(panel.efficiencyField()->text(), efficiency);
        QCOMPARE(panel.countField()->text(), u"3"_s); // untouched

        QVERIFY(panel.powerField()->setText(u"120"_s));
        panel.addBoiler();
        QCOMPARE(panel.boiler(0), (BoilerRecord{type, u"120"_s, efficiency, u"3"_s}));
    }

    void pickingAgainResetsPower()
    {
        GasEquipmentPanel panel;
        panel.typeList()->pick(typeIndex(panel, u"Водогрейный ТВГ-2,5"_s));
        QVERIFY(panel.powerField()->setText(u"120"_s));
        // Index 0 is the first catalogue type, whose efficiency is "0". Efficiency therefore drops
        // from the previous type's value, and power resets again.
        panel.typeList()->pick(0);
        QCOMPARE(panel.powerField()->text(), u"0"_s);
        QCOMPARE(panel.efficiencyField()->text(), u"0"_s);
        QVERIFY(panel.powerField()->setText(u"55"_s));
        panel.typeList()->pick(0); // the same entry again still counts as a pick
        QCOMPARE(panel.powerField()->text(), u"0"_s);
    }

    void cellsKeepWhatWasTyped_data()
    {
        QTest::addColumn<QString>("power");
        QTest::addColumn<QString>("efficiency");
        QTest::addColumn<QString>("count");
        QTest::addColumn<BoilerRecord>("row");
        // Efficiency and count accept any text, including semicolons and empty text. Power goes
        // through the numeric rule, so "1.50e2" lands in the row as "150", and an unfinished "-"
        // leaves the power cell empty.
        QTest::newRow("semicolon in count") << u"18"_s << u"90"_s << u"2;3"_s
                                            << BoilerRecord{u"Водогрейный ИИГ"_s, u"18"_s, u"90"_s, u"2;3"_s};
        QTest::newRow("semicolons everywhere")
            << u"18"_s << u"9;0"_s << u";"_s << BoilerRecord{u"Водогрейный ИИГ"_s, u"18"_s, u"9;0"_s, u";"_s};
        QTest::newRow("any text, unchecked")
            << u"18"_s << u"около 90 %"_s << QString()
            << BoilerRecord{u"Водогрейный ИИГ"_s, u"18"_s, u"около 90 %"_s, QString()};
        QTest::newRow("power by the number text rule")
            << u"1.50e2"_s << u"90"_s << u"1"_s
            << BoilerRecord{u"Водогрейный ИИГ"_s, u"150"_s, u"90"_s, u"1"_s};
        QTest::newRow("unfinished power")
            << u"-"_s << u"90"_s << u"1"_s << BoilerRecord{u"Водогрейный ИИГ"_s, QString(), u"90"_s, u"1"_s};
    }
    void cellsKeepWhatWasTyped()
    {
        QFETCH(QString, power);
        QFETCH(QString, efficiency);
        QFETCH(QString, count);
        QFETCH(BoilerRecord, row);
        GasEquipmentPanel panel;
        QVERIFY(panel.powerField()->setText(power));
        panel.efficiencyField()->setText(efficiency);
        panel.countField()->setText(count);
        panel.addBoiler();
        QCOMPARE(panel.boilerCount(), 1);
        QCOMPARE(panel.boiler(0), row);
    }

    void refusedPowerKeepsLastValue()
    {
        GasEquipmentPanel panel;
        // "12 кВт" fails the numeric rule, so the field keeps "18", and that is what the row
        // receives.
        QVERIFY(!panel.powerField()->setText(u"12 кВт"_s));
        panel.addBoiler();
        QCOMPARE(panel.boiler(0).power, u"18"_s);
    }

    // In place, the type is one of the catalogue's, the power a number, efficiency and count any
    // text, as in the fields above.
    void cellsEditedInPlace()
    {
        GasEquipmentPanel panel;
        panel.addBoiler();
        TextTable *table = panel.table();
        const QString other = panel.typeList()->items().at(5);
        QVERIFY(table->setCell(0, GasEquipmentPanel::TypeColumn, other));
        // A type outside the catalogue is refused, and the cell keeps the entry set just before.
        QVERIFY(!table->setCell(0, GasEquipmentPanel::TypeColumn, u"Котел собственной конструкции"_s));
        // The power cell normalises the same way the field does: "1.20e2" is stored as "120". "120
        // кВт" is refused and leaves "120" in place.
        QVERIFY(table->setCell(0, GasEquipmentPanel::PowerColumn, u"1.20e2"_s));
        QVERIFY(!table->setCell(0, GasEquipmentPanel::PowerColumn, u"120 кВт"_s));
        QVERIFY(table->setCell(0, GasEquipmentPanel::EfficiencyColumn, u"около 90"_s));
        QVERIFY(table->setCell(0, GasEquipmentPanel::CountColumn, u"2;3"_s));
        QCOMPARE(panel.boiler(0), (BoilerRecord{other, u"120"_s, u"около 90"_s, u"2;3"_s}));
    }

    void removeBoiler()
    {
        GasEquipmentPanel panel;
        for (const QString &count : {u"1"_s, u"2"_s, u"3"_s}) {
            panel.countField()->setText(count);
            panel.addBoiler();
            // Each add selects the row it just appended, so selectedRow() always equals
            // boilerCount() − 1 here.
            QCOMPARE(panel.table()->selectedRow(), panel.boilerCount() - 1); // the new row
        }
        panel.table()->clearSelection();
        // With nothing selected there is no row to remove, so all three rows stay.
        panel.removeBoiler(); // nothing selected
        QCOMPARE(panel.boilerCount(), 3);

        panel.table()->select(0);
        panel.removeBoiler();
        // The first removal takes row 0 and clears the selection, so the second does nothing. The
        // rows with counts "2" and "3" move up to 0 and 1.
        panel.removeBoiler();
        QCOMPARE(panel.boilerCount(), 2);
        QCOMPARE(panel.boiler(0).count, u"2"_s);
        QCOMPARE(panel.boiler(1).count, u"3"_s);
        QCOMPARE(panel.table()->selectedRow(), -1);
    }

    void bringToFrontNamesItsTab()
    {
        GasEquipmentPanel panel;
        QSignalSpy front(&panel, &Panel::frontRequested);
        panel.bringToFront();
        QCOMPARE(front.size(), 1);
        // The request carries the tab number 3. Bringing the tab forward adds no boiler.
        QCOMPARE(front.at(0).at(0).toInt(), 3);
        QCOMPARE(panel.boilerCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestGasEquipmentPanel)
#include "tst_gasequipmentpanel.moc"
