// Lenient number reading on arbitrary text: never undefined behaviour, never NaN, the sign only from
// a leading "-", and the value the nearest double to the decimal number the reading rule scans,
// checked against a plain re-reading through strtod.

#include "fuzzinput.h"

#include "calc/numbertext.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

// The scan of the reading rule, written as plainly as possible: whole digits, fraction digits up to
// a second ".", and the exponent after "e" read as a whole number; everything else is skipped.
double referenceReading(QStringView text)
{
    if (text.isEmpty())
        return 0.0;
    std::string whole, fraction;
    std::int64_t exponent = 0;
    bool inFraction = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9')
            (inFraction ? fraction : whole) += char(c.unicode());
        else if (c == u'.' && inFraction)
            break;
        else if (c == u'.')
            inFraction = true;
        else if (c == u'e' || c == u'E') {
            exponent = readWholeNumber(text.sliced(i + 1));
            break;
        }
    }
    const bool negative = text.front() == u'-';
    const std::string digits = whole + fraction;
    double value;
    if (digits.find_first_not_of('0') == std::string::npos) {
        value = 0.0;
    } else {
        // strtod takes any exponent text and rounds correctly; the huge ones saturate to inf or 0.
        const std::string decimal =
            (whole.empty() ? std::string("0") : whole) + '.' + fraction + 'e' + std::to_string(exponent);
        value = std::strtod(decimal.c_str(), nullptr);
    }
    return negative ? -value : value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = latin1Text(data, size);
    const double value = readNumber(text);

    FUZZ_CHECK(!std::isnan(value), "text: %s", qPrintable(text));
    if (!text.startsWith(u'-'))
        FUZZ_CHECK(!std::signbit(value), "text: %s value: %.17g", qPrintable(text), value);

    const double expected = referenceReading(text);
    FUZZ_CHECK(value == expected, "text: %s value: %.17g expected: %.17g", qPrintable(text), value, expected);

    // Reading a whole number saturates instead of overflowing (UBSan watches the arithmetic).
    (void)readWholeNumber(text);
    return 0;
}
