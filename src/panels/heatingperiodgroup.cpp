/*
 * Builds the six heating-period fields with their start-up texts and hands an applied settlement's
 * climate values to only the mean-temperature and period-length fields, leaving the other four as
 * they stand.
 */
#include "heatingperiodgroup.h"

HeatingPeriodGroup::HeatingPeriodGroup(QObject *parent)
    : PanelGroup(parent), m_days(new NumericField(QStringLiteral("171"), this)),
      m_meanTemperature(new NumericField(QStringLiteral("-0.6"), this)),
      m_coldestMonth(new NumericField(QStringLiteral("-10.2"), this)),
      m_efficiency(new NumericField(QStringLiteral("90"), this)),
      m_ownNeeds(new NumericField(QStringLiteral("2"), this)),
      m_networkLosses(new NumericField(QStringLiteral("0"), this))
{
}

void HeatingPeriodGroup::takeClimate(const Value &meanTemperature, const Value &days)
{
    take(m_meanTemperature, meanTemperature);
    take(m_days, days);
}
