#include "formulaevaluator.h"

#include "errorsink.h"
#include "numbertext.h"
#include "plausibleranges.h"

#include <QVarLengthArray>

#include <cmath>
#include <numbers>
#include <optional>

// The formula is compiled once into a postfix program whose steps come in exactly the order in which
// a single left-to-right pass would compute them: arguments are read where they first occur, each
// operation is carried out as soon as its right operand is complete, and a syntax error sits at the
// point where the pass would have stopped. Evaluating the program is therefore indistinguishable from
// parsing and computing in one go (a division by zero before a syntax error still fails first), only
// cheaper.
//
// Error positions are 1-based and name the last character the parser had read when it detected the
// error: the offending character of a syntax error, the end of the operand that made an operation
// fail, the end of an argument whose value is unusable.

namespace {

enum class Op
{
    Number,   // push constant
    Argument, // push %k (k >= 1)
    Previous, // push %0, the previous result
    Negate,
    Add,
    Subtract,
    Multiply,
    Divide,
    Power,
    Function,   // call functions[index] with `count` operands
    SyntaxError // the formula is malformed from here on
};

struct Step
{
    Op op;
    int position = 0; // 1-based position reported when this step fails
    double number = 0.0;
    int index = 0; // argument number or function index
    int count = 0; // operand count of a function
};

using Function = double (*)(const double *args, int count);

struct FunctionInfo
{
    const char16_t *name;
    int minArgs;
    int maxArgs;
    Function fn;
};

double fnAbs(const double *a, int)
{
    return std::fabs(a[0]);
}
double fnSqrt(const double *a, int)
{
    return std::sqrt(a[0]);
}
double fnSqr(const double *a, int)
{
    return a[0] * a[0];
}
double fnExp(const double *a, int)
{
    return std::exp(a[0]);
}
double fnLn(const double *a, int)
{
    return std::log(a[0]);
}
double fnLg(const double *a, int)
{
    return std::log10(a[0]);
}
double fnSin(const double *a, int)
{
    return std::sin(a[0]);
}
double fnCos(const double *a, int)
{
    return std::cos(a[0]);
}
double fnTg(const double *a, int)
{
    return std::tan(a[0]);
}
double fnArctg(const double *a, int)
{
    return std::atan(a[0]);
}
// Half-way cases round away from zero, as a user expects of "round".
double fnRound(const double *a, int)
{
    return std::round(a[0]);
}
double fnTrunc(const double *a, int)
{
    return std::trunc(a[0]);
}
double fnFrac(const double *a, int)
{
    return a[0] - std::trunc(a[0]);
}
double fnSign(const double *a, int)
{
    return a[0] > 0 ? 1.0 : a[0] < 0 ? -1.0 : 0.0;
}
double fnMin(const double *a, int count)
{
    double r = a[0];
    for (int i = 1; i < count; ++i)
        r = std::fmin(r, a[i]);
    return r;
}
double fnMax(const double *a, int count)
{
    double r = a[0];
    for (int i = 1; i < count; ++i)
        r = std::fmax(r, a[i]);
    return r;
}

constexpr int unlimited = 1 << 20;

const FunctionInfo functions[] = {
    {u"abs", 1, 1, fnAbs},         {u"sqrt", 1, 1, fnSqrt},       {u"sqr", 1, 1, fnSqr},
    {u"exp", 1, 1, fnExp},         {u"ln", 1, 1, fnLn},           {u"lg", 1, 1, fnLg},
    {u"sin", 1, 1, fnSin},         {u"cos", 1, 1, fnCos},         {u"tg", 1, 1, fnTg},
    {u"arctg", 1, 1, fnArctg},     {u"atan", 1, 1, fnArctg},      {u"round", 1, 1, fnRound},
    {u"trunc", 1, 1, fnTrunc},     {u"frac", 1, 1, fnFrac},       {u"sign", 1, 1, fnSign},
    {u"min", 1, unlimited, fnMin}, {u"max", 1, unlimited, fnMax},
};

// Deeper nesting than any sane formula; bounds the recursion of the compiler.
constexpr int maxDepth = 200;

class Compiler
{
public:
    Compiler(QStringView text, int argumentCount) : m_text(text), m_argumentCount(argumentCount) {}

