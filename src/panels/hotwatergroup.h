#pragma once

#include "panelgroup.h"

#include <array>

// Group 4 of the initial-data tab: the hot-water supply data. The hot-water days of the heating
// period are taken from the catalogue on every application of a settlement; the hot-water switch
// enables and disables all ten fields at once.
class HotWaterGroup : public PanelGroup
{
    Q_OBJECT
public:
    // The fields' indices for field(k).
    enum Field
    {
        OperatingHoursField = 0,
        HeatingPeriodDaysField = 1,
        SummerDaysField = 2,
        HeatingColdWaterTemperatureField = 3,
        SummerColdWaterTemperatureField = 4,
        SeasonalCoefficientField = 5,
        DailyNormField = 6,
        HourlyNormField = 7,
        PipeCoefficientField = 8,
        PeopleCountField = 9,
    };
    static constexpr int FieldCount = 10;

    explicit HotWaterGroup(QObject *parent = nullptr);

    NumericField *field(int index) const;
    NumericField *operatingHours() const { return m_fields[OperatingHoursField]; }
    NumericField *heatingPeriodDays() const { return m_fields[HeatingPeriodDaysField]; }
    NumericField *summerDays() const { return m_fields[SummerDaysField]; }
    NumericField *heatingColdWaterTemperature() const { return m_fields[HeatingColdWaterTemperatureField]; }
    NumericField *summerColdWaterTemperature() const { return m_fields[SummerColdWaterTemperatureField]; }
    NumericField *seasonalCoefficient() const { return m_fields[SeasonalCoefficientField]; }
    NumericField *dailyNorm() const { return m_fields[DailyNormField]; }
    NumericField *hourlyNorm() const { return m_fields[HourlyNormField]; }
    NumericField *pipeCoefficient() const { return m_fields[PipeCoefficientField]; }
    NumericField *peopleCount() const { return m_fields[PeopleCountField]; }

public slots:
    // The switch greys all ten fields or gives them back.
    void enable(bool on);
    // The applied settlement's heating days, as the hot-water days of the heating period.
    void takeClimate(const Value &heatingDays);

private:
    std::array<NumericField *, FieldCount> m_fields;
};
