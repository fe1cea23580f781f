/*
 * Builds the gas-equipment tab from the panel's models: a fixed-size group with the boiler type
 * list and the power, efficiency and count fields, a row with the add and delete buttons, and a
 * table that fills the rest of the page. Each widget is made and bound by a ViewParts helper, and
 * its caption, taken from the project's field table, gets the widget as buddy. Adding goes through
 * one lambda shared by the add button and Enter in the three fields. Deleting goes through
 * removeSelectedRows, from the button or the Delete key. m_widgets maps each panel control to its
 * widget for widgetFor.
 */
#include "gasequipmentview.h"

#include "binders.h"
#include "numericlineedit.h"
#include "panels/gasequipmentpanel.h"
#include "panels/projectfields.h"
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

using namespace ViewParts;

QList<int> GasEquipmentView::columnWidths()
{
    // Pixel widths, type column first. The same list binds the table and is the base that
    // stretchColumns spreads extra width over.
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

    using ProjectFields::field;
    const ProjectFields::Field &type = field(ProjectFields::Boilers, ProjectFields::BoilerTypeField);
    m_type = selectionList(panel->typeList(), boilers, {10, 35, 175, 21}, type.label());
    // The caption's buddy lets its mnemonic move focus to the list.
    label(boilers, type.captionText(), QPoint(35, 15))->setBuddy(m_type);

    const ProjectFields::Field &power = field(ProjectFields::Boilers, ProjectFields::BoilerPowerField);
    m_power = numericEdit(panel->powerField(), boilers, {190, 35, 70, 21}, power.label());
    label(boilers, power.captionText(), QPoint(191, 15))->setBuddy(m_power);
    label(boilers, power.shownUnit(), QPoint(265, 40));

    const ProjectFields::Field &efficiency =
        field(ProjectFields::Boilers, ProjectFields::BoilerEfficiencyField);
    m_efficiency = textEdit(panel->efficiencyField(), boilers, {310, 35, 70, 20}, efficiency.label());
    label(boilers, efficiency.captionText(), QPoint(325, 15))->setBuddy(m_efficiency);
    label(boilers, efficiency.shownUnit(), QPoint(385, 40));

    const ProjectFields::Field &count = field(ProjectFields::Boilers, ProjectFields::BoilerCountField);
    m_count = textEdit(panel->countField(), boilers, {415, 35, 70, 20}, count.label());
    label(boilers, count.captionText(), QPoint(420, 15))->setBuddy(m_count);
    label(boilers, count.shownUnit(), QPoint(490, 40));

    // Only the widths of these rectangles matter here; the button row layout gives them their
    // place.
    m_add = button(this, QStringLiteral("Добавить котел"), {0, 0, 335, 20});
    m_remove = button(this, QStringLiteral("Удалить котел"), {0, 0, 375, 20});
    // An unfinished power ("-") is not taken into a row: the hint beside the field says so.
    const auto add = [this, panel] {
        if (!m_power->refuseUnfinished())
            panel->addBoiler();
    };
    connect(m_add, &QPushButton::clicked, panel, add);
    // m_table is read when the button is clicked, by which time the constructor has assigned it
    // further down.
    connect(m_remove, &QPushButton::clicked, this, [this] { removeSelectedRows(m_table, m_panel->table()); });
    onEnter({m_power, m_efficiency, m_count}, add);

    m_table = new QTableView(this);
    m_table->setAccessibleName(QStringLiteral("Газовое оборудование"));
    bindTextTable(panel->table(), m_table, columnWidths());
    // A larger window shows more rows, and the columns share the extra width.
    stretchColumns(m_table, columnWidths(), 730);

    // The group keeps its size; the buttons share the width below it, and the table takes all
    // the room that is left.
    boilers->setFixedSize(boilers->size());
    // The group sits 5 pixels in from the left, and the stretch keeps it at its fixed width.
    auto *top = new QHBoxLayout;
    top->setContentsMargins(5, 0, 0, 0);
    top->addWidget(boilers);
    top->addStretch(1);
    QHBoxLayout *buttons = buttonRow({m_add, m_remove}, 15, {0, 0, 5, 0});
    auto *page = new QVBoxLayout(this);
    // The right and bottom margins take up whatever lies beyond 740 by 475 pixels of pageSize. A
    // page of exactly pageSize is left 740 − 10 = 730 pixels of width, the width handed to
    // stretchColumns above.
    page->setContentsMargins(10, 10, pageSize.width() - 740, pageSize.height() - 475);
    page->setSpacing(0);
    page->addLayout(top);
    page->addSpacing(5);
    page->addLayout(buttons);
    page->addSpacing(5);
    page->addWidget(m_table, 1);
    // Activating applies the layout now, so the widgets have their geometry before the page is
    // first shown.
    page->activate();
    // Delete on the table does what the delete button does.
    auto *remove = new QShortcut(QKeySequence::Delete, m_table, nullptr, nullptr, Qt::WidgetShortcut);
    connect(remove, &QShortcut::activated, this, [this] { removeSelectedRows(m_table, m_panel->table()); });

    m_widgets = {{panel->typeList(), m_type},
                 {panel->powerField(), m_power},
                 {panel->efficiencyField(), m_efficiency},
                 {panel->countField(), m_count}};
    // The Tab key goes from the fields to the buttons and then to the table, which is not the
    // order the widgets were created in.
    tabOrder({m_type, m_power, m_efficiency, m_count, m_add, m_remove, m_table});
}
