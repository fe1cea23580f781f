#include "calc/errorsink.h"
#include "calc/numbertext.h"
#include "panels/roomlistpanel.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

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

    QStringList list(int point) const { return panel.listPoint(point); }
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
                 QStringList({u"Литер (наименование)"_s, u"Объем (м3)"_s, u"Температура (*С)"_s,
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

        // Totals: the lists summed in list order; the averages announced as running sums, heating
        // first.
        const auto running = [](const QStringList &items) {
            std::vector<double> sums;
            double total = 0;
            for (const QString &item : items)
                sums.push_back(total += readNumber(item));
            return sums;
        };
        const std::vector<double> heating = running(f.list(RoomListPanel::HeatingAverageList));
        const std::vector<double> ventilation = running(f.list(RoomListPanel::VentilationAverageList));
        QCOMPARE(f.points(), (std::vector<int>{0, 0, 0, 1, 1, 1}));
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(f.announced[std::size_t(i)].value.toReal(), heating[std::size_t(i)]);
            QCOMPARE(f.announced[std::size_t(i + 3)].value.toReal(), ventilation[std::size_t(i)]);
        }
        QCOMPARE(f.total(RoomListPanel::HeatingMaxTotal), numberText(running(f.list(6)).back()));
        QCOMPARE(f.total(RoomListPanel::VentilationMaxTotal), numberText(running(f.list(13)).back()));

        // Leaving the tab again rebuilds the same lists instead of appending.
        f.leaveTab();
        for (int point : allLists)
            QCOMPARE(f.list(point), first.value(point));
        QCOMPARE(f.points(), (std::vector<int>{0, 0, 0, 1, 1, 1}));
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
        QCOMPARE(raised(RoomListPanel::HeatingAverageTotal).size(), 2);
        QCOMPARE(raised(RoomListPanel::VentilationAverageTotal).size(), 2);
        QCOMPARE(raised(RoomListPanel::VentilationAverageOff).size(), 0);
        f.panel.command(RoomListPanel::VentilationState, Value(0));
        f.leaveTab();
        QCOMPARE(raised(RoomListPanel::VentilationAverageTotal).size(), 2);
        QCOMPARE(raised(RoomListPanel::VentilationAverageOff), QList<Value>{Value(u"0"_s)});
    }

    void indoorEqualsOutdoor()
    {
        Fixture f;
        f.add(u"А"_s, u"25016"_s, u"18"_s, u"0.5"_s);
        f.add(u"Холодный склад"_s, u"500"_s, u"-30"_s, u"0.99"_s);
        f.leaveTab();

        // Both averages divide 0 by 0: two reports, two empty items, counted as 0.
        QCOMPARE(f.errors.messages().size(), 2);
        for (const QString &message : f.errors.messages())
            QVERIFY2(message.startsWith(u"Ошибка вычисления"_s), qPrintable(message));
        QCOMPARE(f.list(RoomListPanel::HeatingMaxList).at(1), u"0"_s);
        QCOMPARE(f.list(RoomListPanel::VentilationMaxList).at(1), u"0"_s);
        QCOMPARE(f.list(RoomListPanel::HeatingAverageList), QStringList({u"0.2852724576"_s, QString()}));
        QCOMPARE(f.list(RoomListPanel::VentilationAverageList), QStringList({u"0.049756824"_s, QString()}));
        QCOMPARE(f.total(RoomListPanel::HeatingMaxTotal), u"619596.288"_s);
        QCOMPARE(f.points(), (std::vector<int>{0, 0, 1, 1}));
        QCOMPARE(f.last(0).toText(), u"0.2852724576"_s);
        QCOMPARE(f.last(1).toText(), u"0.049756824"_s);

        // Every pass reports again.
        f.leaveTab();
        QCOMPARE(f.errors.messages().size(), 4);
        QCOMPARE(f.list(RoomListPanel::HeatingAverageList).size(), 2);
    }

    void failedMaximumLeavesNoStaleAverage()
    {
        Fixture f;
        f.add(u"А"_s, u"25016"_s, u"18"_s, u"0.5"_s);
        // 0.5 * 1e307 * 48 overflows: the heating maximum fails and its average never runs.
        f.panel.appendRoom({u"Огромный"_s, u"1e307"_s, u"18"_s, u"0.5"_s});
        f.leaveTab();
        QVERIFY(!f.errors.messages().isEmpty());
        QCOMPARE(f.list(RoomListPanel::HeatingMaxList), QStringList({u"619596.288"_s, QString()}));
        QCOMPARE(f.list(RoomListPanel::HeatingAverageList), QStringList({u"0.2852724576"_s, QString()}));
        QCOMPARE(f.list(RoomListPanel::Names).size(), 2);
        QCOMPARE(f.last(0).toText(), u"0.2852724576"_s);
    }

    void emptyAndNonNumericCellsReadAsZero()
    {
        Fixture f;
        f.panel.appendRoom({u"Пустой"_s, QString(), u"18"_s, u"0.5"_s});
        f.panel.appendRoom({u"Буквы"_s, u"abc"_s, u"18"_s, u"0.5"_s});
        f.leaveTab();
        QVERIFY(f.errors.messages().isEmpty());
        QCOMPARE(f.list(RoomListPanel::VolumeList), QStringList({QString(), u"abc"_s}));
        QCOMPARE(f.list(RoomListPanel::HeatingMaxList), QStringList({u"0"_s, u"0"_s}));
        QCOMPARE(f.list(RoomListPanel::VentilationAverageList), QStringList({u"0"_s, u"0"_s}));
        QCOMPARE(f.total(RoomListPanel::HeatingMaxTotal), u"0"_s);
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
        QVERIFY(!f.panel.volumeField()->setText(u"0,5"_s));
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
        QVERIFY(!table->setCell(0, RoomListPanel::TemperatureColumn, u"18,5"_s));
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
        // The desktop shows a modal box from the error report; a pass asked for meanwhile must
        // not run inside the running one.
        int reentered = 0;
        QObject::connect(&f.errors, &ErrorSink::reported, &f.panel, [&] {
            if (reentered++ == 0)
                f.panel.recalculate();
        });
        f.leaveTab();
        QCOMPARE(f.list(RoomListPanel::Names).size(), 3);
        QCOMPARE(f.points(), (std::vector<int>{0, 0, 0, 1, 1, 1}));
    }
};

QTEST_GUILESS_MAIN(TestRoomListPanel)
#include "tst_roomlistpanel.moc"
