/*
 * Owns the seven numeric average-heat result fields, each starting at "0" and parented to the
 * group, and hands them out by index or as texts in enum order.
 */
#include "averageheatgroup.h"

#include "panels/fields.h"

AverageHeatGroup::AverageHeatGroup(QObject *parent) : QObject(parent)
{
    // Results are numbers: a field takes what a numeric field takes.
    for (auto &field : m_fields)
        field = new NumericField(QStringLiteral("0"), this);
}

AverageHeatGroup::~AverageHeatGroup() = default;

QString AverageHeatGroup::title()
{
    return QStringLiteral("Среднечасовые и годовые расходы тепла");
}

TextField *AverageHeatGroup::field(int field) const
{
    // A negative index or one at or past FieldCount gives nullptr, never an out-of-range read.
    return field >= 0 && field < FieldCount ? m_fields[std::size_t(field)] : nullptr;
}

QStringList AverageHeatGroup::texts() const
{
    QStringList texts;
    for (const TextField *field : m_fields)
        texts.append(field->text());
    return texts;
}
