#pragma once

#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class CalculationView;
class ErrorBox;
class GasEquipmentView;
class InitialDataView;
class MainWindow;
class Project;
class ProjectActions;
class ProjectHistory;
class RequisitesView;
class QSettings;
class RoomListView;

// The desktop program: one project, its main window with a view on every tab, and what joins
// them: the tab strip drives the project's tab router, the panels bring their views to the front,
// calculation errors become message boxes and a written report is opened for the user.
class Desktop : public QObject
{
    Q_OBJECT
public:
    // Opens a written report or its folder, and answers through `done` (once, maybe later)
    // whether the desktop could.
    using Opener = std::function<void(const QString &path, std::function<void(bool opened)> done)>;
    // Asks the user for the report's folder, starting at `start`; `why` names the folder that
    // cannot be written. Empty when the user declines.
    using FolderAsker = std::function<QString(const QString &start, const QString &why)>;

    explicit Desktop(QObject *parent = nullptr);
    ~Desktop() override;

    Project *project() const { return m_project.get(); }
    MainWindow *window() const { return m_window.get(); }
    // The view of the tab in front at the start is made with the window; the others when their
    // tab is first selected, or once the window has shown, whichever comes first.
    RequisitesView *requisitesView() const { return m_requisites; }
    InitialDataView *initialDataView();
    RoomListView *roomsView();
    GasEquipmentView *gasEquipmentView();
    CalculationView *calculationView();
    ProjectActions *projectActions() const { return m_actions; }
    ProjectHistory *history() const { return m_history; }

    // By default the desktop's opener program (DocumentOpener).
    void setReportOpener(Opener opener) { m_opener = std::move(opener); }
    // By default a folder dialog over the window.
    void setFolderAsker(FolderAsker asker) { m_asker = std::move(asker); }
    // Where the last folder chosen is kept; by default the user's settings of the program.
    void setSettings(QSettings *settings) { m_settings = settings; }
    // The user's documents folder, where the report of a project not yet saved goes.
    void setDocumentsFolder(const QString &folder) { m_documents = folder; }

    // The file the open project was read from or last saved to; empty while it is not saved.
    // The report goes beside it.
    void setProjectFilePath(const QString &path);
    QString projectFilePath() const { return m_projectFilePath; }

    // The title of the messages about the report.
    static QString reportCaption();

public slots:
    // The program's start: the project fills its site lists, then the splash shows, then the
    // window. A project file given on the command line is opened before the window shows.
    void start(const QString &projectPath = QString());
    // «Выполнить расчет» (F9 on any tab): the rooms' pass where it is due, then the calculation,
    // and one box at the end with every failure of the press, the rooms left out included.
    void calculate();
    // Ctrl+P on any tab: the calculation tab's print button.
    void print();
    // The rooms tab, at the first room the last pass left out.
    void showLeftOutRooms();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void makeView(int tab);
    void makeAllViews();
    std::optional<QString> chooseReportFolder();
    void openReport(const QString &path);
    void openReportFolder();
    void reportFailed(const QString &message);
    void showLeftOutCount();
    QSettings *settings();

    // The project is made first and goes last: the window and its views are bound to it.
    std::unique_ptr<Project> m_project;
    std::unique_ptr<MainWindow> m_window;
    ErrorBox *m_errorBox = nullptr;
    ProjectActions *m_actions = nullptr;
    ProjectHistory *m_history = nullptr;
    RequisitesView *m_requisites = nullptr;
    InitialDataView *m_initialData = nullptr;
    RoomListView *m_rooms = nullptr;
    GasEquipmentView *m_gasEquipment = nullptr;
    CalculationView *m_calculation = nullptr;
    Opener m_opener;
    FolderAsker m_asker;
    QString m_chosenFolder; // the folder the user chose for the report being written
    QString m_chosenFor;    // the project file it was chosen for (empty: not saved)
    QSettings *m_settings = nullptr;
    QString m_documents;
    QString m_projectFilePath;
};
