/*
 * Drives a whole Project through its panels the way a user would and checks what reaches the
 * calculation and the report. Most tests build a Started fixture, which points the report at a
 * temporary directory and runs initialise(), then type into fields, add rooms and call calculate()
 * or printNow(). Results are read three ways and compared against each other: the text lists of a
 * CalculationPanel::Outcome, the ReportInputs gathered by the project or the report panel, and the
 * report file decoded by reportText. Tab changes go through selectTab(), and the room passes they
 * start are counted with a QSignalSpy on passFinished.
 */
#include "calc/errorsink.h"
#include "panels/annualfuelgroup.h"
#include "panels/averageheatgroup.h"
#include "panels/calculationpanel.h"
#include "panels/constructionsitegroup.h"
#include "panels/designtemperaturegroup.h"
#include "panels/gasequipmentpanel.h"
#include "panels/heatingperiodgroup.h"
#include "panels/hotwatergroup.h"
#include "panels/initialdatapanel.h"
#include "panels/maxloadsgroup.h"
#include "panels/project.h"
#include "panels/reportpanel.h"
#include "panels/requisitespanel.h"
#include "panels/roomlistpanel.h"
#include "panels/switchgroup.h"
#include "panels/ventilationgroup.h"
#include "testsupport.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <tuple>

using namespace Qt::StringLiterals;

namespace {

// A project as the program starts it, with the report written to a scratch directory.
struct Started
{
    // Declared before project, so the directory exists when the constructor hands its path to the
    // report, and it is removed only after the project is destroyed.
    QTemporaryDir dir;
    Project project;
    Started()
    {
        // Set before initialise(), so from the start on the report's output path lies inside the
        // temporary directory.
        project.report()->setOutputDirectory(dir.path());
        project.initialise();
    }
    QStringList results() const
    {
        const CalculationPanel::Outcome figures = project.calculation()->figures();
        // Concatenates in a fixed order: max loads, then average heat, then annual fuel.
        // workedExampleWithoutTabs checks this order against the Outcome's own lists.
        return figures.maxLoads + figures.averageHeat + figures.annualFuel;
    }
};

// The user's picks of country, region and settlement, by name.
void pickSite(Project &project, const QString &country, const QString &region, const QString &settlement)
{
    ConstructionSiteGroup *site = project.initialData()->site();
    // Looks the name up among the list's items as they stand at the moment of the pick; the three
    // picks run country, then region, then settlement.
    const auto pick = [](SelectionList *list, const QString &name) {
        const qsizetype index = list->items().indexOf(name);
        // A name missing from the list fails the test, with the name as the message.
        QVERIFY2(index >= 0, qPrintable(name));
        // Picking only when the index differs leaves an entry that is already selected untouched.
        if (list->currentIndex() != index)
            list->pick(int(index));
    };
    pick(site->countryList(), country);
    pick(site->regionList(), region);
    pick(site->settlementList(), settlement);
}

QString reportText(const Project &project)
{
    QFile file(project.report()->reportPath());
    // An unreadable report gives an empty text, so a later contains() check fails instead of the
    // helper stopping.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Decoded as windows-1251, so the Cyrillic checks in the tests match only if the report bytes
    // are in that code page.
    return QStringDecoder("windows-1251").decode(file.readAll());
}

} // namespace

class TestProject : public QObject
{
    Q_OBJECT
private slots:
    // Panels appear among the project's children in creation order: gas equipment, initial data,
    // rooms, calculation, report, requisites. This differs from the tab order checked next.
    void createsThePanelsInTheProgramsOrder()
    {
        Project project;
        QList<QObject *> panels;
        for (QObject *child : project.children())
            if (qobject_cast<Panel *>(child))
                panels << child;
        QCOMPARE(panels, (QList<QObject *>{project.gasEquipment(), project.initialData(), project.rooms(),
                                           project.calculation(), project.report(), project.requisites()}));

        // Each tab index from 0 to TabCount - 1 maps to a panel that reports the same index back;
        // the report panel lies outside this range and carries -1.
        for (int tab = 0; tab < TabCount; ++tab)
            QCOMPARE(project.panel(Tab(tab))->tab(), tab);
        QCOMPARE(project.report()->tab(), -1);

        // A project that was never initialised already starts on tab 0, with the requisites panel
        // in front and an error sink in place.
        QCOMPARE(project.currentTab(), 0);
        QCOMPARE(project.frontPanel(), static_cast<Panel *>(project.requisites()));
        QVERIFY(project.errors());
    }

