/*
 * Turns a press of the print button into one delayed printRequested signal and keeps the label in
 * step. A single-shot timer holds the pending request, and each path (wait, saved, not saved)
 * updates the message and the saved path together.
 */
#include "printgroup.h"

#include <QTimer>

PrintGroup::PrintGroup(QObject *parent) : QObject(parent), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer); // the wait is announced as one second
    m_timer->setInterval(delayMs);
    connect(m_timer, &QTimer::timeout, this, &PrintGroup::printRequested);
}

QString PrintGroup::title()
{
    return QStringLiteral("Вывод на печать");
}

QString PrintGroup::buttonCaption()
{
    return QStringLiteral("Печать расчета с выводом в WORD");
}

QString PrintGroup::waitMessage()
{
    return QStringLiteral("Ждите, идет формирование отчета");
}

bool PrintGroup::isPending() const
{
    return m_timer->isActive();
}

int PrintGroup::remainingTime() const
{
    return m_timer->remainingTime();
}

void PrintGroup::press()
{
    // Restarting an active timer would push the request back, so a press while one is pending only
    // repeats the wait message.
    if (!m_timer->isActive())
        m_timer->start();
    showWaitMessage();
}

void PrintGroup::printNow()
{
    // Stopping first keeps the pending timeout from firing later, so only one request goes out.
    m_timer->stop();
    showWaitMessage();
    emit printRequested();
}

QString PrintGroup::savedMessage(const QString &path)
{
    return QStringLiteral("Отчет сохранен: ") + path;
}

void PrintGroup::reportSaved(const QString &path)
{
    m_savedPath = path;
    setMessage(savedMessage(path));
}

void PrintGroup::reportNotSaved()
{
    m_savedPath.clear();
    setMessage(QString());
}

void PrintGroup::showWaitMessage()
{
    m_savedPath.clear();
    setMessage(waitMessage());
}

void PrintGroup::setMessage(const QString &message)
{
    // An unchanged text emits nothing, so repeated presses do not announce the wait message again.
    if (m_message == message)
        return;
    m_message = message;
    emit messageChanged(m_message);
}
