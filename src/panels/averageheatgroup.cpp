#include "averageheatgroup.h"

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

AverageHeatGroup::AverageHeatGroup(CableSource initialDataSource, ErrorSink *errors, QObject *parent)
    : QObject(parent), m_initialData(std::move(initialDataSource))
{
    for (auto &field : m_fields)
        field = new TextField(QStringLiteral("0"), this);

    auto wire = [this](int k) -> ValueSource { return [this, k] { return initialData(k); }; };
    auto text = [this](int f) -> ValueSource {
        const TextField *field = m_fields[std::size_t(f)];
        return [field] { return Value(field->text()); };
    };
    const ValueSource factor = [this] { return hotWaterFactor(); };

    m_heatingAnnual = new FormulaEvaluator(formulaHeatingAnnual, 2,
                                           {text(HeatingAverageField), wire(HeatingDaysWire)}, errors, this);
    m_ventilationAnnual = new FormulaEvaluator(
        formulaVentilationAnnual, 4,
        {ValueSource(), wire(VentilationHoursWire), wire(HeatingDaysWire), wire(DaysOffWire)}, errors, this);
    m_hotWaterWinter = new FormulaEvaluator(formulaHotWaterWinter, 6,
                                            {wire(PipeHeatWire), wire(PeopleWire), wire(DailyNormWire),
                                             wire(ColdWaterWinterWire), factor, wire(OperatingHoursWire)},
                                            errors, this);
    m_hotWaterAnnual = new FormulaEvaluator(formulaHotWaterAnnual, 7,
                                            {wire(OperatingHoursWire), text(HotWaterWinterField),
                                             wire(WinterDaysWire), wire(OperatingHoursWire),
                                             text(HotWaterSummerField), wire(SummerDaysWire), factor},
                                            errors, this);
    m_hotWaterSummer =
        new FormulaEvaluator(formulaHotWaterSummer, 5,
                             {[this] { return m_hotWaterWinter->result(); }, wire(SeasonalFactorWire),
                              wire(ColdWaterSummerWire), wire(ColdWaterWinterWire), factor},
                             errors, this);
    m_totalAnnual = new FormulaEvaluator(
        formulaTotalAnnual, 3,
        {text(HeatingAnnualField), text(VentilationAnnualField), text(HotWaterAnnualField)}, errors, this);

    auto writeTo = [this](int f) {
        return [this, f](double v) { m_fields[std::size_t(f)]->setText(numberText(v)); };
    };
    connect(m_heatingAnnual, &FormulaEvaluator::resultReady, this, writeTo(HeatingAnnualField));
    connect(m_ventilationAnnual, &FormulaEvaluator::resultReady, this, writeTo(VentilationAnnualField));
    connect(m_hotWaterWinter, &FormulaEvaluator::resultReady, this, writeTo(HotWaterWinterField));
    connect(m_hotWaterAnnual, &FormulaEvaluator::resultReady, this, writeTo(HotWaterAnnualField));
    connect(m_hotWaterSummer, &FormulaEvaluator::resultReady, this, writeTo(HotWaterSummerField));

    for (int f : {HeatingAverageField, VentilationAverageField})
        connect(m_fields[std::size_t(f)], &TextField::textChanged, this, [this, f] {
            if (!m_quiet)
                onAverageChanged(f);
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

Cable AverageHeatGroup::cable() const
{
    std::vector<ValueSource> wires;
    for (const TextField *field : m_fields)
        wires.push_back([field] { return Value(field->text()); });
    return Cable(std::move(wires));
}

Value AverageHeatGroup::totalAnnual() const
{
    return m_totalAnnual->result();
}

Value AverageHeatGroup::initialData(int wire) const
{
    return m_initialData ? m_initialData().wire(wire) : Value();
}

void AverageHeatGroup::onAverageChanged(int field)
{
    if (field == HeatingAverageField)
        m_heatingAnnual->evaluate();
    else
        m_ventilationAnnual->evaluate(Value(m_fields[VentilationAverageField]->text()));
}

void AverageHeatGroup::putAverage(int field, const QString &text)
{
    TextField *target = m_fields[std::size_t(field)];
    if (target->text() == text)
        onAverageChanged(field);
    else
        target->setText(text); // the change reaction runs the evaluator
}

// The annual hot water is evaluated before the summer load is refreshed, so it reads the summer
// text of the previous pass; the calculation runs two passes for that reason.
void AverageHeatGroup::runPass()
{
    putAverage(VentilationAverageField, m_ventilationAverage.toText());
    putAverage(HeatingAverageField, m_heatingAverage.toText());
    m_hotWaterWinter->evaluate();
    m_hotWaterAnnual->evaluate();
    m_hotWaterSummer->evaluate();
    m_totalAnnual->evaluate();
}

void AverageHeatGroup::setHeatingAverage(const Value &value)
{
    m_heatingAverage = value;
}

void AverageHeatGroup::setVentilationAverage(const Value &value)
{
    m_ventilationAverage = value;
}

void AverageHeatGroup::setVentilationOff(const Value &value)
{
    const QString text = value.toText();
    {
        QScopedValueRollback quiet(m_quiet, true);
        m_fields[VentilationAnnualField]->setText(text);
        m_fields[VentilationAverageField]->setText(text);
    }
    m_ventilationAverage = Value(0.0);
}

void AverageHeatGroup::setHotWaterSupply(const Value &value)
{
    if (value.toReal() == 1.0) {
        m_hotWaterFactor = 1.0;
        return;
    }
    m_hotWaterFactor = 0.0;
    for (int f : {HotWaterSummerField, HotWaterWinterField, HotWaterAnnualField})
        m_fields[std::size_t(f)]->setText(QStringLiteral("0"));
}
