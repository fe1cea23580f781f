#include "numbertext.h"

#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

QString numberText(double value)
{
    if (value == 0.0)
        return QStringLiteral("0");
    if (!std::isfinite(value))
        return {};

    // Correctly rounded to 15 significant digits (the conversion works on the exact binary
    // value, so a tie can only arise where the double is exactly halfway, and it rounds to even).
    char buf[64];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    const std::string sci(buf, res.ptr);
    const auto ePos = sci.find('e');
    std::string digits;
    for (std::size_t i = 0; i < ePos; ++i)
        if (sci[i] != '.')
            digits += sci[i];
    const int exponent = std::stoi(sci.substr(ePos + 1));
    // Rounding can carry the very largest doubles past the range of double: 1.7976931348623157e308
    // would become 1.79769313486232e308, which reads back as infinity, and the next formula that
    // reads the field would fail. Those values keep the largest 15-digit decimal that is finite.
    if (exponent == std::numeric_limits<double>::max_exponent10) {
        double back;
        if (std::from_chars(sci.data(), sci.data() + sci.size(), back).ec == std::errc::result_out_of_range) {
            auto digit = digits.rbegin();
            for (; *digit == '0'; ++digit)
                *digit = '9';
            --*digit;
        }
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out;
    if (exponent < 0) {
        out = "0.";
        out.append(std::size_t(-exponent - 1), '0');
        out += digits;
    } else if (std::size_t(exponent) + 1 >= digits.size()) {
        out = digits;
        out.append(std::size_t(exponent) + 1 - digits.size(), '0');
    } else {
        out = digits.substr(0, std::size_t(exponent) + 1) + '.' + digits.substr(std::size_t(exponent) + 1);
    }
    if (value < 0)
        out.insert(out.begin(), '-');
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

double shownValue(double value)
{
    if (value == 0.0 || !std::isfinite(value))
        return 0.0; // "0" and "" both read as 0
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    double shown = 0.0;
    if (std::from_chars(buf, res.ptr, shown).ec != std::errc())
        return readNumber(numberText(value)); // rounded beyond the range of double: see numberText
    return shown;
}

std::int64_t readWholeNumber(QStringView text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Accumulate as a negative number so that the most negative value is reachable.
    constexpr std::int64_t minValue = std::numeric_limits<std::int64_t>::min();
    std::int64_t acc = 0;
    bool saturated = false;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        const int d = text[i].unicode() - u'0';
        if (saturated)
            continue;
        if (acc < (minValue + d) / 10) {
            saturated = true;
            acc = minValue;
        } else {
            acc = acc * 10 - d;
        }
    }
    if (negative)
        return acc;
    return acc == minValue ? std::numeric_limits<std::int64_t>::max() : -acc;
}

double readNumber(QStringView text)
{
    if (text.isEmpty())
        return 0.0;
    const bool negative = text.front() == u'-';

    // The digits scanned, without leading zeros, stand for digits · 10^scale. They are converted
    // once at the end, which gives the double nearest to the decimal number.
    QVarLengthArray<char, 64> digits;
    std::int64_t scale = 0;
    std::int64_t exponent = 0;
    bool inFraction = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            if (inFraction)
                --scale;
            if (!digits.isEmpty() || c != u'0')
                digits.append(char(c.unicode()));
        } else if (c == u'.') {
            if (inFraction)
                break;
            inFraction = true;
        } else if (c == u'e' || c == u'E') {
            exponent = readWholeNumber(text.mid(i + 1));
            break;
        }
    }
    if (digits.isEmpty())
        return negative ? -0.0 : 0.0;
    // Trailing zeros carry no value; dropping them keeps long inputs short.
    while (digits.back() == '0') {
        digits.removeLast();
        ++scale;
    }

    // Beyond ±100000 decades the result is infinite or zero whatever the digits; clamping the
    // exponent first keeps the arithmetic far from overflow.
    scale += std::clamp<std::int64_t>(exponent, -1'000'000'000, 1'000'000'000);
    const std::int64_t magnitude = scale + digits.size();
    double result;
    if (magnitude > 100000) {
        result = std::numeric_limits<double>::infinity();
    } else if (magnitude < -100000) {
        result = 0.0;
    } else {
        char suffix[24] = {'e'};
        const auto end = std::to_chars(suffix + 1, suffix + sizeof suffix, scale).ptr;
        digits.append(suffix, end - suffix);
        result = 0.0;
        const auto res = std::from_chars(digits.data(), digits.data() + digits.size(), result);
        if (res.ec == std::errc::result_out_of_range)
            result = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -result : result;
}

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool isValidNumber(QStringView t)
{
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    qsizetype digits = 0;
    while (i < n && isDigit(t[i])) {
        ++i;
        ++digits;
    }
    if (i < n && (t[i] == u'.' || t[i] == u',')) {
        ++i;
        qsizetype fractionDigits = 0;
        while (i < n && isDigit(t[i])) {
            ++i;
            ++fractionDigits;
        }
        if (digits == 0 && fractionDigits == 0)
            return false;
    } else if (digits == 0) {
        return false;
    }
    while (i < n && isBlank(t[i]))
        ++i;
    if (i == n)
        return true;
    if (t[i].toLower() != u'e')
        return false;
    ++i;
    while (i < n && isBlank(t[i]))
        ++i;
    if (i < n && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    while (i < n && isBlank(t[i]))
        ++i;
    qsizetype expDigits = 0;
    while (i < n && isDigit(t[i])) {
        ++i;
        ++expDigits;
    }
    return expDigits > 0 && i == n;
}

} // namespace

NumericInput classifyNumericInput(QStringView text)
{
    if (isValidNumber(text))
        return NumericInput::Valid;
    if (isValidNumber(text.toString() + u'0'))
        return NumericInput::Unfinished;
    return NumericInput::Invalid;
}

QString withDecimalPoint(QStringView text)
{
    QString result = text.toString();
    result.replace(u',', u'.');
    return result;
}
