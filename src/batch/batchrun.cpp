#include "batchrun.h"

#include "calc/errorsink.h"
#include "panels/annualfuelgroup.h"
#include "panels/averageheatgroup.h"
#include "panels/calculationpanel.h"
#include "panels/constructionsitegroup.h"
#include "panels/designtemperaturegroup.h"
#include "panels/fields.h"
#include "panels/gasequipmentpanel.h"
#include "panels/heatingperiodgroup.h"
#include "panels/hotwatergroup.h"
#include "panels/initialdatapanel.h"
#include "panels/maxloadsgroup.h"
#include "panels/project.h"
#include "panels/reportpanel.h"
#include "panels/requisitespanel.h"
#include "panels/roomlistpanel.h"
#include "panels/switchgroup.h"
#include "panels/ventilationgroup.h"

namespace {

// The field of an initial-data key.
NumericField *initialDataField(const InitialDataPanel &panel, int key)
{
    using P = ProjectFile;
    const DesignTemperatureGroup &design = *panel.designTemperatures();
    const HeatingPeriodGroup &period = *panel.heatingPeriod();
    const HotWaterGroup &hotWater = *panel.hotWater();
    const VentilationGroup &ventilation = *panel.ventilation();
    switch (P::InitialDataKey(key)) {
    case P::DesignTempHeating:
        return design.heatingDesignTemperature();
    case P::DesignTempVentilation:
        return design.ventilationDesignTemperature();
    case P::CorrectionA:
        return design.correctionCoefficient();
    case P::SpecificHeatingCharacteristic:
        return design.specificHeatingCharacteristic();
    case P::HeatingDays:
        return period.heatingDays();
    case P::HeatingMeanTemp:
        return period.heatingMeanTemperature();
    case P::ColdestMonthTemp:
        return period.coldestMonthTemperature();
    case P::BoilerEfficiency:
        return period.boilerEfficiency();
    case P::OwnNeeds:
        return period.ownNeeds();
    case P::HwHoursPerDay:
        return hotWater.operatingHours();
    case P::HwDaysHeating:
        return hotWater.heatingPeriodDays();
    case P::HwDaysSummer:
        return hotWater.summerDays();
    case P::ColdWaterTempHeating:
        return hotWater.heatingColdWaterTemperature();
    case P::ColdWaterTempSummer:
        return hotWater.summerColdWaterTemperature();
    case P::HwSeasonalCoefficient:
        return hotWater.seasonalCoefficient();
    case P::HwPipeCoefficient:
        return hotWater.pipeCoefficient();
    case P::HwDailyNorm:
        return hotWater.dailyNorm();
    case P::HwHourlyNorm:
        return hotWater.hourlyNorm();
    case P::People:
        return hotWater.peopleCount();
    case P::VentCharacteristic:
        return ventilation.specificVentilationCharacteristic();
    case P::VentHoursPerDay:
        return ventilation.operatingHours();
    case P::VentDaysOff:
        return ventilation.daysOff();
    case P::InitialDataKeyCount:
        break;
    }
    return nullptr;
}

CheckBox *switchBox(const InitialDataPanel &panel, int key)
{
    const SwitchGroup &switches = *panel.switches();
    switch (ProjectFile::SwitchKey(key)) {
    case ProjectFile::HeatingSwitch:
        return switches.heating();
    case ProjectFile::HotWaterSwitch:
        return switches.hotWater();
    case ProjectFile::VentilationSwitch:
        return switches.ventilation();
    case ProjectFile::SwitchKeyCount:
        break;
    }
    return nullptr;
}

void typeRequisites(RequisitesPanel &panel, const ProjectFile &project, int ministry)
{
    for (int k = 0; k < ProjectFile::RequisiteKeyCount; ++k) {
        if (k == ProjectFile::Ministry || !project.requisites[std::size_t(k)])
            continue;
        panel.textField(k)->setText(*project.requisites[std::size_t(k)]);
    }
    if (ministry >= 0)
        panel.ministry()->pick(ministry);
}

void pickSite(ConstructionSiteGroup &site, const ProjectChoices &choices)
{
    if (choices.country >= 0)
        site.countryList()->pick(choices.country);
    if (choices.region >= 0)
        site.regionList()->pick(choices.region);
    if (choices.settlement >= 0)
        site.settlementList()->pick(choices.settlement);
}

void typeInitialData(InitialDataPanel &panel, const ProjectFile &project)
{
    for (int k = 0; k < ProjectFile::InitialDataKeyCount; ++k) {
        if (const auto &text = project.initialData[std::size_t(k)])
            initialDataField(panel, k)->setText(*text);
    }
    for (int k = 0; k < ProjectFile::SwitchKeyCount; ++k) {
        const auto &wanted = project.switches[std::size_t(k)];
        CheckBox *box = switchBox(panel, k);
        if (wanted && box->isChecked() != *wanted)
            box->click();
    }
}

QStringList initialDataTexts(const InitialDataPanel &panel)
{
    QStringList texts;
    for (int k = 0; k < ProjectFile::InitialDataKeyCount; ++k)
        texts.append(initialDataField(panel, k)->text());
    return texts;
}

void addRooms(RoomListPanel &panel, const QList<ProjectFile::Room> &rooms)
{
    for (const ProjectFile::Room &room : rooms) {
        TextField *const fields[ProjectFile::RoomKeyCount] = {
            panel.nameField(), panel.volumeField(), panel.temperatureField(), panel.characteristicField()};
        for (int k = 0; k < ProjectFile::RoomKeyCount; ++k) {
            if (const auto &text = room[std::size_t(k)])
                fields[k]->setText(*text);
        }
        panel.addRoom();
    }
}

void addBoilers(GasEquipmentPanel &panel, const QList<ProjectFile::Boiler> &boilers, const QList<int> &types)
{
    for (qsizetype i = 0; i < boilers.size(); ++i) {
        const ProjectFile::Boiler &boiler = boilers[i];
        // The pick comes first: it puts the type's power and efficiency into the fields.
        if (types.value(i, -1) >= 0)
            panel.typeList()->pick(types[i]);
        TextField *const fields[ProjectFile::BoilerKeyCount] = {nullptr, panel.powerField(),
                                                                panel.efficiencyField(), panel.countField()};
        for (int k = ProjectFile::BoilerPower; k < ProjectFile::BoilerKeyCount; ++k) {
            if (const auto &text = boiler[std::size_t(k)])
                fields[k]->setText(*text);
        }
        panel.addBoiler();
    }
}

QList<BatchResult::Room> roomResults(const RoomLists &lists)
{
    QList<BatchResult::Room> rooms;
    for (qsizetype i = 0; i < lists.names.size(); ++i) {
        rooms.append({lists.names.value(i), lists.volumes.value(i), lists.temperatures.value(i),
                      lists.characteristics.value(i), lists.heatingMax.value(i),
                      lists.ventilationMax.value(i), lists.heatingAverage.value(i),
                      lists.ventilationAverage.value(i)});
    }
    return rooms;
}

void readResults(const Project &window, BatchResult &result)
{
    result.initialData = initialDataTexts(*window.initialData());
    result.rooms = roomResults(window.rooms()->lists());
    const CalculationPanel &calculation = *window.calculation();
    for (int k = 0; k < BatchResult::MaxHourlyItemCount; ++k)
        result.maxHourly[std::size_t(k)] = calculation.maxLoads()->row(k)->text();
    for (int k = 0; k < BatchResult::AverageAnnualItemCount; ++k)
        result.averageAnnual[std::size_t(k)] = calculation.averageHeat()->field(k)->text();
    for (int k = 0; k < BatchResult::AnnualItemCount; ++k)
        result.annual[std::size_t(k)] = calculation.annualFuel()->field(k)->text();
    result.errors = window.errors()->messages();
}

} // namespace

