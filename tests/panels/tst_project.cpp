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

using L = Project::Link;

QStringList cableTexts(const Cable &cable)
{
    QStringList out;
    for (int k = 0; k < cable.size(); ++k)
        out << cable.wire(k).toText();
    return out;
}

// The commands a project sends, as (panel, command point, value text).
using Sent = std::tuple<int, int, QString>;

struct Trace
{
    QList<Sent> sent;
    explicit Trace(Project &project)
    {
        QObject::connect(&project, &Project::commandSent, &project,
                         [this, &project](Panel *target, int point, const Value &value) {
                             int id = -1;
                             for (int k = 0; k < PanelCount; ++k)
                                 if (project.panel(Tab(k)) == target)
                                     id = k;
                             sent.append({id, point, value.toText()});
                         });
    }
    // Only what the given panels received (a room pass announces its totals on its own).
    QList<Sent> to(std::initializer_list<int> panels) const
    {
        QList<Sent> out;
        for (const Sent &s : sent)
            if (std::find(panels.begin(), panels.end(), std::get<0>(s)) != panels.end())
                out.append(s);
        return out;
    }
};

// A project as the program starts it, with the report written to a scratch directory.
struct Started
{
    QTemporaryDir dir;
    Project project;
    Started()
    {
        project.report()->setOutputDirectory(dir.path());
        project.initialise();
    }
    QStringList results() const
    {
        const Panel *calc = project.calculation();
        return cableTexts(calc->cablePoint(0)) + cableTexts(calc->cablePoint(1)) +
               cableTexts(calc->cablePoint(2));
    }
};

// The user's picks of country, region and settlement, by name.
void pickSite(Project &project, const QString &country, const QString &region, const QString &settlement)
{
    ConstructionSiteGroup *site = project.initialData()->site();
    const auto pick = [](SelectionList *list, const QString &name) {
        const qsizetype index = list->items().indexOf(name);
        QVERIFY2(index >= 0, qPrintable(name));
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
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QStringDecoder("windows-1251").decode(file.readAll());
}

} // namespace

class TestProject : public QObject
{
    Q_OBJECT
private slots:
    void createsThePanelsInTheProgramsOrder()
    {
        Project project;
        QList<QObject *> panels;
        for (QObject *child : project.children())
            if (qobject_cast<Panel *>(child))
                panels << child;
        QCOMPARE(panels, (QList<QObject *>{project.gasEquipment(), project.initialData(), project.rooms(),
                                           project.calculation(), project.report(), project.requisites()}));

        for (int tab = 0; tab < TabCount; ++tab)
            QCOMPARE(project.panel(Tab(tab))->tab(), tab);
        QCOMPARE(project.panel(ReportChannel), static_cast<Panel *>(project.report()));
        QCOMPARE(project.report()->tab(), -1);

        QCOMPARE(project.currentTab(), 0);
        QCOMPARE(project.frontPanel(), static_cast<Panel *>(project.requisites()));
        QVERIFY(project.errors());
    }

