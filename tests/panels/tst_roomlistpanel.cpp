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

Q_DECLARE_METATYPE(RoomRecord)

namespace {

// The initial-data values the rooms panel reads, as the initial-data tab offers them (reals).
struct InitialData
{
    Value outdoor = -30.0;
    Value correction = 1.032;
    Value ventilationCharacteristic = 0.09;
    Value mean = -4.1;
    Value ventilationOutdoor = -30.0;
};

struct Announcement
{
    int point;
    Value value;
};

// A rooms panel wired to fake initial data, recording every announcement in order.
struct Fixture
{
    ErrorSink errors;
    InitialData data;
    RoomListPanel panel{&errors};
    std::vector<Announcement> announced;

    Fixture()
    {
        panel.setInput(RoomListPanel::InitialCharacteristicInput, [] { return Value(0.37); });
        panel.setInput(RoomListPanel::OutdoorTemperatureInput, [this] { return data.outdoor; });
        panel.setInput(RoomListPanel::CorrectionInput, [this] { return data.correction; });
        panel.setInput(RoomListPanel::VentilationCharacteristicInput,
                       [this] { return data.ventilationCharacteristic; });
        panel.setInput(RoomListPanel::MeanTemperatureInput, [this] { return data.mean; });
        panel.setInput(RoomListPanel::VentilationTemperatureInput,
                       [this] { return data.ventilationOutdoor; });
        QObject::connect(&panel, &Panel::eventRaised, &panel, [this](int point, const Value &value) {
            announced.push_back({point, value});
        });
    }

    void add(const QString &name, const QString &volume, const QString &temperature,
             const QString &characteristic)
    {
        panel.nameField()->setText(name);
        QVERIFY(panel.volumeField()->setText(volume));
        QVERIFY(panel.temperatureField()->setText(temperature));
        QVERIFY(panel.characteristicField()->setText(characteristic));
        panel.addRoom();
    }

    void leaveTab()
    {
        announced.clear();
        panel.command(RoomListPanel::Recalculate, Value(u"1"_s));
    }

    QStringList list(int point) const { return panel.listPoint(point).toList(); }
    QString total(int point) const { return panel.valuePoint(point).toText(); }

