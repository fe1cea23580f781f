#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// The process's own memory figures, for the benchmarks that report peak memory per size.

// A line of /proc/self/status in KiB, such as "VmHWM"; -1 where there is none.
inline long statusKiB(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Resets the peak so that each size reports its own; "5" to clear_refs does that since Linux 4.0.
// Returns whether it could.
inline bool resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}
