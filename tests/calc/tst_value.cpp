/*
 * Checks Value's conversions and kinds; each data row gives a value together with the real, text
 * and whole number it must read as, covering none, whole numbers, reals, texts and the two error
 * markers. Further tests check that kinds stay distinct in comparisons even where the numbers
 * agree. They also check that read calls a ValueSource anew each time, with an empty source giving
 * none.
 */
#include "calc/value.h"
#include "testsupport.h"

#include <QTest>

#include <limits>

namespace {
// Seventeen significant digits tell any two different doubles apart, so comparing these texts
// compares the exact values and shows every digit on failure.
QString exact(double v)
{
    return QString::number(v, 'g', 17);
}
} // namespace

// How each kind of value reads as a real, a text and a whole number.
class TestValue : public QObject
{
    Q_OBJECT
private slots:
    void conversions_data()
    {
        QTest::addColumn<Value>("value");
        QTest::addColumn<double>("real");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("whole");

        QTest::newRow("none") << Value() << 0.0 << "" << qint64(0);

        QTest::newRow("whole") << Value(42) << 42.0 << "42" << qint64(42);
        QTest::newRow("negative whole") << Value(-7) << -7.0 << "-7" << qint64(-7);
        QTest::newRow("whole zero") << Value(0) << 0.0 << "0" << qint64(0);
        QTest::newRow("large whole") << Value(std::numeric_limits<std::int64_t>::max())
                                     << 9223372036854775807.0 << "9223372036854775807"
                                     << std::numeric_limits<qint64>::max();

        QTest::newRow("real") << Value(0.37) << 0.37 << "0.37" << qint64(0);
        // Text uses at most 15 significant digits, so 1/3 reads as fifteen 3s after the point.
        QTest::newRow("real 1/3") << Value(1.0 / 3) << 1.0 / 3 << "0.333333333333333" << qint64(0);
        // Whole numbers round to nearest: 2.6 gives 3 and -2.6 gives -3.
        QTest::newRow("real rounds") << Value(2.6) << 2.6 << "2.6" << qint64(3);
        QTest::newRow("real negative") << Value(-2.6) << -2.6 << "-2.6" << qint64(-3);
        // Exact halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
        QTest::newRow("tie to even, down") << Value(2.5) << 2.5 << "2.5" << qint64(2);
        QTest::newRow("tie to even, up") << Value(3.5) << 3.5 << "3.5" << qint64(4);
        QTest::newRow("negative tie") << Value(-2.5) << -2.5 << "-2.5" << qint64(-2);
        // Reals past the qint64 range clamp to its ends, and their text is written out in full
        // digits, not with an exponent.
        QTest::newRow("real beyond whole range")
            << Value(1e300) << 1e300 << QString(u'1' + QString(300, u'0'))
            << std::numeric_limits<qint64>::max();
        QTest::newRow("real below whole range")
            << Value(-1e300) << -1e300 << QString(u'-' + (u'1' + QString(300, u'0')))
            << std::numeric_limits<qint64>::min();

        QTest::newRow("text number") << Value("25016") << 25016.0 << "25016" << qint64(25016);
        QTest::newRow("text decimal") << Value("-4.1") << -4.1 << "-4.1" << qint64(-4);
        // The real and whole readings differ here: the real reading skips the comma to get 15,
        // while the whole reading stops at the first non-digit and gets 1.
        QTest::newRow("text comma") << Value("1,5") << 15.0 << "1,5" << qint64(1);
        QTest::newRow("text empty") << Value("") << 0.0 << "" << qint64(0);
        QTest::newRow("text plus") << Value("+12x") << 12.0 << "+12x" << qint64(12);
        // A leading blank is skipped for the real but gives 0 as a whole number, and in the
        // exponent row the whole reading stops at the point, giving 2.
        QTest::newRow("text blank first") << Value(" 5") << 5.0 << " 5" << qint64(0);
        QTest::newRow("text letters") << Value("abc") << 0.0 << "abc" << qint64(0);
        QTest::newRow("text exponent") << Value("2.5e3") << 2500.0 << "2.5e3" << qint64(2);

        // Read as text the error marker is empty (a field shows nothing); evaluators check for it
        // before reading it as a real.
        QTest::newRow("calculation error")
            << Value::error(Value::ErrorKind::Calculation) << 0.0 << "" << qint64(0);
        QTest::newRow("syntax error") << Value::error(Value::ErrorKind::Syntax) << 0.0 << "" << qint64(0);
    }
    void conversions()
    {
        QFETCH(Value, value);
        QFETCH(double, real);
        QFETCH(QString, text);
        QFETCH(qint64, whole);
        QCOMPARE(exact(value.toReal()), exact(real));
        QCOMPARE(value.toText(), text);
        QCOMPARE(qint64(value.toInteger()), whole);
    }

    void kinds()
    {
        QCOMPARE(Value().kind(), Value::Kind::None);
        QVERIFY(Value().isNone());
        QCOMPARE(Value(1).kind(), Value::Kind::Integer);
        QCOMPARE(Value(1.0).kind(), Value::Kind::Real);
        QCOMPARE(Value("1").kind(), Value::Kind::Text);
        // An empty text is a text, not none, even though both read as empty and 0.
        QVERIFY(!Value("").isNone());
        const Value syntax = Value::error(Value::ErrorKind::Syntax);
        QVERIFY(syntax.isError());
        QCOMPARE(syntax.errorKind(), Value::ErrorKind::Syntax);
        QCOMPARE(Value::error(Value::ErrorKind::Calculation).errorKind(), Value::ErrorKind::Calculation);
        // Kinds are distinct even where the numbers agree.
        QVERIFY(Value(1) != Value(1.0));
        QVERIFY(Value(1.0) != Value("1"));
        QVERIFY(syntax != Value::error(Value::ErrorKind::Calculation));
    }

    void sources()
    {
        QCOMPARE(read(ValueSource()), Value());
        int reads = 0;
        // The source counts its calls through the captured reference, so reading 1 and then 2
        // proves that read does not cache.
        const ValueSource counted = [&reads] { return Value(++reads); };
        QCOMPARE(read(counted), Value(1));
        QCOMPARE(read(counted), Value(2));
    }
};

QTEST_GUILESS_MAIN(TestValue)
#include "tst_value.moc"
