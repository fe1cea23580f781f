/*
 * Drives a CalculationPanel through its public calls, using a Fixture that supplies the initial
 * figures and the room summary through lambdas, so a test can change an input and press calculate
 * again. The tests compare the seventeen figure texts (six maximum-load rows, seven average-heat
 * fields, four annual-fuel fields) with worked numbers. They cover the range rules, which refuse a
 * press before anything is computed and leave every figure as it was, and fields typed over, after
 * which only what follows from them is recomputed. Further cases cover the hot-water and
 * ventilation switches, the heat balance, the boiler check line and the delayed report request of
 * PrintGroup, watched with QSignalSpy.
 */
#include "calc/errorsink.h"
#include "panels/annualfuelgroup.h"
#include "panels/averageheatgroup.h"
#include "panels/calculationpanel.h"
#include "panels/fields.h"
#include "panels/maxloadsgroup.h"
#include "panels/printgroup.h"
#include "testsupport.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

using namespace Qt::StringLiterals;

// Registering the pointer-to-member type lets a data table carry a column that names which
// InitialFigures member a row changes; the two BoilerRow registrations do the same for the boiler
// tables.
Q_DECLARE_METATYPE(Value InitialFigures::*)
Q_DECLARE_METATYPE(QList<BoilerRow>)
Q_DECLARE_METATYPE(BoilerRow)

namespace {

using Avg = AverageHeatGroup;
using Max = MaxLoadsGroup;
using Fuel = AnnualFuelGroup;
using InitialFigure = Value InitialFigures::*;

// What the other tabs would offer, held here so a test can change it between calculations.
struct Inputs
{
    // The initial data as the tab shows it after "Ардатов" is applied (n_o = n_hw = 208).
    InitialFigures figures{.summerColdWaterTemperature = 15.0,
                           .seasonalCoefficient = 0.8,
                           .summerHotWaterDays = 142.0,
                           .heatingHotWaterDays = 208.0,
                           .hotWaterHours = 24.0,
                           .dailyHotWaterNorm = 190.0,
                           .hourlyHotWaterNorm = 10.5,
                           .heatingColdWaterTemperature = 5.0,
                           .people = 4.0,
                           .pipeCoefficient = 1.2,
                           .daysOff = 30.0,
                           .heatingDays = 208.0,
                           .ventilationHours = 8.0,
                           .boilerEfficiency = 90.0,
                           .ownNeeds = 2.0,
                           .networkLosses = 0.0,
                           .coldestMonthTemperature = -10.2,
                           .heatingCharacteristic = 0.57};
    // What a room pass hands over; the average totals stay 0 until exampleRoom().
    RoomSummary rooms{.heatingMax = u"619596.288"_s, .ventilationMax = u"108069.12"_s};
};

// Owns one panel together with the inputs it reads, so each test starts from the same initial
// figures and the same room summary.
struct Fixture
{
    // Read by the panel's lambdas each time they are called, so a test changes an input by
    // assigning to it before the next calculate().
    Inputs in;
    // Collects the calculation errors the panel reports; tests count them, read their field keys,
    // or clear() them to drop what an earlier step reported.
    ErrorSink errors;
    // Declared after in and errors, so both are constructed before the panel whose lambdas and
    // error pointer refer to them, and they are destroyed after it.
    std::unique_ptr<CalculationPanel> panel;
    // Counts the room passes the panel runs: a press runs one, while typing over a field must run
    // none.
    int roomPasses = 0;

    // The figures lambda returns a copy of in.figures at call time, so a change made after
    // construction still reaches the next calculation.
    Fixture() : panel(std::make_unique<CalculationPanel>([this] { return in.figures; }, &errors))
    {
        // The room pass stands in for the rooms tab: it records that a pass ran and hands over
        // whatever in.rooms holds at that moment.
        panel->setRoomPass([this] {
            ++roomPasses;
            return in.rooms;
        });
    }

    // The average totals of a room pass over the worked example's one room.
    void exampleRoom()
    {
        // With these averages the worked example's annual figures are 0.2852724576 · 24 · 208 =
        // 1424.0801083392 and 0.049756824 · 8 · (208 − 30) = 70.853717376.
        in.rooms.heatingAverage = 0.2852724576;
        in.rooms.ventilationAverage = 0.049756824;
    }
    // The rooms of a pass with ventilation off.
    void ventilationOff()
    {
        // ventilationOn, the maximum text and the average are all set together, so no ventilation
        // figure of the pass is left non-zero.
        in.rooms.ventilationOn = false;
        in.rooms.ventilationMax = u"0"_s;
        in.rooms.ventilationAverage = 0.0;
    }

    // Row indices follow MaxLoadsGroup's row constants, from the heating row to the gas row.
    TextField *maxRow(int row) const { return panel->maxLoads()->row(row); }
    // Field indices follow AverageHeatGroup's field constants; the overtype table counts them 0 to
    // 6.
    TextField *avg(int field) const { return panel->averageHeat()->field(field); }
    // Field indices follow AnnualFuelGroup's field constants: total heat, heat produced, gas,
    // conventional fuel.
    TextField *fuel(int field) const { return panel->annualFuel()->field(field); }

    // Joins the groups' texts in a fixed order, 6 + 7 + 4 = 17 entries, so whole snapshots can be
    // compared before and after a step.
    QStringList allTexts() const
    {
        // Taken from figures(), the texts as the fields show them, not from what a calculate()
        // call returned.
        const CalculationPanel::Outcome figures = panel->figures();
        return figures.maxLoads + figures.averageHeat + figures.annualFuel;
    }
};

} // namespace

// Each private slot is a test function run by QTest; a slot named X_data fills the rows that
// QFETCH reads in slot X.
class TestCalculationPanel : public QObject
{
    Q_OBJECT
private slots:
    // A fresh panel has its fixed tab number, seventeen fields that all read "0", an empty print
    // message and no calculation yet.
    void startsWithZeroFields()
    {
        Fixture f;
        // The same tab number is what bringToFront() sends with frontRequested.
        QCOMPARE(f.panel->tab(), 4);
        const CalculationPanel::Outcome figures = f.panel->figures();
        QCOMPARE(figures.maxLoads.size(), 6);
        QCOMPARE(figures.averageHeat.size(), 7);
        QCOMPARE(figures.annualFuel.size(), 4);
        // Both the group sizes and the all-zero texts are checked, so a field that starts with
        // another text fails here.
        QCOMPARE(f.allTexts(), QStringList(17, QStringLiteral("0")));
        QCOMPARE(f.panel->printGroup()->message(), QString());
        QVERIFY(!f.panel->hasCalculated());
    }

    // The worked example: one default room, Ардатов, hot water on.
    void workedExample()
    {
        // Max rows 1 and 3 come from the room summary as given; the average fields need
        // exampleRoom() to hold non-zero values.
        Fixture f;
        f.exampleRoom();

        const CalculationPanel::Outcome outcome = f.panel->calculate();

        // One room pass, and the figures of the fields come back with no failure.
        QCOMPARE(f.roomPasses, 1);
        // ok() holds because nothing was reported; the returned texts must equal what the fields
        // show afterwards.
        QVERIFY(outcome.ok());
        QCOMPARE(outcome.maxLoads + outcome.averageHeat + outcome.annualFuel, f.allTexts());

        // The order is heating average, heating annual, ventilation average, ventilation annual,
        // hot water summer, hot water winter, hot water annual.
        QCOMPARE(f.panel->figures().averageHeat,
                 (texts({"0.2852724576", "1424.0801083392", "0.049756824", "70.853717376", "0.001216",
                         "0.0019", "13.628928"})));
        // The annual heat result is the unrounded sum 1424.0801083392 + 70.853717376 + 13.628928 =
        // 1508.5627537152.
        QCOMPARE(f.panel->results()[::Figure::AnnualHeat].value, 1508.5627537152);
        // The fuel is burnt for the heat produced: 1508.5627537152 × 1.02 = 1538.734008789504 Гкал
        // with own needs of 2 %, shown to 15 digits, and the fuels from the field as it shows.
        QCOMPARE(f.panel->figures().annualFuel,
                 (texts({"1508.5627537152", "1538.7340087895", "0.213713056776319", "0.244243493458651"})));
        // Row 2 is k_tp · N · a_hour · (55 − t_cw) = 1.2 · 4 · 10.5 · 50.
        QCOMPARE(f.panel->figures().maxLoads,
                 (texts({"619596.288", "2520", "108069.12", "730185.408", "744789.11616", "103.4429328"})));
        // A calculation on sound inputs leaves the error sink empty.
        QVERIFY(f.errors.messages().isEmpty());

        // A second press on the same inputs must give the same seventeen texts, so no step may
        // read its own earlier output in a way that shifts it.
        const QStringList before = f.allTexts();
        f.panel->calculate();
        QCOMPARE(f.allTexts(), before);
    }

