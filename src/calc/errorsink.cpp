/*
 * Collects calculation failures. Each report is kept in the list and emitted for tracing. It is
 * then queued while an Action is open, or sent alone at once. Action's constructor and destructor
 * raise and lower the nesting depth.
 */
#include "errorsink.h"

#include <QMetaMethod>

#include <utility>

ErrorSink::Action::Action(ErrorSink *sink) : m_sink(sink)
{
    if (m_sink)
        m_sink->begin();
}

ErrorSink::Action::~Action()
{
    if (m_sink)
        m_sink->end();
}

void ErrorSink::report(const CalculationError &error)
{
    m_errors.append(error);
    if (isSignalConnected(QMetaMethod::fromSignal(&ErrorSink::reported)))
        emit reported(error);
    if (m_depth > 0)
        m_pending.append(error);
    else
        emit failed({error});
}

QStringList ErrorSink::messages() const
{
    QStringList texts;
    texts.reserve(m_errors.size());
    for (const CalculationError &error : m_errors)
        texts.append(error.text());
    return texts;
}

void ErrorSink::end()
{
    // Only an end that brings the depth to zero emits, and only when something is queued. A nested
    // end just lowers the depth.
    if (--m_depth > 0 || m_pending.isEmpty())
        return;
    // Taken out first: whoever shows them may start the next action before returning.
    const QList<CalculationError> pending = std::exchange(m_pending, {});
    emit failed(pending);
}
