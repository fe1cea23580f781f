#include "annualfuelgroup.h"

#include "calc/errorsink.h"
#include "calc/formulaevaluator.h"
#include "panels/fields.h"

#include <QScopedValueRollback>

// The consumers' annual heat with the boiler house's own needs and the networks' losses, as the
// hourly heat produced is made from the hourly total.
const QString AnnualFuelGroup::formulaHeatProduced = QStringLiteral("%1 + %1 * (%2 + %3) / 100");
// The fuel is burnt for the heat produced. Both strings end in a blank, as they always have; the evaluator ignores it.
const QString AnnualFuelGroup::formulaGas = QStringLiteral("%1 / (8000 * (%2 / 100)) ");
const QString AnnualFuelGroup::formulaConventionalFuel = QStringLiteral("%1 / (7000 * (%2 / 100)) ");

AnnualFuelGroup::AnnualFuelGroup(ValueSource totalAnnual, InitialFiguresSource initialFigures, ErrorSink *errors,
                                 QObject *parent)
    : QObject(parent), m_totalAnnual(std::move(totalAnnual)), m_initialFigures(std::move(initialFigures)),
      m_errors(errors)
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

    // The change reactions: a typed total recomputes the heat produced and both fuels, a typed
    // heat produced both fuels, a typed gas figure the conventional fuel (from the heat produced,
    // so it stays). A pass runs the same reactions itself.
    m_heatProduced->setName(Quantity::AnnualHeatProduced);
    m_gas->setName(Quantity::AnnualGas);
    m_conventionalFuel->setName(Quantity::AnnualConventionalFuel);
    connect(m_fields[TotalHeatField], &TextField::textChanged, this, [this] {
        if (m_quiet)
            return;
        const ErrorSink::Action action(m_errors);
        computeHeatProduced();
    });
    connect(m_fields[HeatProducedField], &TextField::textChanged, this, [this] {
        if (m_quiet)
            return;
        const ErrorSink::Action action(m_errors);
        computeGas();
    });
    connect(m_fields[GasField], &TextField::textChanged, this, [this] {
        if (m_quiet)
            return;
        const ErrorSink::Action action(m_errors);
        computeConventionalFuel();
    });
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

void AnnualFuelGroup::setQuietly(int field, const QString &text)
{
    QScopedValueRollback quiet(m_quiet, true);
    m_fields[std::size_t(field)]->setText(text);
}

// A failed heat produced keeps its field and does not reach the fuel.
void AnnualFuelGroup::computeHeatProduced()
{
    const Value produced = m_heatProduced->evaluate();
    if (produced.isError())
        return;
    setQuietly(HeatProducedField, produced.toText());
    computeGas();
}

// A failed gas figure keeps its field and does not reach the conventional fuel.
void AnnualFuelGroup::computeGas()
{
    const Value gas = m_gas->evaluate();
    if (gas.isError())
        return;
    setQuietly(GasField, gas.toText());
    computeConventionalFuel();
}

void AnnualFuelGroup::computeConventionalFuel()
{
    showResult(m_fields[ConventionalFuelField], m_conventionalFuel->evaluate());
}

// The total annual heat of the average-heat group, then the heat produced and the fuels that
// follow from it, even when the total is unchanged, so a changed own needs, loss or efficiency
// always reaches them.
void AnnualFuelGroup::calculate()
{
    setQuietly(TotalHeatField, read(m_totalAnnual).toText());
    computeHeatProduced();
}
