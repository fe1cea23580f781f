#include "panels/fields.h"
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

    // A mark belongs to its row: it moves with the rows after a removed one, a row added later has
    // none, and marks that change tell the views once.
    void marksFollowTheirRows()
    {
        TextTable table({u"Литер"_s});
        for (const QString &name : {u"А"_s, u"Б"_s, u"В"_s})
            table.appendRow({name});
        QSignalSpy changed(&table, &QAbstractItemModel::dataChanged);
        table.setRowMarks({QString(), u"холодно"_s});
        QCOMPARE(changed.size(), 1);
        QVERIFY(table.hasMarks());
        QCOMPARE(table.rowMark(1), u"холодно"_s);
        QCOMPARE(table.data(table.index(1, 0), TextTable::MarkRole).toString(), u"холодно"_s);
        QCOMPARE(table.rowMark(2), QString()); // beyond the list: no mark

        table.setRowMarks({QString(), u"холодно"_s});
        QCOMPARE(changed.size(), 1); // nothing new

        table.appendRow({u"Г"_s});
        QCOMPARE(table.rowMark(3), QString());
        QVERIFY(table.removeRow(0));
        QCOMPARE(table.rowMark(0), u"холодно"_s);
        QCOMPARE(table.rowMark(1), QString());

        table.setRowMarks({});
        QCOMPARE(changed.size(), 2);
        QVERIFY(!table.hasMarks());
        for (int row = 0; row < table.rowCount(); ++row)
            QCOMPARE(table.rowMark(row), QString());
    }

    // Rows deleted or put back many at once: one notice for the run, the rows around it and their
    // marks where they were, and a run that does not lie wholly in the table changes nothing.
    void runsOfRows_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("taken");
        QTest::newRow("all") << 0 << 6 << true;
        QTest::newRow("the head") << 0 << 2 << true;
        QTest::newRow("the middle") << 2 << 3 << true;
        QTest::newRow("the tail") << 4 << 2 << true;
        QTest::newRow("one row") << 3 << 1 << true;
        QTest::newRow("past the end") << 4 << 3 << false;
        QTest::newRow("before the start") << -1 << 2 << false;
        QTest::newRow("none") << 2 << 0 << false;
    }
    void runsOfRows()
    {
        QFETCH(int, first);
        QFETCH(int, count);
        QFETCH(bool, taken);
        TextTable table({u"Литер"_s, u"Объем"_s});
        QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QList<QStringList> rows;
        for (int row = 0; row < 6; ++row) {
            rows.append({u"Помещение %1"_s.arg(row), QString::number(100 + row)});
            table.appendRow(rows.last());
        }
        // A cell changed in place leaves its old text behind in the cells: the copy must not
        // bring it back.
        table.setColumnRule(0, TextTable::CellRule::Text);
        QVERIFY(table.setCell(3, 0, u"Цех"_s));
        rows[3] = table.row(3);
        table.setRowMarks({u"м0"_s, QString(), u"м2"_s, QString(), QString(), u"м5"_s});
        const auto allRows = [&table] {
            QList<QStringList> now;
            for (int row = 0; row < table.rowCount(); ++row)
                now.append(table.row(row) << table.rowMark(row));
            return now;
        };
        const QList<QStringList> before = allRows();
        table.select(1);
        QSignalSpy removed(&table, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(&table, &QAbstractItemModel::rowsInserted);

        QCOMPARE(table.removeRows(first, count), taken);
        if (!taken) {
            QCOMPARE(removed.size(), 0);
            QCOMPARE(allRows(), before);
            QCOMPARE(table.selectedRow(), 1);
            return;
        }
        QCOMPARE(removed.size(), 1);
        QCOMPARE(removed.first().at(1).toInt(), first);
        QCOMPARE(removed.first().at(2).toInt(), first + count - 1);
        QCOMPARE(table.selectedRow(), -1);
        QList<QStringList> expected = before;
        expected.remove(first, count);
        QCOMPARE(allRows(), expected);

        // Put back, as undoing the deletion does: the same rows in the same places, without marks.
        table.insertRowsAt(first, rows.mid(first, count));
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted.first().at(1).toInt(), first);
        QCOMPARE(inserted.first().at(2).toInt(), first + count - 1);
        for (int row = 0; row < table.rowCount(); ++row) {
            QCOMPARE(table.row(row), rows.at(row));
            const bool putBack = row >= first && row < first + count;
            QCOMPARE(table.rowMark(row), putBack ? QString() : before.at(row).last());
        }
        // Outside the table nothing is put in.
        table.insertRowsAt(table.rowCount() + 1, rows);
        table.insertRowsAt(-1, rows);
        QCOMPARE(table.rowCount(), 6);
        QCOMPARE(inserted.size(), 1);
    }

    void viewsReadCellsAndCaptions()
    {
        TextTable table({u"Наименование котла"_s, u"Мощность"_s});
        table.appendRow({u"Водогрейный; ИИГ"_s, u"18"_s});
        const QModelIndex cell = table.index(0, 0);
        QCOMPARE(table.data(cell).toString(), u"Водогрейный; ИИГ"_s);
        QCOMPARE(table.data(cell, Qt::ToolTipRole).toString(), u"Водогрейный; ИИГ"_s);
        QCOMPARE(table.data(cell, Qt::EditRole).toString(), u"Водогрейный; ИИГ"_s);
        QVERIFY(!table.data(table.index(0, 2)).isValid());
        QCOMPARE(table.headerData(1, Qt::Horizontal).toString(), u"Мощность"_s);
        // Without a rule a column is not edited in place.
        QVERIFY(!(table.flags(cell) & Qt::ItemIsEditable));
        QVERIFY(!table.setData(cell, u"Другой"_s));
        QCOMPARE(table.cell(0, 0), u"Водогрейный; ИИГ"_s);
        QVERIFY(table.flags(cell) & Qt::ItemIsSelectable);
        QCOMPARE(table.columnCount(cell), 0);
        QCOMPARE(table.rowCount(cell), 0);
    }

    // Each rule takes what its field takes and refuses the rest, leaving the cell as it was.
    void editingFollowsTheColumnRule_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("cell");
        const QString old = u"old"_s;
        QTest::newRow("text: anything") << 0 << u"Цех; №2 <b>"_s << true << u"Цех; №2 <b>"_s;
        QTest::newRow("text: empty") << 0 << QString() << true << QString();
        QTest::newRow("text: at the limit")
            << 0 << QString(TextField::maxLength, u'я') << true << QString(TextField::maxLength, u'я');
        QTest::newRow("text: too long") << 0 << QString(TextField::maxLength + 1, u'я') << false << old;
        QTest::newRow("number: exponent") << 1 << u"1e3"_s << true << u"1000"_s;
        QTest::newRow("number: trailing zero") << 1 << u"0.50"_s << true << u"0.5"_s;
        QTest::newRow("number: negative") << 1 << u"-28"_s << true << u"-28"_s;
        QTest::newRow("number: emptied") << 1 << QString() << true << u"0"_s;
        QTest::newRow("number: unfinished") << 1 << u"-"_s << false << old;
        QTest::newRow("number: decimal comma") << 1 << u"0,5"_s << true << u"0.5"_s;
        QTest::newRow("number: two separators") << 1 << u"0,5.5"_s << false << old;
        QTest::newRow("number: letters") << 1 << u"abc"_s << false << old;
        QTest::newRow("number: out of range") << 1 << u"1e309"_s << false << old;
        QTest::newRow("choice: listed") << 2 << u"Б"_s << true << u"Б"_s;
        QTest::newRow("choice: not listed") << 2 << u"В"_s << false << old;
        QTest::newRow("fixed") << 3 << u"new"_s << false << old;
    }
    void editingFollowsTheColumnRule()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        QFETCH(QString, cell);
        TextTable table({u"Имя"_s, u"Число"_s, u"Выбор"_s, u"Нет"_s});
        table.setColumnRule(0, TextTable::CellRule::Text);
        table.setColumnRule(1, TextTable::CellRule::Number);
        table.setColumnRule(2, TextTable::CellRule::Choice, {u"А"_s, u"Б"_s});
        table.appendRow({u"old"_s, u"old"_s, u"old"_s, u"old"_s});
        table.appendRow({u"other"_s, u"other"_s, u"other"_s, u"other"_s});
        QSignalSpy changed(&table, &QAbstractItemModel::dataChanged);

        const QModelIndex at = table.index(0, column);
        QCOMPARE(bool(table.flags(at) & Qt::ItemIsEditable), column != 3);
        QCOMPARE(table.setData(at, typed), taken);
        QCOMPARE(table.cell(0, column), cell);
        QCOMPARE(changed.size(), cell != u"old"_s ? 1 : 0);
        if (!changed.isEmpty()) {
            QCOMPARE(changed.at(0).at(0).toModelIndex(), at);
            QCOMPARE(changed.at(0).at(1).toModelIndex(), at);
        }
        QCOMPARE(table.row(1), QStringList(4, u"other"_s)); // no other cell moves

        // Only the edit role edits, and a disabled table takes nothing.
        QVERIFY(!table.setData(table.index(1, 0), u"x"_s, Qt::DisplayRole));
        table.setEnabled(false);
        QVERIFY(!(table.flags(table.index(1, 0)) & Qt::ItemIsEditable));
        QVERIFY(!table.setCell(1, 0, u"x"_s));
        QVERIFY(!table.setCell(5, 0, u"x"_s));
        QCOMPARE(table.cell(1, 0), u"other"_s);
    }

    // A cell's bidirectional controls are closed at its end on screen, control characters shown
    // as U+FFFD; the edit role keeps the text as typed.
    void shownTextsCannotReorderTheirRow_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << u"Цех & <склад>\tА"_s << u"Цех & <склад>\tА"_s;
        QTest::newRow("override left open") << u"ab\u202E"_s << u"ab\u202E\u202C"_s;
        QTest::newRow("embedding closed by the user") << u"\u202Bab\u202C"_s << u"\u202Bab\u202C"_s;
        QTest::newRow("isolate inside an embedding")
            << u"\u202Aa\u2067b"_s << u"\u202Aa\u2067b\u2069\u202C"_s;
        QTest::newRow("control characters") << u"a\u0001b\u0085"_s << u"a\uFFFDb\uFFFD"_s;
    }
    void shownTextsCannotReorderTheirRow()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        TextTable table({u"Литер"_s});
        table.appendRow({typed});
        const QModelIndex cell = table.index(0, 0);
        for (int role : {Qt::DisplayRole, Qt::ToolTipRole, Qt::AccessibleTextRole})
            QCOMPARE(table.data(cell, role).toString(), shown);
        QCOMPARE(table.data(cell, Qt::EditRole).toString(), typed);
        QCOMPARE(table.cell(0, 0), typed);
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

    void disabling()
    {
        TextTable table({u"Литер"_s});
        table.appendRow({u"А"_s});
        QSignalSpy enabled(&table, &TextTable::enabledChanged);
        table.setEnabled(false);
        QVERIFY(!table.isEnabled());
        QCOMPARE(table.rowCount(), 1); // a disabled table keeps its rows
        table.setEnabled(false);       // no change, no signal
        table.setEnabled(true);
        QVERIFY(table.isEnabled());
        QCOMPARE(enabled.size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestTextTable)
#include "tst_texttable.moc"
