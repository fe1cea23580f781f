#pragma once

#include "panelgroup.h"

// Group 3 of the initial-data tab: the heating period (length and mean temperature taken from the
// catalogue on every application of a settlement), the mean temperature of the coldest month,
// the boiler efficiency, the boiler house's own needs and the heat lost in the heating networks.
class HeatingPeriodGroup : public PanelGroup
{
    Q_OBJECT
public:
    explicit HeatingPeriodGroup(QObject *parent = nullptr);

    NumericField *heatingDays() const { return m_days; }
    NumericField *heatingMeanTemperature() const { return m_meanTemperature; }
    NumericField *coldestMonthTemperature() const { return m_coldestMonth; }
    NumericField *boilerEfficiency() const { return m_efficiency; }
    NumericField *ownNeeds() const { return m_ownNeeds; }
    NumericField *networkLosses() const { return m_networkLosses; }

public slots:
    // The applied settlement's mean temperature, then the period length.
    void takeClimate(const Value &meanTemperature, const Value &days);

private:
    NumericField *m_days;
    NumericField *m_meanTemperature;
    NumericField *m_coldestMonth;
    NumericField *m_efficiency;
    NumericField *m_ownNeeds;
    NumericField *m_networkLosses;
};