    void maximumLoadsWithHotWaterOff()
    {
        // The switch is set before any press, so the first pass already computes without hot
        // water.
        Fixture f;
        f.panel->setHotWaterOn(false);
        f.panel->calculate();
        // Row 2 is 0, row 4 is 619596.288 + 108069.12 = 727665.408, row 5 is 727665.408 · 1.02 =
        // 742218.71616, and the gas row is 742218.71616 / (8000 · 0.9) = 103.0859328.
        QCOMPARE(f.panel->figures().maxLoads,
                 (texts({"619596.288", "0", "108069.12", "727665.408", "742218.71616", "103.0859328"})));
    }

    // A typed row is read by the formulas below it until a calculation overwrites it; the
    // calculation computes every row before the total that adds them up.
    void typedRowsAreReadUntilOverwritten()
    {
        Fixture f;
        // setText returns false and keeps the old text when the text is not a number, so the
        // ventilation row still reads "0".
        QVERIFY(!f.maxRow(Max::VentilationRow)->setText(QStringLiteral("abc"))); // numbers only
        // With the other rows still "0", the total becomes 0 + 1000 + 0 at once, before any press.
        QVERIFY(f.maxRow(Max::HotWaterRow)->setText(QStringLiteral("1000")));
        QCOMPARE(f.maxRow(Max::TotalRow)->text(), QStringLiteral("1000"));
        f.panel->calculate();
        // The press first writes rows 1 to 3 from the inputs and then sums them, so the typed 1000
        // is gone from the total: 619596.288 + 2520 + 108069.12.
        QCOMPARE(f.maxRow(Max::TotalRow)->text(), QStringLiteral("730185.408"));
        QCOMPARE(f.maxRow(Max::HotWaterRow)->text(), QStringLiteral("2520"));
        QCOMPARE(f.maxRow(Max::VentilationRow)->text(), QStringLiteral("108069.12"));
    }

    void ownNeedsOfZeroLeaveTheTotal()
    {
        // Own needs of 0 % is the lower bound that rangeRules accepts.
        Fixture f;
        f.in.figures.ownNeeds = 0.0;
        f.panel->calculate();
        // Row 5 is row 4 times (1 + (0 + 0) / 100), so the two texts are equal.
        QCOMPARE(f.maxRow(Max::TotalWithOwnNeedsRow)->text(), f.maxRow(Max::TotalRow)->text());
        QCOMPARE(f.maxRow(Max::TotalRow)->text(), QStringLiteral("730185.408"));
    }

    // The hot-water row is linear in the number of people: the third factor is the hourly norm.
    void hotWaterRowUsesTheHourlyNorm_data()
    {
        // Value columns let one row pass the norm as text and another leave it empty.
        QTest::addColumn<Value>("people");
        QTest::addColumn<Value>("hourlyNorm");
        QTest::addColumn<QString>("row");
        QTest::newRow("defaults") << Value(4.0) << Value(10.5) << u"2520"_s;
        QTest::newRow("twice the people") << Value(8.0) << Value(10.5) << u"5040"_s;
        QTest::newRow("other norm") << Value(4.0) << Value(5.0) << u"1200"_s;
        // The expected 25200 is 1.2 · 4 · 105 · 50, ten times the default row.
        QTest::newRow("norm as text") << Value(4.0) << Value("10,5") << u"25200"_s;
        // An empty Value gives a row of "0" and no failure, since the test checks only the row
        // text.
        QTest::newRow("no norm") << Value(4.0) << Value() << u"0"_s;
    }
    // Only people and the hourly norm change; the pipe coefficient 1.2 and the 55 − 5 = 50 degree
    // rise stay as in Inputs.
    void hotWaterRowUsesTheHourlyNorm()
    {
        QFETCH(Value, people);
        QFETCH(Value, hourlyNorm);
        QFETCH(QString, row);
        Fixture f;
        f.in.figures.people = people;
        f.in.figures.hourlyHotWaterNorm = hourlyNorm;
        f.panel->calculate();
        QCOMPARE(f.maxRow(Max::HotWaterRow)->text(), row);
    }

