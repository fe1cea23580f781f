/*
 * Tests the rooms panel. Rooms enter a table either from four entry fields through addRoom or as
 * whole records through appendRoom. recalculate() runs a pass: it reads the common inputs from the
 * source set in Fixture, checks each room, computes its heating and ventilation loads, and
 * publishes per-room text lists and totals. Lists and totals change only at a pass. A pass over
 * unchanged rooms and inputs keeps its result and reports nothing again. Refused rooms, or all
 * rooms when a common input is refused, get no figures. Failures reach the ErrorSink together at
 * the end of the pass. Totals are exact sums of the figures as shown.
 */
#include "calc/errorsink.h"
#include "calc/exactsum.h"
#include "calc/numbertext.h"
#include "panels/roomlistpanel.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

// Lets RoomRecord be used as a column type in data-driven rows.
Q_DECLARE_METATYPE(RoomRecord)

namespace {

// The initial-data values the rooms panel reads, as the initial-data tab offers them (reals), and
// its switches.
struct InitialData
{
    // The heating design temperature. With the default room (V 25016, t 18, q 0.5), the expected
    // heating maximum is 0.5 × 25016 × (18 − (−30)) × 1.032 = 619596.288.
    Value outdoor = -30.0;
    Value correction = 1.032;
    Value ventilationCharacteristic = 0.09;
    // The mean temperature of the heating period. The expected averages fit each room maximum ×
    // (18 − (−4.1)) / (18 − (−30)) / 1 000 000. For example, 619596.288 × 22.1 / 48 / 1e6 =
    // 0.2852724576.
    Value mean = -4.1;
    Value ventilationOutdoor = -30.0; // none: the heating one stands in
    bool heating = true;
    bool ventilation = true;
};

using ListOf = TextColumn RoomLists::*;

// A rooms panel wired to fake initial data.
struct Fixture
{
    // Members are built in declaration order, so the sink and the data exist before the panel that
    // takes the sink's address and reads the data.
    ErrorSink errors;
    InitialData data;
    RoomListPanel panel{&errors};

    Fixture()
    {
        // The source reads data afresh at every pass, so a test edits f.data and the next
        // recalculate() sees the change. A none ventilation temperature falls back to the heating
        // one here.
        panel.setInputSource([this] {
            RoomPassInputs inputs;
            inputs.outdoorTemperature = data.outdoor.toReal();
            inputs.ventilationOutdoorTemperature =
                (data.ventilationOutdoor.isNone() ? data.outdoor : data.ventilationOutdoor).toReal();
            inputs.meanTemperature = data.mean.toReal();
            inputs.correction = data.correction.toReal();
            inputs.ventilationCharacteristic = data.ventilationCharacteristic.toReal();
            inputs.heating = data.heating;
            inputs.ventilation = data.ventilation;
            return inputs;
        });
    }

    // A refused text makes QVERIFY fail and return from this helper only, so the test goes on and
    // the room is not added. The name is set unchecked because any text is accepted.
    void add(const QString &name, const QString &volume, const QString &temperature,
             const QString &characteristic)
    {
        panel.nameField()->setText(name);
        QVERIFY(panel.volumeField()->setText(volume));
        QVERIFY(panel.temperatureField()->setText(temperature));
        QVERIFY(panel.characteristicField()->setText(characteristic));
        // The new row copies the fields' current values; the fields keep their contents.
        panel.addRoom();
    }

    void recalculate() { panel.recalculate(); }

    // Reads one column of the last pass's lists through a member pointer and turns it into a
    // string list.
    QStringList list(ListOf which) const { return (panel.lists().*which).toList(); }
    // The average totals of the last pass, as the calculation takes them.
    Value heatingAverage() const { return Value(panel.summary().heatingAverage); }
    Value ventilationAverage() const { return Value(panel.summary().ventilationAverage); }
};

// Every column a pass publishes; loadLists holds only the four computed load columns, which are
// empty for a refused room.
const QList<ListOf> allLists = {&RoomLists::names,          &RoomLists::heatingMax,     &RoomLists::characteristics,
                                &RoomLists::temperatures,   &RoomLists::volumes,        &RoomLists::heatingAverage,
                                &RoomLists::ventilationNames, &RoomLists::ventilationMax, &RoomLists::ventilationAverage};
const QList<ListOf> loadLists = {&RoomLists::heatingMax, &RoomLists::heatingAverage, &RoomLists::ventilationMax,
                                 &RoomLists::ventilationAverage};

} // namespace

class TestRoomListPanel : public QObject
{
    Q_OBJECT
private slots:
    void defaultsAndCatalogueLists()
    {
        Fixture f;
        QCOMPARE(f.panel.tab(), 2);
        QCOMPARE(f.panel.nameField()->text(), u"А"_s);
        QCOMPARE(f.panel.volumeField()->text(), u"25016"_s);
        QCOMPARE(f.panel.temperatureField()->text(), u"18"_s);
        QCOMPARE(f.panel.characteristicField()->text(), u"0.5"_s);
        // Both building-type lists hold 37 entries, and the first is selected at the start.
        QCOMPARE(f.panel.temperatureTypes()->count(), 37);
        QCOMPARE(f.panel.characteristicTypes()->count(), 37);
        QCOMPARE(f.panel.temperatureTypes()->currentIndex(), 0);
        QCOMPARE(f.panel.characteristicTypes()->currentIndex(), 0);
        QCOMPARE(f.panel.table()->rowCount(), 0);
        QCOMPARE(f.panel.table()->captions(),
                 QStringList({u"Литер (наименование)"_s, u"Объем (м3)"_s, u"Температура (°C)"_s,
                              u"удельная тепловая характеристика"_s}));
        // Before the first pass: "0" totals and empty lists.
        QCOMPARE(f.panel.heatingMaxTotal(), u"0"_s);
        QCOMPARE(f.panel.ventilationMaxTotal(), u"0"_s);
        QCOMPARE(f.panel.pass()->passRoomCount(), 0);
        for (ListOf point : allLists)
            QVERIFY(f.list(point).isEmpty());
    }