    // What the report shows is what the panels hold, each from its own field.
    void reportReadsThePanels()
    {
        Started s;
        Project &p = s.project;
        InitialDataPanel *initial = p.initialData();
        // setText returns whether the field took the text, and each value here must be accepted.
        QVERIFY(initial->designTemperatures()->heatingDesignTemperature()->setText(u"-31"_s));
        QVERIFY(initial->designTemperatures()->ventilationDesignTemperature()->setText(u"-26"_s));
        QVERIFY(initial->designTemperatures()->correctionCoefficient()->setText(u"1.05"_s));
        QVERIFY(initial->heatingPeriod()->heatingMeanTemperature()->setText(u"-3.5"_s));
        QVERIFY(initial->ventilation()->specificVentilationCharacteristic()->setText(u"0.11"_s));
        QVERIFY(p.requisites()->city()->setText(u"Таганрог"_s));
        QVERIFY(p.requisites()->objectName()->setText(u"Школа на 450 мест"_s));
        QVERIFY(p.requisites()->objectAddress()->setText(u"ул. Мира, 1"_s));
        QVERIFY(p.requisites()->executor()->setText(u"Петров А. А."_s));
        QVERIFY(initial->heatingPeriod()->networkLosses()->setText(u"5"_s));
        // Two rooms, so both room counts below read 2.
        p.rooms()->addRoom();
        p.rooms()->addRoom();
        // Calculating fills the result fields that in.results is compared with below.
        p.calculation()->calculate();

        // reportInputs() collects its texts from the panels' fields; each comparison below names
        // the field a value must come from.
        const ReportInputs in = p.reportInputs();
        QCOMPARE(in.designTemperature, u"-31"_s);
        QCOMPARE(in.ventilationDesignTemperature, u"-26"_s);
        QCOMPARE(in.correctionCoefficient, u"1.05"_s);
        QCOMPARE(in.meanTemperature, u"-3.5"_s);
        QCOMPARE(in.ventilationCharacteristic, u"0.11"_s);
        QCOMPARE(in.requisites, p.requisites()->texts());
        QCOMPARE(in.requisites.at(RequisitesPanel::CityField), u"Таганрог"_s);
        QCOMPARE(in.heatingRoomCount, 2);
        QCOMPARE(in.ventilationRoomCount, 2);
        const RoomLists rooms = p.rooms()->lists();
        QCOMPARE(in.roomNames, rooms.names);
        QCOMPARE(in.heatingMaxLoads, rooms.heatingMax);
        QCOMPARE(in.heatingCharacteristics, rooms.characteristics);
        QCOMPARE(in.temperatures, rooms.temperatures);
        QCOMPARE(in.volumes, rooms.volumes);
        QCOMPARE(in.heatingAverageLoads, rooms.heatingAverage);
        QCOMPARE(in.ventilationRoomNames, rooms.ventilationNames);
        QCOMPARE(in.ventilationMaxLoads, rooms.ventilationMax);
        QCOMPARE(in.ventilationAverageLoads, rooms.ventilationAverage);
        // Every figure as its field shows it, read back by the number rule.
        const CalculationPanel *calculation = p.calculation();
        // figureCount bounds the Figure enum. Each shown figure must equal its field's text parsed
        // by readNumber, not a separately kept value.
        for (int k = 0; k < figureCount; ++k)
            QCOMPARE(in.results.shown(Figure(k)), readNumber(calculation->field(Figure(k))->text()));
        const AnnualFuelGroup *annual = p.calculation()->annualFuel();
        QCOMPARE(in.networkLosses, u"5"_s);
        QCOMPARE(in.objectName, u"Школа на 450 мест"_s);
        QCOMPARE(in.objectAddress, u"ул. Мира, 1"_s);
        QCOMPARE(in.executor, u"Петров А. А."_s);
        for (const FigureResult &figure : in.results.figures)
            QCOMPARE(figure.state, FigureResult::State::Computed);
        // A result typed over is marked as such, and the figures made from it follow it.
        annual->field(AnnualFuelGroup::HeatProducedField)->setText(u"2000"_s);
        // Typing 2000 into the heat-produced field marks that figure Overridden. AnnualGas stays
        // Computed, yet it is recalculated from the typed value without another calculate().
        const ReportInputs typed = p.reportInputs();
        QCOMPARE(typed.results[Figure::AnnualHeatProduced].state, FigureResult::State::Overridden);
        QCOMPARE(typed.results[Figure::AnnualGas].state, FigureResult::State::Computed);
        QCOMPARE(typed.results.shown(Figure::AnnualGas), readNumber(annual->field(AnnualFuelGroup::GasField)->text()));
        // Worked value: AnnualGas equals 2000 / (8000 × efficiency / 100), with the efficiency
        // read from the same inputs' boilerEfficiency text.
        QCOMPARE(typed.results[Figure::AnnualGas].value, 2000.0 / (8000.0 * (readNumber(in.boilerEfficiency) / 100.0)));
        // No site was picked here, so these come from the default that initialise() applied.
        QCOMPARE(in.settlement, u"Ардатов"_s);
        QCOMPARE(in.region, u"Нижегородская область"_s);
        QCOMPARE(in.country, u"Россия"_s);

        // Without a ventilation design temperature the heating one stands in.
        QVERIFY(initial->designTemperatures()->ventilationDesignTemperature()->setText(u"-"_s));
        // "-" is an unfinished entry, so the report takes the heating design temperature of -31
        // typed above.
        QCOMPARE(p.reportInputs().ventilationDesignTemperature, u"-31"_s);

        // The print button reaches the report, which reads the panels as they stand then.
        QSignalSpy written(p.report(), &ReportPanel::reportWritten);
        // printNow() on the calculation panel must emit reportWritten exactly once and leave a
        // report file that names the city typed above.
        p.calculation()->printNow();
        QCOMPARE(written.size(), 1);
        QVERIFY(reportText(p).contains(u"Таганрог"_s));
    }

