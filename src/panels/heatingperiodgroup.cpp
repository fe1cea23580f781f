#include "heatingperiodgroup.h"

HeatingPeriodGroup::HeatingPeriodGroup(QObject *parent)
    : PanelGroup(parent), m_days(new NumericField(QStringLiteral("171"), this)),
      m_meanTemperature(new NumericField(QStringLiteral("-0.6"), this)),
      m_coldestMonth(new NumericField(QStringLiteral("-10.2"), this)),
      m_efficiency(new NumericField(QStringLiteral("90"), this)),
      m_ownNeeds(new NumericField(QStringLiteral("2"), this))
{
}

void HeatingPeriodGroup::command(int point, const Value &value)
{
    Q_UNUSED(value);
    if (point == TakeClimateCommand)
        takeClimate();
}

Value HeatingPeriodGroup::valuePoint(int point) const
{
    switch (point) {
    case HeatingDaysPoint:
        return m_days->value();
    case HeatingMeanTemperaturePoint:
        return m_meanTemperature->value();
    case ColdestMonthTemperaturePoint:
        return m_coldestMonth->value();
    case BoilerEfficiencyPoint:
        return m_efficiency->value();
    case OwnNeedsPoint:
        return m_ownNeeds->value();
    default:
        return {};
    }
}

void HeatingPeriodGroup::takeClimate()
{
    take(m_meanTemperature, input(HeatingMeanTemperatureInput));
    take(m_days, input(HeatingDaysInput));
}