    std::vector<Step> compile()
    {
        try {
            expression();
            skipBlanks();
            if (m_pos < m_text.size())
                failHere();
        } catch (const SyntaxFailure &failure) {
            m_program.push_back({Op::SyntaxError, failure.position});
        }
        return std::move(m_program);
    }

private:
    struct SyntaxFailure
    {
        int position;
    };

    [[noreturn]] static void fail(qsizetype position)
    {
        throw SyntaxFailure{int(std::max<qsizetype>(position, 1))};
    }

    void skipBlanks()
    {
        while (m_pos < m_text.size() && (m_text[m_pos] == u' ' || m_text[m_pos] == u'\t'))
            ++m_pos;
    }
    // The next character after blanks, or 0 at the end; does not consume it.
    char16_t peek()
    {
        skipBlanks();
        return m_pos < m_text.size() ? m_text[m_pos].unicode() : u'\0';
    }
    // Consumes the character `peek` returned.
    void take() { m_lastEnd = ++m_pos; }
    // The 1-based position of the last character read, blanks aside.
    int lastRead() const { return int(m_lastEnd); }
    // Fails on the character at the reading position, or after the last one read at the end.
    [[noreturn]] void failHere() { fail(m_pos < m_text.size() ? m_pos + 1 : m_lastEnd); }

    static bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
    static bool isLetter(char16_t c)
    {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
    }

    void addStep(Op op) { m_program.push_back({op, lastRead()}); }

    void expression()
    {
        term();
        for (;;) {
            const char16_t c = peek();
            if (c != u'+' && c != u'-')
                return;
            take();
            term();
            addStep(c == u'+' ? Op::Add : Op::Subtract);
        }
    }

    void term()
    {
        unary();
        for (;;) {
            const char16_t c = peek();
            if (c != u'*' && c != u'/')
                return;
            take();
            unary();
            addStep(c == u'*' ? Op::Multiply : Op::Divide);
        }
    }

    // A sign binds looser than "^": -2^2 is -(2^2).
    void unary()
    {
        const char16_t c = peek();
        if (c == u'+' || c == u'-') {
            take();
            enter();
            unary();
            leave();
            if (c == u'-')
                addStep(Op::Negate);
            return;
        }
        power();
    }

    // "^" is right-associative: 2^3^2 is 2^(3^2).
    void power()
    {
        primary();
        if (peek() == u'^') {
            take();
            enter();
            unary();
            leave();
            addStep(Op::Power);
        }
    }

    void enter()
    {
        if (++m_depth > maxDepth)
            fail(lastRead());
    }
    void leave() { --m_depth; }

    void primary()
    {
        const char16_t c = peek();
        if (isDigit(c) || c == u'.') {
            number();
        } else if (c == u'%') {
            argument();
        } else if (c == u'(') {
            take();
            enter();
            expression();
            leave();
            if (peek() != u')')
                failHere();
            take();
        } else if (isLetter(c)) {
            name();
        } else {
            failHere();
        }
    }

