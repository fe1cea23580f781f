#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// One failure of a calculation, in words the user can act on.
struct CalculationError
{
    int room = -1;    // 0-based row of the room that failed; -1 when it is not a room's failure
    QString roomName; // the room's name as typed
    QString field;    // key of the field or quantity that failed, for tools that read the failures
    QString message; // what failed and why ("деление на ноль: ...", "значение вне допустимых ...")

    // The line shown to the user: the room by number and name, then the message.
    QString text() const;

    bool operator==(const CalculationError &) const = default;
};

// Where failed calculations are reported. The engine never shows a message box: it reports here,
// and whoever shows the failures (the desktop) listens to `failed`, which comes once per user
// action with every failure of that action; the batch tool and the tests read `errors`.
class ErrorSink : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // One user action (a room pass, one press of «Выполнить расчет», one overtyped field) for as
    // long as it lives. Actions nest: the failures are delivered when the outermost one ends, so
    // a pass started by a tab change that is itself part of a larger step still reports once.
    class Action
    {
    public:
        explicit Action(ErrorSink *sink);
        ~Action();
        Action(const Action &) = delete;
        Action &operator=(const Action &) = delete;

    private:
        ErrorSink *m_sink;
    };

    void report(const CalculationError &error);
    // A failure known only by its message (a formula evaluator's).
    void report(const QString &caption, const QString &message);

    // Every failure since the last clear, in the order reported.
    const QList<CalculationError> &errors() const { return m_errors; }
    QStringList messages() const;
    void clear() { m_errors.clear(); }

signals:
    // At the end of an action that had failures, with all of them; a failure reported outside any
    // action comes alone, at once. Delivered synchronously.
    void failed(const QList<CalculationError> &errors);
    // Every failure as it is reported, for tracing; not for showing.
    void reported(const QString &caption, const QString &message);

private:
    void deliver(const CalculationError &error, const QString &caption);
    void begin() { ++m_depth; }
    void end();

    QList<CalculationError> m_errors;
    QList<CalculationError> m_pending; // of the action in progress
    int m_depth = 0;
};