    std::vector<int> points() const
    {
        std::vector<int> result;
        for (const Announcement &a : announced)
            result.push_back(a.point);
        return result;
    }
    // The last value announced on a point: what the calculation tab ends up with.
    Value last(int point) const
    {
        for (auto it = announced.rbegin(); it != announced.rend(); ++it)
            if (it->point == point)
                return it->value;
        return {};
    }
};

const QList<int> allLists = {5, 6, 7, 8, 9, 10, 12, 13, 14};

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
        QCOMPARE(f.panel.temperatureTypes()->count(), 37);
        QCOMPARE(f.panel.characteristicTypes()->count(), 37);
        QCOMPARE(f.panel.temperatureTypes()->currentIndex(), 0);
        QCOMPARE(f.panel.characteristicTypes()->currentIndex(), 0);
        QCOMPARE(f.panel.table()->rowCount(), 0);
        QCOMPARE(f.panel.table()->captions(),
                 QStringList({u"Литер (наименование)"_s, u"Объем (м3)"_s, u"Температура (°C)"_s,
                              u"удельная тепловая характеристика"_s}));
        // Before the first pass: "0" totals and empty lists.
        QCOMPARE(f.total(RoomListPanel::HeatingMaxTotal), u"0"_s);
        QCOMPARE(f.total(RoomListPanel::VentilationMaxTotal), u"0"_s);
        QCOMPARE(f.panel.valuePoint(RoomListPanel::RoomCount), Value(0));
        for (int point : allLists)
            QVERIFY(f.list(point).isEmpty());
    }

    void defaultRoom()
    {
        Fixture f;
        f.panel.addRoom();
        QCOMPARE(f.panel.table()->row(0), QStringList({u"А"_s, u"25016"_s, u"18"_s, u"0.5"_s}));

        f.leaveTab();
        QVERIFY(f.errors.messages().isEmpty());
        QCOMPARE(f.list(RoomListPanel::Names), QStringList{u"А"_s});
        QCOMPARE(f.list(RoomListPanel::VentilationNames), QStringList{u"А"_s});
        QCOMPARE(f.list(RoomListPanel::VolumeList), QStringList{u"25016"_s});
        QCOMPARE(f.list(RoomListPanel::TemperatureList), QStringList{u"18"_s});
        QCOMPARE(f.list(RoomListPanel::CharacteristicList), QStringList{u"0.5"_s});
        QCOMPARE(f.list(RoomListPanel::HeatingMaxList), QStringList{u"619596.288"_s});
        QCOMPARE(f.list(RoomListPanel::VentilationMaxList), QStringList{u"108069.12"_s});
        QCOMPARE(f.list(RoomListPanel::HeatingAverageList), QStringList{u"0.2852724576"_s});
        QCOMPARE(f.list(RoomListPanel::VentilationAverageList), QStringList{u"0.049756824"_s});

        QCOMPARE(f.total(RoomListPanel::HeatingMaxTotal), u"619596.288"_s);
        QCOMPARE(f.total(RoomListPanel::VentilationMaxTotal), u"108069.12"_s);
        QCOMPARE(f.points(), (std::vector<int>{0, 1}));
        QCOMPARE(f.last(0).kind(), Value::Kind::Real);
        QCOMPARE(f.last(0).toText(), u"0.2852724576"_s);
        QCOMPARE(f.last(1).toText(), u"0.049756824"_s);
    }

    void threeRoomsTwoPasses()
    {
        Fixture f;
        f.add(u"А"_s, u"25016"_s, u"18"_s, u"0.5"_s);
        f.add(u"Б"_s, u"1200"_s, u"25"_s, u"0.326"_s);
        f.add(u"В"_s, u"300.5"_s, u"16"_s, u"1.07"_s);

        f.leaveTab();
        QCOMPARE(f.panel.valuePoint(RoomListPanel::RoomCount), Value(3));
        QCOMPARE(f.panel.valuePoint(RoomListPanel::VentilationRoomCount), Value(3));
        QHash<int, QStringList> first;
        for (int point : allLists) {
            QCOMPARE(f.list(point).size(), 3);
            first.insert(point, f.list(point));
        }
        QCOMPARE(f.list(RoomListPanel::Names), QStringList({u"А"_s, u"Б"_s, u"В"_s}));
        QCOMPARE(f.list(RoomListPanel::VolumeList), QStringList({u"25016"_s, u"1200"_s, u"300.5"_s}));
        // Second room: 0.326 * 1200 * (25 + 30) * 1.032 and 0.09 * (25 + 30) * 1200.
        QCOMPARE(f.list(RoomListPanel::HeatingMaxList).at(1),
                 numberText(0.326 * 1200 * (25.0 - -30.0) * 1.032));
        QCOMPARE(f.list(RoomListPanel::VentilationMaxList).at(1), numberText(0.09 * (25.0 - -30.0) * 1200));

        // Totals: each list's figures as shown, added exactly; each average total announced once,
        // heating first.
        const auto exact = [](const QStringList &items) {
            ExactSum sum;
            for (const QString &item : items)
                sum.add(readNumber(item));
            return sum.value();
        };
        QCOMPARE(f.points(), (std::vector<int>{0, 1}));
        QCOMPARE(f.last(0).toReal(), exact(f.list(RoomListPanel::HeatingAverageList)));
        QCOMPARE(f.last(1).toReal(), exact(f.list(RoomListPanel::VentilationAverageList)));
        QCOMPARE(f.total(RoomListPanel::HeatingMaxTotal), numberText(exact(f.list(6))));
        QCOMPARE(f.total(RoomListPanel::VentilationMaxTotal), numberText(exact(f.list(13))));

        // Leaving the tab again gives the same lists, not appended ones, and the same announcements.
        f.leaveTab();
        for (int point : allLists)
            QCOMPARE(f.list(point), first.value(point));
        QCOMPARE(f.points(), (std::vector<int>{0, 1}));
    }

    // A list is read as it is written out, long after it was taken: it keeps the pass it was
    // taken of, whatever the rooms and the passes do meanwhile, and its loads read as their texts.
    void listTakenOfAPassKeepsThatPass()
    {
        Fixture f;
        f.add(u"А"_s, u"25016"_s, u"18"_s, u"0.5"_s);
        f.add(u"Б"_s, u"1200"_s, u"-40"_s, u"0.326"_s); // colder than outside: no figures
        f.leaveTab();
        const TextColumn names = f.panel.listPoint(RoomListPanel::Names);
        const TextColumn heating = f.panel.listPoint(RoomListPanel::HeatingMaxList);
        const TextColumn volumes = f.panel.listPoint(RoomListPanel::VolumeList);

        f.panel.table()->setCell(0, RoomListPanel::VolumeColumn, u"1"_s);
        f.panel.table()->select(1);
        f.panel.removeRoom();
        f.add(u"В"_s, u"10"_s, u"20"_s, u"1"_s);
        f.leaveTab();
        QCOMPARE(f.list(RoomListPanel::VolumeList), QStringList({u"1"_s, u"10"_s}));

        QCOMPARE(names.toList(), QStringList({u"А"_s, u"Б"_s}));
        QCOMPARE(volumes.toList(), QStringList({u"25016"_s, u"1200"_s}));
        QCOMPARE(heating.size(), 2);
        ItemBuffer buffer;
        QCOMPARE(heating.item(0, buffer), u"619596.288");
        QCOMPARE(heating.value(0), u"619596.288"_s);
        QVERIFY(heating.item(1, buffer).isEmpty());
        QVERIFY(heating.item(2, buffer).isEmpty());
        QVERIFY(heating.item(-1, buffer).isEmpty());
    }

    void emptyTable()
    {
        Fixture f;
        f.leaveTab();
        QCOMPARE(f.total(RoomListPanel::HeatingMaxTotal), u"0"_s);
        QCOMPARE(f.total(RoomListPanel::VentilationMaxTotal), u"0"_s);
        QCOMPARE(f.points(), (std::vector<int>{0, 1}));
        QCOMPARE(f.last(0), Value(0.0));
        QCOMPARE(f.last(1), Value(0.0));

        // Removing the only room and leaving the tab brings the totals back to 0.
        f.panel.addRoom();
        f.leaveTab();
        QCOMPARE(f.total(RoomListPanel::HeatingMaxTotal), u"619596.288"_s);
        f.panel.table()->select(0);
        f.panel.removeRoom();
        f.leaveTab();
        QCOMPARE(f.total(RoomListPanel::HeatingMaxTotal), u"0"_s);
        QCOMPARE(f.total(RoomListPanel::VentilationMaxTotal), u"0"_s);
        QCOMPARE(f.last(0), Value(0.0));
        QCOMPARE(f.panel.valuePoint(RoomListPanel::RoomCount), Value(0));
        for (int point : allLists)
            QVERIFY(f.list(point).isEmpty());
    }

    void switches_data()
    {
        QTest::addColumn<Value>("heating");
        QTest::addColumn<Value>("ventilation");
        QTest::addColumn<QString>("heatingTotal");
        QTest::addColumn<QString>("ventilationTotal");
        QTest::addColumn<std::vector<int>>("points");
        QTest::addColumn<QList<Value>>("values");

        const Value on(1), off(0);
        QTest::newRow("both on") << on << on << u"619596.288"_s << u"108069.12"_s << std::vector<int>{0, 1}
                                 << QList<Value>{0.2852724576, 0.049756824};
        QTest::newRow("ventilation off") << on << off << u"619596.288"_s << u"0"_s << std::vector<int>{0, 2}
                                         << QList<Value>{0.2852724576, Value(u"0"_s)};
        QTest::newRow("heating off") << off << on << u"0"_s << u"108069.12"_s << std::vector<int>{0, 1}
                                     << QList<Value>{0.0, 0.049756824};
        QTest::newRow("both off") << off << off << u"0"_s << u"0"_s << std::vector<int>{0, 2}
                                  << QList<Value>{0.0, Value(u"0"_s)};
        QTest::newRow("text 1 is on") << Value(u"1"_s) << Value(u"1"_s) << u"619596.288"_s << u"108069.12"_s
                                      << std::vector<int>{0, 1} << QList<Value>{0.2852724576, 0.049756824};
        QTest::newRow("anything but 1 is off") << Value(2) << Value(u"yes"_s) << u"0"_s << u"0"_s
                                               << std::vector<int>{0, 2} << QList<Value>{0.0, Value(u"0"_s)};
    }
    void switches()
    {
        QFETCH(Value, heating);
        QFETCH(Value, ventilation);
        QFETCH(QString, heatingTotal);
        QFETCH(QString, ventilationTotal);
        QFETCH(std::vector<int>, points);
        QFETCH(QList<Value>, values);

        Fixture f;
        f.panel.addRoom();
        f.leaveTab();
        f.panel.command(RoomListPanel::HeatingState, heating);
        f.panel.command(RoomListPanel::VentilationState, ventilation);
        // A switch changes nothing until the next pass.
        QCOMPARE(f.total(RoomListPanel::HeatingMaxTotal), u"619596.288"_s);
        QCOMPARE(f.total(RoomListPanel::VentilationMaxTotal), u"108069.12"_s);

        f.leaveTab();
        QCOMPARE(f.total(RoomListPanel::HeatingMaxTotal), heatingTotal);
        QCOMPARE(f.total(RoomListPanel::VentilationMaxTotal), ventilationTotal);
        QCOMPARE(f.points(), points);
        QCOMPARE(qsizetype(f.announced.size()), values.size());
        for (qsizetype i = 0; i < values.size(); ++i) {
            QCOMPARE(f.announced[std::size_t(i)].value.kind(), values[i].kind());
            QCOMPARE(f.announced[std::size_t(i)].value.toText(), values[i].toText());
        }
        // The per-room lists keep every load whatever the switches say.
        QCOMPARE(f.list(RoomListPanel::HeatingMaxList), QStringList{u"619596.288"_s});
        QCOMPARE(f.list(RoomListPanel::HeatingAverageList), QStringList{u"0.2852724576"_s});
        QCOMPARE(f.list(RoomListPanel::VentilationMaxList), QStringList{u"108069.12"_s});
        QCOMPARE(f.list(RoomListPanel::VentilationAverageList), QStringList{u"0.049756824"_s});
    }

    void switchesAnnouncedByEventPoints()
    {
        Fixture f;
        QSignalSpy events(&f.panel, &Panel::eventRaised);
        const auto raised = [&events](int point) {
            QList<Value> values;
            for (const QList<QVariant> &args : events)
                if (args.at(0).toInt() == point)
                    values.append(args.at(1).value<Value>());
            return values;
        };
        f.panel.addRoom();
        f.panel.addRoom();
        f.leaveTab();
        QCOMPARE(raised(RoomListPanel::HeatingAverageTotal), QList<Value>{Value(2 * 0.2852724576)});
        QCOMPARE(raised(RoomListPanel::VentilationAverageTotal).size(), 1);
        QCOMPARE(raised(RoomListPanel::VentilationAverageOff).size(), 0);
        f.panel.command(RoomListPanel::VentilationState, Value(0));
        f.leaveTab();
        QCOMPARE(raised(RoomListPanel::HeatingAverageTotal).size(), 2);
        QCOMPARE(raised(RoomListPanel::VentilationAverageTotal).size(), 1);
        QCOMPARE(raised(RoomListPanel::VentilationAverageOff), QList<Value>{Value(u"0"_s)});
    }

    void roomNotWarmerThanOutsideFailsAlone()
    {
        Fixture f;
        f.add(u"А"_s, u"25016"_s, u"18"_s, u"0.5"_s);
        f.add(u"Холодный склад"_s, u"500"_s, u"-30"_s, u"0.99"_s);
        f.leaveTab();

        // One failure for the room, naming it and the cause; it gets no figures and adds nothing.
        QCOMPARE(
            f.errors.messages(),
            QStringList{u"Помещение 2 «Холодный склад»: деление на ноль: температура в помещении равна "
                        u"расчетной наружной для отопления (-30 °C); помещение не рассчитано и в итоги не "
                        u"вошло"_s});
        QCOMPARE(f.errors.errors().at(0).room, 1);
        QCOMPARE(f.errors.errors().at(0).field, u"temperature"_s);
        for (int point : {6, 10, 13, 14})
            QCOMPARE(f.list(point).at(1), QString());
        QCOMPARE(f.list(RoomListPanel::Names).size(), 2);
        QCOMPARE(f.total(RoomListPanel::HeatingMaxTotal), u"619596.288"_s);
        QCOMPARE(f.total(RoomListPanel::VentilationMaxTotal), u"108069.12"_s);
        QCOMPARE(f.last(0).toText(), u"0.2852724576"_s);
        QCOMPARE(f.last(1).toText(), u"0.049756824"_s);
        QVERIFY(f.panel.roomFailure(0).isEmpty());
        QVERIFY(f.panel.roomFailure(1).startsWith(u"деление на ноль"_s));
    }

    void overflowFailsTheRoom()
    {
        Fixture f;
        f.add(u"А"_s, u"25016"_s, u"18"_s, u"0.5"_s);
        // 0.5 * 1e307 * 48 overflows: the room fails whole, its ventilation load included.
        f.panel.appendRoom({u"Огромный"_s, u"1e307"_s, u"18"_s, u"0.5"_s});
        f.leaveTab();
        QCOMPARE(f.errors.messages().size(), 1);
        QVERIFY2(f.errors.messages().at(0).startsWith(u"Помещение 2 «Огромный»: переполнение"_s),
                 qPrintable(f.errors.messages().at(0)));
        QCOMPARE(f.list(RoomListPanel::HeatingMaxList), QStringList({u"619596.288"_s, QString()}));
        QCOMPARE(f.list(RoomListPanel::VentilationMaxList), QStringList({u"108069.12"_s, QString()}));
        QCOMPARE(f.list(RoomListPanel::HeatingAverageList), QStringList({u"0.2852724576"_s, QString()}));
        QCOMPARE(f.last(0).toText(), u"0.2852724576"_s);
    }

    void emptyAndNonNumericVolumesAreRefused()
    {
        // An empty or non-numeric cell still reads as 0, and a room of no volume is refused.
        Fixture f;
        f.panel.appendRoom({u"Пустой"_s, QString(), u"18"_s, u"0.5"_s});
        f.panel.appendRoom({u"Буквы"_s, u"abc"_s, u"18"_s, u"0.5"_s});
        f.leaveTab();
        QCOMPARE(f.errors.errors().size(), 2);
        for (const CalculationError &error : f.errors.errors()) {
            QCOMPARE(error.field, u"volume"_s);
            QVERIFY(error.message.contains(u"объем помещения 0 м3"_s));
        }
        QCOMPARE(f.list(RoomListPanel::VolumeList), QStringList({QString(), u"abc"_s}));
        QCOMPARE(f.list(RoomListPanel::HeatingMaxList), QStringList({QString(), QString()}));
        QCOMPARE(f.total(RoomListPanel::HeatingMaxTotal), u"0"_s);
    }

    // Each range rule at its boundary (accepted) and just past it (refused). The tested room comes
    // second, after a normal one, so a refused room is seen to add nothing to the totals.
    void rangeRules_data()
    {
        QTest::addColumn<RoomRecord>("room");
        QTest::addColumn<Value>("heating");
        QTest::addColumn<Value>("ventilation");
        QTest::addColumn<double>("correction");
        QTest::addColumn<double>("ventilationCharacteristic");
        QTest::addColumn<double>("mean");
        QTest::addColumn<QString>("field"); // empty: accepted
        QTest::addColumn<QString>("message");

        const Value on(1), off(0);
        const auto room = [](const char16_t *v, const char16_t *t, const char16_t *q) {
            return RoomRecord{u"Х"_s, QString::fromUtf16(v), QString::fromUtf16(t), QString::fromUtf16(q)};
        };
        // t_o = -30, t_v = -25; t_avg = -4.1, or -40 where a design temperature is tried, since the
        // mean rule would refuse those rooms first.
        QTest::newRow("volume just above 0")
            << room(u"0.001", u"18", u"0.5") << on << on << 1.032 << 0.09 << -4.1 << QString() << QString();
        QTest::newRow("volume 0")
            << room(u"0", u"18", u"0.5") << on << on << 1.032 << 0.09 << -4.1 << u"volume"_s
            << u"значение вне допустимых пределов: объем помещения 0 м3, должен быть больше 0"_s;
        QTest::newRow("volume negative") << room(u"-5", u"18", u"0.5") << on << on << 1.032 << 0.09 << -4.1
                                         << u"volume"_s << u"объем помещения -5 м3"_s;
        QTest::newRow("characteristic 0")
            << room(u"100", u"18", u"0") << on << on << 1.032 << 0.09 << -4.1 << QString() << QString();
        QTest::newRow("characteristic negative")
            << room(u"100", u"18", u"-0.001") << on << on << 1.032 << 0.09 << -4.1 << u"characteristic"_s
            << u"значение вне допустимых пределов: удельная тепловая характеристика -0.001, должна быть не "
               u"меньше 0"_s;
        QTest::newRow("just above the ventilation design")
            << room(u"100", u"-24.9", u"0.5") << on << on << 1.032 << 0.09 << -40.0 << QString() << QString();
        QTest::newRow("at the ventilation design")
            << room(u"100", u"-25", u"0.5") << on << on << 1.032 << 0.09 << -40.0 << u"temperature"_s
            << u"деление на ноль: температура в помещении равна расчетной наружной для вентиляции (-25 °C)"_s;
        QTest::newRow("at the ventilation design, ventilation off")
            << room(u"100", u"-25", u"0.5") << on << off << 1.032 << 0.09 << -40.0 << QString() << QString();
        QTest::newRow("below the heating design")
            << room(u"100", u"-31", u"0.5") << on << on << 1.032 << 0.09 << -40.0 << u"temperature"_s
            << u"значение вне допустимых пределов: температура в помещении -31 °C ниже расчетной наружной "
               u"для "
               u"отопления -30 °C"_s;
        QTest::newRow("at the heating design, heating off, ventilation off")
            << room(u"100", u"-30", u"0.5") << off << off << 1.032 << 0.09 << -40.0 << QString() << QString();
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
        QTest::newRow("correction 0")
            << room(u"100", u"18", u"0.5") << on << on << 0.0 << 0.09 << -4.1 << u"correction_a"_s
            << u"значение вне допустимых пределов: поправочный коэффициент а 0, должен "
               u"быть больше 0; помещения не рассчитаны"_s;
        QTest::newRow("correction 0, heating off")
            << room(u"100", u"18", u"0.5") << off << on << 0.0 << 0.09 << -4.1 << QString() << QString();
        QTest::newRow("ventilation characteristic 0")
            << room(u"100", u"18", u"0.5") << on << on << 1.032 << 0.0 << -4.1 << QString() << QString();
        QTest::newRow("ventilation characteristic negative")
            << room(u"100", u"18", u"0.5") << on << on << 1.032 << -0.01 << -4.1 << u"vent_characteristic"_s
            << u"удельная тепловая характеристика вентиляции -0.01"_s;
    }
    void rangeRules()
    {
        QFETCH(RoomRecord, room);
        QFETCH(Value, heating);
        QFETCH(Value, ventilation);
        QFETCH(double, correction);
        QFETCH(double, ventilationCharacteristic);
        QFETCH(double, mean);
        QFETCH(QString, field);
        QFETCH(QString, message);
        const Value on(1);

        Fixture f;
        f.data.ventilationOutdoor = -25.0;
        f.data.correction = correction;
        f.data.mean = mean;
        f.data.ventilationCharacteristic = ventilationCharacteristic;
        f.panel.command(RoomListPanel::HeatingState, heating);
        f.panel.command(RoomListPanel::VentilationState, ventilation);
        f.panel.appendRoom({u"А"_s, u"100"_s, u"18"_s, u"0.5"_s});
        f.panel.appendRoom(room);
        f.leaveTab();

        const bool roomRule =
            field == u"volume"_s || field == u"characteristic"_s || field == u"temperature"_s;
        if (field.isEmpty()) {
            QVERIFY2(f.errors.errors().isEmpty(), qPrintable(f.errors.messages().value(0)));
            QVERIFY(!f.panel.pass()->hasFailures());
            // Every wanted load of the accepted room is there.
            if (heating == on)
                QVERIFY(!f.list(RoomListPanel::HeatingAverageList).at(1).isEmpty());
            if (ventilation == on)
                QVERIFY(!f.list(RoomListPanel::VentilationAverageList).at(1).isEmpty());
            return;
        }
        QCOMPARE(f.errors.errors().size(), 1);
        const CalculationError error = f.errors.errors().at(0);
        QCOMPARE(error.field, field);
        QVERIFY2(error.message.contains(message), qPrintable(error.message));
        QVERIFY(f.panel.pass()->hasFailures());
        if (roomRule) {
            QCOMPARE(error.room, 1);
            QCOMPARE(error.roomName, u"Х"_s);
            QVERIFY(error.text().startsWith(u"Помещение 2 «Х»: "_s));
            QVERIFY(error.message.endsWith(u"помещение не рассчитано и в итоги не вошло"_s));
            QCOMPARE(f.panel.roomFailure(1), error.message);
            // Refused before computing: no figures, nothing added.
            for (int point : {6, 10, 13, 14})
                QCOMPARE(f.list(point).at(1), QString());
            QCOMPARE(f.total(RoomListPanel::HeatingMaxTotal),
                     heating == on ? f.list(RoomListPanel::HeatingMaxList).at(0) : u"0"_s);
            if (ventilation == on)
                QCOMPARE(f.last(RoomListPanel::VentilationAverageTotal).toText(),
                         f.list(RoomListPanel::VentilationAverageList).at(0));
        } else {
            // A common input out of range: one failure for the field, no room computed.
            QCOMPARE(error.room, -1);
            QCOMPARE(error.text(), error.message);
            for (int point : {6, 10, 13, 14})
                QCOMPARE(f.list(point), QStringList({QString(), QString()}));
            QCOMPARE(f.total(RoomListPanel::HeatingMaxTotal), u"0"_s);
            QCOMPARE(f.last(RoomListPanel::HeatingAverageTotal), Value(0.0));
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
        f.leaveTab();
        QVERIFY(f.errors.errors().isEmpty());
        QCOMPARE(f.list(RoomListPanel::HeatingAverageList).at(rooms - 1), u"0.00114036"_s);
        QCOMPARE(f.total(RoomListPanel::HeatingMaxTotal), heatingMax);
        QCOMPARE(numberText(f.last(RoomListPanel::HeatingAverageTotal).toReal()), heatingAverage);
        QCOMPARE(numberText(f.last(RoomListPanel::VentilationAverageTotal).toReal()), ventilationAverage);

        // The fixture does show the fault: adding up in double precision misses the figure.
        double running = 0.0;
        for (int i = 0; i < rooms; ++i)
            running += 0.00114036;
        QVERIFY(numberText(running) != heatingAverage);
    }

    // A pass over unchanged rooms and inputs (every tab change makes one) keeps its result and
    // does not report its failures again; any change computes anew.
    void unchangedPassReportsNothingAgain()
    {
        Fixture f;
        f.panel.addRoom();
        f.panel.appendRoom({u"Холодный"_s, u"10"_s, u"-30"_s, u"0.5"_s});
        QSignalSpy failed(&f.errors, &ErrorSink::failed);
        QSignalSpy computed(&f.panel, &RoomListPanel::failuresChanged);
        f.leaveTab();
        QCOMPARE(failed.size(), 1);
        QCOMPARE(computed.size(), 1);
        const QStringList heating = f.list(RoomListPanel::HeatingMaxList);

        f.leaveTab();
        QCOMPARE(failed.size(), 1);
        QCOMPARE(computed.size(), 1);
        QCOMPARE(f.list(RoomListPanel::HeatingMaxList), heating);
        QCOMPARE(f.points(), (std::vector<int>{0, 1})); // the totals are still announced
        QVERIFY(!f.panel.roomFailure(1).isEmpty());     // the mark stays

        // An input that changes, a switch, a room added or removed: computed and reported anew.
        f.data.mean = -5.0;
        f.leaveTab();
        QCOMPARE(failed.size(), 2);
        f.panel.command(RoomListPanel::VentilationState, Value(0));
        f.leaveTab();
        QCOMPARE(failed.size(), 3);
        f.panel.addRoom();
        f.leaveTab();
        QCOMPARE(failed.size(), 4);
        QCOMPARE(f.list(RoomListPanel::Names).size(), 3);
        f.panel.table()->select(1);
        f.panel.removeRoom();
        f.leaveTab();
        QCOMPARE(failed.size(), 4); // the failing room went
        QCOMPARE(computed.size(), 5);
        QVERIFY(f.panel.roomFailure(1).isEmpty());
    }

    // The failures of one pass come together, once, at its end.
    void failuresOfAPassComeTogether()
    {
        Fixture f;
        for (int i = 0; i < 25; ++i)
            f.panel.appendRoom({u"Склад %1"_s.arg(i + 1), u"100"_s, u"-30"_s, u"0.5"_s});
        f.panel.addRoom();
        QSignalSpy failed(&f.errors, &ErrorSink::failed);
        f.leaveTab();
        QCOMPARE(failed.size(), 1);
        const auto errors = failed.at(0).at(0).value<QList<CalculationError>>();
        QCOMPARE(errors.size(), 25);
        for (int i = 0; i < 25; ++i) {
            QCOMPARE(errors.at(i).room, i);
            QCOMPARE(errors.at(i).roomName, u"Склад %1"_s.arg(i + 1));
        }
        QCOMPARE(f.total(RoomListPanel::HeatingMaxTotal), u"619596.288"_s);
    }

    void listsKeepTheLastPassUntilTheNext()
    {
        Fixture f;
        f.panel.addRoom();
        f.leaveTab();
        f.panel.appendRoom({u"Б"_s, u"100"_s, u"18"_s, u"0.5"_s});
        f.panel.table()->select(0);
        f.panel.removeRoom();
        // Editing the table changes nothing until the next pass.
        QCOMPARE(f.list(RoomListPanel::Names), QStringList{u"А"_s});
        QCOMPARE(f.list(RoomListPanel::HeatingMaxList), QStringList{u"619596.288"_s});
        QCOMPARE(f.panel.valuePoint(RoomListPanel::RoomCount), Value(1));
        f.leaveTab();
        QCOMPARE(f.list(RoomListPanel::Names), QStringList{u"Б"_s});
        QCOMPARE(f.list(RoomListPanel::HeatingMaxList), QStringList{u"2476.8"_s});
    }

    void inputsReadAtEveryPass()
    {
        Fixture f;
        f.panel.addRoom();
        f.data.outdoor = Value(u"-22"_s); // texts are read leniently, like a field's
        f.data.ventilationOutdoor = Value(u"-22"_s);
        f.data.mean = -0.6;
        f.leaveTab();
        QCOMPARE(f.list(RoomListPanel::HeatingMaxList),
                 QStringList{numberText(0.5 * 25016 * (18.0 - -22.0) * 1.032)});
        QCOMPARE(f.list(RoomListPanel::VentilationMaxList),
                 QStringList{numberText(0.09 * (18.0 - -22.0) * 25016)});
    }

    void ventilationUsesItsOwnDesignTemperature()
    {
        Fixture f;
        f.panel.addRoom();
        f.data.ventilationOutdoor = -25.0;
        f.leaveTab();
        // Heating keeps t_o = -30; ventilation uses -25 in both of its formulas.
        QCOMPARE(f.list(RoomListPanel::HeatingMaxList), QStringList{u"619596.288"_s});
        const double ventilationMax = 0.09 * (18.0 - -25.0) * 25016;
        QCOMPARE(f.list(RoomListPanel::VentilationMaxList), QStringList{numberText(ventilationMax)});
        QCOMPARE(f.list(RoomListPanel::VentilationAverageList),
                 QStringList{numberText(ventilationMax * (18.0 - -4.1) / (18.0 - -25.0) / 1000000)});

        // Without a ventilation temperature the heating design temperature stands in.
        f.panel.setInput(RoomListPanel::VentilationTemperatureInput, ValueSource());
        f.leaveTab();
        QCOMPARE(f.list(RoomListPanel::VentilationMaxList), QStringList{u"108069.12"_s});
        QCOMPARE(f.list(RoomListPanel::VentilationAverageList), QStringList{u"0.049756824"_s});
    }

    void buildingTypePicks_data()
    {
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
        QCOMPARE(list->currentIndex(), index);
    }

    void numberCells_data()
    {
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
        QVERIFY(!f.panel.volumeField()->setText(u"0;5"_s));
        f.panel.addRoom();
        QCOMPARE(f.panel.table()->cell(0, RoomListPanel::VolumeColumn), u"25016"_s);
    }

    void nameWithSemicolonKeptWhole()
    {
        Fixture f;
        f.add(u"Цех; корпус 2;"_s, u"25016"_s, u"18"_s, u"0.5"_s);
        QCOMPARE(f.panel.table()->row(0), QStringList({u"Цех; корпус 2;"_s, u"25016"_s, u"18"_s, u"0.5"_s}));
        QCOMPARE(f.panel.room(0), (RoomRecord{u"Цех; корпус 2;"_s, u"25016"_s, u"18"_s, u"0.5"_s}));
        f.leaveTab();
        QCOMPARE(f.list(RoomListPanel::Names), QStringList{u"Цех; корпус 2;"_s});
        QCOMPARE(f.list(RoomListPanel::VentilationNames), QStringList{u"Цех; корпус 2;"_s});
        QCOMPARE(f.list(RoomListPanel::VolumeList), QStringList{u"25016"_s});
        QCOMPARE(f.list(RoomListPanel::CharacteristicList), QStringList{u"0.5"_s});
        QCOMPARE(f.list(RoomListPanel::HeatingMaxList), QStringList{u"619596.288"_s});
    }

    void fieldsKeptAndNoChecksOnAdd()
    {
        Fixture f;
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
        QCOMPARE(f.panel.table()->selectedRow(), -1);
    }

    void passLeavesNoRowSelected()
    {
        Fixture f;
        f.panel.addRoom();
        f.panel.addRoom();
        f.panel.table()->select(1);
        f.leaveTab();
        QCOMPARE(f.panel.table()->selectedRow(), -1);
        QCOMPARE(f.panel.table()->rowCount(), 2);
    }

    void otherPoints()
    {
        Fixture f;
        QSignalSpy front(&f.panel, &Panel::frontRequested);
        f.panel.command(RoomListPanel::BringToFront, Value(u"1"_s));
        QCOMPARE(front.size(), 1);
        QCOMPARE(front.at(0).at(0).toInt(), 2);

        f.panel.addRoom();
        f.panel.command(RoomListPanel::NoEffect, Value(u"1"_s));
        QVERIFY(f.announced.empty());
        QVERIFY(f.list(RoomListPanel::Names).isEmpty());

        QCOMPARE(f.panel.valuePoint(RoomListPanel::IndoorTemperature), Value(18.0));
        f.panel.temperatureField()->setText(u"-"_s);
        QVERIFY(f.panel.valuePoint(RoomListPanel::IndoorTemperature).isNone());

        f.data.outdoor = Value(u"-31"_s);
        QCOMPARE(f.panel.valuePoint(RoomListPanel::OutdoorTemperature), Value(u"-31"_s));
        f.panel.setInput(RoomListPanel::OutdoorTemperatureInput, ValueSource());
        QVERIFY(f.panel.valuePoint(RoomListPanel::OutdoorTemperature).isNone());

        QVERIFY(f.panel.valuePoint(RoomListPanel::Names).isNone());
        QVERIFY(f.panel.listPoint(RoomListPanel::RoomCount).isEmpty());
        QVERIFY(f.panel.listPoint(15).isEmpty());
    }

    void passAskedForWhileRunningStartsOver()
    {
        Fixture f;
        f.panel.addRoom();
        f.panel.addRoom();
        f.panel.appendRoom({u"Х"_s, u"1"_s, u"-30"_s, u"1"_s}); // t_in = t_o: reports an error
        // Whoever traces the reports may ask for a pass; it must not run inside the running one.
        int reentered = 0;
        QObject::connect(&f.errors, &ErrorSink::reported, &f.panel, [&] {
            if (reentered++ == 0)
                f.panel.recalculate();
        });
        f.leaveTab();
        QCOMPARE(reentered, 1);
        QCOMPARE(f.list(RoomListPanel::Names).size(), 3);
        QCOMPARE(f.points(), (std::vector<int>{0, 1}));
    }
};

QTEST_GUILESS_MAIN(TestRoomListPanel)
#include "tst_roomlistpanel.moc"
