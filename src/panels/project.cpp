#include "project.h"

#include "calc/errorsink.h"
#include "panels/calculationpanel.h"
#include "panels/fields.h"
#include "panels/gasequipmentpanel.h"
#include "panels/initialdatapanel.h"
#include "panels/requisitespanel.h"
#include "panels/roomlistpanel.h"
#include "panels/texttable.h"
#include "report/reportpanel.h"

#include <QSignalBlocker>

namespace {

using L = Project::Link;
using P = Project::PanelId;

// The link table. Command links first: an event that feeds several targets serves them in this
// order. Then the value links, read by their readers when they compute.
constexpr L links[] = {
    // Command links: source event -> target command.
    {L::Command, P::InitialDataId, 0, P::RoomsId, 2}, // "Вентиляция" switched: 1 or 0
    {L::Command, P::InitialDataId, 1, P::CalculationId, 4}, // "Горячее водоснабжение" switched: 1 or 0
    {L::Command, P::RoomsId, 0, P::CalculationId, 1},  // running total of the average heating loads
    {L::Command, P::RoomsId, 1, P::CalculationId, 2},  // running total of the average ventilation loads
    {L::Command, P::RoomsId, 2, P::CalculationId, 3},  // ventilation off: "0"
    {L::Command, P::CalculationId, 1, P::ReportId, 1}, // produce the report
    {L::Command, P::InitialDataId, 2, P::RoomsId, 4},  // "Отопление" switched: 1 or 0

    // Value links: reader input <- source value point.
    {L::Value, P::InitialDataId, 5, P::RoomsId, 0},  // specific heating characteristic of the tab
    {L::Value, P::InitialDataId, 1, P::RoomsId, 1},  // design outdoor temperature for heating
    {L::Value, P::InitialDataId, 4, P::RoomsId, 2},  // correction coefficient a
    {L::Value, P::InitialDataId, 18, P::RoomsId, 3}, // specific ventilation characteristic
    {L::Value, P::InitialDataId, 7, P::RoomsId, 4},  // mean outdoor temperature of the heating period
    {L::Value, P::RoomsId, 0, P::CalculationId, 0},  // total maximum heating load
    {L::Value, P::RoomsId, 1, P::CalculationId, 2},  // total maximum ventilation load
    {L::CableValue, P::InitialDataId, 24, P::CalculationId, 3}, // the 14 wires of initial data
    {L::Value, P::RoomsId, 3, P::CalculationId, 4},             // design outdoor temperature for heating
    {L::Value, P::RoomsId, 4, P::ReportId, 0},                  // number of rooms, heating lines
    {L::ListValue, P::RoomsId, 5, P::ReportId, 1},              // room names
    {L::ListValue, P::RoomsId, 6, P::ReportId, 2},              // maximum heating load per room
    {L::ListValue, P::RoomsId, 7, P::ReportId, 3},              // specific heating characteristic per room
    {L::ListValue, P::RoomsId, 8, P::ReportId, 4},              // inside temperature per room
    {L::ListValue, P::RoomsId, 9, P::ReportId, 5},              // volume per room
    {L::Value, P::InitialDataId, 1, P::ReportId, 6},            // design outdoor temperature for heating
    {L::Value, P::InitialDataId, 4, P::ReportId, 7},            // correction coefficient a
    {L::Value, P::InitialDataId, 7, P::ReportId, 8},       // mean outdoor temperature of the heating period
    {L::ListValue, P::RoomsId, 10, P::ReportId, 9},        // average heating load per room
    {L::Value, P::RoomsId, 11, P::ReportId, 10},           // number of rooms, ventilation lines
    {L::ListValue, P::RoomsId, 12, P::ReportId, 11},       // room names, ventilation lines
    {L::Value, P::InitialDataId, 18, P::ReportId, 12},     // specific ventilation characteristic
    {L::ListValue, P::RoomsId, 13, P::ReportId, 13},       // maximum ventilation load per room
    {L::ListValue, P::RoomsId, 14, P::ReportId, 14},       // average ventilation load per room
    {L::CableValue, P::RequisitesId, 0, P::ReportId, 15},  // the 13 requisites
    {L::CableValue, P::CalculationId, 0, P::ReportId, 16}, // the 6 maximum hourly loads
    {L::CableValue, P::CalculationId, 1, P::ReportId, 17}, // the 7 average and annual heat figures
    {L::CableValue, P::CalculationId, 2, P::ReportId, 18}, // the 3 annual totals
    {L::Value, P::InitialDataId, 2, P::RoomsId, 5},        // design outdoor temperature for ventilation
    {L::Value, P::InitialDataId, 17, P::CalculationId, 5}, // hourly hot-water norm
    {L::Value, P::InitialDataId, 2, P::ReportId, 19},      // design outdoor temperature for ventilation
};

using R = Project::Route;

// The tab router: every tab but the rooms tab recalculates the rooms.
constexpr R channel0[] = {{P::RequisitesId, 0}, {P::RoomsId, 3}};
constexpr R channel1[] = {{P::InitialDataId, 0}, {P::RoomsId, 3}};
constexpr R channel2[] = {{P::RoomsId, 0}};
constexpr R channel3[] = {{P::RoomsId, 3}, {P::GasEquipmentId, 0}};
constexpr R channel4[] = {{P::RoomsId, 3}, {P::CalculationId, 0}};
constexpr R channel5[] = {{P::RoomsId, 3}, {P::ReportId, 0}};
constexpr std::span<const R> channels[] = {channel0, channel1, channel2, channel3, channel4, channel5};

} // namespace

