#include "projectactions.h"

#include "appinfo.h"
#include "mainwindow.h"
#include "panels/project.h"
#include "panels/projectchanges.h"
#include "panels/projectdocument.h"
#include "picturebutton.h"
#include "settings.h"
#include "shorttext.h"
#include "splashwindow.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QCryptographicHash>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMessageBox>
#include <QShortcut>
#include <QStandardPaths>
#include <QTabBar>
#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A path as the boxes show it: a long one cut, so that the question or the cause below it is seen.
QString nativePath(const QString &path)
{
    return ShortText::cutPath(QDir::toNativeSeparators(path));
}

// A cause from the engine as a sentence of its own, under the line that names the file. One that
// begins with a key of the file keeps the key as the file has it ("site.settlement: ...").
QString sentence(QString text)
{
    if (!text.isEmpty() && text.at(0).script() != QChar::Script_Latin)
        text[0] = text.at(0).toUpper();
    return text;
}

QString nativeFileDialog(QWidget *parent, ProjectActions::DialogKind kind, const QString &start)
{
    if (kind == ProjectActions::SaveDialog)
        return QFileDialog::getSaveFileName(parent, QStringLiteral("Сохранить проект"), start,
                                            ProjectActions::fileFilter());
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Открыть проект"), start,
                                        ProjectActions::fileFilter());
}

} // namespace

ProjectActions::ProjectActions(Project *project, MainWindow *window, QObject *parent)
    : QObject(parent), m_project(project), m_window(window), m_changes(new ProjectChanges(project, this)),
      m_fileDialog(nativeFileDialog)
{
    connect(m_changes, &ProjectChanges::changed, this, [this] { setModified(true); });

    const struct
    {
        PictureButton *button;
        QKeySequence keys;
        const char16_t *hint;
        bool (ProjectActions::*command)();
    } commands[] = {
        {window->saveButton(), QKeySequence(Qt::CTRL | Qt::Key_S), u"Сохранить проект",
         &ProjectActions::save},
        {nullptr, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), nullptr, &ProjectActions::saveAs},
        {window->openButton(), QKeySequence(Qt::CTRL | Qt::Key_O), u"Открыть проект", &ProjectActions::open},
        {window->newButton(), QKeySequence(Qt::CTRL | Qt::Key_N), u"Новый проект",
         &ProjectActions::newProject},
    };
    for (const auto &command : commands) {
        const auto run = [this, slot = command.command] { (this->*slot)(); };
        connect(new QShortcut(command.keys, window), &QShortcut::activated, this, run);
        if (!command.button)
            continue;
        connect(command.button, &PictureButton::clicked, this, run);
        command.button->setToolTip(QStringLiteral("%1 (%2)").arg(
            QString::fromUtf16(command.hint), command.keys.toString(QKeySequence::NativeText)));
    }

    // The projects used last, as a menu of the open button.
    m_recentMenu = new QMenu(window);
    m_recentMenu->setObjectName(QStringLiteral("recentProjects"));
    m_recentMenu->setToolTipsVisible(true);
    connect(m_recentMenu, &QMenu::aboutToShow, this, &ProjectActions::fillRecentMenu);
    window->openButton()->setMenu(m_recentMenu);
    window->openButton()->setToolTip(window->openButton()->toolTip() +
                                     QStringLiteral("\nСтрелка или правый щелчок — последние проекты"));

    window->installEventFilter(this);
    updateTitle();
}

ProjectActions::~ProjectActions() = default;

QString ProjectActions::projectName() const
{
    return m_filePath.isEmpty() ? QStringLiteral("Новый проект") : QFileInfo(m_filePath).fileName();
}

QString ProjectActions::fileFilter()
{
    return QStringLiteral("Проект heatfuel (*.%1);;Все файлы (*)")
        .arg(QLatin1String(ProjectDocument::fileSuffix));
}

