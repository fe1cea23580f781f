#include "batchrun.h"

#include "calc/errorsink.h"
#include "panels/constructionsitegroup.h"
#include "panels/designtemperaturegroup.h"
#include "panels/fields.h"
#include "panels/heatingperiodgroup.h"
#include "panels/hotwatergroup.h"
#include "panels/initialdatapanel.h"
#include "panels/requisitespanel.h"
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

} // namespace

ProjectFile exampleProject()
{
    ErrorSink errors;
    RequisitesPanel requisites(&errors);
    InitialDataPanel initialData(&errors);
    initialData.initialise();

    ProjectFile project;
    for (int k = 0; k < ProjectFile::RequisiteKeyCount; ++k)
        project.requisites[std::size_t(k)] = requisites.text(k);
    const ConstructionSiteGroup &site = *initialData.site();
    project.site = {site.countryList()->currentText(), site.regionList()->currentText(),
                    site.settlementList()->currentText()};
    const QStringList texts = initialDataTexts(initialData);
    for (int k = 0; k < ProjectFile::InitialDataKeyCount; ++k)
        project.initialData[std::size_t(k)] = texts[k];
    for (int k = 0; k < ProjectFile::SwitchKeyCount; ++k)
        project.switches[std::size_t(k)] = switchBox(initialData, k)->isChecked();
    project.rooms.append(
        {QStringLiteral("А"), QStringLiteral("25016"), QStringLiteral("18"), QStringLiteral("0.5")});
    project.boilers.append(
        {QStringLiteral("Водогрейный ИИГ"), QStringLiteral("18"), QStringLiteral("90"), QStringLiteral("1")});
    return project;
}

BatchRun runProject(const ProjectFile &project, const QString &reportDirectory)
{
    ProjectChoices choices;
    QString error;
    const bool resolved = resolveChoices(project, &choices, &error);
    Q_ASSERT_X(resolved, "runProject", "the project must have been read and checked");
    Q_UNUSED(resolved);

    ErrorSink errors;
    RequisitesPanel requisites(&errors);
    InitialDataPanel initialData(&errors);
    initialData.initialise();

    typeRequisites(requisites, project, choices.ministry);
    pickSite(*initialData.site(), choices);
    typeInitialData(initialData, project);

    BatchRun run;
    run.reportRequested = !reportDirectory.isEmpty();
    run.result.initialData = initialDataTexts(initialData);
    run.result.errors = errors.messages();
    return run;
}
