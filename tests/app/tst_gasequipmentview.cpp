/*
 * Each test builds a fresh ShownView fixture that pairs a GasEquipmentPanel with its
 * GasEquipmentView, so no boilers or picks carry over between slots. Input goes in through
 * simulated clicks and keys on the view's widgets. Results are read back from both the view's
 * table and the panel (boilerCount, boiler, selectedRow, typeList), so each check also proves that
 * the two agree. The slots cover the start state and fixed geometry, in-place editing of the type
 * cell, adding and removing rows, the Tab order, and a scan for clipped text and overlapping
 * widgets.
 */
#include "app/appinfo.h"
#include "app/gasequipmentview.h"
#include "app/numericlineedit.h"
#include "panels/gasequipmentpanel.h"
#include "useractions.h"
#include "viewchecks.h"
#include "viewfixture.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace {

using Fixture = ShownView<GasEquipmentPanel, GasEquipmentView>;

} // namespace

class TestGasEquipmentView : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before every slot, so all the fixed sizes and rectangles below are measured under
    // the same look.
    void initTestCase() { useProgramLook(); }

    void startStateAndGeometry()
    {
        Fixture f;
        GasEquipmentView &view = f.view;
        QCOMPARE(view.size(), QSize(800, 495));
        QCOMPARE(view.palette().color(QPalette::Window), QColor(Qt::white));

        QCOMPARE(view.typeList()->currentText(), QStringLiteral("Водогрейный ИИГ"));
        // The count is compared with the panel's own list rather than a fixed number, so the check
        // holds whatever the catalogue holds.
        QCOMPARE(view.typeList()->count(), f.panel.typeList()->count());
        QVERIFY(!view.typeList()->isEditable());
        QCOMPARE(view.typeList()->palette().color(QPalette::Base), AppInfo::selectionListBlue);
        // These start texts (18, 90, 1) are the values that a click on the add button copies into
        // the first row in addAndRemoveByClicking.
        QCOMPARE(view.powerEdit()->text(), QStringLiteral("18"));
        QCOMPARE(view.efficiencyEdit()->text(), QStringLiteral("90"));
        QCOMPARE(view.countEdit()->text(), QStringLiteral("1"));

        auto *group = qobject_cast<QGroupBox *>(view.typeList()->parentWidget());
        QVERIFY(group);
        QCOMPARE(group->title(), QStringLiteral("Характеристики газового оборудования"));
        // Every rectangle goes through onPage against the view, so widgets inside the group box
        // and widgets placed directly on the page are checked in one list.
        const QList<std::pair<QWidget *, QRect>> expected{
            {group, {15, 10, 524, 65}},
            {view.typeList(), {25, 45, 175, 21}},
            {view.powerEdit(), {205, 45, 70, 21}},
            {view.efficiencyEdit(), {325, 45, 70, 20}},
            {view.countEdit(), {430, 45, 70, 20}},
            {view.addButton(), {10, 80, 335, 20}},
            {view.removeButton(), {360, 80, 375, 20}},
            {view.table(), {10, 105, 730, 370}},
        };
        for (const auto &[widget, rect] : expected)
            QCOMPARE(onPage(widget, &view), rect);
        QCOMPARE(view.addButton()->text(), QStringLiteral("Добавить котел"));
        QCOMPARE(view.removeButton()->text(), QStringLiteral("Удалить котел"));

        // Captions above the fields and units behind them, in the group's coordinates.
        QMap<QString, QPoint> labels;
        // Positions come from label->pos(), so they are relative to the group box, not to the
        // view.
        for (QLabel *label : group->findChildren<QLabel *>())
            labels.insert(label->text(), label->pos());
        const QMap<QString, QPoint> expectedLabels{
            {QStringLiteral("Тип котла"), {35, 15}}, {QStringLiteral("Мощность"), {191, 15}},
            {QStringLiteral("кВт"), {265, 40}},      {QStringLiteral("КПД"), {325, 15}},
            {QStringLiteral("%"), {385, 40}},        {QStringLiteral("Количество"), {420, 15}},
            {QStringLiteral("шт."), {490, 40}}};
        QCOMPARE(labels, expectedLabels);

        const QTableView *table = view.table();
        const QStringList captions{QStringLiteral("Наименование котла"), QStringLiteral("Мощность"),
                                   QStringLiteral("КПД"), QStringLiteral("Количество")};
        const QList<int> widths{150, 80, 80, 80};
        // The table starts with four columns and no rows; each heading and width is then checked
        // column by column.
        QCOMPARE(table->model()->columnCount(), 4);
        QCOMPARE(table->model()->rowCount(), 0);
        for (int column = 0; column < 4; ++column) {
            QCOMPARE(table->model()->headerData(column, Qt::Horizontal).toString(), captions.at(column));
            QCOMPARE(table->columnWidth(column), widths.at(column));
        }
        QVERIFY(table->showGrid());
        QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(table->selectionMode(), QAbstractItemView::ExtendedSelection);
        QVERIFY(table->verticalHeader()->isVisible());
        // Only a double click and the edit key open a cell editor; editingInPlace relies on F2
        // being that key.
        QCOMPARE(table->editTriggers(), QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);

        QStringList names;
        for (QWidget *field : std::initializer_list<QWidget *>{
                 view.typeList(), view.powerEdit(), view.efficiencyEdit(), view.countEdit(), view.table()})
            names.append(field->accessibleName());
        // No field may have an empty accessible name, and five names surviving removeDuplicates
        // proves that no two fields share one.
        QVERIFY(!names.contains(QString()));
        names.removeDuplicates();
        QCOMPARE(names.size(), 5);
    }

    // The type cell is edited with a list of the catalogue's types; Esc leaves it, Enter takes
    // the pick. Enter in the power, efficiency or count field adds a boiler.
    void editingInPlace()
    {
        Fixture f;
        GasEquipmentView &view = f.view;
        QTableView *table = view.table();
        // Enter in the count field adds a boiler with the start defaults, which gives the table
        // one row to edit.
        view.countEdit()->setFocus();
        QTest::keyClick(view.countEdit(), Qt::Key_Return);
        QCOMPARE(f.panel.boilerCount(), 1);

        const QModelIndex type = table->model()->index(0, GasEquipmentPanel::TypeColumn);
        table->setFocus();
        table->setCurrentIndex(type);
        QTest::keyClick(table, Qt::Key_F2);
        // The open editor holds the focus, so it is found through focusWidget and must be a combo
        // box.
        auto *combo = qobject_cast<QComboBox *>(QApplication::focusWidget());
        QVERIFY(combo);
        QCOMPARE(combo->count(), f.panel.typeList()->count());
        QCOMPARE(combo->currentText(), QStringLiteral("Водогрейный ИИГ"));
        combo->setCurrentIndex(combo->findText(QStringLiteral("Водогрейный ТВГ-2,5")));
        // The pick is changed before Esc, so the unchanged type in the panel shows that Esc throws
        // the change away.
        QTest::keyClick(combo, Qt::Key_Escape);
        // QTRY waits for the editor to close, because the close need not be finished when the key
        // click returns.
        QTRY_VERIFY(!table->viewport()->isAncestorOf(QApplication::focusWidget()));
        QCOMPARE(f.panel.boiler(0).type, QStringLiteral("Водогрейный ИИГ"));

        // The current index is still the type cell, so F2 reopens the editor on that same cell.
        table->setFocus();
        QTest::keyClick(table, Qt::Key_F2);
        combo = qobject_cast<QComboBox *>(QApplication::focusWidget());
        QVERIFY(combo);
        combo->setCurrentIndex(combo->findText(QStringLiteral("Водогрейный ТВГ-2,5")));
        QTest::keyClick(combo, Qt::Key_Return);
        QTRY_COMPARE(f.panel.boiler(0).type, QStringLiteral("Водогрейный ТВГ-2,5"));
        // Picking a type in the table changes only that cell: power and efficiency stay.
        QCOMPARE(f.panel.boiler(0), (BoilerRecord{u"Водогрейный ТВГ-2,5"_s, u"18"_s, u"90"_s, u"1"_s}));
    }

    void addAndRemoveByClicking()
    {
        Fixture f;
        GasEquipmentView &view = f.view;
        QTableView *table = view.table();

        // Right after start the catalogue has not been asked: the defaults go in as they stand.
        QTest::mouseClick(view.addButton(), Qt::LeftButton);
        QCOMPARE(shownRow(table, 0), texts({"Водогрейный ИИГ", "18", "90", "1"}));

        // A type picked in the view loads its catalogue values into the fields: here power 0,
        // efficiency 82 and count 1.
        QVERIFY(pickEntry(view.typeList(), QStringLiteral("Водогрейный ТВГ-2,5")));
        QCOMPARE(view.powerEdit()->text(), QStringLiteral("0"));
        QCOMPARE(view.efficiencyEdit()->text(), QStringLiteral("82"));
        QCOMPARE(view.countEdit()->text(), QStringLiteral("1"));
        replaceText(view.powerEdit(), QStringLiteral("120"));
        QTest::mouseClick(view.addButton(), Qt::LeftButton);
        QCOMPARE(shownRow(table, 1), texts({"Водогрейный ТВГ-2,5", "120", "82", "1"}));

        // Efficiency and count are taken as typed, a ";" included: a cell holds its text whole.
        replaceText(view.efficiencyEdit(), QStringLiteral("около 80"));
        replaceText(view.countEdit(), QStringLiteral("2;3"));
        QTest::mouseClick(view.addButton(), Qt::LeftButton);
        QCOMPARE(shownRow(table, 2), texts({"Водогрейный ТВГ-2,5", "120", "около 80", "2;3"}));

        // Picking the first type again resets the power.
        QVERIFY(pickEntry(view.typeList(), QStringLiteral("Водогрейный ИИГ")));
        QCOMPARE(view.powerEdit()->text(), QStringLiteral("0"));

        // The row just added is the one selected.
        QCOMPARE(f.panel.table()->selectedRow(), 2);
        // Twice after one selection deletes one row.
        clickRow(table, 1);
        QCOMPARE(f.panel.table()->selectedRow(), 1);
        // The first click removes row 1 and clears the selection, so the second click has nothing
        // left to remove and the count goes from 3 to 2.
        QTest::mouseClick(view.removeButton(), Qt::LeftButton);
        QTest::mouseClick(view.removeButton(), Qt::LeftButton);
        QCOMPARE(f.panel.boilerCount(), 2);
        QCOMPARE(table->model()->rowCount(), 2);
        QCOMPARE(shownRow(table, 1), texts({"Водогрейный ТВГ-2,5", "120", "около 80", "2;3"}));
        QVERIFY(table->selectionModel()->selectedRows().isEmpty());

        clickRow(table, 0);
        // Delete removes the clicked row 0, which leaves the "около 80" row alone at row 0.
        QTest::keyClick(table, Qt::Key_Delete);
        QCOMPARE(shownRow(table, 0), texts({"Водогрейный ТВГ-2,5", "120", "около 80", "2;3"}));
        QCOMPARE(table->model()->rowCount(), 1);

        // Rows selected with Ctrl go together, whatever is between them.
        for (const char *power : {"1", "2", "3", "4"}) {
            // Appends rows with powers 1 to 4 after the remaining row. Clicking row 1, then
            // Ctrl-clicking rows 3 and 0, selects three rows; removing them leaves rows 2 and 4,
            // whose powers are "2" and "4".
            replaceText(view.powerEdit(), QString::fromLatin1(power));
            QTest::mouseClick(view.addButton(), Qt::LeftButton);
        }
        clickRow(table, 1);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          table->visualRect(table->model()->index(3, 0)).center());
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          table->visualRect(table->model()->index(0, 0)).center());
        QCOMPARE(table->selectionModel()->selectedRows().size(), 3);
        QTest::mouseClick(view.removeButton(), Qt::LeftButton);
        QCOMPARE(f.panel.boilerCount(), 2);
        QCOMPARE(shownRow(table, 0).value(1), u"2"_s);
        QCOMPARE(shownRow(table, 1).value(1), u"4"_s);

        // An unfinished power adds nothing; the hint beside the field says why.
        replaceText(view.powerEdit(), QStringLiteral("-"));
        QTest::mouseClick(view.addButton(), Qt::LeftButton);
        QCOMPARE(f.panel.boilerCount(), 2);
        // The tooltip appears asynchronously, so QTRY polls for it before its text is compared.
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), NumericLineEdit::unfinishedHint());
    }

    void keyboard()
    {
        Fixture f;
        GasEquipmentView &view = f.view;
        // The list ends where it starts: Tab from the table wraps back to the type list. Passing
        // size() - 1 tabs therefore compares the whole loop.
        const QList<QWidget *> order{view.typeList(),  view.powerEdit(), view.efficiencyEdit(),
                                     view.countEdit(), view.addButton(), view.removeButton(),
                                     view.table(),     view.typeList()};
        QCOMPARE(focusAfterTabs(order.first(), order.size() - 1), order);
        // A type picked by keyboard is a pick like any other.
        QTest::keyClick(view.typeList(), Qt::Key_Down);
        QCOMPARE(f.panel.typeList()->currentIndex(), 1);
        QCOMPARE(view.powerEdit()->text(), QStringLiteral("0"));
        QTest::keyClick(view.countEdit(), Qt::Key_Return);
        QCOMPARE(f.panel.boilerCount(), 1); // Enter adds, as the button does
    }

    void nothingClipped()
    {
        Fixture f;
        // One boiler is added first so that a filled row, and not only the header, is scanned for
        // clipping.
        QTest::mouseClick(f.view.addButton(), Qt::LeftButton);
        const QStringList clipped = viewchecks::clippedTexts(&f.view);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
        // No overlap is accepted here, unlike the initial-data tab, where the site lists may touch
        // their captions.
        const QStringList overlapping = viewchecks::overlappingWidgets(&f.view);
        QVERIFY2(overlapping.isEmpty(), qPrintable(overlapping.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestGasEquipmentView)
#include "tst_gasequipmentview.moc"
