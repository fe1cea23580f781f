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
    // The climate texts are read from the site group at the moment each field takes them.
    const ConstructionSiteGroup *site = m_site;
    const auto designTemperature = [site] { return site->designTemperature(); };
    const auto heatingDays = [site] { return site->heatingDays(); };
    m_designTemperatures->setInput(DesignTemperatureGroup::HeatingDesignTemperatureInput, designTemperature);
    m_designTemperatures->setInput(DesignTemperatureGroup::VentilationDesignTemperatureInput,
                                   designTemperature);
    m_heatingPeriod->setInput(HeatingPeriodGroup::HeatingDaysInput, heatingDays);
    m_heatingPeriod->setInput(HeatingPeriodGroup::HeatingMeanTemperatureInput,
                              [site] { return site->heatingMeanTemperature(); });
    m_hotWater->setInput(HotWaterGroup::HeatingDaysInput, heatingDays);

    connect(m_site, &ConstructionSiteGroup::siteApplied, this, &InitialDataPanel::takeClimate);
    connect(m_switches, &SwitchGroup::ventilationSwitched, this, &InitialDataPanel::switchVentilation);
    connect(m_switches, &SwitchGroup::hotWaterSwitched, this, &InitialDataPanel::switchHotWater);
    connect(m_switches, &SwitchGroup::heatingSwitched, this, &InitialDataPanel::switchHeating);
}

void InitialDataPanel::command(int point, const Value &value)
{
    switch (point) {
    case BringToFrontCommand:
        bringToFront();
        break;
    case InitialiseCommand:
        initialise();
        break;
    default:
        break;
    }
    Q_UNUSED(value);
}

Value InitialDataPanel::valuePoint(int point) const
{
    switch (point) {
    case AppliedRowPoint:
        return m_site->valuePoint(ConstructionSiteGroup::AppliedRowPoint);
    case HeatingDesignTemperaturePoint:
        return m_designTemperatures->valuePoint(DesignTemperatureGroup::HeatingDesignTemperaturePoint);
    case VentilationDesignTemperaturePoint:
        return m_designTemperatures->valuePoint(DesignTemperatureGroup::VentilationDesignTemperaturePoint);
    case CorrectionCoefficientPoint:
        return m_designTemperatures->valuePoint(DesignTemperatureGroup::CorrectionCoefficientPoint);
    case SpecificHeatingCharacteristicPoint:
        return m_designTemperatures->valuePoint(DesignTemperatureGroup::SpecificHeatingCharacteristicPoint);
    case HeatingMeanTemperaturePoint:
        return m_heatingPeriod->valuePoint(HeatingPeriodGroup::HeatingMeanTemperaturePoint);
    case ColdestMonthTemperaturePoint:
        return m_heatingPeriod->valuePoint(HeatingPeriodGroup::ColdestMonthTemperaturePoint);
    case HourlyHotWaterNormPoint:
        return m_hotWater->valuePoint(HotWaterGroup::HourlyNormPoint);
    case SpecificVentilationCharacteristicPoint:
        return m_ventilation->valuePoint(VentilationGroup::SpecificVentilationCharacteristicPoint);
    case HeatingDaysPoint:
        return m_heatingPeriod->valuePoint(HeatingPeriodGroup::HeatingDaysPoint);
    case SettlementPoint:
        return Value(m_site->settlementList()->currentText());
    case RegionPoint:
        return Value(m_site->regionList()->currentText());
    case CountryPoint:
        return Value(m_site->countryList()->currentText());
    case ClimateSourcePoint:
        return Value(climateSourceText());
    default:
        return {}; // the cable is read through cablePoint()
    }
}

Cable InitialDataPanel::cablePoint(int point) const
{
    return point == DataCablePoint ? dataCable() : Cable();
}

Cable InitialDataPanel::dataCable() const
{
    const auto from = [](const PanelGroup *group, int point) -> ValueSource {
        return [group, point] { return group->valuePoint(point); };
    };
    const HotWaterGroup *water = m_hotWater;
    const HeatingPeriodGroup *period = m_heatingPeriod;
    const VentilationGroup *air = m_ventilation;
    // In wire order.
    return Cable({
        from(water, HotWaterGroup::SummerColdWaterTemperaturePoint),
        from(water, HotWaterGroup::SeasonalCoefficientPoint),
        from(water, HotWaterGroup::SummerDaysPoint),
        from(water, HotWaterGroup::HeatingPeriodDaysPoint),
        from(water, HotWaterGroup::OperatingHoursPoint),
        from(water, HotWaterGroup::DailyNormPoint),
        from(water, HotWaterGroup::HeatingColdWaterTemperaturePoint),
        from(water, HotWaterGroup::PeopleCountPoint),
        from(water, HotWaterGroup::PipeCoefficientPoint),
        from(air, VentilationGroup::DaysOffPoint),
        from(period, HeatingPeriodGroup::HeatingDaysPoint),
        from(air, VentilationGroup::OperatingHoursPoint),
        from(period, HeatingPeriodGroup::BoilerEfficiencyPoint),
        from(period, HeatingPeriodGroup::OwnNeedsPoint),
    });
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
    m_heatingPeriod->takeClimate();
    m_designTemperatures->takeClimate();
    m_hotWater->takeClimate();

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

void InitialDataPanel::switchVentilation(const Value &state)
{
    emit eventRaised(VentilationEvent, state);
    m_designTemperatures->enableVentilation(state);
    m_ventilation->enable(state);
}

void InitialDataPanel::switchHotWater(const Value &state)
{
    emit eventRaised(HotWaterEvent, state);
    m_hotWater->enable(state);
}

// The room list makes its heating totals follow the switch; here it greys the fields that feed
// the heating loads alone. The mean temperature and the length of the heating period stay: the
// ventilation loads and the annual figures read them too.
void InitialDataPanel::switchHeating(const Value &state)
{
    emit eventRaised(HeatingEvent, state);
    m_designTemperatures->enableHeating(state);
}
