#include "app/appinfo.h"
#include "app/numericlineedit.h"
#include "app/roomlistview.h"
#include "panels/fields.h"
#include "panels/roomlistpanel.h"
#include "useractions.h"
#include "viewchecks.h"
#include "viewfixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolTip>

namespace {

int shownSelection(const QTableView *table)
{
    const QModelIndexList rows = table->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

using Fixture = ShownView<RoomListPanel, RoomListView>;

} // namespace

class TestRoomListView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { useProgramLook(); }

    void startState()
    {
        Fixture f;
        RoomListView &view = f.view;
        QCOMPARE(view.size(), QSize(800, 495));
        QVERIFY(view.autoFillBackground());
        QCOMPARE(view.palette().color(QPalette::Window), QColor(Qt::white));

        QCOMPARE(view.nameEdit()->text(), QStringLiteral("А"));
        QCOMPARE(view.volumeEdit()->text(), QStringLiteral("25016"));
        QCOMPARE(view.temperatureEdit()->text(), QStringLiteral("18"));
        QCOMPARE(view.characteristicEdit()->text(), QStringLiteral("0.5"));
        for (QComboBox *types : {view.temperatureTypes(), view.characteristicTypes()}) {
            QCOMPARE(types->currentIndex(), 0);
            QCOMPARE(types->currentText(), QStringLiteral("Административные здания"));
            QVERIFY(!types->isEditable());
            QCOMPARE(types->palette().color(QPalette::Button), AppInfo::selectionListBlue);
        }
        QCOMPARE(view.temperatureTypes()->count(), f.panel.temperatureTypes()->count());
        QCOMPARE(view.characteristicTypes()->count(), f.panel.characteristicTypes()->count());

        const QTableView *table = view.table();
        QCOMPARE(table->model()->rowCount(), 0);
        const QStringList captions{QStringLiteral("Литер (наименование)"), QStringLiteral("Объем (м3)"),
                                   QStringLiteral("Температура (°C)"),
                                   QStringLiteral("удельная тепловая характеристика")};
        const QList<int> widths{250, 100, 110, 200};
        QCOMPARE(table->model()->columnCount(), 4);
        for (int column = 0; column < 4; ++column) {
            QCOMPARE(table->model()->headerData(column, Qt::Horizontal).toString(), captions.at(column));
            QCOMPARE(table->columnWidth(column), widths.at(column));
        }
        QVERIFY(table->horizontalHeader()->isVisible());
        // Rows numbered as the messages count rooms; several selected with Shift and Ctrl.
        QVERIFY(table->verticalHeader()->isVisible());
        QVERIFY(table->showGrid());
        QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(table->selectionMode(), QAbstractItemView::ExtendedSelection);
        QCOMPARE(table->editTriggers(), QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);

        // Every field can be told apart by assistive technology.
        QStringList names;
        for (QWidget *field : std::initializer_list<QWidget *>{
                 view.nameEdit(), view.volumeEdit(), view.temperatureTypes(), view.temperatureEdit(),
                 view.characteristicTypes(), view.characteristicEdit(), view.table()}) {
            QVERIFY2(!field->accessibleName().isEmpty(), field->metaObject()->className());
            names.append(field->accessibleName());
        }
        names.removeDuplicates();
        QCOMPARE(names.size(), 7);
    }

