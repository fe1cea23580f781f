#include "roomlistview.h"

#include "binders.h"
#include "numericlineedit.h"
#include "panels/projectfields.h"
#include "panels/roomlistpanel.h"
#include "tablecelldelegate.h"
#include "viewparts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>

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

    m_add = button(this, QStringLiteral("Добавить помещение"), {10, 80, 395, 20});
    m_remove = button(this, QStringLiteral("Удалить помещение"), {410, 80, 365, 20});
    connect(m_add, &QPushButton::clicked, panel, &RoomListPanel::addRoom);
    connect(m_remove, &QPushButton::clicked, panel, &RoomListPanel::removeRoom);
    onEnter({m_name, m_volume, m_temperature, m_characteristic}, [panel] { panel->addRoom(); });

    m_table = new QTableView(this);
    m_table->setGeometry(5, 105, 770, 385);
    m_table->setAccessibleName(QStringLiteral("Помещения"));
    bindTextTable(panel->table(), m_table, columnWidths());
    // Delete on the table does what the remove button does.
    auto *remove = new QShortcut(QKeySequence::Delete, m_table, nullptr, nullptr, Qt::WidgetShortcut);
    connect(remove, &QShortcut::activated, panel, &RoomListPanel::removeRoom);

    m_widgets = {{panel->nameField(), m_name},
                 {panel->volumeField(), m_volume},
                 {panel->temperatureTypes(), m_temperatureTypes},
                 {panel->temperatureField(), m_temperature},
                 {panel->characteristicTypes(), m_characteristicTypes},
                 {panel->characteristicField(), m_characteristic}};
    tabOrder({m_name, m_volume, m_temperatureTypes, m_temperature, m_characteristicTypes, m_characteristic,
              m_add, m_remove, m_table});
}

QColor RoomListView::failedRoomColour()
{
    return TableCellDelegate::markedRowColour();
}
