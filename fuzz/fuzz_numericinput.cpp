// The numeric input rule on arbitrary text: the three answers are consistent with each other, a
// valid text has a defined value, an unfinished one becomes valid with a "0" appended (or, after a
// trailing blank, with an exponent "e0"), and a valid text without blanks reads by the lenient rule
// to the number it spells (checked through strtod).

#include "fuzzinput.h"

#include "calc/numbertext.h"

#include <cmath>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = latin1Text(data, size);
    const NumericInput kind = classifyNumericInput(text);
    const NumericInput completed = classifyNumericInput(text + u'0');

    switch (kind) {
    case NumericInput::Valid: {
        // A decimal comma is the point: the fields store it as "." before anything reads the text.
        QString dotted = text;
        dotted.replace(u',', u'.');
        const double value = readNumber(dotted);
        FUZZ_CHECK(!std::isnan(value), "text: %s", qPrintable(text));
        FUZZ_CHECK(!text.isEmpty(), "the empty text is not a number");
        // Blanks are allowed before and inside the exponent, where the lenient reading stops at
        // them; without blanks the field's value is the number as written.
        if (!text.contains(u' ') && !text.contains(u'\t')) {
            const std::string latin1 = dotted.toStdString();
            const double expected = std::strtod(latin1.c_str(), nullptr);
            FUZZ_CHECK(value == expected, "text: %s value: %.17g expected: %.17g", latin1.c_str(), value,
                       expected);
        }
        break;
    }
    case NumericInput::Unfinished: {
        // A blank stands only before an exponent: "5 " is on its way to "5 e3".
        const bool trailingBlank = text.endsWith(u' ') || text.endsWith(u'\t');
        FUZZ_CHECK(completed == NumericInput::Valid ||
                       (trailingBlank && classifyNumericInput(text + QStringLiteral("e0")) == NumericInput::Valid),
                   "text: %s", qPrintable(text));
        break;
    }
    case NumericInput::Invalid:
        FUZZ_CHECK(completed != NumericInput::Valid, "text: %s", qPrintable(text));
        break;
    }
    return 0;
}
