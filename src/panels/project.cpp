#include "project.h"

#include "calc/errorsink.h"
#include "panels/annualfuelgroup.h"
#include "panels/averageheatgroup.h"
#include "panels/calculationpanel.h"
#include "panels/fields.h"
#include "panels/gasequipmentpanel.h"
#include "panels/heatingperiodgroup.h"
#include "panels/hotwatergroup.h"
#include "panels/initialdatapanel.h"
#include "panels/maxloadsgroup.h"
#include "panels/printgroup.h"
#include "panels/reportpanel.h"
#include "panels/requisitespanel.h"
#include "panels/roomlistpanel.h"
#include "panels/switchgroup.h"
#include "panels/texttable.h"
#include "panels/ventilationgroup.h"

#include <QSignalBlocker>

#include <algorithm>
#include <climits>

Project::Project(QObject *parent) : QObject(parent), m_errors(new ErrorSink(this))
{
    // The program's order of creation; the requisites panel, created last, starts in front.
    m_gasEquipment = new GasEquipmentPanel(this);
    m_initialData = new InitialDataPanel(this);
    m_rooms = new RoomListPanel(m_errors, this);
    m_calculation = new CalculationPanel([initial = m_initialData] { return initial->initialFigures(); },
                                         m_errors, this);
    m_report = new ReportPanel(this);
    m_requisites = new RequisitesPanel(this);

    m_creationOrder = {m_gasEquipment, m_initialData, m_rooms, m_calculation, m_report, m_requisites};
    m_panels = {m_requisites, m_initialData, m_rooms, m_gasEquipment, m_calculation};
    m_front = m_requisites;

    for (Panel *p : m_panels)
        connect(p, &Panel::frontRequested, this, [this, p] { m_front = p; });
    link();
    watchInputs();
}

// Every link between the panels, each by the names of what it joins.
void Project::link()
{
    // A room pass computes from the design temperatures, the coefficients and the switches as
    // they stand when it starts.
    m_rooms->setInputSource([initial = m_initialData] { return initial->roomPassInputs(); });
    // A calculation starts with a room pass of its own and computes from its totals.
    m_calculation->setRoomPass([rooms = m_rooms] { return rooms->calculate(); });
    // The boilers are checked against the heat produced.
    m_calculation->setBoilerSource([equipment = m_gasEquipment] {
        QList<BoilerRow> boilers;
        for (int row = 0; row < equipment->boilerCount(); ++row) {
            const BoilerRecord b = equipment->boiler(row);
            boilers.append({b.type, b.power, b.efficiency, b.count});
        }
        return boilers;
    });
    TextTable *boilers = m_gasEquipment->table();
    connect(boilers, &TextTable::rowsInserted, m_calculation, &CalculationPanel::boilersChanged);
    connect(boilers, &TextTable::rowsRemoved, m_calculation, &CalculationPanel::boilersChanged);
    connect(boilers, &TextTable::dataChanged, m_calculation, &CalculationPanel::boilersChanged);
    // Hot water switched off empties the hot-water figures at once.
    connect(m_initialData, &InitialDataPanel::hotWaterSwitched, m_calculation, &CalculationPanel::setHotWaterOn);
    // The print button, after its delay.
    connect(m_calculation, &CalculationPanel::reportRequested, m_report, &ReportPanel::produce);
    m_report->setInputSource([this] { return reportInputs(); });
}

ReportInputs Project::reportInputs() const
{
    const InitialDataPanel &initial = *m_initialData;
    const RoomLists rooms = m_rooms->lists();
    const int roomCount = int(std::min<qsizetype>(m_rooms->pass()->passRoomCount(), INT_MAX));
    ReportInputs in;
    in.heatingRoomCount = roomCount;
    in.roomNames = rooms.names;
    in.heatingMaxLoads = rooms.heatingMax;
    in.heatingCharacteristics = rooms.characteristics;
    in.temperatures = rooms.temperatures;
    in.volumes = rooms.volumes;
    in.heatingAverageLoads = rooms.heatingAverage;
    in.ventilationRoomCount = roomCount;
    in.ventilationRoomNames = rooms.ventilationNames;
    in.ventilationMaxLoads = rooms.ventilationMax;
    in.ventilationAverageLoads = rooms.ventilationAverage;
    in.designTemperature = initial.heatingDesignTemperature().toText();
    in.ventilationDesignTemperature = initial.ventilationDesignTemperature().toText();
    in.correctionCoefficient = initial.correctionCoefficient().toText();
    in.meanTemperature = initial.heatingMeanTemperature().toText();
    in.ventilationCharacteristic = initial.specificVentilationCharacteristic().toText();
    in.requisites = m_requisites->texts();
    in.results = m_calculation->results();
    in.settlement = initial.settlement();
    in.region = initial.region();
    in.country = initial.country();
    in.climateSource = initial.climateSourceText();

    const SwitchGroup *switches = initial.switches();
    in.heatingOn = switches->heating()->isChecked();
    in.hotWaterOn = switches->hotWater()->isChecked();
    in.ventilationOn = switches->ventilation()->isChecked();
    const HeatingPeriodGroup *period = initial.heatingPeriod();
    in.heatingDays = period->heatingDays()->text();
    in.coldestMonthTemperature = period->coldestMonthTemperature()->text();
    in.boilerEfficiency = period->boilerEfficiency()->text();
    in.ownNeeds = period->ownNeeds()->text();
    in.networkLosses = period->networkLosses()->text();
    const HotWaterGroup *water = initial.hotWater();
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
    const VentilationGroup *ventilation = initial.ventilation();
    in.ventilationHours = ventilation->operatingHours()->text();
    in.daysOff = ventilation->daysOff()->text();
    switch (initial.correctionSource()) {
    case InitialDataPanel::CorrectionSource::Table:
        in.correctionSource = ReportInputs::CorrectionSource::Table;
        in.correctionTableTemperature = initial.correctionTableTemperature();
        break;
    case InitialDataPanel::CorrectionSource::Typed:
        in.correctionSource = ReportInputs::CorrectionSource::Typed;
        break;
    case InitialDataPanel::CorrectionSource::None:
        break;
    }
    for (int row = 0; row < m_gasEquipment->boilerCount(); ++row) {
        const BoilerRecord b = m_gasEquipment->boiler(row);
        in.boilers.append({b.type, b.power, b.efficiency, b.count});
    }
    in.objectName = m_requisites->objectName()->text();
    in.objectAddress = m_requisites->objectAddress()->text();
    in.executor = m_requisites->executor()->text();
    return in;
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
}

Project::~Project()
{
    // Panels go in the reverse order of their creation; the error sink, which they report to,
    // goes last.
    for (auto it = m_creationOrder.rbegin(); it != m_creationOrder.rend(); ++it)
        delete *it;
}

void Project::initialise()
{
    m_initialData->initialise();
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
    switch (tab) {
    case RoomsTab:
        m_rooms->bringToFront();
        break;
    case RequisitesTab:
    case InitialDataTab:
        panel(Tab(tab))->bringToFront();
        m_rooms->recalculate();
        break;
    default:
        m_rooms->recalculate();
        panel(Tab(tab))->bringToFront();
        break;
    }
}
