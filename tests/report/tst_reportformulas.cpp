// Every formula line of the report, recomputed from the operands it prints, gives the figure it
// prints at its rounding: what a reviewer does with a calculator before signing.

#include "reportfixture.h"

#include "report/reportfigure.h"

#include <QRegularExpression>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// A small reader of the printed arithmetic: numbers with a decimal comma and grouping blanks,
// "−", "×", "/", "+", brackets and powers of ten.
class Arithmetic
{
public:
    // Reads one printed expression by recursive descent: sum handles + and −, product handles ×
    // and /, and factor handles a bracket or a number, so × and / bind tighter than + and −.
    explicit Arithmetic(QString text) : m_text(std::move(text)) {}

    // Gives no value when a step failed or any text is left after the parse. For example, "2 × 3
    // x" stops at "x" and gives nothing.
    std::optional<double> value()
    {
        const double v = sum();
        skipBlanks();
        if (m_failed || m_pos != m_text.size())
            return std::nullopt;
        return v;
    }

private:
    double sum()
    {
        double v = product();
        for (;;) {
            skipBlanks();
            // Only the printed minus sign U+2212 subtracts; an ASCII hyphen is left unread, so
            // value() fails.
            if (take(u'+'))
                v += product();
            else if (take(u'−'))
                v -= product();
            else
                return v;
        }
    }
    double product()
    {
        double v = factor();
        for (;;) {
            skipBlanks();
            if (take(u'×'))
                v *= factor();
            else if (take(u'/'))
                v /= factor();
            else
                return v;
        }
    }
    double factor()
    {
        skipBlanks();
        if (take(u'(')) {
            const double v = sum();
            skipBlanks();
            if (!take(u')'))
                m_failed = true;
            return v;
        }
        // A minus here is unary and applies after any power: "−10<sup>2</sup>" reads as −100.
        const bool negative = take(u'−');
        QString digits;
        // No-break spaces group thousands and are dropped, and the decimal comma becomes a point:
        // "1 234,5" with a no-break space reads as 1234.5.
        while (m_pos < m_text.size() && (m_text[m_pos].isDigit() || m_text[m_pos] == u',' || m_text[m_pos] == QChar(0xA0)))
            if (const QChar c = m_text[m_pos++]; c != QChar(0xA0))
                digits += c == u',' ? u'.' : c;
        // A factor with no digits, such as a bare bracket close or a letter, marks the whole parse
        // failed. It gives 0 so the parse can run to its end.
        if (digits.isEmpty()) {
            m_failed = true;
            return 0.0;
        }
        double v = digits.toDouble();
        // A power is the number raised to the exponent between the tags, so "10<sup>−6</sup>" is
        // 10 to the −6. The offsets 5 and 6 are the lengths of "<sup>" and "</sup>".
        if (m_text.mid(m_pos).startsWith(u"<sup>"_s)) { // 10<sup>−6</sup>
            const qsizetype end = m_text.indexOf(u"</sup>"_s, m_pos);
            QString exponent = m_text.mid(m_pos + 5, end - m_pos - 5);
            exponent.replace(u'−', u'-');
            v = std::pow(v, exponent.toDouble());
            m_pos = end + 6;
        }
        return negative ? -v : v;
    }
    void skipBlanks()
    {
        // Only the ASCII space counts as a blank here; a no-break space is only read inside a
        // number.
        while (m_pos < m_text.size() && m_text[m_pos] == u' ')
            ++m_pos;
    }
    bool take(QChar c)
    {
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    // m_pos only moves forward through m_text, and m_failed, once set, stays set.
    QString m_text;
    qsizetype m_pos = 0;
    bool m_failed = false;
};

struct Line
{
    QString text;
    // The second-to-last part split on " = ", holding the operands with their arithmetic.
    QString expression;
    QString printed; // the figure as printed, without its unit
};

// The report's formula lines that carry values: "symbol = [symbols =] values = figure unit".
QList<Line> valueLines(const QString &document)
{
    QList<Line> lines;
    static const QRegularExpression paragraph(u"<p class=Formula[^>]*>(.*?)</p>"_s);
    for (auto it = paragraph.globalMatch(document); it.hasNext();) {
        QString text = it.next().captured(1);
        // Text up to the first <br> is dropped, so the room's name is not read as part of the
        // formula.
        if (const qsizetype br = text.indexOf(u"<br>"_s); br >= 0)
            text = text.mid(br + 4); // the room's name
        const QStringList parts = text.split(u" = "_s);
        // Lines need at least a symbol, values and a figure. Lines marked "принято вручную" and
        // lines holding a dash are left out.
        if (parts.size() < 3 || text.contains(u"принято вручную"_s) || text.contains(u'—'))
            continue;
        // A line of symbols only ("N уст = Σ n × N к = …") has no values to recompute.
        static const QRegularExpression powers(u"<sup>[^<]*</sup>"_s);
        // Power tags are removed before the letter test, because the tag names themselves are
        // letters.
        if (QString(parts.at(parts.size() - 2)).remove(powers).contains(QRegularExpression(u"\\p{L}"_s)))
            continue;
        // Takes the leading figure of the last part without its unit: "1 234,56 Гкал" gives "1
        // 234,56".
        static const QRegularExpression number(u"^−?\\d+(?:\u00A0\\d{3})*(?:,\\d+)?"_s);
        const QString printed = number.match(parts.last()).captured(0);
        if (!printed.isEmpty())
            lines.append({text, parts.at(parts.size() - 2), printed});
    }
    return lines;
}

ReportInputs project(const std::function<void(ReportInputs &)> &change)
{
    ReportInputs in = workedExample();
    change(in);
    // Results are recalculated from the changed inputs, so the printed figures follow the change.
    in.results = calculate(calculationInputsOf(in));
    return in;
}

} // namespace

