#include "calculationpanel.h"

#include "calc/numbertext.h"
#include "calc/rangerule.h"
#include "panels/annualfuelgroup.h"
#include "panels/averageheatgroup.h"
#include "panels/fields.h"
#include "panels/maxloadsgroup.h"
#include "panels/printgroup.h"
#include "panels/projectfields.h"

#include <QScopedValueRollback>

#include <cmath>

CalculationPanel::CalculationPanel(InitialFiguresSource initialFigures, ErrorSink *errors, QObject *parent)
    : Panel(CalculationTab, parent), m_initialFigures(std::move(initialFigures)), m_errors(errors)
{
    const InitialFiguresSource figures = [this] { return this->initialFigures(); };
    m_averageHeat = new AverageHeatGroup(figures, errors, this);
    m_maxLoads = new MaxLoadsGroup({figures, [this] { return m_averageHeat->hotWaterFactor(); }}, errors, this);
    m_annualFuel =
        new AnnualFuelGroup([this] { return m_averageHeat->totalAnnual(); }, figures, errors, this);
    m_print = new PrintGroup(this);

    // A total annual heat recomputed because a field was typed over reaches the fuel at once.
    connect(m_averageHeat, &AverageHeatGroup::totalAnnualRecomputed, m_annualFuel, &AnnualFuelGroup::calculate);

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

CalculationPanel::Outcome CalculationPanel::figures() const
{
    return {m_maxLoads->texts(), m_averageHeat->texts(), m_annualFuel->texts(), {}};
}

CalculationPanel::Outcome CalculationPanel::calculate()
{
    // A press that arrives while the calculation runs is dropped, as a timer tick would be.
    if (m_calculating)
        return figures();
    QScopedValueRollback guard(m_calculating, true);
    QList<CalculationError> failures;
    {
        const ErrorSink::Action action(m_errors);
        const qsizetype before = m_errors ? m_errors->errors().size() : 0;
        const RoomSummary rooms = m_roomPass ? m_roomPass() : RoomSummary();
        m_ventilationOn = rooms.ventilationOn;
        const QList<CalculationError> refused = checkInputs();
        for (const CalculationError &error : refused)
            if (m_errors)
                m_errors->report(error);
        // Figures from impossible inputs would only look right: the fields keep what they showed.
        if (refused.isEmpty()) {
            m_maxLoads->calculate(rooms);
            m_averageHeat->calculate(rooms);
            m_annualFuel->calculate();
        }
        if (refused.isEmpty())
            clearTypedOver();
        if (m_errors)
            failures = m_errors->errors().mid(before);
        m_calculated = true;
        setResultState(false, rooms.failed || !failures.isEmpty());
    }
    emit calculated();
    Outcome outcome = figures();
    outcome.failures = std::move(failures);
    return outcome;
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
    const InitialFigures figures = initialFigures();
    const double none = RangeRule::none;
    struct Check
    {
        RangeRule rule;
        double value;
        double other = 0.0; // the second value the failure names
    };
    const auto check = [](Quantity quantity, double low, bool lowIncluded, double high, bool highIncluded,
                          double value) {
        return Check{RangeRule{quantity, Bounds{low, lowIncluded, high, highIncluded}}, value};
    };
    QList<Check> checks = {
        check(Quantity::BoilerEfficiency, 0, false, 100, true, figures.boilerEfficiency.toReal()),
        check(Quantity::OwnNeeds, 0, true, 100, false, figures.ownNeeds.toReal()),
        check(Quantity::NetworkLosses, 0, true, 100, false, figures.networkLosses.toReal()),
        check(Quantity::HeatingDays, 0, true, 366, true, figures.heatingDays.toReal()),
    };
    if (m_averageHeat->hotWaterFactor().toReal() == 1.0) {
        const double heatingHotWaterDays = figures.heatingHotWaterDays.toReal();
        // Hot water runs on at most 365 days a year, the heating period's and the summer's
        // together: the failure names both.
        Check summerDays = check(Quantity::HotWaterSummerDays, 0, true, 365 - std::max(0.0, heatingHotWaterDays),
                                 true, figures.summerHotWaterDays.toReal());
        summerDays.other = heatingHotWaterDays;
        checks += {
            // The daily heat is spread over these hours: none at all would divide by zero.
            check(Quantity::HotWaterHours, 0, false, 24, true, figures.hotWaterHours.toReal()),
            check(Quantity::HotWaterHeatingDays, 0, true, 366, true, heatingHotWaterDays),
            summerDays,
            check(Quantity::HeatingColdWaterTemperature, -none, true, 55, false,
                  figures.heatingColdWaterTemperature.toReal()),
            check(Quantity::SummerColdWaterTemperature, -none, true, 55, false,
                  figures.summerColdWaterTemperature.toReal()),
            check(Quantity::People, 0, true, none, true, figures.people.toReal()),
            check(Quantity::DailyHotWaterNorm, 0, true, none, true, figures.dailyHotWaterNorm.toReal()),
            check(Quantity::HourlyHotWaterNorm, 0, true, none, true, figures.hourlyHotWaterNorm.toReal()),
        };
    }
    if (m_ventilationOn) {
        checks += {
            check(Quantity::VentilationHours, 0, true, 24, true, figures.ventilationHours.toReal()),
            check(Quantity::DaysOff, 0, true, figures.heatingDays.toReal(), true, figures.daysOff.toReal()),
        };
    }
    QList<CalculationError> refused;
    for (const Check &c : std::as_const(checks))
        if (const auto error = c.rule.check(c.value, c.other))
            refused.append(*error);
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
    if (check.boilers == 0)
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