    // The link table, number for number, with the links added for the heating switch, the
    // ventilation design temperature and the hourly hot-water norm; nothing else is linked.
    void linkTableWalk()
    {
        const QList<L> expected = {
            {L::Command, InitialDataTab, 0, RoomsTab, 2},
            {L::Command, InitialDataTab, 1, CalculationTab, 4},
            {L::Command, RoomsTab, 0, CalculationTab, 1},
            {L::Command, RoomsTab, 1, CalculationTab, 2},
            {L::Command, RoomsTab, 2, CalculationTab, 3},
            {L::Command, CalculationTab, 1, ReportChannel, 1},
            {L::Command, InitialDataTab, 2, RoomsTab, 4},
            {L::Value, InitialDataTab, 5, RoomsTab, 0},
            {L::Value, InitialDataTab, 1, RoomsTab, 1},
            {L::Value, InitialDataTab, 4, RoomsTab, 2},
            {L::Value, InitialDataTab, 18, RoomsTab, 3},
            {L::Value, InitialDataTab, 7, RoomsTab, 4},
            {L::Value, RoomsTab, 0, CalculationTab, 0},
            {L::Value, RoomsTab, 1, CalculationTab, 2},
            {L::CableValue, InitialDataTab, 24, CalculationTab, 3},
            {L::Value, RoomsTab, 3, CalculationTab, 4},
            {L::Value, RoomsTab, 4, ReportChannel, 0},
            {L::ListValue, RoomsTab, 5, ReportChannel, 1},
            {L::ListValue, RoomsTab, 6, ReportChannel, 2},
            {L::ListValue, RoomsTab, 7, ReportChannel, 3},
            {L::ListValue, RoomsTab, 8, ReportChannel, 4},
            {L::ListValue, RoomsTab, 9, ReportChannel, 5},
            {L::Value, InitialDataTab, 1, ReportChannel, 6},
            {L::Value, InitialDataTab, 4, ReportChannel, 7},
            {L::Value, InitialDataTab, 7, ReportChannel, 8},
            {L::ListValue, RoomsTab, 10, ReportChannel, 9},
            {L::Value, RoomsTab, 11, ReportChannel, 10},
            {L::ListValue, RoomsTab, 12, ReportChannel, 11},
            {L::Value, InitialDataTab, 18, ReportChannel, 12},
            {L::ListValue, RoomsTab, 13, ReportChannel, 13},
            {L::ListValue, RoomsTab, 14, ReportChannel, 14},
            {L::CableValue, RequisitesTab, 0, ReportChannel, 15},
            {L::CableValue, CalculationTab, 0, ReportChannel, 16},
            {L::CableValue, CalculationTab, 1, ReportChannel, 17},
            {L::CableValue, CalculationTab, 2, ReportChannel, 18},
            {L::Value, InitialDataTab, 2, RoomsTab, 5},
            {L::Value, InitialDataTab, 17, CalculationTab, 5},
            {L::Value, InitialDataTab, 2, ReportChannel, 19},
            {L::Value, InitialDataTab, 25, ReportChannel, 20},
            {L::Value, InitialDataTab, 26, ReportChannel, 21},
            {L::Value, InitialDataTab, 27, ReportChannel, 22},
            {L::Value, InitialDataTab, 28, ReportChannel, 23},
        };
        const auto table = Project::linkTable();
        QCOMPARE(qsizetype(table.size()), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i)
            QVERIFY2(table[std::size_t(i)] == expected[i], qPrintable(u"link %1"_s.arg(i)));

        QTemporaryDir dir;
        Project project;
        project.report()->setOutputDirectory(dir.path());

        // Value inputs: exactly those of the table are connected.
        const QList<QList<int>> inputs = {
            {}, {}, {0, 1, 2, 3, 4, 5}, {}, {0, 2, 3, 4, 5}, {0,  1,  2,  3,  4,  5,  6,  7,
                                                              8,  9,  10, 11, 12, 13, 14, 15,
                                                              16, 17, 18, 19, 20, 21, 22, 23}};
        for (int id = 0; id < PanelCount; ++id)
            QCOMPARE(project.panel(Tab(id))->connectedInputs(), inputs[id]);

        // Each value link reads its source: the calculation reads the hourly norm the tab shows.
        project.calculation()->calculate();
        QCOMPARE(project.calculation()->maxLoads()->row(MaxLoadsGroup::HotWaterRow)->text(), u"2520"_s);

        // Command links: raise every event point of every panel and see where it arrives.
        Trace trace(project);
        for (int id = 0; id < PanelCount; ++id) {
            for (int point = 0; point < 6; ++point) {
                trace.sent.clear();
                emit project.panel(Tab(id))->eventRaised(point, Value(1));
                QList<Sent> wanted;
                for (const L &link : expected)
                    if (link.kind == L::Command && link.source == id && link.from == point)
                        wanted.append({link.target, link.to, u"1"_s});
                QVERIFY2(trace.sent == wanted, qPrintable(u"panel %1 event %2"_s.arg(id).arg(point)));
            }
        }
        // The report link ran the report.
        QVERIFY(QFileInfo::exists(project.report()->reportPath()));
    }

    void tabRouting()
    {
        Project project;
        Trace trace(project);
        QSignalSpy tabs(&project, &Project::currentTabChanged);
        const QString one = u"1"_s;

        // What the router sends; the totals a room pass announces to the calculation are left out.
        auto select = [&](int tab) {
            trace.sent.clear();
            project.selectTab(tab);
            QList<Sent> routed;
            for (const Sent &sent : trace.sent)
                if (std::get<0>(sent) != CalculationTab || std::get<1>(sent) == 0)
                    routed.append(sent);
            return routed;
        };

        QCOMPARE(select(0), QList<Sent>{}); // already selected
        QCOMPARE(select(1), (QList<Sent>{{InitialDataTab, 0, one}, {RoomsTab, 3, one}}));
        QCOMPARE(project.frontPanel(), static_cast<Panel *>(project.initialData()));
        QCOMPARE(select(2), (QList<Sent>{{RoomsTab, 0, one}}));
        QCOMPARE(project.frontPanel(), static_cast<Panel *>(project.rooms()));
        QCOMPARE(select(3), (QList<Sent>{{RoomsTab, 3, one}, {GasEquipmentTab, 0, one}}));
        QCOMPARE(select(4), (QList<Sent>{{RoomsTab, 3, one}, {CalculationTab, 0, one}}));
        QCOMPARE(project.frontPanel(), static_cast<Panel *>(project.calculation()));
        QCOMPARE(select(4), QList<Sent>{});
        QCOMPARE(select(0), (QList<Sent>{{RequisitesTab, 0, one}, {RoomsTab, 3, one}}));
        QCOMPARE(select(5), QList<Sent>{}); // the report has no tab
        QCOMPARE(select(-1), QList<Sent>{});
        QCOMPARE(project.currentTab(), 0);
        QCOMPARE(tabs.size(), 5);
        QCOMPARE(project.frontPanel(), static_cast<Panel *>(project.requisites()));

        const auto reportChannel = Project::routes(5);
        QCOMPARE(reportChannel.size(), std::size_t(2));
        QVERIFY((reportChannel[1] == Project::Route{ReportChannel, 0}));
        QVERIFY(Project::routes(6).empty());
    }

