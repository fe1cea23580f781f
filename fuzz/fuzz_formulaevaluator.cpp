// The formula evaluator on random formulas and argument values. An input reads as lines:
//   1. the formula
//   2. the argument count (0..16)
//   3. the trigger value
//   4. and on: the binding of %1, %2, ... (missing lines leave the argument unbound)
// A value line is "n" (none), "i <whole number>", "r <real, as strtod reads it: inf, nan, 0x1p-1074>",
// "t <text>", "s" or "c" (the error marker of an evaluator that failed on syntax or on calculation);
// a binding line may also be "u" (unbound, takes the trigger). Anything else is none.
//
// Every evaluation either raises one finite result, or reports one error with its position inside
// the formula (1..length+1) and leaves the error marker; no bound source is read twice in one
// evaluation; blanks at the end of the formula change nothing.

#include "fuzzinput.h"

#include "calc/errorsink.h"
#include "calc/formulaevaluator.h"
#include "calc/numbertext.h"

#include <QObject>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int maxArguments = 16;

Value parseValue(QStringView line)
{
    const QStringView rest = line.size() > 2 ? line.sliced(2) : QStringView();
    if (line.startsWith(u'i'))
        return Value(std::int64_t(std::strtoll(rest.toLatin1().constData(), nullptr, 10)));
    if (line.startsWith(u'r'))
        return Value(std::strtod(rest.toLatin1().constData(), nullptr));
    if (line.startsWith(u't'))
        return Value(rest.toString());
    if (line == u"s")
        return Value::error(Value::ErrorKind::Syntax);
    if (line == u"c")
        return Value::error(Value::ErrorKind::Calculation);
    return Value();
}

struct Outcome
{
    FormulaEvaluator::ErrorState state;
    int position;
    double result;
    bool operator==(const Outcome &other) const
    {
        return state == other.state && position == other.position &&
               std::memcmp(&result, &other.result, sizeof result) == 0;
    }
};

class Run
{
public:
    Run(const QString &formula, int argumentCount, const QList<QStringView> &bindingLines)
        : m_length(formula.size()), m_reads(std::size_t(argumentCount), 0)
    {
        std::vector<ValueSource> bindings;
        for (int k = 0; k < argumentCount && k < bindingLines.size(); ++k) {
            if (bindingLines[k] == u"u") {
                bindings.emplace_back();
                continue;
            }
            bindings.emplace_back([this, k, value = parseValue(bindingLines[k])] {
                ++m_reads[std::size_t(k)];
                return value;
            });
        }
        m_evaluator =
            std::make_unique<FormulaEvaluator>(formula, argumentCount, std::move(bindings), &m_sink);
        QObject::connect(&m_sink, &ErrorSink::reported,
                         [this](const CalculationError &error) { m_captions.append(error.caption()); });
    }

