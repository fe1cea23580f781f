#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

class MainWindow;
class Project;
class QMenu;
class QSettings;
class ProjectChanges;
struct ProjectProblem;

// The window's file commands: save, save as, open and new, with their toolbar buttons and keys,
// the title that names the project and marks unsaved changes, and the question before unsaved
// changes would be lost (New, Open, closing the window).
//
// The project file is watched for changes made elsewhere (another window on the same project,
// another program): before saving over it, and whenever the window becomes active, the file on
// disk is compared with what was opened or saved last (time, size and content). Saving over a
// changed file is asked first (overwrite, save as, cancel); a change noticed on activation offers
// to load the file again.
class ProjectActions : public QObject
{
    Q_OBJECT
public:
    enum DialogKind
    {
        OpenDialog,
        SaveDialog
    };
    // Asks the user for a project file: `start` is where the dialog opens (a folder, or a file in
    // it). Answers the chosen path, or an empty text when the user cancels. The desktop's native
    // dialog by default; tests put in their own, since a native dialog cannot be driven.
    using FileDialog = std::function<QString(QWidget *parent, DialogKind kind, const QString &start)>;

    ProjectActions(Project *project, MainWindow *window, QObject *parent = nullptr);
    ~ProjectActions() override;

    ProjectChanges *changes() const { return m_changes; }
    // The file the project was last opened from or saved to, absolute; empty for a new project.
    QString filePath() const { return m_filePath; }
    bool isModified() const { return m_modified; }
    // The project's name in the title and the questions: its file name, or "Новый проект".
    QString projectName() const;

    void setFileDialog(FileDialog dialog) { m_fileDialog = std::move(dialog); }

    // Where the list of recent projects is kept; without settings there is none.
    void setSettings(QSettings *settings) { m_settings = settings; }
    // The recent projects, the most recent first: the menu of the toolbar's open button, filled
    // anew each time it opens.
    QMenu *recentMenu() const { return m_recentMenu; }
    // The menu's words for a project file: its number (its key), its name and its folder.
    static QString recentEntryText(int number, const QString &path);

    // The filter of the file dialogs.
    static QString fileFilter();
    // Where a dialog opens when no project file has been used yet: the user's documents folder.
    static QString documentsFolder();
    // `path` with the project suffix added when it has none.
    static QString withProjectSuffix(const QString &path);

public slots:
    // The program's start: the project fills its lists, which is not the user's change.
    void initialise();
    // Writes the project to its file, asking for a name first if it has none. Returns whether it
    // was written.
    bool save();
    // Asks for a new name and writes the project there; the project then belongs to that file.
    bool saveAs();
    // Asks about unsaved changes, then for a file, and opens it.
    bool open();
    // Opens `path` without any question: on a problem says what is wrong and changes nothing.
    bool openFile(const QString &path);
    // Opens `path` as the program starts: the message about a bad file waits until the window
    // shows, and the project stays the new one.
    void openAtStart(const QString &path);
    // A project chosen from the recent ones: asks about unsaved changes, then opens it. A file that
    // is no longer there is said so and taken off the list.
    bool openRecent(const QString &path);
    // Asks about unsaved changes, then starts a new project as the program starts.
    bool newProject();
    // The question before unsaved changes are lost. Returns whether the caller may go on: the
    // changes were saved, the user chose not to keep them, or there were none.
    bool maybeSave();
    // The unsaved mark: set by every change, cleared by saving, opening and New, and by undoing
    // back to what was saved.
    void setModified(bool modified);

    // Compares the project file on disk with what was opened or saved last and, when another
    // program or window has changed it, offers to load it again (once for each such change).
    // Called whenever the window becomes active.
    void checkFileOnDisk();

signals:
    // The project now belongs to another file (saved as, opened), or to none (new).
    void filePathChanged(const QString &path);
    // The project was written to its file.
    void saved();
    // Another project took this one's place: a file opened, or a new project.
    void replaced();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The project file as it stands on disk.
    struct DiskState
    {
        bool exists = false;
        qint64 size = -1;
        qint64 modified = 0; // nanoseconds since the epoch
        QByteArray digest;   // of the content; empty when it could not be read
        bool operator==(const DiskState &) const = default;
    };
    // The state of `path`. With `known`, a file of the same size and time is taken to be unchanged
    // without reading it again.
    static DiskState diskState(const QString &path, const DiskState *known = nullptr);
    // Before saving over the project's own file: whether it may be written; asks when the file
    // was changed on disk since it was opened or saved. `saveAs` is set when the user chose to
    // save under another name instead.
    bool mayOverwrite(const QString &path, bool *saveAs);

    bool loadFile(const QString &path, ProjectProblem *problem);
    void reportOpenProblem(const QString &path, const ProjectProblem &problem);
    bool writeTo(const QString &path);
    QString askFileName(DialogKind kind);
    void setFilePath(const QString &path);
    void fillRecentMenu();
    void updateTitle();
    void showFrontTab();

    Project *m_project;
    MainWindow *m_window;
    ProjectChanges *m_changes;
    FileDialog m_fileDialog;
    QSettings *m_settings = nullptr;
    QMenu *m_recentMenu;
    QString m_filePath;
    bool m_modified = false;
    DiskState m_onDisk;   // the file as this window opened or saved it last
    DiskState m_declined; // a change on disk the user chose not to load
    bool m_checkingDisk = false;
};
