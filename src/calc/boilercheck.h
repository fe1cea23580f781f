#pragma once

#include "errorsink.h"

#include <QList>
#include <QString>

#include <optional>

// The first check a gas supplier and an expert make: do the installed boilers cover the maximum
// load the boiler house produces, and do they still cover it with the largest boiler out?
struct BoilerRow
{
    QString type;
    QString power;      // кВт per boiler, as typed
    QString efficiency; // %, as typed; empty: the boiler house's
    QString count;      // as typed
};

// A boiler row as numbers: the one reading the table's check, the results and the report share.
struct BoilerReading
{
    double power = 0.0;      // кВт per boiler
    double efficiency = 0.0; // %, the row's own; 0 where it has none and burns at the boiler house's
    int count = 0;
};

struct BoilerCheck
{
    int boilers = 0;               // boilers in all rows
    double installedKw = 0.0;      // Σ count × power
    double largestKw = 0.0;        // the most powerful single boiler
    double loadKw = 0.0;           // the maximum hourly load produced
    double reserveKw = 0.0;        // installed − load; negative when the boilers fall short
    double reservePercent = 0.0;   // of the load; 0 without a load
    double withLargestOutKw = 0.0; // installed − largest, meaningful with more than one boiler
    bool enough = false;           // installed ≥ load
    bool enoughWithLargestOut = false;
    // Natural gas the installed boilers burn at full power, м³/ч: each row at its own efficiency,
    // or at `fallbackEfficiency` where it has none.
    double fullPowerGas = 0.0;
    // Why the boilers could not be checked: the first row with a cell outside its range, or the
    // first figure too large to be written. With one, the figures mean nothing and neither
    // `enough` is set.
    std::optional<CalculationError> failure;

    bool checked() const { return !failure && boilers > 0; }

    static BoilerCheck of(const QList<BoilerRow> &rows, double loadKcalPerHour, double fallbackEfficiency);

    // Row `index` read: its power above 0, its own efficiency empty or a percentage above 0, its
    // count a whole number from 1 on, each within PlausibleRanges; the failure of the first cell
    // that is not, naming the boiler.
    static std::optional<CalculationError> read(const BoilerRow &row, int index, BoilerReading *reading);
    // The failures of every row, a row at most one, in the table's order.
    static QList<CalculationError> rowFailures(const QList<BoilerRow> &rows);
};
