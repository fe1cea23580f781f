#include "initialdatapanel.h"

#include "constructionsitegroup.h"
#include "designtemperaturegroup.h"
#include "heatingperiodgroup.h"
#include "hotwatergroup.h"
#include "switchgroup.h"
#include "ventilationgroup.h"

#include "calc/heatingcorrection.h"
#include "calc/numbertext.h"
#include "catalog/climatecatalog.h"
#include "panels/fields.h"

#include <algorithm>

InitialDataPanel::InitialDataPanel(QObject *parent)
    : Panel(InitialDataTab, parent), m_switches(new SwitchGroup(this)),
      m_site(new ConstructionSiteGroup(this)), m_designTemperatures(new DesignTemperatureGroup(this)),
      m_heatingPeriod(new HeatingPeriodGroup(this)), m_hotWater(new HotWaterGroup(this)),
      m_ventilation(new VentilationGroup(this))
{
    connect(m_site, &ConstructionSiteGroup::siteApplied, this, &InitialDataPanel::takeClimate);
    connect(m_switches, &SwitchGroup::ventilationSwitched, this, &InitialDataPanel::switchVentilation);
    connect(m_switches, &SwitchGroup::hotWaterSwitched, this, &InitialDataPanel::switchHotWater);
    connect(m_switches, &SwitchGroup::heatingSwitched, this, &InitialDataPanel::switchHeating);
}

Value InitialDataPanel::heatingDesignTemperature() const
{
    return m_designTemperatures->heatingDesignTemperature()->value();
}

Value InitialDataPanel::ventilationDesignTemperature() const
{
    const Value ventilation = m_designTemperatures->ventilationDesignTemperature()->value();
    return ventilation.isNone() ? heatingDesignTemperature() : ventilation;
}

Value InitialDataPanel::correctionCoefficient() const
{
    return m_designTemperatures->correctionCoefficient()->value();
}

Value InitialDataPanel::heatingMeanTemperature() const
{
    return m_heatingPeriod->heatingMeanTemperature()->value();
}

Value InitialDataPanel::specificVentilationCharacteristic() const
{
    return m_ventilation->specificVentilationCharacteristic()->value();
}

RoomPassInputs InitialDataPanel::roomPassInputs() const
{
    RoomPassInputs inputs;
    inputs.outdoorTemperature = heatingDesignTemperature().toReal();
    inputs.ventilationOutdoorTemperature = ventilationDesignTemperature().toReal();
    inputs.meanTemperature = heatingMeanTemperature().toReal();
    inputs.correction = correctionCoefficient().toReal();
    inputs.ventilationCharacteristic = specificVentilationCharacteristic().toReal();
    inputs.heating = m_switches->heating()->isChecked();
    inputs.ventilation = m_switches->ventilation()->isChecked();
    return inputs;
}

InitialFigures InitialDataPanel::initialFigures() const
{
    const HotWaterGroup &water = *m_hotWater;
    return {
        .summerColdWaterTemperature = water.summerColdWaterTemperature()->value(),
        .seasonalCoefficient = water.seasonalCoefficient()->value(),
        .summerHotWaterDays = water.summerDays()->value(),
        .heatingHotWaterDays = water.heatingPeriodDays()->value(),
        .hotWaterHours = water.operatingHours()->value(),
        .dailyHotWaterNorm = water.dailyNorm()->value(),
        .hourlyHotWaterNorm = water.hourlyNorm()->value(),
        .heatingColdWaterTemperature = water.heatingColdWaterTemperature()->value(),
        .people = water.peopleCount()->value(),
        .pipeCoefficient = water.pipeCoefficient()->value(),
        .daysOff = m_ventilation->daysOff()->value(),
        .heatingDays = m_heatingPeriod->heatingDays()->value(),
        .ventilationHours = m_ventilation->operatingHours()->value(),
        .boilerEfficiency = m_heatingPeriod->boilerEfficiency()->value(),
        .ownNeeds = m_heatingPeriod->ownNeeds()->value(),
        .networkLosses = m_heatingPeriod->networkLosses()->value(),
        .coldestMonthTemperature = m_heatingPeriod->coldestMonthTemperature()->value(),
        .heatingCharacteristic = m_designTemperatures->specificHeatingCharacteristic()->value(),
    };
}

