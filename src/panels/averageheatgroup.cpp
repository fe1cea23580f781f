#include "averageheatgroup.h"

#include "calc/formulaevaluator.h"
#include "panels/fields.h"

const QString AverageHeatGroup::formulaHeatingAnnual = QStringLiteral("%1 * 24 * %2");
const QString AverageHeatGroup::formulaVentilationAnnual = QStringLiteral("%1 * (%2 * (%3 - %4))");
// The daily heat is spread over the hours hot water is supplied (%6), not over a fixed 24 hours,
// so that the annual formula, which multiplies by the same hours, gives daily heat times days in
// every operating mode.
const QString AverageHeatGroup::formulaHotWaterWinter =
    QStringLiteral("((%1 * %2 * %3 * (55 - %4)) / 1000000 /%6) *%5");
const QString AverageHeatGroup::formulaHotWaterAnnual =
    QStringLiteral("((%1 * %2 * %3) + %4 * %5 * %6) * %7");
const QString AverageHeatGroup::formulaHotWaterSummer =
    QStringLiteral("((%1 * %2 * (55 - %3)) / (55 - %4)) * %5");
const QString AverageHeatGroup::formulaTotalAnnual = QStringLiteral("%1 + %2 + %3");

AverageHeatGroup::AverageHeatGroup(InitialFiguresSource initialFigures, ErrorSink *errors, QObject *parent)
    : QObject(parent), m_initialFigures(std::move(initialFigures))
{
    // Results are numbers: a field takes what a numeric field takes.
    for (auto &field : m_fields)
        field = new NumericField(QStringLiteral("0"), this);

    auto text = [this](int f) -> ValueSource {
        const TextField *field = m_fields[std::size_t(f)];
        return [field] { return Value(field->text()); };
    };
    const ValueSource factor = [this] { return hotWaterFactor(); };

    m_heatingAnnual = new FormulaEvaluator(formulaHeatingAnnual, 2,
                                           {text(HeatingAverageField), figure(&InitialFigures::heatingDays)}, errors, this);
    m_ventilationAnnual = new FormulaEvaluator(
        formulaVentilationAnnual, 4,
        {text(VentilationAverageField), figure(&InitialFigures::ventilationHours), figure(&InitialFigures::heatingDays), figure(&InitialFigures::daysOff)}, errors, this);
    m_hotWaterWinter = new FormulaEvaluator(formulaHotWaterWinter, 6,
                                            {figure(&InitialFigures::pipeCoefficient), figure(&InitialFigures::people), figure(&InitialFigures::dailyHotWaterNorm),
                                             figure(&InitialFigures::heatingColdWaterTemperature), factor, figure(&InitialFigures::hotWaterHours)},
                                            errors, this);
    m_hotWaterAnnual = new FormulaEvaluator(formulaHotWaterAnnual, 7,
                                            {figure(&InitialFigures::hotWaterHours), text(HotWaterWinterField),
                                             figure(&InitialFigures::heatingHotWaterDays), figure(&InitialFigures::hotWaterHours),
                                             text(HotWaterSummerField), figure(&InitialFigures::summerHotWaterDays), factor},
                                            errors, this);
    m_hotWaterSummer =
        new FormulaEvaluator(formulaHotWaterSummer, 5,
                             {[this] { return m_hotWaterWinter->result(); }, figure(&InitialFigures::seasonalCoefficient),
                              figure(&InitialFigures::summerColdWaterTemperature), figure(&InitialFigures::heatingColdWaterTemperature), factor},
                             errors, this);
    m_totalAnnual = new FormulaEvaluator(
        formulaTotalAnnual, 3,
        {text(HeatingAnnualField), text(VentilationAnnualField), text(HotWaterAnnualField)}, errors, this);

    m_heatingAnnual->setName(Quantity::HeatingAnnual);
    m_ventilationAnnual->setName(Quantity::VentilationAnnual);
    m_hotWaterWinter->setName(Quantity::HotWaterWinter);
    m_hotWaterAnnual->setName(Quantity::HotWaterAnnual);
    m_hotWaterSummer->setName(Quantity::HotWaterSummer);
    m_totalAnnual->setName(Quantity::TotalAnnualHeat);
}

AverageHeatGroup::~AverageHeatGroup() = default;

QString AverageHeatGroup::title()
{
    return QStringLiteral("Среднечасовые и годовые расходы тепла");
}

TextField *AverageHeatGroup::field(int field) const
{
    return field >= 0 && field < FieldCount ? m_fields[std::size_t(field)] : nullptr;
}

QStringList AverageHeatGroup::texts() const
{
    QStringList texts;
    for (const TextField *field : m_fields)
        texts.append(field->text());
    return texts;
}

Value AverageHeatGroup::totalAnnual() const
{
    return m_totalAnnual->result();
}

ValueSource AverageHeatGroup::figure(Value InitialFigures::*member) const
{
    return [this, member] { return m_initialFigures ? m_initialFigures().*member : Value(); };
}

Value AverageHeatGroup::computeHeatingAnnual()
{
    return m_heatingAnnual->evaluate();
}

Value AverageHeatGroup::computeVentilationAnnual()
{
    return m_ventilationAnnual->evaluate();
}

Value AverageHeatGroup::computeHotWaterWinter()
{
    return m_hotWaterWinter->evaluate();
}

Value AverageHeatGroup::computeHotWaterSummer()
{
    return m_hotWaterSummer->evaluate();
}

Value AverageHeatGroup::computeHotWaterAnnual()
{
    return m_hotWaterAnnual->evaluate();
}

Value AverageHeatGroup::computeTotalAnnual()
{
    return m_totalAnnual->evaluate();
}
