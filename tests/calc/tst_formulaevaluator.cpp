/*
 * Tests FormulaEvaluator, which is built from a formula text, an argument count, one value source
 * per argument and an optional ErrorSink. Each evaluate call reads the sources it needs and takes
 * an optional trigger value for the first unbound argument. It computes left to right with the
 * usual precedence and keeps the result, an error state and a 1-based error position, reporting
 * each failure to the sink. Data-driven slots cover results, syntax and calculation failures, and
 * how arguments are read. Further slots cover chaining evaluators, recovery after a failure and
 * substituted(), which writes the formula with the numbers an evaluation would read.
 */
#include "calc/errorsink.h"
#include "calc/formulaevaluator.h"
#include "calc/numbertext.h"
#include "testsupport.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>
#include <memory>

// Registers ErrorState with the meta-type system so QTest can hold it in a data column, as
// errorMarkerPropagates_data does.
Q_DECLARE_METATYPE(FormulaEvaluator::ErrorState)

namespace {

// Exact comparison with all the digits in the failure message.
QString exact(double v)
{
    // Seventeen significant digits are enough to tell any two doubles apart, so equal strings mean
    // equal bits.
    return QString::number(v, 'g', 17);
}

// Binds every argument to a constant text, the way the panels bind result and input fields.
std::vector<ValueSource> textSources(const QStringList &texts)
{
    // The evaluator's argument %1 takes the first source, %2 the second, and so on.
    std::vector<ValueSource> sources;
    // Each lambda captures its text by value, so the sources stay valid after the list is gone.
    for (const QString &t : texts)
        sources.push_back([t] { return Value(t); });
    return sources;
}

// A source that counts how often it is read.
struct CountingSource
{
    // What the source answers; tests change it between evaluations to see a fresh read.
    Value value;
    // Incremented on each call, so a test can check how often the evaluator asked for the
    // argument.
    int reads = 0;
    ValueSource source()
    {
        // The source refers to this object, so the CountingSource must stay alive and in place
        // while the evaluator can call it.
        return [this] {
            ++reads;
            return value;
        };
    }
};

} // namespace

// Each slot builds its own ErrorSink and evaluators, so no state passes between tests.
class TestFormulaEvaluator : public QObject
{
    Q_OBJECT
private slots:
    // Columns: the formula, the argument texts bound in order, the exact double expected and the
    // text result().toText() must show.
    void evaluates_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<double>("expected");
        QTest::addColumn<QString>("text");

        // The room, maximum-load and consumption formulas with typical data; each expected value is
        // computed in the same order, so any regrouping or extra rounding shows in the last bit.
        QTest::newRow("ventilation max") << "%1 * (%2 - %3) * %4" << texts({"0.37", "18", "-30", "250"})
                                         << 0.37 * (18.0 - -30.0) * 250.0 << "4440";
        // The text uses 47, the difference 20 - -27 written out, so the shown text is checked
        // apart from the double.
        QTest::newRow("heating max") << "%1 * %2 * (%3 - %4) * %5"
                                     << texts({"0.43", "1200", "20", "-27", "1.08"})
                                     << 0.43 * 1200.0 * (20.0 - -27.0) * 1.08
                                     << numberText(0.43 * 1200.0 * 47.0 * 1.08);
        // Argument %2 appears twice here; both uses read the same text.
        QTest::newRow("average") << "((%1 * (%2 - %3)) / (%2 - %4)) / 1000000"
                                 << texts({"25016", "18", "-4.1", "-30"})
                                 << ((25016.0 * (18.0 - -4.1)) / (18.0 - -30.0)) / 1000000.0
                                 << numberText(((25016.0 * (18.0 - -4.1)) / (18.0 - -30.0)) / 1000000.0);
        // A trailing blank after the formula must not change the result or count as a syntax
        // error.
        QTest::newRow("annual gas, trailing blank")
            << "%1 / (8000 * (%2 / 100)) " << texts({"1234.5", "90"}) << 1234.5 / (8000.0 * (90.0 / 100.0))
            << numberText(1234.5 / (8000.0 * (90.0 / 100.0)));
        QTest::newRow("annual gas") << "%1 / (8000 * (%2 / 100))" << texts({"1234.5", "90"})
                                    << 1234.5 / (8000.0 * (90.0 / 100.0))
                                    << numberText(1234.5 / (8000.0 * (90.0 / 100.0)));
        QTest::newRow("hot water winter")
            << "((%1 * %2 * %3 * (55 - %4)) / 1000000 /24) *%5" << texts({"1.2", "4", "105", "5", "1"})
            << ((1.2 * 4.0 * 105.0 * (55.0 - 5.0)) / 1000000.0 / 24.0) * 1.0
            << numberText(((1.2 * 4.0 * 105.0 * 50.0) / 1000000.0 / 24.0));

