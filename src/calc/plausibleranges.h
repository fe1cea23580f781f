#pragma once

#include "rangerule.h"

// The ranges every number a project holds must lie in for the calculation to take it: the initial
// data, a room's cells and a boiler's. Wider than any real boiler house needs, narrow enough that
// no figure made from them runs out of the digits the window and the report write. One table,
// keyed by the quantity, that the checks before the calculation consult.
namespace PlausibleRanges {

// A figure is written as a plain number with at most 15 significant digits: from here on its
// whole part alone would need more digits than that.
inline constexpr double printableLimit = 1e15;
// An input other than 0 lies at least this far from 0, so that it is written in a few digits.
inline constexpr double smallestInput = 1e-9;

// How many boilers one row may count, and how many rows the gas-equipment table may hold.
inline constexpr int largestBoilerCount = 1000;
inline constexpr int largestBoilerRows = 10000;

// The range of an input; everything (Bounds{}) for a quantity the table does not hold, such as a
// figure of the calculation.
Bounds of(Quantity quantity);
inline RangeRule rule(Quantity quantity)
{
    return RangeRule{quantity, of(quantity)};
}

// Whether a figure can be written as a number: finite and less than printableLimit in magnitude.
bool printable(double value);
// The range of printable figures, for the failure of one that is not.
Bounds printableBounds();

} // namespace PlausibleRanges
