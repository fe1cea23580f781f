#include "numbertext.h"

#include <QVarLengthArray>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

// The powers of ten that are exact in a double.
constexpr double exactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int maxExactPower = 22;

// value · 10^power with one rounding, for |power| up to maxExactPower.
double scaled(double value, int power)
{
    return power >= 0 ? value * exactPowersOfTen[power] : value / exactPowersOfTen[-power];
}

// The usual figure, from 1e-8 to 1e36, rounded to 15 significant digits the quick way: scaled by
// an exact power of ten into [1e14, 1e15) with a single rounding (at most 1/16 off, the scaled
// value being below 2^50), it lies so close to a whole number that this number is the correct
// rounding of the exact binary value. Values near a tie, and all others, are left to the full
// conversion (false).
bool roundQuickly(double magnitude, std::int64_t *digits, int *exponent)
{
    // The binary exponent from the bits (a subnormal's reads far below the range), and from it
    // floor(log10) give or take one (78913 / 2^18 is near log10(2)); the loop corrects it.
    const int binary = int((std::bit_cast<std::uint64_t>(magnitude) >> 52) & 0x7FF) - 1023;
    int e = (binary * 78913) >> 18;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (e < 14 - maxExactPower || e > 14 + maxExactPower)
            return false;
        const double y = scaled(magnitude, 14 - e);
        if (y >= 1e15) {
            ++e;
            continue;
        }
        if (y < 1e14) {
            --e;
            continue;
        }
        const double whole = std::nearbyint(y);
        if (std::fabs(y - whole) > 0.4)
            return false;
        *digits = std::int64_t(whole);
        *exponent = e;
        if (*digits == 1'000'000'000'000'000) { // 999999999999999.5 and above carry over
            *digits /= 10;
            ++*exponent;
        }
        return true;
    }
    return false;
}

// A number below 10^8 as eight digits, leading zeros included.
void eightDigits(std::uint32_t value, char *out)
{
    static constexpr char pairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    const std::uint32_t high = value / 10000;
    const std::uint32_t low = value % 10000;
    std::memcpy(out, pairs + 2 * (high / 100), 2);
    std::memcpy(out + 2, pairs + 2 * (high % 100), 2);
    std::memcpy(out + 4, pairs + 2 * (low / 100), 2);
    std::memcpy(out + 6, pairs + 2 * (low % 100), 2);
}

// The significant digits and decimal exponent of |value| rounded to at most 15 significant digits
// (ties to even), trailing zeros dropped: value ≈ 0.d1d2… · 10^(exponent + 1).
struct Decimal
{
    char digits[17];
    int count;
    int exponent; // of the first digit
};

// Scientific text "d[.ddd]e±xx" into digits and exponent.
void readScientific(const char *begin, const char *end, Decimal *out)
{
    out->count = 0;
    const char *p = begin;
    for (; p < end && *p != 'e'; ++p)
        if (*p != '.')
            out->digits[out->count++] = *p;
    ++p; // 'e'
    const bool negative = *p == '-';
    ++p;
    int exponent = 0;
    for (; p < end; ++p)
        exponent = exponent * 10 + (*p - '0');
    out->exponent = negative ? -exponent : exponent;
}

