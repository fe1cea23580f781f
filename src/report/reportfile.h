#pragma once

#include <QByteArray>
#include <QString>

// The report document on disk.
class ReportFile
{
public:
    // "Отчет.doc"
    static QString fileName();

    // The report's path in `directory`; an empty directory is the process's current directory.
    static QString path(const QString &directory);

    // Replaces the file at `path` with `bytes` atomically: a failure at any point (no permission,
    // the file held open, a full disk) leaves the previous file as it was. Returns an empty text
    // on success, otherwise a message for the user that says what failed and why.
    static QString write(const QString &path, const QByteArray &bytes);
};
