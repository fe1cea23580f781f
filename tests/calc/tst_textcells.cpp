#include "calc/textcells.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Every cell of a table, row by row, as plain texts.
QList<QStringList> rowsOf(const TextCells &cells)
{
    QList<QStringList> rows;
    for (qsizetype row = 0; row < cells.rowCount(); ++row) {
        QStringList texts;
        for (int column = 0; column < cells.columnCount(); ++column)
            texts.append(cells.cell(row, column).toString());
        rows.append(texts);
    }
    return rows;
}

} // namespace

// The room table's texts in one arena: rows put in, taken out and edited anywhere read back as
// they were given, copies keep what they had, and what is left behind is dropped in time.
class TestTextCells : public QObject
{
    Q_OBJECT
private slots:
    void rowsReadBackAsGiven()
    {
        TextCells cells(3);
        cells.appendRow({u"Склад"_s, u"100"_s, u"18"_s});
        cells.appendRow({u""_s, u"1e3"_s});               // a missing cell is empty
        cells.appendRow({u"А"_s, u"1"_s, u"2"_s, u"x"_s}); // a cell beyond the last column is dropped
        cells.insertRow(1, {u"Вставлен"_s, u"5"_s, u"-3"_s});
        cells.insertRow(9, {u"вне таблицы"_s});
        QCOMPARE(rowsOf(cells), (QList<QStringList>{{u"Склад"_s, u"100"_s, u"18"_s},
                                                    {u"Вставлен"_s, u"5"_s, u"-3"_s},
                                                    {u""_s, u"1e3"_s, u""_s},
                                                    {u"А"_s, u"1"_s, u"2"_s}}));
        cells.removeRow(0);
        cells.removeRow(3); // outside: nothing happens
        cells.setCell(1, 2, u"20"_s);
        cells.setCell(1, 3, u"вне"_s);
        QCOMPARE(rowsOf(cells), (QList<QStringList>{{u"Вставлен"_s, u"5"_s, u"-3"_s},
                                                    {u""_s, u"1e3"_s, u"20"_s},
                                                    {u"А"_s, u"1"_s, u"2"_s}}));
        QCOMPARE(cells.cell(-1, 0), QStringView());
        QCOMPARE(cells.cell(0, 3), QStringView());
    }

    // A copy is what a pass keeps of the rows it computed: it must not follow later changes.
    void copyKeepsItsRows()
    {
        TextCells cells(2);
        for (int i = 0; i < 100; ++i)
            cells.appendRow({u"Помещение %1"_s.arg(i), QString::number(i)});
        const TextCells kept = cells;
        const QList<QStringList> before = rowsOf(kept);
        cells.setCell(5, 0, u"Переименовано"_s);
        cells.removeRow(0);
        cells.insertRow(0, {u"Новое"_s, u"1"_s});
        cells.appendRow({u"Ещё"_s, u"2"_s});
        QCOMPARE(rowsOf(kept), before);
        QVERIFY(!(cells == kept));
        QCOMPARE(cells.cell(5, 0), u"Переименовано"_s); // one row out before it, one in
    }

    // A row or a cell given as a view of the table's own texts: the arena grows under it.
    void ownTextsGoBackIn()
    {
        TextCells cells(3);
        cells.appendRow({u"Первое помещение"_s, u"125.5"_s, u"18"_s});
        for (int i = 0; i < 12; ++i)
            cells.appendRow({cells.cell(i, 0), cells.cell(i, 1), cells.cell(i, 2)});
        cells.setCell(3, 0, cells.cell(7, 1));
        QCOMPARE(cells.rowCount(), 13);
        QCOMPARE(cells.cell(12, 0), u"Первое помещение"_s);
        QCOMPARE(cells.cell(12, 2), u"18"_s);
        QCOMPARE(cells.cell(3, 0), u"125.5"_s);
    }

    // Edits leave old characters behind; they never come to more than the live texts again.
    void leftBehindTextsAreDropped()
    {
        TextCells cells(1);
        cells.appendRow({u"начало"_s});
        const QString longText(1000, u'ж');
        for (int i = 0; i < 200; ++i)
            cells.setCell(0, 0, i % 2 ? longText : u"коротко"_s);
        QCOMPARE(cells.cell(0, 0), QStringView(longText)); // the last one set, i = 199
        QVERIFY2(cells.arenaSize() <= 3 * longText.size(), qPrintable(QString::number(cells.arenaSize())));
        for (int i = 0; i < 50; ++i)
            cells.appendRow({longText});
        while (cells.rowCount() > 1)
            cells.removeRow(1);
        QVERIFY2(cells.arenaSize() <= 3 * longText.size(), qPrintable(QString::number(cells.arenaSize())));
        QCOMPARE(cells.cell(0, 0), QStringView(longText));
    }
};

QTEST_GUILESS_MAIN(TestTextCells)
#include "tst_textcells.moc"
