#include "project.h"

#include "calc/errorsink.h"
#include "panels/calculationpanel.h"
#include "panels/fields.h"
#include "panels/gasequipmentpanel.h"
#include "panels/heatingperiodgroup.h"
#include "panels/hotwatergroup.h"
#include "panels/initialdatapanel.h"
#include "panels/printgroup.h"
#include "panels/reportpanel.h"
#include "panels/requisitespanel.h"
#include "panels/roomlistpanel.h"
#include "panels/switchgroup.h"
#include "panels/texttable.h"
#include "panels/ventilationgroup.h"

#include <QSignalBlocker>

namespace {

using L = Project::Link;

// The link table. Command links first: an event that feeds several targets serves them in this
// order. Then the value links, read by their readers when they compute.
constexpr L links[] = {
    // Command links: source event -> target command.
    {L::Command, InitialDataTab, 0, RoomsTab, 2}, // "Вентиляция" switched: 1 or 0
    {L::Command, InitialDataTab, 1, CalculationTab, 4}, // "Горячее водоснабжение" switched: 1 or 0
    {L::Command, RoomsTab, 0, CalculationTab, 1},      // running total of the average heating loads
    {L::Command, RoomsTab, 1, CalculationTab, 2},      // running total of the average ventilation loads
    {L::Command, RoomsTab, 2, CalculationTab, 3},      // ventilation off: "0"
    {L::Command, CalculationTab, 1, ReportChannel, 1}, // produce the report
    {L::Command, InitialDataTab, 2, RoomsTab, 4},      // "Отопление" switched: 1 or 0

    // Value links: reader input <- source value point.
    {L::Value, InitialDataTab, 5, RoomsTab, 0},             // specific heating characteristic of the tab
    {L::Value, InitialDataTab, 1, RoomsTab, 1},             // design outdoor temperature for heating
    {L::Value, InitialDataTab, 4, RoomsTab, 2},             // correction coefficient a
    {L::Value, InitialDataTab, 18, RoomsTab, 3},            // specific ventilation characteristic
    {L::Value, InitialDataTab, 7, RoomsTab, 4},             // mean outdoor temperature of the heating period
    {L::Value, RoomsTab, 0, CalculationTab, 0},             // total maximum heating load
    {L::Value, RoomsTab, 1, CalculationTab, 2},             // total maximum ventilation load
    {L::CableValue, InitialDataTab, 24, CalculationTab, 3}, // the 14 wires of initial data
    {L::Value, RoomsTab, 3, CalculationTab, 4},             // design outdoor temperature for heating
    {L::Value, RoomsTab, 4, ReportChannel, 0},              // number of rooms, heating lines
    {L::ListValue, RoomsTab, 5, ReportChannel, 1},          // room names
    {L::ListValue, RoomsTab, 6, ReportChannel, 2},          // maximum heating load per room
    {L::ListValue, RoomsTab, 7, ReportChannel, 3},          // specific heating characteristic per room
    {L::ListValue, RoomsTab, 8, ReportChannel, 4},          // inside temperature per room
    {L::ListValue, RoomsTab, 9, ReportChannel, 5},          // volume per room
    {L::Value, InitialDataTab, 1, ReportChannel, 6},        // design outdoor temperature for heating
    {L::Value, InitialDataTab, 4, ReportChannel, 7},        // correction coefficient a
    {L::Value, InitialDataTab, 7, ReportChannel, 8},        // mean outdoor temperature of the heating period
    {L::ListValue, RoomsTab, 10, ReportChannel, 9},         // average heating load per room
    {L::Value, RoomsTab, 11, ReportChannel, 10},            // number of rooms, ventilation lines
    {L::ListValue, RoomsTab, 12, ReportChannel, 11},        // room names, ventilation lines
    {L::Value, InitialDataTab, 18, ReportChannel, 12},      // specific ventilation characteristic
    {L::ListValue, RoomsTab, 13, ReportChannel, 13},        // maximum ventilation load per room
    {L::ListValue, RoomsTab, 14, ReportChannel, 14},        // average ventilation load per room
    {L::CableValue, RequisitesTab, 0, ReportChannel, 15},   // the 13 requisites
    {L::CableValue, CalculationTab, 0, ReportChannel, 16},  // the 6 maximum hourly loads
    {L::CableValue, CalculationTab, 1, ReportChannel, 17},  // the 7 average and annual heat figures
    {L::CableValue, CalculationTab, 2, ReportChannel, 18},  // the 3 annual totals
    {L::Value, InitialDataTab, 2, RoomsTab, 5},             // design outdoor temperature for ventilation
    {L::Value, InitialDataTab, 17, CalculationTab, 5},      // hourly hot-water norm
    {L::Value, InitialDataTab, 2, ReportChannel, 19},       // design outdoor temperature for ventilation
    {L::Value, InitialDataTab, 25, ReportChannel, 20},      // settlement
    {L::Value, InitialDataTab, 26, ReportChannel, 21},      // region
    {L::Value, InitialDataTab, 27, ReportChannel, 22},      // country
    {L::Value, InitialDataTab, 28, ReportChannel, 23},      // where the climate figures come from
};

using R = Project::Route;

// What the report reads besides its numbered inputs, each by its name.
void readReportDetails(const InitialDataPanel *initial, const GasEquipmentPanel *gas,
                       const RequisitesPanel *requisites, ReportInputs &in)
{
    const SwitchGroup *switches = initial->switches();
    in.heatingOn = switches->heating()->isChecked();
    in.hotWaterOn = switches->hotWater()->isChecked();
    in.ventilationOn = switches->ventilation()->isChecked();
    const HeatingPeriodGroup *period = initial->heatingPeriod();
    in.heatingDays = period->heatingDays()->text();
    in.coldestMonthTemperature = period->coldestMonthTemperature()->text();
    in.boilerEfficiency = period->boilerEfficiency()->text();
    in.ownNeeds = period->ownNeeds()->text();
    const HotWaterGroup *water = initial->hotWater();
    in.hotWaterHours = water->operatingHours()->text();
    in.hotWaterHeatingDays = water->heatingPeriodDays()->text();
    in.hotWaterSummerDays = water->summerDays()->text();
    in.coldWaterHeatingTemperature = water->heatingColdWaterTemperature()->text();
    in.coldWaterSummerTemperature = water->summerColdWaterTemperature()->text();
    in.seasonalCoefficient = water->seasonalCoefficient()->text();
    in.pipeCoefficient = water->pipeCoefficient()->text();
    in.dailyHotWaterNorm = water->dailyNorm()->text();
    in.hourlyHotWaterNorm = water->hourlyNorm()->text();
    in.people = water->peopleCount()->text();
    const VentilationGroup *ventilation = initial->ventilation();
    in.ventilationHours = ventilation->operatingHours()->text();
    in.daysOff = ventilation->daysOff()->text();
    switch (initial->correctionSource()) {
    case InitialDataPanel::CorrectionSource::Table:
        in.correctionSource = ReportInputs::CorrectionSource::Table;
        in.correctionTableTemperature = initial->correctionTableTemperature();
        break;
    case InitialDataPanel::CorrectionSource::Typed:
        in.correctionSource = ReportInputs::CorrectionSource::Typed;
        break;
    case InitialDataPanel::CorrectionSource::None:
        break;
    }
    for (int row = 0; row < gas->boilerCount(); ++row) {
        const BoilerRecord b = gas->boiler(row);
        in.boilers.append({b.type, b.power, b.efficiency, b.count});
    }
    if (in.objectName.isEmpty())
        in.objectName = QStringLiteral("Административные и производственные помещения");
    if (in.executor.isEmpty())
        in.executor = requisites->chiefEngineer()->text();
}

// The tab router: every tab but the rooms tab recalculates the rooms.
constexpr R channel0[] = {{RequisitesTab, 0}, {RoomsTab, 3}};
constexpr R channel1[] = {{InitialDataTab, 0}, {RoomsTab, 3}};
constexpr R channel2[] = {{RoomsTab, 0}};
constexpr R channel3[] = {{RoomsTab, 3}, {GasEquipmentTab, 0}};
constexpr R channel4[] = {{RoomsTab, 3}, {CalculationTab, 0}};
constexpr R channel5[] = {{RoomsTab, 3}, {ReportChannel, 0}};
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
    m_gasEquipment = new GasEquipmentPanel(this);
    m_initialData = new InitialDataPanel(this);
    m_rooms = new RoomListPanel(m_errors, this);
    m_calculation = new CalculationPanel(m_errors, this);
    m_report = new ReportPanel(this);
    m_requisites = new RequisitesPanel(this);

