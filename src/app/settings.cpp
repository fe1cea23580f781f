/*
 * Every reader first checks `m_store` and, without one, answers as if nothing was ever kept, and
 * every writer then does nothing. The recent list is always rebuilt the same way: `recentProjects`
 * reads and tidies the stored list, `addRecentProject` or `removeRecentProject` edits that copy,
 * and `setRecentProjects` writes it back or drops the key. The report folder and the folder it was
 * asked for are written together, so the two values always describe the same choice.
 */
#include "settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

// The keys as the program has always written them: settings kept by an earlier version still
// count.
const QString windowSizeKey = QStringLiteral("window/size");
const QString windowPositionKey = QStringLiteral("window/position");
const QString windowMaximisedKey = QStringLiteral("window/maximised");
const QString recentProjectsKey = QStringLiteral("projects/recent");
const QString reportFolderKey = QStringLiteral("report/lastFolder");
const QString reportFolderForKey = QStringLiteral("report/lastFolderFor");

QString absolute(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

Settings::Settings(QSettings *store) : m_store(store) {}

std::optional<QSize> Settings::windowSize() const
{
    if (!m_store || !m_store->contains(windowSizeKey))
        return std::nullopt;
    const QSize size = m_store->value(windowSizeKey).toSize();
    // A stored value that is not a size reads as QSize(-1, -1), which is invalid, so it comes back
    // as none.
    return size.isValid() ? std::optional<QSize>(size) : std::nullopt;
}

std::optional<QPoint> Settings::windowPosition() const
{
    if (!m_store || !m_store->contains(windowPositionKey))
        return std::nullopt;
    const QVariant value = m_store->value(windowPositionKey);
    // A value that cannot become a point counts as not set, rather than as (0, 0).
    if (!value.canConvert<QPoint>())
        return std::nullopt;
    return value.toPoint();
}

bool Settings::windowMaximised() const
{
    // A missing key gives an empty QVariant, which reads as false.
    return m_store && m_store->value(windowMaximisedKey).toBool();
}

void Settings::setWindowGeometry(const QSize &size, const QPoint &position, bool maximised)
{
    if (!m_store)
        return;
    m_store->setValue(windowSizeKey, size);
    m_store->setValue(windowPositionKey, position);
    m_store->setValue(windowMaximisedKey, maximised);
}

QStringList Settings::recentProjects() const
{
    if (!m_store)
        return {};
    // A list edited by hand may hold blanks, repeats or more than the menu shows.
    QStringList paths;
    for (const QString &path : m_store->value(recentProjectsKey).toStringList()) {
        if (path.isEmpty() || paths.contains(path))
            continue;
        paths.append(path);
        // With seven distinct entries stored, only the first five are kept.
        if (paths.size() == recentProjectCount)
            break;
    }
    return paths;
}

void Settings::addRecentProject(const QString &path)
{
    if (!m_store || path.isEmpty())
        return;
    const QString added = absolute(path);
    // The list read here is already free of blanks and repeats. Adding c to [a,b,c,d,e] gives
    // [c,a,b,d,e]; adding f gives [f,a,b,c,d].
    QStringList paths = recentProjects();
    paths.removeAll(added);
    paths.prepend(added);
    setRecentProjects(paths.mid(0, recentProjectCount));
}

void Settings::removeRecentProject(const QString &path)
{
    if (!m_store)
        return;
    QStringList paths = recentProjects();
    paths.removeAll(path);
    // Both the form given and its absolute form go, so a path passed either way matches the stored
    // entry.
    paths.removeAll(absolute(path));
    setRecentProjects(paths);
}

void Settings::clearRecentProjects()
{
    if (m_store)
        m_store->remove(recentProjectsKey);
}

// Needs `m_store`; each caller checks it first. An empty list removes the key rather than storing
// an empty one.
void Settings::setRecentProjects(const QStringList &paths)
{
    if (paths.isEmpty())
        m_store->remove(recentProjectsKey);
    else
        m_store->setValue(recentProjectsKey, paths);
}

QString Settings::reportFolder() const
{
    return m_store ? m_store->value(reportFolderKey).toString() : QString();
}

QString Settings::reportFolderAskedFor() const
{
    return m_store ? m_store->value(reportFolderForKey).toString() : QString();
}

void Settings::setReportFolder(const QString &folder, const QString &askedFor)
{
    if (!m_store)
        return;
    m_store->setValue(reportFolderKey, folder);
    m_store->setValue(reportFolderForKey, askedFor);
}
