#pragma once

#include <QString>

#include <limits>

// What a failure is about: an input checked before computing, a room's cell, a load, a total over
// the rooms or a figure of the calculation tab. Each has the key tools read it by (the field's key
// in the project file, the figure's in the results) and words of its own in the messages.
enum class Quantity : unsigned char
{
    None, // a formula without a name: its failure is the parser's own message

    // The initial data, checked before the calculation.
    BoilerEfficiency,
    OwnNeeds,
    NetworkLosses,
    HeatingDays,
    HotWaterHours,
    HotWaterHeatingDays,
    HotWaterSummerDays, // the message also names the heating period's hot-water days (`other`)
    HeatingColdWaterTemperature,
    SummerColdWaterTemperature,
    People,
    DailyHotWaterNorm,
    HourlyHotWaterNorm,
    VentilationHours,
    DaysOff,
    SpecificHeatingCharacteristic, // the room fields' default, kept with the project
    ColdestMonthTemperature,       // printed in the report, not computed with
    SeasonalCoefficient,           // β
    PipeCoefficient,               // k_tp

    // The inputs every room's loads are computed with; when one fails, no room is computed.
    Correction,
    VentilationCharacteristic,
    HeatingDesignTemperature,     // t_o, what a room's temperature is compared with
    VentilationDesignTemperature, // t_v
    HeatingMeanTemperature,       // t_avg

    // A room's cells and loads.
    RoomVolume,
    RoomCharacteristic,
    RoomTemperature,
    HeatingLoad,
    VentilationLoad,

    // The sums of the rooms' loads.
    HeatingMaxTotal,
    VentilationMaxTotal,
    HeatingAverageTotal,
    VentilationAverageTotal,

    // The figures of the calculation tab.
    MaxHourlyHotWater,
    MaxHourlyTotal,
    MaxHourlyWithOwnNeeds,
    MaxHourlyGas,
    HeatingAnnual,
    VentilationAnnual,
    HotWaterSummer,
    HotWaterWinter,
    HotWaterAnnual,
    TotalAnnualHeat,
    AnnualHeatProduced,
    AnnualGas,
    AnnualConventionalFuel,

    // A boiler's cells, read once for the table, the check, the results and the report.
    BoilerPower,
    BoilerOwnEfficiency,
    BoilerCount,

    // The figures of the boiler check.
    InstalledPower,
    BoilerReserve,
    BoilerReservePercent,
    WithLargestOut,
    FullPowerGas,
};

// The key of the quantity ("boiler_efficiency", "volume", "annual.gas"); the sums of the rooms
// are all "rooms"; none for Quantity::None.
QString quantityKey(Quantity quantity);

// What went wrong, without words: the sentence is made from it where the failure is shown.
enum class FailureCode : unsigned char
{
    OutOfRange,       // `value` of `quantity` lies outside `bounds`
    AtOutdoor,        // a room as warm as the outdoor design temperature `against` (`other`): the
                      // load would divide by zero
    ColderThanOutdoor, // a room's temperature `value` below the outdoor design temperature `against`
                       // (`other`)
    NotAboveMean,     // a room's temperature `value` not above the heating period's mean `other`
    Overflow,         // `quantity` (a room's load, a sum, a figure) beyond the range of numbers
    DivisionByZero,   // the formula of the figure `quantity` divided by zero
    InvalidOperation, // the formula of the figure `quantity` gave no number (0 / 0)
    FormulaSyntax,      // a formula without a name could not be read; `position` tells where
    FormulaCalculation, // a formula without a name failed; `position` tells where
};

// The range a number must lie in. An infinite bound is none.
struct Bounds
{
    static constexpr double none = std::numeric_limits<double>::infinity();

    double low = -none;
    bool lowIncluded = true;
    double high = none;
    bool highIncluded = true;
    // A value other than 0 at least this far from 0: a smaller one is written with hundreds of
    // zeros wherever it is shown.
    double smallest = 0.0;
    bool whole = false; // a count: whole numbers only

    static Bounds above(double low) { return {low, false, none, true}; }
    static Bounds atLeast(double low) { return {low, true, none, true}; }

    bool contains(double value) const;
    bool operator==(const Bounds &) const = default;
};

// One failure of a calculation as a code with the quantity and the values involved.
struct Failure
{
    FailureCode code = FailureCode::OutOfRange;
    Quantity quantity = Quantity::None;
    double value = 0.0;                // the value that failed
    Bounds bounds;                     // OutOfRange: the range it missed
    Quantity against = Quantity::None; // AtOutdoor, ColderThanOutdoor: the temperature compared with
    double other = 0.0;                // that temperature, the mean, or the heating period's hot-water days
    int position = 0;                  // FormulaSyntax, FormulaCalculation: 1-based
    QString text;                      // OutOfRange: the text as typed where it is no number (`value`
                                       // NaN), such as a boiler's count "2 шт"

    // A value outside its range; `other` as the message of the quantity needs it.
    static Failure outOfRange(Quantity quantity, double value, const Bounds &bounds, double other = 0.0)
    {
        return {FailureCode::OutOfRange, quantity, value, bounds, Quantity::None, other, 0, {}};
    }
    // A text that should hold a number in `bounds` and holds none.
    static Failure notANumber(Quantity quantity, const QString &text, const Bounds &bounds)
    {
        return {FailureCode::OutOfRange, quantity, std::numeric_limits<double>::quiet_NaN(), bounds,
                Quantity::None, 0.0, 0, text};
    }
    // A room's temperature `value` against the temperature `against`, which is `other`.
    static Failure roomTemperature(FailureCode code, double value, Quantity against, double other)
    {
        return {code, Quantity::RoomTemperature, value, {}, against, other, 0, {}};
    }
    // A load, a sum or a figure that could not be computed.
    static Failure ofFigure(FailureCode code, Quantity quantity)
    {
        return {code, quantity, 0.0, {}, Quantity::None, 0.0, 0, {}};
    }
    // A formula without a name, by the position it failed at.
    static Failure ofFormula(FailureCode code, int position)
    {
        return {code, Quantity::None, 0.0, {}, Quantity::None, 0.0, position, {}};
    }

    bool operator==(const Failure &) const = default;
};
