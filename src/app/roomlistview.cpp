#include "roomlistview.h"

#include "binders.h"
#include "catalog/buildingtypecatalog.h"
#include "panels/fields.h"
#include "panels/texttable.h"
#include "numericlineedit.h"
#include "panels/projectfields.h"
#include "panels/roomlistpanel.h"
#include "tablecelldelegate.h"
#include "viewparts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <optional>

using namespace ViewParts;

QList<int> RoomListView::columnWidths()
{
    return {250, 100, 110, 200};
}

RoomListPanel *RoomListView::panel() const
{
    return m_panel;
}

RoomListView::RoomListView(RoomListPanel *panel, QWidget *parent) : QWidget(parent), m_panel(panel)
{
    setObjectName(QStringLiteral("RoomListView"));
    makePage(this);

    using ProjectFields::field;
    const ProjectFields::Field &name = field(ProjectFields::Rooms, ProjectFields::RoomNameField);
    QGroupBox *nameGroup = group(this, name.captionText(), {10, 10, 154, 64});
    m_name = textEdit(panel->nameField(), nameGroup, {10, 30, 135, 20}, name.label());

    // Assistive technology reads the units as they are spoken, not as the tab writes them.
    const ProjectFields::Field &volume = field(ProjectFields::Rooms, ProjectFields::RoomVolumeField);
    QGroupBox *volumeGroup = group(this, volume.captionText(), {170, 10, 116, 63});
    m_volume = numericEdit(panel->volumeField(), volumeGroup, {10, 30, 65, 20},
                           volume.name() + QStringLiteral(", м3"));
    label(volumeGroup, volume.shownUnit(), QPoint(80, 35))->setBuddy(m_volume);

    const ProjectFields::Field &temperature =
        field(ProjectFields::Rooms, ProjectFields::RoomTemperatureField);
    QGroupBox *temperatureGroup = group(this, temperature.captionText(), {295, 10, 242, 63});
    m_temperatureTypes = selectionList(panel->temperatureTypes(), temperatureGroup, {10, 30, 170, 21},
                                       temperature.name() + QStringLiteral(": тип здания"));
    m_temperature = numericEdit(panel->temperatureField(), temperatureGroup, {180, 30, 35, 21},
                                temperature.name() + QStringLiteral(", °C"));
    label(temperatureGroup, temperature.shownUnit(), QPoint(220, 35))->setBuddy(m_temperature);

    const ProjectFields::Field &characteristic =
        field(ProjectFields::Rooms, ProjectFields::RoomCharacteristicField);
    QGroupBox *characteristicGroup = group(this, characteristic.captionText(), {545, 10, 226, 63});
    m_characteristicTypes =
        selectionList(panel->characteristicTypes(), characteristicGroup, {10, 30, 170, 21},
                      characteristic.name() + QStringLiteral(": тип здания"));
    m_characteristic = numericEdit(panel->characteristicField(), characteristicGroup, {180, 30, 35, 21},
                                   characteristic.label());

    m_add = button(this, QStringLiteral("Добавить помещение"), {0, 0, 395, 20});
    m_remove = button(this, QStringLiteral("Удалить помещение"), {0, 0, 365, 20});
    // An unfinished number ("-") is not taken into a row: the hint beside its field says so.
    const auto add = [this, panel] {
        for (NumericLineEdit *edit : {m_volume, m_temperature, m_characteristic})
            if (edit->refuseUnfinished())
                return false;
        panel->addRoom();
        return true;
    };
    // The button leaves the fields as they are, so the same room can be added again at once.
    connect(m_add, &QPushButton::clicked, panel, add);
    connect(m_remove, &QPushButton::clicked, this, &RoomListView::removeSelectedRooms);
    // Enter is how rooms are typed in one after another: a room taken in leaves the fields ready
    // for the next, its name and volume emptied (the volume to "0", as an emptied number field
    // reads) and the keyboard back in the name. The temperature and the characteristic stay, as
    // the next room is mostly of the same type of building.
    onEnter({m_name, m_volume, m_temperature, m_characteristic}, [this, panel, add] {
        if (!add())
            return;
        panel->nameField()->setText(QString());
        panel->volumeField()->setText(QString());
        m_name->setFocus(Qt::OtherFocusReason);
    });

    m_table = new QTableView(this);
    m_table->setAccessibleName(QStringLiteral("Помещения"));
    bindTextTable(panel->table(), m_table, columnWidths());
    // A larger window shows more rows, and the columns share the extra width.
    stretchColumns(m_table, columnWidths(), 770);
    // Delete on the table does what the remove button does.
    auto *remove = new QShortcut(QKeySequence::Delete, m_table, nullptr, nullptr, Qt::WidgetShortcut);
    connect(remove, &QShortcut::activated, this, &RoomListView::removeSelectedRooms);

    // A building type shown beside a value that is not its own would mislead (a project opened,
    // a value typed over): the list then shows no type until one is picked.
    const auto followField = [](SelectionList *types, NumericField *field,
                                std::optional<QString> (*valueOf)(int)) {
        const auto check = [types, field, valueOf] {
            const int index = types->currentIndex();
            if (index >= 0 && valueOf(index).value_or(QString()) != field->text())
                types->setCurrentIndex(-1);
        };
        check();
        connect(field, &TextField::textChanged, types, check);
    };
    followField(panel->temperatureTypes(), panel->temperatureField(), &BuildingTypeCatalog::temperatureValue);
    followField(panel->characteristicTypes(), panel->characteristicField(),
                &BuildingTypeCatalog::characteristicValue);

    // Ctrl+F: a find line over the table's lower right corner; Enter finds the next room, Esc
    // goes back to the table.
    m_find = new QLineEdit(this);
    m_find->setObjectName(QStringLiteral("findRoom"));
    m_find->setPlaceholderText(QStringLiteral("Найти помещение по наименованию"));
    m_find->setAccessibleName(QStringLiteral("Найти помещение"));
    m_find->setClearButtonEnabled(true);
    m_find->setFixedSize(265, 22);
    m_find->hide();
    auto *find = new QShortcut(QKeySequence::Find, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(find, &QShortcut::activated, this, &RoomListView::startFinding);
    connect(m_find, &QLineEdit::textEdited, this, [this] { findRoom(std::max(0, m_panel->table()->selectedRow())); });
    connect(m_find, &QLineEdit::returnPressed, this, [this] { findRoom(m_panel->table()->selectedRow() + 1); });
    auto *leave = new QShortcut(QKeySequence(Qt::Key_Escape), m_find, nullptr, nullptr, Qt::WidgetShortcut);
    connect(leave, &QShortcut::activated, this, [this] {
        m_find->hide();
        m_table->setFocus();
    });

    // The groups keep their size in a row; the buttons share the width below them; the table
    // takes all the room that is left, and the find line, while shown, stands under its corner.
    auto *fields = new QHBoxLayout;
    fields->setSpacing(0);
    const std::pair<QGroupBox *, int> spaced[] = {
        {nameGroup, 5}, {volumeGroup, 6}, {temperatureGroup, 9}, {characteristicGroup, 8}};
    for (const auto &[box, gap] : spaced) {
        fields->addSpacing(gap);
        box->setFixedSize(box->size());
        fields->addWidget(box, 0, Qt::AlignTop);
    }
    fields->addStretch(1);
    QHBoxLayout *buttons = buttonRow({m_add, m_remove}, 5, {5, 0, 0, 0});
    auto *findRow = new QHBoxLayout;
    findRow->addStretch(1);
    findRow->addWidget(m_find);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(5, 10, pageSize.width() - 775, pageSize.height() - 490);
    page->setSpacing(0);
    page->addLayout(fields);
    page->addSpacing(6);
    page->addLayout(buttons);
    page->addSpacing(5);
    page->addWidget(m_table, 1);
    page->addLayout(findRow);
    page->activate();

    m_widgets = {{panel->nameField(), m_name},
                 {panel->volumeField(), m_volume},
                 {panel->temperatureTypes(), m_temperatureTypes},
                 {panel->temperatureField(), m_temperature},
                 {panel->characteristicTypes(), m_characteristicTypes},
                 {panel->characteristicField(), m_characteristic}};
    tabOrder({m_name, m_volume, m_temperatureTypes, m_temperature, m_characteristicTypes, m_characteristic,
              m_add, m_remove, m_table});
}

void RoomListView::removeSelectedRooms()
{
    if (m_panel)
        removeSelectedRows(m_table, m_panel->table());
}

void RoomListView::startFinding()
{
    m_find->show();
    m_find->raise();
    m_find->setFocus(Qt::ShortcutFocusReason);
    m_find->selectAll();
}

bool RoomListView::findRoom(int from)
{
    TextTable *table = m_panel ? m_panel->table() : nullptr;
    const QString wanted = m_find->text().trimmed();
    QPalette colours = m_find->palette();
    colours.setColor(QPalette::Base, palette().color(QPalette::Base));
    bool found = wanted.isEmpty();
    const int count = table ? table->rowCount() : 0;
    for (int step = 0; !found && step < count; ++step) {
        const int row = (from + step) % count;
        if (table->cell(row, RoomListPanel::NameColumn).contains(wanted, Qt::CaseInsensitive)) {
            table->select(row);
            found = true;
        }
    }
    if (!found)
        colours.setColor(QPalette::Base, QColor(255, 205, 205));
    m_find->setPalette(colours);
    return found && !wanted.isEmpty();
}

QColor RoomListView::failedRoomColour()
{
    return TableCellDelegate::markedRowColour();
}
