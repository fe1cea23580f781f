#pragma once

#include "calculationfailure.h"
#include "value.h"

#include <QObject>

#include <memory>
#include <vector>

class ErrorSink;

// Holds one formula with arguments %1..%n and evaluates it on request. The formula is parsed once
// at creation; each evaluation reads every argument it names once (bound arguments from their
// source, unbound ones from the trigger) and either returns the result, or reports the error to
// the sink and returns the error marker, which stays its result. The same formula text, with the
// arguments read the same way, is what substituted() writes out.
class FormulaEvaluator : public QObject
{
    Q_OBJECT
public:
    enum class ErrorState
    {
        None,
        Syntax,
        Calculation
    };

    // `bindings` holds one entry per argument (%1 first); an empty function leaves it unbound.
    // Fewer entries than `argumentCount` leave the rest unbound.
    FormulaEvaluator(const QString &formula, int argumentCount, std::vector<ValueSource> bindings,
                     ErrorSink *errors, QObject *parent = nullptr);
    ~FormulaEvaluator() override;

    // Names the figure the formula computes: a failed evaluation is then reported as a failure of
    // that figure ("деление на ноль: общий расход газа"), not as the parser's message.
    void setName(Quantity quantity);

    QString formula() const;
    int argumentCount() const;

    Value result() const; // the current result as a real, or the error marker after a failure
    ErrorState errorState() const;
    int errorPosition() const; // 1-based, valid when errorState() != None

    // The result of this evaluation as a real, or the error marker.
    Value evaluate(const Value &trigger = Value());

    // The formula with every argument replaced by the number an evaluation with this trigger would
    // read now, written by the number text rule, a negative one in brackets: "%1 * 24 * %2" with
    // 0.28 and 208 gives "0.28 * 24 * 208". An argument that carries a failure is written "?".
    // The blanks of the formula are kept, but not those at its ends.
    QString substituted(const Value &trigger = Value()) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
