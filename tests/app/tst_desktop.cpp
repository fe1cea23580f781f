#include "app/calculationview.h"
#include "app/desktop.h"
#include "app/gasequipmentview.h"
#include "app/initialdataview.h"
#include "app/mainwindow.h"
#include "app/numericlineedit.h"
#include "app/requisitesview.h"
#include "app/roomlistview.h"
#include "app/splashwindow.h"
#include "calc/errorsink.h"
#include "modalbox.h"
#include "offscreendesktop.h"
#include "panels/annualfuelgroup.h"
#include "panels/averageheatgroup.h"
#include "panels/calculationpanel.h"
#include "panels/gasequipmentpanel.h"
#include "panels/initialdatapanel.h"
#include "panels/printgroup.h"
#include "panels/project.h"
#include "panels/reportpanel.h"
#include "panels/roomlistpanel.h"
#include "useractions.h"
#include "viewchecks.h"
#include "viewfixture.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The window opens on a screen of 1280 x 1024, as on a usual desktop.
[[maybe_unused]] const bool onUsualDesktop = useOffscreenDesktop(1280, 1024);

void clickTab(MainWindow *window, int tab)
{
    QTabBar *tabs = window->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
}

// The program as main() starts it, with the splash cut short, a folder of the test's own as the
// documents folder, settings of its own, reports "opened" by a stand-in that records what it was
// given and a stand-in for the folder dialog that answers `answer`.
struct Started
{
    QTemporaryDir folder;
    QTemporaryDir home;
    QSettings settings{home.filePath(QStringLiteral("heatfuel.conf")), QSettings::IniFormat};
    Desktop desktop;
    QList<QUrl> opened;
    bool openerWorks = true;
    QStringList asked; // where each question started
    QString answer;

    Started()
    {
        desktop.setDocumentsFolder(folder.path());
        desktop.setSettings(&settings);
        desktop.setFolderAsker([this](const QString &start) {
            asked.append(start);
            return answer;
        });
        desktop.setReportOpener([this](const QString &path, const std::function<void(bool)> &done) {
            opened.append(QUrl::fromLocalFile(path));
            done(openerWorks);
        });
        desktop.start();
        desktop.window()->splashWindow()->finish();
        QVERIFY(QTest::qWaitForWindowExposed(desktop.window()));
    }

    MainWindow *window() const { return desktop.window(); }
    Project *project() const { return desktop.project(); }
};

} // namespace