    void defaultRoom()
    {
        Fixture f;
        f.panel.addRoom();
        // Adding with untouched fields stores their defaults as the row.
        QCOMPARE(f.panel.table()->row(0), QStringList({u"А"_s, u"25016"_s, u"18"_s, u"0.5"_s}));

        f.recalculate();
        QVERIFY(f.errors.messages().isEmpty());
        QCOMPARE(f.list(&RoomLists::names), QStringList{u"А"_s});
        QCOMPARE(f.list(&RoomLists::ventilationNames), QStringList{u"А"_s});
        QCOMPARE(f.list(&RoomLists::volumes), QStringList{u"25016"_s});
        QCOMPARE(f.list(&RoomLists::temperatures), QStringList{u"18"_s});
        QCOMPARE(f.list(&RoomLists::characteristics), QStringList{u"0.5"_s});
        QCOMPARE(f.list(&RoomLists::heatingMax), QStringList{u"619596.288"_s});
        // 0.09 × 25016 × (18 − (−30)) = 108069.12; ventilation uses no correction factor.
        QCOMPARE(f.list(&RoomLists::ventilationMax), QStringList{u"108069.12"_s});
        QCOMPARE(f.list(&RoomLists::heatingAverage), QStringList{u"0.2852724576"_s});
        // 108069.12 × 22.1 / 48 / 1 000 000 = 0.049756824.
        QCOMPARE(f.list(&RoomLists::ventilationAverage), QStringList{u"0.049756824"_s});

        QCOMPARE(f.panel.heatingMaxTotal(), u"619596.288"_s);
        QCOMPARE(f.panel.ventilationMaxTotal(), u"108069.12"_s);
        QVERIFY(f.panel.summary().ventilationOn);
        QVERIFY(!f.panel.summary().failed);
        QCOMPARE(f.heatingAverage().toText(), u"0.2852724576"_s);
        QCOMPARE(f.ventilationAverage().toText(), u"0.049756824"_s);
    }

    void threeRoomsTwoPasses()
    {
        Fixture f;
        f.add(u"А"_s, u"25016"_s, u"18"_s, u"0.5"_s);
        f.add(u"Б"_s, u"1200"_s, u"25"_s, u"0.326"_s);
        f.add(u"В"_s, u"300.5"_s, u"16"_s, u"1.07"_s);

        f.recalculate();
        QCOMPARE(f.panel.pass()->passRoomCount(), 3);
        QList<QStringList> first;
        for (ListOf point : allLists) {
            QCOMPARE(f.list(point).size(), 3);
            first.append(f.list(point));
        }
        QCOMPARE(f.list(&RoomLists::names), QStringList({u"А"_s, u"Б"_s, u"В"_s}));
        QCOMPARE(f.list(&RoomLists::volumes), QStringList({u"25016"_s, u"1200"_s, u"300.5"_s}));
        // Second room: 0.326 * 1200 * (25 + 30) * 1.032 and 0.09 * (25 + 30) * 1200.
        QCOMPARE(f.list(&RoomLists::heatingMax).at(1),
                 numberText(0.326 * 1200 * (25.0 - -30.0) * 1.032));
        // The expected figures go through numberText, so they are compared in the panel's own text
        // form.
        QCOMPARE(f.list(&RoomLists::ventilationMax).at(1), numberText(0.09 * (25.0 - -30.0) * 1200));

        // Totals: each list's figures as shown, added exactly.
        const auto exact = [](const QStringList &items) {
            // The shown figures are read back from their texts and summed exactly, which is how
            // the panel forms its totals.
            ExactSum sum;
            for (const QString &item : items)
                sum.add(readNumber(item));
            return sum.value();
        };
        QCOMPARE(f.heatingAverage().toReal(), exact(f.list(&RoomLists::heatingAverage)));
        QCOMPARE(f.ventilationAverage().toReal(), exact(f.list(&RoomLists::ventilationAverage)));
        QCOMPARE(f.panel.heatingMaxTotal(), numberText(exact(f.list(&RoomLists::heatingMax))));
        QCOMPARE(f.panel.ventilationMaxTotal(), numberText(exact(f.list(&RoomLists::ventilationMax))));

        // Another pass gives the same lists, not appended ones, and the same totals.
        const RoomSummary totals = f.panel.summary();
        f.recalculate();
        // indexOf finds a column's position in allLists to fetch that column's copy from the first
        // pass.
        for (ListOf point : allLists)
            QCOMPARE(f.list(point), first.value(allLists.indexOf(point)));
        QCOMPARE(f.panel.summary().heatingAverage, totals.heatingAverage);
        QCOMPARE(f.panel.summary().ventilationAverage, totals.ventilationAverage);
    }

    // A list is read as it is written out, long after it was taken: it keeps the pass it was
    // taken of, whatever the rooms and the passes do meanwhile, and its loads read as their texts.
    void listTakenOfAPassKeepsThatPass()
    {
        Fixture f;
        f.add(u"А"_s, u"25016"_s, u"18"_s, u"0.5"_s);
        f.add(u"Б"_s, u"1200"_s, u"-40"_s, u"0.326"_s); // colder than outside: no figures
        f.recalculate();
        // Copies are taken here and compared after the rooms and the lists have been changed by a
        // later pass.
        const RoomLists lists = f.panel.lists();
        const TextColumn names = lists.names;
        const TextColumn heating = lists.heatingMax;
        const TextColumn volumes = lists.volumes;

        // Edit a cell, remove the second room, add a third and run a new pass. None of this may
        // change the copies taken above.
        f.panel.table()->setCell(0, RoomListPanel::VolumeColumn, u"1"_s);
        f.panel.table()->select(1);
        f.panel.removeRoom();
        f.add(u"В"_s, u"10"_s, u"20"_s, u"1"_s);
        f.recalculate();
        QCOMPARE(f.list(&RoomLists::volumes), QStringList({u"1"_s, u"10"_s}));

        QCOMPARE(names.toList(), QStringList({u"А"_s, u"Б"_s}));
        QCOMPARE(volumes.toList(), QStringList({u"25016"_s, u"1200"_s}));
        QCOMPARE(heating.size(), 2);
        ItemBuffer buffer;
        // item reads through a buffer the caller supplies. The refused room's slot and indices
        // outside the column read as empty.
        QCOMPARE(heating.item(0, buffer), u"619596.288");
        QCOMPARE(heating.value(0), u"619596.288"_s);
        QVERIFY(heating.item(1, buffer).isEmpty());
        QVERIFY(heating.item(2, buffer).isEmpty());
        QVERIFY(heating.item(-1, buffer).isEmpty());
    }

