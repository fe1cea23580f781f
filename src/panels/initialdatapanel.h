#pragma once

#include "calc/roompass.h"
#include "calculationinputs.h"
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
// into the fields and the switches to the fields they govern, and offers what the other tabs read
// by name.
class InitialDataPanel : public Panel
{
    Q_OBJECT
public:
    explicit InitialDataPanel(QObject *parent = nullptr);

    SwitchGroup *switches() const { return m_switches; }
    ConstructionSiteGroup *site() const { return m_site; }
    DesignTemperatureGroup *designTemperatures() const { return m_designTemperatures; }
    HeatingPeriodGroup *heatingPeriod() const { return m_heatingPeriod; }
    HotWaterGroup *hotWater() const { return m_hotWater; }
    VentilationGroup *ventilation() const { return m_ventilation; }

    // The fields' values as they stand (none while a field holds an unfinished number).
    Value heatingDesignTemperature() const;
    // The design temperature for ventilation; the heating one while the field has no value.
    Value ventilationDesignTemperature() const;
    Value correctionCoefficient() const;
    Value heatingMeanTemperature() const;
    Value specificVentilationCharacteristic() const;

    // The inputs of a room pass: the design temperatures, the coefficients and the switches.
    RoomPassInputs roomPassInputs() const;
    // What the calculation tab reads.
    InitialFigures initialFigures() const;

    // The construction site as picked.
    QString settlement() const;
    QString region() const;
    QString country() const;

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

signals:
    // A switch was clicked; the panels that follow it hear the new state.
    void heatingSwitched(bool on);
    void hotWaterSwitched(bool on);
    void ventilationSwitched(bool on);

private:
    void takeClimate();
    void switchVentilation(bool on);
    void switchHotWater(bool on);
    void switchHeating(bool on);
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
