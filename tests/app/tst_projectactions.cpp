#include "app/appinfo.h"
#include "app/calculationview.h"
#include "app/desktop.h"
#include "app/gasequipmentview.h"
#include "app/initialdataview.h"
#include "app/mainwindow.h"
#include "app/numericlineedit.h"
#include "app/picturebutton.h"
#include "app/projectactions.h"
#include "app/projecthistory.h"
#include "app/requisitesview.h"
#include "app/roomlistview.h"
#include "app/splashwindow.h"
#include "app/startup.h"
#include "calc/numbertext.h"
#include "modalbox.h"
#include "panels/annualfuelgroup.h"
#include "panels/averageheatgroup.h"
#include "panels/calculationpanel.h"
#include "panels/constructionsitegroup.h"
#include "panels/gasequipmentpanel.h"
#include "panels/switchgroup.h"
#include "panels/texttable.h"
#include "panels/heatingperiodgroup.h"
#include "panels/hotwatergroup.h"
#include "panels/initialdatapanel.h"
#include "panels/maxloadsgroup.h"
#include "panels/project.h"
#include "panels/projectdocument.h"
#include "panels/requisitespanel.h"
#include "panels/roomlistpanel.h"
#include "useractions.h"
#include "viewfixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QProcess>
#include <QPushButton>
#include <QItemSelectionModel>
#include <QTableView>
#include <QSettings>
#include <QSignalSpy>
#include <QMenu>
#include <QTabBar>
#include <QToolButton>
#include <QUndoStack>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

const QString caption = QString::fromUtf16(AppInfo::mainCaption);

// Whether a test is answering boxes itself; otherwise a box nobody expected is closed, so that a
// fault shows as a failed check and not as a test that waits for ever.
bool answeringBoxes = false;

// A message box as the user saw it, with the words on its buttons.
struct Asked
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QWidget *owner = nullptr;
    bool ownerVisible = false; // whether the window it belongs to could be seen behind it
};

// Runs `action` and answers every modal message box it opens: the first with `answers[0]`, and so
// on; a box beyond the answers gets OK, or is rejected.
QList<Asked> answering(const QList<QMessageBox::StandardButton> &answers, const std::function<void()> &action)
{
    QList<Asked> seen;
    QTimer watcher;
    watcher.setInterval(5);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        Asked asked{box->windowTitle(),  box->text(),
                    box->icon(),         {},
                    box->parentWidget(), box->parentWidget() && box->parentWidget()->isVisible()};
        for (QAbstractButton *button : box->buttons())
            asked.buttons.append(button->text());
        asked.buttons.sort();
        const QMessageBox::StandardButton answer =
            seen.size() < answers.size() ? answers.at(seen.size()) : QMessageBox::Ok;
        seen.append(asked);
        if (QAbstractButton *button = box->button(answer))
            button->click();
        else
            box->reject();
    });
    watcher.start();
    answeringBoxes = true;
    action();
    answeringBoxes = false;
    watcher.stop();
    return seen;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// What a freshly started program would save.
QByteArray freshProjectBytes()
{
    Project fresh;
    fresh.initialise();
    return ProjectDocument::write(fresh);
}

// Every result field, as the calculation tab shows it.
QStringList shownResults(const CalculationView *view)
{
    QStringList texts;
    for (int row = 0; row < MaxLoadsGroup::RowCount; ++row)
        texts.append(view->maxLoadField(row)->text());
    for (int field = 0; field < AverageHeatGroup::FieldCount; ++field)
        texts.append(view->averageHeatField(field)->text());
    for (int field = 0; field < AnnualFuelGroup::FieldCount; ++field)
        texts.append(view->annualFuelField(field)->text());
    return texts;
}

// The result fields of a freshly started program: nothing computed yet.
QStringList freshResults()
{
    Project fresh;
    fresh.initialise();
    const CalculationPanel *calculation = fresh.calculation();
    QStringList texts;
    for (int row = 0; row < MaxLoadsGroup::RowCount; ++row)
        texts.append(calculation->maxLoads()->row(row)->text());
    for (int field = 0; field < AverageHeatGroup::FieldCount; ++field)
        texts.append(calculation->averageHeat()->field(field)->text());
    for (int field = 0; field < AnnualFuelGroup::FieldCount; ++field)
        texts.append(calculation->annualFuel()->field(field)->text());
    return texts;
}

// The program as main() starts it, the splash cut short, its file dialog answered by the test.
struct Started
{
    QTemporaryDir folder;
    // The window's size and place are kept here, not in the user's settings.
    QTemporaryDir home;
    QSettings settings{home.filePath(QStringLiteral("heatfuel.conf")), QSettings::IniFormat};
    Desktop desktop;
    // What the next file dialog answers; empty is the user's cancel.
    QString dialogAnswer;
    struct Dialog
    {
        ProjectActions::DialogKind kind;
        QString start;
    };
    QList<Dialog> dialogs;
    QTimer unexpectedBoxes;

    explicit Started(const QString &projectPath = {}, bool show = true)
    {
        desktop.setSettings(&settings);
        unexpectedBoxes.setInterval(200);
        QObject::connect(&unexpectedBoxes, &QTimer::timeout, [] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (answeringBoxes || !box || !box->isVisible())
                return;
            qWarning("an unexpected box: %s", qPrintable(box->text()));
            box->reject();
        });
        unexpectedBoxes.start();
        actions()->setFileDialog([this](QWidget *, ProjectActions::DialogKind kind, const QString &start) {
            dialogs.append({kind, start});
            return dialogAnswer;
        });
        desktop.start(projectPath);
        if (show) {
            desktop.window()->splashWindow()->finish();
            QVERIFY(QTest::qWaitForWindowExposed(desktop.window()));
        }
    }

    MainWindow *window() const { return desktop.window(); }
    Project *project() const { return desktop.project(); }
    ProjectActions *actions() const { return desktop.projectActions(); }
    QString path(const QString &name) const { return folder.filePath(name); }

    QLineEdit *requisiteEdit(TextField *field) const
    {
        return qobject_cast<QLineEdit *>(desktop.requisitesView()->widgetFor(field));
    }
    QLineEdit *customerEdit() const { return requisiteEdit(project()->requisites()->customerName()); }

    void clickTab(int tab) const
    {
        QTabBar *tabs = window()->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
    }
    // The user types over the customer's name, which marks the project as changed.
    void typeCustomer(const QString &text) const
    {
        clickTab(RequisitesTab);
        replaceText(customerEdit(), text);
    }
    void addRoom()
    {
        clickTab(RoomsTab);
        QTest::mouseClick(desktop.roomsView()->addButton(), Qt::LeftButton);
    }
    // Selects these rows of the rooms tab's table together and presses Delete.
    void deleteRooms(std::initializer_list<int> rows)
    {
        QTableView *table = desktop.roomsView()->table();
        QItemSelectionModel *selection = table->selectionModel();
        selection->clearSelection();
        for (const int row : rows)
            selection->select(table->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        table->setFocus();
        keys(Qt::Key_Delete, Qt::NoModifier);
    }
    void keys(Qt::Key key, Qt::KeyboardModifiers modifiers) const
    {
        // A window's keys reach it only while it is active; a closed box may have left none so.
        window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window()));
        QTest::keyClick(window(), key, modifiers);
    }
    QString title() const { return window()->windowTitle(); }
};

