#pragma once

#include "errorsink.h"

#include <QString>

#include <limits>
#include <optional>

// A range a number must lie in for a calculation with it to mean anything (an efficiency of 0, a
// day of 25 hours): checked before computing, so the failure names the field instead of a
// division that went wrong further on.
struct RangeRule
{
    static constexpr double none = std::numeric_limits<double>::infinity();

    QString key;  // the field's key, for tools that read the failures
    QString name; // how a message names the field ("КПД котла")
    QString unit; // written after the value ("%", "°C"), or empty
    double low = -none;
    bool lowIncluded = true;
    double high = none;
    bool highIncluded = true;

    bool accepts(double value) const;
    // "должно быть больше 0 и не больше 100"
    QString bounds() const;
    // The failure for a value outside the range, or none.
    std::optional<CalculationError> check(double value) const;
};

// "значение вне допустимых пределов: " and what follows.
QString outOfRangeMessage(const QString &what);
