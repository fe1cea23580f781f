#pragma once

#include "calc/calculationfailure.h"

#include <QString>

#include <functional>
#include <vector>

// A letter of a formula with its subscript and superscript: "Q" "о.макс", "Q" "н" "р".
struct Symbol
{
    QString base;
    QString sub;
    QString sup;

    // The symbol with <sub>/<sup> markup, as a document prints it.
    QString html() const;
    // The symbol as one line of plain text ("Qо.макс"), for a tooltip.
    QString plain() const;
};

// One operand of a formula: what it stands for and the number it had.
struct Operand
{
    enum class Kind : unsigned char
    {
        Input,    // a value of the initial data, printed as the user typed it
        Carried,  // an earlier figure, printed rounded (the report chooses the digits)
        Constant, // a fixed number of the method (55, 8000, 24, 100), printed as written
    };
    Kind kind = Kind::Constant;
    Symbol symbol; // empty for a plain number such as 24 or 100
    double value = 0.0;
    QString text; // Input: as typed; Constant: as written
    int figure = -1; // Carried: the figure it came from (Figure in calculation.h)
};

// How a figure was obtained: its formula as a tree of operations over operands, written once in
// calculation.cpp. The same tree computes the figure (Compute), prints itself with its symbols or
// with its operands' values, and computes again from the operands as a page prints them, so a
// printed formula can be checked against its printed figure.
class FormulaRecord
{
public:
    enum class Op : unsigned char
    {
        Leaf,
        Add,        // a + b
        Subtract,   // a − b
        Multiply,   // a × b
        Divide,     // a / b
        PerMillion, // a / 1 000 000, written "a × 10⁻⁶"
        Percent,    // a / 100, written "a / 100"
        Group,      // (a)
        Scaled,     // a as computed, written "a × 10^power": the figure is printed in a larger unit
        Switched,   // a × the switch (1 or 0), the switch not written: it is 1 wherever it is printed
    };
    struct Node
    {
        Op op = Op::Leaf;
        int a = -1;
        int b = -1;       // the operand index for a leaf, the switch for Switched
        int power = 0;    // Scaled
    };

    bool isEmpty() const { return m_nodes.empty(); }
    const std::vector<Operand> &operands() const { return m_operands; }
    const std::vector<Node> &nodes() const { return m_nodes; }
    int root() const { return int(m_nodes.size()) - 1; }

    // The factor the printed figure carries: the product of the Scaled nodes' powers of ten.
    double printedScale() const;

    // Evaluates the tree with each operand's value as `valueOf` gives it, operation by operation
    // in the order written. The first operation that divides by zero or leaves the doubles is named
    // in `failure` (when given); the result is then NaN or an infinity.
    double evaluate(const std::function<double(const Operand &)> &valueOf,
                    FailureCode *failure = nullptr) const;
    // evaluate() with the operands' own values.
    double compute(FailureCode *failure) const;

    // The formula written out, node by node: `leaf` writes an operand (with a flag telling whether
    // it follows a minus); the operators come as " + ", " − ", " × ", " / ", the powers of ten as
    // "10" with `sup` applied to the exponent.
    QString write(const std::function<QString(const Operand &, bool afterMinus)> &leaf,
                  const std::function<QString(const QString &)> &sup) const;

    // For a tooltip: the symbols, then the values by the number text rule.
    QString plainSymbols() const;
    QString plainValues() const;

    // Building the tree (the Record arithmetic of calculation.cpp).
    int leaf(Operand operand);
    int node(Op op, int a, int b = -1, int power = 0);
    // `a` times a switch that is not written.
    int switched(int a, double on);

private:
    std::vector<Operand> m_operands;
    std::vector<Node> m_nodes;
};
