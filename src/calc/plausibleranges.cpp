#include "plausibleranges.h"

#include <cmath>

namespace PlausibleRanges {

namespace {

constexpr double none = Bounds::none;

Bounds range(double low, bool lowIncluded, double high, bool highIncluded)
{
    Bounds b{low, lowIncluded, high, highIncluded};
    b.smallest = smallestInput;
    return b;
}
Bounds closed(double low, double high)
{
    return range(low, true, high, true);
}

// The outdoor climate the catalogue spans, from -60 °C design temperatures to warm winters, with
// room to spare at both ends for a settlement typed in by hand.
constexpr double coldestOutdoor = -70.0;
constexpr double warmestOutdoor = 45.0;
// Coefficients, characteristics and norms: what the norms tabulate is a few units at most.
constexpr double largestCoefficient = 10.0;

} // namespace

Bounds of(Quantity quantity)
{
    switch (quantity) {
    // The boiler house.
    case Quantity::BoilerEfficiency:
    case Quantity::BoilerOwnEfficiency:
        return range(0.0, false, 100.0, true);
    case Quantity::OwnNeeds:
    case Quantity::NetworkLosses:
        return range(0.0, true, 100.0, false);
    case Quantity::BoilerPower: // кВт; the largest hot-water boilers give about 200 MW
        return range(0.0, false, 1000000.0, true);
    case Quantity::BoilerCount: {
        Bounds b = closed(1.0, largestBoilerCount);
        b.whole = true;
        return b;
    }

    // The climate.
    case Quantity::HeatingDesignTemperature:
    case Quantity::VentilationDesignTemperature:
    case Quantity::HeatingMeanTemperature:
    case Quantity::ColdestMonthTemperature:
        return closed(coldestOutdoor, warmestOutdoor);
    case Quantity::HeatingDays:
        return closed(0.0, 366.0);
    // Hot water runs on at most 365 days a year, the heating period's and the summer's together.
    case Quantity::HotWaterHeatingDays:
    case Quantity::HotWaterSummerDays: // 365 less the heating period's days, where it is checked
        return closed(0.0, 365.0);
    case Quantity::DaysOff: // at most the heating period's days, where it is checked
        return closed(0.0, 366.0);

    // The loads' coefficients.
    case Quantity::Correction:
        return range(0.0, false, largestCoefficient, true);
    case Quantity::SpecificHeatingCharacteristic:
    case Quantity::VentilationCharacteristic:
    case Quantity::RoomCharacteristic:
    case Quantity::SeasonalCoefficient:
    case Quantity::PipeCoefficient:
        return closed(0.0, largestCoefficient);

    // Hot water: the daily heat is spread over its hours, none at all would divide by zero; the
    // tap water is above freezing and below the hot water's 55 °C.
    case Quantity::HotWaterHours:
        return range(0.0, false, 24.0, true);
    case Quantity::VentilationHours:
        return closed(0.0, 24.0);
    case Quantity::HeatingColdWaterTemperature:
    case Quantity::SummerColdWaterTemperature:
        return range(0.0, false, 55.0, false);
    case Quantity::DailyHotWaterNorm:
    case Quantity::HourlyHotWaterNorm: // litres per consumer: the norms give a few hundred
        return closed(0.0, 10000.0);
    case Quantity::People:
        return closed(0.0, 10000000.0);

    // A room: the largest buildings under one roof hold about 14 million m³.
    case Quantity::RoomVolume:
        return range(0.0, false, 100000000.0, true);
    case Quantity::RoomTemperature:
        return closed(coldestOutdoor, 100.0);

    default:
        return Bounds{-none, true, none, true};
    }
}

bool printable(double value)
{
    return std::isfinite(value) && std::abs(value) < printableLimit;
}

Bounds printableBounds()
{
    return Bounds{-printableLimit, false, printableLimit, false};
}

} // namespace PlausibleRanges
