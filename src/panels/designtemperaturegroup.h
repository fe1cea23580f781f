#pragma once

#include "panelgroup.h"

// Group 2 of the initial-data tab: the design outdoor air temperatures for heating and for
// ventilation (both taken from the catalogue on every application of a settlement), the
// correction coefficient a and the specific heating characteristic.
class DesignTemperatureGroup : public PanelGroup
{
    Q_OBJECT
public:
    enum Command
    {
        EnableVentilationCommand = 0,
        TakeClimateCommand = 1,
        EnableHeatingCommand = 2
    };
    enum Input
    {
        HeatingDesignTemperatureInput = 0,
        VentilationDesignTemperatureInput = 1
    };
    enum ValuePoint
    {
        HeatingDesignTemperaturePoint = 0,
        VentilationDesignTemperaturePoint = 1,
        // point 2 offers nothing
        CorrectionCoefficientPoint = 3,
        SpecificHeatingCharacteristicPoint = 4,
    };

    explicit DesignTemperatureGroup(QObject *parent = nullptr);

    NumericField *heatingDesignTemperature() const { return m_heatingDesign; }
    NumericField *ventilationDesignTemperature() const { return m_ventilationDesign; }
    NumericField *correctionCoefficient() const { return m_correction; }
    NumericField *specificHeatingCharacteristic() const { return m_characteristic; }

    void command(int point, const Value &value) override;
    Value valuePoint(int point) const override;

public slots:
    // The enabling command for the ventilation design temperature.
    void enableVentilation(const Value &value);
    // The enabling command for the fields that feed only the heating loads: the heating design
    // temperature (ventilation has its own), the correction coefficient a and the specific heating
    // characteristic.
    void enableHeating(const Value &value);
    // Heating design temperature from input 0, then ventilation design temperature from input 1.
    void takeClimate();

private:
    NumericField *m_heatingDesign;
    NumericField *m_ventilationDesign;
    NumericField *m_correction;
    NumericField *m_characteristic;
};