    // The worked example, driven as a user would: Ардатов applied at start, one room with the
    // default fields, the rooms tab left for the calculation tab, "Выполнить расчет".
    void workedExampleEndToEnd()
    {
        Started s;
        Project &p = s.project;
        const Cable initial = p.initialData()->cablePoint(InitialDataPanel::DataCablePoint);
        QCOMPARE(initial.wire(InitialDataPanel::HeatingDaysWire).toText(), u"208"_s);
        QCOMPARE(initial.wire(InitialDataPanel::HeatingHotWaterDaysWire).toText(), u"208"_s);

        p.selectTab(2);
        p.rooms()->addRoom();
        p.selectTab(4);
        QCOMPARE(p.rooms()->valuePoint(RoomListPanel::HeatingMaxTotal).toText(), u"600384"_s);
        QCOMPARE(p.rooms()->valuePoint(RoomListPanel::VentilationMaxTotal).toText(), u"108069.12"_s);

        QStringList hotWaterAnnual;
        CalculationPanel *calc = p.calculation();
        const TextField *hwAnnual = calc->averageHeat()->field(AverageHeatGroup::HotWaterAnnualField);
        connect(calc, &Panel::eventRaised, this, [&](int point) {
            if (point == CalculationPanel::PassEvent)
                hotWaterAnnual << hwAnnual->text();
        });
        calc->calculate();

        QCOMPARE(hotWaterAnnual, texts({"9.4848", "13.628928"}));
        QCOMPARE(cableTexts(calc->cablePoint(CalculationPanel::AverageHeatCable)),
                 texts({"0.2764268", "1379.9225856", "0.049756824", "70.853717376", "0.001216",
                        "0.0019", "13.628928"}));
        QCOMPARE(calc->averageHeat()->totalAnnual().toReal(), 1464.405230976);
        QCOMPARE(cableTexts(calc->cablePoint(CalculationPanel::AnnualFuelCable)),
                 texts({"1464.405230976", "0.203389615413333", "0.232445274758095"}));
        QCOMPARE(cableTexts(calc->cablePoint(CalculationPanel::MaxLoadsCable)),
                 texts({"600384", "2520", "108069.12", "710973.12", "725192.5824", "100.721192"}));
        QVERIFY(p.errors()->messages().isEmpty());

        const QStringList results = s.results();
        calc->calculate();
        QCOMPARE(s.results(), results);

        // The report reads what the fields show.
        const ReportInputs in = p.report()->readInputs();
        QCOMPARE(in.annualTotals, texts({"1464.405230976", "0.203389615413333", "0.232445274758095"}));
        QCOMPARE(in.heatingRoomCount, 1);
        QCOMPARE(in.roomNames, texts({"А"}));
        QCOMPARE(in.heatingAverageLoads, texts({"0.2764268"}));
        calc->printNow();
        QVERIFY(QFileInfo::exists(p.report()->reportPath()));

        // Hot water off: the maximum-load example.
        p.initialData()->switches()->hotWater()->click();
        QCOMPARE(calc->averageHeat()->field(AverageHeatGroup::HotWaterAnnualField)->text(), u"0"_s);
        calc->calculate();
        QCOMPARE(cableTexts(calc->cablePoint(CalculationPanel::MaxLoadsCable)),
                 texts({"600384", "0", "108069.12", "708453.12", "722622.1824", "100.364192"}));
    }

