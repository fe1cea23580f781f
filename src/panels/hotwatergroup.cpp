#include "hotwatergroup.h"

HotWaterGroup::HotWaterGroup(QObject *parent) : PanelGroup(parent)
{
    // The texts follow the order of the Field enum, so entry k starts field k.
    static const char *const defaults[FieldCount] = {"24",  "171", "179",  "5",   "15",
                                                     "0.8", "190", "10.5", "1.2", "4"};
    for (int k = 0; k < FieldCount; ++k)
        m_fields[std::size_t(k)] = new NumericField(QString::fromUtf8(defaults[k]), this);
}

// A negative index, or FieldCount and above, gives nullptr instead of reading past the array.
NumericField *HotWaterGroup::field(int index) const
{
    return index >= 0 && index < FieldCount ? m_fields[std::size_t(index)] : nullptr;
}

void HotWaterGroup::enable(bool on)
{
    for (NumericField *f : m_fields)
        f->setEnabled(on);
}

// Only the heating-period days come from the catalogue; the other nine fields keep what they hold.
void HotWaterGroup::takeClimate(const Value &heatingDays)
{
    take(heatingPeriodDays(), heatingDays);
}