    void emptyTable()
    {
        Fixture f;
        f.recalculate();
        QCOMPARE(f.panel.heatingMaxTotal(), u"0"_s);
        QCOMPARE(f.panel.ventilationMaxTotal(), u"0"_s);
        // An empty table yields the text "0" for the maximum totals and a real 0 for the averages.
        QCOMPARE(f.heatingAverage(), Value(0.0));
        QCOMPARE(f.ventilationAverage(), Value(0.0));

        // Removing the only room and leaving the tab brings the totals back to 0.
        f.panel.addRoom();
        f.recalculate();
        QCOMPARE(f.panel.heatingMaxTotal(), u"619596.288"_s);
        f.panel.table()->select(0);
        f.panel.removeRoom();
        f.recalculate();
        QCOMPARE(f.panel.heatingMaxTotal(), u"0"_s);
        QCOMPARE(f.panel.ventilationMaxTotal(), u"0"_s);
        QCOMPARE(f.heatingAverage(), Value(0.0));
        QCOMPARE(f.panel.pass()->passRoomCount(), 0);
        for (ListOf point : allLists)
            QVERIFY(f.list(point).isEmpty());
    }

    void switches_data()
    {
        // The switches decide only which loads count toward the totals and the summary. Each row
        // gives the expected totals for one default room.
        QTest::addColumn<bool>("heating");
        QTest::addColumn<bool>("ventilation");
        QTest::addColumn<QString>("heatingTotal");
        QTest::addColumn<QString>("ventilationTotal");
        QTest::addColumn<double>("heatingAverage");
        QTest::addColumn<double>("ventilationAverage");
        QTest::newRow("both on") << true << true << u"619596.288"_s << u"108069.12"_s << 0.2852724576 << 0.049756824;
        QTest::newRow("ventilation off") << true << false << u"619596.288"_s << u"0"_s << 0.2852724576 << 0.0;
        QTest::newRow("heating off") << false << true << u"0"_s << u"108069.12"_s << 0.0 << 0.049756824;
        QTest::newRow("both off") << false << false << u"0"_s << u"0"_s << 0.0 << 0.0;
    }
    void switches()
    {
        QFETCH(bool, heating);
        QFETCH(bool, ventilation);
        QFETCH(QString, heatingTotal);
        QFETCH(QString, ventilationTotal);
        QFETCH(double, heatingAverage);
        QFETCH(double, ventilationAverage);

        Fixture f;
        // Two default rooms, so the first pass's totals are twice one room's: 1239192.576 and
        // 216138.24.
        f.panel.addRoom();
        f.panel.addRoom();
        f.recalculate();
        f.data.heating = heating;
        f.data.ventilation = ventilation;
        // A switch changes nothing until the next pass.
        QCOMPARE(f.panel.heatingMaxTotal(), u"1239192.576"_s);
        QCOMPARE(f.panel.ventilationMaxTotal(), u"216138.24"_s);

        // Removing a room is a change, so the next pass computes anew with the new switches.
        f.panel.table()->select(1);
        f.panel.removeRoom();
        f.recalculate();
        QCOMPARE(f.panel.heatingMaxTotal(), heatingTotal);
        QCOMPARE(f.panel.ventilationMaxTotal(), ventilationTotal);
        // The summary carries the same totals as the panel's text getters, and the averages as
        // reals.
        QCOMPARE(f.panel.summary().heatingMax, heatingTotal);
        QCOMPARE(f.panel.summary().ventilationMax, ventilationTotal);
        QCOMPARE(f.panel.summary().heatingAverage, heatingAverage);
        QCOMPARE(f.panel.summary().ventilationAverage, ventilationAverage);
        QCOMPARE(f.panel.summary().ventilationOn, ventilation);
        // The per-room lists keep every load whatever the switches say.
        QCOMPARE(f.list(&RoomLists::heatingMax), QStringList{u"619596.288"_s});
        QCOMPARE(f.list(&RoomLists::heatingAverage), QStringList{u"0.2852724576"_s});
        QCOMPARE(f.list(&RoomLists::ventilationMax), QStringList{u"108069.12"_s});
        QCOMPARE(f.list(&RoomLists::ventilationAverage), QStringList{u"0.049756824"_s});
    }

    void roomNotWarmerThanOutsideFailsAlone()
    {
        Fixture f;
        f.add(u"А"_s, u"25016"_s, u"18"_s, u"0.5"_s);
        f.add(u"Холодный склад"_s, u"500"_s, u"-30"_s, u"0.99"_s);
        f.recalculate();

        // One failure for the room, naming it and the cause; it gets no figures and adds nothing.
        QCOMPARE(
            f.errors.messages(),
            QStringList{u"Помещение 2 «Холодный склад»: деление на ноль: температура в помещении равна "
                        u"расчетной наружной для отопления (-30 °C); помещение не рассчитано и в итоги не "
                        u"вошло"_s});
        // Error rooms count from 0 while the message counts from 1, so room 1 is shown as
        // "Помещение 2". The field key is "temperature".
        QCOMPARE(f.errors.errors().at(0).room, 1);
        QCOMPARE(f.errors.errors().at(0).field(), u"temperature"_s);
        // The refused room keeps its row in the names list, but all four of its load slots are
        // empty strings.
        for (ListOf point : loadLists)
            QCOMPARE(f.list(point).at(1), QString());
        QCOMPARE(f.list(&RoomLists::names).size(), 2);
        QCOMPARE(f.panel.heatingMaxTotal(), u"619596.288"_s);
        QCOMPARE(f.panel.ventilationMaxTotal(), u"108069.12"_s);
        QCOMPARE(f.heatingAverage().toText(), u"0.2852724576"_s);
        QCOMPARE(f.ventilationAverage().toText(), u"0.049756824"_s);
        // roomFailure gives each row's own failure text, empty for a room that was computed.
        QVERIFY(f.panel.roomFailure(0).isEmpty());
        QVERIFY(f.panel.roomFailure(1).startsWith(u"деление на ноль"_s));
    }

