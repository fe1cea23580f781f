#include "annualfuelgroup.h"

#include "calc/formulaevaluator.h"
#include "panels/fields.h"

// Both strings end in a blank, as they always have; the evaluator ignores it.
const QString AnnualFuelGroup::formulaGas = QStringLiteral("%1 / (8000 * (%2 / 100)) ");
const QString AnnualFuelGroup::formulaConventionalFuel = QStringLiteral("%1 / (7000 * (%2 / 100)) ");

AnnualFuelGroup::AnnualFuelGroup(ValueSource totalAnnual, CableSource initialData, ErrorSink *errors,
                                 QObject *parent)
    : QObject(parent), m_totalAnnual(std::move(totalAnnual)), m_initialData(std::move(initialData))
{
    for (auto &field : m_fields)
        field = new TextField(QStringLiteral("0"), this);

    const TextField *total = m_fields[TotalHeatField];
    const ValueSource totalText = [total] { return Value(total->text()); };
    const ValueSource efficiency = [this] {
        return m_initialData ? m_initialData().wire(EfficiencyWire) : Value();
    };
    m_gas = new FormulaEvaluator(formulaGas, 2, {totalText, efficiency}, errors, this);
    m_conventionalFuel =
        new FormulaEvaluator(formulaConventionalFuel, 2, {totalText, efficiency}, errors, this);

    connect(m_gas, &FormulaEvaluator::resultReady, this, [this](double v) { put(GasField, numberText(v)); });
    connect(m_conventionalFuel, &FormulaEvaluator::resultReady, this,
            [this](double v) { m_fields[ConventionalFuelField]->setText(numberText(v)); });
    for (int f : {TotalHeatField, GasField})
        connect(m_fields[std::size_t(f)], &TextField::textChanged, this, [this, f] { onChanged(f); });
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

Cable AnnualFuelGroup::cable() const
{
    std::vector<ValueSource> wires;
    for (const TextField *field : m_fields)
        wires.push_back([field] { return Value(field->text()); });
    return Cable(std::move(wires));
}

void AnnualFuelGroup::onChanged(int field)
{
    if (field == TotalHeatField)
        m_gas->evaluate();
    else if (field == GasField)
        m_conventionalFuel->evaluate();
}

void AnnualFuelGroup::put(int field, const QString &text)
{
    TextField *target = m_fields[std::size_t(field)];
    if (target->text() == text)
        onChanged(field);
    else
        target->setText(text);
}

void AnnualFuelGroup::runPass()
{
    put(TotalHeatField, read(m_totalAnnual).toText());
}