QString titleFor(const QString &name)
{
    return name + u"[*] — "_s + caption;
}

} // namespace

class TestProjectActions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        useProgramLook();
        QVERIFY(installQtTranslations(*qApp));
    }

    // Qt's own words on the standard buttons are Russian, as the rest of the program.
    void qtSpeaksRussian()
    {
        QMessageBox box(QMessageBox::Question, u"?"_s, u"?"_s, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.button(QMessageBox::Yes)->text().remove(u'&'), u"Да"_s);
        QCOMPARE(box.button(QMessageBox::No)->text().remove(u'&'), u"Нет"_s);
        // The file dialog's captions, a folder's kind and the dates in its list.
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        QCOMPARE(dialog.labelText(QFileDialog::LookIn), u"Перейти к:"_s);
        QCOMPARE(QFileIconProvider().type(QFileInfo(QDir::tempPath())), u"Папка"_s);
        QCOMPARE(QLocale().toString(QDate(2026, 12, 13), QLocale::ShortFormat), u"13.12.2026"_s);
        QCOMPARE(QLocale().toString(5000), u"5000"_s);
    }

    // A file manager knows project files by their suffix, and by their first key where the suffix
    // is missing, and opens them with the program.
    void desktopIntegration()
    {
        QTemporaryDir data;
        QVERIFY(QDir(data.path()).mkpath(u"mime/packages"_s));
        QVERIFY(QFile::copy(QStringLiteral(HEATFUEL_SOURCE_DIR "/resources/heatfuel-mime.xml"),
                            data.filePath(u"mime/packages/heatfuel.xml"_s)));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(data.path()) + ":/usr/share");
        const QString project = data.filePath(u"без имени"_s);
        {
            Project fresh;
            fresh.initialise();
            writeFile(project, ProjectDocument::write(fresh));
        }
        QMimeDatabase mime;
        QCOMPARE(mime.mimeTypeForFile(u"/d/Котельная №2.heatfuel"_s, QMimeDatabase::MatchExtension).name(),
                 u"application/x-heatfuel-project"_s);
        QCOMPARE(mime.mimeTypeForFile(project, QMimeDatabase::MatchContent).name(),
                 u"application/x-heatfuel-project"_s);
        QVERIFY(mime.mimeTypeForName(u"application/x-heatfuel-project"_s).inherits(u"application/json"_s));

        QFile entry(QStringLiteral(HEATFUEL_SOURCE_DIR "/resources/heatfuel.desktop"));
        QVERIFY(entry.open(QIODevice::ReadOnly | QIODevice::Text));
        const QStringList lines = QString::fromUtf8(entry.readAll()).split(u'\n');
        QVERIFY(lines.contains(u"Exec=heatfuel %f"_s));
        QVERIFY(lines.contains(u"MimeType=application/x-heatfuel-project;"_s));
    }

    void projectFileArgument_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("path");
        QTest::newRow("none") << QStringList{u"heatfuel"_s} << QString();
        QTest::newRow("a project") << QStringList{u"heatfuel"_s, u"/home/и/Котельная №2.heatfuel"_s, u"x"_s}
                                   << u"/home/и/Котельная №2.heatfuel"_s;
        QTest::newRow("relative") << QStringList{u"heatfuel"_s, u"a.heatfuel"_s} << u"a.heatfuel"_s;
        QTest::newRow("an option") << QStringList{u"heatfuel"_s, u"--help"_s} << QString();
        QTest::newRow("switch in capitals") << QStringList{u"heatfuel"_s, u"/IH"_s} << QString();
    }
    void projectFileArgument()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, path);
        QCOMPARE(::projectFileArgument(arguments), path);
    }

    void projectSuffix_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("saved");
        QTest::newRow("no suffix") << u"/d/Котельная №2"_s << u"/d/Котельная №2.heatfuel"_s;
        QTest::newRow("project suffix") << u"/d/a.heatfuel"_s << u"/d/a.heatfuel"_s;
        QTest::newRow("other suffix") << u"/d/a.json"_s << u"/d/a.json"_s;
        QTest::newRow("dot in the folder") << u"/d.x/a"_s << u"/d.x/a.heatfuel"_s;
    }
    void projectSuffix()
    {
        QFETCH(QString, given);
        QFETCH(QString, saved);
        QCOMPARE(ProjectActions::withProjectSuffix(given), saved);
    }

    // A new project is named as such and unchanged; the user's typing marks it; the first save asks
    // for a name in the documents folder, adds the suffix and clears the mark; later saves write
    // the same file without asking; Save As asks again, starting from the file.
    void saveAndTitle()
    {
        Started s;
        QCOMPARE(s.title(), titleFor(u"Новый проект"_s));
        QVERIFY(!s.window()->isWindowModified());

        s.typeCustomer(u"ООО «Тепло & [7]»"_s);
        QVERIFY(s.window()->isWindowModified());

        s.dialogAnswer = s.path(u"Котельная №2"_s);
        s.keys(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(s.dialogs.size(), 1);
        QCOMPARE(s.dialogs[0].kind, ProjectActions::SaveDialog);
        QCOMPARE(s.dialogs[0].start, ProjectActions::documentsFolder());
        const QString saved = s.path(u"Котельная №2.heatfuel"_s);
        QCOMPARE(s.actions()->filePath(), saved);
        // The report now goes beside the project's file.
        QCOMPARE(s.desktop.projectFilePath(), saved);
        QCOMPARE(fileBytes(saved), ProjectDocument::write(*s.project()));
        QVERIFY(fileBytes(saved).contains(u"ООО «Тепло & [7]»"_s.toUtf8()));
        QCOMPARE(s.title(), titleFor(u"Котельная №2.heatfuel"_s));
        QVERIFY(!s.window()->isWindowModified());

        s.addRoom();
        QVERIFY(s.window()->isWindowModified());
        QTest::mouseClick(s.window()->saveButton(), Qt::LeftButton, {}, QPoint(16, 16));
        QCOMPARE(s.dialogs.size(), 1);
        QCOMPARE(fileBytes(saved), ProjectDocument::write(*s.project()));
        QVERIFY(!s.window()->isWindowModified());

        s.dialogAnswer = s.path(u"копия.heatfuel"_s);
        s.keys(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(s.dialogs.size(), 2);
        QCOMPARE(s.dialogs[1].start, saved);
        QCOMPARE(fileBytes(s.path(u"копия.heatfuel"_s)), fileBytes(saved));
        QCOMPARE(s.title(), titleFor(u"копия.heatfuel"_s));
        QCOMPARE(s.desktop.projectFilePath(), s.path(u"копия.heatfuel"_s));

        // A new project has no file: its report goes to the documents folder again.
        QVERIFY(s.actions()->newProject());
        QCOMPARE(s.desktop.projectFilePath(), QString());
    }

    // Typing a value and typing it back is still a change the user may want to save.
    void typingBackMarks()
    {
        Started s;
        const QString original = s.customerEdit()->text();
        s.typeCustomer(u"Другой"_s);
        s.typeCustomer(original);
        QCOMPARE(s.customerEdit()->text(), original);
        QVERIFY(s.window()->isWindowModified());
    }

    // A save that is cancelled or fails keeps the project as it was, unsaved; a failure says which
    // file and why.
    void saveNotDone_data()
    {
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("dialog cancelled") << true;
        QTest::newRow("folder missing") << false;
    }
    void saveNotDone()
    {
        QFETCH(bool, cancelled);
        Started s;
        s.typeCustomer(u"ООО «Тепло»"_s);
        const QByteArray before = ProjectDocument::write(*s.project());
        const QString target = s.path(u"нет такой папки/проект.heatfuel"_s);
        s.dialogAnswer = cancelled ? QString() : target;

        const QList<Asked> boxes = answering({}, [&] { s.keys(Qt::Key_S, Qt::ControlModifier); });
        QCOMPARE(s.dialogs.size(), 1);
        if (cancelled) {
            QCOMPARE(boxes.size(), 0);
        } else {
            QCOMPARE(boxes.size(), 1);
            QCOMPARE(boxes[0].icon, QMessageBox::Warning);
            QCOMPARE(boxes[0].owner, s.window());
            QVERIFY2(boxes[0].text.contains(QDir::toNativeSeparators(target)), qPrintable(boxes[0].text));
            // The reason follows the file's name, in words of its own.
            QVERIFY(boxes[0].text.size() > QDir::toNativeSeparators(target).size() + 40);
        }
        QVERIFY(!QFileInfo::exists(target));
        QVERIFY(s.actions()->filePath().isEmpty());
        QCOMPARE(s.title(), titleFor(u"Новый проект"_s));
        QVERIFY(s.window()->isWindowModified());
        QCOMPARE(ProjectDocument::write(*s.project()), before);
    }

    // The suffix the program adds names a file the dialog did not ask about: replacing it is asked.
    void replacingTheSuffixedFileIsAsked()
    {
        Started s;
        const QString existing = s.path(u"проект.heatfuel"_s);
        writeFile(existing, "keep me");
        s.dialogAnswer = s.path(u"проект"_s);
        s.typeCustomer(u"Новое"_s);
        const QList<Asked> boxes =
            answering({QMessageBox::No}, [&] { s.keys(Qt::Key_S, Qt::ControlModifier); });
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes[0].text.contains(QDir::toNativeSeparators(existing)));
        QCOMPARE(fileBytes(existing), QByteArray("keep me"));
        QVERIFY(s.window()->isWindowModified());
        QVERIFY(s.actions()->filePath().isEmpty());
    }

    // Closing with unsaved changes asks first. Save writes the file (asking for a name) and closes;
    // Don't save closes; Cancel, or a save that does not happen, keeps the window and the changes.
    void questionOnClose_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<QString>("dialogAnswer"); // "bad" stands for a folder that is not there
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("written");
        QTest::newRow("save") << QMessageBox::Save << u"closed.heatfuel"_s << true << true;
        QTest::newRow("don't save") << QMessageBox::Discard << u"closed.heatfuel"_s << true << false;
        QTest::newRow("cancel") << QMessageBox::Cancel << u"closed.heatfuel"_s << false << false;
        QTest::newRow("save, dialog cancelled") << QMessageBox::Save << QString() << false << false;
        QTest::newRow("save fails") << QMessageBox::Save << u"bad"_s << false << false;
    }
    void questionOnClose()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(QString, dialogAnswer);
        QFETCH(bool, closes);
        QFETCH(bool, written);
        Started s;
        s.addRoom();
        const QString target = s.path(u"closed.heatfuel"_s);
        s.dialogAnswer = dialogAnswer == u"bad"_s ? s.path(u"нет/closed.heatfuel"_s)
                                                  : (dialogAnswer.isEmpty() ? QString() : target);

        const QList<Asked> boxes = answering({answer}, [&] { s.window()->close(); });
        QVERIFY(!boxes.isEmpty());
        QCOMPARE(boxes[0].text, u"Сохранить изменения в проекте «Новый проект»?"_s);
        QCOMPARE(boxes[0].buttons, (QStringList{u"Не сохранять"_s, u"Отмена"_s, u"Сохранить"_s}));
        QCOMPARE(boxes[0].icon, QMessageBox::Question);
        QCOMPARE(boxes[0].owner, s.window());
        QCOMPARE(boxes.size(), dialogAnswer == u"bad"_s ? 2 : 1); // the failure is said
        QCOMPARE(s.window()->isVisible(), !closes);
        QCOMPARE(QFileInfo::exists(target), written);
        if (written)
            QCOMPARE(fileBytes(target), ProjectDocument::write(*s.project()));
        if (!closes) {
            QVERIFY(s.window()->isWindowModified());
            QCOMPARE(s.project()->rooms()->roomCount(), 1);
        }
    }

    // Nothing to lose, nothing to ask: also right after a save.
    void noQuestionWithoutChanges()
    {
        Started s;
        s.addRoom();
        s.dialogAnswer = s.path(u"a.heatfuel"_s);
        QVERIFY(s.actions()->save());
        const QList<Asked> boxes = answering({QMessageBox::Cancel}, [&] { s.window()->close(); });
        QCOMPARE(boxes.size(), 0);
        QVERIFY(!s.window()->isVisible());
    }

    // New asks about unsaved changes; unless cancelled it puts everything back as the program
    // starts: fields, rooms, results, the first tab, no file, no mark.
    void newProject_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<bool>("viaKeys");
        QTest::newRow("don't save, button") << QMessageBox::Discard << false;
        QTest::newRow("don't save, Ctrl+N") << QMessageBox::Discard << true;
        QTest::newRow("save") << QMessageBox::Save << false;
        QTest::newRow("cancel") << QMessageBox::Cancel << true;
    }
    void newProject()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(bool, viaKeys);
        Started s;
        const QByteArray fresh = freshProjectBytes();
        s.dialogAnswer = s.path(u"old.heatfuel"_s);
        s.typeCustomer(u"Старый заказчик"_s);
        QVERIFY(s.actions()->save());
        const QByteArray savedFirst = fileBytes(s.path(u"old.heatfuel"_s));
        s.addRoom();
        s.clickTab(CalculationTab);
        QTest::mouseClick(s.desktop.calculationView()->calculateButton(), Qt::LeftButton);
        const QStringList computed = shownResults(s.desktop.calculationView());
        QVERIFY(computed != freshResults());
        const QByteArray changed = ProjectDocument::write(*s.project());

        const QList<Asked> boxes = answering({answer}, [&] {
            if (viaKeys)
                s.keys(Qt::Key_N, Qt::ControlModifier);
            else
                QTest::mouseClick(s.window()->newButton(), Qt::LeftButton, {}, QPoint(16, 16));
        });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, u"Сохранить изменения в проекте «old.heatfuel»?"_s);
        if (answer == QMessageBox::Cancel) {
            QCOMPARE(ProjectDocument::write(*s.project()), changed);
            QCOMPARE(shownResults(s.desktop.calculationView()), computed);
            QCOMPARE(s.window()->currentTab(), int(CalculationTab));
            QVERIFY(s.window()->isWindowModified());
            return;
        }
        QCOMPARE(fileBytes(s.path(u"old.heatfuel"_s)), answer == QMessageBox::Save ? changed : savedFirst);
        QCOMPARE(ProjectDocument::write(*s.project()), fresh);
        QCOMPARE(s.customerEdit()->text(), s.project()->requisites()->customerName()->text());
        QCOMPARE(s.desktop.roomsView()->table()->model()->rowCount(), 0);
        QCOMPARE(shownResults(s.desktop.calculationView()), freshResults());
        QCOMPARE(s.window()->currentTab(), int(RequisitesTab));
        QCOMPARE(s.window()->currentView(), s.desktop.requisitesView());
        QCOMPARE(s.title(), titleFor(u"Новый проект"_s));
        QVERIFY(s.actions()->filePath().isEmpty());
        QVERIFY(!s.window()->isWindowModified());
    }

    // A good file replaces the project as if the user had typed it: the fields show it, the
    // results are empty, the first tab is in front and the title names the file.
    void openGoodFile()
    {
        Started s;
        const QString path = s.path(u"Котельная №2.heatfuel"_s);
        {
            Project other;
            other.initialise();
            other.requisites()->customerName()->setText(u"ООО «Газ»"_s);
            other.initialData()->hotWater()->peopleCount()->setText(u"321"_s);
            other.rooms()->addRoom();
            other.rooms()->addRoom();
            writeFile(path, ProjectDocument::write(other));
        }
        s.clickTab(CalculationTab);
        QTest::mouseClick(s.desktop.calculationView()->calculateButton(), Qt::LeftButton);
        QVERIFY(shownResults(s.desktop.calculationView()) != freshResults());
        s.dialogAnswer = path;

        const QList<Asked> boxes = answering(
            {}, [&] { QTest::mouseClick(s.window()->openButton(), Qt::LeftButton, {}, QPoint(16, 16)); });
        QCOMPARE(boxes.size(), 0); // nothing typed, nothing to ask
        QCOMPARE(s.dialogs.size(), 1);
        QCOMPARE(s.dialogs[0].kind, ProjectActions::OpenDialog);
        QCOMPARE(s.dialogs[0].start, ProjectActions::documentsFolder());
        QCOMPARE(s.customerEdit()->text(), u"ООО «Газ»"_s);
        auto *people = qobject_cast<QLineEdit *>(
            s.desktop.initialDataView()->widgetFor(s.project()->initialData()->hotWater()->peopleCount()));
        QCOMPARE(people->text(), u"321"_s);
        QCOMPARE(s.desktop.roomsView()->table()->model()->rowCount(), 2);
        QCOMPARE(shownResults(s.desktop.calculationView()), freshResults());
        QCOMPARE(s.window()->currentTab(), int(RequisitesTab));
        QCOMPARE(s.window()->currentView(), s.desktop.requisitesView());
        QCOMPARE(s.title(), titleFor(u"Котельная №2.heatfuel"_s));
        QVERIFY(!s.window()->isWindowModified());
        QCOMPARE(ProjectDocument::write(*s.project()), fileBytes(path));

        // Opening again starts the dialog where the file is; unsaved changes are asked about
        // first, and Cancel stops before the dialog.
        s.typeCustomer(u"Правка"_s);
        const QList<Asked> again =
            answering({QMessageBox::Cancel}, [&] { s.keys(Qt::Key_O, Qt::ControlModifier); });
        QCOMPARE(again.size(), 1);
        QCOMPARE(again[0].text, u"Сохранить изменения в проекте «Котельная №2.heatfuel»?"_s);
        QCOMPARE(s.dialogs.size(), 1);
        QCOMPARE(s.customerEdit()->text(), u"Правка"_s);
        answering({QMessageBox::Discard}, [&] { s.keys(Qt::Key_O, Qt::ControlModifier); });
        QCOMPARE(s.dialogs.size(), 2);
        QCOMPARE(s.dialogs[1].start, s.folder.path());
        QCOMPARE(s.customerEdit()->text(), u"ООО «Газ»"_s);
    }

    // A bad file is refused as a whole: the message names the file and the first problem, and the
    // project, the tab, the title and the unsaved mark stay as they were.
    void openBadFile_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // none: the file is not there, or `special` is
        QTest::addColumn<QString>("special");  // "pipe": a named pipe nobody writes to; "folder"
        QTest::newRow("named pipe") << QByteArray() << u"pipe"_s;
        QTest::newRow("folder") << QByteArray() << u"folder"_s;
        QTest::newRow("not JSON") << QByteArray("{\"requisites\": {\"customer\": ") << QString();
        QTest::newRow("unknown settlement")
            << QByteArray("{\"site\": {\"settlement\": \"Нигдеград\"}, \"rooms\": []}") << QString();
        QTest::newRow("invalid number")
            << QByteArray("{\"rooms\": [{\"name\": \"А\", \"volume\": \"12,5x\"}]}") << QString();
        QTest::newRow("unknown key") << QByteArray("{\"name\": \"А\", \"rooms\": []}") << QString();
        QTest::newRow("another program's file")
            << QByteArray("{\"format\": \"spreadsheet\", \"version\": 3}") << QString();
        QTest::newRow("missing file") << QByteArray() << QString();
        QTest::newRow("deep nesting")
            << "{\"rooms\": [{\"name\": " + QByteArray(300000, '[') + "]}" << QString();
    }
    void openBadFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, special);
        Started s;
        const QString path = s.path(u"плохой.heatfuel"_s);
        if (!bytes.isEmpty())
            writeFile(path, bytes);
        // Refused at once, as a folder is: the window must not wait for a writer that never comes.
        if (special == u"pipe"_s)
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (special == u"folder"_s)
            QVERIFY(QDir(s.folder.path()).mkdir(u"плохой.heatfuel"_s));
        ProjectProblem problem;
        {
            Project other;
            other.initialise();
            QVERIFY(!ProjectDocument::load(path, other, &problem));
            QVERIFY(!problem.russian.isEmpty());
        }
        s.typeCustomer(u"Несохраненный"_s);
        s.addRoom();
        s.clickTab(GasEquipmentTab);
        const QByteArray before = ProjectDocument::write(*s.project());
        const QString title = s.title();

        const QList<Asked> boxes = answering({}, [&] { QVERIFY(!s.actions()->openFile(path)); });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].icon, QMessageBox::Warning);
        QCOMPARE(boxes[0].owner, s.window());
        QVERIFY2(boxes[0].text.contains(QDir::toNativeSeparators(path)), qPrintable(boxes[0].text));
        // The first problem, as a sentence of its own; one that begins with a key of the file keeps
        // the key as the file has it.
        QVERIFY2(boxes[0].text.endsWith(problem.russian.mid(1)), qPrintable(boxes[0].text));
        const QChar first = problem.russian.at(0);
        QCOMPARE(boxes[0].text.at(boxes[0].text.size() - problem.russian.size()),
                 first.script() == QChar::Script_Latin ? first : first.toUpper());
        QCOMPARE(ProjectDocument::write(*s.project()), before);
        QCOMPARE(s.window()->currentTab(), int(GasEquipmentTab));
        QCOMPARE(s.desktop.roomsView()->table()->model()->rowCount(), 1);
        QCOMPARE(s.title(), title);
        QVERIFY(s.window()->isWindowModified());
        QVERIFY(s.actions()->filePath().isEmpty());
    }

    // Two windows on one project: the one that saves second is asked before it writes over what
    // the other saved (overwrite, save as, cancel), also when the file kept its size and time and
    // only its content changed.
    void twoWindowsOnOneProject_data()
    {
        QTest::addColumn<int>("answer"); // the button pressed
        QTest::addColumn<bool>("sameSizeAndTime");
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << false;
        QTest::newRow("save as") << int(QMessageBox::Save) << false;
        QTest::newRow("overwrite") << int(QMessageBox::Yes) << false;
        QTest::newRow("same size and time, other content") << int(QMessageBox::Cancel) << true;
    }
    void twoWindowsOnOneProject()
    {
        QFETCH(int, answer);
        QFETCH(bool, sameSizeAndTime);
        QTemporaryDir folder;
        const QString path = folder.filePath(u"общий.heatfuel"_s);
        writeFile(path, freshProjectBytes());
        Started first(path);
        Started second(path);
        QCOMPARE(first.actions()->filePath(), QFileInfo(path).absoluteFilePath());

        if (sameSizeAndTime) {
            // Another program rewrites the file in place to the same size and puts its time back.
            struct stat before;
            QCOMPARE(::stat(QFile::encodeName(path).constData(), &before), 0);
            QByteArray bytes = fileBytes(path);
            const qsizetype blank = bytes.indexOf("  ");
            QVERIFY(blank > 0);
            bytes[blank + 1] = '\t';
            writeFile(path, bytes);
            const timespec times[2] = {before.st_atim, before.st_mtim};
            QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
        } else {
            // The second window saves a change.
            second.project()->requisites()->customerName()->setText(u"Из второго окна"_s);
            QVERIFY(answering({}, [&] { QVERIFY(second.actions()->save()); }).isEmpty());
        }
        const QByteArray saved = fileBytes(path);

        // ...and the first one, with a change of its own, saves after it.
        first.project()->requisites()->customerName()->setText(u"Из первого окна"_s);
        const QString other = folder.filePath(u"копия.heatfuel"_s);
        first.dialogAnswer = other;
        const QList<Asked> boxes = answering({QMessageBox::StandardButton(answer)}, [&] {
            QCOMPARE(first.actions()->save(), answer != QMessageBox::Cancel);
        });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].icon, QMessageBox::Warning);
        QCOMPARE(boxes[0].buttons, (QStringList{u"Отмена"_s, u"Перезаписать"_s, u"Сохранить как…"_s}));
        QVERIFY2(boxes[0].text.contains(QDir::toNativeSeparators(path)), qPrintable(boxes[0].text));
        switch (answer) {
        case QMessageBox::Cancel:
            QCOMPARE(fileBytes(path), saved);
            QVERIFY(first.window()->isWindowModified());
            break;
        case QMessageBox::Save:
            QCOMPARE(fileBytes(path), saved);
            QVERIFY(fileBytes(other).contains("Из первого окна"));
            QCOMPARE(first.actions()->filePath(), QFileInfo(other).absoluteFilePath());
            QVERIFY(!first.window()->isWindowModified());
            break;
        default:
            QVERIFY(fileBytes(path).contains("Из первого окна"));
            QVERIFY(!first.window()->isWindowModified());
            // Written by this window now: the next save asks nothing.
            QVERIFY(answering({}, [&] { QVERIFY(first.actions()->save()); }).isEmpty());
        }
    }

    // A change on disk is noticed when the window becomes active: the user may load the file
    // again, or keep what the window shows, and is then not asked again for that change.
    void changeOnDiskNoticedOnActivation_data()
    {
        QTest::addColumn<bool>("reload");
        QTest::addColumn<bool>("broken"); // another program left the file unreadable
        QTest::newRow("load again") << true << false;
        QTest::newRow("keep") << false << false;
        QTest::newRow("load again, but the file is broken") << true << true;
    }
    void changeOnDiskNoticedOnActivation()
    {
        QFETCH(bool, reload);
        QFETCH(bool, broken);
        QTemporaryDir folder;
        const QString path = folder.filePath(u"общий.heatfuel"_s);
        writeFile(path, freshProjectBytes());
        Started first(path);
        Started second(path);
        // The user goes to another program's window and back.
        QWidget elsewhere;
        elsewhere.show();
        const auto activate = [&] {
            for (QWidget *window : {&elsewhere, static_cast<QWidget *>(first.window())}) {
                window->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(window));
            }
            QTest::qWait(50);
        };
        // Nothing changed: nothing asked.
        QVERIFY(answering({}, activate).isEmpty());

        second.project()->requisites()->customerName()->setText(u"Из второго окна"_s);
        QVERIFY(second.actions()->save());
        if (broken)
            writeFile(path, "{\"rooms\": [");
        first.project()->requisites()->director()->setText(u"Несохраненное"_s);

        QList<Asked> boxes = answering({reload ? QMessageBox::Yes : QMessageBox::No}, activate);
        QCOMPARE(boxes.size(), broken ? 2 : 1); // a file that cannot be opened says why
        QCOMPARE(boxes[0].buttons, (QStringList{u"Загрузить заново"_s, u"Оставить как есть"_s}));
        QVERIFY2(boxes[0].text.contains(QDir::toNativeSeparators(path)), qPrintable(boxes[0].text));
        QVERIFY2(boxes[0].text.contains(u"Несохраненные изменения"_s), qPrintable(boxes[0].text));
        if (broken)
            QCOMPARE(boxes[1].icon, QMessageBox::Warning);
        const bool loaded = reload && !broken;
        QCOMPARE(first.project()->requisites()->customerName()->text() == u"Из второго окна"_s, loaded);
        QCOMPARE(first.window()->isWindowModified(), !loaded);
        // The same change is not asked about again.
        QVERIFY(answering({}, activate).isEmpty());
        if (!loaded) // kept: saving over it is asked
            QCOMPARE(answering({QMessageBox::Cancel}, [&] { QVERIFY(!first.actions()->save()); }).size(), 1);
    }

    // Undo and redo over every kind of change, each user action one step: undoing them all gives
    // the project back as it was saved, without the unsaved mark; redoing them all gives the edited
    // project again, marked.
    void undoAndRedo()
    {
        Started s;
        s.dialogAnswer = s.path(u"undo.heatfuel"_s);
        s.addRoom();
        s.addRoom();
        QVERIFY(s.actions()->save());
        const QByteArray saved = ProjectDocument::write(*s.project());
        ProjectHistory *history = s.desktop.history();
        // The two rooms added before saving are steps too; the saved state is after them.
        QCOMPARE(history->stack()->count(), 2);
        QVERIFY(s.window()->undoButton()->isEnabled());
        const auto settle = [] { QCoreApplication::processEvents(); };

        // A field typed key by key is one step.
        s.clickTab(RequisitesTab);
        s.customerEdit()->setFocus();
        s.customerEdit()->selectAll();
        for (const QChar letter : u"ООО Тепло"_s) {
            typeText(s.customerEdit(), QString(letter));
            settle();
        }
        // A settlement picked, with the climate fields it fills, is one step; so is a switch.
        s.clickTab(InitialDataTab);
        s.project()->initialData()->site()->settlementList()->pick(3);
        settle();
        s.project()->initialData()->switches()->ventilation()->click();
        settle();
        // A room added; two rooms deleted together; a cell edited in place; a boiler added.
        s.addRoom();
        settle();
        QTableView *table = s.desktop.roomsView()->table();
        s.deleteRooms({0, 2});
        settle();
        QCOMPARE(s.project()->rooms()->roomCount(), 1);
        QVERIFY(table->model()->setData(table->model()->index(0, RoomListPanel::VolumeColumn), u"500"_s));
        settle();
        s.clickTab(GasEquipmentTab);
        QTest::mouseClick(s.desktop.gasEquipmentView()->addButton(), Qt::LeftButton);
        settle();
        const QByteArray edited = ProjectDocument::write(*s.project());
        QVERIFY(edited != saved);
        QVERIFY(s.window()->isWindowModified());
        QCOMPARE(history->stack()->count(), 2 + 7);

        for (int step = 0; step < 7; ++step) {
            QVERIFY(s.window()->isWindowModified());
            s.keys(Qt::Key_Z, Qt::ControlModifier);
        }
        QCOMPARE(history->stack()->index(), 2);
        QCOMPARE(ProjectDocument::write(*s.project()), saved);
        QVERIFY(!s.window()->isWindowModified());
        QVERIFY(s.window()->redoButton()->isEnabled());
        // Back past the save: marked again; the first room added was the first step.
        s.keys(Qt::Key_Z, Qt::ControlModifier);
        s.keys(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!history->canUndo());
        QVERIFY(!s.window()->undoButton()->isEnabled());
        QCOMPARE(s.project()->rooms()->roomCount(), 0);
        QVERIFY(s.window()->isWindowModified());
        s.keys(Qt::Key_Y, Qt::ControlModifier);
        s.keys(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(ProjectDocument::write(*s.project()), saved);
        QVERIFY(!s.window()->isWindowModified());

        for (int step = 0; step < 7; ++step) {
            QVERIFY(history->canRedo());
            if (step % 2 == 0)
                s.keys(Qt::Key_Y, Qt::ControlModifier);
            else
                s.keys(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        }
        QCOMPARE(ProjectDocument::write(*s.project()), edited);
        QVERIFY(s.window()->isWindowModified());

        // Ctrl+Z in a field undoes the project's step (the field's own undo would leave the
        // history behind); the toolbar button does the same.
        s.clickTab(RequisitesTab);
        replaceText(s.customerEdit(), u"Другой"_s);
        settle();
        QCOMPARE(history->stack()->count(), 2 + 8);
        s.keys(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(s.project()->requisites()->customerName()->text(), u"ООО Тепло"_s);
        QCOMPARE(s.customerEdit()->text(), u"ООО Тепло"_s);
        QTest::mouseClick(s.window()->undoButton(), Qt::LeftButton);
        QCOMPARE(s.project()->gasEquipment()->table()->rowCount(), 0);
    }

    // Undo puts back exactly the rows that were there, each in its place: rooms deleted apart
    // from each other, then a cell edited in the row that moved up, undone and redone.
    void undoRestoresDistinctRows()
    {
        Started s;
        RoomListPanel *rooms = s.project()->rooms();
        const QList<RoomRecord> three = {{u"Склад"_s, u"120"_s, u"12"_s, u"0.5"_s},
                                         {u"Мастерская"_s, u"340.5"_s, u"16"_s, u"0.41"_s},
                                         {u"Контора"_s, u"95"_s, u"20"_s, u"0.38"_s},
                                         {u"Гараж"_s, u"610"_s, u"10"_s, u"0.6"_s}};
        for (const RoomRecord &room : three)
            rooms->appendRoom(room);
        QCoreApplication::processEvents();
        const auto roomsNow = [rooms] {
            QList<RoomRecord> now;
            for (int row = 0; row < rooms->roomCount(); ++row)
                now.append(rooms->room(row));
            return now;
        };
        QCOMPARE(roomsNow(), three);
        ProjectHistory *history = s.desktop.history();
        const int before = int(history->stack()->count());

        // Rows 0 and 2 deleted together, then the volume of the row now first edited.
        s.clickTab(RoomsTab);
        QTableView *table = s.desktop.roomsView()->table();
        s.deleteRooms({0, 2});
        QCoreApplication::processEvents();
        QCOMPARE(roomsNow(), QList<RoomRecord>({three.at(1), three.at(3)}));
        QVERIFY(table->model()->setData(table->model()->index(0, RoomListPanel::VolumeColumn), u"777"_s));
        QCoreApplication::processEvents();
        const QList<RoomRecord> edited = {{u"Мастерская"_s, u"777"_s, u"16"_s, u"0.41"_s}, three.at(3)};
        QCOMPARE(roomsNow(), edited);
        QCOMPARE(history->stack()->count(), before + 2);

        history->undo();
        QCOMPARE(roomsNow(), QList<RoomRecord>({three.at(1), three.at(3)}));
        history->undo();
        QCOMPARE(roomsNow(), three);
        history->redo();
        history->redo();
        QCOMPARE(roomsNow(), edited);
        // A step after the undo and redo still sees the rows as they are now.
        rooms->table()->removeRow(1);
        QCoreApplication::processEvents();
        history->undo();
        QCOMPARE(roomsNow(), edited);
    }

    // Thousands of rooms deleted together, the deletion undone and redone: each action tells the
    // window system the title once, when the unsaved mark turns on or off (each time Qt is told,
    // the window manager draws the title bar anew), and the table's views hear of one removal or
    // insertion, not one for each room.
    void bulkEditTellsTheWindowOnce()
    {
        Started s;
        constexpr int count = 3000;
        RoomListPanel *rooms = s.project()->rooms();
        TextCells added(RoomPass::ColumnCount);
        for (int room = 0; room < count; ++room)
            added.appendRow({u"Помещение %1"_s.arg(room), u"100"_s, u"18"_s, u"0.5"_s});
        rooms->appendRooms(added);
        s.dialogAnswer = s.path(u"bulk.heatfuel"_s);
        QVERIFY(s.actions()->save());
        const QByteArray saved = ProjectDocument::write(*s.project());
        s.clickTab(RoomsTab);
        QCoreApplication::processEvents();

        // Every way a title reaches the window system: set anew, or the mark set again.
        struct TitleCount : QObject
        {
            int told = 0;
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::ModifiedChange || event->type() == QEvent::WindowTitleChange)
                    ++told;
                return false;
            }
        } titles;
        s.window()->installEventFilter(&titles);
        QSignalSpy removals(rooms->table(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy insertions(rooms->table(), &QAbstractItemModel::rowsInserted);
        const auto action = [&](const std::function<void()> &act, int rows, bool modified) {
            titles.told = 0;
            removals.clear();
            insertions.clear();
            act();
            QCoreApplication::processEvents();
            QCOMPARE(rooms->roomCount(), rows);
            QCOMPARE(s.window()->isWindowModified(), modified);
            QCOMPARE(titles.told, 1);
            QCOMPARE(removals.size() + insertions.size(), 1);
        };

        QTableView *table = s.desktop.roomsView()->table();
        action([&] {
            table->setFocus();
            table->selectAll();
            s.keys(Qt::Key_Delete, Qt::NoModifier);
        }, 0, true);
        QCOMPARE(s.desktop.history()->stack()->count(), 2);
        action([&] { s.keys(Qt::Key_Z, Qt::ControlModifier); }, count, false);
        QCOMPARE(ProjectDocument::write(*s.project()), saved);
        action([&] { s.keys(Qt::Key_Y, Qt::ControlModifier); }, 0, true);

        // Once the mark is on, a further bulk edit does not tell the title at all.
        action([&] { s.keys(Qt::Key_Z, Qt::ControlModifier); }, count, false);
        table->selectionModel()->select(
            QItemSelection(table->model()->index(100, 0), table->model()->index(count - 1, 0)),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        titles.told = 0;
        table->setFocus();
        s.keys(Qt::Key_Delete, Qt::NoModifier);
        QCoreApplication::processEvents();
        QCOMPARE(rooms->roomCount(), 100);
        QCOMPARE(titles.told, 1);
        titles.told = 0;
        table->selectAll();
        s.keys(Qt::Key_Delete, Qt::NoModifier);
        QCoreApplication::processEvents();
        QCOMPARE(rooms->roomCount(), 0);
        QCOMPARE(titles.told, 0);
        // Undone step by step, the rows are back as they were, each in its place.
        s.keys(Qt::Key_Z, Qt::ControlModifier);
        s.keys(Qt::Key_Z, Qt::ControlModifier);
        QCoreApplication::processEvents();
        QCOMPARE(ProjectDocument::write(*s.project()), saved);
        QVERIFY(!s.window()->isWindowModified());
        s.window()->removeEventFilter(&titles);
    }

    // The open button's menu lists the projects opened or saved last, the most recent first, five
    // at most; choosing one opens it; one that is no longer there is said so and leaves the list,
    // and the project in the window stays as it was.
    void recentProjects()
    {
        Started s;
        // The menu as the user opens it (a click on the button's arrow), and the entry chosen.
        const auto menu = [&s](int choose = -1) {
            QStringList entries;
            QTimer watcher;
            watcher.setInterval(5);
            QObject::connect(&watcher, &QTimer::timeout, [&] {
                auto *open = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                if (!open)
                    return;
                watcher.stop();
                QList<QAction *> actions;
                for (QAction *action : open->actions()) {
                    if (!action->isSeparator()) {
                        actions.append(action);
                        entries.append(action->text() + (action->isEnabled() ? QString() : u" (серое)"_s));
                    }
                }
                if (choose >= 0 && choose < actions.size())
                    actions.at(choose)->trigger();
                open->close();
            });
            watcher.start();
            PictureButton *button = s.window()->openButton();
            QTest::mouseClick(button, Qt::LeftButton, {}, button->arrowArea().center());
            // A chosen project opens once the menu has closed.
            QTest::qWait(20);
            return entries;
        };
        QCOMPARE(menu(), QStringList{u"Нет недавних проектов (серое)"_s});

        // Saved under seven names, the last five are listed; the most recent first.
        QStringList paths;
        for (int number = 1; number <= 7; ++number) {
            paths.prepend(s.path(u"Котельная %1.heatfuel"_s.arg(number)));
            s.typeCustomer(u"Заказчик %1"_s.arg(number));
            s.dialogAnswer = paths.first();
            QVERIFY(s.actions()->saveAs());
        }
        QStringList expected;
        for (int entry = 0; entry < 5; ++entry)
            expected.append(ProjectActions::recentEntryText(entry + 1, paths.at(entry)));
        expected.append(u"Очистить список"_s);
        QCOMPARE(menu(), expected);
        QCOMPARE(expected.first(), u"&1  Котельная 7.heatfuel — "_s + QDir::toNativeSeparators(s.folder.path()));

        // The fourth entry chosen: that project is opened and goes to the top.
        QCOMPARE(menu(3).size(), 6);
        QCOMPARE(s.actions()->filePath(), paths.at(3));
        QCOMPARE(s.project()->requisites()->customerName()->text(), u"Заказчик 4"_s);
        QCOMPARE(menu().at(0), ProjectActions::recentEntryText(1, paths.at(3)));

        // A project that was deleted: the message names it, the list loses it, nothing changes.
        QVERIFY(QFile::remove(paths.at(1)));
        s.typeCustomer(u"Не сохранено"_s);
        const QByteArray before = ProjectDocument::write(*s.project());
        const QList<Asked> asked = answering({}, [&] { menu(2); });
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().icon, QMessageBox::Warning);
        QVERIFY2(asked.first().text.contains(QDir::toNativeSeparators(paths.at(1))), qPrintable(asked.first().text));
        QVERIFY(asked.first().text.contains(u"не найден"_s));
        QVERIFY(asked.first().text.contains(u"убран из списка последних проектов"_s));
        QCOMPARE(ProjectDocument::write(*s.project()), before);
        QVERIFY(s.window()->isWindowModified());
        QCOMPARE(s.actions()->filePath(), paths.at(3));
        const QStringList left = menu();
        QCOMPARE(left.size(), 5);
        for (const QString &entry : left)
            QVERIFY2(!entry.contains(QFileInfo(paths.at(1)).fileName()), qPrintable(entry));

        // A project chosen over unsaved changes asks first; «Отмена» keeps everything.
        QVERIFY(answering({QMessageBox::Cancel}, [&] { menu(1); }).size() == 1);
        QCOMPARE(ProjectDocument::write(*s.project()), before);

        // The keyboard reaches the menu too, and it can be emptied.
        QStringList byKey;
        QTimer::singleShot(50, [&byKey] {
            if (auto *open = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                byKey.append(open->actions().first()->text());
                open->close();
            }
        });
        s.window()->openButton()->setFocus();
        QTest::keyClick(s.window()->openButton(), Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(byKey, QStringList{left.first()});
        QCOMPARE(menu(4).last(), u"Очистить список"_s);
        QCOMPARE(menu(), QStringList{u"Нет недавних проектов (серое)"_s});

        // A project opened (and only one that opened) joins the list, on top.
        const QString opened = s.path(u"открыт.heatfuel"_s);
        writeFile(opened, freshProjectBytes());
        const QString bad = s.path(u"плохой.heatfuel"_s);
        writeFile(bad, "{");
        QVERIFY(s.actions()->openFile(opened));
        answering({}, [&] { QVERIFY(!s.actions()->openFile(bad)); });
        QCOMPARE(menu(), (QStringList{ProjectActions::recentEntryText(1, opened), u"Очистить список"_s}));
        // A name with "&" is shown as written, not as a key.
        QVERIFY(ProjectActions::recentEntryText(2, u"/p/А&Б.heatfuel"_s).contains(u"А&&Б"_s));
    }

    // Opening a file or New forgets the steps; a step after a save undoes to the saved state.
    void historyAcrossFiles()
    {
        Started s;
        s.typeCustomer(u"Первый"_s);
        QCoreApplication::processEvents();
        QVERIFY(s.desktop.history()->canUndo());
        answering({QMessageBox::Discard}, [&] { QVERIFY(s.actions()->newProject()); });
        QVERIFY(!s.desktop.history()->canUndo());
        QVERIFY(!s.window()->isWindowModified());
        // Undo after saving goes back past the save: the mark comes back.
        s.dialogAnswer = s.path(u"two.heatfuel"_s);
        s.typeCustomer(u"Второй"_s);
        QVERIFY(s.actions()->save());
        s.typeCustomer(u"Третий"_s);
        QCoreApplication::processEvents();
        QVERIFY(s.window()->isWindowModified());
        s.desktop.history()->undo();
        QVERIFY(!s.window()->isWindowModified());
        s.desktop.history()->undo();
        QVERIFY(s.window()->isWindowModified());
        Project fresh;
        fresh.initialise();
        QCOMPARE(s.project()->requisites()->customerName()->text(), fresh.requisites()->customerName()->text());
    }

    // `heatfuel FILE`: the window shows with the project loaded and its name in the title.
    void startWithFile()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(u"Котельная №2.heatfuel"_s);
        {
            Project other;
            other.initialise();
            other.requisites()->customerName()->setText(u"С командной строки"_s);
            writeFile(path, ProjectDocument::write(other));
        }
        Started s(path);
        QCOMPARE(s.customerEdit()->text(), u"С командной строки"_s);
        QCOMPARE(s.title(), titleFor(u"Котельная №2.heatfuel"_s));
        QCOMPARE(s.actions()->filePath(), QFileInfo(path).absoluteFilePath());
        QVERIFY(!s.window()->isWindowModified());
        QCOMPARE(s.window()->currentTab(), int(RequisitesTab));
    }

    // A bad file at start: the window shows, then the message over it, then a new project.
    void startWithBadFile()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(u"испорчен.heatfuel"_s);
        writeFile(path, "not a project");
        Started s(path, false);
        QVERIFY(!s.window()->isVisible());
        const QList<Asked> boxes = answering({}, [&] { s.window()->splashWindow()->finish(); });
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes[0].text.contains(QDir::toNativeSeparators(path)));
        QCOMPARE(boxes[0].owner, s.window());
        QVERIFY(boxes[0].ownerVisible);
        QCOMPARE(s.title(), titleFor(u"Новый проект"_s));
        QVERIFY(!s.window()->isWindowModified());
        QCOMPARE(ProjectDocument::write(*s.project()), freshProjectBytes());
    }

    // A project typed and saved in the window gives, in the batch tool, the very figures the window
    // shows after «Выполнить расчет».
    void batchToolAgrees()
    {
        Started s;
        s.typeCustomer(u"ООО «Сверка»"_s);

        s.clickTab(InitialDataTab);
        InitialDataPanel *data = s.project()->initialData();
        InitialDataView *dataView = s.desktop.initialDataView();
        auto *countries = qobject_cast<QComboBox *>(dataView->widgetFor(data->site()->countryList()));
        auto *regions = qobject_cast<QComboBox *>(dataView->widgetFor(data->site()->regionList()));
        auto *settlements = qobject_cast<QComboBox *>(dataView->widgetFor(data->site()->settlementList()));
        QVERIFY(countries && regions && settlements);
        QVERIFY(pickEntry(countries, countries->itemText(1)));
        QVERIFY(pickEntry(regions, regions->itemText(regions->count() - 1)));
        QVERIFY(settlements->count() > 1);
        QVERIFY(pickEntry(settlements, settlements->itemText(settlements->count() - 1)));
        replaceText(qobject_cast<QLineEdit *>(dataView->widgetFor(data->hotWater()->peopleCount())),
                    u"140"_s);
        replaceText(qobject_cast<QLineEdit *>(dataView->widgetFor(data->heatingPeriod()->networkLosses())),
                    u"4.5"_s);

        s.clickTab(RoomsTab);
        RoomListView *rooms = s.desktop.roomsView();
        replaceText(rooms->nameEdit(), u"Школа"_s);
        replaceText(rooms->volumeEdit(), u"12500.5"_s);
        QTest::mouseClick(rooms->addButton(), Qt::LeftButton);
        replaceText(rooms->nameEdit(), u"Гараж"_s);
        replaceText(rooms->volumeEdit(), u"830"_s);
        QTest::mouseClick(rooms->addButton(), Qt::LeftButton);
        s.clickTab(GasEquipmentTab);
        QTest::mouseClick(s.desktop.gasEquipmentView()->addButton(), Qt::LeftButton);

        s.clickTab(CalculationTab);
        CalculationView *view = s.desktop.calculationView();
        QTest::mouseClick(view->calculateButton(), Qt::LeftButton);
        QVERIFY(!view->annualFuelField(AnnualFuelGroup::GasField)->text().isEmpty());

        s.dialogAnswer = s.path(u"сверка"_s);
        s.keys(Qt::Key_S, Qt::ControlModifier);
        const QString saved = s.path(u"сверка.heatfuel"_s);
        QVERIFY(QFileInfo::exists(saved));

        QProcess batch;
        batch.start(QStringLiteral(HEATFUEL_BATCH_EXE), {saved});
        QVERIFY(batch.waitForFinished(60000));
        QCOMPARE(batch.exitCode(), 0);
        const QJsonObject result = QJsonDocument::fromJson(batch.readAllStandardOutput()).object();
        const struct
        {
            const char *section;
            QStringList keys;
            std::function<QLineEdit *(int)> field;
        } groups[] = {
            {"max_hourly",
             {u"heating"_s, u"hot_water"_s, u"ventilation"_s, u"total"_s, u"total_with_own_needs"_s,
              u"gas"_s},
             [view](int k) { return view->maxLoadField(k); }},
            {"average_annual",
             {u"heating_average"_s, u"heating_annual"_s, u"ventilation_average"_s, u"ventilation_annual"_s,
              u"hot_water_summer"_s, u"hot_water_winter"_s, u"hot_water_annual"_s},
             [view](int k) { return view->averageHeatField(k); }},
            {"annual",
             {u"total_heat"_s, u"heat_produced"_s, u"gas"_s, u"conventional_fuel"_s},
             [view](int k) { return view->annualFuelField(k); }},
        };
        for (const auto &group : groups) {
            const QJsonObject figures = result.value(QLatin1String(group.section)).toObject();
            QCOMPARE(figures.size(), group.keys.size());
            for (int k = 0; k < group.keys.size(); ++k) {
                QVERIFY(group.field(k));
                QCOMPARE(figures.value(group.keys[k]).toString(), group.field(k)->text());
            }
        }
        // The balance and the boiler check as the tab shows them: each own-needs and loss figure of
        // the balance lines, and the check's line made from the same figures.
        const QJsonObject balance = result.value(u"heat_balance"_s).toObject();
        QCOMPARE(balance.value(u"consumers_annual"_s).toString(),
                 view->annualFuelField(AnnualFuelGroup::TotalHeatField)->text());
        QCOMPARE(balance.value(u"produced_hourly"_s).toString(),
                 view->maxLoadField(MaxLoadsGroup::TotalWithOwnNeedsRow)->text());
        for (const char *key : {"own_needs_hourly", "own_needs_annual", "network_losses_hourly", "network_losses_annual"})
            QVERIFY2(view->balanceLines()->text().contains(u"&nbsp;"_s + balance.value(QLatin1String(key)).toString() +
                                                           u"</td>"_s),
                     key);
        const QJsonObject check = result.value(u"boiler_check"_s).toObject();
        const QString line = view->boilerCheckLine()->text();
        QCOMPARE(check.value(u"enough"_s).toBool(), !line.startsWith(u"Мощности котлов недостаточно"_s));
        const double installed = check.value(u"installed_kw"_s).toString().toDouble();
        QVERIFY2(line.contains(numberText(std::round(installed * 10) / 10) + u" кВт"_s), qPrintable(line));
        QCOMPARE(result.value(u"errors"_s).toArray().size(), 0);
    }
};

QTEST_MAIN(TestProjectActions)
#include "tst_projectactions.moc"