    void geometry()
    {
        Fixture f;
        RoomListView &view = f.view;
        const auto groupOf = [](QWidget *field) { return qobject_cast<QGroupBox *>(field->parentWidget()); };
        const QList<std::pair<QWidget *, QRect>> expected{
            {groupOf(view.nameEdit()), {10, 10, 154, 64}},
            {view.nameEdit(), {20, 40, 135, 20}},
            {groupOf(view.volumeEdit()), {170, 10, 116, 63}},
            {view.volumeEdit(), {180, 40, 65, 20}},
            {groupOf(view.temperatureEdit()), {295, 10, 242, 63}},
            {view.temperatureTypes(), {305, 40, 170, 21}},
            {view.temperatureEdit(), {475, 40, 35, 21}},
            {groupOf(view.characteristicEdit()), {545, 10, 226, 63}},
            {view.characteristicTypes(), {555, 40, 170, 21}},
            {view.characteristicEdit(), {725, 40, 35, 21}},
            {view.addButton(), {10, 80, 395, 20}},
            {view.removeButton(), {410, 80, 365, 20}},
            {view.table(), {5, 105, 770, 385}},
        };
        for (const auto &[widget, rect] : expected) {
            QVERIFY(widget);
            QCOMPARE(onPage(widget, &view), rect);
        }
        QCOMPARE(groupOf(view.nameEdit())->title(), QStringLiteral("Наименование помещения"));
        QCOMPARE(groupOf(view.volumeEdit())->title(), QStringLiteral("Объем помещения"));
        QCOMPARE(groupOf(view.temperatureEdit())->title(),
                 QStringLiteral("Нормируемая температура в помещении"));
        QCOMPARE(groupOf(view.characteristicEdit())->title(),
                 QStringLiteral("Удельная тепловая характеристика"));
        QCOMPARE(view.addButton()->text(), QStringLiteral("Добавить помещение"));
        QCOMPARE(view.removeButton()->text(), QStringLiteral("Удалить помещение"));

        // The unit labels stand where they should, beside their fields.
        const auto labelAt = [&view](const QString &text) -> QRect {
            for (QLabel *label : view.findChildren<QLabel *>()) {
                if (label->text() == text)
                    return onPage(label, &view);
            }
            return {};
        };
        QCOMPARE(labelAt(QStringLiteral("м3")).topLeft(), QPoint(250, 45));
        QCOMPARE(labelAt(QStringLiteral("°C")).topLeft(), QPoint(515, 45));
    }

    void addAndRemoveByClicking()
    {
        Fixture f;
        RoomListView &view = f.view;
        QTableView *table = view.table();

        QTest::mouseClick(view.addButton(), Qt::LeftButton);
        QCOMPARE(table->model()->rowCount(), 1);
        QCOMPARE(shownRow(table, 0), texts({"А", "25016", "18", "0.5"}));

        // A second room typed in: the numbers go into the table by the number text rule.
        view.nameEdit()->selectAll();
        typeText(view.nameEdit(), QStringLiteral("Склад №2"));
        view.volumeEdit()->selectAll();
        QTest::keyClicks(view.volumeEdit(), QStringLiteral("1e3"));
        view.characteristicEdit()->selectAll();
        QTest::keyClicks(view.characteristicEdit(), QStringLiteral("0.50"));
        QTest::mouseClick(view.addButton(), Qt::LeftButton);
        QCOMPARE(shownRow(table, 1), texts({"Склад №2", "1000", "18", "0.5"}));
        // The fields keep what they hold, so the same room can be added again at once.
        QCOMPARE(view.nameEdit()->text(), QStringLiteral("Склад №2"));
        QTest::mouseClick(view.addButton(), Qt::LeftButton);
        QCOMPARE(table->model()->rowCount(), 3);
        QCOMPARE(f.panel.roomCount(), 3);

        // The row just added is selected, in the table and in the view; the button removes it.
        QCOMPARE(f.panel.table()->selectedRow(), 2);
        QCOMPARE(shownSelection(table), 2);
        QTest::mouseClick(view.removeButton(), Qt::LeftButton);
        QCOMPARE(f.panel.roomCount(), 2);

        // After a removal nothing is selected, so a second press removes nothing more.
        QCOMPARE(shownSelection(table), -1);
        QCOMPARE(f.panel.table()->selectedRow(), -1);
        QTest::mouseClick(view.removeButton(), Qt::LeftButton);
        QCOMPARE(f.panel.roomCount(), 2);

        // A click on a row selects the whole row, in the view and in the table.
        clickRow(table, 0);
        QCOMPARE(f.panel.table()->selectedRow(), 0);
        QCOMPARE(table->selectionModel()->selectedIndexes().size(), 4);
        QTest::mouseClick(view.removeButton(), Qt::LeftButton);
        QCOMPARE(f.panel.roomCount(), 1);
        QCOMPARE(shownRow(table, 0), texts({"Склад №2", "1000", "18", "0.5"}));

        // The last row, by the Delete key on the table.
        clickRow(table, 0);
        QTest::keyClick(table, Qt::Key_Delete);
        QCOMPARE(f.panel.roomCount(), 0);
        QCOMPARE(table->model()->rowCount(), 0);
    }