        // Binding and associativity.
        QTest::newRow("product is left to right")
            << "%1 * %2 * %3" << texts({"0.1", "0.2", "0.3"}) << (0.1 * 0.2) * 0.3 << "0.006";
        // Both groupings show "0.006", while the exact doubles differ in the last bit, which is
        // why the double and the text are checked separately.
        QTest::newRow("parentheses regroup")
            << "%1 * (%2 * %3)" << texts({"0.1", "0.2", "0.3"}) << 0.1 * (0.2 * 0.3) << "0.006";
        QTest::newRow("sum is left to right")
            << "%1 + %2 + %3" << texts({"0.1", "0.2", "0.3"}) << (0.1 + 0.2) + 0.3 << "0.6";
        QTest::newRow("subtraction") << "8 - 4 - 2" << QStringList{} << 2.0 << "2";
        QTest::newRow("division") << "8 / 4 / 2" << QStringList{} << 1.0 << "1";
        QTest::newRow("* before +") << "2 + 3 * 4" << QStringList{} << 14.0 << "14";
        QTest::newRow("/ before -") << "1 - 6 / 3" << QStringList{} << -1.0 << "-1";
        QTest::newRow("grouping") << "(2 + 3) * 4" << QStringList{} << 20.0 << "20";
        // Tabs count as blanks, before and after tokens alike.
        QTest::newRow("blanks and tabs") << "\t( 2+3 )\t*4 " << QStringList{} << 20.0 << "20";
        QTest::newRow("fraction constant") << "0.5 * 3" << QStringList{} << 1.5 << "1.5";

        // What the user sees.
        QTest::newRow("0.1 + 0.2") << "%1 + %2" << texts({"0.1", "0.2"}) << 0.1 + 0.2 << "0.3";
        // The text keeps fifteen significant digits, while the double compared above keeps all of
        // them.
        QTest::newRow("1/3") << "1 / 3" << QStringList{} << 1.0 / 3.0 << "0.333333333333333";
        QTest::newRow("516330.24") << "%1" << texts({"516330.24"}) << 516330.24 << "516330.24";

        // Texts read leniently.
        QTest::newRow("empty text") << "%1 + 1" << texts({""}) << 1.0 << "1";
        // In an argument text the comma is skipped, not read as a decimal point, so "1,5" is
        // fifteen; in a formula a comma is a syntax error, see "decimal comma" below.
        QTest::newRow("comma") << "%1" << texts({"1,5"}) << 15.0 << "15";
        // The trailing semicolon is skipped by the same lenient reading.
        QTest::newRow("semicolon") << "%1" << texts({"0.37;"}) << 0.37 << "0.37";
        QTest::newRow("negative text") << "%1 * 2" << texts({"-4.1"}) << -8.2 << "-8.2";

        // Arguments the formula does not name are allowed and ignored.
        QTest::newRow("unused argument") << "%2" << texts({"x", "7"}) << 7.0 << "7";

