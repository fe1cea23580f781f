// A large project completes through the whole program: rooms added one by one through the room
// fields, the rooms tab left (the room pass), "Выполнить расчет" and the report, with every count
// and total right. Not timed here; bench/bench_scale times the same road.
//
// The rooms are chosen so that every load and every partial sum is exact in binary floating
// point, so the totals can be stated in advance to the last digit:
//   t_o = t_v = -30, t_avg = -5, a = 1, q_v = 0.625, t_in = 20 (so (t_in - t_avg) / (t_in - t_o) = 1/2)
//   room A: V 62.5, q0 0.625 -> Qo.max = Qv.max = 1953.125, Qo.avg = Qv.avg = 2^-10
//   room B: V 125,  q0 0.625 -> Qo.max = Qv.max = 3906.25,  Qo.avg = Qv.avg = 2^-9

#include "calc/errorsink.h"
#include "calc/numbertext.h"
#include "panels/averageheatgroup.h"
#include "panels/calculationpanel.h"
#include "panels/designtemperaturegroup.h"
#include "panels/heatingperiodgroup.h"
#include "panels/initialdatapanel.h"
#include "panels/maxloadsgroup.h"
#include "panels/project.h"
#include "panels/reportpanel.h"
#include "panels/roomlistpanel.h"
#include "panels/ventilationgroup.h"
#include "report/cp1251.h"
#include "report/reportfigure.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// The sanitizer build runs the same road with fewer rooms: the engine's code is the same, and a
// hundred thousand rooms under AddressSanitizer take minutes, not seconds.
#ifdef HEATFUEL_LARGE_PROJECT_ROOMS
constexpr int roomCount = HEATFUEL_LARGE_PROJECT_ROOMS;
#else
constexpr int roomCount = 100'000;
#endif
static_assert(roomCount % 2 == 0, "rooms come in pairs of A and B");

class TestLargeProject : public QObject
{
    Q_OBJECT
private slots:
    void manyRoomsComplete()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        Project project;
        project.report()->setOutputDirectory(dir.path());
        project.initialise();

        InitialDataPanel *initial = project.initialData();
        QVERIFY(initial->designTemperatures()->heatingDesignTemperature()->setText(u"-30"_s));
        QVERIFY(initial->designTemperatures()->ventilationDesignTemperature()->setText(u"-30"_s));
        QVERIFY(initial->designTemperatures()->correctionCoefficient()->setText(u"1"_s));
        QVERIFY(initial->heatingPeriod()->heatingMeanTemperature()->setText(u"-5"_s));
        QVERIFY(initial->ventilation()->specificVentilationCharacteristic()->setText(u"0.625"_s));
        QCOMPARE(initial->initialFigures().heatingDays.toText(), u"208"_s);

        project.selectTab(RoomsTab);
        RoomListPanel *rooms = project.rooms();
        QVERIFY(rooms->temperatureField()->setText(u"20"_s));
        QVERIFY(rooms->characteristicField()->setText(u"0.625"_s));
        for (int i = 0; i < roomCount; ++i) {
            QVERIFY(rooms->nameField()->setText(u"Помещение %1"_s.arg(i + 1)));
            QVERIFY(rooms->volumeField()->setText(i % 2 == 0 ? u"62.5"_s : u"125"_s));
            rooms->addRoom();
        }
        QCOMPARE(rooms->roomCount(), roomCount);

        // The room pass.
        project.selectTab(CalculationTab);
        QCOMPARE(rooms->pass()->passRoomCount(), roomCount);
        const ReportInputs report = project.reportInputs();
        QCOMPARE(report.heatingRoomCount, roomCount);
        QCOMPARE(report.ventilationRoomCount, roomCount);
        const RoomLists &lists = rooms->lists();
        for (const TextColumn *list :
             {&lists.names, &lists.heatingMax, &lists.characteristics, &lists.temperatures, &lists.volumes,
              &lists.heatingAverage, &lists.ventilationNames, &lists.ventilationMax,
              &lists.ventilationAverage})
            QCOMPARE(list->size(), roomCount);
        for (const int i : {0, 1, roomCount / 2, roomCount - 2, roomCount - 1}) {
            const bool a = i % 2 == 0;
            QCOMPARE(lists.names.at(i), u"Помещение %1"_s.arg(i + 1));
            QCOMPARE(lists.ventilationNames.at(i), lists.names.at(i));
            QCOMPARE(lists.volumes.at(i), a ? u"62.5"_s : u"125"_s);
            QCOMPARE(lists.heatingMax.at(i), a ? u"1953.125"_s : u"3906.25"_s);
            QCOMPARE(lists.ventilationMax.at(i), lists.heatingMax.at(i));
            QCOMPARE(lists.heatingAverage.at(i), a ? u"0.0009765625"_s : u"0.001953125"_s);
            QCOMPARE(lists.ventilationAverage.at(i), lists.heatingAverage.at(i));
        }
        // (1953.125 + 3906.25) and (2^-10 + 2^-9) per pair of rooms.
        const QString maxTotal = numberText(5859.375 * (roomCount / 2));
        const QString averageTotal = numberText(0.0029296875 * (roomCount / 2));
        QCOMPARE(rooms->heatingMaxTotal(), maxTotal);
        QCOMPARE(rooms->ventilationMaxTotal(), maxTotal);

        // The calculation.
        CalculationPanel *calc = project.calculation();
        calc->calculate();
        QVERIFY2(project.errors()->messages().isEmpty(), qPrintable(project.errors()->messages().value(0)));
        QCOMPARE(calc->maxLoads()->row(MaxLoadsGroup::HeatingRow)->text(), maxTotal);
        QCOMPARE(calc->maxLoads()->row(MaxLoadsGroup::VentilationRow)->text(), maxTotal);
        const AverageHeatGroup *average = calc->averageHeat();
        QCOMPARE(average->field(AverageHeatGroup::HeatingAverageField)->text(), averageTotal);
        QCOMPARE(average->field(AverageHeatGroup::VentilationAverageField)->text(), averageTotal);
        QCOMPARE(average->field(AverageHeatGroup::HeatingAnnualField)->text(),
                 numberText(0.0029296875 * (roomCount / 2) * 24 * 208));

        // The report: one line per room in each of the four blocks, the last room included.
        QSignalSpy written(project.report(), &ReportPanel::reportWritten);
        calc->printNow();
        QCOMPARE(written.size(), 1);
        QFile file(project.report()->reportPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString document = decodeCp1251(file.readAll());
        for (const QString &head : {u":<br>Q<sub>о.макс</sub> = "_s, u":<br>Q<sub>о.ср</sub> = "_s,
                                    u":<br>Q<sub>в.макс</sub> = "_s, u":<br>Q<sub>в.ср</sub> = "_s})
            QCOMPARE(document.count(head), roomCount);
        // Read back from the code page: "×" and "−" stand as references.
        const QString last =
            u">%1. Помещение %1:<br>Q<sub>о.макс</sub> = 0,625 &times; 125 &times; (20 &#8722; "
            u"(&#8722;30)) &times; 1 = 3906\u00A0ккал/ч</p>"_s.arg(roomCount);
        QVERIFY(document.contains(last));
        // The total in Гкал/ч, rounded once from the exact sum.
        QVERIFY(
            document.contains(u"Итого: Q<sub>о.макс</sub> = "_s +
                              ReportFigure::withUnit(5859.375 * (roomCount / 2), ReportUnit::KcalPerHour)));
    }
};

QTEST_GUILESS_MAIN(TestLargeProject)
#include "tst_largeproject.moc"
