#pragma once

#include <QObject>
#include <QString>

class QTimer;

// "Вывод на печать": the print button asks for the report one second after it is pressed and
// tells the user to wait. Presses while the request is pending do not delay it or add another.
// The wait message stands only until the report is made: then the group says where it was saved,
// or says nothing when it was not.
class PrintGroup : public QObject
{
    Q_OBJECT
public:
    static constexpr int delayMs = 1000;

    explicit PrintGroup(QObject *parent = nullptr);

    static QString title();
    static QString buttonCaption();
    static QString waitMessage();
    // "Отчет сохранен: <path>"
    static QString savedMessage(const QString &path);

    // The message label: empty until the first press, the wait message until the report is made,
    // then the saved message (or empty again after a failure).
    QString message() const { return m_message; }
    // The report last saved, for «Открыть папку»; empty while none is.
    QString savedPath() const { return m_savedPath; }
    bool isPending() const;
    int remainingTime() const; // ms until the pending request, -1 when idle

public slots:
    // "Печать расчета с выводом в WORD".
    void press();
    // The same request without the wait, for the batch tool: a pending request is taken over,
    // so the report is still produced once.
    void printNow();
    // The outcome of the request: the report stands at `path`, or it was not made.
    void reportSaved(const QString &path);
    void reportNotSaved();

signals:
    void messageChanged(const QString &message);
    void printRequested();

private:
    void showWaitMessage();
    void setMessage(const QString &message);

    QTimer *m_timer;
    QString m_message;
    QString m_savedPath;
};