    // Enter in any of the four fields adds the room, as the button does, but not while a number is
    // unfinished, which a hint beside its field says; a row added below the visible ones is
    // scrolled into view.
    void enterAddsARoom()
    {
        Fixture f;
        RoomListView &view = f.view;
        const QList<QWidget *> fields{view.nameEdit(), view.volumeEdit(), view.temperatureEdit(),
                                      view.characteristicEdit()};
        for (QWidget *field : fields) {
            field->setFocus();
            QTest::keyClick(field, Qt::Key_Return);
        }
        QTest::keyClick(view.characteristicEdit(), Qt::Key_Enter);
        QCOMPARE(f.panel.roomCount(), 5);
        replaceText(view.volumeEdit(), QStringLiteral("-"));
        QTest::keyClick(view.nameEdit(), Qt::Key_Return);
        QCOMPARE(f.panel.roomCount(), 5);
        QCOMPARE(view.volumeEdit()->text(), QStringLiteral("-")); // the field keeps what it holds
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), NumericLineEdit::unfinishedHint());
        QCOMPARE(QApplication::focusWidget(), view.volumeEdit());
        QTest::keyClicks(view.volumeEdit(), QStringLiteral("40"));
        QTest::keyClick(view.volumeEdit(), Qt::Key_Return);
        QCOMPARE(f.panel.roomCount(), 6);
        QCOMPARE(f.panel.room(5).volume, QStringLiteral("-40"));

        // Enter in a building-type list does not add.
        QTest::keyClick(view.temperatureTypes(), Qt::Key_Return);
        QCOMPARE(f.panel.roomCount(), 6);

        QTableView *table = view.table();
        while (f.panel.roomCount() < 60)
            QTest::keyClick(view.nameEdit(), Qt::Key_Return);
        const QModelIndex last = table->model()->index(59, 0);
        QCOMPARE(shownSelection(table), 59);
        QVERIFY(table->viewport()->rect().contains(table->visualRect(last)));
    }

    // Rooms typed in one after another: Enter in whichever field takes the room, empties the name
    // and the volume for the next one and puts the keyboard back in the name; the temperature and
    // the characteristic of the building type stay.
    void enterReadiesTheNextRoom_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("key");
        QTest::newRow("name, Return") << 0 << int(Qt::Key_Return);
        QTest::newRow("volume, Enter") << 1 << int(Qt::Key_Enter);
        QTest::newRow("temperature, Return") << 2 << int(Qt::Key_Return);
        QTest::newRow("characteristic, Return") << 3 << int(Qt::Key_Return);
    }
    void enterReadiesTheNextRoom()
    {
        QFETCH(int, field);
        QFETCH(int, key);
        Fixture f;
        RoomListView &view = f.view;
        const QList<QLineEdit *> fields{view.nameEdit(), view.volumeEdit(), view.temperatureEdit(),
                                        view.characteristicEdit()};
        const auto typeRoom = [&](const QString &name, const QString &volume) {
            replaceText(view.nameEdit(), name);
            replaceText(view.volumeEdit(), volume);
            replaceText(view.temperatureEdit(), QStringLiteral("16"));
            fields.at(field)->setFocus();
            QTest::keyClick(fields.at(field), Qt::Key(key));
        };
        typeRoom(QStringLiteral("Склад"), QStringLiteral("120"));
        QCOMPARE(f.panel.roomCount(), 1);
        QCOMPARE(f.panel.room(0), (RoomRecord{QStringLiteral("Склад"), QStringLiteral("120"), QStringLiteral("16"),
                                              QStringLiteral("0.5")}));
        QCOMPARE(view.nameEdit()->text(), QString());
        QCOMPARE(f.panel.nameField()->text(), QString());
        QCOMPARE(view.volumeEdit()->text(), QStringLiteral("0"));
        QCOMPARE(view.temperatureEdit()->text(), QStringLiteral("16"));
        QCOMPARE(view.characteristicEdit()->text(), QStringLiteral("0.5"));
        QCOMPARE(QApplication::focusWidget(), view.nameEdit());

        // The next room goes straight in from the name field, with no step back through the fields.
        typeText(view.nameEdit(), QStringLiteral("Гараж"));
        QTest::keyClick(view.nameEdit(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), view.volumeEdit());
        QTest::keyClicks(view.volumeEdit(), QStringLiteral("340"));
        QTest::keyClick(view.volumeEdit(), Qt::Key_Return);
        QCOMPARE(f.panel.roomCount(), 2);
        QCOMPARE(f.panel.room(1), (RoomRecord{QStringLiteral("Гараж"), QStringLiteral("340"), QStringLiteral("16"),
                                              QStringLiteral("0.5")}));
        QCOMPARE(QApplication::focusWidget(), view.nameEdit());

        // An unfinished number takes nothing in, and so empties nothing: the keyboard stays where
        // the hint is.
        typeRoom(QStringLiteral("Контора"), QStringLiteral("-"));
        QCOMPARE(f.panel.roomCount(), 2);
        QCOMPARE(view.nameEdit()->text(), QStringLiteral("Контора"));
        QCOMPARE(view.volumeEdit()->text(), QStringLiteral("-"));
        QCOMPARE(QApplication::focusWidget(), view.volumeEdit());
    }

    // Double click or F2 edits a cell with its field's rule; Enter commits, Esc cancels, and the
    // table model decides what the cell takes.
    void editingInPlace()
    {
        Fixture f;
        RoomListView &view = f.view;
        QTableView *table = view.table();
        QTest::mouseClick(view.addButton(), Qt::LeftButton);
        QTest::mouseClick(view.addButton(), Qt::LeftButton);

        const auto editor = [table]() -> QLineEdit * {
            return qobject_cast<QLineEdit *>(QApplication::focusWidget()) &&
                           table->viewport()->isAncestorOf(QApplication::focusWidget())
                       ? static_cast<QLineEdit *>(QApplication::focusWidget())
                       : nullptr;
        };
        const auto startEditing = [table](int row, int column, bool byKey) {
            const QModelIndex cell = table->model()->index(row, column);
            if (byKey) {
                table->setFocus();
                table->setCurrentIndex(cell);
                QTest::keyClick(table, Qt::Key_F2);
            } else {
                const QPoint at = table->visualRect(cell).center();
                QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
            }
        };

        // The volume by double click: a numeric editor that refuses a comma; Enter commits the
        // number text of what was typed.
        startEditing(1, RoomListPanel::VolumeColumn, false);
        QLineEdit *edit = editor();
        QVERIFY(edit);
        QVERIFY(qobject_cast<NumericLineEdit *>(edit));
        QCOMPARE(edit->text(), QStringLiteral("25016"));
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("1,5e3x"));
        QCOMPARE(edit->text(), QStringLiteral("1.5e3")); // the comma is the point, the letter refused
        if (const QString shots = qEnvironmentVariable("HEATFUEL_SCREENSHOT_DIR"); !shots.isEmpty())
            view.grab().save(QDir(shots).filePath(QStringLiteral("room-cell-edited.png")));
        QTest::keyClick(edit, Qt::Key_Return);
        // The view commits once the key has been handled.
        QTRY_VERIFY(!editor());
        QCOMPARE(f.panel.room(1).volume, QStringLiteral("1500"));
        QCOMPARE(shownRow(table, 1), texts({"А", "1500", "18", "0.5"}));

        // The name by F2: any text; Esc leaves the cell as it was.
        startEditing(0, RoomListPanel::NameColumn, true);
        edit = editor();
        QVERIFY(edit);
        QVERIFY(!qobject_cast<NumericLineEdit *>(edit));
        QCOMPARE(edit->maxLength(), int(TextField::maxLength));
        edit->selectAll();
        typeText(edit, QStringLiteral("Склад; 3"));
        QTest::keyClick(edit, Qt::Key_Escape);
        QTRY_VERIFY(!editor());
        QCOMPARE(f.panel.room(0).name, QStringLiteral("А"));
        startEditing(0, RoomListPanel::NameColumn, true);
        edit = editor();
        QVERIFY(edit);
        edit->selectAll();
        typeText(edit, QStringLiteral("Склад; 3"));
        QTest::keyClick(edit, Qt::Key_Enter);
        QTRY_COMPARE(f.panel.room(0).name, QStringLiteral("Склад; 3"));

        // An unfinished number is not taken: Enter leaves the editor open until the number is
        // finished or Esc is pressed, and the cell keeps its number.
        startEditing(0, RoomListPanel::TemperatureColumn, false);
        edit = editor();
        QVERIFY(edit);
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("-"));
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::qWait(20);
        QCOMPARE(editor(), edit);
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), NumericLineEdit::unfinishedHint());
        QCOMPARE(f.panel.room(0).temperature, QStringLiteral("18"));
        QTest::keyClicks(edit, QStringLiteral("5"));
        QTest::keyClick(edit, Qt::Key_Return);
        QTRY_VERIFY(!editor());
        QCOMPARE(f.panel.room(0).temperature, QStringLiteral("-5"));

        // The next room pass computes with the edited rows.
        f.panel.recalculate();
        QCOMPARE(f.panel.lists().volumes, texts({"25016", "1500"}));
        QCOMPARE(f.panel.lists().names, texts({"Склад; 3", "А"}));
    }

    // A field holding an unfinished number adds no row (a row with an empty cell would make a
    // file the batch tool refuses); the hint beside the field says why.
    void unusualEntries()
    {
        Fixture f;
        RoomListView &view = f.view;
        for (NumericLineEdit *edit : {view.volumeEdit(), view.temperatureEdit(), view.characteristicEdit()}) {
            const QString before = edit->text();
            replaceText(edit, QStringLiteral("-"));
            QToolTip::hideText();
            QTest::mouseClick(view.addButton(), Qt::LeftButton);
            QCOMPARE(f.panel.roomCount(), 0);
            QTRY_VERIFY(QToolTip::isVisible());
            QCOMPARE(QToolTip::text(), NumericLineEdit::unfinishedHint());
            QCOMPARE(QApplication::focusWidget(), edit);
            replaceText(edit, before);
        }
        QTest::mouseClick(view.addButton(), Qt::LeftButton);
        QCOMPARE(shownRow(view.table(), 0), texts({"А", "25016", "18", "0.5"}));

        // A comma is the decimal point; a refused key leaves the text as it was.
        view.temperatureEdit()->setFocus();
        view.temperatureEdit()->end(false);
        QTest::keyClicks(view.temperatureEdit(), QStringLiteral(",5x"));
        QCOMPARE(view.temperatureEdit()->text(), QStringLiteral("18.5"));
        QCOMPARE(f.panel.temperatureField()->text(), QStringLiteral("18.5"));
    }

    void buildingTypePick_data()
    {
        QTest::addColumn<bool>("temperatureList");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("fieldText");
        QTest::newRow("temperature: baths") << true << QStringLiteral("Бани") << QStringLiteral("25");
        QTest::newRow("temperature: garages") << true << QStringLiteral("Гаражи") << QStringLiteral("10");
        QTest::newRow("characteristic: garages")
            << false << QStringLiteral("Гаражи") << QStringLiteral("0.814");
        QTest::newRow("characteristic: first again")
            << false << QStringLiteral("Административные здания") << QStringLiteral("0.5");
    }

    void buildingTypePick()
    {
        QFETCH(bool, temperatureList);
        QFETCH(QString, entry);
        QFETCH(QString, fieldText);
        Fixture f;
        RoomListView &view = f.view;
        QTest::mouseClick(view.addButton(), Qt::LeftButton);
        QComboBox *types = temperatureList ? view.temperatureTypes() : view.characteristicTypes();
        QLineEdit *field = temperatureList ? view.temperatureEdit() : view.characteristicEdit();
        QLineEdit *other = temperatureList ? view.characteristicEdit() : view.temperatureEdit();
        const QString otherBefore = other->text();
        // Start from a typed value, so that picking the first entry also shows a change.
        f.panel.temperatureField()->setText(QStringLiteral("7"));
        f.panel.characteristicField()->setText(QStringLiteral("7"));
        const QString otherText = other->text();
        QVERIFY(!otherBefore.isEmpty());

        QVERIFY(pickEntry(types, entry));
        QCOMPARE(types->currentText(), entry);
        QCOMPARE(field->text(), fieldText);
        QCOMPARE((temperatureList ? f.panel.temperatureField() : f.panel.characteristicField())->text(),
                 fieldText);
        QCOMPARE(other->text(), otherText);
        // Rows already added keep their values.
        QCOMPARE(shownRow(view.table(), 0), texts({"А", "25016", "18", "0.5"}));
        QCOMPARE(types->toolTip(), entry);
    }

    // A list never names a type beside a value that is not its own: a value typed over (or a
    // project opened with other values) leaves it showing none; a pick shows the type again. Both
    // lists hold the same types in the same order.
    void buildingTypeFollowsTheValue()
    {
        Fixture f;
        RoomListView &view = f.view;
        QCOMPARE(view.temperatureTypes()->currentIndex(), 0);
        QCOMPARE(view.characteristicTypes()->currentIndex(), 0);
        replaceText(view.temperatureEdit(), QStringLiteral("21"));
        QCOMPARE(view.temperatureTypes()->currentIndex(), -1);
        QCOMPARE(view.temperatureTypes()->currentText(), QString());
        QCOMPARE(view.characteristicTypes()->currentIndex(), 0);
        // The type's own value typed back does not guess a type: several have it.
        replaceText(view.temperatureEdit(), QStringLiteral("18"));
        QCOMPARE(view.temperatureTypes()->currentIndex(), -1);
        QVERIFY(pickEntry(view.temperatureTypes(), QStringLiteral("Бани")));
        QCOMPARE(view.temperatureEdit()->text(), QStringLiteral("25"));
        QCOMPARE(view.temperatureTypes()->currentText(), QStringLiteral("Бани"));
        // Set by the program, as opening a file does.
        f.panel.characteristicField()->setText(QStringLiteral("0.9"));
        QCOMPARE(view.characteristicTypes()->currentIndex(), -1);

        QStringList temperatureTypes, characteristicTypes;
        for (int i = 0; i < view.temperatureTypes()->count(); ++i)
            temperatureTypes.append(view.temperatureTypes()->itemText(i));
        for (int i = 0; i < view.characteristicTypes()->count(); ++i)
            characteristicTypes.append(view.characteristicTypes()->itemText(i));
        QCOMPARE(temperatureTypes, characteristicTypes);
    }

    // Ctrl+F finds a room by a part of its name, Enter the next one, round the end.
    void findRoom()
    {
        Fixture f;
        RoomListView &view = f.view;
        for (const char *name : {"Склад 1", "Контора", "склад 2", "Гараж"}) {
            replaceText(view.nameEdit(), QString::fromUtf8(name));
            QTest::mouseClick(view.addButton(), Qt::LeftButton);
        }
        view.table()->setFocus();
        QTest::keyClick(view.table(), Qt::Key_F, Qt::ControlModifier);
        QLineEdit *find = view.findLine();
        QVERIFY(find->isVisible());
        QCOMPARE(QApplication::focusWidget(), find);
        typeText(find, QStringLiteral("СКЛАД"));
        // From the selected (last added) row on, round the end, case aside.
        QCOMPARE(f.panel.table()->selectedRow(), 0);
        QTest::keyClick(find, Qt::Key_Return);
        QCOMPARE(f.panel.table()->selectedRow(), 2);
        QCOMPARE(shownSelection(view.table()), 2);
        QTest::keyClick(find, Qt::Key_Return);
        QCOMPARE(f.panel.table()->selectedRow(), 0);
        typeText(find, QStringLiteral(" нет такого"));
        QVERIFY(!view.findRoom(0));
        QCOMPARE(f.panel.table()->selectedRow(), 0);
        QTest::keyClick(find, Qt::Key_Escape);
        QVERIFY(!find->isVisible());
        QCOMPARE(QApplication::focusWidget(), view.table());
    }

    // The selection is one and the same in the view and in the table, whoever changes it.
    void selectionBothWays()
    {
        Fixture f;
        RoomListView &view = f.view;
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(view.addButton(), Qt::LeftButton);
        TextTable *rooms = f.panel.table();

        rooms->select(2);
        QCOMPARE(shownSelection(view.table()), 2);
        QCOMPARE(view.table()->selectionModel()->selectedIndexes().size(), 4);
        clickRow(view.table(), 1);
        QCOMPARE(rooms->selectedRow(), 1);
        QTest::keyClick(view.table(), Qt::Key_Down);
        QCOMPARE(rooms->selectedRow(), 2);

        // The room pass leaves no row selected.
        f.panel.recalculate();
        QCOMPARE(rooms->selectedRow(), -1);
        QCOMPARE(shownSelection(view.table()), -1);

        // A room appended from the program shows at once.
        f.panel.appendRoom(
            {QStringLiteral("Б"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
        QCOMPARE(view.table()->model()->rowCount(), 4);
        QCOMPARE(shownRow(view.table(), 3), texts({"Б", "1", "2", "3"}));
    }

    void keyboard()
    {
        Fixture f;
        RoomListView &view = f.view;
        const QList<QWidget *> order{
            view.nameEdit(),        view.volumeEdit(),          view.temperatureTypes(),
            view.temperatureEdit(), view.characteristicTypes(), view.characteristicEdit(),
            view.addButton(),       view.removeButton(),        view.table(),
            view.nameEdit()};
        QCOMPARE(focusAfterTabs(order.first(), order.size() - 1), order);

        // Enter in a field adds the room, and so does Space on the focused button.
        QTest::keyClick(view.nameEdit(), Qt::Key_Return);
        QCOMPARE(f.panel.roomCount(), 1);
        view.addButton()->setFocus();
        QTest::keyClick(view.addButton(), Qt::Key_Space);
        QCOMPARE(f.panel.roomCount(), 2);
    }

    void nothingClipped()
    {
        Fixture f;
        QTest::mouseClick(f.view.addButton(), Qt::LeftButton);
        const QStringList clipped = viewchecks::clippedTexts(&f.view);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
        const QStringList overlapping = viewchecks::overlappingWidgets(&f.view);
        QVERIFY2(overlapping.isEmpty(), qPrintable(overlapping.join(QLatin1Char('\n'))));

        // The checks themselves see a caption that does not fit, and a label over a field.
        auto *tooNarrow = new QLabel(QStringLiteral("Удельная тепловая характеристика"), &f.view);
        tooNarrow->setGeometry(600, 450, 60, 17);
        tooNarrow->show();
        QCOMPARE(viewchecks::clippedTexts(&f.view).size(), 1);
        tooNarrow->move(10, 85);
        QCOMPARE(viewchecks::overlappingWidgets(&f.view).size(), 1);
    }

    void disabledTable()
    {
        Fixture f;
        f.panel.table()->setEnabled(false);
        QVERIFY(!f.view.table()->isEnabled());
        f.panel.table()->setEnabled(true);
        QVERIFY(f.view.table()->isEnabled());
    }
};

QTEST_MAIN(TestRoomListView)
#include "tst_roomlistview.moc"