    // A tab comes to the front; leaving for any tab but the rooms tab runs a room pass;
    // re-selecting a tab does nothing.
    void tabRouting()
    {
        Project project;
        QSignalSpy tabs(&project, &Project::currentTabChanged);
        QSignalSpy passes(project.rooms(), &RoomListPanel::passFinished);
        // Each step gives the tab to select, the panel expected in front afterwards, and the total
        // number of room passes so far.
        const struct
        {
            int tab;
            Panel *front;
            int passes;
        } steps[] = {
            {0, project.requisites(), 0},  // already selected
            {1, project.initialData(), 1}, {2, project.rooms(), 1},       {3, project.gasEquipment(), 2},
            {4, project.calculation(), 3}, {4, project.calculation(), 3}, {0, project.requisites(), 4},
            {5, project.requisites(), 4},  // the report has no tab
            {-1, project.requisites(), 4},
        };
        // Worked count: passes rise on the moves 0→1, 2→3, 3→4 and 4→0, reaching 4. The move 1→2
        // enters the rooms tab, the repeated 4 changes nothing, and 5 and -1 leave tab 0 and the
        // requisites panel in place.
        for (const auto &step : steps) {
            project.selectTab(step.tab);
            QCOMPARE(project.frontPanel(), step.front);
            QCOMPARE(passes.size(), step.passes);
        }
        QCOMPARE(project.currentTab(), 0);
        // Five changes (0→1, 1→2, 2→3, 3→4, 4→0); the first selection of 0, the repeated 4, 5 and
        // -1 emit nothing.
        QCOMPARE(tabs.size(), 5);
    }

