#pragma once

#include "panelgroup.h"

// Group 3 of the initial-data tab: the heating period (length and mean temperature taken from the
// catalogue on every application of a settlement), the mean temperature of the coldest month,
// the boiler efficiency and the boiler house's own needs.
class HeatingPeriodGroup : public PanelGroup
{
    Q_OBJECT
public:
    enum Command
    {
        TakeClimateCommand = 0
    };
    enum Input
    {
        HeatingDaysInput = 0,
        HeatingMeanTemperatureInput = 1
    };
    enum ValuePoint
    {
        HeatingDaysPoint = 0,
        HeatingMeanTemperaturePoint = 1,
        ColdestMonthTemperaturePoint = 2,
        BoilerEfficiencyPoint = 3,
        OwnNeedsPoint = 4,
    };

    explicit HeatingPeriodGroup(QObject *parent = nullptr);

    NumericField *heatingDays() const { return m_days; }
    NumericField *heatingMeanTemperature() const { return m_meanTemperature; }
    NumericField *coldestMonthTemperature() const { return m_coldestMonth; }
    NumericField *boilerEfficiency() const { return m_efficiency; }
    NumericField *ownNeeds() const { return m_ownNeeds; }

    void command(int point, const Value &value) override;
    Value valuePoint(int point) const override;

public slots:
    // Mean temperature from input 1, then the period length from input 0.
    void takeClimate();

private:
    NumericField *m_days;
    NumericField *m_meanTemperature;
    NumericField *m_coldestMonth;
    NumericField *m_efficiency;
    NumericField *m_ownNeeds;
};