QString ProjectActions::documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A desktop without a documents folder: the dialog should not open somewhere that is not there.
    if (documents.isEmpty() || !QFileInfo(documents).isDir())
        return QDir::homePath();
    return documents;
}

QString ProjectActions::withProjectSuffix(const QString &path)
{
    if (!QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QLatin1Char('.') + QLatin1String(ProjectDocument::fileSuffix);
}

void ProjectActions::initialise()
{
    ProjectChanges::Quiet quiet(m_changes);
    m_project->initialise();
}

bool ProjectActions::save()
{
    if (m_filePath.isEmpty())
        return saveAs();
    return writeTo(m_filePath);
}

ProjectActions::DiskState ProjectActions::diskState(const QString &path, const DiskState *known)
{
    DiskState state;
    const QByteArray name = QFile::encodeName(path);
    struct stat status;
    if (::stat(name.constData(), &status) != 0)
        return state;
    state.exists = true;
    state.modified = qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    if (!S_ISREG(status.st_mode))
        return state; // no size and no content: never the file that was opened or saved
    state.size = status.st_size;
    if (known && known->exists && known->size == state.size && known->modified == state.modified)
        return *known;
    // Opened without waiting, in case it has just become a named pipe.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return state;
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return state;
    }
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (hash.addData(&file))
        state.digest = hash.result();
    return state;
}

bool ProjectActions::mayOverwrite(const QString &path, bool *saveAs)
{
    *saveAs = false;
    if (path != m_filePath || !m_onDisk.exists)
        return true;
    const DiskState now = diskState(path);
    // Gone since: nothing of anyone's is lost by writing it again.
    if (!now.exists || now == m_onDisk)
        return true;
    QMessageBox box(
        QMessageBox::Warning, QStringLiteral("Сохранение проекта"),
        QStringLiteral("Файл «%1» изменился на диске после того, как проект был открыт или "
                       "сохранен в этом окне (например, его сохранили в другом окне программы).\n\n"
                       "Перезаписать его, и изменения в файле будут потеряны?")
            .arg(nativePath(path)),
        QMessageBox::Yes | QMessageBox::Save | QMessageBox::Cancel, m_window);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Перезаписать"));
    box.button(QMessageBox::Save)->setText(QStringLiteral("Сохранить как…"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Отмена"));
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return true;
    case QMessageBox::Save:
        *saveAs = true;
        return false;
    default:
        m_declined = now; // seen: not offered for loading again when the window is next active
        return false;
    }
}

void ProjectActions::checkFileOnDisk()
{
    if (m_checkingDisk || m_filePath.isEmpty() || !m_onDisk.exists || !m_window->isActiveWindow())
        return;
    const DiskState now = diskState(m_filePath, &m_onDisk);
    // Deleted: saving writes it again. Unchanged, or a change the user has already declined.
    if (!now.exists || now == m_onDisk || now == m_declined)
        return;
    m_checkingDisk = true;
    QMessageBox box(QMessageBox::Question, QString::fromUtf16(AppInfo::mainCaption),
                    QStringLiteral("Файл проекта «%1» изменился на диске (например, его сохранили в другом "
                                   "окне программы). Загрузить его заново?%2")
                        .arg(nativePath(m_filePath),
                             m_modified
                                 ? QStringLiteral("\n\nНесохраненные изменения в этом окне будут потеряны.")
                                 : QString()),
                    QMessageBox::Yes | QMessageBox::No, m_window);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Загрузить заново"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Оставить как есть"));
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    // A file that cannot be opened (it says why) is not offered again until it changes once more.
    if (box.exec() != QMessageBox::Yes || !openFile(m_filePath))
        m_declined = now;
    m_checkingDisk = false;
}

bool ProjectActions::saveAs()
{
    const QString path = askFileName(SaveDialog);
    return !path.isEmpty() && writeTo(path);
}

bool ProjectActions::open()
{
    if (!maybeSave())
        return false;
    const QString path = askFileName(OpenDialog);
    return !path.isEmpty() && openFile(path);
}