    void overflowFailsTheRoom()
    {
        Fixture f;
        f.add(u"А"_s, u"25016"_s, u"18"_s, u"0.5"_s);
        // 0.5 * 1e307 * 48 would overflow: a volume no building has fails the room whole, its
        // ventilation load included, before any load is computed.
        f.panel.appendRoom({u"Огромный"_s, u"1e307"_s, u"18"_s, u"0.5"_s});
        f.recalculate();
        QCOMPARE(f.errors.messages().size(), 1);
        QVERIFY2(f.errors.messages().at(0).startsWith(
                     u"Помещение 2 «Огромный»: значение вне допустимых пределов: объем помещения 1e+307 м3"_s),
                 qPrintable(f.errors.messages().at(0)));
        // The refused room's slot is empty in every load list, ventilation included, and the
        // totals hold only the first room.
        QCOMPARE(f.list(&RoomLists::heatingMax), QStringList({u"619596.288"_s, QString()}));
        QCOMPARE(f.list(&RoomLists::ventilationMax), QStringList({u"108069.12"_s, QString()}));
        QCOMPARE(f.list(&RoomLists::heatingAverage), QStringList({u"0.2852724576"_s, QString()}));
        QCOMPARE(f.heatingAverage().toText(), u"0.2852724576"_s);
    }

    void emptyAndNonNumericVolumesAreRefused()
    {
        // An empty or non-numeric cell still reads as 0, and a room of no volume is refused.
        Fixture f;
        f.panel.appendRoom({u"Пустой"_s, QString(), u"18"_s, u"0.5"_s});
        f.panel.appendRoom({u"Буквы"_s, u"abc"_s, u"18"_s, u"0.5"_s});
        f.recalculate();
        QCOMPARE(f.errors.errors().size(), 2);
        for (const CalculationError &error : f.errors.errors()) {
            QCOMPARE(error.field(), u"volume"_s);
            QVERIFY(error.message().contains(u"объем помещения 0 м3"_s));
        }
        // The volumes list keeps the cells as entered, empty and "abc", while the check reads both
        // as 0.
        QCOMPARE(f.list(&RoomLists::volumes), QStringList({QString(), u"abc"_s}));
        QCOMPARE(f.list(&RoomLists::heatingMax), QStringList({QString(), QString()}));
        QCOMPARE(f.panel.heatingMaxTotal(), u"0"_s);
    }

