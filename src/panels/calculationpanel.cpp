#include "calculationpanel.h"

#include "calc/numbertext.h"
#include "calc/plausibleranges.h"
#include "panels/annualfuelgroup.h"
#include "panels/averageheatgroup.h"
#include "panels/fields.h"
#include "panels/maxloadsgroup.h"
#include "panels/printgroup.h"
#include "panels/projectfields.h"

#include <QScopedValueRollback>

#include <cmath>
#include <functional>
#include <initializer_list>

CalculationPanel::CalculationPanel(InitialFiguresSource initialFigures, ErrorSink *errors, QObject *parent)
    : Panel(CalculationTab, parent), m_initialFigures(std::move(initialFigures)), m_errors(errors)
{
    const InitialFiguresSource figures = [this] { return this->initialFigures(); };
    m_averageHeat = new AverageHeatGroup(figures, errors, this);
    m_maxLoads = new MaxLoadsGroup({figures, [this] { return m_averageHeat->hotWaterFactor(); }}, errors, this);
    m_annualFuel = new AnnualFuelGroup(figures, errors, this);
    m_print = new PrintGroup(this);

    // A result field changed by anyone but a run of the calculation was typed over.
    for (TextField *field : resultFields())
        connect(field, &TextField::textChanged, this, [this, field] {
            if (!m_running)
                recalculateAfter(field);
        });

    connect(m_print, &PrintGroup::printRequested, this, &CalculationPanel::reportRequested);
}

InitialFigures CalculationPanel::initialFigures() const
{
    return m_initialFigures ? m_initialFigures() : InitialFigures();
}

QString CalculationPanel::tabCaption()
{
    return QStringLiteral("Расчет и печать");
}

QString CalculationPanel::calculateCaption()
{
    return QStringLiteral("Выполнить расчет");
}

QList<TextField *> CalculationPanel::resultFields() const
{
    QList<TextField *> fields;
    for (int row = 0; row < MaxLoadsGroup::RowCount; ++row)
        fields.append(m_maxLoads->row(row));
    for (int field = 0; field < AverageHeatGroup::FieldCount; ++field)
        fields.append(m_averageHeat->field(field));
    for (int field = 0; field < AnnualFuelGroup::FieldCount; ++field)
        fields.append(m_annualFuel->field(field));
    return fields;
}

CalculationPanel::Outcome CalculationPanel::figures() const
{
    return {m_maxLoads->texts(), m_averageHeat->texts(), m_annualFuel->texts(), {}};
}

// One run of the calculation: a press, or the figures that follow a result field typed over. It
// says which steps are due and notes what each step gave.
class CalculationPanel::Run
{
public:
    Run(const TextField *typed, const QSet<const TextField *> &typedOver) : m_typed(typed), m_typedOver(typedOver)
    {
        if (typed)
            m_given.insert(typed);
    }

    bool isPress() const { return m_typed == nullptr; }

    // One step: computes a figure and shows it in `target`. In a press every step is due: the rooms
    // and the initial data are all new. After an overtype a step is due when one of the fields it is
    // made from was given anew in this run (typed, or written by an earlier step), and it leaves a
    // field typed over since the press as the user typed it. In both, a step made from a field whose
    // figure failed in this run does not run, and a figure that fails leaves its field as it was.
    // Returns the figure, the error marker when it failed, or none when the step was not due.
    Value step(TextField *target, std::initializer_list<const TextField *> madeFrom, const std::function<Value()> &compute)
    {
        bool due = isPress();
        for (const TextField *source : madeFrom) {
            if (m_failed.contains(source))
                return {};
            due = due || m_given.contains(source);
        }
        if (!due || (!isPress() && m_typedOver.contains(target)))
            return {};
        const Value figure = compute();
        if (figure.isError()) {
            m_failed.insert(target);
            return figure;
        }
        target->setText(figure.toText());
        m_given.insert(target);
        return figure;
    }

    // What a step is handed from the step before it: in a press the figure as that step computed
    // it, to the last bit; after an overtype the field as it shows.
    Value handedOn(const Value &computed, const TextField *field) const
    {
        return isPress() ? computed : Value(field->text());
    }

    RoomSummary rooms; // of the press's room pass

private:
    const TextField *m_typed;
    const QSet<const TextField *> &m_typedOver;
    QSet<const TextField *> m_given;
    QSet<const TextField *> m_failed;
};

