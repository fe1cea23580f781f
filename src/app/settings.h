#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

class QSettings;

// What the program remembers between sessions, over the user's QSettings: the window's size, place
// and maximised state, the projects opened or saved last, and the report's folder. Every key is
// named here and nowhere else. A view over a store it does not own; without a store nothing is
// remembered and every value reads as never set.
class Settings
{
public:
    // How many projects the list of recent ones keeps.
    static constexpr int recentProjectCount = 5;

    explicit Settings(QSettings *store);

    // The window's size while not maximised; none before it was first kept.
    std::optional<QSize> windowSize() const;
    // Where the window's frame stood while not maximised.
    std::optional<QPoint> windowPosition() const;
    bool windowMaximised() const;
    void setWindowGeometry(const QSize &size, const QPoint &position, bool maximised);

    // The project files opened or saved last, the most recent first, at most
    // `recentProjectCount`; each once, as an absolute path.
    QStringList recentProjects() const;
    // `path` goes to the top of the list (from wherever it was in it).
    void addRecentProject(const QString &path);
    void removeRecentProject(const QString &path);
    void clearRecentProjects();

    // The folder the user chose for the report last; empty before the first answer.
    QString reportFolder() const;
    // The project folder that could not be written when that folder was chosen; empty when it was
    // chosen for a project not yet saved.
    QString reportFolderAskedFor() const;
    void setReportFolder(const QString &folder, const QString &askedFor);

private:
    void setRecentProjects(const QStringList &paths);

    QSettings *m_store;
};
