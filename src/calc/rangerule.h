#pragma once

#include "errorsink.h"

#include <optional>

// A range a number must lie in for a calculation with it to mean anything (an efficiency of 0, a
// day of 25 hours): checked before computing, so the failure names the field instead of a
// division that went wrong further on.
struct RangeRule
{
    static constexpr double none = Bounds::none;

    Quantity quantity = Quantity::None; // the field, by which the failure names it
    Bounds bounds;

    bool accepts(double value) const { return bounds.contains(value); }
    // The failure for a value outside the range, or none. `other` is the second value its message
    // names, where it names one (Failure::other).
    std::optional<CalculationError> check(double value, double other = 0.0) const;
};
