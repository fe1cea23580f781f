#include "annualfuelgroup.h"

#include "calc/errorsink.h"
#include "calc/formulaevaluator.h"
#include "panels/fields.h"

#include <QScopedValueRollback>

// Both strings end in a blank, as they always have; the evaluator ignores it.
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
    const ValueSource totalText = [total] { return Value(total->text()); };
    const ValueSource efficiency = [this] {
        return m_initialFigures ? m_initialFigures().boilerEfficiency : Value();
    };
    m_gas = new FormulaEvaluator(formulaGas, 2, {totalText, efficiency}, errors, this);
    m_conventionalFuel =
        new FormulaEvaluator(formulaConventionalFuel, 2, {totalText, efficiency}, errors, this);

    // The change reactions: a typed total recomputes both fuels, a typed gas figure recomputes
    // the conventional fuel (from the total, so it stays). A pass runs the same reactions itself.
    m_gas->setName(Quantity::AnnualGas);
    m_conventionalFuel->setName(Quantity::AnnualConventionalFuel);
    connect(m_fields[TotalHeatField], &TextField::textChanged, this, [this] {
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

// The total annual heat of the average-heat group, then the fuels that follow from it, even when
// the total is unchanged, so a changed efficiency always reaches the fuel figures.
void AnnualFuelGroup::calculate()
{
    setQuietly(TotalHeatField, read(m_totalAnnual).toText());
    computeGas();
}
