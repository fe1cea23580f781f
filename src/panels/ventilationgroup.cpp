#include "ventilationgroup.h"

VentilationGroup::VentilationGroup(QObject *parent) : PanelGroup(parent)
{
    static const char *const defaults[FieldCount] = {"0.09", "8", "30"};
    for (int k = 0; k < FieldCount; ++k)
        m_fields[std::size_t(k)] = new NumericField(QString::fromUtf8(defaults[k]), this);
}

NumericField *VentilationGroup::field(int point) const
{
    return point >= 0 && point < FieldCount ? m_fields[std::size_t(point)] : nullptr;
}

void VentilationGroup::command(int point, const Value &value)
{
    if (point == EnableCommand)
        enable(value);
}

Value VentilationGroup::valuePoint(int point) const
{
    const NumericField *f = field(point);
    return f ? f->value() : Value();
}

void VentilationGroup::enable(const Value &value)
{
    for (NumericField *f : m_fields)
        f->enable(value);
}
