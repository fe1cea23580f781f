#pragma once

#include "calc/errorsink.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

// Shows what failed in one user action: one modal box titled "Ошибка расчета" with how many
// failures there were and one line for each, in a list that scrolls when it is long. Connect
// ErrorSink::failed to showFailures().
class ErrorBox : public QObject
{
    Q_OBJECT
public:
    // `owner` is the window the boxes belong to; without one, the active window.
    explicit ErrorBox(QWidget *owner = nullptr, QObject *parent = nullptr);

    static QString caption(); // "Ошибка расчета"
    // The line above the list: how many failures.
    static QString countText(qsizetype count);

public slots:
    // Returns when the box is closed, so the action that failed ends after the user has read it.
    void showFailures(const QList<CalculationError> &errors);

private:
    QWidget *owner() const;

    QPointer<QWidget> m_owner;
};
