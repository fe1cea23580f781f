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
#include <memory>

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
        QObject::connect(m_evaluator.get(), &FormulaEvaluator::resultReady,
                         [this](double result) { m_results.append(result); });
        QObject::connect(&m_sink, &ErrorSink::reported,
                         [this](const QString &caption, const QString &) { m_captions.append(caption); });
    }

    Outcome evaluate(const Value &trigger)
    {
        std::fill(m_reads.begin(), m_reads.end(), 0);
        m_results.clear();
        m_captions.clear();
        m_sink.clear();
        m_evaluator->evaluate(trigger);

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