        // The optional parts of the language this evaluator accepts.
        QTest::newRow("leading minus") << "-%1" << texts({"3"}) << -3.0 << "-3";
        QTest::newRow("leading plus") << "+%1" << texts({"3"}) << 3.0 << "3";
        // A sign may follow a binary operator: 2 * (-3) - (-1) = -5.
        QTest::newRow("sign after operator") << "2 * -3 - -1" << QStringList{} << -5.0 << "-5";
        QTest::newRow("minus minus") << "--2" << QStringList{} << 2.0 << "2";
        QTest::newRow("exponent") << "1e3 + 2.5E-1" << QStringList{} << 1000.25 << "1000.25";
        QTest::newRow("exponent with plus") << "1e+2" << QStringList{} << 100.0 << "100";
        QTest::newRow("power") << "2 ^ 10" << QStringList{} << 1024.0 << "1024";
        // Power binds to the right: 2^(3^2) = 2^9 = 512, not (2^3)^2 = 64.
        QTest::newRow("power right assoc") << "2^3^2" << QStringList{} << 512.0 << "512";
        // Power binds tighter than a leading sign: -(2^2) = -4.
        QTest::newRow("power before sign") << "-2^2" << QStringList{} << -4.0 << "-4";
        QTest::newRow("power before *") << "3 * 2^2" << QStringList{} << 12.0 << "12";
        QTest::newRow("negative power") << "2^-1" << QStringList{} << 0.5 << "0.5";
        // Named constants; the text rounds to fifteen digits.
        QTest::newRow("pi") << "pi" << QStringList{} << 3.141592653589793 << "3.14159265358979";
        QTest::newRow("e") << "e * 1" << QStringList{} << 2.718281828459045 << "2.71828182845905";
        QTest::newRow("sqrt") << "sqrt(16) + sqr(3)" << QStringList{} << 13.0 << "13";
        // Names are matched without regard to case.
        QTest::newRow("upper case") << "SQRT(4) * PI / pi" << QStringList{} << 2.0 << "2";
        // abs(-2) * sign(-7) + sign(0) = 2 * -1 + 0 = -2.
        QTest::newRow("abs sign") << "abs(-2) * sign(-7) + sign(0)" << QStringList{} << -2.0 << "-2";
        // Function arguments may be separated by comma or semicolon: min(3, 1, 2) = 1 and max(9,
        // 5) = 9 give 10.
        QTest::newRow("min max") << "min(3, 1; 2) + max(%1, 5)" << texts({"9"}) << 10.0 << "10";
        // Halves round away from zero: round(2.5) = 3 and round(-2.5) = -3, so 3 + -30 = -27.
        QTest::newRow("round half away")
            << "round(2.5) + round(-2.5) * 10" << QStringList{} << -27.0 << "-27";
        // trunc drops the fraction toward zero and frac keeps the sign: -2 + -0.75 = -2.75.
        QTest::newRow("trunc frac") << "trunc(-2.75) + frac(-2.75)" << QStringList{} << -2.75 << "-2.75";
        QTest::newRow("logs") << "ln(exp(2)) + lg(1000)" << QStringList{} << 5.0 << "5";
        QTest::newRow("trig") << "sin(0) + cos(0) + tg(0) + arctg(0) + atan(0)" << QStringList{} << 1.0
                              << "1";
        // A function's argument can be any expression: sqrt((4 + 5) * 4) = sqrt(36) = 6.
        QTest::newRow("function of expression") << "sqrt((%1 + 5) * 4)" << texts({"4"}) << 6.0 << "6";
    }
    // Checks the returned value, result() and its text together, and that a successful evaluation
    // reports nothing to the sink.
    void evaluates()
    {
        QFETCH(QString, formula);
        QFETCH(QStringList, arguments);
        QFETCH(double, expected);
        QFETCH(QString, text);

        ErrorSink errors;
        // The argument count is passed as int because QStringList::size() returns qsizetype.
        FormulaEvaluator evaluator(formula, int(arguments.size()), textSources(arguments), &errors);
        const Value returned = evaluator.evaluate();

        QCOMPARE(errors.messages(), QStringList());
        QCOMPARE(evaluator.errorState(), FormulaEvaluator::ErrorState::None);
        QCOMPARE(returned.kind(), Value::Kind::Real);
        QCOMPARE(exact(returned.toReal()), exact(expected));
        QCOMPARE(evaluator.result().kind(), Value::Kind::Real);
        QCOMPARE(exact(evaluator.result().toReal()), exact(expected));
        QCOMPARE(evaluator.result().toText(), text);
    }

    // The position is 1-based; the syntax column picks which error state is expected.
    void fails_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("syntax");
        QTest::addColumn<int>("position");

        // Calculation errors name the end of the operand that made the operation fail.
        QTest::newRow("division by zero") << "%1 / %2" << texts({"1", "0"}) << false << 7;
        // The trailing blank after the divisor does not move the position.
        QTest::newRow("trailing blank") << "%1 / %2 " << texts({"1", "0"}) << false << 7;
        // An empty divisor text reads as 0 and fails like a written zero.
        QTest::newRow("empty divisor") << "%1 / %2" << texts({"1", ""}) << false << 7;
        QTest::newRow("0/0") << "0 / 0" << QStringList{} << false << 5;
        // Negative zero is still a zero divisor.
        QTest::newRow("negative zero divisor") << "1 / %1" << texts({"-0"}) << false << 6;
        // The group's closing parenthesis, character 14, ends the operand that evaluated to zero.
        QTest::newRow("zero group") << "%1 / (%2 - %3)" << texts({"5", "2", "2"}) << false << 14;
        // Evaluation stops at the first failure; the "+ 1" after it is never computed.
        QTest::newRow("before the rest") << "8 / 0 + 1" << QStringList{} << false << 5;
        // The formula has 25 characters with its trailing blank; the failing divisor group closes
        // at character 24.
        QTest::newRow("annual gas, no efficiency")
            << "%1 / (8000 * (%2 / 100)) " << texts({"5", "0"}) << false << 24;
        // A product of 1e400 overflows to infinity, which counts as a calculation error.
        QTest::newRow("overflow") << "%1 * %2" << texts({"1e200", "1e200"}) << false << 7;
        QTest::newRow("overflow in sum") << "%1 + %1" << texts({"1.7e308"}) << false << 7;
        // An argument that reads as infinity fails where it is read, at character 6, even though
        // the product with 0 would be finite.
        QTest::newRow("infinite argument") << "0 * %1" << texts({"1e999"}) << false << 6;
        // The same holds for a constant: 1e999 fails at its own end, character 5.
        QTest::newRow("infinite constant") << "1e999 * 0" << QStringList{} << false << 5;
        QTest::newRow("sqrt of negative") << "sqrt(-1)" << QStringList{} << false << 8;
        QTest::newRow("log of zero") << "2 + ln(0)" << QStringList{} << false << 9;
        // 10^400 leaves the range of double and fails at the end of its exponent.
        QTest::newRow("power overflow") << "10 ^ 400" << QStringList{} << false << 8;
        // The division by zero fails before the stray parenthesis is reached, so a calculation
        // error is reported, not a syntax error.
        QTest::newRow("calculation before syntax") << "1 / 0 + )" << QStringList{} << false << 5;

        // Syntax errors name the offending character, or the last one read at the end.
        QTest::newRow("argument beyond n") << "%1 + %3" << texts({"1", "2"}) << true << 7;
        // All the digits after % form one number, so %12 is refused at its last digit, character
        // 3.
        QTest::newRow("argument beyond n, two digits") << "%12" << texts({"1"}) << true << 3;
        QTest::newRow("no argument number") << "% + 1" << QStringList{} << true << 2;
        // At the end of the text the position is the last character read; an empty formula still
        // reports position 1.
        QTest::newRow("lone percent") << "%" << QStringList{} << true << 1;
        QTest::newRow("missing operand") << "%1 + * 2" << texts({"1"}) << true << 6;
        QTest::newRow("ends in operator") << "%1 +" << texts({"1"}) << true << 4;
        // Trailing blanks are dropped first, so the position is the '+' at character 4.
        QTest::newRow("ends in operator, blank") << "%1 + " << texts({"1"}) << true << 4;
        QTest::newRow("unclosed") << "(%1 + 2" << texts({"1"}) << true << 7;
        QTest::newRow("extra parenthesis") << "%1)" << texts({"1"}) << true << 3;
        QTest::newRow("two operands") << "1 2" << QStringList{} << true << 3;
        QTest::newRow("empty") << "" << QStringList{} << true << 1;
        QTest::newRow("blank") << "   " << QStringList{} << true << 1;
        // Empty parentheses fail at the ')' where an operand was expected.
        QTest::newRow("empty parentheses") << "()" << QStringList{} << true << 2;
        QTest::newRow("unknown name") << "2 * foo" << QStringList{} << true << 7;
        // An unknown function name is refused at its last letter, before its parenthesis.
        QTest::newRow("unknown function") << "foo(1)" << QStringList{} << true << 3;
        // A function name must be followed directly by its parenthesis; the blank does not count,
        // so the failure is at the '4'.
        QTest::newRow("function without (") << "sqrt 4" << QStringList{} << true << 6;
        QTest::newRow("empty argument list") << "min()" << QStringList{} << true << 5;
        QTest::newRow("too many arguments") << "sqrt(1, 2)" << QStringList{} << true << 10;
        QTest::newRow("second point") << "1.2.3" << QStringList{} << true << 4;
        QTest::newRow("lone point") << "2 + ." << QStringList{} << true << 5;
        QTest::newRow("e without digits") << "2e" << QStringList{} << true << 2;
        // A decimal comma is refused inside a formula, although argument texts skip it.
        QTest::newRow("decimal comma") << "2,5" << QStringList{} << true << 2;
        // No implicit product: a parenthesis right after a number fails at the parenthesis.
        QTest::newRow("implicit product") << "2(3)" << QStringList{} << true << 2;
        QTest::newRow("foreign character") << "2 # 3" << QStringList{} << true << 3;
        // The letter after "2 * " is a non-Latin letter that only looks like x, so it is not a
        // known name and fails at character 5.
        QTest::newRow("cyrillic letter") << "2 * х" << QStringList{} << true << 5;
        // 500 nested parentheses are refused at the 201st '(', so at most 200 levels of nesting
        // are accepted.
        QTest::newRow("deep nesting")
            << QString(500, u'(') + u'1' + QString(500, u')') << QStringList{} << true << 201;
    }
    // Evaluates each failing formula twice to show that the error state, position and message are
    // the same on a repeat and that every evaluation reports again.
    void fails()
    {
        QFETCH(QString, formula);
        QFETCH(QStringList, arguments);
        QFETCH(bool, syntax);
        QFETCH(int, position);

        ErrorSink errors;
        // Records every reported emission so the count and the last message's contents can be
        // checked.
        QSignalSpy reported(&errors, &ErrorSink::reported);
        FormulaEvaluator evaluator(formula, int(arguments.size()), textSources(arguments), &errors);
        QCOMPARE(reported.count(), 0); // creating a broken evaluator reports nothing yet

        for (int round = 1; round <= 2; ++round) {
            // A failed evaluation returns the error marker, not a number.
            QVERIFY(evaluator.evaluate().isError());
            QCOMPARE(evaluator.errorState(), syntax ? FormulaEvaluator::ErrorState::Syntax
                                                    : FormulaEvaluator::ErrorState::Calculation);
            QCOMPARE(evaluator.errorPosition(), position);
            QVERIFY(evaluator.result().isError());
            // The error marker shows as empty text.
            QCOMPARE(evaluator.result().toText(), QString());
            // One message per evaluation.
            QCOMPARE(reported.count(), round);
            // The first argument of the reported signal carries the CalculationError that was
            // sent.
            const auto last = reported.last().at(0).value<CalculationError>();
            QCOMPARE(last.caption(), QStringLiteral("String-Debug"));
            // The message is one of two fixed texts, chosen by the error kind, followed by a CRLF
            // line and the position in decimal.
            const QString expected =
                (syntax
                     ? QStringLiteral("Ошибка синтаксиса в элементе MathParser\r\nОбнаружена в позиции ")
                     : QStringLiteral("Ошибка вычисления в элементе MathParser\r\nОбнаружена в позиции ")) +
                QString::number(position);
            QCOMPARE(last.text(), expected);
        }
    }

    // Checks that each argument source is read at most once per evaluation, even when the formula
    // names it twice, and never when it is not named.
    void argumentReadOncePerEvaluation()
    {
        CountingSource in, avg, out, unused;
        in.value = Value(QStringLiteral("18"));
        avg.value = Value(QStringLiteral("-4.1"));
        out.value = Value(QStringLiteral("-30"));
        unused.value = Value(QStringLiteral("1"));
        FormulaEvaluator evaluator(QStringLiteral("((%1 * (%2 - %3)) / (%2 - %4)) / 1000000"), 5,
                                   {{}, in.source(), avg.source(), out.source(), unused.source()}, nullptr);
        evaluator.evaluate(Value(25016.0));
        QCOMPARE(exact(evaluator.result().toReal()),
                 exact(((25016.0 * (18.0 - -4.1)) / (18.0 - -30.0)) / 1000000.0));
        QCOMPARE(in.reads, 1);
        // %2 occurs twice in the formula, yet its source is called once.
        QCOMPARE(avg.reads, 1);
        QCOMPARE(out.reads, 1);
        // The fifth source stands for %5, which the formula never names.
        QCOMPARE(unused.reads, 0);

        // Nothing is kept between evaluations: the next one reads the sources anew.
        in.value = Value(QStringLiteral("20"));
        evaluator.evaluate(Value(25016.0));
        QCOMPARE(in.reads, 2);
        QCOMPARE(exact(evaluator.result().toReal()),
                 exact(((25016.0 * (20.0 - -4.1)) / (20.0 - -30.0)) / 1000000.0));
    }

    // Covers arguments without a source: each takes the trigger passed to evaluate, or 0 once the
    // trigger has been used.
    void unboundArguments_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<int>("argumentCount");
        // An empty ValueSource is what marks the argument as unbound.
        QTest::addColumn<QStringList>("bound"); // "-" leaves the argument unbound
        QTest::addColumn<Value>("trigger");
        QTest::addColumn<double>("expected");

        // The own-needs evaluator: the trigger Q4 is used twice.
        QTest::newRow("trigger used twice") << "%1 + %1 * %2 / 100" << 2 << texts({"-", "2"})
                                            << Value(25016.0) << 25016.0 + 25016.0 * 2.0 / 100.0;
        // A text trigger is read leniently: "1,5" is 15, and 15 * 2 = 30.
        QTest::newRow("text trigger")
            << "%1 * 2" << 1 << texts({"-"}) << Value(QStringLiteral("1,5")) << 30.0;
        QTest::newRow("whole trigger") << "%1 * %1" << 1 << texts({"-"}) << Value(7) << 49.0;
        // An empty Value trigger gives 0, so the result is 0 + 3.
        QTest::newRow("no trigger") << "%1 + 3" << 1 << texts({"-"}) << Value() << 3.0;
        // The first unbound argument read takes the trigger, a second one gets none.
        QTest::newRow("second unbound gets none")
            << "%1 * 10 + %2" << 2 << texts({"-", "-"}) << Value(4.0) << 40.0;
        // Here %2 is read first and takes the 4, so %2 * 10 = 40 and %1 adds 0; which argument
        // takes the trigger depends on when it is read, not on its number.
        QTest::newRow("read order, not number")
            << "%2 * 10 + %1" << 2 << texts({"-", "-"}) << Value(4.0) << 40.0;
        // An argument beyond the bound list counts as unbound: %1 = 5 and %2 takes the trigger 4,
        // giving 9.
        QTest::newRow("fewer bindings than arguments") << "%1 + %2" << 2 << texts({"5"}) << Value(4.0) << 9.0;
        // %0 is the evaluator's previous result, 0 before any evaluation, so 0 + 4 = 4.
        QTest::newRow("%0 before any result") << "%0 + %1" << 1 << texts({"-"}) << Value(4.0) << 4.0;
    }
    void unboundArguments()
    {
        QFETCH(QString, formula);
        QFETCH(int, argumentCount);
        QFETCH(QStringList, bound);
        QFETCH(Value, trigger);
        QFETCH(double, expected);

        std::vector<ValueSource> sources;
        for (const QString &b : bound)
            sources.push_back(b == u"-" ? ValueSource() : ValueSource([b] { return Value(b); }));
        ErrorSink errors;
        FormulaEvaluator evaluator(formula, argumentCount, sources, &errors);
        evaluator.evaluate(trigger);
        QCOMPARE(errors.messages(), QStringList());
        QCOMPARE(exact(evaluator.result().toReal()), exact(expected));
    }

    // %0 reads the last result: 0 + 2 = 2 on the first call, then 2 + 3 = 5 on the second.
    void previousResult()
    {
        FormulaEvaluator evaluator(QStringLiteral("%0 + %1"), 1, {}, nullptr);
        // A fresh evaluator's result is the real 0, not an error or empty value.
        QCOMPARE(evaluator.result(), Value(0.0));
        evaluator.evaluate(Value(2.0));
        evaluator.evaluate(Value(3.0));
        QCOMPARE(evaluator.result(), Value(5.0));
    }

    // A source answering with another evaluator's error marker fails the reader with the same kind of
    // error, at the argument; read as text the marker is empty.
    void errorMarkerPropagates_data()
    {
        QTest::addColumn<QString>("failingFormula");
        QTest::addColumn<FormulaEvaluator::ErrorState>("state");
        QTest::newRow("calculation") << "1 / 0" << FormulaEvaluator::ErrorState::Calculation;
        QTest::newRow("syntax") << "1 +" << FormulaEvaluator::ErrorState::Syntax;
    }
    void errorMarkerPropagates()
    {
        QFETCH(QString, failingFormula);
        QFETCH(FormulaEvaluator::ErrorState, state);

        ErrorSink errors;
        FormulaEvaluator first(failingFormula, 0, {}, &errors);
        // The reader's only source returns the first evaluator's result, read through a reference,
        // so it sees whatever first holds at the time of the call.
        FormulaEvaluator reader(QStringLiteral("2 + %1"), 1, {[&first] { return first.result(); }}, &errors);
        // The first evaluator must run before the reader so that its result is already the error
        // marker.
        first.evaluate();
        QVERIFY(first.result().isError());
        QCOMPARE(first.result().toText(), QString());
        // The marker's empty text reads as 0, so a reader that took the text alone would compute
        // 2.
        QCOMPARE(readNumber(first.result().toText()), 0.0);

        QVERIFY(reader.evaluate().isError());
        // substituted() writes '?' in place of an argument that holds an error marker.
        QCOMPARE(reader.substituted(), QStringLiteral("2 + ?"));
        QCOMPARE(reader.errorState(), state);
        // The position is 6, the end of %1, the argument that carried the marker.
        QCOMPARE(reader.errorPosition(), 6);
        // One message from each evaluator: the first for its own failure, the reader for the
        // propagated one.
        QCOMPARE(errors.messages().size(), 2);
        QVERIFY(reader.result().isError());
    }

    // After a failure the evaluator keeps working: the next evaluation starts afresh.
    void recoversAfterFailure()
    {
        QString divisor = QStringLiteral("0");
        ErrorSink errors;
        // Both arguments are bound, so the trigger 1.0 passed below is never used.
        FormulaEvaluator evaluator(
            QStringLiteral("%1 / %2"), 2,
            {[] { return Value(QStringLiteral("6")); }, [&divisor] { return Value(divisor); }}, &errors);
        QVERIFY(evaluator.evaluate(Value(1.0)).isError());
        // Each failed evaluation reports again; two evaluations give two messages.
        QVERIFY(evaluator.evaluate(Value(1.0)).isError());
        QCOMPARE(errors.messages().size(), 2);

        divisor = QStringLiteral("4");
        // With divisor 4 the result is 6 / 4 = 1.5, and the error state returns to None.
        QCOMPARE(evaluator.evaluate(), Value(1.5));
        QCOMPARE(evaluator.result(), Value(1.5));
        QCOMPARE(evaluator.errorState(), FormulaEvaluator::ErrorState::None);
        // A successful evaluation adds no message to the sink.
        QCOMPARE(errors.messages().size(), 2);
    }

    // One evaluator's result handed to the next as its trigger, as the calculation groups chain
    // them: the next computes with the very double, not its text.
    void chainedEvaluators()
    {
        ErrorSink errors;
        FormulaEvaluator max(QStringLiteral("%1 * (%2 - %3) * %4"), 4,
                             textSources(texts({"0.37", "18", "-30", "250"})), &errors);
        FormulaEvaluator avg(QStringLiteral("((%1 * (%2 - %3)) / (%2 - %4)) / 1000000"), 4,
                             {{},
                              [] { return Value(QStringLiteral("18")); },
                              [] { return Value(QStringLiteral("-4.1")); },
                              [] { return Value(QStringLiteral("-30")); }},
                             &errors);
        const Value result = max.evaluate();
        // The double result of max is passed as a Value, so avg computes with its full precision
        // rather than the fifteen digits of its text.
        avg.evaluate(result);
        const double qvMax = 0.37 * (18.0 - -30.0) * 250.0;
        QCOMPARE(exact(max.result().toReal()), exact(qvMax));
        QCOMPARE(exact(avg.result().toReal()), exact(((qvMax * (18.0 - -4.1)) / (18.0 - -30.0)) / 1000000.0));
        QCOMPARE(errors.messages(), QStringList());
    }

    // The formula written with the numbers an evaluation would read now: bound arguments from their
    // sources, the first unbound one from the trigger, negatives in brackets, each as the number
    // text rule shows it, whatever the argument's text looked like.
    void substitutedWritesTheArguments_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QStringList>("arguments"); // "" leaves the argument unbound
        QTest::addColumn<Value>("trigger");
        QTest::addColumn<QString>("expected");
        QTest::newRow("bound") << "%1 * 24 * %2" << texts({"0.2852724576", "208"}) << Value()
                               << "0.2852724576 * 24 * 208";
        // A negative argument is written in brackets so the substituted formula still reads as the
        // same expression.
        QTest::newRow("negative in brackets") << "(%1 - %2)" << texts({"18", "-30"}) << Value() << "(18 - (-30))";
        // Each argument is written as its read value: "1,5" reads as 15 and "abc" as 0.
        QTest::newRow("lenient reading") << "%1 + %2" << texts({"1,5", "abc"}) << Value() << "15 + 0";
        QTest::newRow("trigger, twice") << "%1 + %1 * %2 / 100" << texts({"", "2"}) << Value(730185.408)
                                        << "730185.408 + 730185.408 * 2 / 100";
        // The trigger 6 goes to %1; %2 is also unbound but the trigger is used up, so it is
        // written as 0.
        QTest::newRow("second unbound reads nothing") << "%1 / %2" << texts({"", ""}) << Value(6.0) << "6 / 0";
        // Blanks at both ends of the formula are dropped; blanks and the missing blank inside are
        // kept as written.
        QTest::newRow("blank ends dropped, inner kept") << " %1 /(8000 * (%2 / 100)) " << texts({"1000", "90"})
                                                       << Value() << "1000 /(8000 * (90 / 100))";
        // %3 is beyond the two arguments and the final % has no number, so both stay as written
        // and nothing is reported.
        QTest::newRow("not an argument") << "%3 + 100%" << texts({"1", "2"}) << Value() << "%3 + 100%";
        // Writing uses the number text rule, so only fifteen significant digits remain.
        QTest::newRow("many digits") << "%1" << texts({"123456789.123456789"}) << Value() << "123456789.123457";
    }
    void substitutedWritesTheArguments()
    {
        QFETCH(QString, formula);
        QFETCH(QStringList, arguments);
        QFETCH(Value, trigger);
        QFETCH(QString, expected);
        std::vector<ValueSource> sources;
        for (const QString &argument : arguments)
            sources.push_back(argument.isEmpty() ? ValueSource() : [argument] { return Value(argument); });
        ErrorSink errors;
        // A const evaluator still allows substituted(), so writing the formula changes no
        // evaluator state.
        const FormulaEvaluator evaluator(formula, int(arguments.size()), sources, &errors);
        QCOMPARE(evaluator.substituted(trigger), expected);
        // Writing the formula reports nothing, even for text that would fail to evaluate.
        QVERIFY(errors.errors().isEmpty());
    }

    void keepsItsCreationData()
    {
        // No sources and no sink: both arguments are unbound, so without a trigger they read 0,
        // and 0 / (8000 * (0 / 100)) divides by zero.
        FormulaEvaluator evaluator(QStringLiteral("%1 / (8000 * (%2 / 100)) "), 2, {}, nullptr);
        QCOMPARE(evaluator.formula(), QStringLiteral("%1 / (8000 * (%2 / 100)) "));
        QCOMPARE(evaluator.argumentCount(), 2);
        // Before the first evaluation the error state is None.
        QCOMPARE(evaluator.errorState(), FormulaEvaluator::ErrorState::None);
        // Without an error sink a failure is still recorded, just not reported.
        evaluator.evaluate();
        QCOMPARE(evaluator.errorState(), FormulaEvaluator::ErrorState::Calculation);
    }
};

QTEST_GUILESS_MAIN(TestFormulaEvaluator)
#include "tst_formulaevaluator.moc"
