#pragma once

#include "panel.h"

class ConstructionSiteGroup;
class DesignTemperatureGroup;
class HeatingPeriodGroup;
class HotWaterGroup;
class VentilationGroup;
class SwitchGroup;
class TextField;

// The initial-data tab: the switches, the construction site, the design temperatures, the heating
// period, the hot-water and the ventilation data. The panel routes the applied climate values
// into the fields and the switches to the fields they govern, and offers the fields on numbered
// value points and one cable.
class InitialDataPanel : public Panel
{
    Q_OBJECT
public:
    enum Command
    {
        BringToFrontCommand = 0,
        InitialiseCommand = 1
    };
    enum EventPoint
    {
        VentilationEvent = 0,
        HotWaterEvent = 1,
        HeatingEvent = 2
    };
    // Points missing from the list answer no value.
    enum ValuePoint
    {
        AppliedRowPoint = 0,
        HeatingDesignTemperaturePoint = 1,
        VentilationDesignTemperaturePoint = 2,
        CorrectionCoefficientPoint = 4,
        SpecificHeatingCharacteristicPoint = 5,
        HeatingMeanTemperaturePoint = 7,
        ColdestMonthTemperaturePoint = 8,
        HourlyHotWaterNormPoint = 17,
        SpecificVentilationCharacteristicPoint = 18,
        HeatingDaysPoint = 21,
        DataCablePoint = 24,
        // The construction site for the report: the picked names, and where the climate figures
        // come from (the applied row's norm, or the user once a climate field is typed over).
        SettlementPoint = 25,
        RegionPoint = 26,
        CountryPoint = 27,
        ClimateSourcePoint = 28,
        ValuePointCount = 29,
    };
    // The wires of the cable on value point 24.
    enum Wire
    {
        SummerColdWaterTemperatureWire = 0,
        SeasonalCoefficientWire = 1,
        SummerHotWaterDaysWire = 2,
        HeatingHotWaterDaysWire = 3,
        HotWaterOperatingHoursWire = 4,
        DailyHotWaterNormWire = 5,
        HeatingColdWaterTemperatureWire = 6,
        PeopleCountWire = 7,
        PipeCoefficientWire = 8,
        DaysOffWire = 9,
        HeatingDaysWire = 10,
        VentilationOperatingHoursWire = 11,
        BoilerEfficiencyWire = 12,
        OwnNeedsWire = 13,
        WireCount = 14,
    };

    explicit InitialDataPanel(QObject *parent = nullptr);

    SwitchGroup *switches() const { return m_switches; }
    ConstructionSiteGroup *site() const { return m_site; }
    DesignTemperatureGroup *designTemperatures() const { return m_designTemperatures; }
    HeatingPeriodGroup *heatingPeriod() const { return m_heatingPeriod; }
    HotWaterGroup *hotWater() const { return m_hotWater; }
    VentilationGroup *ventilation() const { return m_ventilation; }

    void command(int point, const Value &value) override;
    Value valuePoint(int point) const override;
    Cable cablePoint(int point) const override;

    // The cable of value point 24.
    Cable dataCable() const;

    // The climate source as the report names it: the applied row's norm, or "введены
    // пользователем" while a field the catalogue filled holds something else than it was given.
    QString climateSourceText() const;

    // Where α stands from: the methodology's table for the design temperature of the last applied
    // settlement while the field still holds what the table gave, typed by the user otherwise; no
    // settlement applied yet is neither.
    enum class CorrectionSource
    {
        None,
        Table,
        Typed
    };
    CorrectionSource correctionSource() const;
    // The design temperature the table was read for, as the field held it.
    QString correctionTableTemperature() const { return m_correctionTemperature; }

public slots:
    // Fills the site lists and applies the first settlement of the selected country.
    void initialise();

private:
    void takeClimate();
    void switchVentilation(const Value &state);
    void switchHotWater(const Value &state);
    void switchHeating(const Value &state);
    QList<const TextField *> climateFields() const;

    SwitchGroup *m_switches;
    ConstructionSiteGroup *m_site;
    DesignTemperatureGroup *m_designTemperatures;
    HeatingPeriodGroup *m_heatingPeriod;
    HotWaterGroup *m_hotWater;
    VentilationGroup *m_ventilation;
    // What the climate fields held right after the last application, in climateFields() order.
    QStringList m_appliedClimateTexts;
    // α and the design temperature as the last application left them.
    QString m_correctionText;
    QString m_correctionTemperature;
};
