#include "panels/texttable.h"
#include "testsupport.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

class TestTextTable : public QObject
{
    Q_OBJECT
private slots:
    // Every change goes through the model's own notifications, checked by Qt's tester as it
    // happens; a view that missed a begin/end pair would show rows that are not there.
    void changesKeepTheModelConsistent()
    {
        TextTable table({u"Литер"_s, u"Объем"_s, u"Температура"_s});
        QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy inserted(&table, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&table, &QAbstractItemModel::rowsRemoved);

        table.appendRow({u"А"_s, u"25016"_s, u"18"_s});
        table.appendRow({u"Б"_s});                               // padded with empty cells
        table.appendRow({u"В"_s, u"1"_s, u"2"_s, u"dropped"_s}); // cut to the columns
        QCOMPARE(table.rowCount(), 3);
        QCOMPARE(inserted.size(), 3);
        QCOMPARE(inserted.at(2).at(1).toInt(), 2);
        QCOMPARE(table.row(1), (QStringList{u"Б"_s, QString(), QString()}));
        QCOMPARE(table.row(2), (QStringList{u"В"_s, u"1"_s, u"2"_s}));

        QVERIFY(table.removeRow(0));
        QVERIFY(!table.removeRow(2));
        QVERIFY(!table.removeRow(-1));
        QCOMPARE(removed.size(), 1);
        QCOMPARE(table.rowCount(), 2);
        QCOMPARE(table.cell(0, 0), u"Б"_s);
        QCOMPARE(table.cell(5, 0), QString());
        QCOMPARE(table.row(5), QStringList());
    }

    void viewsReadCellsAndCaptions()
    {
        TextTable table({u"Наименование котла"_s, u"Мощность"_s});
        table.appendRow({u"Водогрейный; ИИГ"_s, u"18"_s});
        const QModelIndex cell = table.index(0, 0);
        QCOMPARE(table.data(cell).toString(), u"Водогрейный; ИИГ"_s);
        QCOMPARE(table.data(cell, Qt::ToolTipRole).toString(), u"Водогрейный; ИИГ"_s);
        QVERIFY(!table.data(cell, Qt::EditRole).isValid());
        QVERIFY(!table.data(table.index(0, 2)).isValid());
        QCOMPARE(table.headerData(1, Qt::Horizontal).toString(), u"Мощность"_s);
        // Read-only: the view shows the rows, the panel's buttons change them.
        QVERIFY(!(table.flags(cell) & Qt::ItemIsEditable));
        QVERIFY(table.flags(cell) & Qt::ItemIsSelectable);
        QCOMPARE(table.columnCount(cell), 0);
        QCOMPARE(table.rowCount(cell), 0);
    }

    void selectionStaysInsideTheTable()
    {
        TextTable table({u"Литер"_s});
        QSignalSpy selection(&table, &TextTable::selectionChanged);
        table.select(0); // nothing to select yet
        QCOMPARE(table.selectedRow(), -1);
        QCOMPARE(selection.size(), 0);

        table.appendRow({u"А"_s});
        table.appendRow({u"Б"_s});
        table.select(1);
        QCOMPARE(table.selectedRow(), 1);
        table.select(7);
        QCOMPARE(table.selectedRow(), -1);
        table.select(1);

        // A removed row clears the selection before the row goes.
        QObject::connect(&table, &QAbstractItemModel::rowsAboutToBeRemoved, &table,
                         [&table] { QCOMPARE(table.selectedRow(), -1); });
        QVERIFY(table.removeRow(0));
        QCOMPARE(table.selectedRow(), -1);
        QCOMPARE(selection.size(), 4);
    }

    void enablingCommand()
    {
        TextTable table({u"Литер"_s});
        table.appendRow({u"А"_s});
        QSignalSpy enabled(&table, &TextTable::enabledChanged);
        table.enable(Value(0));
        QVERIFY(!table.isEnabled());
        QCOMPARE(table.rowCount(), 1); // a disabled table keeps its rows
        table.enable(Value(u"0"_s));   // only the whole number 0 disables
        QVERIFY(table.isEnabled());
        QCOMPARE(enabled.size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestTextTable)
#include "tst_texttable.moc"
