/*
 * Creates FieldCount numeric fields from a table of default texts, hands them out by index
 * (nullptr outside the range) and enables or disables all of them together.
 */
#include "ventilationgroup.h"

VentilationGroup::VentilationGroup(QObject *parent) : PanelGroup(parent)
{
    static const char *const defaults[FieldCount] = {"0.09", "8", "30"};
    for (int k = 0; k < FieldCount; ++k)
        m_fields[std::size_t(k)] = new NumericField(QString::fromUtf8(defaults[k]), this);
}

NumericField *VentilationGroup::field(int index) const
{
    return index >= 0 && index < FieldCount ? m_fields[std::size_t(index)] : nullptr;
}

void VentilationGroup::enable(bool on)
{
    for (NumericField *f : m_fields)
        f->setEnabled(on);
}
