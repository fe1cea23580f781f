#pragma once

#include "calculationfailure.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// One failure of a calculation: the room it belongs to, if any, and what failed as a code with its
// values. The words are made only when it is shown (calculationfailure.cpp), through tr(): the
// program's own Russian, or English where the English messages are installed (the batch tool).
struct CalculationError
{
    int room = -1;    // 0-based row of the room that failed; -1 when it is not a room's failure
    QString roomName; // the room's name as typed, or the boiler's type
    Failure failure;
    int boiler = -1; // 0-based row of the boiler whose cell failed; -1 when it is not a boiler's

    // Key of the field or quantity that failed, for tools that read the failures; may be empty. A
    // boiler's cell by its place in the project ("boilers[2].count").
    QString field() const
    {
        return boiler < 0 ? quantityKey(failure.quantity)
                          : QStringLiteral("boilers[%1].%2").arg(boiler).arg(quantityKey(failure.quantity));
    }
    // What failed and why ("деление на ноль: ...", "значение вне допустимых ..."), with what it
    // means for the room or the rooms.
    QString message() const;
    // The line shown to the user: the room by number and name, then the message.
    QString text() const;
    // The title a failure of a formula without a name has always been shown under, or none.
    QString caption() const;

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

    // Every failure since the last clear, in the order reported.
    const QList<CalculationError> &errors() const { return m_errors; }
    QStringList messages() const;
    void clear() { m_errors.clear(); }

signals:
    // At the end of an action that had failures, with all of them; a failure reported outside any
    // action comes alone, at once. Delivered synchronously.
    void failed(const QList<CalculationError> &errors);
    // Every failure as it is reported, for tracing; not for showing.
    void reported(const CalculationError &error);

private:
    void begin() { ++m_depth; }
    void end();

    QList<CalculationError> m_errors;
    QList<CalculationError> m_pending; // of the action in progress
    int m_depth = 0;
};
