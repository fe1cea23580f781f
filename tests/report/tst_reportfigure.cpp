#include "report/reportfigure.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The test writes "~" for a no-break space and "-" for the minus sign.
QString marked(QString text)
{
    return text.replace(u'~', QChar(0x00A0)).replace(u'-', QChar(0x2212));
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
};

QTEST_GUILESS_MAIN(TestReportFigure)
#include "tst_reportfigure.moc"
