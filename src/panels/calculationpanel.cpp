/*
 * Drives the calculation tab, turning the room pass, the initial figures and the boiler list into
 * the result fields of three groups. Every computation goes through run(): a press runs the room
 * pass and the input checks first, while an edit of a result field recomputes only from that
 * field, with every field typed over since the last press held fixed. show() writes the figures
 * and keeps m_results matching what the fields display, and heatBalance() and the boiler check
 * read them from there. The m_running flag tells writes made by a run apart from user overtypes,
 * and setResultState() keeps the current/out-of-date/failed state.
 */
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

// The groups are created before any connection because resultFields() reads them.
CalculationPanel::CalculationPanel(InitialFiguresSource initialFigures, ErrorSink *errors, QObject *parent)
    : Panel(CalculationTab, parent), m_initialFigures(std::move(initialFigures)), m_errors(errors)
{
    m_averageHeat = new AverageHeatGroup(this);
    m_maxLoads = new MaxLoadsGroup(this);
    m_annualFuel = new AnnualFuelGroup(this);
    m_print = new PrintGroup(this);

    // A result field changed by anyone but a run of the calculation was typed over.
    for (TextField *field : resultFields())
        connect(field, &TextField::textChanged, this, [this, field] {
            // Writes made during a run (or by setHotWaterOn) happen with m_running set, so only
            // changes from outside recompute.
            if (!m_running)
                recalculateAfter(field);
        });

    // The print group's delayed request is forwarded unchanged as reportRequested.
    connect(m_print, &PrintGroup::printRequested, this, &CalculationPanel::reportRequested);
}

InitialFigures CalculationPanel::initialFigures() const
{
    // Without a source, every figure is a default-constructed Value.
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
    // The order here (max loads, then average heat, then annual fuel) is the same one
    // field(Figure) uses to number figures.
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
    // Failures are left empty here; run() fills them in.
    return {m_maxLoads->texts(), m_averageHeat->texts(), m_annualFuel->texts(), {}};
}

TextField *CalculationPanel::field(Figure figure) const
{
    const int k = int(figure);
    // Figures are numbered across the groups: for example k = RowCount + 7 skips the rows and the
    // seven average fields and lands on the annual group's field 0, TotalHeatField.
    if (k < MaxLoadsGroup::RowCount)
        return m_maxLoads->row(k);
    const int averages = int(MaxLoadsGroup::RowCount) + int(AverageHeatGroup::FieldCount);
    if (k < averages)
        return m_averageHeat->field(k - MaxLoadsGroup::RowCount);
    return m_annualFuel->field(k - averages);
}

std::optional<Figure> CalculationPanel::figureOf(const TextField *field) const
{
    // A linear search over every figure; a field that is no result field, or nullptr, gives
    // nullopt.
    for (int k = 0; k < figureCount; ++k)
        if (this->field(Figure(k)) == field)
            return Figure(k);
    return std::nullopt;
}

CalculationInputs CalculationPanel::calculationInputs(const RoomSummary &rooms) const
{
    const InitialFigures f = initialFigures();
    // Each entry carries both the number and the text the field holds.
    const auto entry = [](const Value &v) { return Entry::of(v.toReal(), v.toText()); };
    CalculationInputs in;
    in.heatingMaxText = rooms.heatingMax;
    in.ventilationMaxText = rooms.ventilationMax;
    in.heatingAverage = rooms.heatingAverage;
    in.ventilationAverage = rooms.ventilationAverage;
    in.ventilationOn = rooms.ventilationOn;
    // Hot water counts as on only when the factor is exactly 1.0, as setHotWaterFactor(true) sets
    // it.
    in.hotWaterOn = m_averageHeat->hotWaterFactor().toReal() == 1.0;
    in.summerColdWaterTemperature = entry(f.summerColdWaterTemperature);
    in.seasonalCoefficient = entry(f.seasonalCoefficient);
    in.summerHotWaterDays = entry(f.summerHotWaterDays);
    in.heatingHotWaterDays = entry(f.heatingHotWaterDays);
    in.hotWaterHours = entry(f.hotWaterHours);
    in.dailyHotWaterNorm = entry(f.dailyHotWaterNorm);
    in.hourlyHotWaterNorm = entry(f.hourlyHotWaterNorm);
    in.heatingColdWaterTemperature = entry(f.heatingColdWaterTemperature);
    in.people = entry(f.people);
    in.pipeCoefficient = entry(f.pipeCoefficient);
    in.daysOff = entry(f.daysOff);
    in.heatingDays = entry(f.heatingDays);
    in.ventilationHours = entry(f.ventilationHours);
    in.boilerEfficiency = entry(f.boilerEfficiency);
    in.ownNeeds = entry(f.ownNeeds);
    in.networkLosses = entry(f.networkLosses);
    return in;
}