    void typingAnAverageRecomputesItsAnnualAtOnce_data()
    {
        // The field and annualField columns are stored as int, since the group's constants are
        // used as plain indices.
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("annualField");
        QTest::addColumn<QString>("annual");
        // 1 · 24 · 208 = 4992, the heating average times the hours of a day times the heating
        // days.
        QTest::newRow("heating 1") << int(Avg::HeatingAverageField) << u"1"_s << int(Avg::HeatingAnnualField)
                                   << u"4992"_s;
        // The field reads a comma as a decimal point: 1.5 · 4992 = 7488.
        QTest::newRow("heating 1,5") << int(Avg::HeatingAverageField) << u"1,5"_s
                                     << int(Avg::HeatingAnnualField) << u"7488"_s;
        // A letter is refused by setText, so the annual field keeps the 7 written just before and
        // nothing is recomputed.
        QTest::newRow("heating letters refused")
            << int(Avg::HeatingAverageField) << u"x"_s << int(Avg::HeatingAnnualField) << u"7"_s;
        // z_v · (n_o − d_off) = 8 · 178
        QTest::newRow("ventilation 1")
            << int(Avg::VentilationAverageField) << u"1"_s << int(Avg::VentilationAnnualField) << u"1424"_s;
    }
    // Typing into an average field recomputes its annual field and then the whole fuel group, with
    // no press.
    void typingAnAverageRecomputesItsAnnualAtOnce()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(int, annualField);
        QFETCH(QString, annual);
        Fixture f;
        // Writing 7 first makes the refused row visible: an unchanged annual field still reads 7.
        f.avg(annualField)->setText(QStringLiteral("7"));
        f.avg(field)->setText(typed);
        QCOMPARE(f.avg(annualField)->text(), annual);
        // The total annual heat follows the annual figures as they show, and the fuel follows it.
        double total = 0;
        // The total is rebuilt from the annual fields as they show, including the 7s the test
        // wrote, so it checks that the fuel group reads shown texts.
        for (int a : {Avg::HeatingAnnualField, Avg::VentilationAnnualField, Avg::HotWaterAnnualField})
            total += readNumber(f.avg(a)->text());
        QCOMPARE(f.fuel(Fuel::TotalHeatField)->text(), numberText(total));
        // The gas is burnt for the heat produced, with own needs of 2 %.
        const double produced = readNumber(numberText(total + total * 2.0 / 100));
        QCOMPARE(f.fuel(Fuel::HeatProducedField)->text(), numberText(produced));
        // Gas is the heat produced over 8000 times the efficiency of 90 % as a fraction.
        QCOMPARE(f.fuel(Fuel::GasField)->text(), numberText(produced / (8000 * (90.0 / 100))));
        // A valid typed number reports nothing.
        QVERIFY(f.errors.messages().isEmpty());
    }

    // A pass writes the averages even when the fields hold them already, and the annual figures
    // must still follow a changed heating period, working hours or efficiency.
    void everyPassRunsTheEvaluators_data()
    {
        // Each row names one InitialFigures member to change between two presses and the value to
        // give it.
        QTest::addColumn<InitialFigure>("figure");
        QTest::addColumn<double>("value");
        QTest::addColumn<QStringList>("expected"); // heating annual, ventilation annual, gas
        // With 171 heating days the heating annual is 0.2852724576 · 24 · 171 and the ventilation
        // annual 0.049756824 · 8 · (171 − 30); the empty gas entry means only a change of the gas
        // figure is checked.
        QTest::newRow("heating days") << &InitialFigures::heatingDays << 171.0
                                      << QStringList{numberText(0.2852724576 * 24 * 171),
                                                     numberText(0.049756824 * (8 * (171.0 - 30))), QString()};
        // Only the ventilation annual moves: 0.049756824 · 16 · 178; the heating annual stays at
        // its worked value.
        QTest::newRow("ventilation hours")
            << &InitialFigures::ventilationHours << 16.0
            << QStringList{u"1424.0801083392"_s, numberText(0.049756824 * (16 * (208.0 - 30))), QString()};
        // The annual figures stay; gas becomes 1538.7340087895 / (8000 · 0.8), computed from the
        // shown heat produced.
        QTest::newRow("efficiency") << &InitialFigures::boilerEfficiency << 80.0
                                    << QStringList{u"1424.0801083392"_s, u"70.853717376"_s,
                                                   numberText(1538.7340087895 / (8000 * (80.0 / 100)))};
    }
    // The first press fills the averages; the second writes the same average texts, so the annual
    // figures can be right only if each pass recomputes them itself.
    void everyPassRunsTheEvaluators()
    {
        QFETCH(InitialFigure, figure);
        QFETCH(double, value);
        QFETCH(QStringList, expected);
        Fixture f;
        f.exampleRoom();
        f.panel->calculate();
        // Kept for the rows whose gas figure is not given exactly, where only a change is checked.
        const QString gasBefore = f.fuel(Fuel::GasField)->text();

        // Assigns through the pointer to member taken from the data row, so the same body serves
        // every figure.
        f.in.figures.*figure = value;
        f.panel->calculate();

        // The average text is unchanged by the second press, showing that the annual figure moved
        // because of the input alone.
        QCOMPARE(f.avg(Avg::HeatingAverageField)->text(), QStringLiteral("0.2852724576"));
        QCOMPARE(f.avg(Avg::HeatingAnnualField)->text(), expected.at(0));
        QCOMPARE(f.avg(Avg::VentilationAnnualField)->text(), expected.at(1));
        if (!expected.at(2).isEmpty()) {
            QCOMPARE(f.fuel(Fuel::TotalHeatField)->text(), QStringLiteral("1508.5627537152"));
            QCOMPARE(f.fuel(Fuel::GasField)->text(), expected.at(2));
            // The conventional fuel uses 7000 instead of 8000 with the same efficiency of 80 %.
            QCOMPARE(f.fuel(Fuel::ConventionalFuelField)->text(),
                     numberText(1538.7340087895 / (7000 * (80.0 / 100))));
        } else {
            // Fewer heating days give a smaller annual total, so the gas text must differ from the
            // first press.
            QVERIFY(f.fuel(Fuel::GasField)->text() != gasBefore);
        }
    }

    void hotWaterOffZeroesItsFields()
    {
        Fixture f;
        f.exampleRoom();
        f.panel->calculate();
        // 0.0019 · 24 · 208 + 0.001216 · 24 · 142 = 9.4848 + 4.144128 = 13.628928.
        QCOMPARE(f.avg(Avg::HotWaterAnnualField)->text(), QStringLiteral("13.628928"));

        // Switching off empties the three hot-water average fields at once, without a press.
        f.panel->setHotWaterOn(false);
        QCOMPARE(f.avg(Avg::HotWaterSummerField)->text(), QStringLiteral("0"));
        QCOMPARE(f.avg(Avg::HotWaterWinterField)->text(), QStringLiteral("0"));
        QCOMPARE(f.avg(Avg::HotWaterAnnualField)->text(), QStringLiteral("0"));
        QCOMPARE(f.maxRow(Max::HotWaterRow)->text(), QStringLiteral("2520")); // until the next pass

        f.panel->calculate();
        for (int field : {Avg::HotWaterSummerField, Avg::HotWaterWinterField, Avg::HotWaterAnnualField})
            QCOMPARE(f.avg(field)->text(), QStringLiteral("0"));
        // The press recomputes row 2 as 0, and the total follows: 619596.288 + 108069.12 =
        // 727665.408.
        QCOMPARE(f.maxRow(Max::HotWaterRow)->text(), QStringLiteral("0"));
        QCOMPARE(f.maxRow(Max::TotalRow)->text(), QStringLiteral("727665.408"));
        // The total annual heat is the heating and ventilation annual figures plus the hot-water
        // annual of 0.
        QCOMPARE(f.fuel(Fuel::TotalHeatField)->text(), numberText(1424.0801083392 + 70.853717376 + 0.0));

        // Switching back on and pressing restores the worked example's hot-water figures, so
        // nothing stays zeroed once the switch is on.
        f.panel->setHotWaterOn(true);
        f.panel->calculate();
        QCOMPARE(f.avg(Avg::HotWaterAnnualField)->text(), QStringLiteral("13.628928"));
        QCOMPARE(f.maxRow(Max::HotWaterRow)->text(), QStringLiteral("2520"));
    }

    void ventilationOffAfterARoomPass()
    {
        // The first press gives the ventilation annual 0.049756824 · 8 · 178 = 70.853717376.
        Fixture f;
        f.exampleRoom();
        f.panel->calculate();
        QCOMPARE(f.avg(Avg::VentilationAnnualField)->text(), QStringLiteral("70.853717376"));

        // Were the average's change reaction to run, 0 · (1e308 · 178) would overflow and report.
        // The rooms now offer "0" as their ventilation totals.
        f.ventilationOff();
        f.panel->calculate();
        // The pass writes "0" into the average, and the annual is recomputed from it as 0.
        QCOMPARE(f.avg(Avg::VentilationAverageField)->text(), QStringLiteral("0"));
        QCOMPARE(f.avg(Avg::VentilationAnnualField)->text(), QStringLiteral("0"));
        QCOMPARE(f.maxRow(Max::VentilationRow)->text(), QStringLiteral("0"));
        // 619596.288 + 2520 + 0 = 622116.288.
        QCOMPARE(f.maxRow(Max::TotalRow)->text(), QStringLiteral("622116.288")); // rows 1 + 2
        // The total annual heat drops the ventilation annual of 70.853717376 and keeps the other
        // two.
        QCOMPARE(f.fuel(Fuel::TotalHeatField)->text(), numberText(1424.0801083392 + 0.0 + 13.628928));
    }

    void zeroEfficiencyKeepsTheFuelFigures()
    {
        Fixture f;
        f.exampleRoom();
        f.panel->calculate();
        // The snapshot of a sound press is what a refused press must leave in place.
        const QStringList before = f.allTexts();

        // An efficiency of 0 is just outside the range that rangeRules checks (above 0 and up to
        // 100).
        f.in.figures.boilerEfficiency = 0.0;
        f.panel->calculate();

        // Refused before computing, naming the field; every figure stays as it was.
        QCOMPARE(f.errors.errors().size(), 1);
        // The error carries the input's key, not the name of the C++ member.
        QCOMPARE(f.errors.errors().at(0).field(), u"boiler_efficiency"_s);
        // hasFailed() reports the last press as failed even though the fields still show the
        // earlier figures.
        QVERIFY(f.panel->hasFailed());
        QCOMPARE(f.allTexts(), before);
    }

    void zeroHotWaterHoursIsACalculationError()
    {
        Fixture f;
        // The first press fills the hot-water fields, so the refused second press can be seen to
        // leave them alone.
        f.exampleRoom();
        f.panel->calculate();
        // Zero hours is just below the range rangeRules accepts (above 0, up to 24).
        f.in.figures.hotWaterHours = 0.0;
        f.panel->calculate();
        // The winter load would divide by the hours: refused before computing.
        QCOMPARE(f.errors.errors().size(), 1);
        QCOMPARE(f.errors.errors().at(0).field(), u"hw_hours_per_day"_s);
        // Both hot-water fields still hold the first press's figures, so nothing was written
        // before the refusal.
        QCOMPARE(f.avg(Avg::HotWaterWinterField)->text(), QStringLiteral("0.0019"));
        QCOMPARE(f.avg(Avg::HotWaterSummerField)->text(), QStringLiteral("0.001216"));
    }

    void coldWaterAtFiftyFiveIsRefused()
    {
        Fixture f;
        // 55 is the upper bound, not accepted; 54.999 passes in rangeRules.
        f.in.figures.heatingColdWaterTemperature = 55.0;
        // Typing into the summer field before the press may recompute other figures, so the errors
        // are cleared just after to count only the press's own.
        f.avg(Avg::HotWaterSummerField)->setText(QStringLiteral("0.5"));
        f.errors.clear();
        f.panel->calculate();
        // Exactly one error, even though the inputs feed more than one formula.
        QCOMPARE(f.errors.errors().size(), 1); // refused before computing
        QCOMPARE(f.errors.errors().at(0).field(), u"cold_water_temp_heating"_s);
        // The typed 0.5 survives and the winter field stays at its initial "0", showing that no
        // hot-water figure was written.
        QCOMPARE(f.avg(Avg::HotWaterSummerField)->text(), QStringLiteral("0.5"));
        QCOMPARE(f.avg(Avg::HotWaterWinterField)->text(), QStringLiteral("0"));
    }

    // Each range rule of the initial data at its boundary (accepted) and just past it (refused
    // before computing, as a failure naming the field, every figure left as it was).
    void rangeRules_data()
    {
        // Each row gives a value that must pass, a value that must be refused, and the key the
        // refusal must name.
        QTest::addColumn<InitialFigure>("figure");
        QTest::addColumn<double>("accepted");
        QTest::addColumn<double>("refused");
        QTest::addColumn<QString>("key");
        const struct
        {
            const char *row;
            InitialFigure figure;
            double accepted, refused;
            const char *key;
        } rules[] = {
            {"efficiency at 100", &InitialFigures::boilerEfficiency, 100, 100.001, "boiler_efficiency"},
            {"efficiency above 0", &InitialFigures::boilerEfficiency, 0.001, 0, "boiler_efficiency"},
            {"own needs at 0", &InitialFigures::ownNeeds, 0, -0.001, "own_needs"},
            {"own needs below 100", &InitialFigures::ownNeeds, 99.999, 100, "own_needs"},
            {"network losses at 0", &InitialFigures::networkLosses, 0, -0.001, "network_losses"},
            {"network losses below 100", &InitialFigures::networkLosses, 99.999, 100, "network_losses"},
            {"heating days at 366", &InitialFigures::heatingDays, 366, 366.5, "heating_days"},
            {"hot-water hours at 24", &InitialFigures::hotWaterHours, 24, 24.001, "hw_hours_per_day"},
            {"hot-water hours above 0", &InitialFigures::hotWaterHours, 0.5, 0, "hw_hours_per_day"},
            {"ventilation hours at 24", &InitialFigures::ventilationHours, 24, 24.001, "vent_hours_per_day"},
            {"ventilation hours at 0", &InitialFigures::ventilationHours, 0, -0.001, "vent_hours_per_day"},
            // With the summer's 142 days, the year's 365 days of hot water.
            {"winter and summer hot-water days at 365", &InitialFigures::heatingHotWaterDays, 223, 224, "hw_days_summer"},
            {"winter hot-water days at 0", &InitialFigures::heatingHotWaterDays, 0, -1, "hw_days_heating"},
            {"summer hot-water days at 365 with the winter's", &InitialFigures::summerHotWaterDays, 157, 158, "hw_days_summer"},
            {"days off at the heating days", &InitialFigures::daysOff, 208, 209, "vent_days_off"},
            {"days off at 0", &InitialFigures::daysOff, 0, -1, "vent_days_off"},
            {"cold water in winter below 55", &InitialFigures::heatingColdWaterTemperature, 54.999, 55, "cold_water_temp_heating"},
            {"cold water in summer below 55", &InitialFigures::summerColdWaterTemperature, 54.999, 55, "cold_water_temp_summer"},
            {"people at 0", &InitialFigures::people, 0, -1, "people"},
            {"daily norm at 0", &InitialFigures::dailyHotWaterNorm, 0, -0.5, "hw_daily_norm"},
            {"hourly norm at 0", &InitialFigures::hourlyHotWaterNorm, 0, -0.5, "hw_hourly_norm"},
        };
        // Each rule becomes one data row named by its row text, with the key converted from
        // Latin-1.
        for (const auto &r : rules)
            QTest::newRow(r.row) << r.figure << r.accepted << r.refused << QString::fromLatin1(r.key);
    }
    void rangeRules()
    {
        QFETCH(InitialFigure, figure);
        QFETCH(double, accepted);
        QFETCH(double, refused);
        QFETCH(QString, key);
        Fixture f;
        f.exampleRoom();
        // Shared by both steps, so the accepted and refused values go to the same member.
        const auto set = [&f, figure](double value) { f.in.figures.*figure = value; };
        set(accepted);
        f.panel->calculate();
        // On failure the first message is printed, so the failing rule is seen without a debugger.
        QVERIFY2(f.errors.errors().isEmpty(), qPrintable(f.errors.messages().value(0)));
        QVERIFY(!f.panel->hasFailed());
        // The snapshot taken after the accepted press is what the refused press must leave
        // untouched.
        const QStringList before = f.allTexts();

        set(refused);
        f.panel->calculate();
        QCOMPARE(f.errors.errors().size(), 1);
        const CalculationError error = f.errors.errors().at(0);
        QCOMPARE(error.field(), key);
        // -1 marks an error of the initial data, not of a room.
        QCOMPARE(error.room, -1);
        // The message begins with the out-of-range phrase and then quotes the refused value as
        // numberText writes it.
        QVERIFY2(error.message().startsWith(u"значение вне допустимых пределов: "_s),
                 qPrintable(error.message()));
        QVERIFY2(error.message().contains(numberText(refused)), qPrintable(error.message()));
        QVERIFY(f.panel->hasFailed());
        // A refusal changes no field, not even the ones that do not depend on the refused figure.
        QCOMPARE(f.allTexts(), before);
    }

    // A supply that is switched off is not checked: its rules cannot make the calculation fail.
    void rulesOfSwitchedOffSupplies()
    {
        Fixture f;
        // Both supplies are switched off before the press, so their rules are not checked.
        f.panel->setHotWaterOn(false);
        f.ventilationOff();
        // Both values are outside their ranges (cold water below 55, ventilation hours at most
        // 24), yet no error may be reported.
        f.in.figures.heatingColdWaterTemperature = 60.0;  // cold water
        f.in.figures.ventilationHours = 25.0; // ventilation hours
        f.panel->calculate();
        QVERIFY2(f.errors.errors().isEmpty(), qPrintable(f.errors.messages().value(0)));
    }

    // The annual hot water is the daily heat times the days, whatever the operating mode.
    void hotWaterHoursSpreadTheDailyHeat_data()
    {
        QTest::addColumn<double>("hours");
        QTest::addColumn<QString>("winter");
        QTest::addColumn<QString>("summer");
        QTest::addColumn<double>("annual");
        // Per day, 0.0019 · 24 = 0.0456 in winter and 0.001216 · 24 = 0.029184 in summer; the
        // annual is 0.0456 · 208 + 0.029184 · 142 = 13.628928.
        QTest::newRow("24 h") << 24.0 << u"0.0019"_s << u"0.001216"_s << 13.628928;
        // Half the hours double the hourly figures, so the daily heat and the annual stay the
        // same.
        QTest::newRow("12 h") << 12.0 << u"0.0038"_s << u"0.002432"_s << 13.628928;
        QTest::newRow("8 h") << 8.0 << u"0.0057"_s << u"0.003648"_s << 13.628928;
    }
    void hotWaterHoursSpreadTheDailyHeat()
    {
        QFETCH(double, hours);
        QFETCH(QString, winter);
        QFETCH(QString, summer);
        QFETCH(double, annual);
        Fixture f;
        f.in.figures.hotWaterHours = hours;
        f.panel->calculate();
        QCOMPARE(f.avg(Avg::HotWaterWinterField)->text(), winter);
        QCOMPARE(f.avg(Avg::HotWaterSummerField)->text(), summer);
        // The annual is compared within 1e-12, since the rows reach it by different
        // multiplications.
        QVERIFY(qAbs(readNumber(f.avg(Avg::HotWaterAnnualField)->text()) - annual) < 1e-12);
    }

    // Every result field typed over, on the worked example's figures, with every input changed since
    // the press (so a figure computed that should not be would show) and with the efficiency at 0
    // (so a failure ends what follows it): what follows the typed field is computed, nothing
    // else, with no room pass, and the failures are those of the figures that failed.
    void overtypeComputesWhatFollowsFromTheField_data()
    {
        // With inputs 1 only the efficiency is 0, so the gas figures fail and what follows them is
        // not computed.
        QTest::addColumn<int>("inputs"); // 0 every input changed, 1 no efficiency
        QTest::addColumn<int>("group");  // 0 maximum loads, 1 average heat, 2 annual loads
        QTest::addColumn<int>("index");
        // The seventeen texts in allTexts order: six max rows, seven averages, four fuels.
        QTest::addColumn<QStringList>("expected"); // the seventeen fields after the overtype
        QTest::addColumn<QStringList>("failed");
        const struct
        {
            const char *name;
            int inputs, group, index;
            std::initializer_list<const char *> expected, failed;
        } cases[] = {
            {"max heating", 0, 0, 0, {"1234.5678901234", "2520", "108069.12", "111823.687890123", "116855.753845179", "17.1846696831146", "0.2852724576", "1424.0801083392", "0.049756824", "70.853717376", "0.001216", "0.0019", "13.628928", "1508.5627537152", "1538.7340087895", "0.213713056776319", "0.244243493458651"}, {}},
            {"max hot water", 0, 0, 1, {"619596.288", "1234.5678901234", "108069.12", "728899.975890123", "761700.474805179", "112.014775706644", "0.2852724576", "1424.0801083392", "0.049756824", "70.853717376", "0.001216", "0.0019", "13.628928", "1508.5627537152", "1538.7340087895", "0.213713056776319", "0.244243493458651"}, {}},
            {"max ventilation", 0, 0, 2, {"619596.288", "2520", "1234.5678901234", "623350.855890123", "651401.644405179", "95.7943594713498", "0.2852724576", "1424.0801083392", "0.049756824", "70.853717376", "0.001216", "0.0019", "13.628928", "1508.5627537152", "1538.7340087895", "0.213713056776319", "0.244243493458651"}, {}},
            {"max total", 0, 0, 3, {"619596.288", "2520", "108069.12", "1234.5678901234", "1290.12344517895", "0.189724036055728", "0.2852724576", "1424.0801083392", "0.049756824", "70.853717376", "0.001216", "0.0019", "13.628928", "1508.5627537152", "1538.7340087895", "0.213713056776319", "0.244243493458651"}, {}},
            {"max with own needs", 0, 0, 4, {"619596.288", "2520", "108069.12", "730185.408", "1234.5678901234", "0.181554101488735", "0.2852724576", "1424.0801083392", "0.049756824", "70.853717376", "0.001216", "0.0019", "13.628928", "1508.5627537152", "1538.7340087895", "0.213713056776319", "0.244243493458651"}, {}},
            {"max gas", 0, 0, 5, {"619596.288", "2520", "108069.12", "730185.408", "744789.11616", "1234.5678901234", "0.2852724576", "1424.0801083392", "0.049756824", "70.853717376", "0.001216", "0.0019", "13.628928", "1508.5627537152", "1538.7340087895", "0.213713056776319", "0.244243493458651"}, {}},
            {"heating average", 0, 1, 0, {"619596.288", "2520", "108069.12", "730185.408", "744789.11616", "103.4429328", "1234.5678901234", "5629629.5789627", "0.049756824", "70.853717376", "0.001216", "0.0019", "13.628928", "5629714.06160808", "5883051.19438044", "865.154587408888", "988.748099895872"}, {}},
            {"heating annual", 0, 1, 1, {"619596.288", "2520", "108069.12", "730185.408", "744789.11616", "103.4429328", "0.2852724576", "1234.5678901234", "0.049756824", "70.853717376", "0.001216", "0.0019", "13.628928", "1319.0505354994", "1378.40780959687", "0.202707030823069", "0.231665178083508"}, {}},
            {"ventilation average", 0, 1, 2, {"619596.288", "2520", "108069.12", "730185.408", "744789.11616", "103.4429328", "0.2852724576", "1424.0801083392", "1234.5678901234", "2098765.41320978", "0.001216", "0.0019", "13.628928", "2100203.12224612", "2194712.2627472", "322.751803345176", "368.859203823059"}, {}},
            {"ventilation annual", 0, 1, 3, {"619596.288", "2520", "108069.12", "730185.408", "744789.11616", "103.4429328", "0.2852724576", "1424.0801083392", "0.049756824", "1234.5678901234", "0.001216", "0.0019", "13.628928", "2672.2769264626", "2792.52938815342", "0.41066608649315", "0.469332670277886"}, {}},
            {"hot water summer", 0, 1, 4, {"619596.288", "2520", "108069.12", "730185.408", "744789.11616", "103.4429328", "0.2852724576", "1424.0801083392", "0.049756824", "70.853717376", "1234.5678901234", "0.0019", "4207416.85434055", "4208911.78816627", "4398312.81863375", "646.81070862261", "739.21223842584"}, {}},
            {"hot water winter", 0, 1, 5, {"619596.288", "2520", "108069.12", "730185.408", "744789.11616", "103.4429328", "0.2852724576", "1424.0801083392", "0.049756824", "70.853717376", "0.001216", "1234.5678901234", "6162967.05162401", "6164461.98544973", "6441862.77479497", "947.33276099926", "1082.66601257058"}, {}},
            {"hot water annual", 0, 1, 6, {"619596.288", "2520", "108069.12", "730185.408", "744789.11616", "103.4429328", "0.2852724576", "1424.0801083392", "0.049756824", "70.853717376", "0.001216", "0.0019", "1234.5678901234", "2729.5017158386", "2852.32929305134", "0.419460190154609", "0.47938307446241"}, {}},
            {"annual total heat", 0, 2, 0, {"619596.288", "2520", "108069.12", "730185.408", "744789.11616", "103.4429328", "0.2852724576", "1424.0801083392", "0.049756824", "70.853717376", "0.001216", "0.0019", "13.628928", "1234.5678901234", "1290.12344517895", "0.189724036055728", "0.216827469777975"}, {}},
            {"annual heat produced", 0, 2, 1, {"619596.288", "2520", "108069.12", "730185.408", "744789.11616", "103.4429328", "0.2852724576", "1424.0801083392", "0.049756824", "70.853717376", "0.001216", "0.0019", "13.628928", "1508.5627537152", "1234.5678901234", "0.181554101488735", "0.207490401701412"}, {}},
            {"annual gas", 0, 2, 2, {"619596.288", "2520", "108069.12", "730185.408", "744789.11616", "103.4429328", "0.2852724576", "1424.0801083392", "0.049756824", "70.853717376", "0.001216", "0.0019", "13.628928", "1508.5627537152", "1538.7340087895", "1234.5678901234", "0.258610757779748"}, {}},
            {"annual conventional fuel", 0, 2, 3, {"619596.288", "2520", "108069.12", "730185.408", "744789.11616", "103.4429328", "0.2852724576", "1424.0801083392", "0.049756824", "70.853717376", "0.001216", "0.0019", "13.628928", "1508.5627537152", "1538.7340087895", "0.213713056776319", "1234.5678901234"}, {}},
            {"max heating", 1, 0, 0, {"1234.5678901234", "2520", "108069.12", "111823.687890123", "114060.161647925", "103.4429328", "0.2852724576", "1424.0801083392", "0.049756824", "70.853717376", "0.001216", "0.0019", "13.628928", "1508.5627537152", "1538.7340087895", "0.213713056776319", "0.244243493458651"}, {"max_hourly.gas"}},
            {"max hot water", 1, 0, 1, {"619596.288", "1234.5678901234", "108069.12", "728899.975890123", "743477.975407926", "103.4429328", "0.2852724576", "1424.0801083392", "0.049756824", "70.853717376", "0.001216", "0.0019", "13.628928", "1508.5627537152", "1538.7340087895", "0.213713056776319", "0.244243493458651"}, {"max_hourly.gas"}},
            {"max ventilation", 1, 0, 2, {"619596.288", "2520", "1234.5678901234", "623350.855890123", "635817.873007925", "103.4429328", "0.2852724576", "1424.0801083392", "0.049756824", "70.853717376", "0.001216", "0.0019", "13.628928", "1508.5627537152", "1538.7340087895", "0.213713056776319", "0.244243493458651"}, {"max_hourly.gas"}},
            {"max total", 1, 0, 3, {"619596.288", "2520", "108069.12", "1234.5678901234", "1259.25924792587", "103.4429328", "0.2852724576", "1424.0801083392", "0.049756824", "70.853717376", "0.001216", "0.0019", "13.628928", "1508.5627537152", "1538.7340087895", "0.213713056776319", "0.244243493458651"}, {"max_hourly.gas"}},
            {"max with own needs", 1, 0, 4, {"619596.288", "2520", "108069.12", "730185.408", "1234.5678901234", "103.4429328", "0.2852724576", "1424.0801083392", "0.049756824", "70.853717376", "0.001216", "0.0019", "13.628928", "1508.5627537152", "1538.7340087895", "0.213713056776319", "0.244243493458651"}, {"max_hourly.gas"}},
            {"max gas", 1, 0, 5, {"619596.288", "2520", "108069.12", "730185.408", "744789.11616", "1234.5678901234", "0.2852724576", "1424.0801083392", "0.049756824", "70.853717376", "0.001216", "0.0019", "13.628928", "1508.5627537152", "1538.7340087895", "0.213713056776319", "0.244243493458651"}, {}},
            {"heating average", 1, 1, 0, {"619596.288", "2520", "108069.12", "730185.408", "744789.11616", "103.4429328", "1234.5678901234", "6162962.90749601", "0.049756824", "70.853717376", "0.001216", "0.0019", "13.628928", "6163047.39014139", "6286308.33794422", "0.213713056776319", "0.244243493458651"}, {"annual.gas"}},
            {"heating annual", 1, 1, 1, {"619596.288", "2520", "108069.12", "730185.408", "744789.11616", "103.4429328", "0.2852724576", "1234.5678901234", "0.049756824", "70.853717376", "0.001216", "0.0019", "13.628928", "1319.0505354994", "1345.43154620939", "0.213713056776319", "0.244243493458651"}, {"annual.gas"}},
            {"ventilation average", 1, 1, 2, {"619596.288", "2520", "108069.12", "730185.408", "744789.11616", "103.4429328", "0.2852724576", "1424.0801083392", "1234.5678901234", "1758024.67553572", "0.001216", "0.0019", "13.628928", "1759462.38457206", "1794651.6322635", "0.213713056776319", "0.244243493458651"}, {"annual.gas"}},
            {"ventilation annual", 1, 1, 3, {"619596.288", "2520", "108069.12", "730185.408", "744789.11616", "103.4429328", "0.2852724576", "1424.0801083392", "0.049756824", "1234.5678901234", "0.001216", "0.0019", "13.628928", "2672.2769264626", "2725.72246499185", "0.213713056776319", "0.244243493458651"}, {"annual.gas"}},
            {"hot water summer", 1, 1, 4, {"619596.288", "2520", "108069.12", "730185.408", "744789.11616", "103.4429328", "0.2852724576", "1424.0801083392", "0.049756824", "70.853717376", "1234.5678901234", "0.0019", "4207416.85434055", "4208911.78816627", "4293090.0239296", "0.213713056776319", "0.244243493458651"}, {"annual.gas"}},
            {"hot water winter", 1, 1, 5, {"619596.288", "2520", "108069.12", "730185.408", "744789.11616", "103.4429328", "0.2852724576", "1424.0801083392", "0.049756824", "70.853717376", "0.001216", "1234.5678901234", "6162967.05162401", "6164461.98544973", "6287751.22515872", "0.213713056776319", "0.244243493458651"}, {"annual.gas"}},
            {"hot water annual", 1, 1, 6, {"619596.288", "2520", "108069.12", "730185.408", "744789.11616", "103.4429328", "0.2852724576", "1424.0801083392", "0.049756824", "70.853717376", "0.001216", "0.0019", "1234.5678901234", "2729.5017158386", "2784.09175015537", "0.213713056776319", "0.244243493458651"}, {"annual.gas"}},
            {"annual total heat", 1, 2, 0, {"619596.288", "2520", "108069.12", "730185.408", "744789.11616", "103.4429328", "0.2852724576", "1424.0801083392", "0.049756824", "70.853717376", "0.001216", "0.0019", "13.628928", "1234.5678901234", "1259.25924792587", "0.213713056776319", "0.244243493458651"}, {"annual.gas"}},
            {"annual heat produced", 1, 2, 1, {"619596.288", "2520", "108069.12", "730185.408", "744789.11616", "103.4429328", "0.2852724576", "1424.0801083392", "0.049756824", "70.853717376", "0.001216", "0.0019", "13.628928", "1508.5627537152", "1234.5678901234", "0.213713056776319", "0.244243493458651"}, {"annual.gas"}},
            {"annual gas", 1, 2, 2, {"619596.288", "2520", "108069.12", "730185.408", "744789.11616", "103.4429328", "0.2852724576", "1424.0801083392", "0.049756824", "70.853717376", "0.001216", "0.0019", "13.628928", "1508.5627537152", "1538.7340087895", "1234.5678901234", "0.244243493458651"}, {"annual.conventional_fuel"}},
            {"annual conventional fuel", 1, 2, 3, {"619596.288", "2520", "108069.12", "730185.408", "744789.11616", "103.4429328", "0.2852724576", "1424.0801083392", "0.049756824", "70.853717376", "0.001216", "0.0019", "13.628928", "1508.5627537152", "1538.7340087895", "0.213713056776319", "1234.5678901234"}, {}},
        };
        // Each row name gets the case name plus which inputs were in force, so the two halves stay
        // apart in the output.
        for (const auto &c : cases)
            QTest::addRow("%s, %s", c.name, c.inputs == 0 ? "inputs changed" : "no efficiency")
                << c.inputs << c.group << c.index << texts(c.expected) << texts(c.failed);
    }
    void overtypeComputesWhatFollowsFromTheField()
    {
        QFETCH(int, inputs);
        QFETCH(int, group);
        QFETCH(int, index);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, failed);
        Fixture f;
        f.exampleRoom();
        // The press fills every field, and in both halves it runs the only room pass of the test.
        QVERIFY(f.panel->calculate().ok());
        if (inputs == 0) {
            // Every input the formulas read is changed after the press, so any figure recomputed
            // that should not be shows a new value.
            f.in.figures.heatingDays = 190.0;
            f.in.figures.ventilationHours = 10.0;
            f.in.figures.daysOff = 20.0;
            f.in.figures.boilerEfficiency = 85.0;
            f.in.figures.ownNeeds = 3.0;
            f.in.figures.networkLosses = 1.5;
            f.in.figures.people = 6.0;
            f.in.figures.hourlyHotWaterNorm = 9.0;
            f.in.figures.pipeCoefficient = 1.1;
            f.in.figures.heatingColdWaterTemperature = 7.0;
            f.in.rooms.heatingMax = u"500000"_s;
            f.in.rooms.ventilationMax = u"90000"_s;
            f.in.rooms.heatingAverage = 0.31;
            f.in.rooms.ventilationAverage = 0.061;
        } else {
            // Only the efficiency changes, so the failures come from the gas figures alone.
            f.in.figures.boilerEfficiency = 0.0;
        }
        // Cleared so that only the overtype's failures are counted.
        f.errors.clear();
        // Counts how many times the sink emits failed, to check that one overtype shows its
        // failures once.
        QSignalSpy shown(&f.errors, &ErrorSink::failed);
        // group selects which accessor the index goes to: 0 max rows, 1 averages, 2 fuels.
        TextField *field = group == 0 ? f.maxRow(index) : group == 1 ? f.avg(index) : f.fuel(index);

        // As the window types it: the text, then the mark.
        QVERIFY(field->setText(u"1234.5678901234"_s));
        // The mark comes after the text, so setText's own reaction runs first and setTypedOver
        // then computes what follows.
        f.panel->setTypedOver(field);

        QCOMPARE(f.allTexts(), expected);
        QStringList reported;
        for (const CalculationError &error : f.errors.errors())
            reported.append(error.field());
        // Compared in order, so the failing figures must be reported in the same order as in the
        // table.
        QCOMPARE(reported, failed);
        QCOMPARE(shown.size(), failed.isEmpty() ? 0 : 1); // one change, shown once
        QCOMPARE(f.roomPasses, 1); // the press's only
        QVERIFY(f.panel->isTypedOver(field));
        // After an overtype the panel counts as neither out of date nor failed, even when a
        // formula failed.
        QVERIFY(!f.panel->isOutOfDate());
        QVERIFY(!f.panel->hasFailed());

        // Calling the calculation for the field again computes the same figures.
        const CalculationPanel::Outcome again = f.panel->recalculateAfter(field);
        QCOMPARE(again.maxLoads + again.averageHeat + again.annualFuel, expected);
        QCOMPARE(again.failures.size(), failed.size());
    }

    // A field typed over keeps what the user typed until the next press, whatever is typed after it;
    // what is made from it keeps following it, and the press computes every field again.
    void fieldsTypedOverKeepTheirTexts()
    {
        Fixture f;
        f.exampleRoom();
        f.panel->calculate();
        const QStringList pressed = f.allTexts();
        // Types a text the way the window does and marks the field, as in the overtype test.
        const auto type = [&f](TextField *field, const QString &text) {
            QVERIFY(field->setText(text));
            f.panel->setTypedOver(field);
        };

        type(f.maxRow(Max::TotalWithOwnNeedsRow), u"800000"_s);
        // 800000 / (8000 · 0.9) = 111.111...
        QCOMPARE(f.maxRow(Max::GasRow)->text(), numberText(800000 / (8000 * 0.9)));
        // The total is recomputed from the typed heating row, but row 5 is typed over and stays
        // 800000.
        type(f.maxRow(Max::HeatingRow), u"600000"_s);
        QCOMPARE(f.maxRow(Max::TotalRow)->text(), u"710589.12"_s); // 600000 + 2520 + 108069.12
        QCOMPARE(f.maxRow(Max::TotalWithOwnNeedsRow)->text(), u"800000"_s);
        QCOMPARE(f.maxRow(Max::GasRow)->text(), numberText(800000 / (8000 * 0.9)));

        // The heat produced follows: 1000 · 1.02 = 1020.
        type(f.fuel(Fuel::TotalHeatField), u"1000"_s);
        QCOMPARE(f.fuel(Fuel::HeatProducedField)->text(), u"1020"_s);
        // The heating annual becomes 1 · 24 · 208 = 4992, but the typed total heat does not follow
        // it.
        type(f.avg(Avg::HeatingAverageField), u"1"_s);
        QCOMPARE(f.avg(Avg::HeatingAnnualField)->text(), u"4992"_s);
        QCOMPARE(f.fuel(Fuel::TotalHeatField)->text(), u"1000"_s);
        QCOMPARE(f.fuel(Fuel::HeatProducedField)->text(), u"1020"_s);

        for (TextField *typed : {f.maxRow(Max::TotalWithOwnNeedsRow), f.maxRow(Max::HeatingRow),
                                 f.fuel(Fuel::TotalHeatField), f.avg(Avg::HeatingAverageField)})
            QVERIFY(f.panel->isTypedOver(typed));
        // Fields recomputed from typed ones are not marked; only the fields typed into are.
        QVERIFY(!f.panel->isTypedOver(f.maxRow(Max::TotalRow)));
        QVERIFY(!f.panel->isTypedOver(f.avg(Avg::HeatingAnnualField)));

        // The press clears every mark and rewrites the worked example's seventeen texts.
        QVERIFY(f.panel->calculate().ok());
        QVERIFY(!f.panel->hasTypedOver());
        QCOMPARE(f.allTexts(), pressed);
    }

    // The hot-water switch empties its fields and computes nothing from them until the next press.
    void hotWaterSwitchedOffComputesNothing()
    {
        Fixture f;
        f.exampleRoom();
        f.panel->calculate();
        // Kept to show that switching hot water off does not recompute the fuel group.
        const QStringList fuel = f.panel->figures().annualFuel;
        f.panel->setHotWaterOn(false);
        QCOMPARE(f.avg(Avg::HotWaterAnnualField)->text(), u"0"_s);
        QCOMPARE(f.panel->figures().annualFuel, fuel);
        // Zeroing by the switch does not count as typing over.
        QVERIFY(!f.panel->hasTypedOver());
    }

    // A typed heat figure reaches what is made from it at once: the total the heat produced and the
    // fuels, the heat produced the fuels; the conventional fuel is made from the heat produced, not
    // from the gas figure.
    void typingTheTotalAnnualHeatRecomputesTheFuel()
    {
        Fixture f;
        // Typed with no earlier press: 1000 · 1.02 = 1020 with the default own needs and no
        // losses.
        f.fuel(Fuel::TotalHeatField)->setText(QStringLiteral("1000"));
        QCOMPARE(f.fuel(Fuel::HeatProducedField)->text(), QStringLiteral("1020"));
        // 1020 / (8000 · 0.9) and 1020 / (7000 · 0.9) = 0.161904761904762.
        QCOMPARE(f.fuel(Fuel::GasField)->text(), QStringLiteral("0.141666666666667"));
        QCOMPARE(f.fuel(Fuel::ConventionalFuelField)->text(), QStringLiteral("0.161904761904762"));

        // A typed gas figure leaves the conventional fuel alone, since the conventional fuel is
        // made from the heat produced.
        f.fuel(Fuel::GasField)->setText(QStringLiteral("5"));
        QCOMPARE(f.fuel(Fuel::ConventionalFuelField)->text(), QStringLiteral("0.161904761904762"));

        // Typing the heat produced recomputes the fuels from 2000 and leaves the total heat above
        // it at 1000.
        f.fuel(Fuel::HeatProducedField)->setText(QStringLiteral("2000"));
        QCOMPARE(f.fuel(Fuel::TotalHeatField)->text(), QStringLiteral("1000"));
        QCOMPARE(f.fuel(Fuel::GasField)->text(), QStringLiteral("0.277777777777778"));
        QCOMPARE(f.fuel(Fuel::ConventionalFuelField)->text(), QStringLiteral("0.317460317460317"));
    }

    // The heat the boiler house produces is the consumers' heat with its own needs s and the
    // networks' losses p, (1 + (s + p) / 100) times it, per hour (row 5) and per year; the gas of
    // both is burnt for it. With no losses row 5 is what it always was.
    void heatProducedAddsOwnNeedsAndNetworkLosses_data()
    {
        QTest::addColumn<double>("ownNeeds");
        QTest::addColumn<double>("losses");
        QTest::addColumn<QString>("hourly");
        QTest::addColumn<QString>("annual");
        QTest::addColumn<QString>("gas");
        QTest::addColumn<double>("ownNeedsAnnual");
        QTest::addColumn<double>("lossesAnnual");
        // 730185.408 ккал/ч and 1508.5627537152 Гкал/год to the consumers; the annual heat
        // produced as its field shows it, to 15 digits (1508.5627537152 × 1.07 = 1614.162146475264).
        QTest::newRow("own needs 2 %, no losses") << 2.0 << 0.0 << u"744789.11616"_s << u"1538.7340087895"_s
                                                  << u"0.213713056776319"_s << 30.171255074304 << 0.0;
        // 730185.408 · 1.07 = 781298.38656; 1508.5627537152 · 1.07 shown to 15 digits; the gas
        // figure is 1614.16214647526 / 7200; own needs are 2 % and losses 5 % of 1508.5627537152.
        QTest::newRow("own needs 2 %, losses 5 %") << 2.0 << 5.0 << u"781298.38656"_s << u"1614.16214647526"_s
                                                   << u"0.224189187010453"_s << 30.171255074304 << 75.42813768576;
        // 730185.408 · 1.03 = 752090.97024, and losses 3 % of 1508.5627537152 = 45.256882611456.
        QTest::newRow("no own needs, losses 3 %") << 0.0 << 3.0 << u"752090.97024"_s << u"1553.81963632666"_s
                                                  << u"0.215808282823147"_s << 0.0 << 45.256882611456;
    }
    void heatProducedAddsOwnNeedsAndNetworkLosses()
    {
        QFETCH(double, ownNeeds);
        QFETCH(double, losses);
        QFETCH(QString, hourly);
        QFETCH(QString, annual);
        QFETCH(QString, gas);
        QFETCH(double, ownNeedsAnnual);
        QFETCH(double, lossesAnnual);
        Fixture f;
        f.exampleRoom();
        f.in.figures.ownNeeds = ownNeeds;
        f.in.figures.networkLosses = losses;
        QVERIFY(f.panel->calculate().ok());
        // Row 4 is the consumers' load and does not move with either percentage.
        QCOMPARE(f.maxRow(Max::TotalRow)->text(), u"730185.408"_s);
        QCOMPARE(f.maxRow(Max::TotalWithOwnNeedsRow)->text(), hourly);
        QCOMPARE(f.fuel(Fuel::TotalHeatField)->text(), u"1508.5627537152"_s);
        QCOMPARE(f.fuel(Fuel::HeatProducedField)->text(), annual);
        QCOMPARE(f.fuel(Fuel::GasField)->text(), gas);

        // The balance adds up: consumers, own needs and losses make the heat produced.
        const CalculationPanel::HeatBalance b = f.panel->heatBalance();
        QCOMPARE(b.consumersHourly, 730185.408);
        // The produced figures equal the shown texts read back as numbers.
        QCOMPARE(b.producedHourly, readNumber(hourly));
        QCOMPARE(b.consumersAnnual, 1508.5627537152);
        QCOMPARE(b.producedAnnual, readNumber(annual));
        QVERIFY(qAbs(b.ownNeedsAnnual - ownNeedsAnnual) < 1e-9);
        QVERIFY(qAbs(b.lossesAnnual - lossesAnnual) < 1e-9);
        // The parts must add up to the produced figure within the tolerances given, 1e-6 per hour
        // and 1e-9 per year.
        QVERIFY(qAbs(b.consumersHourly + b.ownNeedsHourly + b.lossesHourly - b.producedHourly) < 1e-6);
        QVERIFY(qAbs(b.consumersAnnual + b.ownNeedsAnnual + b.lossesAnnual - b.producedAnnual) < 1e-9);
        // The percentages come back as text written by numberText.
        QCOMPARE(b.ownNeedsPercent, numberText(ownNeeds));
        QCOMPARE(b.lossesPercent, numberText(losses));
    }

    // The boilers against the heat produced at its maximum (row 5, 744789.11616 ккал/ч = 866.2 кВт):
    // the line gives the reserve, or says plainly that the boilers fall short.
    void boilerCheckLine_data()
    {
        QTest::addColumn<QList<BoilerRow>>("boilers");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("enough");
        // Every test boiler has the same name and efficiency cell; only the power and count vary.
        const auto boiler = [](const char *power, const char *count) {
            return BoilerRow{u"Котел"_s, QString::fromLatin1(power), u"92"_s, QString::fromLatin1(count)};
        };
        // With no boilers the line says they were not given, and enough is false.
        QTest::newRow("none") << QList<BoilerRow>() << u"Котлы не заданы: установленная мощность не проверена"_s
                              << false;
        // 500 · 2 = 1000 kW; reserve 1000 − 866.2 = 133.8 kW, and 133.8 / 866.2 = 15.4 %.
        QTest::newRow("two, enough") << QList<BoilerRow>{boiler("500", "2")}
                                     << u"Котлы 1000 кВт, нагрузка 866.2 кВт, резерв 133.8 кВт (15.4 %)"_s << true;
        // 250 · 2 = 500 kW is below 866.2 kW, so the line reports the shortfall and enough is
        // false.
        QTest::newRow("too little") << QList<BoilerRow>{boiler("250", "2")}
                                    << u"Мощности котлов недостаточно: 500 кВт, нагрузка 866.2 кВт"_s << false;
        // 900 − 866.2 = 33.8 kW; 33.8 / 866.2 = 3.9 %.
        QTest::newRow("one boiler") << QList<BoilerRow>{boiler("900", "1")}
                                    << u"Котлы 900 кВт, нагрузка 866.2 кВт, резерв 33.8 кВт (3.9 %)"_s << true;
    }
    void boilerCheckLine()
    {
        QFETCH(QList<BoilerRow>, boilers);
        QFETCH(QString, line);
        QFETCH(bool, enough);
        Fixture f;
        // The source is called when calculate() runs, so the boilers are read during the press.
        f.panel->setBoilerSource([boilers] { return boilers; });
        QSignalSpy changed(f.panel.get(), &CalculationPanel::calculated);
        f.panel->calculate();
        // The press emits calculated once.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(f.panel->boilerCheckText(), line);
        QCOMPARE(f.panel->boilerCheck().enough, enough);
        const QString details = f.panel->boilerCheckDetails();
        // The details are empty exactly when there are no boilers.
        QCOMPARE(details.isEmpty(), boilers.isEmpty());
        if (!boilers.isEmpty())
            QVERIFY2(details.contains(u"при нагрузке: 103.4429328 нм3/час"_s), qPrintable(details));
        // With two boilers, what is left with the larger one out is told too; with one, nothing.
        QCOMPARE(details.contains(u"Без наибольшего котла"_s), boilers.value(0).count == u"2"_s);
    }

    // A boiler whose cells cannot be read refuses the press before anything is computed, and one
    // whose check makes a figure too large to write fails it after: either way the press names
    // the boiler or the figure, and the line says why the boilers were not checked.
    void boilersThatCannotBeChecked_data()
    {
        QTest::addColumn<BoilerRow>("boiler");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("computed"); // the figures of the tab were made
        // A count of 1.9 is not read as a whole number of boilers and refuses the press before
        // computing.
        QTest::newRow("count 1.9") << BoilerRow{u"Котел"_s, u"500"_s, u"92"_s, u"1.9"_s} << u"boilers[0].count"_s
                                   << false;
        QTest::newRow("efficiency 0") << BoilerRow{u"Котел"_s, u"500"_s, u"0"_s, u"2"_s}
                                      << u"boilers[0].efficiency"_s << false;
        QTest::newRow("power 1e308") << BoilerRow{u"Котел"_s, u"1e308"_s, u"92"_s, u"2"_s}
                                     << u"boilers[0].power"_s << false;
        // The inputs are sound, so the figures are computed; the gas at full power comes out too
        // large to write, and the failure is reported after that.
        QTest::newRow("gas at full power") << BoilerRow{u"Котел"_s, u"1000000"_s, u"0.000000001"_s, u"1000"_s}
                                           << u"boiler_check.full_power_gas"_s << true;
    }
    void boilersThatCannotBeChecked()
    {
        QFETCH(BoilerRow, boiler);
        QFETCH(QString, field);
        QFETCH(bool, computed);
        Fixture f;
        f.panel->setBoilerSource([boiler] { return QList<BoilerRow>{boiler}; });
        const CalculationPanel::Outcome outcome = f.panel->calculate();
        // Each case reports exactly one failure, naming either a boiler cell or the check figure.
        QCOMPARE(outcome.failures.size(), 1);
        QCOMPARE(outcome.failures.first().field(), field);
        QVERIFY(f.panel->hasFailed());
        // Row 5 is made only where the inputs were sound.
        QCOMPARE(f.panel->maxLoads()->row(MaxLoadsGroup::TotalWithOwnNeedsRow)->text() == u"0"_s, !computed);
        // The line opens with the reason the boilers were not checked, followed by the first
        // failure's text.
        QVERIFY2(f.panel->boilerCheckText().startsWith(u"Котлы не проверены: "_s + outcome.failures.first().text()),
                 qPrintable(f.panel->boilerCheckText()));
        QVERIFY(f.panel->boilerCheckDetails().isEmpty());
        QVERIFY(!f.panel->boilerCheck().enough);
    }

    void bringToFrontNamesItsTab()
    {
        Fixture f;
        QSignalSpy front(f.panel.get(), &Panel::frontRequested);
        f.panel->bringToFront();
        QCOMPARE(front.size(), 1);
        // The signal's first argument is the tab number the panel reports, 4.
        QCOMPARE(front.at(0).at(0).toInt(), 4);
    }

    // Whatever the rooms tab formed when the calculation ran its pass is what the fields show.
    void averagesComeFromTheRoomPass()
    {
        Fixture f;
        f.in.rooms.heatingAverage = 0.3;
        f.in.rooms.ventilationAverage = 0.2;
        // The average fields hold nothing from the rooms before a press.
        QCOMPARE(f.avg(Avg::HeatingAverageField)->text(), QStringLiteral("0"));
        f.panel->calculate();
        // The pass values are written as given, with no scaling.
        QCOMPARE(f.avg(Avg::HeatingAverageField)->text(), QStringLiteral("0.3"));
        QCOMPARE(f.avg(Avg::VentilationAverageField)->text(), QStringLiteral("0.2"));

        f.panel->setHotWaterOn(false);
        // The hot-water switch sets the average group's factor: 0 when off, 1 when on.
        QCOMPARE(f.panel->averageHeat()->hotWaterFactor().toReal(), 0.0);
        f.panel->setHotWaterOn(true);
        QCOMPARE(f.panel->averageHeat()->hotWaterFactor().toReal(), 1.0);
    }

    // A room pass that failed makes the calculation count as failed even when every formula
    // computed; its failures come back with the figures.
    void failedRoomsFailTheCalculation()
    {
        Fixture f;
        // The room pass reports a failure, but all the numbers it hands over are valid.
        f.in.rooms.failed = true;
        const CalculationPanel::Outcome outcome = f.panel->calculate();
        QVERIFY(f.panel->hasFailed());
        // The outcome has no failures of its own, so ok() holds while hasFailed() is true.
        QVERIFY(outcome.ok()); // nothing reported: the failure is the rooms'

        // A refused input still reports its own failure alongside the failed room pass.
        f.in.figures.hotWaterHours = 0.0;
        const CalculationPanel::Outcome refused = f.panel->calculate();
        QCOMPARE(refused.failures.size(), 1);
        QCOMPARE(refused.failures.at(0).field(), u"hw_hours_per_day"_s);
    }

    void printRequestFollowsOneSecondAfterTheFirstPress()
    {
        Fixture f;
        // reportRequested is the event a print press leads to; the label's messageChanged is
        // counted separately.
        QSignalSpy events(f.panel.get(), &CalculationPanel::reportRequested);
        QSignalSpy message(f.panel->printGroup(), &PrintGroup::messageChanged);

        // The press shows the wait message at once and starts the delay without requesting a
        // report.
        f.panel->print();
        QCOMPARE(f.panel->printGroup()->message(), QStringLiteral("Ждите, идет формирование отчета"));
        QCOMPARE(message.size(), 1);
        QVERIFY(f.panel->printGroup()->isPending());
        QVERIFY(events.isEmpty());

        QTest::qWait(100);
        const int remaining = f.panel->printGroup()->remainingTime();
        // After about 100 ms the time left is at most delayMs − 100.
        QVERIFY(remaining <= PrintGroup::delayMs - 100);
        // A second press during the wait neither restarts the timer nor adds a request.
        f.panel->print(); // does not restart the wait
        QVERIFY(f.panel->printGroup()->remainingTime() <= remaining);

        // Waits up to five seconds for the one request after the delay.
        QVERIFY(events.wait(5000));
        QCOMPARE(events.size(), 1);
        QVERIFY(!f.panel->printGroup()->isPending());
        // Waiting a full delay longer shows that the timer fired only once.
        QTest::qWait(PrintGroup::delayMs + 200);
        QCOMPARE(events.size(), 1);
        // The message is not cleared or set again when the request goes out.
        QCOMPARE(message.size(), 1); // the label keeps its text

        // Once the wait is over, a new press starts a new delay and leads to a second request.
        f.panel->print();
        QVERIFY(events.wait(5000));
        QCOMPARE(events.size(), 2);
    }

    void printNowTakesOverAPendingPress()
    {
        Fixture f;
        QSignalSpy events(f.panel.get(), &CalculationPanel::reportRequested);
        f.panel->print();
        // printNow sends the request at once and cancels the pending press, so the delay adds no
        // second request.
        f.panel->printNow();
        QCOMPARE(events.size(), 1);
        QVERIFY(!f.panel->printGroup()->isPending());
        QTest::qWait(PrintGroup::delayMs + 200);
        QCOMPARE(events.size(), 1);
        // The wait message stays until the outcome is reported.
        QCOMPARE(f.panel->printGroup()->message(), QStringLiteral("Ждите, идет формирование отчета"));
    }

    // The wait message stands until the outcome: the saved report's path, or nothing.
    void printGroupTellsTheOutcome()
    {
        // A PrintGroup on its own, with no panel, so its messages can be driven directly.
        PrintGroup group;
        QSignalSpy message(&group, &PrintGroup::messageChanged);
        const QString path = QStringLiteral("/home/инженер/Документы/Отчет.doc");
        group.printNow();
        // No saved path is given until reportSaved.
        QCOMPARE(group.savedPath(), QString());
        group.reportSaved(path);
        QCOMPARE(group.message(), QStringLiteral("Отчет сохранен: /home/инженер/Документы/Отчет.doc"));
        QCOMPARE(group.savedPath(), path);
        // Two message changes: the wait message from printNow and the saved message.
        QCOMPARE(message.size(), 2);

        // A new press drops the saved path and shows the wait message again.
        group.press(); // waiting again: no report named until this one is made
        QCOMPARE(group.message(), QStringLiteral("Ждите, идет формирование отчета"));
        QCOMPARE(group.savedPath(), QString());
        // A report that was not saved empties the message; four changes in all.
        group.reportNotSaved();
        QCOMPARE(group.message(), QString());
        QCOMPARE(message.size(), 4);
    }
};

// The GUI-less main runs the tests without a display.
QTEST_GUILESS_MAIN(TestCalculationPanel)
#include "tst_calculationpanel.moc"