    // Each range rule at its boundary (accepted) and just past it (refused). The tested room comes
    // second, after a normal one, so a refused room is seen to add nothing to the totals.
    void rangeRules_data()
    {
        QTest::addColumn<RoomRecord>("room");
        QTest::addColumn<bool>("heating");
        QTest::addColumn<bool>("ventilation");
        QTest::addColumn<double>("correction");
        QTest::addColumn<double>("ventilationCharacteristic");
        QTest::addColumn<double>("mean");
        QTest::addColumn<QString>("field"); // empty: accepted
        QTest::addColumn<QString>("message");

        // Aliases that keep the rows short: on and off for the heating and ventilation switches.
        const bool on = true, off = false;
        const auto room = [](const char16_t *v, const char16_t *t, const char16_t *q) {
            return RoomRecord{u"Х"_s, QString::fromUtf16(v), QString::fromUtf16(t), QString::fromUtf16(q)};
        };
        // t_o = -30, t_v = -25; t_avg = -4.1, or -40 where a design temperature is tried, since the
        // mean rule would refuse those rooms first.
        QTest::newRow("volume just above 0")
            << room(u"0.001", u"18", u"0.5") << on << on << 1.032 << 0.09 << -4.1 << QString() << QString();
        // Volume must be greater than 0 and at most 100 000 000.
        QTest::newRow("volume 0")
            << room(u"0", u"18", u"0.5") << on << on << 1.032 << 0.09 << -4.1 << u"volume"_s
            << u"значение вне допустимых пределов: объем помещения 0 м3, должно быть больше 0 и не больше "
               u"100000000"_s;
        QTest::newRow("volume beyond any building")
            << room(u"1e9", u"18", u"0.5") << on << on << 1.032 << 0.09 << -4.1 << u"volume"_s
            << u"объем помещения 1000000000 м3, должно быть больше 0 и не больше 100000000"_s;
        QTest::newRow("volume negative") << room(u"-5", u"18", u"0.5") << on << on << 1.032 << 0.09 << -4.1
                                         << u"volume"_s << u"объем помещения -5 м3"_s;
        // The characteristic may range from 0 to 10 inclusive, so 0 is accepted.
        QTest::newRow("characteristic 0")
            << room(u"100", u"18", u"0") << on << on << 1.032 << 0.09 << -4.1 << QString() << QString();
        QTest::newRow("characteristic negative")
            << room(u"100", u"18", u"-0.001") << on << on << 1.032 << 0.09 << -4.1 << u"characteristic"_s
            << u"значение вне допустимых пределов: удельная тепловая характеристика -0.001, должно быть от 0 "
               u"до 10"_s;
        QTest::newRow("temperature beyond any heated room")
            << room(u"100", u"1e300", u"0.5") << on << on << 1.032 << 0.09 << -4.1 << u"temperature"_s
            << u"температура в помещении 1e+300 °C, должно быть от -70 до 100"_s;
        // The ventilation design is -25 here, so a room at exactly -25 divides by zero in the
        // ventilation formulas, but only when ventilation is on.
        QTest::newRow("just above the ventilation design")
            << room(u"100", u"-24.9", u"0.5") << on << on << 1.032 << 0.09 << -40.0 << QString() << QString();
        QTest::newRow("at the ventilation design")
            << room(u"100", u"-25", u"0.5") << on << on << 1.032 << 0.09 << -40.0 << u"temperature"_s
            << u"деление на ноль: температура в помещении равна расчетной наружной для вентиляции (-25 °C)"_s;
        QTest::newRow("at the ventilation design, ventilation off")
            << room(u"100", u"-25", u"0.5") << on << off << 1.032 << 0.09 << -40.0 << QString() << QString();
        // Below the heating design, a room is refused by range; at the design itself, it fails by
        // division by zero instead.
        QTest::newRow("below the heating design")
            << room(u"100", u"-31", u"0.5") << on << on << 1.032 << 0.09 << -40.0 << u"temperature"_s
            << u"значение вне допустимых пределов: температура в помещении -31 °C ниже расчетной наружной "
               u"для "
               u"отопления -30 °C"_s;
        // With both switches off, the design temperatures are not checked against the room.
        QTest::newRow("at the heating design, heating off, ventilation off")
            << room(u"100", u"-30", u"0.5") << off << off << 1.032 << 0.09 << -40.0 << QString() << QString();
        // The room must be strictly warmer than the mean. The rule holds even when only
        // ventilation is on.
        QTest::newRow("just above the mean")
            << room(u"100", u"-4", u"0.5") << on << on << 1.032 << 0.09 << -4.1 << QString() << QString();
        QTest::newRow("at the mean")
            << room(u"100", u"-4.1", u"0.5") << on << on << 1.032 << 0.09 << -4.1 << u"temperature"_s
            << u"значение вне допустимых пределов: температура в помещении -4.1 °C не "
               u"выше средней температуры отопительного периода -4.1 °C"_s;
        QTest::newRow("at the mean, ventilation only")
            << room(u"100", u"-4.1", u"0.5") << off << on << 1.032 << 0.09 << -4.1 << u"temperature"_s
            << u"не выше средней"_s;
        QTest::newRow("correction just above 0")
            << room(u"100", u"18", u"0.5") << on << on << 0.001 << 0.09 << -4.1 << QString() << QString();
        // The correction factor is a common input: 0 is refused under the field key correction_a,
        // and no room is computed. With heating off, the factor is not checked.
        QTest::newRow("correction 0")
            << room(u"100", u"18", u"0.5") << on << on << 0.0 << 0.09 << -4.1 << u"correction_a"_s
            << u"значение вне допустимых пределов: поправочный коэффициент а 0, должно "
               u"быть больше 0 и не больше 10; помещения не рассчитаны"_s;
        QTest::newRow("correction 0, heating off")
            << room(u"100", u"18", u"0.5") << off << on << 0.0 << 0.09 << -4.1 << QString() << QString();
        // The ventilation characteristic may be 0; a negative value is refused as a common input.
        QTest::newRow("ventilation characteristic 0")
            << room(u"100", u"18", u"0.5") << on << on << 1.032 << 0.0 << -4.1 << QString() << QString();
        QTest::newRow("ventilation characteristic negative")
            << room(u"100", u"18", u"0.5") << on << on << 1.032 << -0.01 << -4.1 << u"vent_characteristic"_s
            << u"удельная тепловая характеристика вентиляции -0.01"_s;
    }
    void rangeRules()
    {
        QFETCH(RoomRecord, room);
        QFETCH(bool, heating);
        QFETCH(bool, ventilation);
        QFETCH(double, correction);
        QFETCH(double, ventilationCharacteristic);
        QFETCH(double, mean);
        QFETCH(QString, field);
        QFETCH(QString, message);

        Fixture f;
        // t_v is -25 for every row, so heating and ventilation design temperatures differ.
        f.data.ventilationOutdoor = -25.0;
        f.data.correction = correction;
        f.data.mean = mean;
        f.data.ventilationCharacteristic = ventilationCharacteristic;
        f.data.heating = heating;
        f.data.ventilation = ventilation;
        // A normal room comes first, so its figures alone must make up the totals when the tested
        // room is refused.
        f.panel.appendRoom({u"А"_s, u"100"_s, u"18"_s, u"0.5"_s});
        f.panel.appendRoom(room);
        f.recalculate();

        // Volume, characteristic and temperature are checked per room; any other key refuses a
        // common input.
        const bool roomRule =
            field == u"volume"_s || field == u"characteristic"_s || field == u"temperature"_s;
        if (field.isEmpty()) {
            QVERIFY2(f.errors.errors().isEmpty(), qPrintable(f.errors.messages().value(0)));
            QVERIFY(!f.panel.pass()->hasFailures());
            // Every wanted load of the accepted room is there.
            if (heating)
                QVERIFY(!f.list(&RoomLists::heatingAverage).at(1).isEmpty());
            if (ventilation)
                QVERIFY(!f.list(&RoomLists::ventilationAverage).at(1).isEmpty());
            return;
        }
        QCOMPARE(f.errors.errors().size(), 1);
        const CalculationError error = f.errors.errors().at(0);
        QCOMPARE(error.field(), field);
        QVERIFY2(error.message().contains(message), qPrintable(error.message()));
        QVERIFY(f.panel.pass()->hasFailures());
        // A room failure names the room, one-based, and ends with the note that the room was
        // neither computed nor added to the totals.
        if (roomRule) {
            QCOMPARE(error.room, 1);
            QCOMPARE(error.roomName, u"Х"_s);
            QVERIFY(error.text().startsWith(u"Помещение 2 «Х»: "_s));
            QVERIFY(error.message().endsWith(u"помещение не рассчитано и в итоги не вошло"_s));
            QCOMPARE(f.panel.roomFailure(1), error.message());
            // Refused before computing: no figures, nothing added.
            for (ListOf point : loadLists)
                QCOMPARE(f.list(point).at(1), QString());
            // With heating off, the heating total is "0" even though the first room's list still
            // has its figure.
            QCOMPARE(f.panel.heatingMaxTotal(),
                     heating ? f.list(&RoomLists::heatingMax).at(0) : u"0"_s);
            if (ventilation)
                QCOMPARE(f.ventilationAverage().toText(),
                         f.list(&RoomLists::ventilationAverage).at(0));
        } else {
            // A common input out of range: one failure for the field, no room computed.
            QCOMPARE(error.room, -1);
            // A common failure has no room prefix, so its text is the message alone.
            QCOMPARE(error.text(), error.message());
            for (ListOf point : loadLists)
                QCOMPARE(f.list(point), QStringList({QString(), QString()}));
            QCOMPARE(f.panel.heatingMaxTotal(), u"0"_s);
            QCOMPARE(f.heatingAverage(), Value(0.0));
        }
    }

