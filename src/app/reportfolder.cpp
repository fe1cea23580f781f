/*
 * Picks the folder a report is written into without asking, or returns an empty string when the
 * user must be asked, and says why. Each candidate is checked with isWritable. The user's answer
 * is stored through Settings with the project folder it was given for, and choose reuses it only
 * for a project in that same folder.
 */
#include "reportfolder.h"

#include "settings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString projectFolder(const QString &projectFilePath)
{
    // An empty path gives an empty folder, so an answer given for an unsaved project is kept with
    // no project folder.
    return projectFilePath.isEmpty() ? QString() : QFileInfo(projectFilePath).absolutePath();
}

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
        const QString beside = projectFolder(projectFilePath);
        if (isWritable(beside))
            return beside;
        // Asked once for this project folder: the answer holds while it can be written.
        const QString last = remembered();
        // For example, an answer given while the project sat in one folder is not reused once the
        // project is in another unwritable folder.
        const bool answered = Settings(m_settings).reportFolderAskedFor() == beside;
        return answered && !last.isEmpty() && isWritable(last) ? last : QString();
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
    return Settings(m_settings).reportFolder();
}

QString ReportFolder::whyAsked(const QString &projectFilePath) const
{
    if (!projectFilePath.isEmpty())
        return QStringLiteral("Папка проекта недоступна для записи: %1")
            .arg(QDir::toNativeSeparators(projectFolder(projectFilePath)));
    return QStringLiteral("Папка документов недоступна для записи: %1").arg(QDir::toNativeSeparators(m_documents));
}

void ReportFolder::remember(const QString &folder, const QString &projectFilePath)
{
    Settings(m_settings).setReportFolder(folder, projectFolder(projectFilePath));
}

bool ReportFolder::isWritable(const QString &folder)
{
    const QFileInfo info(folder);
    // A directory also needs execute permission before files can be made in it.
    return info.isDir() && info.isWritable() && info.isExecutable();
}
