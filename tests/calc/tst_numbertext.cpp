/*
 * Tests the number text helpers: numberText writes a double with at most fifteen significant
 * digits and no exponent, and readNumber reads text leniently back to the nearest double.
 * shownValue gives readNumber(numberText(x)) without building the text, and numberChars writes the
 * same text into a char buffer. readWholeNumber reads a saturating 64-bit integer, and
 * classifyNumericInput sorts typed input into valid, unfinished or invalid. A plain reference
 * built on printf is compared with numberText over a large seeded sample of doubles.
 */
#include "calc/numbertext.h"

#include <QTest>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>

namespace {

QString zeros(int n)
{
    // A run of n '0' characters, used to build the long expected texts.
    return QString(n, u'0');
}
QString exact(double v)
{
    return QString::number(v, 'g', 17);
}

// The rule written out the plain way: printf's correctly rounded 15 digits, laid out without an
// exponent and without trailing zeros.
QString plainNumberText(double value)
{
    // Zero of either sign is written as "0"; fabs below would otherwise keep only the magnitude.
    if (value == 0.0)
        return QStringLiteral("0");
    char sci[64];
    // "%.14e" writes one digit, a point and fourteen more, so fifteen significant digits rounded
    // by the C library, then the decimal exponent.
    std::snprintf(sci, sizeof sci, "%.14e", std::fabs(value));
    const QString text = QString::fromLatin1(sci);
    const qsizetype e = text.indexOf(u'e');
    // Keeps the fifteen digits without the point; e.g. 1234.5 gives "1.23450000000000e+03", so the
    // digits are "123450000000000" and the exponent is 3.
    QString digits = text.first(e).remove(u'.');
    const int exponent = text.mid(e + 1).toInt();
    // Trailing zeros are dropped but one digit always stays: "123450000000000" becomes "12345".
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);
    QString out;
    // A negative exponent puts -exponent - 1 zeros after "0.": 0.05 has digits "5" and exponent
    // -2, giving "0.05".
    if (exponent < 0)
        out = u"0."_qs + QString(-exponent - 1, u'0') + digits;
    else if (exponent + 1 >= digits.size())
        out = digits + QString(exponent + 1 - digits.size(), u'0');
    else
        out = digits.first(exponent + 1) + u'.' + digits.mid(exponent + 1);
    return value < 0 ? u'-' + out : out;
}

} // namespace

class TestNumberText : public QObject
{
    Q_OBJECT
private slots:
    void numberText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("one") << 1.0 << "1";
        QTest::newRow("0.37") << 0.37 << "0.37";
        QTest::newRow("0.1+0.2") << 0.1 + 0.2 << "0.3";
        QTest::newRow("1/3") << 1.0 / 3 << "0.333333333333333";
        QTest::newRow("2/3") << 2.0 / 3 << "0.666666666666667";
        QTest::newRow("1e-5") << 0.00001 << "0.00001";
        QTest::newRow("1.5e20") << 1.5e20 << "150000000000000000000";
        QTest::newRow("-0.5") << -0.5 << "-0.5";
        QTest::newRow("zero") << 0.0 << "0";
        // Negative zero shows without its sign.
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("25016") << 25016.0 << "25016";
        QTest::newRow("516330.24") << 516330.24 << "516330.24";
        QTest::newRow("hundred") << 100.0 << "100";
        QTest::newRow("negative") << -1234.5 << "-1234.5";
        QTest::newRow("below one") << 0.05 << "0.05";

        // Fifteen significant digits stay, the sixteenth rounds.
        QTest::newRow("15 digits") << 123456789012345.0 << "123456789012345";
        QTest::newRow("15 digits fraction") << 0.123456789012345 << "0.123456789012345";
        // The sixteenth digit 6 rounds the fifteenth up, and the dropped places are written as a
        // zero.
        QTest::newRow("16 digits") << 1234567890123456.0 << "1234567890123460";
        QTest::newRow("16 digits fraction") << 0.1234567890123456 << "0.123456789012346";
        QTest::newRow("16 digits negative") << -98765.43210987654 << "-98765.4321098765";
        // Exact binary ties at the sixteenth digit go to the even neighbour.
        QTest::newRow("tie down to even") << 1000000000000005.0 << "1000000000000000";
        QTest::newRow("tie up to even") << 1000000000000015.0 << "1000000000000020";
        // Rounding can carry into one more digit, which the layout must place as 1 followed by
        // fifteen zeros.
        QTest::newRow("rounds into next decade") << 999999999999999.9 << "1000000000000000";
        QTest::newRow("rounds to one") << 0.9999999999999999 << "1";
        QTest::newRow("not quite one") << 0.999999999999999 << "0.999999999999999";
        QTest::newRow("1e15") << 1e15 << "1000000000000000";

