#include "reportfile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

QString ReportFile::fileName()
{
    return QStringLiteral("Отчет.doc");
}

QString ReportFile::path(const QString &directory)
{
    const QDir dir(directory.isEmpty() ? QDir::currentPath() : directory);
    return QDir::cleanPath(dir.absoluteFilePath(fileName()));
}

QString ReportFile::write(const QString &path, const QByteArray &bytes)
{
    const auto failed = [&](const QString &why) {
        return QStringLiteral("Не удалось записать отчет в файл \"%1\": %2.")
            .arg(QDir::toNativeSeparators(path), why);
    };
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        return failed(
            QStringLiteral("папка \"%1\" не существует").arg(QDir::toNativeSeparators(info.absolutePath())));
    if (info.isDir())
        return failed(QStringLiteral("под этим именем уже есть папка"));

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return failed(why);
    }
    if (!file.commit())
        return failed(file.errorString());
    return {};
}