    // Identical rooms add up to exactly the multiple of one room's figure, where a running double
    // sum drifts in the last digits.
    void identicalRoomsGiveTheExactMultiple_data()
    {
        QTest::addColumn<int>("rooms");
        QTest::addColumn<QString>("heatingMax");
        QTest::addColumn<QString>("heatingAverage");
        QTest::addColumn<QString>("ventilationAverage");
        // Rows: n × 2476.8, n × 0.00114036 and n × 0.0001989. For 1000 rooms these give 2476800,
        // 1.14036 and 0.1989.
        QTest::newRow("1 000") << 1000 << u"2476800"_s << u"1.14036"_s << u"0.1989"_s;
        QTest::newRow("100 000") << 100000 << u"247680000"_s << u"114.036"_s << u"19.89"_s;
    }
    void identicalRoomsGiveTheExactMultiple()
    {
        QFETCH(int, rooms);
        QFETCH(QString, heatingMax);
        QFETCH(QString, heatingAverage);
        QFETCH(QString, ventilationAverage);

        // V 100 with the defaults: Qo.max 2476.8, Qo.avg 0.00114036, Qv.avg 0.0001989.
        Fixture f;
        for (int i = 0; i < rooms; ++i)
            f.panel.appendRoom({u"Комната"_s, u"100"_s, u"18"_s, u"0.5"_s});
        f.recalculate();
        QVERIFY(f.errors.errors().isEmpty());
        // The last room's shown figure is exactly the single-room figure, so only the summing is
        // under test.
        QCOMPARE(f.list(&RoomLists::heatingAverage).at(rooms - 1), u"0.00114036"_s);
        QCOMPARE(f.panel.heatingMaxTotal(), heatingMax);
        QCOMPARE(numberText(f.heatingAverage().toReal()), heatingAverage);
        QCOMPARE(numberText(f.ventilationAverage().toReal()), ventilationAverage);

        // The fixture does show the fault: adding up in double precision misses the figure.
        double running = 0.0;
        for (int i = 0; i < rooms; ++i)
            running += 0.00114036;
        // Summing 0.00114036 in doubles drifts, so its printed total differs from the exact one;
        // this proves the rows can tell the two ways of summing apart.
        QVERIFY(numberText(running) != heatingAverage);
    }

    // A pass over unchanged rooms and inputs (every tab change makes one) keeps its result and
    // does not report its failures again; any change computes anew.
    void unchangedPassReportsNothingAgain()
    {
        Fixture f;
        f.panel.addRoom();
        f.panel.appendRoom({u"Холодный"_s, u"10"_s, u"-30"_s, u"0.5"_s});
        // failed counts reports reaching the sink; computed counts failuresChanged, which the
        // panel emits once per pass it actually computes.
        QSignalSpy failed(&f.errors, &ErrorSink::failed);
        QSignalSpy computed(&f.panel, &RoomListPanel::failuresChanged);
        f.recalculate();
        QCOMPARE(failed.size(), 1);
        QCOMPARE(computed.size(), 1);
        const QStringList heating = f.list(&RoomLists::heatingMax);

        // Nothing changed, so this pass reports and computes nothing new.
        f.recalculate();
        QCOMPARE(failed.size(), 1);
        QCOMPARE(computed.size(), 1);
        QCOMPARE(f.list(&RoomLists::heatingMax), heating);
        QCOMPARE(f.panel.summary().heatingAverage, 0.2852724576); // the totals are still formed
        QVERIFY(!f.panel.roomFailure(1).isEmpty());     // the mark stays

        // An input that changes, a switch, a room added or removed: computed and reported anew.
        f.data.mean = -5.0;
        f.recalculate();
        QCOMPARE(failed.size(), 2);
        f.data.ventilation = false;
        f.recalculate();
        QCOMPARE(failed.size(), 3);
        f.panel.addRoom();
        f.recalculate();
        QCOMPARE(failed.size(), 4);
        QCOMPARE(f.list(&RoomLists::names).size(), 3);
        f.panel.table()->select(1);
        f.panel.removeRoom();
        f.recalculate();
        QCOMPARE(failed.size(), 4); // the failing room went
        // Five computed passes: the first, the changed mean, the ventilation switch, the added
        // room and the removed room.
        QCOMPARE(computed.size(), 5);
        // After the removal, row 1 is the default room added earlier, which has no failure.
        QVERIFY(f.panel.roomFailure(1).isEmpty());
    }

    // The failures of one pass come together, once, at its end.
    void failuresOfAPassComeTogether()
    {
        Fixture f;
        // Twenty-five rooms at the heating design temperature all fail; the default room added
        // last still computes.
        for (int i = 0; i < 25; ++i)
            f.panel.appendRoom({u"Склад %1"_s.arg(i + 1), u"100"_s, u"-30"_s, u"0.5"_s});
        f.panel.addRoom();
        QSignalSpy failed(&f.errors, &ErrorSink::failed);
        f.recalculate();
        // One emission carries all 25 errors as a QList<CalculationError>, in room order.
        QCOMPARE(failed.size(), 1);
        const auto errors = failed.at(0).at(0).value<QList<CalculationError>>();
        QCOMPARE(errors.size(), 25);
        for (int i = 0; i < 25; ++i) {
            QCOMPARE(errors.at(i).room, i);
            QCOMPARE(errors.at(i).roomName, u"Склад %1"_s.arg(i + 1));
        }
        QCOMPARE(f.panel.heatingMaxTotal(), u"619596.288"_s);
    }

    void listsKeepTheLastPassUntilTheNext()
    {
        Fixture f;
        f.panel.addRoom();
        f.recalculate();
        f.panel.appendRoom({u"Б"_s, u"100"_s, u"18"_s, u"0.5"_s});
        f.panel.table()->select(0);
        f.panel.removeRoom();
        // Editing the table changes nothing until the next pass.
        QCOMPARE(f.list(&RoomLists::names), QStringList{u"А"_s});
        QCOMPARE(f.list(&RoomLists::heatingMax), QStringList{u"619596.288"_s});
        QCOMPARE(f.panel.pass()->passRoomCount(), 1);
        f.recalculate();
        QCOMPARE(f.list(&RoomLists::names), QStringList{u"Б"_s});
        // 0.5 × 100 × 48 × 1.032 = 2476.8, the appended room alone.
        QCOMPARE(f.list(&RoomLists::heatingMax), QStringList{u"2476.8"_s});
    }