    void number()
    {
        const qsizetype start = m_pos;
        qsizetype digits = 0;
        while (m_pos < m_text.size() && isDigit(m_text[m_pos].unicode())) {
            ++m_pos;
            ++digits;
        }
        if (m_pos < m_text.size() && m_text[m_pos] == u'.') {
            ++m_pos;
            while (m_pos < m_text.size() && isDigit(m_text[m_pos].unicode())) {
                ++m_pos;
                ++digits;
            }
        }
        if (digits == 0)
            fail(m_pos); // a lone "."
        // An exponent belongs to the number only when digits follow: "2e3" is 2000.
        qsizetype e = m_pos;
        if (e < m_text.size() && (m_text[e] == u'e' || m_text[e] == u'E')) {
            ++e;
            if (e < m_text.size() && (m_text[e] == u'+' || m_text[e] == u'-'))
                ++e;
            if (e < m_text.size() && isDigit(m_text[e].unicode())) {
                while (e < m_text.size() && isDigit(m_text[e].unicode()))
                    ++e;
                m_pos = e;
            }
        }
        m_lastEnd = m_pos;
        // The token is a plain decimal, so the lenient reading gives the nearest double (infinite
        // when it overflows, which the evaluation then reports).
        Step step{Op::Number, lastRead()};
        step.number = readNumber(m_text.sliced(start, m_pos - start));
        m_program.push_back(step);
    }

    void argument()
    {
        take(); // '%'
        const qsizetype start = m_pos;
        long long k = 0;
        while (m_pos < m_text.size() && isDigit(m_text[m_pos].unicode())) {
            if (k <= m_argumentCount)
                k = k * 10 + (m_text[m_pos].unicode() - u'0');
            ++m_pos;
        }
        if (m_pos == start)
            failHere();
        m_lastEnd = m_pos;
        if (k > m_argumentCount)
            fail(lastRead());
        Step step{k == 0 ? Op::Previous : Op::Argument, lastRead()};
        step.index = int(k);
        m_program.push_back(step);
    }

    void name()
    {
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() &&
               (isLetter(m_text[m_pos].unicode()) || isDigit(m_text[m_pos].unicode())))
            ++m_pos;
        m_lastEnd = m_pos;
        const QStringView word = m_text.sliced(start, m_pos - start);
        if (word.compare(u"pi", Qt::CaseInsensitive) == 0) {
            Step step{Op::Number, lastRead()};
            step.number = std::numbers::pi;
            m_program.push_back(step);
            return;
        }
        if (word.compare(u"e", Qt::CaseInsensitive) == 0) {
            Step step{Op::Number, lastRead()};
            step.number = std::numbers::e;
            m_program.push_back(step);
            return;
        }
        int index = -1;
        for (std::size_t i = 0; i < std::size(functions); ++i)
            if (word.compare(QStringView(functions[i].name), Qt::CaseInsensitive) == 0)
                index = int(i);
        if (index < 0)
            fail(lastRead());
        const FunctionInfo &info = functions[index];
        if (peek() != u'(')
            failHere();
        take();
        enter();
        int count = 0;
        for (;;) {
            expression();
            ++count;
            const char16_t c = peek();
            if (c == u',' || c == u';') {
                take();
                continue;
            }
            if (c != u')')
                failHere();
            take();
            break;
        }
        leave();
        if (count < info.minArgs || count > info.maxArgs)
            fail(lastRead());
        Step step{Op::Function, lastRead()};
        step.index = index;
        step.count = count;
        m_program.push_back(step);
    }

    QStringView m_text;
    int m_argumentCount;
    qsizetype m_pos = 0;
    qsizetype m_lastEnd = 0;
    int m_depth = 0;
    std::vector<Step> m_program;
};

} // namespace

struct FormulaEvaluator::Private
{
    QString formula;
    int argumentCount = 0;
    std::vector<ValueSource> bindings;
    ErrorSink *errors = nullptr;
    Quantity quantity = Quantity::None; // the figure it computes; none: the parser's own message
    std::vector<Step> program;
    std::size_t stackDepth = 0;

    double lastResult = 0.0; // the last successful result, %0
    ErrorState errorState = ErrorState::None;
    int errorPosition = 0;

    // Reads argument `index` (1-based) as an evaluation reads it the first time it meets it: from
    // its source when it is bound, otherwise the trigger, which only the first unbound argument
    // read gets; `triggerTaken` says whether that has happened.
    Value readArgument(int index, const Value &trigger, bool &triggerTaken) const
    {
        if (const ValueSource &source = bindings[std::size_t(index - 1)])
            return source();
        if (triggerTaken)
            return Value();
        triggerTaken = true;
        return trigger;
    }
};