class TestDesktop : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { useProgramLook(); }

    // The engine fills its lists before the splash shows; the window shows once the splash is
    // gone, with a view on every tab that has one and the requisites in front.
    void startUp()
    {
        Desktop desktop;
        MainWindow *window = desktop.window();
        SplashWindow *splash = window->splashWindow();
        QString daysWhenSplashShown;
        bool windowVisibleWithSplash = true;
        struct ShowWatcher : QObject
        {
            std::function<void()> onShow;
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::Show)
                    onShow();
                return false;
            }
        } watcher;
        watcher.onShow = [&] {
            const Cable data = desktop.project()->initialData()->cablePoint(InitialDataPanel::DataCablePoint);
            daysWhenSplashShown = data.wire(InitialDataPanel::HeatingDaysWire).toText();
            windowVisibleWithSplash = window->isVisible();
        };
        splash->installEventFilter(&watcher);

        QVERIFY(!window->isVisible());
        desktop.start();
        QCOMPARE(daysWhenSplashShown, QStringLiteral("208")); // Ардатов, the catalogue's first settlement
        QVERIFY(!windowVisibleWithSplash);
        QVERIFY(!window->isVisible());
        splash->finish();
        QVERIFY(window->isVisible());
        // Only the view in front is made before the window shows; the others right after.
        QVERIFY(window->findChild<RequisitesView *>());
        QVERIFY(!window->findChild<InitialDataView *>());
        QVERIFY(!window->findChild<CalculationView *>());
        QVERIFY(QTest::qWaitFor([window] { return window->findChild<CalculationView *>() != nullptr; }));

        QCOMPARE(window->currentTab(), int(RequisitesTab));
        QCOMPARE(window->currentView(), desktop.requisitesView());
        QCOMPARE(desktop.project()->currentTab(), 0);
        QCOMPARE(window->tabView(RequisitesTab), desktop.requisitesView());
        QCOMPARE(window->tabView(InitialDataTab), desktop.initialDataView());
        QCOMPARE(window->tabView(RoomsTab), desktop.roomsView());
        QCOMPARE(window->tabView(GasEquipmentTab), desktop.gasEquipmentView());
        QCOMPARE(window->tabView(CalculationTab), desktop.calculationView());
        QCOMPARE(desktop.roomsView()->panel(), desktop.project()->rooms());
        QCOMPARE(desktop.gasEquipmentView()->panel(), desktop.project()->gasEquipment());
        QCOMPARE(desktop.calculationView()->panel(), desktop.project()->calculation());
        for (int tab = 0; tab < TabCount; ++tab)
            QCOMPARE(QRect(window->tabView(tab)->mapTo(window, QPoint()), window->tabView(tab)->size()),
                     MainWindow::viewArea);
    }

    // Every tab but the rooms tab recalculates the rooms; re-selecting a tab sends nothing.
    void tabRouting()
    {
        Started s;
        QSignalSpy passes(s.project()->rooms(), &RoomListPanel::passFinished);
        struct Step
        {
            int tab;
            int passes;
        };
        const QList<Step> steps{{2, 0}, {3, 1}, {3, 1}, {4, 2}, {2, 2},
                                {2, 2}, {0, 3}, {1, 4}, {0, 5}, {4, 6}};
        for (const Step &step : steps) {
            clickTab(s.window(), step.tab);
            QCOMPARE(s.window()->currentTab(), step.tab);
            QCOMPARE(s.project()->currentTab(), step.tab);
            QCOMPARE(s.window()->currentView(), s.window()->tabView(step.tab));
            QCOMPARE(passes.count(), step.passes);
        }
        // The keyboard goes the same way.
        QTest::keyClick(s.window(), Qt::Key_Tab, Qt::ControlModifier); // 4 -> 0
        QCOMPARE(s.project()->currentTab(), 0);
        QCOMPARE(passes.count(), 7);
    }

    // The worked example, clicked through: one default room at Ардатов, hot water on.
    void workedExample()
    {
        Started s;
        clickTab(s.window(), RoomsTab);
        QTest::mouseClick(s.desktop.roomsView()->addButton(), Qt::LeftButton);
        clickTab(s.window(), CalculationTab);
        CalculationView *view = s.desktop.calculationView();
        QVERIFY(view->isVisible());
        QTest::mouseClick(view->calculateButton(), Qt::LeftButton);
        QCOMPARE(view->averageHeatField(AverageHeatGroup::HeatingAnnualField)->text(),
                 QStringLiteral("1424.0801083392"));
        QCOMPARE(view->annualFuelField(AnnualFuelGroup::TotalHeatField)->text(),
                 QStringLiteral("1509.6425617152"));
        QCOMPARE(view->annualFuelField(AnnualFuelGroup::GasField)->text(), QStringLiteral("0.209672578016"));
        QCOMPARE(view->annualFuelField(AnnualFuelGroup::ConventionalFuelField)->text(),
                 QStringLiteral("0.239625803446857"));
        QVERIFY(s.project()->errors()->messages().isEmpty());
    }

    // A room as warm as the design outdoor temperature: the room pass divides by zero, and each
    // failure is a modal "String-Debug" box over the main window.
    void calculationErrorBox()
    {
        Started s;
        const QString outdoor =
            s.project()->initialData()->valuePoint(InitialDataPanel::HeatingDesignTemperaturePoint).toText();
        QVERIFY(!outdoor.isEmpty());
        clickTab(s.window(), RoomsTab);
        RoomListView *rooms = s.desktop.roomsView();
        replaceText(rooms->temperatureEdit(), outdoor);
        QCOMPARE(s.project()->rooms()->temperatureField()->text(), outdoor);
        QTest::mouseClick(rooms->addButton(), Qt::LeftButton);

        const QList<SeenBox> boxes = boxesShownBy([&s] { clickTab(s.window(), GasEquipmentTab); });
        QVERIFY(!boxes.isEmpty());
        QCOMPARE(boxes.size(), s.project()->errors()->messages().size());
        for (const SeenBox &box : boxes) {
            QCOMPARE(box.title, QStringLiteral("String-Debug"));
            QVERIFY2(box.text.startsWith(
                         QStringLiteral("Ошибка вычисления в элементе MathParser\nОбнаружена в позиции ")),
                     qPrintable(box.text));
            QVERIFY(box.modal);
            QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
            QCOMPARE(box.owner, s.window());
        }
        // The program goes on: the gas-equipment tab is in front.
        QCOMPARE(s.window()->currentView(), s.desktop.gasEquipmentView());
    }

    // One second after the press the report is written and handed to the desktop to open.
    void printOpensTheReport()
    {
        Started s;
        clickTab(s.window(), CalculationTab);
        CalculationView *view = s.desktop.calculationView();
        QTest::mouseClick(view->printButton(), Qt::LeftButton);
        QCOMPARE(view->printMessage()->text(), QStringLiteral("Ждите идет формирование отчета"));
        QVERIFY(s.opened.isEmpty());
        QVERIFY(QTest::qWaitFor([&s] { return !s.opened.isEmpty(); }, 5000));
        QCOMPARE(s.opened.size(), 1);
        const QString path = s.project()->report()->reportPath();
        QCOMPARE(s.opened.first(), QUrl::fromLocalFile(path));
        QVERIFY(QFileInfo(path).isFile());
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("Отчет.doc"));
        QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(s.folder.path()).absoluteFilePath());
        // The wait is over: the group says where the report is, and offers its folder.
        QCOMPARE(s.project()->calculation()->printGroup()->message(), u"Отчет сохранен: "_s + path);
        QVERIFY(view->printMessage()->text().remove(QChar(0x200B)).endsWith(QDir::toNativeSeparators(path)));
        QCOMPARE(view->printMessage()->toolTip(), QDir::toNativeSeparators(path));
        QVERIFY(view->openFolderButton()->isVisible());
        QVERIFY(s.asked.isEmpty()); // the documents folder could be written: nobody was asked
        if (const QString shots = qEnvironmentVariable("HEATFUEL_SCREENSHOT_DIR"); !shots.isEmpty())
            view->printGroup()->grab().save(QDir(shots).filePath(u"print-group-saved.png"_s));
        const QStringList clipped = viewchecks::clippedTexts(view->printGroup());
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));

        QTest::mouseClick(view->openFolderButton(), Qt::LeftButton);
        QCOMPARE(s.opened.size(), 2);
        QCOMPARE(s.opened.last(), QUrl::fromLocalFile(QFileInfo(path).absolutePath()));

        // A second press waits again, without the folder button.
        QTest::mouseClick(view->printButton(), Qt::LeftButton);
        QCOMPARE(view->printMessage()->text(), QStringLiteral("Ждите идет формирование отчета"));
        QVERIFY(!view->openFolderButton()->isVisible());
    }

    // The report goes beside the project file; where that folder (or the documents folder of an
    // unsaved project) cannot be written, the user is asked, and the answer is kept for the next
    // question. Declining makes no report and leaves no wait message.
    void reportFolder()
    {
        Started s;
        CalculationPanel *calculation = s.project()->calculation();
        QTemporaryDir projects;
        const QString projectFile = QDir(projects.path()).filePath(u"котельная.json"_s);
        s.desktop.setProjectFilePath(projectFile);
        calculation->printNow();
        QCOMPARE(s.project()->report()->reportPath(), QDir(projects.path()).filePath(u"Отчет.doc"_s));
        QVERIFY(QFileInfo::exists(s.project()->report()->reportPath()));

        // A project folder that cannot be written (here: a file stands where it should be): the
        // question, and nothing written on "cancel".
        QFile blocker(QDir(projects.path()).filePath(u"не папка"_s));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        s.desktop.setProjectFilePath(blocker.fileName() + u"/котельная.json"_s);
        s.answer.clear();
        const QList<SeenBox> none = boxesShownBy([calculation] { calculation->printNow(); });
        QVERIFY(none.isEmpty());
        QCOMPARE(s.asked, QStringList{blocker.fileName()});
        QCOMPARE(calculation->printGroup()->message(), QString());
        QCOMPARE(calculation->printGroup()->savedPath(), QString());
        QCOMPARE(s.opened.size(), 1);

        QTemporaryDir chosen;
        s.answer = chosen.path();
        calculation->printNow();
        QCOMPARE(s.project()->report()->reportPath(), QDir(chosen.path()).filePath(u"Отчет.doc"_s));
        QVERIFY(QFileInfo::exists(s.project()->report()->reportPath()));
        QCOMPARE(s.settings.value(u"report/lastFolder"_s).toString(), chosen.path());
        s.answer = projects.path();
        calculation->printNow();
        QCOMPARE(s.asked.last(), chosen.path()); // the next question starts where the last answer was
        QCOMPARE(s.settings.value(u"report/lastFolder"_s).toString(), projects.path());

        // An unsaved project: the documents folder.
        s.desktop.setProjectFilePath(QString());
        calculation->printNow();
        QCOMPARE(QFileInfo(s.project()->report()->reportPath()).absolutePath(),
                 QFileInfo(s.folder.path()).absoluteFilePath());
    }

    // Where the desktop cannot open the report, the user learns where it was written; where it
    // cannot be written, why.
    void reportMessages()
    {
        Started s;
        s.openerWorks = false;
        clickTab(s.window(), CalculationTab);
        CalculationPanel *calculation = s.project()->calculation();
        QList<SeenBox> boxes = boxesShownBy([calculation] { calculation->printNow(); });
        const QString path = s.project()->report()->reportPath();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().title, QStringLiteral("Отчет"));
        QVERIFY2(boxes.first().text.contains(QDir::toNativeSeparators(path)), qPrintable(boxes.first().text));
        QCOMPARE(boxes.first().icon, QMessageBox::Information);
        QCOMPARE(s.opened.size(), 1);

        QCOMPARE(calculation->printGroup()->savedPath(), path); // written, though not opened

        // No documents folder can be made (a file stands in its place), and the folder the user
        // names is gone by the time the report is written.
        s.openerWorks = true;
        QFile blocker(s.folder.filePath(QStringLiteral("файл")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        s.desktop.setDocumentsFolder(blocker.fileName() + u"/Документы"_s);
        s.answer = s.folder.filePath(QStringLiteral("нет такой папки"));
        boxes = boxesShownBy([calculation] { calculation->printNow(); });
        QCOMPARE(s.asked.size(), 1);
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().title, QStringLiteral("Отчет"));
        QCOMPARE(boxes.first().icon, QMessageBox::Warning);
        QVERIFY(!boxes.first().text.isEmpty());
        QCOMPARE(s.opened.size(), 1); // nothing more was opened
        QCOMPARE(calculation->printGroup()->message(), QString());
    }

    // The whole window with each tab in front, filled as a user would have it: nothing clipped
    // or overlapping. With HEATFUEL_SCREENSHOT_DIR set, the pictures are saved there.
    void screenshots()
    {
        Started s;
        MainWindow *window = s.window();
        clickTab(window, RoomsTab);
        RoomListView *rooms = s.desktop.roomsView();
        QTest::mouseClick(rooms->addButton(), Qt::LeftButton);
        replaceText(rooms->nameEdit(), QStringLiteral("Б (склад)"));
        replaceText(rooms->volumeEdit(), QStringLiteral("1200"));
        QVERIFY(pickEntry(rooms->temperatureTypes(), QStringLiteral("Склады химикатов и т.д.")));
        QTest::mouseClick(rooms->addButton(), Qt::LeftButton);
        QCOMPARE(s.project()->rooms()->roomCount(), 2);

        clickTab(window, GasEquipmentTab);
        GasEquipmentView *gas = s.desktop.gasEquipmentView();
        QVERIFY(pickEntry(gas->typeList(), QStringLiteral("Водогрейный ТВГ-2,5")));
        replaceText(gas->powerEdit(), QStringLiteral("2500"));
        replaceText(gas->countEdit(), QStringLiteral("2"));
        QTest::mouseClick(gas->addButton(), Qt::LeftButton);

        clickTab(window, CalculationTab);
        QTest::mouseClick(s.desktop.calculationView()->calculateButton(), Qt::LeftButton);
        QTest::mouseClick(s.desktop.calculationView()->printButton(), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&s] { return !s.opened.isEmpty(); }, 5000));

        const QString folder = qEnvironmentVariable("HEATFUEL_SCREENSHOT_DIR");
        const char *files[] = {"tab0-requisites.png", "tab1-initial-data.png", "tab2-rooms.png",
                               "tab3-gas-equipment.png", "tab4-calculation.png"};
        for (int tab = TabCount - 1; tab >= 0; --tab) {
            clickTab(window, tab);
            QWidget *view = window->currentView();
            QCOMPARE(view, window->tabView(tab));
            // The requisites and initial-data views are checked by their own tests.
            if (tab >= RoomsTab) {
                const QStringList clipped = viewchecks::clippedTexts(view);
                QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
                const QStringList overlapping = viewchecks::overlappingWidgets(view);
                QVERIFY2(overlapping.isEmpty(), qPrintable(overlapping.join(QLatin1Char('\n'))));
            }
            const QPixmap grabbed = window->grab();
            QCOMPARE(grabbed.deviceIndependentSize().toSize(), MainWindow::classicSize);
            const QImage picture = grabbed.toImage();
            if (!folder.isEmpty())
                QVERIFY(picture.save(QDir(folder).filePath(QString::fromLatin1(files[tab]))));
        }
    }
};

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