Decimal decimalOf(double magnitude)
{
    Decimal d;
    std::int64_t quick = 0;
    if (roundQuickly(magnitude, &quick, &d.exponent)) {
        // Two halves of eight digits (the first with a leading zero), two digits at a time.
        char sixteen[16];
        eightDigits(std::uint32_t(quick / 100'000'000), sixteen);
        eightDigits(std::uint32_t(quick % 100'000'000), sixteen + 8);
        std::memcpy(d.digits, sixteen + 1, 15);
        d.count = 15;
        while (d.count > 1 && d.digits[d.count - 1] == '0')
            --d.count;
        return d;
    }
    char buf[48];
    // The shortest text that reads back as the value. For a normal double, a shortest text of at
    // most 15 digits is also the value correctly rounded to 15 digits: the 15-digit grid is more
    // than ten times coarser than the spacing of doubles, so no other 15-digit decimal can lie as
    // close. Subnormals have fewer bits and take the long way.
    auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
    readScientific(buf, res.ptr, &d);
    if (d.count > 15 || magnitude < std::numeric_limits<double>::min()) {
        // Correctly rounded to 15 significant digits (the conversion works on the exact binary
        // value, so a tie can only arise where the double is exactly halfway, and it rounds to
        // even).
        res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 14);
        readScientific(buf, res.ptr, &d);
        // Rounding can carry the very largest doubles past the range of double:
        // 1.7976931348623157e308 would become 1.79769313486232e308, which reads back as infinity,
        // and the next formula that reads the field would fail. Those values keep the largest
        // 15-digit decimal that is finite.
        if (d.exponent == std::numeric_limits<double>::max_exponent10) {
            double back;
            if (std::from_chars(buf, res.ptr, back).ec == std::errc::result_out_of_range) {
                int i = d.count - 1;
                for (; d.digits[i] == '0'; --i)
                    d.digits[i] = '9';
                --d.digits[i];
            }
        }
    }
    while (d.count > 1 && d.digits[d.count - 1] == '0')
        --d.count;
    return d;
}

} // namespace

int numberChars(double value, char *out)
{
    if (value == 0.0) {
        out[0] = '0';
        return 1;
    }
    if (!std::isfinite(value))
        return 0;

    const Decimal d = decimalOf(std::fabs(value));
    char *p = out;
    if (value < 0)
        *p++ = '-';
    if (d.exponent < 0) {
        *p++ = '0';
        *p++ = '.';
        p = std::fill_n(p, -d.exponent - 1, '0');
        p = std::copy_n(d.digits, d.count, p);
    } else if (d.exponent + 1 >= d.count) {
        p = std::copy_n(d.digits, d.count, p);
        p = std::fill_n(p, d.exponent + 1 - d.count, '0');
    } else {
        p = std::copy_n(d.digits, d.exponent + 1, p);
        *p++ = '.';
        p = std::copy_n(d.digits + d.exponent + 1, d.count - d.exponent - 1, p);
    }
    return int(p - out);
}

QString numberText(double value)
{
    char buf[numberTextCapacity];
    return QString::fromLatin1(buf, numberChars(value, buf));
}

double shownValue(double value)
{
    if (value == 0.0 || !std::isfinite(value))
        return 0.0; // "0" and "" both read as 0
    std::int64_t quick = 0;
    int exponent = 0;
    // Fifteen digits and an exact power of ten: one correctly rounded operation gives the double
    // nearest to the decimal, as reading the text would.
    if (roundQuickly(std::fabs(value), &quick, &exponent)) {
        const double shown = scaled(double(quick), exponent - 14);
        return value < 0 ? -shown : shown;
    }
    char buf[48];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    // At most 15 digits already: the text shows the value itself (see decimalOf).
    int digits = int(std::find(buf, res.ptr, 'e') - buf) - (buf[0] == '-');
    if (digits > 1)
        --digits; // the point
    if (digits <= 15 && std::fabs(value) >= std::numeric_limits<double>::min())
        return value;
    res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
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
    } else if (digits.size() <= 15 && scale >= -maxExactPower && scale <= maxExactPower) {
        // Up to fifteen digits are a whole number a double holds exactly; scaled by an exact power
        // of ten with a single rounding, that is the double nearest to the decimal.
        std::int64_t whole = 0;
        for (const char digit : digits)
            whole = whole * 10 + (digit - '0');
        result = scaled(double(whole), int(scale));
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
    // Blanks stand only before an exponent: "5 " is on its way to "5 e3", not a number yet, as
    // " 5" is none at all.
    if (!text.isEmpty() && isBlank(text.back()))
        return isValidNumber(text.toString() + QStringLiteral("e0")) || isValidNumber(text.toString() + u'0')
                   ? NumericInput::Unfinished
                   : NumericInput::Invalid;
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
