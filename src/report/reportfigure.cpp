/*
 * Turns doubles and typed inputs into the report's figures. ReportFigure picks the decimal places
 * and unit text for each ReportUnit, then hands the value to ReportNumber. ReportNumber keeps a
 * sign, a string of decimal digits and how many of them are whole. setValue, setValueOf or
 * setInput fill these: a plain decimal is read digit by digit, anything else goes through
 * numberChars or readNumber. round then changes the digits in decimal, and write lays them out
 * with grouping, a decimal comma and the caller's minus and space. A digit count of zero means
 * nothing to show, and round and write pass it through untouched.
 */
#include "reportfigure.h"

#include "calc/numbertext.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace {

constexpr QChar noBreakSpace(0x00A0);
constexpr QChar minusSign(0x2212);

} // namespace

int ReportFigure::decimals(ReportUnit unit)
{
    switch (unit) {
    case ReportUnit::KcalPerHour:
        return 0;
    case ReportUnit::GcalPerHour:
        return 4;
    case ReportUnit::Megawatt:
        return 3;
    case ReportUnit::ThousandM3PerYear:
        return 2;
    case ReportUnit::GcalPerYear:
    case ReportUnit::Kilowatt:
    case ReportUnit::GigajoulePerYear:
    case ReportUnit::CubicMetresPerHour:
    case ReportUnit::TonnesFuelPerYear:
        return 1;
    }
    // Reached only for a value outside the listed enumerators.
    return 0;
}

QString ReportFigure::unitText(ReportUnit unit)
{
    switch (unit) {
    case ReportUnit::KcalPerHour:
        return QStringLiteral("ккал/ч");
    case ReportUnit::GcalPerHour:
        return QStringLiteral("Гкал/ч");
    case ReportUnit::GcalPerYear:
        return QStringLiteral("Гкал/год");
    case ReportUnit::Kilowatt:
        return QStringLiteral("кВт");
    case ReportUnit::Megawatt:
        return QStringLiteral("МВт");
    case ReportUnit::GigajoulePerYear:
        return QStringLiteral("ГДж/год");
    case ReportUnit::CubicMetresPerHour:
        return QStringLiteral("м³/ч");
    case ReportUnit::ThousandM3PerYear:
        return QStringLiteral("тыс.\u00A0м³/год");
    case ReportUnit::TonnesFuelPerYear:
        return QStringLiteral("т\u00A0у.т./год");
    }
    return {};
}

QString ReportFigure::rounded(double value, int decimals)
{
    ReportNumber number;
    // An infinite value or NaN gives an empty string.
    if (!number.setValue(value))
        return QString();
    number.round(decimals);
    return number.toString();
}

QString ReportFigure::figure(double value, ReportUnit unit)
{
    return rounded(value, decimals(unit));
}

QString ReportFigure::withUnit(double value, ReportUnit unit)
{
    return figure(value, unit) + noBreakSpace + unitText(unit);
}

QString ReportFigure::input(QStringView text)
{
    ReportNumber number;
    // When the text is not a complete number, it is returned exactly as typed.
    return number.setInput(text) ? number.toString() : text.toString();
}

// A plain decimal: an optional sign, digits and at most one decimal separator ("." and, where
// `commaIsPoint`, ","), nothing else. Its digits become the shown figure directly when it has at
// most 15 significant digits: then the double read from it shows as the same digits again
// (numberText's 15 digits survive the round trip for every normal double, and a text this short
// cannot leave their range). Anything else is left to the full rule (false).
bool ReportNumber::readPlain(QStringView text, bool commaIsPoint)
{
    constexpr qsizetype longest = 40;
    const qsizetype size = text.size();
    // Texts longer than 40 characters are left to the full rule.
    if (size == 0 || size > longest)
        return false;
    const char16_t *const c = text.utf16();
    // A sign is accepted only as the first character.
    const qsizetype begin = c[0] == u'-' || c[0] == u'+' ? 1 : 0;
    qsizetype point = -1;
    for (qsizetype i = begin; i < size; ++i) {
        if (c[i] >= u'0' && c[i] <= u'9')
            continue;
        if (point < 0 && (c[i] == u'.' || (commaIsPoint && c[i] == u',')))
            point = i;
        else
            return false;
    }
    const qsizetype wholeEnd = point < 0 ? size : point;
    // Rejects a text with no digits on either side of the point. For example, "-" has begin 1 and
    // wholeEnd 1 with no point, so it is refused, while ".5" passes and gets the whole part "0".
    if (wholeEnd - begin == 0 && (point < 0 || point + 1 == size))
        return false; // no digit at all: "-", ".", "+,"

    // The whole part without its leading zeros ("0" for none), then the fraction without its
    // trailing ones.
    qsizetype wholeBegin = begin;
    while (wholeBegin < wholeEnd && c[wholeBegin] == u'0')
        ++wholeBegin;
    qsizetype fractionEnd = size;
    if (point >= 0)
        while (fractionEnd > point + 1 && c[fractionEnd - 1] == u'0')
            --fractionEnd;
    m_count = 0;
    if (wholeBegin == wholeEnd)
        m_digits[m_count++] = '0';
    for (qsizetype i = wholeBegin; i < wholeEnd; ++i)
        m_digits[m_count++] = char(c[i]);
    m_whole = m_count;
    for (qsizetype i = point + 1; point >= 0 && i < fractionEnd; ++i)
        m_digits[m_count++] = char(c[i]);

    // Significant digits are counted across the whole part and the fraction together. For
    // "0.0500", the digits are "005" with first 2 and last 2, which makes one significant digit.
    int first = 0;
    while (first < m_count && m_digits[first] == '0')
        ++first;
    // For "-0.00", every digit is zero, so the result is "0" with the sign dropped.
    if (first == m_count) { // zero, whatever its sign: "0"
        m_digits[0] = '0';
        m_whole = m_count = 1;
        m_negative = false;
        return true;
    }
    int last = m_count - 1;
    // Cannot run past the start, because some digit at or after `first` is not zero.
    while (m_digits[last] == '0')
        --last;
    if (last - first + 1 > 15)
        return false;
    m_negative = c[0] == u'-';
    return true;
}