// Writes the figures a run computed anew into their fields (never the one the user typed) and
// reports the failures. A figure that failed, or could not be computed, leaves its field as it was.
void CalculationPanel::show(CalculationResults results, std::optional<Figure> typed)
{
    for (int k = 0; k < figureCount; ++k) {
        const Figure f = Figure(k);
        FigureResult &result = results[f];
        // A figure this run did not recompute leaves its field alone, and if the run brought no
        // value for it, it keeps the previous one, so m_results still matches the field.
        if (!(results.refreshed & (1u << unsigned(k)))) {
            if (!result.hasValue())
                result.value = m_results[f].value; // what the field still shows
            continue;
        }
        // The figure the user is typing into is not written back, so their text stays as typed.
        if (typed && f == *typed)
            continue;
        TextField *target = field(f);
        // The rooms' maxima show as the room list wrote them.
        if (f == Figure::HeatingMax)
            target->setText(m_inputs.heatingMaxText);
        else if (f == Figure::VentilationMax)
            target->setText(m_inputs.ventilationMaxText);
        else
            target->setText(numberText(result.value));
    }
    // Failures of the calculation itself are reported with -1 and an empty string in place of the
    // other two parts.
    if (m_errors)
        for (const Failure &failure : std::as_const(results.failures))
            m_errors->report({-1, QString(), failure});
    // Replaced only after the loop, because the loop above still reads the previous m_results.
    m_results = std::move(results);
}

CalculationPanel::Outcome CalculationPanel::calculate()
{
    // A null field marks the run as a press.
    return run(nullptr);
}

CalculationPanel::Outcome CalculationPanel::recalculateAfter(const TextField *field)
{
    // A null field does not recompute and only returns the current texts.
    return field ? run(field) : figures();
}

// The one way figures are computed, for a press (`typed` null) and after an overtype.
CalculationPanel::Outcome CalculationPanel::run(const TextField *typed)
{
    // A press that arrives while the calculation runs is dropped, as a timer tick would be; the
    // fields a run writes are no overtypes.
    if (m_running)
        return figures();
    // Restores m_running to its previous value on every return, so the textChanged handler treats
    // later edits as overtypes again.
    QScopedValueRollback guard(m_running, true);
    const bool press = typed == nullptr;
    QList<CalculationError> failures;
    {
        // Held for the whole block, so it ends before calculated() is emitted below.
        const ErrorSink::Action action(m_errors);
        // The sink's length before the run: only errors appended after this index count as this
        // run's failures.
        const qsizetype before = m_errors ? m_errors->errors().size() : 0;
        QList<CalculationError> refused;
        bool roomsFailed = false;
        if (press) {
            // Without a room pass, the default summary is used: maxima "0", averages 0,
            // ventilation on, not failed.
            const RoomSummary rooms = m_roomPass ? m_roomPass() : RoomSummary();
            roomsFailed = rooms.failed;
            // Stored before checkInputs(), which checks the ventilation rules only while this is
            // true.
            m_ventilationOn = rooms.ventilationOn;
            refused = checkInputs();
            for (const CalculationError &error : std::as_const(refused))
                if (m_errors)
                    m_errors->report(error);
            // Kept so that later overtypes recompute from this press's rooms rather than running
            // the pass again.
            m_rooms = rooms;
        }
        // Figures from impossible inputs would only look right: the fields keep what they showed.
        if (refused.isEmpty()) {
            // After an overtype the figures follow from the rooms of the last press, the initial
            // data as they stand and every field typed over since.
            m_inputs = calculationInputs(m_rooms);
            // The overrides stay empty on a press, so every figure is computed.
            Overrides overrides;
            const std::optional<Figure> typedFigure = figureOf(typed);
            if (!press) {
                for (int k = 0; k < figureCount; ++k) {
                    const TextField *f = field(Figure(k));
                    // The typed field is included even if setTypedOver has not yet added it to
                    // m_typedOver.
                    if (f == typed || m_typedOver.contains(f))
                        overrides[std::size_t(k)] = readNumber(f->text());
                }
            }
            // An edit of a field that is not a result field cannot anchor a partial recomputation,
            // so it computes in full, skipping no field.
            if (press || !typedFigure) {
                show(::calculate(m_inputs, overrides), std::nullopt);
            } else {
                // The partial recomputation starts from the figures as shown and from which figure
                // changed.
                const Recalculation after{m_results, *typedFigure};
                show(::calculate(m_inputs, overrides, &after), typedFigure);
            }
        }
        // The boilers against the figures just made: a check figure too large to write fails too.
        if (press && refused.isEmpty() && m_errors)
            if (const auto failure = boilerCheck().failure)
                m_errors->report(*failure);
        // Only a press whose inputs passed clears the overtypes; a refused press leaves the
        // fields, and so their typed-over marks, as they were.
        if (press && refused.isEmpty())
            clearTypedOver();
        if (m_errors)
            failures = m_errors->errors().mid(before);
        if (press) {
            m_calculated = true;
            // A press always makes the state current; it counts as failed if the room pass failed
            // or anything was reported during this run.
            setResultState(false, roomsFailed || !failures.isEmpty());
        }
    }
    if (press)
        emit calculated();
    Outcome outcome = figures();
    // An overtype's outcome also carries its failures but does not change the result state.
    outcome.failures = std::move(failures);
    return outcome;
}