    void inputsReadAtEveryPass()
    {
        Fixture f;
        f.panel.addRoom();
        f.data.outdoor = Value(u"-22"_s); // texts are read leniently, like a field's
        f.data.ventilationOutdoor = Value(u"-22"_s);
        f.data.mean = -0.6;
        f.recalculate();
        QCOMPARE(f.list(&RoomLists::heatingMax),
                 QStringList{numberText(0.5 * 25016 * (18.0 - -22.0) * 1.032)});
        QCOMPARE(f.list(&RoomLists::ventilationMax),
                 QStringList{numberText(0.09 * (18.0 - -22.0) * 25016)});
    }

    void ventilationUsesItsOwnDesignTemperature()
    {
        Fixture f;
        f.panel.addRoom();
        f.data.ventilationOutdoor = -25.0;
        f.recalculate();
        // Heating keeps t_o = -30; ventilation uses -25 in both of its formulas.
        QCOMPARE(f.list(&RoomLists::heatingMax), QStringList{u"619596.288"_s});
        const double ventilationMax = 0.09 * (18.0 - -25.0) * 25016;
        // Only ventilation moves: 0.09 × 43 × 25016, with its average scaled by 22.1 / 43.
        QCOMPARE(f.list(&RoomLists::ventilationMax), QStringList{numberText(ventilationMax)});
        QCOMPARE(f.list(&RoomLists::ventilationAverage),
                 QStringList{numberText(ventilationMax * (18.0 - -4.1) / (18.0 - -25.0) / 1000000)});

        // Without a ventilation temperature the heating design temperature stands in.
        f.data.ventilationOutdoor = Value();
        f.recalculate();
        QCOMPARE(f.list(&RoomLists::ventilationMax), QStringList{u"108069.12"_s});
        QCOMPARE(f.list(&RoomLists::ventilationAverage), QStringList{u"0.049756824"_s});
    }

    void buildingTypePicks_data()
    {
        // Picking a building type writes that type's value into one field only: a temperature or a
        // characteristic.
        QTest::addColumn<bool>("temperatureList");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("text");
        QTest::newRow("Бани, temperature") << true << u"Бани"_s << u"25"_s;
        QTest::newRow("Жилые здания, temperature") << true << u"Жилые здания"_s << u"18"_s;
        QTest::newRow("Спортзалы, temperature") << true << u"Спортзалы"_s << u"16"_s;
        QTest::newRow("Гаражи, characteristic") << false << u"Гаражи"_s << u"0.814"_s;
        QTest::newRow("Жилые здания, characteristic") << false << u"Жилые здания"_s << u"1.07"_s;
        QTest::newRow("Школы, characteristic") << false << u"Школы"_s << u"0.454"_s;
    }
    void buildingTypePicks()
    {
        QFETCH(bool, temperatureList);
        QFETCH(QString, type);
        QFETCH(QString, text);

        Fixture f;
        f.panel.addRoom();
        SelectionList *list = temperatureList ? f.panel.temperatureTypes() : f.panel.characteristicTypes();
        NumericField *field = temperatureList ? f.panel.temperatureField() : f.panel.characteristicField();
        NumericField *other = temperatureList ? f.panel.characteristicField() : f.panel.temperatureField();
        const QString otherBefore = other->text();
        // Items are looked up by text, so the rows do not depend on the list's order.
        const int index = int(list->items().indexOf(type));
        QVERIFY(index >= 0);
        list->pick(index);
        QCOMPARE(field->text(), text);
        QCOMPARE(field->value().toText(), text);
        QCOMPARE(other->text(), otherBefore);
        // Rows already added keep their values.
        QCOMPARE(f.panel.table()->row(0), QStringList({u"А"_s, u"25016"_s, u"18"_s, u"0.5"_s}));
        // The field can be overtyped afterwards; the list does not follow.
        QVERIFY(field->setText(u"7"_s));
        // After overtyping, the list's selection stays where it was picked.
        QCOMPARE(list->currentIndex(), index);
    }

    void numberCells_data()
    {
        // Each entered number reaches the cell in a normal form. Exponents are expanded, trailing
        // zeros dropped, and a bare leading point gets a 0. An unfinished entry gives an empty
        // cell, and an emptied field gives 0.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cell");
        QTest::newRow("exponent") << u"1e3"_s << u"1000"_s;
        QTest::newRow("trailing zero") << u"0.50"_s << u"0.5"_s;
        QTest::newRow("leading point") << u".25"_s << u"0.25"_s;
        QTest::newRow("negative") << u"-5"_s << u"-5"_s;
        QTest::newRow("unfinished sign") << u"-"_s << QString();
        QTest::newRow("unfinished exponent") << u"1e"_s << QString();
        QTest::newRow("emptied becomes 0") << QString() << u"0"_s;
    }
    void numberCells()
    {
        QFETCH(QString, typed);
        QFETCH(QString, cell);
        // Each numeric field turns its value into the cell the same way.
        Fixture f;
        f.panel.volumeField()->setText(typed);
        f.panel.temperatureField()->setText(typed);
        f.panel.characteristicField()->setText(typed);
        f.panel.addRoom();
        QCOMPARE(f.panel.table()->row(0), QStringList({u"А"_s, cell, cell, cell}));
    }

    void refusedTypingKeepsLastValue()
    {
        Fixture f;
        // A text the field refuses makes setText return false and leaves the last accepted value,
        // 25016.
        QVERIFY(!f.panel.volumeField()->setText(u"0;5"_s));
        f.panel.addRoom();
        QCOMPARE(f.panel.table()->cell(0, RoomListPanel::VolumeColumn), u"25016"_s);
    }