    // The worked example through the one calculation call, on a project none of whose tabs was
    // ever shown: Ардатов applied at start, one room with the default fields, "Выполнить расчет".
    void workedExampleWithoutTabs()
    {
        Started s;
        Project &p = s.project;
        // Read before any tab is selected; the 208 days for both periods come from the default
        // site's data.
        const InitialFigures initial = p.initialData()->initialFigures();
        QCOMPARE(initial.heatingDays.toText(), u"208"_s);
        QCOMPARE(initial.heatingHotWaterDays.toText(), u"208"_s);

        // One room with the fields' start texts, added without visiting the rooms tab.
        p.rooms()->addRoom();
        QSignalSpy passes(p.rooms(), &RoomListPanel::passFinished);
        CalculationPanel *calc = p.calculation();
        const CalculationPanel::Outcome outcome = calc->calculate();
        QCOMPARE(passes.size(), 1); // the calculation ran the room pass itself
        QCOMPARE(p.currentTab(), 0);
        // Totals for that single default room, read as texts.
        QCOMPARE(p.rooms()->heatingMaxTotal(), u"600384"_s);
        QCOMPARE(p.rooms()->ventilationMaxTotal(), u"108069.12"_s);

        QVERIFY(outcome.ok());
        // Seven average-heat texts, in the group's field order.
        QCOMPARE(outcome.averageHeat, texts({"0.2764268", "1379.9225856", "0.049756824", "70.853717376",
                                             "0.001216", "0.0019", "13.628928"}));
        QCOMPARE(calc->results()[Figure::AnnualHeat].value, 1464.405230976);
        QCOMPARE(outcome.annualFuel,
                 texts({"1464.405230976", "1493.69333559552", "0.2074574077216", "0.237094180253257"}));
        // Row arithmetic: 600384 + 2520 + 108069.12 = 710973.12, which is the fourth row.
        QCOMPARE(outcome.maxLoads,
                 texts({"600384", "2520", "108069.12", "710973.12", "725192.5824", "100.721192"}));
        QCOMPARE(outcome.maxLoads + outcome.averageHeat + outcome.annualFuel, s.results());
        QVERIFY(p.errors()->messages().isEmpty());
        QVERIFY(calc->hasCalculated() && !calc->needsCalculation());

        // A second calculate() on unchanged input must give the very same texts.
        const QStringList results = s.results();
        calc->calculate();
        QCOMPARE(s.results(), results);

        // Hot water off: the maximum-load example; its fields read 0 at the click.
        p.initialData()->switches()->hotWater()->click();
        // Unlike the ventilation switch below, the hot-water switch changes this field as soon as
        // it is clicked, before any calculation.
        QCOMPARE(calc->averageHeat()->field(AverageHeatGroup::HotWaterAnnualField)->text(), u"0"_s);
        // Worked change: the 2520 row becomes 0, and the sum row drops by the same amount,
        // 710973.12 - 2520 = 708453.12.
        QCOMPARE(calc->calculate().maxLoads,
                 texts({"600384", "0", "108069.12", "708453.12", "722622.1824", "100.364192"}));
    }