    Outcome evaluate(const Value &trigger)
    {
        std::fill(m_reads.begin(), m_reads.end(), 0);
        m_results.clear();
        m_captions.clear();
        m_sink.clear();
        if (const Value result = m_evaluator->evaluate(trigger); !result.isError())
            m_results.append(result.toReal());

        for (std::size_t k = 0; k < m_reads.size(); ++k)
            FUZZ_CHECK(m_reads[k] <= 1, "%%%zu was read %d times", k + 1, m_reads[k]);

        const FormulaEvaluator::ErrorState state = m_evaluator->errorState();
        const Value result = m_evaluator->result();
        if (state == FormulaEvaluator::ErrorState::None) {
            FUZZ_CHECK(m_results.size() == 1, "%lld result events", static_cast<long long>(m_results.size()));
            FUZZ_CHECK(std::isfinite(m_results[0]), "result %g", m_results[0]);
            FUZZ_CHECK(result.kind() == Value::Kind::Real && result.toReal() == m_results[0], "result point");
            FUZZ_CHECK(m_sink.messages().isEmpty(), "an error reported on success");
            return {state, 0, m_results[0]};
        }

        const int position = m_evaluator->errorPosition();
        FUZZ_CHECK(m_results.isEmpty(), "a result event after an error");
        FUZZ_CHECK(result.isError(), "no error marker after an error");
        FUZZ_CHECK((result.errorKind() == Value::ErrorKind::Syntax) ==
                       (state == FormulaEvaluator::ErrorState::Syntax),
                   "error marker of the wrong kind");
        FUZZ_CHECK(position >= 1 && position <= m_length + 1, "position %d in a formula of %lld characters",
                   position, static_cast<long long>(m_length));
        FUZZ_CHECK(m_sink.messages().size() == 1 && m_captions == QStringList{QStringLiteral("String-Debug")},
                   "%lld messages", static_cast<long long>(m_sink.messages().size()));
        const QString expected =
            (state == FormulaEvaluator::ErrorState::Syntax
                 ? QStringLiteral("Ошибка синтаксиса в элементе MathParser\r\nОбнаружена в позиции ")
                 : QStringLiteral("Ошибка вычисления в элементе MathParser\r\nОбнаружена в позиции ")) +
            QString::number(position);
        FUZZ_CHECK(m_sink.messages().front() == expected, "message: %s",
                   qPrintable(m_sink.messages().front()));
        return {state, position, 0.0};
    }

private:
    qsizetype m_length;
    ErrorSink m_sink;
    std::unique_ptr<FormulaEvaluator> m_evaluator;
    std::vector<int> m_reads;
    QList<double> m_results;
    QStringList m_captions;
};

// A plain one-pass parse-and-compute of the language the stored formulas use (numbers, %k, "+",
// "-", "*", "/", parentheses, signs, blanks), written straight from its rules, to compare the
// evaluator's results with, digit for digit. Formulas with anything else are left to the other
// checks.
class Reference
{
public:
    using State = FormulaEvaluator::ErrorState;

    static bool covers(QStringView formula)
    {
        for (const QChar c : formula)
            if (!QStringView(u"0123456789.%+-*/() \t").contains(c))
                return false;
        return true;
    }

    Reference(QStringView formula, int argumentCount, const QList<QStringView> &bindingLines,
              const Value &trigger)
        : m_text(formula), m_argumentCount(argumentCount), m_bindingLines(bindingLines), m_trigger(trigger)
    {
    }

    Outcome evaluate()
    {
        try {
            const double result = expression();
            if (peek() != u'\0')
                throw Failure{State::Syntax};
            return {State::None, 0, result};
        } catch (const Failure &failure) {
            return {failure.state, 0, 0.0};
        }
    }

private:
    struct Failure
    {
        State state;
    };
    static constexpr int maxDepth = 200; // as deep as the evaluator nests

    char16_t peek()
    {
        while (m_pos < m_text.size() && (m_text[m_pos] == u' ' || m_text[m_pos] == u'\t'))
            ++m_pos;
        return m_pos < m_text.size() ? m_text[m_pos].unicode() : u'\0';
    }
    static double checked(double value)
    {
        if (!std::isfinite(value))
            throw Failure{State::Calculation};
        return value;
    }
    void enter()
    {
        if (++m_depth > maxDepth)
            throw Failure{State::Syntax};
    }