    void nameWithSemicolonKeptWhole()
    {
        Fixture f;
        // Semicolons in a name are kept whole through the table, the record and the pass's lists.
        f.add(u"Цех; корпус 2;"_s, u"25016"_s, u"18"_s, u"0.5"_s);
        QCOMPARE(f.panel.table()->row(0), QStringList({u"Цех; корпус 2;"_s, u"25016"_s, u"18"_s, u"0.5"_s}));
        QCOMPARE(f.panel.room(0), (RoomRecord{u"Цех; корпус 2;"_s, u"25016"_s, u"18"_s, u"0.5"_s}));
        f.recalculate();
        QCOMPARE(f.list(&RoomLists::names), QStringList{u"Цех; корпус 2;"_s});
        QCOMPARE(f.list(&RoomLists::ventilationNames), QStringList{u"Цех; корпус 2;"_s});
        QCOMPARE(f.list(&RoomLists::volumes), QStringList{u"25016"_s});
        QCOMPARE(f.list(&RoomLists::characteristics), QStringList{u"0.5"_s});
        QCOMPARE(f.list(&RoomLists::heatingMax), QStringList{u"619596.288"_s});
    }

    void fieldsKeptAndNoChecksOnAdd()
    {
        Fixture f;
        // addRoom checks no ranges, so zeros and an empty name are stored. The fields keep their
        // texts after adding.
        f.add(QString(), u"0"_s, u"0"_s, u"0"_s);
        f.panel.addRoom();
        QCOMPARE(f.panel.table()->rowCount(), 2);
        QCOMPARE(f.panel.table()->row(1), QStringList({QString(), u"0"_s, u"0"_s, u"0"_s}));
        QCOMPARE(f.panel.volumeField()->text(), u"0"_s);
    }

    // A cell edited in place follows the field rules, and the next pass computes with it.
    void editedCellsReachTheNextPass()
    {
        Fixture f;
        f.panel.addRoom();
        f.panel.recalculate();
        QCOMPARE(f.panel.lists().heatingMax, QStringList{u"619596.288"_s});

        TextTable *table = f.panel.table();
        // setCell reads a cell as the fields read their text: "1e3" is stored as 1000, and refused
        // text leaves the old value.
        QVERIFY(table->setCell(0, RoomListPanel::VolumeColumn, u"1e3"_s));
        QVERIFY(table->setCell(0, RoomListPanel::NameColumn, u"Цех; 2"_s));
        QVERIFY(!table->setCell(0, RoomListPanel::TemperatureColumn, u"18x"_s));
        QVERIFY(!table->setCell(0, RoomListPanel::CharacteristicColumn, u"-"_s));
        QCOMPARE(f.panel.room(0), (RoomRecord{u"Цех; 2"_s, u"1000"_s, u"18"_s, u"0.5"_s}));
        // Nothing moves until the pass.
        QCOMPARE(f.panel.lists().volumes, QStringList{u"25016"_s});

        f.panel.recalculate();
        QCOMPARE(f.panel.lists().names, QStringList{u"Цех; 2"_s});
        QCOMPARE(f.panel.lists().volumes, QStringList{u"1000"_s});
        QCOMPARE(f.panel.lists().heatingMax, QStringList{u"24768"_s}); // 0.5 · 1000 · 48 · 1.032
    }

    void removeRoom()
    {
        Fixture f;
        f.add(u"1"_s, u"1"_s, u"18"_s, u"0.5"_s);
        f.add(u"2"_s, u"2"_s, u"18"_s, u"0.5"_s);
        f.add(u"3"_s, u"3"_s, u"18"_s, u"0.5"_s);
        // Adding a room selects the new row.
        QCOMPARE(f.panel.table()->selectedRow(), 2); // the new row

        f.panel.table()->clearSelection();
        f.panel.removeRoom(); // nothing selected
        QCOMPARE(f.panel.table()->rowCount(), 3);

        f.panel.table()->select(1);
        f.panel.removeRoom();
        f.panel.removeRoom(); // the selection went with the row
        QCOMPARE(f.panel.table()->rowCount(), 2);
        QCOMPARE(f.panel.room(0).name, u"1"_s);
        QCOMPARE(f.panel.room(1).name, u"3"_s);
        // Once the selected row is removed, nothing is selected.
        QCOMPARE(f.panel.table()->selectedRow(), -1);
    }

    void passLeavesNoRowSelected()
    {
        Fixture f;
        f.panel.addRoom();
        f.panel.addRoom();
        f.panel.table()->select(1);
        f.recalculate();
        // A pass clears the selection but keeps every row.
        QCOMPARE(f.panel.table()->selectedRow(), -1);
        QCOMPARE(f.panel.table()->rowCount(), 2);
    }

    void bringToFrontNamesItsTab()
    {
        Fixture f;
        QSignalSpy front(&f.panel, &Panel::frontRequested);
        f.panel.bringToFront();
        QCOMPARE(front.size(), 1);
        // The rooms panel's tab is 2.
        QCOMPARE(front.at(0).at(0).toInt(), 2);
        f.panel.addRoom();
        QVERIFY(f.list(&RoomLists::names).isEmpty()); // no pass yet
    }

    void passAskedForWhileRunningStartsOver()
    {
        Fixture f;
        f.panel.addRoom();
        f.panel.addRoom();
        f.panel.appendRoom({u"Х"_s, u"1"_s, u"-30"_s, u"1"_s}); // t_in = t_o: reports an error
        // Whoever traces the reports may ask for a pass; it must not run inside the running one.
        int reentered = 0;
        // The slot asks for a pass only the first time it runs, from inside the pass that is
        // reporting.
        QObject::connect(&f.errors, &ErrorSink::reported, &f.panel, [&] {
            if (reentered++ == 0)
                f.panel.recalculate();
        });
        f.recalculate();
        // The slot ran once, so the pass asked for from inside did not report the cold room a
        // second time. The lists still cover all three rooms.
        QCOMPARE(reentered, 1);
        QCOMPARE(f.list(&RoomLists::names).size(), 3);
        QCOMPARE(f.panel.pass()->passRoomCount(), 3);
    }
};

QTEST_GUILESS_MAIN(TestRoomListPanel)
#include "tst_roomlistpanel.moc"
