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
    enum Command
    {
        EnableCommand = 0,
        TakeClimateCommand = 1
    };
    enum Input
    {
        HeatingDaysInput = 0
    };
    // The value points, which are also the fields' indices for field(k).
    enum ValuePoint
    {
        OperatingHoursPoint = 0,
        HeatingPeriodDaysPoint = 1,
        SummerDaysPoint = 2,
        HeatingColdWaterTemperaturePoint = 3,
        SummerColdWaterTemperaturePoint = 4,
        SeasonalCoefficientPoint = 5,
        DailyNormPoint = 6,
        HourlyNormPoint = 7,
        PipeCoefficientPoint = 8,
        PeopleCountPoint = 9,
    };
    static constexpr int FieldCount = 10;

    explicit HotWaterGroup(QObject *parent = nullptr);

    NumericField *field(int point) const;
    NumericField *operatingHours() const { return m_fields[OperatingHoursPoint]; }
    NumericField *heatingPeriodDays() const { return m_fields[HeatingPeriodDaysPoint]; }
    NumericField *summerDays() const { return m_fields[SummerDaysPoint]; }
    NumericField *heatingColdWaterTemperature() const { return m_fields[HeatingColdWaterTemperaturePoint]; }
    NumericField *summerColdWaterTemperature() const { return m_fields[SummerColdWaterTemperaturePoint]; }
    NumericField *seasonalCoefficient() const { return m_fields[SeasonalCoefficientPoint]; }
    NumericField *dailyNorm() const { return m_fields[DailyNormPoint]; }
    NumericField *hourlyNorm() const { return m_fields[HourlyNormPoint]; }
    NumericField *pipeCoefficient() const { return m_fields[PipeCoefficientPoint]; }
    NumericField *peopleCount() const { return m_fields[PeopleCountPoint]; }

    void command(int point, const Value &value) override;
    Value valuePoint(int point) const override;

public slots:
    // The enabling command for all ten fields.
    void enable(const Value &value);
    // The hot-water days of the heating period from input 0.
    void takeClimate();

private:
    std::array<NumericField *, FieldCount> m_fields;
};
