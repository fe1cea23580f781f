#include "averageheatgroup.h"

#include "calc/errorsink.h"
#include "calc/formulaevaluator.h"
#include "panels/fields.h"

#include <QScopedValueRollback>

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
    : QObject(parent), m_initialFigures(std::move(initialFigures)), m_errors(errors)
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
        {ValueSource(), figure(&InitialFigures::ventilationHours), figure(&InitialFigures::heatingDays), figure(&InitialFigures::daysOff)}, errors, this);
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

    // The change reactions: a field typed over recomputes at once what is made from it. A pass
    // writes the fields quietly and computes in its own order.
    for (int f = 0; f < FieldCount; ++f)
        connect(m_fields[std::size_t(f)], &TextField::textChanged, this, [this, f] {
            if (!m_quiet)
                recomputeAfter(f);
        });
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

void AverageHeatGroup::setQuietly(int field, const QString &text)
{
    QScopedValueRollback quiet(m_quiet, true);
    m_fields[std::size_t(field)]->setText(text);
}

void AverageHeatGroup::computeHeatingAnnual()
{
    showResult(m_fields[HeatingAnnualField], m_heatingAnnual->evaluate());
}

// The ventilation annual formula takes the average field's text as its trigger.
void AverageHeatGroup::computeVentilationAnnual()
{
    const Value average(m_fields[VentilationAverageField]->text());
    showResult(m_fields[VentilationAnnualField], m_ventilationAnnual->evaluate(average));
}

// The fields in the order they depend on each other. The averages are written and their annual
// figures computed even when a field already holds the text: the heating days or working hours
// may have changed since. The summer load is made from the winter one, and the annual hot water
// from both. A failed formula leaves its field as it was.
void AverageHeatGroup::calculate(const RoomSummary &rooms)
{
    const QScopedValueRollback quiet(m_quiet, true);
    // Without ventilation its annual figure is 0 whatever its formula makes of the figures.
    if (!rooms.ventilationOn)
        setQuietly(VentilationAnnualField, QStringLiteral("0"));
    setQuietly(VentilationAverageField, Value(rooms.ventilationAverage).toText());
    computeVentilationAnnual();
    setQuietly(HeatingAverageField, Value(rooms.heatingAverage).toText());
    computeHeatingAnnual();

    showResult(m_fields[HotWaterWinterField], m_hotWaterWinter->evaluate());
    showResult(m_fields[HotWaterSummerField], m_hotWaterSummer->evaluate());
    showResult(m_fields[HotWaterAnnualField], m_hotWaterAnnual->evaluate());
    m_totalAnnual->evaluate(); // read by the annual fuel group through totalAnnual()
}

void AverageHeatGroup::setHotWaterOn(bool on)
{
    if (on) {
        m_hotWaterFactor = 1.0;
        return;
    }
    m_hotWaterFactor = 0.0;
    for (int f : {HotWaterSummerField, HotWaterWinterField, HotWaterAnnualField})
        setQuietly(f, QStringLiteral("0"));
}

// Heating and ventilation each go average -> annual -> total; the two hot-water loads go to the
// annual hot water; every annual figure goes to the total, and the total on to the fuel. Each step
// reads the fields as they show; a step that fails ends the chain.
void AverageHeatGroup::recomputeAfter(int field)
{
    const ErrorSink::Action action(m_errors);
    const QScopedValueRollback quiet(m_quiet, true);
    const auto step = [this](int target, const Value &result) {
        if (result.isError())
            return false;
        m_fields[std::size_t(target)]->setText(result.toText());
        return true;
    };
    switch (field) {
    case HeatingAverageField:
        if (!step(HeatingAnnualField, m_heatingAnnual->evaluate()))
            return;
        break;
    case VentilationAverageField:
        if (!step(VentilationAnnualField,
                  m_ventilationAnnual->evaluate(Value(m_fields[VentilationAverageField]->text()))))
            return;
        break;
    case HotWaterSummerField:
    case HotWaterWinterField:
        if (!step(HotWaterAnnualField, m_hotWaterAnnual->evaluate()))
            return;
        break;
    default:
        break;
    }
    if (m_totalAnnual->evaluate().isError())
        return;
    emit totalAnnualRecomputed();
}
