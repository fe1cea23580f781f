#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

// Qt's offscreen platform has one screen of 800 x 600, smaller than the program's window, which
// then opens scrolled. Called before the application object exists (from a static initialiser),
// this gives the offscreen platform one screen of `width` x `height` instead, so the window opens
// as on a usual desktop. Any other platform is left alone.
inline bool useOffscreenDesktop(int width, int height)
{
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen")
        return false;
    const QString path = QDir::temp().filePath(
        QStringLiteral("heatfuel-offscreen-%1.json").arg(QCoreApplication::applicationPid()));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(
        QStringLiteral(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": %1, "height": %2}]})")
            .arg(width)
            .arg(height)
            .toUtf8());
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(path));
    return true;
}
