#include "desktop.h"

#include "documentopener.h"
#include "reportfolder.h"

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
#include "panels/printgroup.h"
#include "panels/project.h"
#include "panels/reportpanel.h"
#include "panels/requisitespanel.h"
#include "panels/roomlistpanel.h"
#include "projectactions.h"
#include "requisitesview.h"
#include "roomlistview.h"

#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QTimer>

Desktop::Desktop(QObject *parent)
    : QObject(parent), m_project(std::make_unique<Project>()), m_window(std::make_unique<MainWindow>()),
      m_opener([](const QString &path, std::function<void(bool)> done) {
          DocumentOpener::open(path, std::move(done));
      }),
      m_documents(ReportFolder::defaultDocumentsFolder())
{
    Project *project = m_project.get();
    MainWindow *window = m_window.get();

    m_requisites = new RequisitesView(project->requisites());
    window->setTabView(RequisitesTab, m_requisites);

    // The engine prepares its lists before the splash shows; that is not a change of the user's.
    m_actions = new ProjectActions(project, window, this);
    connect(window, &MainWindow::starting, m_actions, &ProjectActions::initialise);
    // The report goes beside the project's file once it has one.
    connect(m_actions, &ProjectActions::filePathChanged, this, &Desktop::setProjectFilePath);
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
    connect(project->errors(), &ErrorSink::failed, m_errorBox, &ErrorBox::showFailures);

    m_asker = [this](const QString &start) {
        return QFileDialog::getExistingDirectory(m_window.get(),
                                                 QStringLiteral("Папка для отчета «Отчет.doc»"), start);
    };

    ReportPanel *report = project->report();
    report->setFolderQuery([this] { return chooseReportFolder(); });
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
        if (!m_calculation) {
            made = m_calculation = new CalculationView(project->calculation());
            connect(m_calculation, &CalculationView::openFolderRequested, this, &Desktop::openReportFolder);
        }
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

QSettings *Desktop::settings()
{
    if (!m_settings)
        m_settings = new QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("heatfuel"),
                                   QStringLiteral("heatfuel"), this);
    return m_settings;
}

std::optional<QString> Desktop::chooseReportFolder()
{
    ReportFolder folders(settings(), m_documents);
    const QString folder = folders.choose(m_projectFilePath);
    if (!folder.isEmpty())
        return folder;
    QString start = folders.remembered();
    if (start.isEmpty())
        start = m_projectFilePath.isEmpty() ? m_documents : QFileInfo(m_projectFilePath).absolutePath();
    const QString chosen = m_asker ? m_asker(start) : QString();
    if (chosen.isEmpty()) {
        // Declined: no report this time, and no wait message left standing.
        m_project->calculation()->printGroup()->reportNotSaved();
        return std::nullopt;
    }
    // Remembered once a report has been written there (openReport), not before.
    m_chosenFolder = chosen;
    return chosen;
}

void Desktop::openReport(const QString &path)
{
    if (!m_chosenFolder.isEmpty()) {
        ReportFolder(settings(), m_documents).remember(m_chosenFolder);
        m_chosenFolder.clear();
    }
    m_project->calculation()->printGroup()->reportSaved(path);
    if (!m_opener)
        return;
    QPointer<MainWindow> window = m_window.get();
    m_opener(path, [window, path](bool opened) {
        if (opened || !window)
            return;
        // The file is there; the user should know where, to open it some other way.
        QMessageBox::information(window, reportCaption(),
                                 QStringLiteral("Отчет записан в файл\n%1\n\nОткрыть его не удалось: в "
                                                "системе не найдена программа для таких документов.")
                                     .arg(QDir::toNativeSeparators(path)));
    });
}

void Desktop::openReportFolder()
{
    const QString path = m_project->calculation()->printGroup()->savedPath();
    if (path.isEmpty() || !m_opener)
        return;
    const QString folder = QFileInfo(path).absolutePath();
    QPointer<MainWindow> window = m_window.get();
    m_opener(folder, [window, folder](bool opened) {
        if (opened || !window)
            return;
        QMessageBox::information(window, reportCaption(),
                                 QStringLiteral("Открыть папку не удалось. Отчет лежит в папке\n%1")
                                     .arg(QDir::toNativeSeparators(folder)));
    });
}

void Desktop::reportFailed(const QString &message)
{
    m_chosenFolder.clear(); // a folder the report could not go to is not offered again
    m_project->calculation()->printGroup()->reportNotSaved();
    QMessageBox::warning(m_window.get(), reportCaption(), message);
}