    m_creationOrder = {m_gasEquipment, m_initialData, m_rooms, m_calculation, m_report, m_requisites};
    m_panels = {m_requisites, m_initialData, m_rooms, m_gasEquipment, m_calculation, m_report};
    m_front = m_requisites;

    for (Panel *p : m_panels)
        connect(p, &Panel::frontRequested, this, [this, p] { m_front = p; });
    makeLinks();
    m_report->setDetailsReader(
        [this](ReportInputs &in) { readReportDetails(m_initialData, m_gasEquipment, m_requisites, in); });
    watchInputs();
}

// Whatever the calculation is made from: every field, list and switch of the initial data (the
// site included) and the rooms. A change after a calculation leaves its results out of date.
void Project::watchInputs()
{
    CalculationPanel *calculation = m_calculation;
    for (TextField *field : m_initialData->findChildren<TextField *>())
        connect(field, &TextField::textChanged, calculation, &CalculationPanel::markOutOfDate);
    for (SelectionList *list : m_initialData->findChildren<SelectionList *>())
        connect(list, &SelectionList::picked, calculation, &CalculationPanel::markOutOfDate);
    for (CheckBox *box : m_initialData->findChildren<CheckBox *>())
        connect(box, &CheckBox::clicked, calculation, &CalculationPanel::markOutOfDate);
    connect(m_rooms->table(), &TextTable::rowsInserted, calculation, &CalculationPanel::markOutOfDate);
    connect(m_rooms->table(), &TextTable::rowsRemoved, calculation, &CalculationPanel::markOutOfDate);
    connect(m_rooms->table(), &TextTable::dataChanged, calculation,
            [calculation](const QModelIndex &, const QModelIndex &, const QList<int> &roles) {
                if (roles.isEmpty() || roles.contains(Qt::DisplayRole) || roles.contains(Qt::EditRole))
                    calculation->markOutOfDate();
            });
    connect(m_rooms, &RoomListPanel::passFinished, calculation,
            [this] { m_calculation->setRoomsFailed(m_rooms->pass()->hasFailures()); });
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
    // No results and no report of the project left behind.
    m_calculation->forgetResults();
    m_calculation->printGroup()->reportNotSaved();

    const bool tabChanged = m_currentTab != 0;
    m_currentTab = 0;
    if (tabChanged)
        emit currentTabChanged(0);
    m_front = m_requisites;
}

void Project::selectTab(int tab)
{
    if (tab < 0 || tab >= TabCount || tab == m_currentTab)
        return;
    // Whatever fails on the way to the new tab (a room pass) is one action to the user.
    const ErrorSink::Action action(m_errors);
    m_currentTab = tab;
    emit currentTabChanged(tab);
    for (const Route &route : routes(tab))
        send(panel(route.target), route.command, Value(QStringLiteral("1")));
}
