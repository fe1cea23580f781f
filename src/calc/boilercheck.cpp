/*
 * Reads the boiler table's typed cells as numbers and checks the installed boilers against the
 * maximum load. read checks one row cell by cell, in the order power, own efficiency, count, and
 * stops at the first cell that fails, naming the boiler. rowFailures runs read over every row
 * without keeping the readings. of reads the rows in order, stops at the first bad one, and sums
 * the count, power and full-power gas. It then works out the reserve figures and judges nothing
 * when a figure cannot be written as a number.
 */
#include "boilercheck.h"

#include "numbertext.h"
#include "plausibleranges.h"

#include <algorithm>
#include <cmath>

namespace {

// A cell that must hold a complete number, blanks around it aside ("2 шт" and "около 90" hold
// none); none where it does not.
std::optional<double> completeNumber(const QString &text)
{
    // Blanks are stripped before the text is classified, so " 90 " passes. Only a text classified
    // Valid is read, and it goes through withDecimalPoint first.
    const QString trimmed = text.trimmed();
    if (classifyNumericInput(trimmed) != NumericInput::Valid)
        return std::nullopt;
    return readNumber(withDecimalPoint(trimmed));
}

} // namespace

std::optional<CalculationError> BoilerCheck::read(const BoilerRow &row, int index, BoilerReading *reading)
{
    // A boiler failure carries room -1 and the boiler's type where a room name would go, with
    // `boiler` set, so its text names boiler index + 1.
    const auto fail = [&](const Failure &failure) {
        CalculationError error{-1, row.type, failure};
        error.boiler = index;
        return std::optional<CalculationError>(error);
    };
    // The power cell holds the number text of its field (empty while it was unfinished: 0).
    const double power = readNumber(row.power);
    const Bounds powerBounds = PlausibleRanges::of(Quantity::BoilerPower);
    if (!powerBounds.contains(power))
        return fail(Failure::outOfRange(Quantity::BoilerPower, power, powerBounds));

    // An empty efficiency cell leaves 0, which of() takes to mean that the row burns at the boiler
    // house's efficiency.
    double efficiency = 0.0;
    if (!row.efficiency.trimmed().isEmpty()) {
        const Bounds bounds = PlausibleRanges::of(Quantity::BoilerOwnEfficiency);
        const std::optional<double> own = completeNumber(row.efficiency);
        if (!own)
            return fail(Failure::notANumber(Quantity::BoilerOwnEfficiency, row.efficiency, bounds));
        if (!bounds.contains(*own))
            return fail(Failure::outOfRange(Quantity::BoilerOwnEfficiency, *own, bounds));
        efficiency = *own;
    }

    const Bounds countBounds = PlausibleRanges::of(Quantity::BoilerCount);
    const std::optional<double> count = completeNumber(row.count);
    if (!count)
        return fail(Failure::notANumber(Quantity::BoilerCount, row.count, countBounds));
    if (!countBounds.contains(*count))
        return fail(Failure::outOfRange(Quantity::BoilerCount, *count, countBounds));

    // Nothing is written to `reading` when a cell fails. A null pointer only checks the row, as
    // rowFailures uses it.
    if (reading)
        *reading = {power, efficiency, int(*count)};
    return std::nullopt;
}

QList<CalculationError> BoilerCheck::rowFailures(const QList<BoilerRow> &rows)
{
    QList<CalculationError> failures;
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (auto failure = read(rows[i], int(i), nullptr))
            failures.append(std::move(*failure));
    return failures;
}

BoilerCheck BoilerCheck::of(const QList<BoilerRow> &rows, double loadKcalPerHour, double fallbackEfficiency)
{
    constexpr double kilowattPerKcalPerHour = 0.001163;
    constexpr double gasKcalPerCubicMetre = 8000.0;
    BoilerCheck c;
    // The count is summed in 64 bits and clamped to int below, so many rows with large counts
    // cannot overflow it.
    qint64 boilers = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        BoilerReading row;
        if (auto failure = read(rows[i], int(i), &row)) {
            c.failure = std::move(failure);
            return c;
        }
        boilers += row.count;
        c.installedKw += row.count * row.power;
        c.largestKw = std::max(c.largestKw, row.power);
        // Example: 2 boilers of 100 кВт at 90 % give 200 / 0.001163 ≈ 171 969 kcal/h, over 8000 ×
        // 0.9 = 7200 kcal per м³, which is about 23.9 м³/ч. When neither the row's efficiency nor
        // the fallback is above 0, the row adds no gas.
        const double efficiency = row.efficiency > 0.0 ? row.efficiency : fallbackEfficiency;
        if (efficiency > 0.0)
            c.fullPowerGas +=
                row.count * row.power / kilowattPerKcalPerHour / (gasKcalPerCubicMetre * efficiency / 100.0);
    }
    c.boilers = int(std::min<qint64>(boilers, std::numeric_limits<int>::max()));
    c.loadKw = loadKcalPerHour * kilowattPerKcalPerHour;
    c.reserveKw = c.installedKw - c.loadKw;
    // Example: 200 кВт installed against a 150 кВт load gives a reserve of 50 кВт, 33.3 % of the
    // load.
    c.reservePercent = c.loadKw > 0.0 ? c.reserveKw / c.loadKw * 100.0 : 0.0;
    c.withLargestOutKw = c.installedKw - c.largestKw;

    // Every figure the check shows is written as a number, or the check says nothing.
    for (const auto &[quantity, figure] : {std::pair{Quantity::InstalledPower, c.installedKw},
                                           {Quantity::BoilerReserve, c.reserveKw},
                                           {Quantity::BoilerReservePercent, c.reservePercent},
                                           {Quantity::WithLargestOut, c.withLargestOutKw},
                                           {Quantity::FullPowerGas, c.fullPowerGas}}) {
        // The first figure that cannot be written wins. Its error has room -1 and an empty name,
        // so its message ends with the boilers-not-checked clause.
        if (!PlausibleRanges::printable(figure)) {
            c.failure = CalculationError{-1, QString(),
                                         Failure::outOfRange(quantity, figure, PlausibleRanges::printableBounds())};
            return c;
        }
    }
    // With no boiler there is nothing installed to judge, and with a single boiler, taking the
    // largest out leaves none.
    c.enough = c.boilers > 0 && c.installedKw >= c.loadKw;
    c.enoughWithLargestOut = c.boilers > 1 && c.withLargestOutKw >= c.loadKw;
    return c;
}