std::span<const Project::Link> Project::linkTable()
{
    return links;
}

std::span<const Project::Route> Project::routes(int channel)
{
    if (channel < 0 || channel >= PanelCount)
        return {};
    return channels[channel];
}

Project::Project(QObject *parent) : QObject(parent), m_errors(new ErrorSink(this))
{
    // The program's order of creation; the requisites panel, created last, starts in front.
    m_gasEquipment = new GasEquipmentPanel(m_errors, this);
    m_initialData = new InitialDataPanel(m_errors, this);
    m_rooms = new RoomListPanel(m_errors, this);
    m_calculation = new CalculationPanel(m_errors, this);
    m_report = new ReportPanel(m_errors, this);
    m_requisites = new RequisitesPanel(m_errors, this);

    m_creationOrder = {m_gasEquipment, m_initialData, m_rooms, m_calculation, m_report, m_requisites};
    m_panels = {m_requisites, m_initialData, m_rooms, m_gasEquipment, m_calculation, m_report};
    m_front = m_requisites;

    for (Panel *p : m_panels)
        connect(p, &Panel::frontRequested, this, [this, p] {
            if (m_front == p)
                return;
            m_front = p;
            emit frontPanelChanged(p);
        });
    makeLinks();
}

Project::~Project()
{
    // Panels go in the reverse order of their creation; the error sink, which they report to,
    // goes last.
    for (auto it = m_creationOrder.rbegin(); it != m_creationOrder.rend(); ++it)
        delete *it;
}

void Project::makeLinks()
{
    for (const Link &link : linkTable()) {
        Panel *source = panel(link.source);
        Panel *target = panel(link.target);
        const int from = link.from;
        const int to = link.to;
        switch (link.kind) {
        case Link::Command:
            connect(
                source, &Panel::eventRaised, target,
                [this, target, from, to](int point, const Value &value) {
                    if (point == from)
                        send(target, to, value);
                },
                Qt::DirectConnection);
            break;
        case Link::Value:
            target->setInput(to, [source, from] { return source->valuePoint(from); });
            break;
        case Link::CableValue:
            target->setCableInput(to, [source, from] { return source->cablePoint(from); });
            break;
        case Link::ListValue:
            target->setListInput(to, [source, from] { return source->listPoint(from); });
            break;
        }
    }
}

void Project::send(Panel *target, int point, const Value &value)
{
    emit commandSent(target, point, value);
    target->command(point, value);
}

void Project::initialise()
{
    send(m_initialData, 1, Value());
}

void Project::reset()
{
    // A New or an Open must not show error boxes for the state being left behind.
    const QSignalBlocker quiet(m_errors);

    // The switches as a user clicks them, so the panels that follow them hear it.
    Project start;
    start.initialise();
    const auto boxes = findChildren<CheckBox *>();
    const auto startBoxes = start.findChildren<CheckBox *>();
    for (qsizetype i = 0; i < boxes.size() && i < startBoxes.size(); ++i) {
        if (boxes[i]->isChecked() != startBoxes[i]->isChecked())
            boxes[i]->click();
    }

    // No rows, and a pass over none: the per-room lists and the totals empty, the running totals
    // announced as 0.
    for (TextTable *table : findChildren<TextTable *>()) {
        while (table->rowCount() > 0)
            table->removeRow(table->rowCount() - 1);
        table->clearSelection();
    }
    m_rooms->recalculate();

    // The site lists refilled and the first settlement applied, as at the start.
    initialise();

    // Then every control as a freshly started program has it. Both projects are built by the same
    // code, so their controls pair up in the order of creation. A change can make a result field
    // recompute another, so the copy runs until nothing moves any more.
    const auto controls = findChildren<Control *>();
    const auto startControls = start.findChildren<Control *>();
    Q_ASSERT(controls.size() == startControls.size());
    for (int round = 0; round < 3; ++round) {
        bool changed = false;
        for (qsizetype i = 0; i < controls.size() && i < startControls.size(); ++i) {
            Control *control = controls[i];
            const Control *original = startControls[i];
            control->setEnabled(original->isEnabled());
            if (auto *list = qobject_cast<SelectionList *>(control)) {
                const auto *startList = static_cast<const SelectionList *>(original);
                if (list->items() != startList->items()) {
                    list->setItems(startList->items());
                    changed = true;
                }
                if (list->currentIndex() != startList->currentIndex()) {
                    list->setCurrentIndex(startList->currentIndex());
                    changed = true;
                }
            } else if (auto *field = qobject_cast<TextField *>(control)) {
                const QString text = static_cast<const TextField *>(original)->text();
                if (field->text() != text) {
                    field->setText(text);
                    changed = true;
                }
            }
        }
        if (!changed)
            break;
    }
    m_errors->clear();

    const bool tabChanged = m_currentTab != 0;
    m_currentTab = 0;
    if (tabChanged)
        emit currentTabChanged(0);
    if (m_front != m_requisites) {
        m_front = m_requisites;
        emit frontPanelChanged(m_front);
    }
}

void Project::selectTab(int tab)
{
    if (tab < 0 || tab >= tabCount || tab == m_currentTab)
        return;
    m_currentTab = tab;
    emit currentTabChanged(tab);
    for (const Route &route : routes(tab))
        send(panel(route.target), route.command, Value(QStringLiteral("1")));
}