        // No exponent, however large or small.
        QTest::newRow("1e300") << 1e300 << QString(u'1' + zeros(300));
        QTest::newRow("-1e300") << -1e300 << QString(QStringLiteral("-1") + zeros(300));
        QTest::newRow("1e-300") << 1e-300 << QString(QStringLiteral("0.") + zeros(299) + u'1');
        // Rounded up, the largest doubles would leave the range of double and read back as infinity;
        // they keep the largest fifteen digits that stay finite.
        QTest::newRow("largest") << DBL_MAX << QString(QStringLiteral("179769313486231") + zeros(294));
        QTest::newRow("-largest") << -DBL_MAX << QString(QStringLiteral("-179769313486231") + zeros(294));
        QTest::newRow("below largest")
            << std::nextafter(DBL_MAX, 0.0) << QString(QStringLiteral("179769313486231") + zeros(294));
        // Values in the top decade that do not round up keep their usual digits.
        QTest::newRow("top decade, no carry")
            << 1.79769313486230e308 << QString(QStringLiteral("17976931348623") + zeros(295));
        QTest::newRow("smallest subnormal")
            << std::numeric_limits<double>::denorm_min()
            << QString(QStringLiteral("0.") + zeros(323) + QStringLiteral("494065645841247"));

        // Never shown, but defined.
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "";
        QTest::newRow("-infinity") << -std::numeric_limits<double>::infinity() << "";
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << "";
    }
    void numberText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(::numberText(value), text);
    }

    // Lenient reading: characters outside the number are skipped and never fail the read.
    void readNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        // The examples of the reading rule.
        QTest::newRow("empty") << "" << 0.0;
        // The comma is skipped, not read as a decimal point.
        QTest::newRow("comma skipped") << "12,5" << 125.0;
        QTest::newRow("blank skipped") << "1 000" << 1000.0;
        QTest::newRow("semicolon skipped") << "0.37;" << 0.37;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("second point ends") << "1.5.3" << 1.5;
        QTest::newRow("minus") << "-5" << -5.0;
        // A minus counts only as the very first character; after a blank it is skipped like other
        // characters.
        QTest::newRow("minus after blank") << " -5" << 5.0;
        QTest::newRow("exponent") << "2.5e3" << 2500.0;

        QTest::newRow("plus ignored") << "+5" << 5.0;
        // An inner minus is skipped, so the digits on both sides join into 12.
        QTest::newRow("inner minus ignored") << "1-2" << 12.0;
        QTest::newRow("trailing minus") << "5-" << 5.0;
        QTest::newRow("fraction only") << ".5" << 0.5;
        QTest::newRow("point at end") << "5." << 5.0;
        // The comma is skipped and the point is the decimal point, giving 1234.5.
        QTest::newRow("thousands and decimals") << "1,234.5" << 1234.5;
        QTest::newRow("cyrillic letters") << "12абв3" << 123.0;
        QTest::newRow("upper E") << "1E2" << 100.0;
        QTest::newRow("negative exponent") << "-2e-3" << -0.002;
        QTest::newRow("exponent plus") << "1e+2" << 100.0;
        // The exponent takes only digits after an optional sign; a point there ends the reading.
        QTest::newRow("exponent ends at point") << "1e2.5" << 100.0;
        QTest::newRow("exponent, fraction after") << "1.2e-1.5" << 0.12;
        QTest::newRow("empty exponent") << "2e" << 2.0;
        // A blank after e ends the exponent, and the 2 after it is not read at all.
        QTest::newRow("blank before exponent digits") << "1e 2" << 1.0;
        // A second point ends the whole reading, so the later exponent is never seen.
        QTest::newRow("point ends before exponent") << "1.2.3e5" << 1.2;

        // The nearest double, not a sum of scaled digits.
        QTest::newRow("0.37 exactly") << "0.37" << 0.37;
        QTest::newRow("0.3 exactly") << "0.3" << 0.3;
        QTest::newRow("0.1 exactly") << "0.1" << 0.1;
        QTest::newRow("many fraction digits") << "0.333333333333333" << 0.333333333333333;
        QTest::newRow("long whole") << "123456789012345678901234567890" << 123456789012345678901234567890.0;
        QTest::newRow("leading zeros") << "000012.50000" << 12.5;

        // Overflow and underflow are defined.
        QTest::newRow("overflow") << "1e400" << std::numeric_limits<double>::infinity();
        QTest::newRow("negative overflow") << "-1e400" << -std::numeric_limits<double>::infinity();
        // Values below the smallest subnormal read as zero, not as an error.
        QTest::newRow("underflow") << "1e-400" << 0.0;
        QTest::newRow("huge exponent") << "1e99999999999999999999" << std::numeric_limits<double>::infinity();
        QTest::newRow("huge negative exponent") << "1e-99999999999999999999" << 0.0;
        // A zero mantissa stays zero however large the exponent, so the result is not NaN.
        QTest::newRow("zero, huge exponent") << "0e99999999999999999999" << 0.0;
        QTest::newRow("subnormal") << "5e-324" << std::numeric_limits<double>::denorm_min();
        // 400 zeros after the point and an exponent of 401 cancel exactly to 1.0, so long
        // fractions are not cut before the exponent is applied.
        QTest::newRow("long fraction, exponent")
            << QString(QStringLiteral("0.") + zeros(400) + QStringLiteral("1e401")) << 1.0;
    }
    void readNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        // Compared through exact() so any difference in the last bit fails.
        QCOMPARE(exact(::readNumber(text)), exact(value));
    }

    // A text written by the number text rule reads back to the same fifteen digits.
    void roundTrip_data()
    {
        QTest::addColumn<double>("value");
        QTest::newRow("2/3") << 2.0 / 3;
        QTest::newRow("0.1+0.2") << 0.1 + 0.2;
        QTest::newRow("negative") << -98765.43210987654;
        QTest::newRow("tiny") << 1.234567e-200;
        QTest::newRow("huge") << 9.87654321e250;
        QTest::newRow("gcal") << 0.0020442499999999996;
        QTest::newRow("largest") << DBL_MAX;
        QTest::newRow("-largest") << -DBL_MAX;
    }
    void roundTrip()
    {
        QFETCH(double, value);
        const QString text = ::numberText(value);
        // The second numberText must equal the first, so reading a text and writing it again gives
        // back the same text.
        QCOMPARE(::numberText(::readNumber(text)), text);
        // The text is within a relative 1e-14 of the original value.
        QVERIFY(std::fabs(::readNumber(text) - value) <= std::fabs(value) * 1e-14);
    }

    // The value of a figure as its text shows it, without making the text.
    void shownValue_data()
    {
        QTest::addColumn<double>("value");
        QTest::newRow("2/3") << 2.0 / 3;
        QTest::newRow("0.1+0.2") << 0.1 + 0.2;
        QTest::newRow("drifted sum") << 1.1403599999999800;
        QTest::newRow("negative") << -98765.43210987654;
        QTest::newRow("tiny") << 1.234567e-200;
        // The smallest subnormal, where a value has only one significant bit.
        QTest::newRow("subnormal") << 4.9406564584124654e-324;
        QTest::newRow("huge") << 9.87654321e250;
        QTest::newRow("gcal") << 0.0020442499999999996;
        QTest::newRow("beyond 15 digits") << 1e15 + 0.3;
        QTest::newRow("largest") << DBL_MAX;
        QTest::newRow("-largest") << -DBL_MAX;
        QTest::newRow("zero") << 0.0;
        // Infinity has empty text, which reads as 0, so shownValue(infinity) must be 0.
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
    }
    void shownValue()
    {
        QFETCH(double, value);
        // shownValue must match reading back numberText's own text.
        QCOMPARE(exact(::shownValue(value)), exact(::readNumber(::numberText(value))));
    }

    // Figures are formatted the short way where the shortest text that reads back has at most 15
    // digits; across the whole range of doubles, bit patterns at random and the figures a pass
    // stores (already rounded to 15 digits), the text is the plain rule's.
    void numberTextMatchesThePlainRule()
    {
        // The seed is fixed so every run checks the same 200000 values.
        std::mt19937_64 random(20261213);
        std::uniform_real_distribution<double> ordinary(-1e7, 1e7);
        for (int i = 0; i < 200000; ++i) {
            double value;
            // Four kinds of value in turn: any bit pattern, ordinary numbers up to ±1e7, those
            // numbers scaled by 1e-6 and passed through shownValue, and whole numbers below 100000
            // scaled down by up to 2^-1099 into the subnormal range.
            switch (i % 4) {
            case 0: {
                // Random bits can form NaN, infinity, subnormals or doubles near DBL_MAX; the
                // check below skips the values the plain rule cannot cover.
                const std::uint64_t bits = random();
                std::memcpy(&value, &bits, sizeof value);
                break;
            }
            case 1:
                value = ordinary(random);
                break;
            case 2:
                value = ::shownValue(ordinary(random) / 1000000.0);
                break;
            default:
                value = std::ldexp(double(random() % 100000), -int(random() % 1100));
                break;
            }
            // Values within a factor 1 + 1e-15 of DBL_MAX are skipped because printf would round
            // them up past the range, as the "largest" rows show.
            if (!std::isfinite(value) || DBL_MAX < std::fabs(value) * (1 + 1e-15))
                continue; // the largest doubles have a rule of their own, tested above
            const QString expected = plainNumberText(value);
            if (::numberText(value) != expected)
                QFAIL(qPrintable(exact(value) + u": "_qs + ::numberText(value) + u" != "_qs + expected));
            // numberChars writes into a fixed buffer of numberTextCapacity chars and returns the
            // count used, which must give the same text.
            char chars[numberTextCapacity];
            QCOMPARE(QLatin1StringView(chars, numberChars(value, chars)), expected);
            // The value of the text, as the C library reads it.
            const double shown = std::strtod(expected.toLatin1().constData(), nullptr);
            if (exact(::shownValue(value)) != exact(shown))
                QFAIL(qPrintable(exact(value) + u": shown value "_qs + exact(::shownValue(value))));
            if (exact(::readNumber(expected)) != exact(shown))
                QFAIL(qPrintable(expected + u" reads "_qs + exact(::readNumber(expected))));
        }
    }

    void withDecimalPoint()
    {
        // Every comma is replaced, not only the first.
        QCOMPARE(::withDecimalPoint(u"12,5"), QStringLiteral("12.5"));
        QCOMPARE(::withDecimalPoint(u"1,2,3"), QStringLiteral("1.2.3"));
        QCOMPARE(::withDecimalPoint(u"-7"), QStringLiteral("-7"));
    }

    // Integer reading: one optional sign, then digits up to the first other character; no blanks
    // are skipped.
    void readWholeNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("value");
        QTest::newRow("digits") << "42" << qint64(42);
        QTest::newRow("up to other character") << "12abc" << qint64(12);
        // The fraction is cut off at the point, not rounded, so 3.9 reads as 3.
        QTest::newRow("decimal") << "3.9" << qint64(3);
        QTest::newRow("minus") << "-7" << qint64(-7);
        QTest::newRow("plus") << "+7" << qint64(7);
        // A leading blank stops the reading before any digit, giving 0.
        QTest::newRow("blank first") << " 7" << qint64(0);
        QTest::newRow("letters") << "abc" << qint64(0);
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("sign only") << "-" << qint64(0);
        // A second sign is not a digit, so nothing is read.
        QTest::newRow("two signs") << "--1" << qint64(0);
        QTest::newRow("largest") << "9223372036854775807" << std::numeric_limits<qint64>::max();
        QTest::newRow("smallest") << "-9223372036854775808" << std::numeric_limits<qint64>::min();
        // One beyond the qint64 range saturates to the largest value instead of wrapping.
        QTest::newRow("saturates") << "9223372036854775808" << std::numeric_limits<qint64>::max();
        QTest::newRow("saturates far") << "99999999999999999999999" << std::numeric_limits<qint64>::max();
        QTest::newRow("saturates negative")
            << "-99999999999999999999999" << std::numeric_limits<qint64>::min();
    }
    void readWholeNumber()
    {
        QFETCH(QString, text);
        QFETCH(qint64, value);
        QCOMPARE(qint64(::readWholeNumber(text)), value);
    }

    // Valid is a complete number, Unfinished a prefix that more typing can complete, and Invalid
    // text that no further typing can make valid.
    void classifyNumericInput_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("result");
        const int valid = int(NumericInput::Valid);
        const int unfinished = int(NumericInput::Unfinished);
        const int invalid = int(NumericInput::Invalid);

        QTest::newRow("zero") << "0" << valid;
        QTest::newRow("whole") << "125" << valid;
        QTest::newRow("point at end") << "12." << valid;
        QTest::newRow("fraction only") << ".5" << valid;
        QTest::newRow("minus") << "-1.5" << valid;
        QTest::newRow("plus") << "+1" << valid;
        QTest::newRow("minus fraction") << "-.5" << valid;
        QTest::newRow("exponent") << "1e5" << valid;
        QTest::newRow("upper exponent") << "1E5" << valid;
        QTest::newRow("signed exponent") << "1.5e+3" << valid;
        // Blanks are allowed on either side of the e and its sign.
        QTest::newRow("blanks around e") << "1 e 5" << valid;
        QTest::newRow("blanks around sign") << "1e - 5" << valid;

        // Empty text is only unfinished, so an empty field can still be typed into.
        QTest::newRow("empty") << "" << unfinished;
        QTest::newRow("lone minus") << "-" << unfinished;
        QTest::newRow("lone plus") << "+" << unfinished;
        QTest::newRow("lone point") << "." << unfinished;
        QTest::newRow("minus point") << "-." << unfinished;
        QTest::newRow("e") << "1e" << unfinished;
        QTest::newRow("e minus") << "1e-" << unfinished;
        QTest::newRow("e blank") << "1e " << unfinished;
        // The blank and e may still be followed by exponent digits.
        QTest::newRow("blank e") << "1 e" << unfinished;
        // Blanks around a number are refused on both sides alike; after it they are only the way
        // to an exponent.
        QTest::newRow("trailing blank") << "1 " << unfinished;
        QTest::newRow("trailing tab") << "1\t" << unfinished;
        QTest::newRow("trailing blanks") << "-1.5  \t" << unfinished;
        QTest::newRow("blank after e sign") << "1e- " << unfinished;

        // A comma counts as the decimal point in typed input, unlike in readNumber.
        QTest::newRow("comma") << "0,5" << valid;
        QTest::newRow("comma at end") << "12," << valid;
        QTest::newRow("comma first") << ",5" << valid;
        QTest::newRow("lone comma") << "," << unfinished;
        QTest::newRow("comma in exponent") << "1e5,5" << invalid;
        // Comma and point are both decimal points, so having both is a second point.
        QTest::newRow("comma and point") << "1,5.5" << invalid;
        QTest::newRow("letter") << "12a" << invalid;
        QTest::newRow("letters") << "abc" << invalid;
        QTest::newRow("blank first") << " 1" << invalid;
        QTest::newRow("blanks on both sides") << " 1 " << invalid;
        QTest::newRow("two points") << "1.2.3" << invalid;
        QTest::newRow("two signs") << "--1" << invalid;
        QTest::newRow("inner minus") << "1-" << invalid;
        QTest::newRow("no mantissa") << "e5" << invalid;
        QTest::newRow("sign then e") << "-e5" << invalid;
        // After the exponent's digits nothing more can follow, not even a blank.
        QTest::newRow("blank after exponent") << "1e5 " << invalid;
        QTest::newRow("point in exponent") << "1e5." << invalid;
        QTest::newRow("second exponent") << "1e5e" << invalid;
        // The letter between the digits looks like e but is Cyrillic, so it is not an exponent.
        QTest::newRow("cyrillic е") << "1е5" << invalid;
        // Only ASCII digits count as digits, not other scripts' digits.
        QTest::newRow("arabic digit") << "\u0661" << invalid;
    }
    void classifyNumericInput()
    {
        QFETCH(QString, text);
        QFETCH(int, result);
        QCOMPARE(int(::classifyNumericInput(text)), result);
    }
};

QTEST_GUILESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"