    // A switch is read by the room pass the calculation runs: clearing "Вентиляция" takes the
    // ventilation out of the next calculation, "Отопление" the heating.
    void switchesReachTheCalculationThroughItsRoomPass()
    {
        Started s;
        Project &p = s.project;
        p.rooms()->addRoom();
        // One room and one calculation give a nonzero ventilation average to compare against.
        p.calculation()->calculate();
        const TextField *ventAverage =
            p.calculation()->averageHeat()->field(AverageHeatGroup::VentilationAverageField);
        QCOMPARE(ventAverage->text(), u"0.049756824"_s);

        p.initialData()->switches()->ventilation()->click();
        QCOMPARE(ventAverage->text(), u"0.049756824"_s); // until the next calculation
        const CalculationPanel::Outcome noVentilation = p.calculation()->calculate();
        // The third and fourth average-heat texts drop to 0 once the pass has read the cleared
        // switch.
        QCOMPARE(noVentilation.averageHeat.mid(2, 2), texts({"0", "0"}));
        QCOMPARE(noVentilation.maxLoads.at(MaxLoadsGroup::VentilationRow), u"0"_s);
        // The room summary now reports the ventilation as off.
        QVERIFY(!p.rooms()->summary().ventilationOn);

        // Heating is cleared on top of ventilation, so both switches are off for this calculation.
        p.initialData()->switches()->heating()->click();
        const CalculationPanel::Outcome noHeating = p.calculation()->calculate();
        QCOMPARE(noHeating.maxLoads.at(MaxLoadsGroup::HeatingRow), u"0"_s);
        QCOMPARE(noHeating.averageHeat.at(AverageHeatGroup::HeatingAverageField), u"0"_s);
    }

    // The report names the picked site and the norm of its climate row, whatever kind of source the
    // row has, in the document as written.
    void reportNamesTheSiteAndItsClimateSource_data()
    {
        // Each row gives a site by country, region and settlement, plus the source text the report
        // must name for its climate data.
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("settlement");
        QTest::addColumn<QString>("source");
        QTest::newRow("reference") << u"Россия"_s << u"Нижегородская область"_s << u"Ардатов"_s
                                   << u"СНиП 23-01-99"_s;
        QTest::newRow("СП 131") << u"Россия"_s << u"Нижегородская область"_s << u"Арзамас"_s
                                << u"СП 131.13330.2012"_s;
        QTest::newRow("ДСТУ") << u"Украина"_s << u"Волынская область"_s << u"Луцк"_s
                              << u"ДСТУ-Н Б В.1.1-27:2010"_s;
        QTest::newRow("mixed") << u"Украина"_s << u"Автономная республика Крым"_s << u"Ялта"_s
                               << u"СНиП 23-01-99; СП 131.13330.2012"_s;
        QTest::newRow("nearest") << u"Республика Беларусь"_s << u"Гомельская область"_s << u"Василевичи"_s
                                 << u"по ближайшему пункту Овруч (ДСТУ-Н Б В.1.1-27:2010)"_s;
    }
    void reportNamesTheSiteAndItsClimateSource()
    {
        QFETCH(QString, country);
        QFETCH(QString, region);
        QFETCH(QString, settlement);
        QFETCH(QString, source);
        Started s;
        Project &p = s.project;
        // The site is picked after initialise(), replacing the default site.
        pickSite(p, country, region, settlement);
        p.calculation()->printNow();
        // The expected sentence lists the site from settlement up to country, then the source, and
        // is matched whole in the decoded report.
        const QString paragraph = u"Район строительства: %1, %2, %3. Климатические данные: %4."_s.arg(
            settlement, region, country, source);
        QVERIFY2(reportText(p).contains(paragraph), qPrintable(paragraph));
    }

