#include "calc/numbertext.h"
#include "report/reportfigure.h"
#include "report/reportstream.h"

#include <QRandomGenerator>
#include <QTest>

#include <bit>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// The test writes "~" for a no-break space and "-" for the minus sign.
QString marked(QString text)
{
    return text.replace(u'~', QChar(0x00A0)).replace(u'-', QChar(0x2212));
}

// The bytes the report's stream writes for a text shown in the report, without the line end the
// stream adds at its close.
QByteArray streamed(const QString &text)
{
    QByteArray bytes;
    ReportStream stream([&bytes](QByteArrayView block) {
        bytes.append(block);
        return true;
    });
    stream.appendUser(text);
    stream.finish();
    bytes.chop(2);
    return bytes;
}

QByteArray bytesOf(const ReportNumber &n)
{
    char bytes[ReportNumber::capacity];
    return QByteArray(bytes, n.toBytes(bytes));
}

// Where the number made on its digits differs from the general functions for `text`: as an input
// (the text as typed where it is no number), and as a figure of the value the text holds, rounded
// to each count of places a unit takes and to the most; empty where it never does.
QString differences(const QString &text)
{
    QStringList found;
    const QString general = ReportFigure::input(text);
    ReportNumber input;
    const bool isNumber = input.setInput(text);
    if ((isNumber ? input.toString() : text) != general)
        found << u"input: %1 instead of %2"_s.arg(isNumber ? input.toString() : u"as typed"_s, general);
    else if (isNumber && bytesOf(input) != streamed(general))
        found << u"input bytes: %1"_s.arg(QString::fromLatin1(bytesOf(input).toHex()));
    for (const int decimals : {0, 1, 2, 3, 4, 6, 15}) {
        const QString rounded = ReportFigure::rounded(readNumber(text), decimals);
        ReportNumber figure;
        figure.setValueOf(text);
        figure.round(decimals);
        if (figure.toString() != rounded)
            found << u"%1 places: %2 instead of %3"_s.arg(decimals).arg(figure.toString(), rounded);
        else if (bytesOf(figure) != streamed(rounded))
            found << u"%1 places, bytes: %2"_s.arg(decimals).arg(QString::fromLatin1(bytesOf(figure).toHex()));
    }
    return found.isEmpty() ? QString() : u"\"%1\": %2"_s.arg(text, found.join(u"; "_s));
}

// The same for a value as the room pass gives it.
QString valueDifferences(double value)
{
    QStringList found;
    for (const int decimals : {0, 1, 4, 15}) {
        const QString rounded = ReportFigure::rounded(value, decimals);
        ReportNumber figure;
        if (figure.setValue(value) != std::isfinite(value))
            found << u"shown for a value that is not finite"_s;
        figure.round(decimals);
        if (figure.toString() != rounded || bytesOf(figure) != streamed(rounded))
            found << u"%1 places: %2 instead of %3"_s.arg(decimals).arg(figure.toString(), rounded);
    }
    return found.isEmpty() ? QString() : u"%1: %2"_s.arg(value, 0, 'g', 17).arg(found.join(u"; "_s));
}

} // namespace

