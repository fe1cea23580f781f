#include "heatingcorrection.h"

#include <array>
#include <cmath>

double heatingCorrectionFor(double t)
{
    // α at 0, −5, −10 … −55 °C.
    static constexpr std::array<double, 12> alpha = {2.05, 1.67, 1.45, 1.29, 1.17, 1.08,
                                                     1.00, 0.95, 0.90, 0.85, 0.82, 0.80};
    if (std::isnan(t))
        return alpha.front();
    const double steps = -t / 5.0; // rows below 0 °C
    if (steps <= 0.0)
        return alpha.front();
    if (steps >= double(alpha.size() - 1))
        return alpha.back();
    const auto row = std::size_t(steps);
    const double part = steps - double(row);
    const double value = alpha[row] + (alpha[row + 1] - alpha[row]) * part;
    // As the table is written: to the thousandth (−28 °C gives 1.032, not 1.0320000000000000).
    return std::round(value * 1000.0) / 1000.0;
}
