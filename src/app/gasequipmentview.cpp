#include "gasequipmentview.h"

#include "binders.h"
#include "numericlineedit.h"
#include "panels/gasequipmentpanel.h"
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

QList<int> GasEquipmentView::columnWidths()
{
    return {150, 80, 80, 80};
}

GasEquipmentPanel *GasEquipmentView::panel() const
{
    return m_panel;
}

GasEquipmentView::GasEquipmentView(GasEquipmentPanel *panel, QWidget *parent)
    : QWidget(parent), m_panel(panel)
{
    setObjectName(QStringLiteral("GasEquipmentView"));
    makePage(this);

    QGroupBox *boilers =
        group(this, QStringLiteral("Характеристики газового оборудования"), {15, 10, 524, 65});

    const QString typeCaption = QStringLiteral("Тип котла");
    m_type = selectionList(panel->typeList(), boilers, {10, 35, 175, 21}, typeCaption);
    label(boilers, typeCaption, QPoint(35, 15))->setBuddy(m_type);

    const QString powerCaption = QStringLiteral("Мощность");
    m_power =
        numericEdit(panel->powerField(), boilers, {190, 35, 70, 21}, powerCaption + QStringLiteral(", кВт"));
    label(boilers, powerCaption, QPoint(191, 15))->setBuddy(m_power);
    label(boilers, QStringLiteral("кВт"), QPoint(265, 40));

    const QString efficiencyCaption = QStringLiteral("КПД");
    m_efficiency = textEdit(panel->efficiencyField(), boilers, {310, 35, 70, 20},
                            efficiencyCaption + QStringLiteral(", %"));
    label(boilers, efficiencyCaption, QPoint(325, 15))->setBuddy(m_efficiency);
    label(boilers, QStringLiteral("%"), QPoint(385, 40));

    const QString countCaption = QStringLiteral("Количество");
    m_count =
        textEdit(panel->countField(), boilers, {415, 35, 70, 20}, countCaption + QStringLiteral(", шт."));
    label(boilers, countCaption, QPoint(420, 15))->setBuddy(m_count);
    label(boilers, QStringLiteral("шт."), QPoint(490, 40));

    m_add = button(this, QStringLiteral("Добавить котел"), {10, 80, 335, 20});
    m_remove = button(this, QStringLiteral("Удалить котел"), {360, 80, 375, 20});
    connect(m_add, &QPushButton::clicked, panel, &GasEquipmentPanel::addBoiler);
    connect(m_remove, &QPushButton::clicked, panel, &GasEquipmentPanel::removeBoiler);
    onEnter({m_power, m_efficiency, m_count}, [panel] { panel->addBoiler(); });

    m_table = new QTableView(this);
    m_table->setGeometry(10, 105, 730, 370);
    m_table->setAccessibleName(QStringLiteral("Газовое оборудование"));
    bindTextTable(panel->table(), m_table, columnWidths());
    // Delete on the table does what the delete button does.
    auto *remove = new QShortcut(QKeySequence::Delete, m_table, nullptr, nullptr, Qt::WidgetShortcut);
    connect(remove, &QShortcut::activated, panel, &GasEquipmentPanel::removeBoiler);

    tabOrder({m_type, m_power, m_efficiency, m_count, m_add, m_remove, m_table});
}
