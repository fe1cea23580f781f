#include "desktop.h"

#include "documentopener.h"
#include "reportfolder.h"

#include "calc/errorsink.h"
#include "calc/roompass.h"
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
#include "projecthistory.h"
#include "requisitesview.h"
#include "roomlistview.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QKeyEvent>
#include <QKeySequence>
#include <QTableView>
#include <QToolButton>
#include <QUndoStack>
#include <QSettings>
#include <QShortcut>
#include <QTabBar>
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
    // Undo and redo over the project; undone back to what was saved, it is no longer modified.
    m_history = new ProjectHistory(project, m_actions->changes(), this);
    connect(m_actions, &ProjectActions::saved, m_history, &ProjectHistory::markSaved);
    connect(m_actions, &ProjectActions::replaced, m_history, &ProjectHistory::forget);
    QUndoStack *steps = m_history->stack();
    connect(steps, &QUndoStack::cleanChanged, m_actions, [this](bool clean) { m_actions->setModified(!clean); });
    connect(steps, &QUndoStack::canUndoChanged, window->undoButton(), &QWidget::setEnabled);
    connect(steps, &QUndoStack::canRedoChanged, window->redoButton(), &QWidget::setEnabled);
    connect(window->undoButton(), &QToolButton::clicked, m_history, &ProjectHistory::undo);
    connect(window->redoButton(), &QToolButton::clicked, m_history, &ProjectHistory::redo);
    for (const QKeySequence &keys : {QKeySequence(QKeySequence::Undo)})
        connect(new QShortcut(keys, window), &QShortcut::activated, m_history, &ProjectHistory::undo);
    for (const QKeySequence &keys : {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)})
        connect(new QShortcut(keys, window), &QShortcut::activated, m_history, &ProjectHistory::redo);
    // A line edit keeps Ctrl+Z for itself; here the keys undo the project's steps instead, which
    // hold every keystroke of the field as well.
    qApp->installEventFilter(this);

    // The report goes beside the project's file once it has one.
    connect(m_actions, &ProjectActions::filePathChanged, this, &Desktop::setProjectFilePath);
    // A tab's view is there before the project brings its panel to the front.
    connect(window, &MainWindow::tabSelected, this, &Desktop::makeView);
    // The other views are made once the window has first been painted, so it shows sooner.
    window->tabBar()->installEventFilter(this);
    // The tab strip reports real changes only; the project's router decides what they set off.
    connect(window, &MainWindow::tabSelected, project, &Project::selectTab);
    // A panel brought to the front shows its view; the report panel has none.
    for (int id = 0; id < TabCount; ++id)
        connect(project->panel(Tab(id)), &Panel::frontRequested, window, &MainWindow::showTabView);

    // Keys that work on every tab.
    const auto shortcut = [this, window](const QKeySequence &keys, void (Desktop::*action)()) {
        auto *key = new QShortcut(keys, window);
        key->setContext(Qt::WindowShortcut);
        connect(key, &QShortcut::activated, this, action);
    };
    shortcut(QKeySequence(Qt::Key_F9), &Desktop::calculate);
    shortcut(QKeySequence::Print, &Desktop::print);

    m_errorBox = new ErrorBox(window, this);
    connect(project->errors(), &ErrorSink::failed, m_errorBox, &ErrorBox::showFailures);

    m_asker = [this](const QString &start, const QString &why) {
        return QFileDialog::getExistingDirectory(
            m_window.get(), QStringLiteral("%1 — выберите папку для отчета «Отчет.doc»").arg(why), start);
    };

    ReportPanel *report = project->report();
    report->setFolderQuery([this] { return chooseReportFolder(); });
    connect(report, &ReportPanel::reportWritten, this, &Desktop::openReport);
    connect(report, &ReportPanel::reportFailed, this, &Desktop::reportFailed);
}

void Desktop::setProjectFilePath(const QString &path)
{
    m_projectFilePath = path;
    // The report never takes the place of the project it is made from.
    m_project->report()->setProjectFile(QFile::encodeName(path));
}

Desktop::~Desktop()
{
    qApp->removeEventFilter(this);
    // The history and the window with its views first: they are bound to the project's panels.
    delete m_history;
    m_history = nullptr;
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
            m_calculation->setCalculation([this] { calculate(); });
            connect(m_calculation, &CalculationView::openFolderRequested, this, &Desktop::openReportFolder);
            connect(m_calculation, &CalculationView::leftOutRoomsRequested, this, &Desktop::showLeftOutRooms);
            connect(project->rooms(), &RoomListPanel::failuresChanged, this, &Desktop::showLeftOutCount);
            showLeftOutCount();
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
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QKeyCombination pressed = key->keyCombination();
        const bool history = key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
                             pressed == QKeyCombination(Qt::CTRL, Qt::Key_Y) ||
                             pressed == QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Z);
        auto *widget = qobject_cast<QWidget *>(watched);
        if (history && widget && m_window && widget->window() == m_window.get())
            return true; // left unaccepted: the window's shortcut takes it
    }
    if (m_window && watched == m_window->tabBar() && event->type() == QEvent::Paint) {
        m_window->tabBar()->removeEventFilter(this);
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

void Desktop::calculate()
{
    Project *project = m_project.get();
    RoomListPanel *rooms = project->rooms();
    ErrorSink *errors = project->errors();
    const ErrorSink::Action press(errors);
    const qsizetype before = errors->errors().size();
    // F9 on another tab comes here first, which runs the rooms' pass where it is due. A pass that
    // had nothing new to compute reports nothing, so the rooms it left out are told again: they
    // are missing from the totals of this press too.
    m_window->tabBar()->setCurrentIndex(CalculationTab);
    rooms->recalculate();
    if (errors->errors().size() == before) {
        for (int row = 0; row < rooms->roomCount(); ++row) {
            if (const std::optional<Failure> why = rooms->pass()->failure(row))
                errors->report({row, rooms->room(row).name, *why});
        }
    }
    project->calculation()->calculate();
}

void Desktop::print()
{
    m_window->tabBar()->setCurrentIndex(CalculationTab);
    calculationView()->print();
}

void Desktop::showLeftOutCount()
{
    if (m_calculation)
        m_calculation->setLeftOutRooms(m_project->rooms()->pass()->failedRoomCount());
}

void Desktop::showLeftOutRooms()
{
    RoomListPanel *rooms = m_project->rooms();
    m_window->tabBar()->setCurrentIndex(RoomsTab);
    for (int row = 0; row < rooms->roomCount(); ++row) {
        if (!rooms->roomFailure(row).isEmpty()) {
            rooms->table()->select(row);
            roomsView()->table()->setFocus();
            return;
        }
    }
}

QString Desktop::reportCaption()
{
    return QStringLiteral("Отчет");
}

void Desktop::start(const QString &projectPath)
{
    m_window->setSettings(settings());
    m_actions->setSettings(settings());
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
    const QString chosen = m_asker ? m_asker(start, folders.whyAsked(m_projectFilePath)) : QString();
    if (chosen.isEmpty()) {
        // Declined: no report this time, and no wait message left standing.
        m_project->calculation()->printGroup()->reportNotSaved();
        return std::nullopt;
    }
    // Remembered once a report has been written there (openReport), not before.
    m_chosenFolder = chosen;
    m_chosenFor = m_projectFilePath;
    return chosen;
}

void Desktop::openReport(const QString &path)
{
    if (!m_chosenFolder.isEmpty()) {
        ReportFolder(settings(), m_documents).remember(m_chosenFolder, m_chosenFor);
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
