#pragma once

#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>

class CalculationView;
class ErrorBox;
class GasEquipmentView;
class InitialDataView;
class MainWindow;
class Project;
class ProjectActions;
class RequisitesView;
class RoomListView;

// The desktop program: one project, its main window with a view on every tab, and what joins
// them: the tab strip drives the project's tab router, the panels bring their views to the front,
// calculation errors become message boxes and a written report is opened for the user.
class Desktop : public QObject
{
    Q_OBJECT
public:
    // Opens a written report; returns whether the desktop could open it.
    using Opener = std::function<bool(const QUrl &)>;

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

    // By default the file's associated application, through QDesktopServices.
    void setReportOpener(Opener opener) { m_opener = std::move(opener); }

    // The title of the messages about the report.
    static QString reportCaption();

public slots:
    // The program's start: the project fills its site lists, then the splash shows, then the
    // window. A project file given on the command line is opened before the window shows.
    void start(const QString &projectPath = QString());

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void makeView(int tab);
    void makeAllViews();
    void openReport(const QString &path);
    void reportFailed(const QString &message);

    // The project is made first and goes last: the window and its views are bound to it.
    std::unique_ptr<Project> m_project;
    std::unique_ptr<MainWindow> m_window;
    ErrorBox *m_errorBox = nullptr;
    ProjectActions *m_actions = nullptr;
    RequisitesView *m_requisites = nullptr;
    InitialDataView *m_initialData = nullptr;
    RoomListView *m_rooms = nullptr;
    GasEquipmentView *m_gasEquipment = nullptr;
    CalculationView *m_calculation = nullptr;
    Opener m_opener;
};
