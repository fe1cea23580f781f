#pragma once

#include "panelgroup.h"

#include <array>

// Group 5 of the initial-data tab: the ventilation data, enabled and disabled by the ventilation
// switch. Nothing here comes from the catalogue.
class VentilationGroup : public PanelGroup
{
    Q_OBJECT
public:
    // The fields' indices for field(k).
    enum Field
    {
        SpecificVentilationCharacteristicField = 0,
        OperatingHoursField = 1,
        DaysOffField = 2,
    };
    static constexpr int FieldCount = 3;

    explicit VentilationGroup(QObject *parent = nullptr);

    NumericField *field(int index) const;
    NumericField *specificVentilationCharacteristic() const
    {
        return m_fields[SpecificVentilationCharacteristicField];
    }
    NumericField *operatingHours() const { return m_fields[OperatingHoursField]; }
    // Weekend and holiday days in the heating period.
    NumericField *daysOff() const { return m_fields[DaysOffField]; }

public slots:
    // The switch greys the three fields or gives them back.
    void enable(bool on);

private:
    std::array<NumericField *, FieldCount> m_fields;
};
