/*
 * Stores a formula as a list of operands and a list of nodes, where each node points to its
 * children by index and the last node appended is the root. Evaluation and writing both walk down
 * from that root recursively. They share the one tree, so the printed formula and the computed
 * figure cannot drift apart. plainSymbols and plainValues differ only in the leaf writer they hand
 * to write(), and both use plainSup to turn exponents into Unicode superscript characters.
 */
#include "formula.h"

#include "calc/numbertext.h"

#include <cmath>

QString Symbol::html() const
{
    QString s = base;
    if (!sub.isEmpty())
        s += QStringLiteral("<sub>") + sub + QStringLiteral("</sub>");
    if (!sup.isEmpty())
        s += QStringLiteral("<sup>") + sup + QStringLiteral("</sup>");
    return s;
}

QString Symbol::plain() const
{
    return base + sub + sup;
}

int FormulaRecord::leaf(Operand operand)
{
    m_operands.push_back(std::move(operand));
    // A leaf keeps its operand's index in b and leaves a at -1; the returned node index is what
    // later nodes take as a child.
    return node(Op::Leaf, -1, int(m_operands.size()) - 1);
}

int FormulaRecord::node(Op op, int a, int b, int power)
{
    m_nodes.push_back(Node{op, a, b, power});
    return int(m_nodes.size()) - 1;
}

int FormulaRecord::switched(int a, double on)
{
    // The switch operand has no symbol or text and is never written; only its value counts, read
    // through valueOf when evaluating.
    Operand sw;
    sw.value = on;
    m_operands.push_back(sw);
    return node(Op::Switched, a, int(m_operands.size()) - 1);
}

double FormulaRecord::printedScale() const
{
    double scale = 1.0;
    // For example, one Scaled node with power 3 gives 1000, and none gives 1.
    for (const Node &node : m_nodes)
        if (node.op == Op::Scaled)
            scale *= std::pow(10.0, node.power);
    return scale;
}

double FormulaRecord::compute(FailureCode *failure) const
{
    return evaluate([](const Operand &o) { return o.value; }, failure);
}

double FormulaRecord::evaluate(const std::function<double(const Operand &)> &valueOf, FailureCode *failure) const
{
    bool failed = false;
    // Each operation's result as it comes; the first that fails names the cause.
    const auto checked = [&](double value, bool divisionByZero) {
        // Only the first failure sets the cause; later operations still return their values
        // unchanged. Division by zero is tested first, so 0 / 0 reports DivisionByZero even though
        // the result is NaN.
        if (!failed && (divisionByZero || !std::isfinite(value))) {
            failed = true;
            if (failure)
                *failure = divisionByZero ? FailureCode::DivisionByZero
                           : std::isnan(value) ? FailureCode::InvalidOperation
                                               : FailureCode::Overflow;
        }
        return value;
    };
    const std::function<double(int)> at = [&](int n) -> double {
        const Node &node = m_nodes[std::size_t(n)];
        switch (node.op) {
        case Op::Leaf:
            return checked(valueOf(m_operands[std::size_t(node.b)]), false);
        case Op::Add: {
            // The left side is evaluated before the right, so a failure in the left operand names
            // the cause first, in the order the formula is written.
            const double a = at(node.a);
            return checked(a + at(node.b), false);
        }
        case Op::Subtract: {
            const double a = at(node.a);
            return checked(a - at(node.b), false);
        }
        case Op::Multiply: {
            const double a = at(node.a);
            return checked(a * at(node.b), false);
        }
        case Op::Divide: {
            const double a = at(node.a);
            const double b = at(node.b);
            return checked(a / b, b == 0.0);
        }
        case Op::PerMillion:
            return checked(at(node.a) / 1000000.0, false);
        case Op::Percent:
            return checked(at(node.a) / 100.0, false);
        case Op::Group:
        // Grouping and scaling leave the value unchanged; Scaled only changes how the figure is
        // printed and what printedScale reports.
        case Op::Scaled:
            return at(node.a);
        case Op::Switched:
            return checked(at(node.a) * valueOf(m_operands[std::size_t(node.b)]), false);
        }
        return 0.0;
    };
    // An empty record yields 0 and leaves failure untouched.
    return m_nodes.empty() ? 0.0 : at(root());
}

QString FormulaRecord::write(const std::function<QString(const Operand &, bool)> &leaf,
                             const std::function<QString(const QString &)> &sup) const
{
    const std::function<QString(int, bool)> at = [&](int n, bool afterMinus) -> QString {
        const Node &node = m_nodes[std::size_t(n)];
        switch (node.op) {
        case Op::Leaf:
            return leaf(m_operands[std::size_t(node.b)], afterMinus);
        case Op::Add:
            return at(node.a, afterMinus) + QStringLiteral(" + ") + at(node.b, false);
        case Op::Subtract:
            // Only the right side of a subtraction is flagged as following a minus, so a leaf
            // writer can bracket a negative value there.
            return at(node.a, afterMinus) + QStringLiteral(" − ") + at(node.b, true);
        case Op::Multiply:
            return at(node.a, afterMinus) + QStringLiteral(" × ") + at(node.b, false);
        case Op::Divide:
            return at(node.a, afterMinus) + QStringLiteral(" / ") + at(node.b, false);
        case Op::PerMillion:
            return at(node.a, afterMinus) + QStringLiteral(" × 10") + sup(QStringLiteral("−6"));
        case Op::Percent:
            return at(node.a, afterMinus) + QStringLiteral(" / 100");
        case Op::Group:
            // Inside parentheses the flag is reset, because the bracket already separates the
            // contents from a preceding minus.
            return u'(' + at(node.a, false) + u')';
        case Op::Scaled:
            return at(node.a, afterMinus) + QStringLiteral(" × 10") + sup(QString::number(node.power));
        case Op::Switched:
            return at(node.a, afterMinus);
        }
        return QString();
    };
    return m_nodes.empty() ? QString() : at(root(), false);
}

namespace {
QString plainSup(const QString &exponent)
{
    QString s;
    for (const QChar c : exponent) {
        switch (c.unicode()) {
        // Superscript one, two and three lie outside the run that the default case counts from
        // 0x2070, so they are mapped one by one.
        case u'−':
            s += QChar(0x207B);
            break;
        case u'1':
            s += QChar(0x00B9);
            break;
        case u'2':
            s += QChar(0x00B2);
            break;
        case u'3':
            s += QChar(0x00B3);
            break;
        default:
            s += QChar(0x2070 + (c.unicode() - u'0'));
        }
    }
    return s;
}
} // namespace

QString FormulaRecord::plainSymbols() const
{
    return write(
        [](const Operand &o, bool) {
            // A symbol wins. Failing that, the operand's own text is used, and only when both are
            // empty does the value go through the number text rule.
            return o.symbol.base.isEmpty() ? (o.text.isEmpty() ? numberText(o.value) : o.text) : o.symbol.plain();
        },
        plainSup);
}

QString FormulaRecord::plainValues() const
{
    return write(
        [](const Operand &o, bool afterMinus) {
            // Inputs print their value by the number text rule rather than as typed; only
            // Constants with text keep their written form. A negative value after a minus gets
            // brackets, giving "a − (−5)" rather than "a − −5".
            const QString text = o.kind == Operand::Kind::Constant && !o.text.isEmpty() ? o.text : numberText(o.value);
            return afterMinus && o.value < 0 ? u'(' + text + u')' : text;
        },
        plainSup);
}
