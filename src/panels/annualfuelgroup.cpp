/*
 * Owns the four numeric result fields of the annual-loads group, each starting at "0" and parented
 * to the group, and hands them out by index or as texts.
 */
#include "annualfuelgroup.h"

#include "panels/fields.h"

AnnualFuelGroup::AnnualFuelGroup(QObject *parent) : QObject(parent)
{
    // Results are numbers: a field takes what a numeric field takes.
    for (auto &field : m_fields)
        field = new NumericField(QStringLiteral("0"), this);

}

AnnualFuelGroup::~AnnualFuelGroup() = default;

QString AnnualFuelGroup::title()
{
    return QStringLiteral("Годовые нагрузки");
}

QString AnnualFuelGroup::heatProducedCaption()
{
    return QStringLiteral("Выработка тепла котельной");
}

TextField *AnnualFuelGroup::field(int field) const
{
    // Any index outside 0..FieldCount-1, negative ones included, gives nullptr instead of reading
    // past the array.
    return field >= 0 && field < FieldCount ? m_fields[std::size_t(field)] : nullptr;
}

QStringList AnnualFuelGroup::texts() const
{
    QStringList texts;
    // Texts come in the Field enum's order, so index k of the list is field k.
    for (const TextField *field : m_fields)
        texts.append(field->text());
    return texts;
}
