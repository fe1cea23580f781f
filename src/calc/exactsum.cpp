#include "exactsum.h"

#include <cmath>
#include <limits>

// Shewchuk's algorithm: every addition of two doubles is split into the rounded sum and its
// exact rounding error, and only non-zero errors are kept.
void ExactSum::add(double x)
{
    if (!std::isfinite(x)) {
        m_special += x;
        return;
    }
    std::size_t kept = 0;
    for (double y : m_partials) {
        if (std::fabs(x) < std::fabs(y))
            std::swap(x, y);
        const double hi = x + y;
        if (!std::isfinite(hi)) {
            // The true sum may still come back into range, but not through these partials; the
            // sum is reported as beyond the range of double, with the sign of the overflow.
            m_special += hi;
            m_partials.clear();
            return;
        }
        const double lo = y - (hi - x);
        if (lo != 0.0)
            m_partials[kept++] = lo;
        x = hi;
    }
    m_partials.resize(kept);
    m_partials.push_back(x);
}

double ExactSum::value() const
{
    if (m_special != 0.0 || std::isnan(m_special))
        return m_special;
    if (m_partials.empty())
        return 0.0;
    // Add the partials from the largest down until the sum becomes inexact; then correct the
    // last rounding when it was a tie that the remaining partials decide.
    std::size_t n = m_partials.size();
    double hi = m_partials[--n];
    double lo = 0.0;
    while (n > 0) {
        const double x = hi;
        const double y = m_partials[--n];
        hi = x + y;
        const double yr = hi - x;
        lo = y - yr;
        if (lo != 0.0)
            break;
    }
    if (n > 0 && ((lo < 0.0 && m_partials[n - 1] < 0.0) || (lo > 0.0 && m_partials[n - 1] > 0.0))) {
        const double y = lo * 2.0;
        const double x = hi + y;
        const double yr = x - hi;
        if (y == yr)
            hi = x;
    }
    return hi;
}

double ExactSum::of(std::span<const double> items)
{
    ExactSum sum;
    for (double item : items)
        sum.add(item);
    return sum.value();
}
