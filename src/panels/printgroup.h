#pragma once

#include <QObject>
#include <QString>

class QTimer;

// "Вывод на печать": the print button asks for the report one second after it is pressed and
// tells the user to wait. Presses while the request is pending do not delay it or add another.
class PrintGroup : public QObject
{
    Q_OBJECT
public:
    static constexpr int delayMs = 1000;

    explicit PrintGroup(QObject *parent = nullptr);

    static QString title();
    static QString buttonCaption();
    static QString waitMessage();

    // The message label: empty until the first press, then the wait message for good.
    QString message() const { return m_message; }
    bool isPending() const;
    int remainingTime() const; // ms until the pending request, -1 when idle

public slots:
    // "Печать расчета с выводом в WORD".
    void press();
    // The same request without the wait, for the batch tool: a pending request is taken over,
    // so the report is still produced once.
    void printNow();

signals:
    void messageChanged(const QString &message);
    void printRequested();

private:
    void showWaitMessage();

    QTimer *m_timer;
    QString m_message;
};
