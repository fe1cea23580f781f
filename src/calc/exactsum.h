#pragma once

#include <span>
#include <vector>

// A sum of doubles without rounding errors: the partial sums are kept exactly (as a list of
// non-overlapping doubles) and rounded once, when the value is read, to the double nearest the
// true sum (ties to even). A thousand rooms of 0.00114036 Gcal/h add up to exactly 1.14036, where a
// running double sum drifts to 1.14035999999998.
class ExactSum
{
public:
    void add(double x);
    // The correctly rounded sum; infinite when the true sum lies beyond the range of double, NaN
    // once a non-finite item was added.
    double value() const;

    static double of(std::span<const double> items);

private:
    std::vector<double> m_partials; // exact: their sum is the sum so far
    double m_special = 0.0;         // sum of the infinite and NaN items, and of overflowed partials
};