void CalculationPanel::setHotWaterOn(bool on)
{
    m_averageHeat->setHotWaterFactor(on);
    if (on)
        return;
    // These writes are no overtypes, so they must not start a recomputation.
    const QScopedValueRollback guard(m_running, true);
    for (Figure f : {Figure::HotWaterSummer, Figure::HotWaterWinter, Figure::HotWaterAnnual}) {
        field(f)->setText(QStringLiteral("0"));
        // Cleared so that the heat balance and the report do not use the old hot-water figures.
        m_results[f] = FigureResult();
    }
}

void CalculationPanel::markOutOfDate()
{
    // Before the first calculation there is nothing to go out of date; the failed flag is carried
    // over unchanged.
    if (m_calculated)
        setResultState(true, m_failed);
}

void CalculationPanel::forgetResults()
{
    clearTypedOver();
    m_results = CalculationResults();
    m_calculated = false;
    setResultState(false, false);
}

void CalculationPanel::setTypedOver(TextField *field)
{
    // A null field or a repeat does nothing, so typedOverChanged is emitted only when a field is
    // added.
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
    // The signal is emitted only when either flag actually changes.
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
        // The lower of the table's high bound and this one is used.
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
    // Rows of the boiler list that fail their own checks also refuse the calculation.
    refused += BoilerCheck::rowFailures(m_boilers ? m_boilers() : QList<BoilerRow>());
    return refused;
}

CalculationPanel::HeatBalance CalculationPanel::heatBalance() const
{
    const InitialFigures initial = initialFigures();
    // s and p are given both as numbers to the model and, below, as the texts the fields show.
    HeatBalance balance{::heatBalance(m_results, initial.ownNeeds.toReal(), initial.networkLosses.toReal()), {}, {}};
    balance.ownNeedsPercent = initial.ownNeeds.toText();
    balance.lossesPercent = initial.networkLosses.toText();
    return balance;
}

BoilerCheck CalculationPanel::boilerCheck() const
{
    const QList<BoilerRow> boilers = m_boilers ? m_boilers() : QList<BoilerRow>();
    // The load is the number read from the text shown in the total-with-own-needs row, so an
    // overtyped value there is what gets checked.
    return BoilerCheck::of(boilers, readNumber(m_maxLoads->row(MaxLoadsGroup::TotalWithOwnNeedsRow)->text()),
                           initialFigures().boilerEfficiency.toReal());
}

namespace {
// A power as the check line writes it: kW to one decimal, as an engineer reads it at a glance.
QString kilowatts(double kw)
{
    // For example 123.456 kW becomes 1234.56, rounds to 1235, and is written as 123.5 kW.
    return numberText(std::round(kw * 10.0) / 10.0) + QStringLiteral(" кВт");
}
} // namespace

QString CalculationPanel::boilerCheckText() const
{
    const BoilerCheck check = boilerCheck();
    // The cases are checked in order: a failure first, then no boilers, then too little power, and
    // only otherwise the reserve.
    if (check.failure)
        return QStringLiteral("Котлы не проверены: ") + check.failure->text();
    if (check.boilers == 0)
        return QStringLiteral("Котлы не заданы: установленная мощность не проверена");
    if (!check.enough)
        return QStringLiteral("Мощности котлов недостаточно: %1, нагрузка %2")
            .arg(kilowatts(check.installedKw), kilowatts(check.loadKw));
    QString line = QStringLiteral("Котлы %1, нагрузка %2, резерв %3")
                       .arg(kilowatts(check.installedKw), kilowatts(check.loadKw), kilowatts(check.reserveKw));
    // The reserve percentage is shown only when the load is positive.
    if (check.loadKw > 0.0)
        line += QStringLiteral(" (%1 %)").arg(numberText(std::round(check.reservePercent * 10.0) / 10.0));
    return line;
}

QString CalculationPanel::boilerCheckDetails() const
{
    const BoilerCheck check = boilerCheck();
    // Empty whenever the short line has no figures to expand on.
    if (!check.checked())
        return QString();
    QStringList lines;
    lines << QStringLiteral("Установленная мощность: %1, котлов: %2").arg(kilowatts(check.installedKw)).arg(check.boilers)
          << QStringLiteral("Максимальная нагрузка котельной (строка 5): %1").arg(kilowatts(check.loadKw));
    // The largest-boiler-out line needs at least two boilers.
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
    // Goes through the print group's delayed press; printNow() skips the delay.
    m_print->press();
}

void CalculationPanel::printNow()
{
    m_print->printNow();
}