    // Clearing "Вентиляция" reaches the rooms at once but the calculation only with the next pass.
    void ventilationSwitchReachesTheCalculationThroughARoomPass()
    {
        Started s;
        Project &p = s.project;
        p.rooms()->addRoom();
        p.selectTab(4);
        p.calculation()->calculate();
        const TextField *ventAverage =
            p.calculation()->averageHeat()->field(AverageHeatGroup::VentilationAverageField);
        QCOMPARE(ventAverage->text(), u"0.049756824"_s);

        p.initialData()->switches()->ventilation()->click();
        QVERIFY(!p.rooms()->isVentilationOn());
        QCOMPARE(ventAverage->text(), u"0.049756824"_s);

        p.selectTab(1);
        QCOMPARE(ventAverage->text(), u"0"_s);
        p.selectTab(4);
        p.calculation()->calculate();
        QCOMPARE(cableTexts(p.calculation()->cablePoint(CalculationPanel::AverageHeatCable)).mid(2, 2),
                 texts({"0", "0"}));
        QCOMPARE(p.calculation()->maxLoads()->row(MaxLoadsGroup::VentilationRow)->text(), u"0"_s);

        // "Отопление" reaches the rooms through the added link.
        QVERIFY(p.rooms()->isHeatingOn());
        p.initialData()->switches()->heating()->click();
        QVERIFY(!p.rooms()->isHeatingOn());
    }

    // The report names the picked site and the norm of its climate row, whatever kind of source the
    // row has, in the document as written.
    void reportNamesTheSiteAndItsClimateSource_data()
    {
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
        pickSite(p, country, region, settlement);
        p.calculation()->printNow();
        const QString paragraph = u"Район строительства: %1, %2, %3. Климатические данные: %4."_s.arg(
            settlement, region, country, source);
        QVERIFY2(reportText(p).contains(paragraph), qPrintable(paragraph));
    }

    // Typing over any climate figure makes them the user's; typing the catalogue's text back, or
    // picking a site anew, names the norm again. Other fields, the hot-water days among them,
    // do not count.
    void reportNamesTypedOverClimateFigures_data()
    {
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
        const QString original = typed->text();

        QVERIFY(initial->hotWater()->heatingPeriodDays()->setText(u"100"_s));
        QVERIFY(initial->designTemperatures()->correctionCoefficient()->setText(u"1.1"_s));
        QCOMPARE(source(), u"СНиП 23-01-99"_s);

        QVERIFY(typed->setText(u"-"_s)); // an unfinished entry is already the user's
        QCOMPARE(source(), u"введены пользователем"_s);
        QVERIFY(typed->setText(u"-31"_s));
        p.calculation()->printNow();
        QVERIFY(reportText(p).contains(u"Климатические данные: введены пользователем."_s));

        QVERIFY(typed->setText(original));
        QCOMPARE(source(), u"СНиП 23-01-99"_s);

        QVERIFY(typed->setText(u"5"_s));
        pickSite(p, u"Россия"_s, u"Нижегородская область"_s, u"Арзамас"_s);
        QCOMPARE(source(), u"СП 131.13330.2012"_s);
    }

    void reportBeforeAnyCalculationReadsTheInitialTexts()
    {
        Started s;
        const ReportInputs in = s.project.report()->readInputs();
        QCOMPARE(in.maximumLoads, QStringList(6, u"0"_s));
        QCOMPARE(in.averageAndAnnualHeat, QStringList(7, u"0"_s));
        QCOMPARE(in.annualTotals, QStringList(3, u"0"_s));
        QCOMPARE(in.requisites, cableTexts(s.project.requisites()->cablePoint(0)));
        QCOMPARE(in.heatingRoomCount, 0);
        QCOMPARE(in.designTemperature, u"-30"_s);
    }

    void gasEquipmentChangesNothing()
    {
        Started s;
        Project &p = s.project;
        p.rooms()->addRoom();
        p.selectTab(4);
        p.calculation()->calculate();
        const QStringList results = s.results();
        const ReportInputs before = p.report()->readInputs();

        Trace trace(p);
        p.selectTab(3);
        trace.sent.clear();
        GasEquipmentPanel *gas = p.gasEquipment();
        gas->typeList()->pick(gas->typeList()->count() - 1);
        gas->addBoiler();
        gas->addBoiler();
        gas->table()->select(0);
        gas->removeBoiler();
        QCOMPARE(trace.sent, QList<Sent>{});

        p.selectTab(4);
        p.calculation()->calculate();
        QCOMPARE(s.results(), results);
        const ReportInputs after = p.report()->readInputs();
        QCOMPARE(after.requisites, before.requisites);
        QCOMPARE(after.heatingMaxLoads, before.heatingMaxLoads);
        QCOMPARE(after.annualTotals, before.annualTotals);
    }
};

QTEST_GUILESS_MAIN(TestProject)
#include "tst_project.moc"