FormulaEvaluator::FormulaEvaluator(const QString &formula, int argumentCount,
                                   std::vector<ValueSource> bindings, ErrorSink *errors, QObject *parent)
    : QObject(parent), d(std::make_unique<Private>())
{
    d->formula = formula;
    d->argumentCount = std::max(argumentCount, 0);
    d->bindings = std::move(bindings);
    d->bindings.resize(std::size_t(d->argumentCount));
    d->errors = errors;
    d->program = Compiler(d->formula, d->argumentCount).compile();

    std::size_t depth = 0;
    for (const Step &step : d->program) {
        switch (step.op) {
        case Op::Number:
        case Op::Argument:
        case Op::Previous:
            ++depth;
            break;
        case Op::Add:
        case Op::Subtract:
        case Op::Multiply:
        case Op::Divide:
        case Op::Power:
            --depth;
            break;
        case Op::Function:
            depth -= std::size_t(step.count - 1);
            break;
        case Op::Negate:
        case Op::SyntaxError:
            break;
        }
        d->stackDepth = std::max(d->stackDepth, depth);
    }
}

FormulaEvaluator::~FormulaEvaluator() = default;

void FormulaEvaluator::setName(Quantity quantity)
{
    d->quantity = quantity;
}

QString FormulaEvaluator::formula() const
{
    return d->formula;
}
int FormulaEvaluator::argumentCount() const
{
    return d->argumentCount;
}

Value FormulaEvaluator::result() const
{
    switch (d->errorState) {
    case ErrorState::None:
        return Value(d->lastResult);
    case ErrorState::Syntax:
        return Value::error(Value::ErrorKind::Syntax);
    case ErrorState::Calculation:
        break;
    }
    return Value::error(Value::ErrorKind::Calculation);
}

FormulaEvaluator::ErrorState FormulaEvaluator::errorState() const
{
    return d->errorState;
}
int FormulaEvaluator::errorPosition() const
{
    return d->errorPosition;
}

