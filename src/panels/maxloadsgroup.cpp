#include "maxloadsgroup.h"

#include "calc/formulaevaluator.h"
#include "panels/fields.h"

const QString MaxLoadsGroup::formulaTotal = QStringLiteral("%1 + %2 + %3");
// Q4 + Q4 · (s + p) / 100, with Q4 the total evaluator's result arriving as the trigger: the
// consumers' heat with the boiler house's own needs and the heat lost in the networks. With no
// losses it is Q4 + Q4 · s / 100 to the last digit.
const QString MaxLoadsGroup::formulaOwnNeeds = QStringLiteral("%1 + %1 * (%2 + %3) / 100");
const QString MaxLoadsGroup::formulaGas = QStringLiteral("%1 / (8000 * (%2 / 100))");
// k_tp · N · a_hour · (55 − t_cw) · f_hw: the third factor is the hourly norm per person, so the
// row grows linearly with the number of people.
const QString MaxLoadsGroup::formulaHotWater = QStringLiteral("(%1 * %2 * %3 * (55 - %4)) * %5");

namespace {
ValueSource fieldText(const TextField *field)
{
    return [field] { return Value(field->text()); };
}

} // namespace

MaxLoadsGroup::MaxLoadsGroup(Sources sources, ErrorSink *errors, QObject *parent)
    : QObject(parent), m_sources(std::move(sources))
{
    // Results are numbers: a row takes what a numeric field takes, so letters never reach a formula.
    for (auto &row : m_rows)
        row = new NumericField(QStringLiteral("0"), this);

    m_total = new FormulaEvaluator(
        formulaTotal, 3,
        {fieldText(m_rows[HeatingRow]), fieldText(m_rows[HotWaterRow]), fieldText(m_rows[VentilationRow])},
        errors, this);
    m_ownNeeds = new FormulaEvaluator(
        formulaOwnNeeds, 3,
        {ValueSource(), figure(&InitialFigures::ownNeeds), figure(&InitialFigures::networkLosses)}, errors, this);
    m_gas = new FormulaEvaluator(formulaGas, 2, {ValueSource(), figure(&InitialFigures::boilerEfficiency)}, errors, this);
    m_hotWater = new FormulaEvaluator(
        formulaHotWater, 5,
        {figure(&InitialFigures::pipeCoefficient), figure(&InitialFigures::people),
         figure(&InitialFigures::hourlyHotWaterNorm), figure(&InitialFigures::heatingColdWaterTemperature),
         [this] { return read(m_sources.hotWaterFactor); }},
        errors, this);
    m_total->setName(Quantity::MaxHourlyTotal);
    m_ownNeeds->setName(Quantity::MaxHourlyWithOwnNeeds);
    m_gas->setName(Quantity::MaxHourlyGas);
    m_hotWater->setName(Quantity::MaxHourlyHotWater);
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

ValueSource MaxLoadsGroup::figure(Value InitialFigures::*member) const
{
    return [this, member] { return m_sources.initialFigures ? m_sources.initialFigures().*member : Value(); };
}

Value MaxLoadsGroup::computeHotWater()
{
    return m_hotWater->evaluate();
}

Value MaxLoadsGroup::computeTotal()
{
    return m_total->evaluate();
}

Value MaxLoadsGroup::computeWithOwnNeeds(const Value &total)
{
    return m_ownNeeds->evaluate(total);
}

Value MaxLoadsGroup::computeGas(const Value &totalWithOwnNeeds)
{
    return m_gas->evaluate(totalWithOwnNeeds);
}
