#include "annualfuelgroup.h"

#include "calc/formulaevaluator.h"
#include "panels/fields.h"

// The consumers' annual heat with the boiler house's own needs and the networks' losses, as the
// hourly heat produced is made from the hourly total.
const QString AnnualFuelGroup::formulaHeatProduced = QStringLiteral("%1 + %1 * (%2 + %3) / 100");
// The fuel is burnt for the heat produced. Both strings end in a blank, as they always have; the evaluator ignores it.
const QString AnnualFuelGroup::formulaGas = QStringLiteral("%1 / (8000 * (%2 / 100)) ");
const QString AnnualFuelGroup::formulaConventionalFuel = QStringLiteral("%1 / (7000 * (%2 / 100)) ");

AnnualFuelGroup::AnnualFuelGroup(InitialFiguresSource initialFigures, ErrorSink *errors, QObject *parent)
    : QObject(parent), m_initialFigures(std::move(initialFigures))
{
    // Results are numbers: a field takes what a numeric field takes.
    for (auto &field : m_fields)
        field = new NumericField(QStringLiteral("0"), this);

    const TextField *total = m_fields[TotalHeatField];
    const TextField *produced = m_fields[HeatProducedField];
    const ValueSource totalText = [total] { return Value(total->text()); };
    const ValueSource producedText = [produced] { return Value(produced->text()); };
    const auto figure = [this](Value InitialFigures::*member) -> ValueSource {
        return [this, member] { return m_initialFigures ? m_initialFigures().*member : Value(); };
    };
    const ValueSource efficiency = figure(&InitialFigures::boilerEfficiency);
    m_heatProduced = new FormulaEvaluator(
        formulaHeatProduced, 3,
        {totalText, figure(&InitialFigures::ownNeeds), figure(&InitialFigures::networkLosses)}, errors, this);
    m_gas = new FormulaEvaluator(formulaGas, 2, {producedText, efficiency}, errors, this);
    m_conventionalFuel =
        new FormulaEvaluator(formulaConventionalFuel, 2, {producedText, efficiency}, errors, this);

    m_heatProduced->setName(Quantity::AnnualHeatProduced);
    m_gas->setName(Quantity::AnnualGas);
    m_conventionalFuel->setName(Quantity::AnnualConventionalFuel);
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
    return field >= 0 && field < FieldCount ? m_fields[std::size_t(field)] : nullptr;
}

QStringList AnnualFuelGroup::texts() const
{
    QStringList texts;
    for (const TextField *field : m_fields)
        texts.append(field->text());
    return texts;
}

Value AnnualFuelGroup::computeHeatProduced()
{
    return m_heatProduced->evaluate();
}

Value AnnualFuelGroup::computeGas()
{
    return m_gas->evaluate();
}

Value AnnualFuelGroup::computeConventionalFuel()
{
    return m_conventionalFuel->evaluate();
}