// The figures of the tab in the order they depend on each other: each is computed after every
// figure it is made from. The rooms' totals and the initial data come first; a press computes every
// figure, a run after an overtype only the figures made from what changed.
void CalculationPanel::computeInOrder(Run &run)
{
    using Max = MaxLoadsGroup;
    using Avg = AverageHeatGroup;
    using Fuel = AnnualFuelGroup;
    MaxLoadsGroup &max = *m_maxLoads;
    AverageHeatGroup &average = *m_averageHeat;
    AnnualFuelGroup &annual = *m_annualFuel;
    const RoomSummary &rooms = run.rooms;

    // The maximum hourly loads: the rooms' heating and ventilation and the hot water, their total,
    // the total with the own needs and the networks' losses, and the gas burnt in that hour.
    TextField *heatingMax = max.row(Max::HeatingRow);
    TextField *hotWaterMax = max.row(Max::HotWaterRow);
    TextField *ventilationMax = max.row(Max::VentilationRow);
    TextField *totalMax = max.row(Max::TotalRow);
    TextField *withOwnNeedsMax = max.row(Max::TotalWithOwnNeedsRow);
    run.step(heatingMax, {}, [&] { return Value(rooms.heatingMax); });
    run.step(hotWaterMax, {}, [&] { return max.computeHotWater(); });
    run.step(ventilationMax, {}, [&] { return Value(rooms.ventilationMax); });
    const Value total = run.step(totalMax, {heatingMax, hotWaterMax, ventilationMax}, [&] { return max.computeTotal(); });
    const Value withOwnNeeds = run.step(withOwnNeedsMax, {totalMax}, [&] {
        return max.computeWithOwnNeeds(run.handedOn(total, totalMax));
    });
    run.step(max.row(Max::GasRow), {withOwnNeedsMax},
             [&] { return max.computeGas(run.handedOn(withOwnNeeds, withOwnNeedsMax)); });

    // The average and annual heat: each average from the rooms and its annual figure, the hot
    // water in winter, in summer (made from the winter load as computed) and over the year.
    TextField *heatingAverage = average.field(Avg::HeatingAverageField);
    TextField *heatingAnnual = average.field(Avg::HeatingAnnualField);
    TextField *ventilationAverage = average.field(Avg::VentilationAverageField);
    TextField *ventilationAnnual = average.field(Avg::VentilationAnnualField);
    TextField *hotWaterSummer = average.field(Avg::HotWaterSummerField);
    TextField *hotWaterWinter = average.field(Avg::HotWaterWinterField);
    TextField *hotWaterAnnual = average.field(Avg::HotWaterAnnualField);
    // Without ventilation its annual figure is 0 whatever its formula makes of the figures.
    if (!rooms.ventilationOn)
        run.step(ventilationAnnual, {}, [] { return Value(QStringLiteral("0")); });
    run.step(ventilationAverage, {}, [&] { return Value(rooms.ventilationAverage); });
    run.step(ventilationAnnual, {ventilationAverage}, [&] { return average.computeVentilationAnnual(); });
    run.step(heatingAverage, {}, [&] { return Value(rooms.heatingAverage); });
    run.step(heatingAnnual, {heatingAverage}, [&] { return average.computeHeatingAnnual(); });
    run.step(hotWaterWinter, {}, [&] { return average.computeHotWaterWinter(); });
    run.step(hotWaterSummer, {}, [&] { return average.computeHotWaterSummer(); });
    run.step(hotWaterAnnual, {hotWaterWinter, hotWaterSummer}, [&] { return average.computeHotWaterAnnual(); });

    // The annual loads: the consumers' total heat, the heat produced for it, and the fuels burnt
    // for that; the conventional fuel follows the gas.
    TextField *totalHeat = annual.field(Fuel::TotalHeatField);
    TextField *heatProduced = annual.field(Fuel::HeatProducedField);
    TextField *gas = annual.field(Fuel::GasField);
    run.step(totalHeat, {heatingAnnual, ventilationAnnual, hotWaterAnnual},
             [&] { return average.computeTotalAnnual(); });
    run.step(heatProduced, {totalHeat}, [&] { return annual.computeHeatProduced(); });
    run.step(gas, {heatProduced}, [&] { return annual.computeGas(); });
    run.step(annual.field(Fuel::ConventionalFuelField), {heatProduced, gas},
             [&] { return annual.computeConventionalFuel(); });
}

CalculationPanel::Outcome CalculationPanel::calculate()
{
    return run(nullptr);
}

CalculationPanel::Outcome CalculationPanel::recalculateAfter(const TextField *field)
{
    return field ? run(field) : figures();
}