    // Typing over any climate figure makes them the user's; typing the catalogue's text back, or
    // picking a site anew, names the norm again. Other fields, the hot-water days among them,
    // do not count.
    void reportNamesTypedOverClimateFigures_data()
    {
        // An index into the fields array below, in this order: heating design, ventilation design,
        // mean temperature, period length.
        QTest::addColumn<int>("field");
        QTest::newRow("heating design temperature") << 0;
        QTest::newRow("ventilation design temperature") << 1;
        QTest::newRow("mean temperature") << 2;
        QTest::newRow("period length") << 3;
    }
    void reportNamesTypedOverClimateFigures()
    {
        QFETCH(int, field);
        Started s;
        Project &p = s.project;
        InitialDataPanel *initial = p.initialData();
        const auto source = [&p] { return p.report()->readInputs().climateSource; };
        NumericField *fields[] = {initial->designTemperatures()->heatingDesignTemperature(),
                                  initial->designTemperatures()->ventilationDesignTemperature(),
                                  initial->heatingPeriod()->heatingMeanTemperature(),
                                  initial->heatingPeriod()->heatingDays()};
        NumericField *typed = fields[field];
        // The catalogue's own text, kept so it can be typed back later.
        const QString original = typed->text();

        // Neither the hot-water period days nor the correction coefficient are climate figures, so
        // the source still names the norm.
        QVERIFY(initial->hotWater()->heatingPeriodDays()->setText(u"100"_s));
        QVERIFY(initial->designTemperatures()->correctionCoefficient()->setText(u"1.1"_s));
        QCOMPARE(source(), u"СНиП 23-01-99"_s);

        QVERIFY(typed->setText(u"-"_s)); // an unfinished entry is already the user's
        QCOMPARE(source(), u"введены пользователем"_s);
        QVERIFY(typed->setText(u"-31"_s));
        p.calculation()->printNow();
        QVERIFY(reportText(p).contains(u"Климатические данные: введены пользователем."_s));

        // Typing the catalogue text back makes the source the norm again.
        QVERIFY(typed->setText(original));
        QCOMPARE(source(), u"СНиП 23-01-99"_s);

        // A fresh site pick replaces the typed 5 and names the new site's norm.
        QVERIFY(typed->setText(u"5"_s));
        pickSite(p, u"Россия"_s, u"Нижегородская область"_s, u"Арзамас"_s);
        QCOMPARE(source(), u"СП 131.13330.2012"_s);
    }

    // Read with no calculation and no rooms: every shown figure is 0, there are no heating rooms,
    // and the design temperature is the default -30.
    void reportBeforeAnyCalculationReadsTheInitialTexts()
    {
        Started s;
        const ReportInputs in = s.project.report()->readInputs();
        for (int k = 0; k < figureCount; ++k)
            QCOMPARE(in.results.shown(Figure(k)), 0.0);
        QCOMPARE(in.requisites, s.project.requisites()->texts());
        QCOMPARE(in.heatingRoomCount, 0);
        QCOMPARE(in.designTemperature, u"-30"_s);
    }

    // Every gas-equipment action (choosing a type, adding and removing boilers) must leave the
    // results, requisites and room loads as they were.
    void gasEquipmentChangesNothing()
    {
        Started s;
        Project &p = s.project;
        p.rooms()->addRoom();
        // Calculating on the calculation tab, as a user would, gives the baseline results.
        p.selectTab(4);
        p.calculation()->calculate();
        const QStringList results = s.results();
        const ReportInputs before = p.report()->readInputs();

        p.selectTab(3);
        GasEquipmentPanel *gas = p.gasEquipment();
        gas->typeList()->pick(gas->typeList()->count() - 1);
        gas->addBoiler();
        gas->addBoiler();
        // Selecting row 0 gives removeBoiler() its row.
        gas->table()->select(0);
        gas->removeBoiler();
        // Boiler edits do not mark the calculation out of date.
        QVERIFY(!p.calculation()->isOutOfDate());

        p.selectTab(4);
        p.calculation()->calculate();
        QCOMPARE(s.results(), results);
        const ReportInputs after = p.report()->readInputs();
        QCOMPARE(after.requisites, before.requisites);
        QCOMPARE(after.heatingMaxLoads, before.heatingMaxLoads);
        for (int k = 0; k < figureCount; ++k)
            QCOMPARE(after.results.shown(Figure(k)), before.results.shown(Figure(k)));
    }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, without a GUI application.
QTEST_GUILESS_MAIN(TestProject)
#include "tst_project.moc"
