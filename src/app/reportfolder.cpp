#include "reportfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

const QString settingsKey = QStringLiteral("report/lastFolder");

} // namespace

ReportFolder::ReportFolder(QSettings *settings, QString documents)
    : m_settings(settings), m_documents(std::move(documents))
{
}

QString ReportFolder::defaultDocumentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString ReportFolder::choose(const QString &projectFilePath) const
{
    if (!projectFilePath.isEmpty()) {
        const QString beside = QFileInfo(projectFilePath).absolutePath();
        return isWritable(beside) ? beside : QString();
    }
    if (!m_documents.isEmpty()) {
        // A fresh account may have no documents folder yet; it is the user's to have.
        if (!QFileInfo(m_documents).exists())
            QDir().mkpath(m_documents);
        if (isWritable(m_documents))
            return QDir(m_documents).absolutePath();
    }
    const QString last = remembered();
    return !last.isEmpty() && isWritable(last) ? last : QString();
}

QString ReportFolder::remembered() const
{
    return m_settings ? m_settings->value(settingsKey).toString() : QString();
}

void ReportFolder::remember(const QString &folder)
{
    if (m_settings)
        m_settings->setValue(settingsKey, folder);
}

bool ReportFolder::isWritable(const QString &folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable() && info.isExecutable();
}