// The one way figures are computed, for a press (`typed` null) and after an overtype.
CalculationPanel::Outcome CalculationPanel::run(const TextField *typed)
{
    // A press that arrives while the calculation runs is dropped, as a timer tick would be; the
    // fields a run writes are no overtypes.
    if (m_running)
        return figures();
    QScopedValueRollback guard(m_running, true);
    const bool press = typed == nullptr;
    QList<CalculationError> failures;
    {
        const ErrorSink::Action action(m_errors);
        const qsizetype before = m_errors ? m_errors->errors().size() : 0;
        Run run(typed, m_typedOver);
        QList<CalculationError> refused;
        if (press) {
            run.rooms = m_roomPass ? m_roomPass() : RoomSummary();
            m_ventilationOn = run.rooms.ventilationOn;
            refused = checkInputs();
            for (const CalculationError &error : std::as_const(refused))
                if (m_errors)
                    m_errors->report(error);
        }
        // Figures from impossible inputs would only look right: the fields keep what they showed.
        if (refused.isEmpty())
            computeInOrder(run);
        // The boilers against the figures just made: a check figure too large to write fails too.
        if (press && refused.isEmpty() && m_errors)
            if (const auto failure = boilerCheck().failure)
                m_errors->report(*failure);
        if (press && refused.isEmpty())
            clearTypedOver();
        if (m_errors)
            failures = m_errors->errors().mid(before);
        if (press) {
            m_calculated = true;
            setResultState(false, run.rooms.failed || !failures.isEmpty());
        }
    }
    if (press)
        emit calculated();
    Outcome outcome = figures();
    outcome.failures = std::move(failures);
    return outcome;
}

void CalculationPanel::setHotWaterOn(bool on)
{
    m_averageHeat->setHotWaterFactor(on);
    if (on)
        return;
    const QScopedValueRollback guard(m_running, true);
    for (int f : {AverageHeatGroup::HotWaterSummerField, AverageHeatGroup::HotWaterWinterField,
                  AverageHeatGroup::HotWaterAnnualField})
        m_averageHeat->field(f)->setText(QStringLiteral("0"));
}

void CalculationPanel::markOutOfDate()
{
    if (m_calculated)
        setResultState(true, m_failed);
}

void CalculationPanel::forgetResults()
{
    clearTypedOver();
    m_calculated = false;
    setResultState(false, false);
}

void CalculationPanel::setTypedOver(TextField *field)
{
    if (!field || m_typedOver.contains(field))
        return;
    m_typedOver.insert(field);
    emit typedOverChanged();
}

void CalculationPanel::clearTypedOver()
{
    if (m_typedOver.isEmpty())
        return;
    m_typedOver.clear();
    emit typedOverChanged();
}

void CalculationPanel::setResultState(bool outOfDate, bool failed)
{
    if (m_outOfDate == outOfDate && m_failed == failed)
        return;
    m_outOfDate = outOfDate;
    m_failed = failed;
    emit resultStateChanged();
}

QList<CalculationError> CalculationPanel::checkInputs() const
{
    const InitialFigures f = initialFigures();
    struct Check
    {
        Quantity quantity;
        double value;
        double high = RangeRule::none; // a tighter upper bound than the table's, from another field
        double other = 0.0;            // the second value the failure names
    };
    // What the report prints whatever is calculated; the room pass checks the temperatures and
    // coefficients of the rooms' loads.
    QList<Check> checks = {
        {Quantity::SpecificHeatingCharacteristic, f.heatingCharacteristic.toReal()},
        {Quantity::ColdestMonthTemperature, f.coldestMonthTemperature.toReal()},
        {Quantity::BoilerEfficiency, f.boilerEfficiency.toReal()},
        {Quantity::OwnNeeds, f.ownNeeds.toReal()},
        {Quantity::NetworkLosses, f.networkLosses.toReal()},
        {Quantity::HeatingDays, f.heatingDays.toReal()},
    };
    if (m_averageHeat->hotWaterFactor().toReal() == 1.0) {
        const double heatingHotWaterDays = f.heatingHotWaterDays.toReal();
        checks += {
            {Quantity::HotWaterHours, f.hotWaterHours.toReal()},
            {Quantity::HotWaterHeatingDays, heatingHotWaterDays},
            // Hot water runs on at most 365 days a year, the heating period's and the summer's
            // together: the failure names both.
            {Quantity::HotWaterSummerDays, f.summerHotWaterDays.toReal(), 365 - std::max(0.0, heatingHotWaterDays),
             heatingHotWaterDays},
            {Quantity::HeatingColdWaterTemperature, f.heatingColdWaterTemperature.toReal()},
            {Quantity::SummerColdWaterTemperature, f.summerColdWaterTemperature.toReal()},
            {Quantity::SeasonalCoefficient, f.seasonalCoefficient.toReal()},
            {Quantity::PipeCoefficient, f.pipeCoefficient.toReal()},
            {Quantity::People, f.people.toReal()},
            {Quantity::DailyHotWaterNorm, f.dailyHotWaterNorm.toReal()},
            {Quantity::HourlyHotWaterNorm, f.hourlyHotWaterNorm.toReal()},
        };
    }
    if (m_ventilationOn) {
        checks += {
            {Quantity::VentilationHours, f.ventilationHours.toReal()},
            {Quantity::DaysOff, f.daysOff.toReal(), f.heatingDays.toReal()},
        };
    }
    QList<CalculationError> refused;
    for (const Check &c : std::as_const(checks)) {
        RangeRule rule = PlausibleRanges::rule(c.quantity);
        rule.bounds.high = std::min(rule.bounds.high, c.high);
        if (const auto error = rule.check(c.value, c.other))
            refused.append(*error);
    }
    refused += BoilerCheck::rowFailures(m_boilers ? m_boilers() : QList<BoilerRow>());
    return refused;
}

