// The number text rule on every bit pattern of a double: a finite value gives plain positional
// digits (no exponent, no "nan" or "inf", no trailing zeros) that the lenient reading turns back
// into the value rounded to 15 significant digits; a non-finite one gives the empty text.

#include "fuzzinput.h"

#include "calc/numbertext.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    double value;
    if (size != sizeof value)
        return -1; // not a double: keep out of the corpus
    std::memcpy(&value, data, sizeof value);

    const QString text = numberText(value);
    const QByteArray bytes = text.toLatin1();
    if (!std::isfinite(value)) {
        FUZZ_CHECK(text.isEmpty(), "non-finite %g gave \"%s\"", value, bytes.constData());
        return 0;
    }

    // Shape: [-]digits[.digits], no leading zeros but a single one before the point, no trailing
    // zeros after it.
    FUZZ_CHECK(!text.isEmpty(), "%.17g gave the empty text", value);
    qsizetype i = text.startsWith(u'-') ? 1 : 0;
    FUZZ_CHECK((i == 1) == (value < 0), "%.17g gave \"%s\"", value, bytes.constData());
    const qsizetype point = text.indexOf(u'.');
    for (qsizetype j = i; j < text.size(); ++j)
        FUZZ_CHECK((text[j] >= u'0' && text[j] <= u'9') || j == point, "%.17g gave \"%s\"", value,
                   bytes.constData());
    FUZZ_CHECK(point != i && point != text.size() - 1, "%.17g gave \"%s\"", value, bytes.constData());
    FUZZ_CHECK(text[i] != u'0' || text.size() == i + 1 || point == i + 1, "%.17g gave \"%s\"", value,
               bytes.constData());
    FUZZ_CHECK(point < 0 || !text.endsWith(u'0'), "%.17g gave \"%s\"", value, bytes.constData());

    // Read back: the double nearest to the value rounded to 15 significant digits. A 15-digit decimal
    // survives the trip through a double, so comparing those digits compares the decimals.
    char want[64], got[64];
    const double back = readNumber(text);
    *std::to_chars(want, want + sizeof want - 1, std::fabs(value), std::chars_format::scientific, 14).ptr = 0;
    *std::to_chars(got, got + sizeof got - 1, std::fabs(back), std::chars_format::scientific, 14).ptr = 0;
    // Only one 15-digit decimal lies beyond the largest double; values that round to it keep the
    // largest one below.
    if (std::isinf(std::strtod(want, nullptr)))
        std::strcpy(want, "1.79769313486231e+308");
    FUZZ_CHECK(value == 0.0 ? back == 0.0 : std::strcmp(want, got) == 0, "%s gave \"%s\" read back as %s",
               want, bytes.constData(), got);
    FUZZ_CHECK(std::fabs(back) == std::strtod(want, nullptr) &&
                   (value == 0.0 || std::signbit(back) == std::signbit(value)),
               "%s gave \"%s\" read back as %.17g", want, bytes.constData(), back);

    // The rule is symmetric in the sign.
    if (value != 0.0) {
        const QString negated = numberText(-value);
        FUZZ_CHECK(value < 0 ? u'-' + negated == text : u'-' + text == negated, "%s and its negation", want);
    }
    return 0;
}
