#include "roomlistview.h"

#include "binders.h"
#include "numericlineedit.h"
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

    const QString nameCaption = QStringLiteral("Наименование помещения");
    QGroupBox *nameGroup = group(this, nameCaption, {10, 10, 154, 64});
    m_name = textEdit(panel->nameField(), nameGroup, {10, 30, 135, 20}, nameCaption);

    const QString volumeCaption = QStringLiteral("Объем помещения");
    QGroupBox *volumeGroup = group(this, volumeCaption, {170, 10, 116, 63});
    m_volume = numericEdit(panel->volumeField(), volumeGroup, {10, 30, 65, 20},
                           volumeCaption + QStringLiteral(", м3"));
    label(volumeGroup, QStringLiteral("М3"), QPoint(80, 35))->setBuddy(m_volume);

    const QString temperatureCaption = QStringLiteral("Нормируемая температура в помещении");
    QGroupBox *temperatureGroup = group(this, temperatureCaption, {295, 10, 242, 63});
    m_temperatureTypes = selectionList(panel->temperatureTypes(), temperatureGroup, {10, 30, 170, 21},
                                       temperatureCaption + QStringLiteral(": тип здания"));
    m_temperature = numericEdit(panel->temperatureField(), temperatureGroup, {180, 30, 35, 21},
                                temperatureCaption + QStringLiteral(", °C"));
    label(temperatureGroup, QStringLiteral("оС"), QPoint(220, 35))->setBuddy(m_temperature);

    const QString characteristicCaption = QStringLiteral("Удельная тепловая характеристика");
    QGroupBox *characteristicGroup = group(this, characteristicCaption, {545, 10, 226, 63});
    m_characteristicTypes =
        selectionList(panel->characteristicTypes(), characteristicGroup, {10, 30, 170, 21},
                      characteristicCaption + QStringLiteral(": тип здания"));
    m_characteristic = numericEdit(panel->characteristicField(), characteristicGroup, {180, 30, 35, 21},
                                   characteristicCaption);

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

    tabOrder({m_name, m_volume, m_temperatureTypes, m_temperature, m_characteristicTypes, m_characteristic,
              m_add, m_remove, m_table});
}

QColor RoomListView::failedRoomColour()
{
    return TableCellDelegate::markedRowColour();
}
