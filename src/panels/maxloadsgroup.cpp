#include "maxloadsgroup.h"

#include "panels/fields.h"

MaxLoadsGroup::MaxLoadsGroup(QObject *parent) : QObject(parent)
{
    // Results are numbers: a row takes what a numeric field takes, so letters never reach a formula.
    for (auto &row : m_rows)
        row = new NumericField(QStringLiteral("0"), this);
}

MaxLoadsGroup::~MaxLoadsGroup() = default;

QString MaxLoadsGroup::title()
{
    return QStringLiteral("Максимальные часовые нагрузки потребителей");
}

TextField *MaxLoadsGroup::row(int row) const
{
    return row >= 0 && row < RowCount ? m_rows[std::size_t(row)] : nullptr;
}

QStringList MaxLoadsGroup::texts() const
{
    QStringList texts;
    for (const TextField *row : m_rows)
        texts.append(row->text());
    return texts;
}