QString ProjectActions::recentEntryText(int number, const QString &path)
{
    const QFileInfo file(path);
    // "&" would mark the next letter as the entry's key; doubled it is shown.
    QString name = ShortText::cut(file.fileName(), 80);
    QString folder = ShortText::cutPath(QDir::toNativeSeparators(file.absolutePath()));
    name.replace(u'&', QStringLiteral("&&"));
    folder.replace(u'&', QStringLiteral("&&"));
    return QStringLiteral("&%1  %2 — %3").arg(number).arg(name, folder);
}

void ProjectActions::fillRecentMenu()
{
    m_recentMenu->clear();
    const Settings settings(m_settings);
    const QStringList paths = settings.recentProjects();
    if (paths.isEmpty()) {
        m_recentMenu->addAction(QStringLiteral("Нет недавних проектов"))->setEnabled(false);
        return;
    }
    int number = 0;
    for (const QString &path : paths) {
        QAction *entry = m_recentMenu->addAction(recentEntryText(++number, path));
        entry->setToolTip(QDir::toNativeSeparators(path));
        entry->setData(path);
        // Opened once the menu has closed, not from inside it: the questions it may ask are boxes.
        connect(entry, &QAction::triggered, this,
                [this, path] { QTimer::singleShot(0, this, [this, path] { openRecent(path); }); });
    }
    m_recentMenu->addSeparator();
    connect(m_recentMenu->addAction(QStringLiteral("Очистить список")), &QAction::triggered, this,
            [this] { Settings(m_settings).clearRecentProjects(); });
}

bool ProjectActions::openRecent(const QString &path)
{
    // Asked before the question about unsaved changes: a file that is not there changes nothing.
    if (!QFileInfo::exists(path)) {
        Settings(m_settings).removeRecentProject(path);
        QMessageBox::warning(m_window, QStringLiteral("Открытие проекта"),
                             QStringLiteral("Файл проекта\n«%1»\nне найден: возможно, он переименован, "
                                            "перемещен или удален.\n\nОн убран из списка последних проектов.")
                                 .arg(nativePath(path)));
        return false;
    }
    return maybeSave() && openFile(path);
}

bool ProjectActions::openFile(const QString &path)
{
    ProjectProblem problem;
    if (loadFile(path, &problem))
        return true;
    reportOpenProblem(path, problem);
    return false;
}

void ProjectActions::openAtStart(const QString &path)
{
    ProjectProblem problem;
    if (loadFile(path, &problem))
        return;
    // Said over the window, once it is there; until then only the splash can be seen.
    if (m_window->isVisible())
        reportOpenProblem(path, problem);
    else
        connect(
            m_window->splashWindow(), &SplashWindow::finished, this,
            [this, path, problem] { reportOpenProblem(path, problem); }, Qt::SingleShotConnection);
}

bool ProjectActions::loadFile(const QString &path, ProjectProblem *problem)
{
    bool loaded;
    {
        ProjectChanges::Quiet quiet(m_changes);
        // What the window saved it opens again, unfinished entries in its fields included.
        loaded = ProjectDocument::load(path, *m_project, problem, ProjectDocument::Numbers::AsTyped);
    }
    if (!loaded)
        return false;
    setFilePath(QFileInfo(path).absoluteFilePath());
    Settings(m_settings).addRecentProject(m_filePath);
    m_onDisk = diskState(path);
    m_declined = {};
    setModified(false);
    emit replaced();
    showFrontTab();
    return true;
}

void ProjectActions::reportOpenProblem(const QString &path, const ProjectProblem &problem)
{
    QMessageBox::warning(m_window, QStringLiteral("Открытие проекта"),
                         QStringLiteral("Не удалось открыть проект из файла\n«%1».\n\n%2")
                             .arg(nativePath(path), sentence(problem.russian)));
}