// numberText's characters: an optional "-", the whole part, and "." with the fraction.
void ReportNumber::readShown(const char *chars, int size)
{
    m_negative = size > 0 && chars[0] == '-';
    m_count = 0;
    // -1 marks that no point has been seen yet; a text without one has all its digits whole.
    m_whole = -1;
    for (int i = m_negative ? 1 : 0; i < size; ++i) {
        if (chars[i] == '.')
            m_whole = m_count;
        else
            m_digits[m_count++] = chars[i];
    }
    if (m_whole < 0)
        m_whole = m_count;
}

bool ReportNumber::setValue(double value)
{
    if (!std::isfinite(value)) {
        m_whole = m_count = 0;
        m_negative = false;
        return false;
    }
    char shown[numberTextCapacity];
    readShown(shown, numberChars(value, shown));
    return true;
}

bool ReportNumber::setValueOf(QStringView text)
{
    // Only "." is taken as the decimal separator here, unlike in setInput.
    return readPlain(text, false) || setValue(readNumber(text));
}

bool ReportNumber::setInput(QStringView text)
{
    // Accepts "," as well as "." as the decimal separator.
    if (readPlain(text, true))
        return true;
    const QString trimmed = text.trimmed().toString();
    // Any text that classifyNumericInput rejects leaves nothing to show.
    if (classifyNumericInput(trimmed) != NumericInput::Valid) {
        m_whole = m_count = 0;
        m_negative = false;
        return false;
    }
    return setValue(readNumber(withDecimalPoint(trimmed)));
}

void ReportNumber::round(int decimals)
{
    if (m_count == 0)
        return;
    // For 0.00005 at 4 places, the digits are "000005" with m_whole 1, so wanted is 5. The sixth
    // digit '5' rounds up, and "00000" becomes "00001", which is written as 0,0001.
    const int wanted = m_whole + std::clamp(decimals, 0, 15);
    if (m_count < wanted) {
        std::fill(m_digits + m_count, m_digits + wanted, '0');
        m_count = wanted;
    } else if (m_count > wanted) {
        const bool up = m_digits[wanted] >= '5';
        m_count = wanted;
        if (up) {
            // Carry through the fraction and the whole part.
            int i = m_count - 1;
            for (; i >= 0 && m_digits[i] == '9'; --i)
                m_digits[i] = '0';
            if (i >= 0) {
                ++m_digits[i];
            } else {
                // Every digit carried past the front. For 9.96 at 1 place, "99" becomes "00", and
                // shifting in a '1' gives "100" with 2 whole digits, written as 10,0.
                std::memmove(m_digits + 1, m_digits, std::size_t(m_count));
                m_digits[0] = '1';
                ++m_whole;
                ++m_count;
            }
        }
    }
    // Rounding -0.004 to 2 places leaves only zeros, so no minus is written.
    if (std::all_of(m_digits, m_digits + m_count, [](char d) { return d == '0'; }))
        m_negative = false;
}

template <typename Char> int ReportNumber::write(Char *out, const Char *minus, int minusSize, Char space) const
{
    if (m_count == 0)
        return 0;
    Char *p = out;
    if (m_negative)
        p = std::copy_n(minus, minusSize, p);
    for (int i = 0; i < m_whole; ++i) {
        // Groups only whole parts longer than four digits. 1234 stays as it is, while for 619596
        // the space goes before index 3, giving "619 596".
        if (m_whole > 4 && i > 0 && (m_whole - i) % 3 == 0)
            *p++ = space;
        *p++ = Char(m_digits[i]);
    }
    if (m_count > m_whole) {
        *p++ = Char(',');
        for (int i = m_whole; i < m_count; ++i)
            *p++ = Char(m_digits[i]);
    }
    return int(p - out);
}

int ReportNumber::toBytes(char *out) const
{
    static constexpr char minus[] = "&#8722;";
    // Subtracting 1 leaves out the array's terminating null.
    return write<char>(out, minus, int(std::size(minus)) - 1, char(0xA0));
}

QString ReportNumber::toString() const
{
    char16_t chars[capacity];
    const char16_t minus = minusSign.unicode();
    const int size = write<char16_t>(chars, &minus, 1, noBreakSpace.unicode());
    return QString(reinterpret_cast<const QChar *>(chars), size);
}
