#include "rangerule.h"

#include "numbertext.h"

#include <cmath>

bool RangeRule::accepts(double value) const
{
    if (std::isnan(value))
        return false;
    const bool aboveLow = lowIncluded ? value >= low : value > low;
    const bool belowHigh = highIncluded ? value <= high : value < high;
    return aboveLow && belowHigh;
}

QString RangeRule::bounds() const
{
    const bool hasLow = std::isfinite(low);
    const bool hasHigh = std::isfinite(high);
    if (hasLow && hasHigh && lowIncluded && highIncluded)
        return QStringLiteral("должно быть от %1 до %2").arg(numberText(low), numberText(high));
    QStringList parts;
    if (hasLow)
        parts.append((lowIncluded ? QStringLiteral("не меньше ") : QStringLiteral("больше ")) +
                     numberText(low));
    if (hasHigh)
        parts.append((highIncluded ? QStringLiteral("не больше ") : QStringLiteral("меньше ")) +
                     numberText(high));
    return QStringLiteral("должно быть ") + parts.join(QStringLiteral(" и "));
}

std::optional<CalculationError> RangeRule::check(double value) const
{
    if (accepts(value))
        return std::nullopt;
    QString shown = numberText(value);
    if (!unit.isEmpty())
        shown += u' ' + unit;
    return CalculationError{-1, QString(), key,
                            outOfRangeMessage(name + u' ' + shown + QStringLiteral(", ") + bounds())};
}

QString outOfRangeMessage(const QString &what)
{
    return QStringLiteral("значение вне допустимых пределов: ") + what;
}