ProjectFile exampleProject()
{
    Project window;
    window.initialise();

    ProjectFile project;
    const RequisitesPanel &requisites = *window.requisites();
    for (int k = 0; k < ProjectFile::RequisiteKeyCount; ++k)
        project.requisites[std::size_t(k)] = requisites.text(k);
    const InitialDataPanel &initialData = *window.initialData();
    const ConstructionSiteGroup &site = *initialData.site();
    project.site = {site.countryList()->currentText(), site.regionList()->currentText(),
                    site.settlementList()->currentText()};
    const QStringList texts = initialDataTexts(initialData);
    for (int k = 0; k < ProjectFile::InitialDataKeyCount; ++k)
        project.initialData[std::size_t(k)] = texts[k];
    for (int k = 0; k < ProjectFile::SwitchKeyCount; ++k)
        project.switches[std::size_t(k)] = switchBox(initialData, k)->isChecked();
    const RoomListPanel &rooms = *window.rooms();
    project.rooms.append({rooms.nameField()->text(), rooms.volumeField()->text(),
                          rooms.temperatureField()->text(), rooms.characteristicField()->text()});
    const GasEquipmentPanel &boilers = *window.gasEquipment();
    project.boilers.append({boilers.typeList()->currentText(), boilers.powerField()->text(),
                            boilers.efficiencyField()->text(), boilers.countField()->text()});
    return project;
}

BatchRun runProject(const ProjectFile &project, const QString &reportDirectory)
{
    ProjectChoices choices;
    QString error;
    const bool resolved = resolveChoices(project, &choices, &error);
    Q_ASSERT_X(resolved, "runProject", "the project must have been read and checked");
    Q_UNUSED(resolved);

    // The start of the program: the site lists filled, the first settlement applied, the
    // requisites tab in front.
    Project window;
    window.initialise();

    typeRequisites(*window.requisites(), project, choices.ministry);

    window.selectTab(InitialDataTab);
    pickSite(*window.initialData()->site(), choices);
    typeInitialData(*window.initialData(), project);

    window.selectTab(RoomsTab);
    addRooms(*window.rooms(), project.rooms);

    if (!project.boilers.isEmpty()) {
        window.selectTab(GasEquipmentTab);
        addBoilers(*window.gasEquipment(), project.boilers, choices.boilerTypes);
    }

    // Choosing the calculation tab recalculates the rooms and announces their totals.
    window.selectTab(CalculationTab);
    window.calculation()->calculate();

    BatchRun run;
    if (!reportDirectory.isEmpty()) {
        run.reportRequested = true;
        ReportPanel &report = *window.report();
        report.setOutputDirectory(reportDirectory);
        report.setMessageLanguage(ReportFile::Language::English);
        QObject::connect(&report, &ReportPanel::reportWritten, &report, [&run](const QString &path) {
            run.reportWritten = true;
            run.reportPath = path;
        });
        QObject::connect(&report, &ReportPanel::reportFailed, &report,
                         [&run](const QString &message) { run.reportError = message; });
        // The print button without its second of waiting; the report is written, never opened.
        window.calculation()->printNow();
        if (!run.reportWritten && run.reportError.isEmpty())
            run.reportError = QStringLiteral("the report was not produced");
    }
    readResults(window, run.result);
    return run;
}