class TestReportFormulas : public QObject
{
    Q_OBJECT
private slots:
    void everyPrintedLineGivesItsFigure_data()
    {
        QTest::addColumn<ReportInputs>("in");
        // A table row passes only when at least this many value lines are found.
        QTest::addColumn<int>("atLeast"); // lines expected, so a report that lost its formulas fails
        QTest::newRow("worked example") << project([](ReportInputs &) {}) << 13;
        QTest::newRow("hot water 12 hours a day") << project([](ReportInputs &in) {
            in.hotWaterHours = u"12"_s;
        }) << 13;
        QTest::newRow("900 people, 12 hours") << project([](ReportInputs &in) {
            in.people = u"900"_s;
            in.hotWaterHours = u"12"_s;
        }) << 13;
        QTest::newRow("heating off") << project([](ReportInputs &in) { in.heatingOn = false; }) << 10;
        QTest::newRow("ventilation off") << project([](ReportInputs &in) { in.ventilationOn = false; }) << 10;
        QTest::newRow("hot water off") << project([](ReportInputs &in) { in.hotWaterOn = false; }) << 9;
        QTest::newRow("own needs and losses") << project([](ReportInputs &in) {
            in.ownNeeds = u"3"_s;
            in.networkLosses = u"5"_s;
            in.boilerEfficiency = u"92.5"_s;
        }) << 13;
        ReportInputs typed = project([](ReportInputs &) {});
        setFigure(typed, Figure::AnnualHeatProduced, u"2000"_s, true);
        QTest::newRow("a result typed over") << typed << 11;
    }
    void everyPrintedLineGivesItsFigure()
    {
        QFETCH(ReportInputs, in);
        QFETCH(int, atLeast);
        const QList<Line> lines = valueLines(ReportBuilder::build(in));
        QVERIFY2(lines.size() >= atLeast, qPrintable(QString::number(lines.size())));
        for (const Line &line : lines) {
            const std::optional<double> value = Arithmetic(line.expression).value();
            QVERIFY2(value, qPrintable(line.text));
            // Places are the digits after the comma: "12,345" has size 6 and its comma at 2, which
            // gives 3.
            const int places = line.printed.contains(u',') ? int(line.printed.size() - line.printed.indexOf(u',') - 1) : 0;
            // The recomputed value, rounded to those places, must equal the printed text character
            // for character.
            QVERIFY2(ReportFigure::rounded(*value, places) == line.printed,
                     qPrintable(line.text + u" → "_s + ReportFigure::rounded(*value, places)));
        }
    }
};

QTEST_GUILESS_MAIN(TestReportFormulas)
#include "tst_reportformulas.moc"
