#include "boilercheck.h"

#include "numbertext.h"

#include <algorithm>

BoilerCheck BoilerCheck::of(const QList<BoilerRow> &rows, double loadKcalPerHour, double fallbackEfficiency)
{
    constexpr double kilowattPerKcalPerHour = 0.001163;
    constexpr double gasKcalPerCubicMetre = 8000.0;
    BoilerCheck c;
    for (const BoilerRow &row : rows) {
        const std::int64_t count = readWholeNumber(row.count.trimmed());
        const double power = readNumber(row.power);
        if (count <= 0 || !(power > 0.0))
            continue;
        c.boilers += int(std::min<std::int64_t>(count, 1000000));
        c.installedKw += double(count) * power;
        c.largestKw = std::max(c.largestKw, power);
        const double own = readNumber(row.efficiency);
        const double efficiency = own > 0.0 ? own : fallbackEfficiency;
        if (efficiency > 0.0)
            c.fullPowerGas +=
                double(count) * power / kilowattPerKcalPerHour / (gasKcalPerCubicMetre * efficiency / 100.0);
    }
    c.loadKw = loadKcalPerHour * kilowattPerKcalPerHour;
    c.reserveKw = c.installedKw - c.loadKw;
    c.reservePercent = c.loadKw > 0.0 ? c.reserveKw / c.loadKw * 100.0 : 0.0;
    c.withLargestOutKw = c.installedKw - c.largestKw;
    c.enough = c.boilers > 0 && c.installedKw >= c.loadKw;
    c.enoughWithLargestOut = c.boilers > 1 && c.withLargestOutKw >= c.loadKw;
    return c;
}
