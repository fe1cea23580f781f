#include "app/calculationview.h"
#include "app/desktop.h"
#include "app/gasequipmentview.h"
#include "app/initialdataview.h"
#include "app/mainwindow.h"
#include "app/projectactions.h"
#include "app/numericlineedit.h"
#include "app/requisitesview.h"
#include "app/roomlistview.h"
#include "app/splashwindow.h"
#include "calc/errorsink.h"
#include "calc/numbertext.h"
#include "report/cp1251.h"
#include "report/reportfigure.h"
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
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTabBar>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <numeric>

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
    QStringList reasons; // what each question said of the folder that could not be written
    QString answer;

    Started()
    {
        desktop.setDocumentsFolder(folder.path());
        desktop.setSettings(&settings);
        desktop.setFolderAsker([this](const QString &start, const QString &why) {
            asked.append(start);
            reasons.append(why);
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

// Runs `action`, accepting every box of calculation failures and answering each question box
// with the first of `answers` it offers, in turn; returns what was seen, in order.
struct Seen
{
    int failureBoxes = 0;
    QStringList failureLines; // of the last failure box
    QStringList questions;
};
Seen answering(const QStringList &answers, const std::function<void()> &action)
{
    Seen seen;
    qsizetype next = 0;
    QTimer watcher;
    watcher.setInterval(5);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (modal->objectName() == QLatin1String("calculationFailures")) {
            ++seen.failureBoxes;
            seen.failureLines =
                modal->findChild<QPlainTextEdit *>(QStringLiteral("failures"))->toPlainText().split(u'\n');
            static_cast<QDialog *>(modal)->accept();
            return;
        }
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box)
            return;
        seen.questions.append(box->text());
        const QString answer = answers.value(next++);
        for (QAbstractButton *button : box->buttons())
            if (button->text() == answer)
                return button->click();
        box->reject();
    });
    watcher.start();
    action();
    return seen;
}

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
        QTemporaryDir home;
        QSettings settings(home.filePath(QStringLiteral("heatfuel.conf")), QSettings::IniFormat);
        Desktop desktop;
        desktop.setSettings(&settings);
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
            daysWhenSplashShown = desktop.project()->initialData()->initialFigures().heatingDays.toText();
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

    // The window's first frame is already the one it keeps: at the classic size, on a screen
    // where that fits, the window's scroll area shows no scroll bar, not even for that frame.
    // The window may be painted first thing after it is shown, before the events that follow
    // its showing (the placements after it among them): it is checked right then.
    void firstFrame()
    {
        QTemporaryDir home;
        QSettings settings(home.filePath(QStringLiteral("heatfuel.conf")), QSettings::IniFormat);
        Desktop desktop;
        desktop.setSettings(&settings);
        MainWindow *window = desktop.window();
        desktop.start();
        QVERIFY(QTest::qWaitForWindowExposed(window->splashWindow()));
        window->splashWindow()->finish();
        QVERIFY(window->isVisible());
        QCOMPARE(window->size(), MainWindow::classicSize);
        QVERIFY(!window->scroller()->horizontalScrollBar()->isVisible());
        QVERIFY(!window->scroller()->verticalScrollBar()->isVisible());
        QCOMPARE(window->scroller()->viewport()->size(), MainWindow::classicSize);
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
                 QStringLiteral("1379.9225856"));
        QCOMPARE(view->annualFuelField(AnnualFuelGroup::TotalHeatField)->text(),
                 QStringLiteral("1464.405230976"));
        QCOMPARE(view->annualFuelField(AnnualFuelGroup::GasField)->text(), QStringLiteral("0.2074574077216"));
        QCOMPARE(view->annualFuelField(AnnualFuelGroup::ConventionalFuelField)->text(),
                 QStringLiteral("0.237094180253257"));
        QVERIFY(s.project()->errors()->messages().isEmpty());
    }

    // 25 rooms as warm as the design outdoor temperature: leaving the rooms tab shows exactly one
    // box over the main window, listing the 25 rooms; leaving it again with nothing changed shows
    // none.
    void calculationErrorBox()
    {
        Started s;
        const QString outdoor =
            s.project()->initialData()->heatingDesignTemperature().toText();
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
        const InitialFigures data = s.project()->initialData()->initialFigures();
        const double eta = data.boilerEfficiency.toReal();
        const double ownNeeds = data.ownNeeds.toReal();
        const double days = data.heatingDays.toReal();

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
                         *produced = view->annualFuelField(Fuel::HeatProducedField),
                         *gas = view->annualFuelField(Fuel::GasField),
                         *fuel = view->annualFuelField(Fuel::ConventionalFuelField);
        const double zHw = data.hotWaterHours.toReal();
        const double losses = data.networkLosses.toReal();
        // The formulas, operation by operation as the stored strings give them.
        const QHash<QLineEdit *, std::function<double()>> formula{
            {r4, [&] { return value(r1) + value(r2) + value(r3); }},
            {r5, [&] { return value(r4) + value(r4) * (ownNeeds + losses) / 100; }},
            {r6, [&] { return value(r5) / (8000 * (eta / 100)); }},
            {hAnn, [&] { return value(hAvg) * 24 * days; }},
            {vAnn,
             [&] {
                 return value(vAvg) * (data.ventilationHours.toReal() *
                                       (days - data.daysOff.toReal()));
             }},
            {wAnn,
             [&] {
                 return ((zHw * value(winter) * data.heatingHotWaterDays.toReal()) +
                         zHw * value(summer) * data.summerHotWaterDays.toReal()) *
                        1.0;
             }},
            {totalHeat, [&] { return value(hAnn) + value(vAnn) + value(wAnn); }},
            {produced, [&] { return value(totalHeat) + value(totalHeat) * (ownNeeds + losses) / 100; }},
            {gas, [&] { return value(produced) / (8000 * (eta / 100)); }},
            {fuel, [&] { return value(produced) / (7000 * (eta / 100)); }},
        };
        const QList<QLineEdit *> toFuel{totalHeat, produced, gas, fuel};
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
            {totalHeat, {produced, gas, fuel}},
            {produced, {gas, fuel}},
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

    // A project never calculated (new, or just opened) is calculated before it is printed: the
    // report's totals are the figures, never the empty fields' zeros.
    void printingANeverCalculatedProjectCalculatesFirst()
    {
        Started s;
        s.project()->rooms()->addRoom(); // the room the fields hold at start
        CalculationPanel *calculation = s.project()->calculation();
        QVERIFY(!calculation->hasCalculated());
        clickTab(s.window(), CalculationTab);
        QVERIFY(boxesShownBy([&s] { QTest::mouseClick(s.desktop.calculationView()->printButton(), Qt::LeftButton); })
                    .isEmpty());
        QVERIFY(calculation->hasCalculated());
        QVERIFY(QTest::qWaitFor([&s] { return !s.opened.isEmpty(); }, 5000));
        QFile report(s.project()->report()->reportPath());
        QVERIFY(report.open(QIODevice::ReadOnly));
        const QString text = decodeCp1251(report.readAll());
        const double heating = calculation->results().shown(Figure::HeatingMax);
        QVERIFY(heating > 0.0);
        QVERIFY(text.contains(u"Итого: Q<sub>о.макс</sub> = "_s + ReportFigure::withUnit(heating, ReportUnit::KcalPerHour)));
        const double total = calculation->results().shown(Figure::ConsumersMax);
        QVERIFY2(text.contains(u">"_s + ReportFigure::figure(total, ReportUnit::KcalPerHour) + u"<"_s), qPrintable(numberText(total)));
    }

    // One second after the press the report is written and handed to the desktop to open.
    void printOpensTheReport()
    {
        Started s;
        clickTab(s.window(), CalculationTab);
        CalculationView *view = s.desktop.calculationView();
        QTest::mouseClick(view->printButton(), Qt::LeftButton);
        QCOMPARE(view->printMessage()->text(), QStringLiteral("Ждите, идет формирование отчета"));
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
        QCOMPARE(view->printMessage()->text(), QStringLiteral("Ждите, идет формирование отчета"));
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

        QCOMPARE(s.reasons, QStringList{u"Папка проекта недоступна для записи: "_s +
                                        QDir::toNativeSeparators(blocker.fileName())});

        // Once a folder was chosen for it, the project prints there without asking again.
        QTemporaryDir chosen;
        s.answer = chosen.path();
        for (int print = 0; print < 2; ++print) {
            calculation->printNow();
            QCOMPARE(s.project()->report()->reportPath(), QDir(chosen.path()).filePath(u"Отчет.doc"_s));
            QVERIFY(QFileInfo::exists(s.project()->report()->reportPath()));
            QCOMPARE(s.asked.size(), 2);
        }
        QCOMPARE(s.settings.value(u"report/lastFolder"_s).toString(), chosen.path());

        // Another project folder that cannot be written is asked for; the question starts where
        // the last answer was.
        QFile otherBlocker(QDir(projects.path()).filePath(u"тоже не папка"_s));
        QVERIFY(otherBlocker.open(QIODevice::WriteOnly));
        otherBlocker.close();
        s.desktop.setProjectFilePath(otherBlocker.fileName() + u"/котельная.json"_s);
        s.answer = projects.path();
        calculation->printNow();
        QCOMPARE(s.asked.size(), 3);
        QCOMPARE(s.asked.last(), chosen.path());
        QVERIFY(s.reasons.last().endsWith(QDir::toNativeSeparators(otherBlocker.fileName())));
        QCOMPARE(s.settings.value(u"report/lastFolder"_s).toString(), projects.path());

        // The first project's folder is not answered by a folder chosen for another one.
        s.desktop.setProjectFilePath(blocker.fileName() + u"/котельная.json"_s);
        s.answer.clear();
        calculation->printNow();
        QCOMPARE(s.asked.size(), 4);

        // An unsaved project: the documents folder.
        s.desktop.setProjectFilePath(QString());
        calculation->printNow();
        QCOMPARE(QFileInfo(s.project()->report()->reportPath()).absolutePath(),
                 QFileInfo(s.folder.path()).absoluteFilePath());
    }

    // A project saved as «Отчет.doc» beside its report is never replaced by it: the print is
    // refused with the reason, and the file stays as it was.
    void reportNeverReplacesTheProject()
    {
        Started s;
        QTemporaryDir projects;
        QVERIFY(projects.isValid());
        const QString projectFile = QDir(projects.path()).filePath(u"Отчет.doc"_s);
        QFile file(projectFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{\"rooms\": []}\n");
        file.close();
        s.desktop.setProjectFilePath(projectFile);
        CalculationPanel *calculation = s.project()->calculation();
        const QList<SeenBox> boxes = boxesShownBy([calculation] { calculation->printNow(); });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().title, QStringLiteral("Отчет"));
        QCOMPARE(boxes.first().icon, QMessageBox::Warning);
        QVERIFY2(boxes.first().text.contains(u"это файл самого проекта"_s), qPrintable(boxes.first().text));
        QFile kept(projectFile);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), "{\"rooms\": []}\n"_ba);
        QCOMPARE(calculation->printGroup()->savedPath(), QString());
        QVERIFY(s.opened.isEmpty());

        // Saved under another name, the project prints beside itself as ever.
        const QString renamed = QDir(projects.path()).filePath(u"котельная.heatfuel"_s);
        QVERIFY(QFile::rename(projectFile, renamed));
        s.desktop.setProjectFilePath(renamed);
        calculation->printNow();
        QCOMPARE(calculation->printGroup()->savedPath(), projectFile);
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
    // A larger or maximised window shows more of the room list, and wider tables, columns and
    // fields; the forms of fixed fields stay together, centred; given its classic size again,
    // every page is as it was made.
    void tablesTakeTheRoom()
    {
        Started s;
        MainWindow *window = s.window();
        for (int i = 0; i < 200; ++i)
            s.project()->rooms()->addRoom();
        clickTab(window, RoomsTab);
        QTableView *rooms = s.desktop.roomsView()->table();
        QTableView *boilers = s.desktop.gasEquipmentView()->table();
        QLineEdit *customer = s.desktop.requisitesView()->findChild<QLineEdit *>();
        const auto visibleRows = [rooms] {
            return rooms->rowAt(rooms->viewport()->height() - 1) - rooms->rowAt(0) + 1;
        };
        const int classicRows = visibleRows();
        QVERIFY(classicRows > 10);
        QCOMPARE(rooms->geometry(), QRect(5, 105, 770, 385));
        QCOMPARE(boilers->geometry(), QRect(10, 105, 730, 370));
        QCOMPARE(customer->width(), 245);

        window->resize(1119, 920);
        QTRY_COMPARE(rooms->geometry(), QRect(5, 105, 1070, 685));
        const int largerRows = visibleRows();
        QVERIFY2(largerRows >= classicRows + 300 / rooms->verticalHeader()->defaultSectionSize() - 1,
                 qPrintable(QStringLiteral("%1 rows, then %2").arg(classicRows).arg(largerRows)));
        clickTab(window, GasEquipmentTab);
        QTRY_COMPARE(boilers->geometry(), QRect(10, 105, 1030, 670));
        clickTab(window, RequisitesTab);
        QTRY_COMPARE(customer->width(), 545);
        clickTab(window, RoomsTab);
        // The two buttons share the width and stay side by side.
        QPushButton *add = s.desktop.roomsView()->addButton();
        QPushButton *remove = s.desktop.roomsView()->removeButton();
        QCOMPARE(add->geometry(), QRect(10, 80, 530, 20));
        QCOMPARE(remove->geometry(), QRect(545, 80, 530, 20));
        // The columns take the extra 300 pixels in proportion to their widths.
        const QList<int> widths = RoomListView::columnWidths();
        const int widthsSum = std::accumulate(widths.begin(), widths.end(), 0);
        int columnsSum = 0;
        for (int column = 0; column < widths.size(); ++column) {
            QCOMPARE(rooms->columnWidth(column), widths[column] + 300 * widths[column] / widthsSum);
            columnsSum += rooms->columnWidth(column);
        }
        QVERIFY(columnsSum >= widthsSum + 300 - int(widths.size()));
        // The forms of the other two tabs keep their size, centred between the classic margins.
        for (int tab : {int(InitialDataTab), int(CalculationTab)}) {
            clickTab(window, tab);
            QWidget *page = window->currentView();
            QGroupBox *first = page->findChild<QGroupBox *>();
            QVERIFY(first);
            const QRect madeAt = tab == InitialDataTab ? QRect(5, 0, 733, 39) : QRect(5, 20, 355, 245);
            QTRY_COMPARE(first->geometry(), madeAt.translated(150, 0));
        }
        clickTab(window, RoomsTab);

        window->showMaximized();
        QTRY_VERIFY(window->isMaximized());
        QTRY_VERIFY(visibleRows() > largerRows);
        QTRY_VERIFY(rooms->columnWidth(0) > widths[0] + 300 * widths[0] / widthsSum);

        window->showNormal();
        QTRY_VERIFY(!window->isMaximized());
        window->resize(MainWindow::classicSize);
        QTRY_COMPARE(rooms->geometry(), QRect(5, 105, 770, 385));
        QCOMPARE(visibleRows(), classicRows);
        for (int column = 0; column < widths.size(); ++column)
            QCOMPARE(rooms->columnWidth(column), widths[column]);
        clickTab(window, GasEquipmentTab);
        QTRY_COMPARE(boilers->geometry(), QRect(10, 105, 730, 370));
        clickTab(window, RequisitesTab);
        QTRY_COMPARE(customer->width(), 245);
    }

    // A room that fails is never left out in silence: every press of «Выполнить расчет» shows one
    // box with the rooms left out, the tab says how many and leads to them, and printing after a
    // calculation that failed again says so before it writes anything.
    void failedRoomsAreNeverSilent()
    {
        Started s;
        MainWindow *window = s.window();
        RoomListPanel *panel = s.project()->rooms();
        clickTab(window, RoomsTab);
        RoomListView *rooms = s.desktop.roomsView();
        const auto add = [rooms](const QString &temperature) {
            replaceText(rooms->temperatureEdit(), temperature);
            QTest::mouseClick(rooms->addButton(), Qt::LeftButton);
        };
        add(u"18"_s);
        add(u"-60"_s); // below the design outdoor temperature: fails
        add(u"-60"_s);
        add(u"18"_s);
        QCOMPARE(answering({}, [&] { clickTab(window, CalculationTab); }).failureBoxes, 1);
        CalculationView *view = s.desktop.calculationView();
        QLabel *line = view->leftOutLine();
        QVERIFY(line->isVisible());
        QVERIFY2(line->text().contains(u"2 помещения не рассчитаны и в итоги не вошли"_s), qPrintable(line->text()));

        // Each press tells again, once, though the rooms' pass had nothing new to compute; F9 on
        // the rooms tab does the same and brings the results to the front.
        const auto checkPress = [&](const std::function<void()> &press) {
            const Seen seen = answering({}, press);
            QCOMPARE(seen.failureBoxes, 1);
            QCOMPARE(seen.failureLines.size(), 2);
            QVERIFY2(seen.failureLines[0].startsWith(u"Помещение 2 «А»"_s), qPrintable(seen.failureLines[0]));
            QVERIFY2(seen.failureLines[1].startsWith(u"Помещение 3 «А»"_s), qPrintable(seen.failureLines[1]));
            QCOMPARE(window->currentTab(), int(CalculationTab));
            QVERIFY(s.project()->calculation()->hasFailed());
        };
        checkPress([&] { QTest::mouseClick(view->calculateButton(), Qt::LeftButton); });
        checkPress([&] { QTest::mouseClick(view->calculateButton(), Qt::LeftButton); });
        clickTab(window, RoomsTab);
        QApplication::setActiveWindow(window);
        checkPress([&] { QTest::keyClick(window, Qt::Key_F9); });

        // The line leads to the rooms left out: the first selected, all marked.
        emit line->linkActivated(u"#rooms"_s);
        QCOMPARE(window->currentTab(), int(RoomsTab));
        QCOMPARE(panel->table()->selectedRow(), 1);
        QCOMPARE(rooms->table()->selectionModel()->selectedRows().value(0).row(), 1);
        for (int row = 0; row < 4; ++row)
            QCOMPARE(panel->table()->rowMark(row).isEmpty(), row == 0 || row == 3);

        // Printing asks first; «Выполнить» fails again, which is said, and nothing is written
        // unless the user prints as it is.
        clickTab(window, CalculationTab);
        const qsizetype opened = s.opened.size();
        Seen seen = answering({u"Выполнить"_s, u"Отмена"_s}, [&] { QTest::mouseClick(view->printButton(), Qt::LeftButton); });
        QCOMPARE(seen.failureBoxes, 1);
        QCOMPARE(seen.questions, (QStringList{CalculationView::printQuestion(), CalculationView::failedPrintQuestion()}));
        QVERIFY(!s.project()->calculation()->printGroup()->isPending());
        QTest::qWait(PrintGroup::delayMs + 100);
        QCOMPARE(s.opened.size(), opened);
        seen = answering({u"Выполнить"_s, u"Печатать как есть"_s},
                         [&] { QTest::mouseClick(view->printButton(), Qt::LeftButton); });
        QCOMPARE(seen.questions.size(), 2);
        QVERIFY(QTest::qWaitFor([&] { return s.opened.size() == opened + 1; }, 5000));

        // Rooms mended: the line goes with the next pass.
        clickTab(window, RoomsTab);
        for (int row : {1, 2}) {
            QVERIFY(panel->table()->setCell(row, RoomListPanel::TemperatureColumn, u"16"_s));
        }
        QCOMPARE(answering({}, [&] { clickTab(window, CalculationTab); }).failureBoxes, 0);
        QVERIFY(!line->isVisible());
    }

    // A result typed over is told apart until the next calculation: in italics, «введено вручную»
    // in its tooltip, and the panel knows it for the report; what the formulas made from it is not.
    void typedOverResults()
    {
        Started s;
        clickTab(s.window(), CalculationTab);
        CalculationView *view = s.desktop.calculationView();
        CalculationPanel *calculation = s.project()->calculation();
        QTest::mouseClick(view->calculateButton(), Qt::LeftButton);
        QLineEdit *heating = view->maxLoadField(MaxLoadsGroup::HeatingRow);
        QLineEdit *total = view->maxLoadField(MaxLoadsGroup::TotalRow);
        QVERIFY(!heating->font().italic());
        QVERIFY(!calculation->hasTypedOver());

        replaceText(heating, u"1000"_s);
        QVERIFY(heating->font().italic());
        QVERIFY2(heating->toolTip().endsWith(CalculationView::typedOverText()), qPrintable(heating->toolTip()));
        QVERIFY(heating->toolTip().startsWith(u"1000"_s));
        QVERIFY(calculation->isTypedOver(s.project()->calculation()->maxLoads()->row(MaxLoadsGroup::HeatingRow)));
        QVERIFY(!calculation->isTypedOver(s.project()->calculation()->maxLoads()->row(MaxLoadsGroup::TotalRow)));
        QVERIFY(!total->font().italic());
        QVERIFY(!total->toolTip().contains(CalculationView::typedOverText()));

        QTest::mouseClick(view->calculateButton(), Qt::LeftButton);
        QVERIFY(!heating->font().italic());
        QVERIFY(!heating->toolTip().contains(CalculationView::typedOverText()));
        QVERIFY(!calculation->hasTypedOver());
    }

    // The left-out line in the number's word forms.
    void leftOutText()
    {
        const QList<std::pair<int, QString>> cases{
            {1, u"1 помещение не рассчитано и в итоги не вошло"_s},
            {2, u"2 помещения не рассчитаны и в итоги не вошли"_s},
            {4, u"4 помещения не рассчитаны и в итоги не вошли"_s},
            {5, u"5 помещений не рассчитаны и в итоги не вошли"_s},
            {11, u"11 помещений не рассчитаны и в итоги не вошли"_s},
            {12, u"12 помещений не рассчитаны и в итоги не вошли"_s},
            {21, u"21 помещение не рассчитано и в итоги не вошло"_s},
            {104, u"104 помещения не рассчитаны и в итоги не вошли"_s},
            {5000, u"5000 помещений не рассчитаны и в итоги не вошли"_s}};
        for (const auto &[rooms, text] : cases)
            QCOMPARE(CalculationView::leftOutText(rooms), text);
    }

    // The keys of the main actions: Alt+1…5 for the tabs, F9 for the calculation and Ctrl+P for
    // printing, on any tab, and each told by its tooltip.
    void keyboard()
    {
        Started s;
        MainWindow *window = s.window();
        QApplication::setActiveWindow(window);
        for (int tab : {2, 4, 0, 1, 3}) {
            QTest::keyClick(window, Qt::Key(Qt::Key_1 + tab), Qt::AltModifier);
            QCOMPARE(window->currentTab(), tab);
            QCOMPARE(window->tabBar()->tabToolTip(tab), u"Alt+%1"_s.arg(tab + 1));
        }
        CalculationView *view = s.desktop.calculationView();
        QVERIFY(view->calculateButton()->toolTip().contains(u"F9"_s));
        QVERIFY(view->printButton()->toolTip().contains(u"Ctrl+P"_s));

        QVERIFY(!s.project()->calculation()->hasCalculated());
        QTest::keyClick(window, Qt::Key_F9);
        QCOMPARE(window->currentTab(), int(CalculationTab));
        QVERIFY(s.project()->calculation()->hasCalculated());
        QVERIFY(view->maxLoadField(MaxLoadsGroup::TotalRow)->text() != u"0"_s);

        QTest::keyClick(window, Qt::Key_1, Qt::AltModifier);
        QTest::keyClick(window, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(window->currentTab(), int(CalculationTab));
        QVERIFY(s.project()->calculation()->printGroup()->isPending());
        QVERIFY(QTest::qWaitFor([&s] { return !s.opened.isEmpty(); }, 5000));
    }

    // What the project left behind goes with it: after New no report is named and a project
    // never calculated is not out of date.
    void newProjectForgetsTheOld()
    {
        Started s;
        CalculationView *view = s.desktop.calculationView();
        clickTab(s.window(), CalculationTab);
        QVERIFY(!view->isShownAsStale());
        // A fresh project's inputs changed before any calculation: nothing is out of date yet.
        QVERIFY(s.project()->initialData()->heatingPeriod()->boilerEfficiency()->setText(u"80"_s));
        QVERIFY(!view->isShownAsStale());
        QTest::mouseClick(view->calculateButton(), Qt::LeftButton);
        QTest::mouseClick(view->printButton(), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&s] { return !s.opened.isEmpty(); }, 5000));
        QVERIFY(view->printMessage()->text().startsWith(u"Отчет сохранен"_s));
        QVERIFY(view->openFolderButton()->isVisibleTo(view));
        QVERIFY(s.project()->initialData()->heatingPeriod()->boilerEfficiency()->setText(u"70"_s));
        QVERIFY(view->isShownAsStale());

        QCOMPARE(answering({u"Не сохранять"_s}, [&] { QVERIFY(s.desktop.projectActions()->newProject()); }).questions.size(), 1);
        QVERIFY(view->printMessage()->text().isEmpty());
        QVERIFY(!view->openFolderButton()->isVisibleTo(view));
        QVERIFY(!view->isShownAsStale());
        QVERIFY(!s.project()->calculation()->hasCalculated());
        QVERIFY(s.project()->initialData()->heatingPeriod()->boilerEfficiency()->setText(u"75"_s));
        QVERIFY(!view->isShownAsStale());
    }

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

        // Maximised, every tab as well: nothing clipped or overlapping on the larger pages.
        window->showMaximized();
        QTRY_VERIFY(window->isMaximized());
        QTRY_VERIFY(window->width() > MainWindow::classicSize.width());
        for (int tab = TabCount - 1; tab >= 0; --tab) {
            clickTab(window, tab);
            QWidget *view = window->currentView();
            QTRY_COMPARE(view->size(), window->size() - MainWindow::classicSize + MainWindow::viewArea.size());
            if (tab >= RoomsTab) {
                const QStringList clipped = viewchecks::clippedTexts(view);
                QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
                const QStringList overlapping = viewchecks::overlappingWidgets(view);
                QVERIFY2(overlapping.isEmpty(), qPrintable(overlapping.join(QLatin1Char('\n'))));
            }
            if (!folder.isEmpty())
                QVERIFY(window->grab().toImage().save(
                    QDir(folder).filePath(u"maximised-"_s + QString::fromLatin1(files[tab]))));
        }
    }
};

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
