/*
 * Converts a Value to the kind a reader asks for by switching on the variant's active alternative.
 * None and error markers give 0, 0.0 or an empty text.
 */
#include "value.h"

#include "numbertext.h"

#include <cmath>
#include <limits>

Value::ErrorKind Value::errorKind() const
{
    // A value that is not an error marker reports Calculation.
    const auto *kind = std::get_if<ErrorKind>(&m_data);
    return kind ? *kind : ErrorKind::Calculation;
}

double Value::toReal() const
{
    switch (kind()) {
    case Kind::Integer:
        return double(std::get<std::int64_t>(m_data));
    case Kind::Real:
        return std::get<double>(m_data);
    case Kind::Text:
        return readNumber(std::get<QString>(m_data));
    case Kind::None:
    case Kind::Error:
        break;
    }
    return 0.0;
}

QString Value::toText() const
{
    switch (kind()) {
    case Kind::Integer:
        return QString::number(std::get<std::int64_t>(m_data));
    case Kind::Real:
        return numberText(std::get<double>(m_data));
    case Kind::Text:
        return std::get<QString>(m_data);
    case Kind::None:
    case Kind::Error:
        break;
    }
    return {};
}

std::int64_t Value::toInteger() const
{
    switch (kind()) {
    case Kind::Integer:
        return std::get<std::int64_t>(m_data);
    case Kind::Real: {
        const double v = std::get<double>(m_data);
        // NaN has no whole number, so it reads as 0.
        if (std::isnan(v))
            return 0;
        // This constant rounds to 2^63 as a double, so any real at or above it would overflow and
        // is clamped to the largest int64; at or below -2^63 gives the smallest.
        constexpr double limit = 9223372036854775807.0;
        if (v >= limit)
            return std::numeric_limits<std::int64_t>::max();
        if (v <= -limit)
            return std::numeric_limits<std::int64_t>::min();
        // For example 2.5 gives 2 and 3.5 gives 4.
        return std::int64_t(std::nearbyint(v)); // default rounding mode: ties to even
    }
    case Kind::Text:
        return readWholeNumber(std::get<QString>(m_data));
    case Kind::None:
    case Kind::Error:
        break;
    }
    return 0;
}