class TestReportFigure : public QObject
{
    Q_OBJECT
private slots:
    void rounded_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 619596.288 << 0 << u"619~596"_s;
        QTest::newRow("four places") << 0.2852724576 << 4 << u"0,2853"_s;
        // Half away from zero, in decimal: the doubles behind 0.125 and 2.675 lie on either side of
        // the half, and the window shows both as written.
        QTest::newRow("half up, exact in binary") << 0.125 << 2 << u"0,13"_s;
        QTest::newRow("half up, below in binary") << 2.675 << 2 << u"2,68"_s;
        QTest::newRow("half of the last place") << 0.00005 << 4 << u"0,0001"_s;
        QTest::newRow("negative half") << -2.5 << 0 << u"-3"_s;
        QTest::newRow("carry into the whole part") << 999.96 << 1 << u"1000,0"_s;
        QTest::newRow("carry into a new digit group") << 99999.5 << 0 << u"100~000"_s;
        QTest::newRow("four digits stay together") << 1424.0801083392 << 1 << u"1424,1"_s;
        QTest::newRow("five digits grouped") << 12345.6 << 1 << u"12~345,6"_s;
        QTest::newRow("seven digits") << -1234567.0 << 0 << u"-1~234~567"_s;
        QTest::newRow("trailing zeros kept") << 18.0 << 1 << u"18,0"_s;
        QTest::newRow("no negative zero") << -0.00004 << 4 << u"0,0000"_s;
        QTest::newRow("zero") << 0.0 << 2 << u"0,00"_s;
        QTest::newRow("tiny") << 1e-300 << 1 << u"0,0"_s;
        QTest::newRow("not a number") << std::nan("") << 1 << QString();
    }
    void rounded()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(ReportFigure::rounded(value, decimals), marked(text));
    }

    // Each unit with its places.
    void figureForItsUnit_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("withUnit");
        const double x = 1234.56789;
        QTest::newRow("ккал/ч") << int(ReportUnit::KcalPerHour) << u"1235"_s << u"1235~ккал/ч"_s;
        QTest::newRow("Гкал/ч") << int(ReportUnit::GcalPerHour) << u"1234,5679"_s << u"1234,5679~Гкал/ч"_s;
        QTest::newRow("Гкал/год") << int(ReportUnit::GcalPerYear) << u"1234,6"_s << u"1234,6~Гкал/год"_s;
        QTest::newRow("кВт") << int(ReportUnit::Kilowatt) << u"1234,6"_s << u"1234,6~кВт"_s;
        QTest::newRow("МВт") << int(ReportUnit::Megawatt) << u"1234,568"_s << u"1234,568~МВт"_s;
        QTest::newRow("ГДж/год") << int(ReportUnit::GigajoulePerYear) << u"1234,6"_s << u"1234,6~ГДж/год"_s;
        QTest::newRow("м³/ч") << int(ReportUnit::CubicMetresPerHour) << u"1234,6"_s << u"1234,6~м³/ч"_s;
        QTest::newRow("тыс. м³/год") << int(ReportUnit::ThousandM3PerYear) << u"1234,57"_s
                                     << u"1234,57~тыс.~м³/год"_s;
        QTest::newRow("т у.т./год") << int(ReportUnit::TonnesFuelPerYear) << u"1234,6"_s
                                    << u"1234,6~т~у.т./год"_s;
        Q_UNUSED(x);
    }
    void figureForItsUnit()
    {
        QFETCH(int, unit);
        QFETCH(QString, text);
        QFETCH(QString, withUnit);
        QCOMPARE(ReportFigure::figure(1234.56789, ReportUnit(unit)), marked(text));
        QCOMPARE(ReportFigure::withUnit(1234.56789, ReportUnit(unit)), marked(withUnit));
    }

    // An input enters a formula in full, as the report writes numbers; a text that is no number
    // stays as it is.
    void input_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("number");
        QTest::newRow("negative") << u"-30"_s << u"-30"_s << true;
        QTest::newRow("decimal point") << u"1.032"_s << u"1,032"_s << true;
        QTest::newRow("decimal comma") << u"0,5"_s << u"0,5"_s << true;
        QTest::newRow("grouped") << u"25016"_s << u"25~016"_s << true;
        QTest::newRow("not rounded") << u"0.123456789"_s << u"0,123456789"_s << true;
        QTest::newRow("exponent") << u"1e3"_s << u"1000"_s << true;
        QTest::newRow("blanks around") << u" 18 "_s << u"18"_s << true;
        // A text that is no number keeps its hyphen and blanks.
        QTest::newRow("no number") << u"около 5"_s << u"около 5"_s << false;
        QTest::newRow("unfinished") << u"-"_s << u"-"_s << false;
        QTest::newRow("empty") << QString() << QString() << false;
    }
    void input()
    {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(bool, number);
        QCOMPARE(ReportFigure::input(typed), number ? marked(text) : text);
    }

    // The report's room lines make their figures on the digits (ReportNumber); they must give
    // exactly the texts and bytes of the general functions, on plain decimals and on every text
    // the quick reading leaves to the general rule.
    void numberOnDigits_data()
    {
        QTest::addColumn<QString>("text");
        const char *const texts[] = {
            // plain decimals
            "0", "-0", "+0", "-0.000", "0,0", "00012.50", "-30", "+7", "1.032", "0,5", ",5", ".5", "5.", "12,",
            "25016", "619596.288", "-1234567", "100000000000000000000", "0.0000005", "0.00005", "-0.00004",
            // carries, in the whole part and into a new digit group
            "9.99995", "-9.99995", "99999.99995", "999999.5", "0.99999999999999", "9999.95", "99.5",
            // at and beyond 15 significant digits, and long texts of few digits
            "123456789012345", "1234567890123456", "0.123456789012345", "0.1234567890123456",
            "1.0000000000000001", "999999999999999.5", "123456789012345678",
            "0.0000000000000000000000000000000000001", "0.00000000000000000000000000000000000001",
            "10000000000000000000000000000000000000000", "1000000000000000000000000000000000000000",
            // exponents, blanks and other forms only the general rule reads
            "1e3", "1E+2", "-1e-3", "7e0", "1 e 3", "2,5e1", "1e400", "-1e400", "1e-400", "4e300",
            "1.7976931348623157e308", "4.9e-324", " 18 ", "18 ", "\t5", "\u00A05",
            // no numbers
            "", "-", ".", "+.", "--5", "5..", "1,2,3", "1.2.3", "1e", "e5", "около 5", "5 кг", "0x10", "∞",
            "١٢", "\uFF15"};
        for (const char *text : texts)
            QTest::newRow(text) << QString::fromUtf8(text);
        // Plain decimals of few digits that no double holds: beyond the largest, and below or
        // among the subnormals.
        QTest::newRow("1 and 320 zeros") << u"1"_s + QString(320, u'0');
        QTest::newRow("0.(330 zeros)1") << u"0."_s + QString(330, u'0') + u"1"_s;
        QTest::newRow("0.(310 zeros)123") << u"-0."_s + QString(310, u'0') + u"123"_s;
    }
    void numberOnDigits()
    {
        QFETCH(QString, text);
        const QString problem = differences(text);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // Generated texts and values: plain decimals of every length around the quick reading's limits,
    // numbers written every way a user or a program writes them, and short texts of the characters
    // a number is made of.
    void numberOnDigitsGenerated()
    {
        QRandomGenerator random(20261213);
        const auto pick = [&](int n) { return int(random.bounded(n)); };
        const auto digits = [&](int n) {
            QString s;
            for (int i = 0; i < n; ++i)
                s += QChar(u'0' + pick(10));
            return s;
        };
        int checked = 0;
        for (int i = 0; i < 20000; ++i) {
            QString text;
            switch (pick(5)) {
            case 0: { // digits, a separator, digits: up to 45 characters
                text = digits(pick(22));
                if (pick(3) > 0)
                    text += (pick(2) ? u"."_s : u","_s) + digits(pick(23));
                break;
            }
            case 1: { // nines that carry when rounded, with a five or more after them
                text = QString(pick(12), u'9') + u"."_s + QString(pick(12), u'9') + QChar(u'5' + pick(5));
                break;
            }
            case 2: { // a value written with printf, in any of its forms
                const double value = std::ldexp(random.generateDouble(), pick(200) - 100);
                char buffer[64];
                const int precision = pick(18);
                const char *const formats[] = {"%.*g", "%.*f", "%.*e", "%.*E"};
                std::snprintf(buffer, sizeof buffer, formats[pick(4)], precision, value);
                text = QString::fromLatin1(buffer);
                break;
            }
            case 3: { // the characters of numbers, at random
                const QString alphabet = u"0123456789.,-+eE 9\u00A0x"_s;
                for (int n = pick(9); n > 0; --n)
                    text += alphabet[pick(alphabet.size())];
                break;
            }
            default: { // zeros around few digits
                text = QString(pick(6), u'0') + digits(1 + pick(4)) + QString(pick(20), u'0');
                if (pick(2))
                    text.insert(pick(text.size() + 1), u'.');
                break;
            }
            }
            if (pick(4) == 0)
                text.prepend(pick(3) ? u'-' : u'+');
            const QString problem = differences(text);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            ++checked;
        }
        QCOMPARE(checked, 20000);

        // Values as the room pass gives them: any bits (NaN, infinities, subnormals and the largest
        // doubles among them), and ordinary loads.
        for (int i = 0; i < 20000; ++i) {
            const double value = i % 2 ? std::bit_cast<double>(random.generate64())
                                       : (random.generateDouble() - 0.3) * std::pow(10.0, pick(16) - 6);
            const QString problem = valueDifferences(value);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            // The text the room list holds for the value reads back to the same figure.
            const QString shown = differences(numberText(value));
            QVERIFY2(shown.isEmpty(), qPrintable(shown));
        }
    }
};

QTEST_GUILESS_MAIN(TestReportFigure)
#include "tst_reportfigure.moc"
