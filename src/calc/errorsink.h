#pragma once

#include <QObject>
#include <QStringList>

// Where failed evaluations are reported. The engine never shows a message box: the desktop
// program connects `reported` to a modal box, the batch tool and the tests read `messages`.
class ErrorSink : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    void report(const QString &caption, const QString &message)
    {
        m_messages.append(message);
        emit reported(caption, message);
    }
    const QStringList &messages() const { return m_messages; }
    void clear() { m_messages.clear(); }

signals:
    // Delivered synchronously: a modal box shown from here blocks the failed step, as it should.
    void reported(const QString &caption, const QString &message);

private:
    QStringList m_messages;
};
