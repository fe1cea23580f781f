/*
 * Turns a value outside a rule's bounds into a failure naming its field.
 */
#include "rangerule.h"

std::optional<CalculationError> RangeRule::check(double value, double other) const
{
    if (accepts(value))
        return std::nullopt;
    return CalculationError{-1, QString(), Failure::outOfRange(quantity, value, bounds, other)};
}
