#pragma once

#include "panelgroup.h"

// Group 2 of the initial-data tab: the design outdoor air temperatures for heating and for
// ventilation (both taken from the catalogue on every application of a settlement), the
// correction coefficient a and the specific heating characteristic.
class DesignTemperatureGroup : public PanelGroup
{
    Q_OBJECT
public:
    explicit DesignTemperatureGroup(QObject *parent = nullptr);

    NumericField *heatingDesignTemperature() const { return m_heatingDesign; }
    NumericField *ventilationDesignTemperature() const { return m_ventilationDesign; }
    NumericField *correctionCoefficient() const { return m_correction; }
    NumericField *specificHeatingCharacteristic() const { return m_characteristic; }

public slots:
    // The ventilation switch greys the ventilation design temperature.
    void enableVentilation(bool on);
    // The heating switch greys the fields that feed only the heating loads: the heating design
    // temperature (ventilation has its own), the correction coefficient a and the specific heating
    // characteristic.
    void enableHeating(bool on);
    // The applied settlement's design temperature, into the heating field, then the ventilation one.
    void takeClimate(const Value &designTemperature);

private:
    NumericField *m_heatingDesign;
    NumericField *m_ventilationDesign;
    NumericField *m_correction;
    NumericField *m_characteristic;
};