CalculationPanel::HeatBalance CalculationPanel::heatBalance() const
{
    const InitialFigures initial = initialFigures();
    const double s = initial.ownNeeds.toReal();
    const double p = initial.networkLosses.toReal();
    const auto read = [](const TextField *field) { return readNumber(field->text()); };
    HeatBalance balance;
    const double hourly = read(m_maxLoads->row(MaxLoadsGroup::TotalRow));
    const double annual = read(m_annualFuel->field(AnnualFuelGroup::TotalHeatField));
    balance.consumersHourly = hourly;
    balance.ownNeedsHourly = hourly * s / 100.0;
    balance.lossesHourly = hourly * p / 100.0;
    balance.producedHourly = read(m_maxLoads->row(MaxLoadsGroup::TotalWithOwnNeedsRow));
    balance.consumersAnnual = annual;
    balance.ownNeedsAnnual = annual * s / 100.0;
    balance.lossesAnnual = annual * p / 100.0;
    balance.producedAnnual = read(m_annualFuel->field(AnnualFuelGroup::HeatProducedField));
    balance.ownNeedsPercent = initial.ownNeeds.toText();
    balance.lossesPercent = initial.networkLosses.toText();
    return balance;
}

BoilerCheck CalculationPanel::boilerCheck() const
{
    const QList<BoilerRow> boilers = m_boilers ? m_boilers() : QList<BoilerRow>();
    return BoilerCheck::of(boilers, readNumber(m_maxLoads->row(MaxLoadsGroup::TotalWithOwnNeedsRow)->text()),
                           initialFigures().boilerEfficiency.toReal());
}

namespace {
// A power as the check line writes it: kW to one decimal, as an engineer reads it at a glance.
QString kilowatts(double kw)
{
    return numberText(std::round(kw * 10.0) / 10.0) + QStringLiteral(" кВт");
}
} // namespace

QString CalculationPanel::boilerCheckText() const
{
    const BoilerCheck check = boilerCheck();
    if (check.failure)
        return QStringLiteral("Котлы не проверены: ") + check.failure->text();
    if (check.boilers == 0)
        return QStringLiteral("Котлы не заданы: установленная мощность не проверена");
    if (!check.enough)
        return QStringLiteral("Мощности котлов недостаточно: %1, нагрузка %2")
            .arg(kilowatts(check.installedKw), kilowatts(check.loadKw));
    QString line = QStringLiteral("Котлы %1, нагрузка %2, резерв %3")
                       .arg(kilowatts(check.installedKw), kilowatts(check.loadKw), kilowatts(check.reserveKw));
    if (check.loadKw > 0.0)
        line += QStringLiteral(" (%1 %)").arg(numberText(std::round(check.reservePercent * 10.0) / 10.0));
    return line;
}

QString CalculationPanel::boilerCheckDetails() const
{
    const BoilerCheck check = boilerCheck();
    if (!check.checked())
        return QString();
    QStringList lines;
    lines << QStringLiteral("Установленная мощность: %1, котлов: %2").arg(kilowatts(check.installedKw)).arg(check.boilers)
          << QStringLiteral("Максимальная нагрузка котельной (строка 5): %1").arg(kilowatts(check.loadKw));
    if (check.boilers > 1)
        lines << QStringLiteral("Без наибольшего котла (%1): %2 — нагрузка %3")
                     .arg(kilowatts(check.largestKw), kilowatts(check.withLargestOutKw),
                          check.enoughWithLargestOut ? QStringLiteral("покрывается")
                                                     : QStringLiteral("не покрывается"));
    lines << QStringLiteral("Расход газа котлами при полной мощности: %1 нм3/час, при нагрузке: %2 нм3/час")
                 .arg(numberText(std::round(check.fullPowerGas * 10.0) / 10.0),
                      m_maxLoads->row(MaxLoadsGroup::GasRow)->text());
    return lines.join(u'\n');
}

void CalculationPanel::print()
{
    m_print->press();
}

void CalculationPanel::printNow()
{
    m_print->printNow();
}