bool ProjectActions::newProject()
{
    if (!maybeSave())
        return false;
    {
        ProjectChanges::Quiet quiet(m_changes);
        m_project->reset();
    }
    setFilePath(QString());
    m_onDisk = {};
    m_declined = {};
    setModified(false);
    emit replaced();
    showFrontTab();
    return true;
}

bool ProjectActions::maybeSave()
{
    if (!m_modified)
        return true;
    // A short title: the box is as wide as its question, and a long title would be cut.
    QMessageBox box(QMessageBox::Question, QStringLiteral("Несохраненные изменения"),
                    QStringLiteral("Сохранить изменения в проекте «%1»?").arg(projectName()),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, m_window);
    // The platform's own words for these vary ("Close without Saving"); the question wants these.
    box.button(QMessageBox::Save)->setText(QStringLiteral("Сохранить"));
    box.button(QMessageBox::Discard)->setText(QStringLiteral("Не сохранять"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Отмена"));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return save();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

bool ProjectActions::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Close && !maybeSave()) {
        event->ignore();
        return true;
    }
    // Asked once the activation is over, not inside it.
    if (watched == m_window && event->type() == QEvent::WindowActivate)
        QTimer::singleShot(0, this, &ProjectActions::checkFileOnDisk);
    return QObject::eventFilter(watched, event);
}

bool ProjectActions::writeTo(const QString &path)
{
    bool saveAsInstead = false;
    if (!mayOverwrite(path, &saveAsInstead))
        return saveAsInstead && saveAs();
    QString reason;
    if (!ProjectDocument::save(path, *m_project, &reason)) {
        QMessageBox::warning(m_window, QStringLiteral("Сохранение проекта"),
                             QStringLiteral("Не удалось сохранить проект в файл\n«%1».\n\n%2")
                                 .arg(nativePath(path), sentence(reason)));
        return false;
    }
    setFilePath(QFileInfo(path).absoluteFilePath());
    Settings(m_settings).addRecentProject(m_filePath);
    m_onDisk = diskState(path);
    m_declined = {};
    setModified(false);
    emit saved();
    return true;
}

QString ProjectActions::askFileName(DialogKind kind)
{
    QString start = documentsFolder();
    if (!m_filePath.isEmpty())
        start = kind == SaveDialog ? m_filePath : QFileInfo(m_filePath).absolutePath();
    const QString chosen = m_fileDialog ? m_fileDialog(m_window, kind, start) : QString();
    if (chosen.isEmpty() || kind == OpenDialog)
        return chosen;
    const QString path = withProjectSuffix(chosen);
    // The dialog asked about replacing the name the user gave, not about the one with the suffix.
    if (path != chosen && QFileInfo::exists(path) &&
        QMessageBox::question(m_window, QStringLiteral("Сохранение проекта"),
                              QStringLiteral("Файл «%1» уже существует. Заменить его?").arg(nativePath(path)),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return QString();
    return path;
}

void ProjectActions::setModified(bool modified)
{
    m_modified = modified;
    // Every change of the project comes here, thousands for one bulk edit; the window system
    // hears of the mark only when it turns on or off. Each time Qt is told, it sends the whole
    // title to the window manager again, which draws the title bar anew.
    if (m_window->isWindowModified() != modified)
        m_window->setWindowModified(modified);
}

void ProjectActions::setFilePath(const QString &path)
{
    const bool changed = path != m_filePath;
    m_filePath = path;
    updateTitle();
    if (changed)
        emit filePathChanged(path);
}

void ProjectActions::updateTitle()
{
    m_window->setWindowTitle(
        QStringLiteral("%1[*] — %2").arg(projectName(), QString::fromUtf16(AppInfo::mainCaption)));
}

void ProjectActions::showFrontTab()
{
    // The project is back on its first tab; the strip follows without the tab router doing
    // anything more, since the project already stands on that tab.
    m_window->tabBar()->setCurrentIndex(m_project->currentTab());
}
