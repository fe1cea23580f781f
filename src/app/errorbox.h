#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

// Turns the engine's error reports into message boxes. Connect ErrorSink::reported to show().
class ErrorBox : public QObject
{
    Q_OBJECT
public:
    // `owner` is the window the boxes belong to; without one, the active window.
    explicit ErrorBox(QWidget *owner = nullptr, QObject *parent = nullptr);

public slots:
    // A modal box with the caption and message and one OK button; returns when it is closed, so
    // the step that failed waits for the user.
    void show(const QString &caption, const QString &message);

private:
    QPointer<QWidget> m_owner;
};