    double expression()
    {
        double a = term();
        for (char16_t c = peek(); c == u'+' || c == u'-'; c = peek()) {
            ++m_pos;
            const double b = term();
            a = checked(c == u'+' ? a + b : a - b);
        }
        return a;
    }
    double term()
    {
        double a = unary();
        for (char16_t c = peek(); c == u'*' || c == u'/'; c = peek()) {
            ++m_pos;
            const double b = unary();
            if (c == u'/' && b == 0.0)
                throw Failure{State::Calculation};
            a = checked(c == u'*' ? a * b : a / b);
        }
        return a;
    }
    double unary()
    {
        const char16_t c = peek();
        if (c != u'+' && c != u'-')
            return primary();
        ++m_pos;
        enter();
        const double a = unary();
        --m_depth;
        return c == u'-' ? -a : a;
    }
    double primary()
    {
        const char16_t c = peek();
        if (c == u'(') {
            ++m_pos;
            enter();
            const double a = expression();
            --m_depth;
            if (peek() != u')')
                throw Failure{State::Syntax};
            ++m_pos;
            return a;
        }
        if (c == u'%')
            return argument();
        return number();
    }
    double number()
    {
        const qsizetype start = m_pos;
        qsizetype digits = 0;
        for (; m_pos < m_text.size() && m_text[m_pos].isDigit(); ++m_pos)
            ++digits;
        if (m_pos < m_text.size() && m_text[m_pos] == u'.')
            for (++m_pos; m_pos < m_text.size() && m_text[m_pos].isDigit(); ++m_pos)
                ++digits;
        if (digits == 0)
            throw Failure{State::Syntax};
        const std::string token = m_text.sliced(start, m_pos - start).toLatin1().toStdString();
        return checked(std::strtod(token.c_str(), nullptr));
    }
    double argument()
    {
        ++m_pos;
        std::string digits;
        for (; m_pos < m_text.size() && m_text[m_pos].isDigit(); ++m_pos)
            digits += char(m_text[m_pos].unicode());
        if (digits.empty())
            throw Failure{State::Syntax};
        const std::size_t first = digits.find_first_not_of('0');
        if (first == std::string::npos)
            return 0.0; // %0: the previous result, none before the first evaluation
        if (digits.size() - first > 2 || std::stoi(digits.substr(first)) > m_argumentCount)
            throw Failure{State::Syntax};
        const int k = std::stoi(digits.substr(first));
        if (const auto cached = m_cache.find(k); cached != m_cache.end())
            return cached->second;
        Value v;
        if (k <= m_bindingLines.size() && m_bindingLines[k - 1] != u"u") {
            v = parseValue(m_bindingLines[k - 1]);
        } else if (!m_triggerTaken) {
            v = m_trigger;
            m_triggerTaken = true;
        }
        if (v.isError())
            throw Failure{v.errorKind() == Value::ErrorKind::Syntax ? State::Syntax : State::Calculation};
        return m_cache[k] = checked(v.toReal());
    }

    QStringView m_text;
    int m_argumentCount;
    const QList<QStringView> &m_bindingLines;
    Value m_trigger;
    qsizetype m_pos = 0;
    int m_depth = 0;
    bool m_triggerTaken = false;
    std::map<int, double> m_cache;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString input = latin1Text(data, size);
    const QList<QStringView> lines = QStringView(input).split(u'\n');
    const QString formula = lines[0].toString();
    const int argumentCount =
        lines.size() > 1 ? int(std::clamp<qint64>(readWholeNumber(lines[1]), 0, maxArguments)) : 0;
    const Value trigger = lines.size() > 2 ? parseValue(lines[2]) : Value();
    const QList<QStringView> bindingLines = lines.size() > 3 ? lines.sliced(3) : QList<QStringView>();

    Run run(formula, argumentCount, bindingLines);
    const Outcome first = run.evaluate(trigger);
    if (Reference::covers(formula)) {
        Outcome expected = Reference(formula, argumentCount, bindingLines, trigger).evaluate();
        expected.position = first.position;
        FUZZ_CHECK(first == expected, "state %d result %.17g, expected state %d result %.17g",
                   int(first.state), first.result, int(expected.state), expected.result);
    }
    // Again, now with a previous result (%0) or an error state to start from.
    const Outcome second = run.evaluate(trigger);
    if (!formula.contains(u"%0"))
        FUZZ_CHECK(first == second, "the same evaluation gave two outcomes");

    // Blanks and tabs at the end are ignored. Only the position of a syntax error may move: where the
    // formula stops short ("2 *") it names the last character, where a blank follows, the blank.
    Run padded(formula + QStringLiteral(" \t "), argumentCount, bindingLines);
    Outcome paddedOutcome = padded.evaluate(trigger);
    if (first.state == FormulaEvaluator::ErrorState::Syntax)
        paddedOutcome.position = first.position;
    FUZZ_CHECK(paddedOutcome == first, "trailing blanks changed the outcome");
    return 0;
}