Value FormulaEvaluator::evaluate(const Value &trigger)
{
    // Everything of one evaluation lives here, so an evaluation started from a result event of this
    // very evaluator (through a chain of links) cannot disturb the one in progress.
    struct Cached
    {
        bool read = false;
        double value = 0.0;
    };
    QVarLengthArray<Cached, 16> cache(qsizetype(d->argumentCount) + 1);
    bool triggerTaken = false;
    const double previous = d->lastResult;

    QVarLengthArray<double, 32> stack;
    stack.reserve(qsizetype(d->stackDepth));
    ErrorState failure = ErrorState::None;
    int failurePosition = 0;
    FailureCode cause = FailureCode::FormulaCalculation; // what failed, for a named evaluator

    for (const Step &step : d->program) {
        double value = 0.0;
        switch (step.op) {
        case Op::Number:
            value = step.number;
            break;
        case Op::Previous:
            value = previous;
            break;
        case Op::Argument: {
            Cached &slot = cache[step.index];
            if (!slot.read) {
                const Value v = d->readArgument(step.index, trigger, triggerTaken);
                if (v.isError()) {
                    failure = v.errorKind() == Value::ErrorKind::Syntax ? ErrorState::Syntax
                                                                        : ErrorState::Calculation;
                    failurePosition = step.position;
                    break;
                }
                slot.read = true;
                slot.value = v.toReal();
            }
            value = slot.value;
            break;
        }
        case Op::Negate:
            value = -stack.back();
            stack.pop_back();
            break;
        case Op::Add:
        case Op::Subtract:
        case Op::Multiply:
        case Op::Divide:
        case Op::Power: {
            const double b = stack.back();
            stack.pop_back();
            const double a = stack.back();
            stack.pop_back();
            switch (step.op) {
            case Op::Add:
                value = a + b;
                break;
            case Op::Subtract:
                value = a - b;
                break;
            case Op::Multiply:
                value = a * b;
                break;
            case Op::Divide:
                if (b == 0.0) {
                    failure = ErrorState::Calculation;
                    failurePosition = step.position;
                    cause = FailureCode::DivisionByZero;
                }
                value = a / b;
                break;
            default:
                value = std::pow(a, b);
                break;
            }
            break;
        }
        case Op::Function: {
            const qsizetype first = stack.size() - step.count;
            value = functions[step.index].fn(stack.data() + first, step.count);
            stack.resize(first);
            break;
        }
        case Op::SyntaxError:
            failure = ErrorState::Syntax;
            failurePosition = step.position;
            break;
        }
        if (failure == ErrorState::None && !std::isfinite(value)) {
            failure = ErrorState::Calculation;
            failurePosition = step.position;
            cause = std::isnan(value) ? FailureCode::InvalidOperation : FailureCode::Overflow;
        }
        if (failure != ErrorState::None)
            break;
        stack.push_back(value);
    }

    if (failure == ErrorState::None && stack.size() != 1) {
        // Only an empty formula compiles to no value; the compiler reports it as a syntax error.
        failure = ErrorState::Syntax;
        failurePosition = 1;
    }

    if (failure != ErrorState::None) {
        d->errorState = failure;
        d->errorPosition = failurePosition;
        if (d->quantity != Quantity::None && failure == ErrorState::Calculation) {
            // An argument that carries another evaluator's failure has been reported there; the
            // user hears of the cause, not of every figure it kept from being computed.
            if (d->errors && cause != FailureCode::FormulaCalculation)
                d->errors->report({-1, QString(), Failure::ofFigure(cause, d->quantity)});
        } else if (d->errors) {
            const FailureCode code =
                failure == ErrorState::Syntax ? FailureCode::FormulaSyntax : FailureCode::FormulaCalculation;
            d->errors->report({-1, QString(), Failure::ofFormula(code, failurePosition)});
        }
        return Value::error(failure == ErrorState::Syntax ? Value::ErrorKind::Syntax
                                                          : Value::ErrorKind::Calculation);
    }

    const double result = stack.front();
    // A figure too large to be written as a number fails as one beyond the range of numbers does:
    // the field would show, and the report print, more digits than the 15 that mean anything.
    if (d->quantity != Quantity::None && !PlausibleRanges::printable(result)) {
        d->errorState = ErrorState::Calculation;
        d->errorPosition = 1;
        if (d->errors)
            d->errors->report(
                {-1, QString(), Failure::outOfRange(d->quantity, result, PlausibleRanges::printableBounds())});
        return Value::error(Value::ErrorKind::Calculation);
    }
    d->errorState = ErrorState::None;
    d->errorPosition = 0;
    d->lastResult = result;
    return Value(result);
}

QString FormulaEvaluator::substituted(const Value &trigger) const
{
    const QString &formula = d->formula;
    std::vector<std::optional<QString>> texts(std::size_t(d->argumentCount) + 1);
    bool triggerTaken = false;
    QString out;
    out.reserve(formula.size() * 2);
    for (qsizetype i = 0; i < formula.size(); ++i) {
        qsizetype end = i + 1;
        int index = 0;
        while (formula.at(i) == u'%' && end < formula.size() && formula.at(end).isDigit() && index <= 9999)
            index = index * 10 + formula.at(end++).digitValue();
        if (end == i + 1 || index < 1 || index > d->argumentCount) {
            out += formula.at(i);
            continue;
        }
        std::optional<QString> &text = texts[std::size_t(index)];
        if (!text) {
            // Read as evaluate() reads it.
            const Value v = d->readArgument(index, trigger, triggerTaken);
            if (v.isError()) {
                text = QStringLiteral("?");
            } else {
                const double x = v.toReal();
                text = x < 0 ? u'(' + numberText(x) + u')' : numberText(x);
            }
        }
        out += *text;
        i = end - 1;
    }
    return out.trimmed();
}
