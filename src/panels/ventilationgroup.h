#pragma once

#include "panelgroup.h"

#include <array>

// Group 5 of the initial-data tab: the ventilation data, enabled and disabled by the ventilation
// switch. Nothing here comes from the catalogue.
class VentilationGroup : public PanelGroup
{
    Q_OBJECT
public:
    enum Command
    {
        EnableCommand = 0
    };
    // The value points, which are also the fields' indices for field(k).
    enum ValuePoint
    {
        SpecificVentilationCharacteristicPoint = 0,
        OperatingHoursPoint = 1,
        DaysOffPoint = 2,
    };
    static constexpr int FieldCount = 3;

    explicit VentilationGroup(QObject *parent = nullptr);

    NumericField *field(int point) const;
    NumericField *specificVentilationCharacteristic() const
    {
        return m_fields[SpecificVentilationCharacteristicPoint];
    }
    NumericField *operatingHours() const { return m_fields[OperatingHoursPoint]; }
    // Weekend and holiday days in the heating period.
    NumericField *daysOff() const { return m_fields[DaysOffPoint]; }

    void command(int point, const Value &value) override;
    Value valuePoint(int point) const override;

public slots:
    // The enabling command for the three fields.
    void enable(const Value &value);

private:
    std::array<NumericField *, FieldCount> m_fields;
};