QString InitialDataPanel::settlement() const
{
    return m_site->settlementList()->currentText();
}

QString InitialDataPanel::region() const
{
    return m_site->regionList()->currentText();
}

QString InitialDataPanel::country() const
{
    return m_site->countryList()->currentText();
}

void InitialDataPanel::initialise()
{
    m_site->initialise();
}

// Every application overwrites the catalogue-filled fields, typed values included, and what
// follows from them: the summer hot-water days (the methodology's 350 days of hot water a year,
// less those of the heating period, never below 0) and α from the methodology's table for the
// design temperature. The user may type over both afterwards.
void InitialDataPanel::takeClimate()
{
    // The climate texts are read from the site group at the moment each field takes them.
    m_heatingPeriod->takeClimate(m_site->heatingMeanTemperature(), m_site->heatingDays());
    m_designTemperatures->takeClimate(m_site->designTemperature());
    m_hotWater->takeClimate(m_site->heatingDays());

    const double winterDays = readNumber(m_hotWater->heatingPeriodDays()->text());
    m_hotWater->summerDays()->setText(numberText(std::max(0.0, 350.0 - winterDays)));
    NumericField *design = m_designTemperatures->heatingDesignTemperature();
    m_correctionTemperature = design->text();
    m_designTemperatures->correctionCoefficient()->setText(numberText(heatingCorrectionFor(readNumber(design->text()))));
    m_correctionText = m_designTemperatures->correctionCoefficient()->text();

    m_appliedClimateTexts.clear();
    for (const TextField *field : climateFields())
        m_appliedClimateTexts.append(field->text());
}

// The figures the report's climate source speaks for. The hot-water days of the heating period
// are filled from the catalogue too, but they describe how the hot water runs, not the climate:
// shortening them does not make the climate figures the user's own.
QList<const TextField *> InitialDataPanel::climateFields() const
{
    return {m_designTemperatures->heatingDesignTemperature(),
            m_designTemperatures->ventilationDesignTemperature(), m_heatingPeriod->heatingMeanTemperature(),
            m_heatingPeriod->heatingDays()};
}

// Compared with what the application gave rather than flagged on typing, so a value typed back
// to the catalogue's own, or a project file that repeats it, still names the norm.
QString InitialDataPanel::climateSourceText() const
{
    const QList<const TextField *> fields = climateFields();
    if (m_appliedClimateTexts.size() != fields.size())
        return {}; // no settlement applied yet
    for (qsizetype k = 0; k < fields.size(); ++k) {
        if (fields[k]->text() != m_appliedClimateTexts[k])
            return ClimateCatalog::typedOverSourceText();
    }
    const ClimateCatalog &catalog = ClimateCatalog::instance();
    return ClimateCatalog::sourceText(catalog.sourceOf(m_site->appliedRow()));
}

InitialDataPanel::CorrectionSource InitialDataPanel::correctionSource() const
{
    if (m_correctionText.isNull())
        return CorrectionSource::None;
    return m_designTemperatures->correctionCoefficient()->text() == m_correctionText ? CorrectionSource::Table
                                                                                    : CorrectionSource::Typed;
}

void InitialDataPanel::switchVentilation(bool on)
{
    emit ventilationSwitched(on);
    m_designTemperatures->enableVentilation(on);
    m_ventilation->enable(on);
}

void InitialDataPanel::switchHotWater(bool on)
{
    emit hotWaterSwitched(on);
    m_hotWater->enable(on);
}

// The room list makes its heating totals follow the switch; here it greys the fields that feed
// the heating loads alone. The mean temperature and the length of the heating period stay: the
// ventilation loads and the annual figures read them too.
void InitialDataPanel::switchHeating(bool on)
{
    emit heatingSwitched(on);
    m_designTemperatures->enableHeating(on);
}
