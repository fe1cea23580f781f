#include "desktop.h"

#include "calc/errorsink.h"
#include "calculationview.h"
#include "errorbox.h"
#include "gasequipmentview.h"
#include "initialdataview.h"
#include "mainwindow.h"
#include "panels/calculationpanel.h"
#include "panels/gasequipmentpanel.h"
#include "panels/initialdatapanel.h"
#include "panels/panel.h"
#include "panels/project.h"
#include "panels/reportpanel.h"
#include "panels/requisitespanel.h"
#include "panels/roomlistpanel.h"
#include "projectactions.h"
#include "requisitesview.h"
#include "roomlistview.h"

#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QMessageBox>
#include <QTimer>

Desktop::Desktop(QObject *parent)
    : QObject(parent), m_project(std::make_unique<Project>()), m_window(std::make_unique<MainWindow>()),
      m_opener([](const QUrl &url) { return QDesktopServices::openUrl(url); })
{
    Project *project = m_project.get();
    MainWindow *window = m_window.get();

    m_requisites = new RequisitesView(project->requisites());
    window->setTabView(RequisitesTab, m_requisites);

    // The engine prepares its lists before the splash shows; that is not a change of the user's.
    m_actions = new ProjectActions(project, window, this);
    connect(window, &MainWindow::starting, m_actions, &ProjectActions::initialise);
    // A tab's view is there before the project brings its panel to the front.
    connect(window, &MainWindow::tabSelected, this, &Desktop::makeView);
    // The other views are made once the window has first been painted, so it shows sooner.
    window->installEventFilter(this);
    // The tab strip reports real changes only; the project's router decides what they set off.
    connect(window, &MainWindow::tabSelected, project, &Project::selectTab);
    // A panel brought to the front shows its view; the report panel has none.
    for (int id = 0; id < PanelCount; ++id)
        connect(project->panel(Tab(id)), &Panel::frontRequested, window, &MainWindow::showTabView);

    m_errorBox = new ErrorBox(window, this);
    connect(project->errors(), &ErrorSink::reported, m_errorBox, &ErrorBox::show);

    ReportPanel *report = project->report();
    connect(report, &ReportPanel::reportWritten, this, &Desktop::openReport);
    connect(report, &ReportPanel::reportFailed, this, &Desktop::reportFailed);
}

Desktop::~Desktop()
{
    // The window and its views first: they are bound to the project's panels.
    m_window.reset();
    m_project.reset();
}

void Desktop::makeView(int tab)
{
    Project *project = m_project.get();
    QWidget *made = nullptr;
    switch (tab) {
    case InitialDataTab:
        if (!m_initialData)
            made = m_initialData = new InitialDataView(project->initialData());
        break;
    case RoomsTab:
        if (!m_rooms)
            made = m_rooms = new RoomListView(project->rooms());
        break;
    case GasEquipmentTab:
        if (!m_gasEquipment)
            made = m_gasEquipment = new GasEquipmentView(project->gasEquipment());
        break;
    case CalculationTab:
        if (!m_calculation)
            made = m_calculation = new CalculationView(project->calculation());
        break;
    default:
        break;
    }
    if (made)
        m_window->setTabView(tab, made);
}

bool Desktop::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window.get() && event->type() == QEvent::Paint) {
        m_window->removeEventFilter(this);
        QTimer::singleShot(0, this, &Desktop::makeAllViews);
    }
    return QObject::eventFilter(watched, event);
}

void Desktop::makeAllViews()
{
    for (int tab = 0; tab < TabCount; ++tab)
        makeView(tab);
}

InitialDataView *Desktop::initialDataView()
{
    makeView(InitialDataTab);
    return m_initialData;
}

RoomListView *Desktop::roomsView()
{
    makeView(RoomsTab);
    return m_rooms;
}

GasEquipmentView *Desktop::gasEquipmentView()
{
    makeView(GasEquipmentTab);
    return m_gasEquipment;
}

CalculationView *Desktop::calculationView()
{
    makeView(CalculationTab);
    return m_calculation;
}

QString Desktop::reportCaption()
{
    return QStringLiteral("Отчет");
}

void Desktop::start(const QString &projectPath)
{
    m_window->start();
    if (!projectPath.isEmpty())
        m_actions->openAtStart(projectPath);
}

void Desktop::openReport(const QString &path)
{
    if (m_opener && m_opener(QUrl::fromLocalFile(path)))
        return;
    // The file is there; the user should know where, to open it some other way.
    QMessageBox::information(
        m_window.get(), reportCaption(),
        QStringLiteral("Отчет записан в файл\n%1\n\nОткрыть его не удалось: в системе не "
                       "найдена программа для таких документов.")
            .arg(QDir::toNativeSeparators(path)));
}

void Desktop::reportFailed(const QString &message)
{
    QMessageBox::warning(m_window.get(), reportCaption(), message);
}
