#include "hotwatergroup.h"

HotWaterGroup::HotWaterGroup(QObject *parent) : PanelGroup(parent)
{
    static const char *const defaults[FieldCount] = {"24",  "171", "179",  "5",   "15",
                                                     "0.8", "190", "10.5", "1.2", "4"};
    for (int k = 0; k < FieldCount; ++k)
        m_fields[std::size_t(k)] = new NumericField(QString::fromUtf8(defaults[k]), this);
}

NumericField *HotWaterGroup::field(int point) const
{
    return point >= 0 && point < FieldCount ? m_fields[std::size_t(point)] : nullptr;
}

void HotWaterGroup::command(int point, const Value &value)
{
    switch (point) {
    case EnableCommand:
        enable(value);
        break;
    case TakeClimateCommand:
        takeClimate();
        break;
    default:
        break;
    }
}

Value HotWaterGroup::valuePoint(int point) const
{
    const NumericField *f = field(point);
    return f ? f->value() : Value();
}

void HotWaterGroup::enable(const Value &value)
{
    for (NumericField *f : m_fields)
        f->enable(value);
}

void HotWaterGroup::takeClimate()
{
    take(heatingPeriodDays(), input(HeatingDaysInput));
}
