#pragma once

#include "calc/constants.h"
#include "calc/numbertext.h"

#include <QString>
#include <QStringView>

// How the report writes a figure: rounded for its unit, as a heat-supply engineer writes it
// (ккал/ч whole, Гкал/ч to four decimals and so on), with a decimal comma, the digits of a whole
// part longer than four grouped by threes with a no-break space, and "−" (U+2212) for minus.
//
// The figure is rounded from the text the window shows for it (the number text rule: at most 15
// significant digits), half away from zero, in decimal: 0.00005 Гкал/ч is 0.0001, however the
// double behind it falls. A total is rounded once, from its exact sum, never summed from rounded
// parts.
enum class ReportUnit
{
    KcalPerHour,        // ккал/ч, whole
    GcalPerHour,        // Гкал/ч, 4 decimals
    GcalPerYear,        // Гкал/год, 1
    Kilowatt,           // кВт, 1
    Megawatt,           // МВт, 3
    GigajoulePerYear,   // ГДж/год, 1
    CubicMetresPerHour, // м³/ч, 1
    ThousandM3PerYear,  // тыс. м³/год, 2
    TonnesFuelPerYear,  // т у.т./год, 1
};

namespace ReportFigure {

// Decimals kept for the unit.
int decimals(ReportUnit unit);
// The unit as the report writes it: "ккал/ч", "м³/ч", "т у.т./год" …
QString unitText(ReportUnit unit);

// `value` rounded to `decimals` places (0 to 15) and written as described above.
QString rounded(double value, int decimals);
// rounded() for the unit, without the unit.
QString figure(double value, ReportUnit unit);
// The figure followed by a no-break space and the unit: "619 596 ккал/ч".
QString withUnit(double value, ReportUnit unit);

// An input as it enters a formula: a complete number in full (no rounding), grouped and with a
// decimal comma and "−"; any other text unchanged.
QString input(QStringView text);

// Conversions of the report's second units.
using Constants::gigajoulePerGcal;
using Constants::kcalPerGcal;
using Constants::kilowattPerGcalPerHour;

} // namespace ReportFigure

// A figure or an input as the report writes it, made on its decimal digits rather than through
// texts: the one rule behind ReportFigure::input() and rounded(), which only make its text. The
// report's per-room lines write its bytes straight into the stream, with no QString made on the
// way; a plain decimal ("-30", "0,5", "619596.288") is read digit by digit, anything else
// (exponents, blanks, more than 15 significant digits) through the number a field reads.
class ReportNumber
{
public:
    // Room for the bytes or characters of any figure.
    static constexpr int capacity = 2 * numberTextCapacity;

    // ReportFigure::input(text): false where the text is no complete number (or none a double
    // holds), which the report shows as typed.
    bool setInput(QStringView text);
    // The value as the window shows it (numberText); false, and nothing to show, for an infinite
    // value or NaN.
    bool setValue(double value);
    // setValue(readNumber(text)).
    bool setValueOf(QStringView text);

    // Rounded to `decimals` places (0 to 15) as ReportFigure::rounded() does: half away from zero
    // on the digits shown, trailing zeros kept, no minus left on a zero.
    void round(int decimals);

    bool isNegative() const { return m_negative; }
    // The figure in code page 1251, as the report's stream writes its characters: the no-break
    // space as byte 0xA0, "−" as "&#8722;". Writes at most `capacity` bytes; returns how many.
    int toBytes(char *out) const;
    QString toString() const;

private:
    bool readPlain(QStringView text, bool commaIsPoint);
    void readShown(const char *chars, int size);
    template <typename Char> int write(Char *out, const Char *minus, int minusSize, Char space) const;

    char m_digits[numberTextCapacity + 16]; // the whole part and then the fraction
    int m_whole = 0;                        // digits before the decimal separator
    int m_count = 0;                        // all digits; none when there is nothing to show
    bool m_negative = false;
};
