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
#include "calc/numbertext.h"
#include "modalbox.h"
#include "offscreendesktop.h"
#include "panels/annualfuelgroup.h"
#include "panels/averageheatgroup.h"
#include "panels/calculationpanel.h"
#include "panels/gasequipmentpanel.h"
#include "panels/heatingperiodgroup.h"
#include "panels/initialdatapanel.h"
#include "panels/maxloadsgroup.h"
#include "panels/printgroup.h"
#include "panels/project.h"
#include "panels/reportpanel.h"
#include "panels/roomlistpanel.h"
#include "useractions.h"
#include "viewchecks.h"
#include "viewfixture.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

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

using namespace Qt::StringLiterals;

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

    // 25 rooms as warm as the design outdoor temperature: leaving the rooms tab shows exactly one
    // box over the main window, listing the 25 rooms; leaving it again with nothing changed shows
    // none.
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
        for (int i = 0; i < 25; ++i)
            QTest::mouseClick(rooms->addButton(), Qt::LeftButton);

        const QList<SeenBox> boxes = boxesShownBy([&s] { clickTab(s.window(), GasEquipmentTab); });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].title, QStringLiteral("Ошибка расчета"));
        QCOMPARE(boxes[0].text, QStringLiteral("Ошибок расчета: 25"));
        QCOMPARE(boxes[0].lines.size(), 25);
        for (int i = 0; i < 25; ++i)
            QVERIFY2(boxes[0].lines[i].startsWith(
                         QStringLiteral("Помещение %1 «А»: деление на ноль: температура в "
                                        "помещении равна расчетной наружной")
                             .arg(i + 1)),
                     qPrintable(boxes[0].lines[i]));
        QVERIFY(boxes[0].modal);
        QCOMPARE(boxes[0].owner, s.window());
        // The program goes on: the gas-equipment tab is in front.
        QCOMPARE(s.window()->currentView(), s.desktop.gasEquipmentView());

        // The rooms are marked in the table: red, the reason as their tooltip.
        QAbstractItemModel *model = rooms->table()->model();
        for (int i = 0; i < 25; ++i)
            QVERIFY(model->index(i, 1)
                        .data(Qt::ToolTipRole)
                        .toString()
                        .startsWith(QStringLiteral("деление на ноль")));
        const QImage shown = rooms->table()->viewport()->grab().toImage();
        // The last room is in view (the table follows the newest row).
        const int y = rooms->table()->rowViewportPosition(24) + rooms->table()->rowHeight(24) / 2;
        // Sampled at the right end of the volume cell, clear of its text.
        const int x = rooms->table()->columnViewportPosition(1) + rooms->table()->columnWidth(1) - 4;
        QCOMPARE(shown.pixelColor(x, y), RoomListView::failedRoomColour());

        // The same rooms and data once more: nothing new to say.
        QVERIFY(boxesShownBy([&s] { clickTab(s.window(), CalculationTab); }).isEmpty());
    }

    // Any input changed after a calculation greys the results and says so; printing then asks
    // first: «Отмена» prints nothing, «Печатать как есть» prints, «Выполнить» calculates and prints.
    void staleResultsAndThePrintQuestion()
    {
        Started s;
        clickTab(s.window(), CalculationTab);
        CalculationView *view = s.desktop.calculationView();
        CalculationPanel *calculation = s.project()->calculation();
        QLineEdit *total = view->maxLoadField(MaxLoadsGroup::TotalRow);
        const QColor normal = total->palette().color(QPalette::Active, QPalette::Text);
        QTest::mouseClick(view->calculateButton(), Qt::LeftButton);
        QVERIFY(!view->isShownAsStale());

        // Answers the print question with the button of that caption, recording the question.
        QStringList asked;
        const auto printAnswering = [&](const QString &answer) {
            QTimer watcher;
            watcher.setInterval(5);
            QObject::connect(&watcher, &QTimer::timeout, [&] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (!box || !box->isVisible())
                    return;
                asked.append(box->text());
                for (QAbstractButton *button : box->buttons())
                    if (button->text() == answer)
                        button->click();
            });
            watcher.start();
            QTest::mouseClick(view->printButton(), Qt::LeftButton);
        };

        const auto changeAnInput = [&](const QString &efficiency) {
            clickTab(s.window(), InitialDataTab);
            QVERIFY(s.project()->initialData()->heatingPeriod()->boilerEfficiency()->setText(efficiency));
            clickTab(s.window(), CalculationTab);
            QVERIFY(view->isShownAsStale());
            QVERIFY(view->staleLine()->isVisible());
            QCOMPARE(view->staleLine()->text(),
                     QStringLiteral("Исходные данные изменены — выполните расчет"));
            QVERIFY(total->palette().color(QPalette::Active, QPalette::Text) != normal);
        };
        changeAnInput(u"80"_s);

        printAnswering(QStringLiteral("Отмена"));
        QCOMPARE(asked, QStringList{QStringLiteral("Результаты расчета устарели (или содержат ошибки). "
                                                   "Выполнить расчет перед печатью?")});
        QVERIFY(!calculation->printGroup()->isPending());
        QVERIFY(view->isShownAsStale());

        printAnswering(QStringLiteral("Печатать как есть"));
        QCOMPARE(asked.size(), 2);
        QVERIFY(calculation->printGroup()->isPending());
        QVERIFY(QTest::qWaitFor([&s] { return !s.opened.isEmpty(); }, 5000));
        QVERIFY(view->isShownAsStale()); // printed as it was: still out of date

        changeAnInput(u"70"_s);
        const QString gasBefore = view->annualFuelField(AnnualFuelGroup::GasField)->text();
        printAnswering(QStringLiteral("Выполнить"));
        QCOMPARE(asked.size(), 3);
        QVERIFY(!view->isShownAsStale());
        QVERIFY(!view->staleLine()->isVisible());
        QCOMPARE(total->palette().color(QPalette::Active, QPalette::Text), normal);
        QVERIFY(view->annualFuelField(AnnualFuelGroup::GasField)->text() != gasBefore); // recalculated
        QVERIFY(QTest::qWaitFor([&s] { return s.opened.size() == 2; }, 5000));

        // Current results print without a question.
        printAnswering(QStringLiteral("Отмена"));
        QCOMPARE(asked.size(), 3);
        QVERIFY(QTest::qWaitFor([&s] { return s.opened.size() == 3; }, 5000));

        // After a calculation that failed, printing asks too, without any input changing.
        NumericField *efficiency = s.project()->initialData()->heatingPeriod()->boilerEfficiency();
        QVERIFY(efficiency->setText(u"0"_s));
        QCOMPARE(boxesShownBy([&] { QTest::mouseClick(view->calculateButton(), Qt::LeftButton); }).size(), 1);
        QVERIFY(!view->isShownAsStale());
        QVERIFY(calculation->hasFailed());
        printAnswering(QStringLiteral("Отмена"));
        QCOMPARE(asked.size(), 4);
    }

    // Overtyping each result field in turn: every field made from it equals what its formula gives
    // from the fields as they show, and every other field keeps its text.
    void overtypeChain()
    {
        Started s;
        clickTab(s.window(), CalculationTab);
        CalculationView *view = s.desktop.calculationView();
        QTest::mouseClick(view->calculateButton(), Qt::LeftButton);
        const Cable data = s.project()->initialData()->cablePoint(InitialDataPanel::DataCablePoint);
        const auto wire = [&data](int k) { return data.wire(k).toReal(); };
        const double eta = wire(InitialDataPanel::BoilerEfficiencyWire);
        const double ownNeeds = wire(InitialDataPanel::OwnNeedsWire);
        const double days = wire(InitialDataPanel::HeatingDaysWire);

        using Max = MaxLoadsGroup;
        using Avg = AverageHeatGroup;
        using Fuel = AnnualFuelGroup;
        // Every result edit, by a name for the messages.
        QList<QPair<QString, QLineEdit *>> edits;
        for (int r = 0; r < Max::RowCount; ++r)
            edits.append({u"max %1"_s.arg(r), view->maxLoadField(r)});
        for (int f = 0; f < Avg::FieldCount; ++f)
            edits.append({u"avg %1"_s.arg(f), view->averageHeatField(f)});
        for (int f = 0; f < Fuel::FieldCount; ++f)
            edits.append({u"fuel %1"_s.arg(f), view->annualFuelField(f)});
        const auto value = [&](QLineEdit *edit) { return readNumber(edit->text()); };
        QLineEdit *const r1 = view->maxLoadField(Max::HeatingRow), *r2 = view->maxLoadField(Max::HotWaterRow),
                         *r3 = view->maxLoadField(Max::VentilationRow),
                         *r4 = view->maxLoadField(Max::TotalRow),
                         *r5 = view->maxLoadField(Max::TotalWithOwnNeedsRow),
                         *r6 = view->maxLoadField(Max::GasRow);
        QLineEdit *const hAvg = view->averageHeatField(Avg::HeatingAverageField),
                         *hAnn = view->averageHeatField(Avg::HeatingAnnualField),
                         *vAvg = view->averageHeatField(Avg::VentilationAverageField),
                         *vAnn = view->averageHeatField(Avg::VentilationAnnualField),
                         *summer = view->averageHeatField(Avg::HotWaterSummerField),
                         *winter = view->averageHeatField(Avg::HotWaterWinterField),
                         *wAnn = view->averageHeatField(Avg::HotWaterAnnualField);
        QLineEdit *const totalHeat = view->annualFuelField(Fuel::TotalHeatField),
                         *gas = view->annualFuelField(Fuel::GasField),
                         *fuel = view->annualFuelField(Fuel::ConventionalFuelField);
        const double zHw = wire(InitialDataPanel::HotWaterOperatingHoursWire);
        // The formulas, operation by operation as the stored strings give them.
        const QHash<QLineEdit *, std::function<double()>> formula{
            {r4, [&] { return value(r1) + value(r2) + value(r3); }},
            {r5, [&] { return value(r4) + value(r4) * ownNeeds / 100; }},
            {r6, [&] { return value(r5) / (8000 * (eta / 100)); }},
            {hAnn, [&] { return value(hAvg) * 24 * days; }},
            {vAnn,
             [&] {
                 return value(vAvg) * (wire(InitialDataPanel::VentilationOperatingHoursWire) *
                                       (days - wire(InitialDataPanel::DaysOffWire)));
             }},
            {wAnn,
             [&] {
                 return ((zHw * value(winter) * wire(InitialDataPanel::HeatingHotWaterDaysWire)) +
                         zHw * value(summer) * wire(InitialDataPanel::SummerHotWaterDaysWire)) *
                        1.0;
             }},
            {totalHeat, [&] { return value(hAnn) + value(vAnn) + value(wAnn); }},
            {gas, [&] { return value(totalHeat) / (8000 * (eta / 100)); }},
            {fuel, [&] { return value(totalHeat) / (7000 * (eta / 100)); }},
        };
        const QList<QLineEdit *> toFuel{totalHeat, gas, fuel};
        const QHash<QLineEdit *, QList<QLineEdit *>> downstream{
            {r1, {r4, r5, r6}},
            {r2, {r4, r5, r6}},
            {r3, {r4, r5, r6}},
            {r4, {r5, r6}},
            {r5, {r6}},
            {r6, {}},
            {hAvg, QList<QLineEdit *>{hAnn} + toFuel},
            {hAnn, toFuel},
            {vAvg, QList<QLineEdit *>{vAnn} + toFuel},
            {vAnn, toFuel},
            {summer, QList<QLineEdit *>{wAnn} + toFuel},
            {winter, QList<QLineEdit *>{wAnn} + toFuel},
            {wAnn, toFuel},
            {totalHeat, {gas, fuel}},
            {gas, {fuel}},
            {fuel, {}},
        };

        int typed = 0;
        for (const auto &[name, edit] : edits) {
            QStringList before;
            for (const auto &other : edits)
                before.append(other.second->text());
            const QString text = QString::number(1234.5 + ++typed);
            replaceText(edit, text);
            QCOMPARE(edit->text(), text);
            for (qsizetype k = 0; k < edits.size(); ++k) {
                QLineEdit *other = edits[k].second;
                if (other == edit)
                    continue;
                const QByteArray where = (name + u" -> "_s + edits[k].first).toUtf8();
                if (downstream.value(edit).contains(other) && other != fuel)
                    QVERIFY2(other->text() == numberText(formula.value(other)()), where);
                else if (other == fuel && downstream.value(edit).contains(fuel))
                    QVERIFY2(other->text() == numberText(formula.value(fuel)()), where);
                else
                    QVERIFY2(other->text() == before[k], where);
            }
        }
        QVERIFY(s.project()->errors()->errors().isEmpty());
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
        // A folder the report could not be written to is not offered next time.
        QVERIFY(!s.settings.contains(u"report/lastFolder"_s));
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
