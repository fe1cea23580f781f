#include "panels/constructionsitegroup.h"
#include "panels/designtemperaturegroup.h"
#include "panels/heatingperiodgroup.h"
#include "panels/hotwatergroup.h"
#include "calc/heatingcorrection.h"
#include "calc/numbertext.h"
#include "panels/initialdatapanel.h"
#include "panels/switchgroup.h"
#include "panels/ventilationgroup.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using Fields = std::vector<std::pair<QString, NumericField *>>;

// Every numeric field of the tab by a short name, so tables can point at fields.
Fields allFields(const InitialDataPanel &panel)
{
    const DesignTemperatureGroup *g2 = panel.designTemperatures();
    const HeatingPeriodGroup *g3 = panel.heatingPeriod();
    const HotWaterGroup *g4 = panel.hotWater();
    const VentilationGroup *g5 = panel.ventilation();
    return {
        {u"heating design"_s, g2->heatingDesignTemperature()},
        {u"ventilation design"_s, g2->ventilationDesignTemperature()},
        {u"coefficient a"_s, g2->correctionCoefficient()},
        {u"heating characteristic"_s, g2->specificHeatingCharacteristic()},
        {u"period days"_s, g3->heatingDays()},
        {u"period mean"_s, g3->heatingMeanTemperature()},
        {u"coldest month"_s, g3->coldestMonthTemperature()},
        {u"efficiency"_s, g3->boilerEfficiency()},
        {u"own needs"_s, g3->ownNeeds()},
        {u"water hours"_s, g4->operatingHours()},
        {u"water heating days"_s, g4->heatingPeriodDays()},
        {u"water summer days"_s, g4->summerDays()},
        {u"cold water heating"_s, g4->heatingColdWaterTemperature()},
        {u"cold water summer"_s, g4->summerColdWaterTemperature()},
        {u"seasonal coefficient"_s, g4->seasonalCoefficient()},
        {u"daily norm"_s, g4->dailyNorm()},
        {u"hourly norm"_s, g4->hourlyNorm()},
        {u"pipe coefficient"_s, g4->pipeCoefficient()},
        {u"people"_s, g4->peopleCount()},
        {u"air characteristic"_s, g5->specificVentilationCharacteristic()},
        {u"air hours"_s, g5->operatingHours()},
        {u"days off"_s, g5->daysOff()},
    };
}

NumericField *fieldNamed(const InitialDataPanel &panel, const QString &name)
{
    for (const auto &[key, field] : allFields(panel)) {
        if (key == name)
            return field;
    }
    return nullptr;
}

std::unique_ptr<InitialDataPanel> startedPanel()
{
    auto panel = std::make_unique<InitialDataPanel>();
    panel->command(InitialDataPanel::InitialiseCommand, Value());
    return panel;
}

// Picks as the user does: country, then region, then settlement, each by its name.
bool pickSite(InitialDataPanel &panel, const QString &country, const QString &region,
              const QString &settlement)
{
    ConstructionSiteGroup *site = panel.site();
    const int c = site->countryList()->items().indexOf(country);
    if (c < 0)
        return false;
    site->countryList()->pick(c);
    const int r = site->regionList()->items().indexOf(region);
    if (r < 0)
        return false;
    site->regionList()->pick(r);
    const int s = site->settlementList()->items().indexOf(settlement);
    if (s < 0)
        return false;
    site->settlementList()->pick(s);
    return true;
}

} // namespace

class TestInitialDataPanel : public QObject
{
    Q_OBJECT
private slots:
    void beforeInitialise()
    {
        InitialDataPanel panel;
        QCOMPARE(panel.tab(), 1);
        QCOMPARE(panel.site()->countryList()->items(),
                 QStringList({u"Россия"_s, u"Республика Беларусь"_s, u"Украина"_s}));
        QCOMPARE(panel.site()->countryList()->currentIndex(), 0);
        QCOMPARE(panel.site()->regionList()->count(), 0);
        QCOMPARE(panel.site()->settlementList()->count(), 0);
        QCOMPARE(panel.designTemperatures()->heatingDesignTemperature()->text(), QStringLiteral("-22"));
        QCOMPARE(panel.designTemperatures()->ventilationDesignTemperature()->text(), QStringLiteral("-22"));
        QCOMPARE(panel.heatingPeriod()->heatingDays()->text(), QStringLiteral("171"));
        QCOMPARE(panel.heatingPeriod()->heatingMeanTemperature()->text(), QStringLiteral("-0.6"));
        QCOMPARE(panel.hotWater()->heatingPeriodDays()->text(), QStringLiteral("171"));
        QCOMPARE(panel.valuePoint(InitialDataPanel::AppliedRowPoint), Value(0));
        for (CheckBox *box :
             {panel.switches()->heating(), panel.switches()->hotWater(), panel.switches()->ventilation()})
            QVERIFY(box->isChecked());
    }

    void startUpAppliesArdatov()
    {
        InitialDataPanel panel;
        QSignalSpy applied(panel.site(), &ConstructionSiteGroup::siteApplied);
        QSignalSpy events(&panel, &Panel::eventRaised);
        panel.command(InitialDataPanel::InitialiseCommand, Value());

        QVERIFY(applied.count() >= 1);
        QCOMPARE(events.count(), 0); // nothing is announced by start-up
        const ConstructionSiteGroup *site = panel.site();
        QCOMPARE(site->countryList()->currentText(), QStringLiteral("Россия"));
        QCOMPARE(site->regionList()->count(), 76);
        QCOMPARE(site->regionList()->items().first(), QStringLiteral("Нижегородская область"));
        QCOMPARE(site->regionList()->items().last(), QStringLiteral("Ярославская область"));
        QCOMPARE(site->regionList()->currentText(), QStringLiteral("Нижегородская область"));
        QCOMPARE(site->settlementList()->currentText(), QStringLiteral("Ардатов"));
        QCOMPARE(site->appliedRow(), 0);

        QCOMPARE(panel.designTemperatures()->heatingDesignTemperature()->text(), QStringLiteral("-30"));
        QCOMPARE(panel.designTemperatures()->ventilationDesignTemperature()->text(), QStringLiteral("-30"));
        QCOMPARE(panel.heatingPeriod()->heatingMeanTemperature()->text(), QStringLiteral("-4.1"));
        QCOMPARE(panel.heatingPeriod()->heatingDays()->text(), QStringLiteral("208"));
        QCOMPARE(panel.hotWater()->heatingPeriodDays()->text(), QStringLiteral("208"));
        for (const auto &[name, field] : allFields(panel))
            QVERIFY2(field->isEnabled(), qPrintable(name));
    }

    // What every point answers right after start-up.
    void valuePoints_data()
    {
        QTest::addColumn<int>("point");
        QTest::addColumn<double>("expected");
        QTest::newRow("1 heating design temperature") << 1 << -30.0;
        QTest::newRow("2 ventilation design temperature") << 2 << -30.0;
        QTest::newRow("4 coefficient a") << 4 << 1.0; // the table's α at −30 °C
        QTest::newRow("5 heating characteristic") << 5 << 0.57;
        QTest::newRow("7 mean temperature") << 7 << -4.1;
        QTest::newRow("8 coldest month") << 8 << -10.2;
        QTest::newRow("17 hourly norm") << 17 << 10.5;
        QTest::newRow("18 ventilation characteristic") << 18 << 0.09;
        QTest::newRow("21 period days") << 21 << 208.0;
    }
    void valuePoints()
    {
        QFETCH(int, point);
        QFETCH(double, expected);
        const auto panel = startedPanel();
        const Value value = panel->valuePoint(point);
        QCOMPARE(value.kind(), Value::Kind::Real);
        QCOMPARE(value.toReal(), expected);
    }

    void cableWires_data()
    {
        QTest::addColumn<int>("wire");
        QTest::addColumn<double>("expected");
        QTest::newRow("0 cold water summer") << 0 << 15.0;
        QTest::newRow("1 seasonal coefficient") << 1 << 0.8;
        QTest::newRow("2 summer days") << 2 << 142.0; // 350 − 208
        QTest::newRow("3 hot-water heating days") << 3 << 208.0;
        QTest::newRow("4 hot-water hours") << 4 << 24.0;
        QTest::newRow("5 daily norm") << 5 << 190.0;
        QTest::newRow("6 cold water heating") << 6 << 5.0;
        QTest::newRow("7 people") << 7 << 4.0;
        QTest::newRow("8 pipe coefficient") << 8 << 1.2;
        QTest::newRow("9 days off") << 9 << 30.0;
        QTest::newRow("10 period days") << 10 << 208.0;
        QTest::newRow("11 ventilation hours") << 11 << 8.0;
        QTest::newRow("12 efficiency") << 12 << 90.0;
        QTest::newRow("13 own needs") << 13 << 2.0;
    }
    void cableWires()
    {
        QFETCH(int, wire);
        QFETCH(double, expected);
        const auto panel = startedPanel();
        const Cable cable = panel->cablePoint(InitialDataPanel::DataCablePoint);
        QCOMPARE(cable.size(), 14);
        QCOMPARE(cable.wire(wire).kind(), Value::Kind::Real);
        QCOMPARE(cable.wire(wire).toReal(), expected);
    }

    // Each point and wire answers its own field: give every field a number of its own, then read.
    void pointsFollowTheirFields()
    {
        const auto panel = startedPanel();
        const Cable cable = panel->dataCable(); // fetched before typing: wires are read anew
        const Fields fields = allFields(*panel);
        for (std::size_t k = 0; k < fields.size(); ++k)
            QVERIFY(fields[k].second->setText(QString::number(100 + k)));
        const auto valueOf = [&](const char *name) {
            for (std::size_t k = 0; k < fields.size(); ++k) {
                if (fields[k].first == QLatin1String(name))
                    return double(100 + k);
            }
            return -1.0;
        };
        const std::vector<std::pair<int, const char *>> points = {
            {1, "heating design"},         {2, "ventilation design"},  {4, "coefficient a"},
            {5, "heating characteristic"}, {7, "period mean"},         {8, "coldest month"},
            {17, "hourly norm"},           {18, "air characteristic"}, {21, "period days"},
        };
        for (const auto &[point, name] : points)
            QVERIFY2(panel->valuePoint(point) == Value(valueOf(name)), name);
        const char *wires[] = {"cold water summer",  "seasonal coefficient",
                               "water summer days",  "water heating days",
                               "water hours",        "daily norm",
                               "cold water heating", "people",
                               "pipe coefficient",   "days off",
                               "period days",        "air hours",
                               "efficiency",         "own needs"};
        for (int wire = 0; wire < 14; ++wire)
            QVERIFY2(cable.wire(wire) == Value(valueOf(wires[wire])), wires[wire]);
    }

    void unconnectedPointsAnswerNothing()
    {
        const auto panel = startedPanel();
        for (int point : {3, 6, 9, 10, 11, 12, 13, 14, 15, 16, 19, 20, 22, 23, 24, 29, -1})
            QVERIFY2(panel->valuePoint(point).isNone(), qPrintable(QString::number(point)));
        const Cable cable = panel->cablePoint(InitialDataPanel::DataCablePoint);
        for (int wire : {-1, 14, 15})
            QVERIFY(cable.wire(wire).isNone());
        for (int point : {0, 1, 23, 25})
            QCOMPARE(panel->cablePoint(point).size(), 0);
    }

    void pickingSites_data()
    {
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("settlement");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("design");
        QTest::addColumn<QString>("mean");
        QTest::addColumn<QString>("days");
        QTest::newRow("Москва") << "Россия"
                                << "Московская область"
                                << "Москва" << 254 << "-28"
                                << "-3.1"
                                << "214";
        QTest::newRow("Якутск") << "Россия"
                                << "Республика Саха (Якутия)"
                                << "Якутск" << 466 << "-54"
                                << "-20.6"
                                << "256";
        QTest::newRow("Ключи, Камчатка") << "Россия"
                                         << "Камчатская область"
                                         << "Ключи" << 159 << "-35"
                                         << "-6.3"
                                         << "257";
        QTest::newRow("Ключи, Красноярск") << "Россия"
                                           << "Красноярский край"
                                           << "Ключи" << 227 << "-39"
                                           << "-7.4"
                                           << "240";
        QTest::newRow("Апука") << "Россия"
                               << "Камчатская область"
                               << "Апука - Корякский АО" << 157 << "-28"
                               << "-5.8"
                               << "286";
        QTest::newRow("Ялта") << "Украина"
                              << "Автономная республика Крым"
                              << "Ялта" << 530 << "-6"
                              << "5.1"
                              << "119";
    }
    void pickingSites()
    {
        QFETCH(QString, country);
        QFETCH(QString, region);
        QFETCH(QString, settlement);
        QFETCH(int, row);
        QFETCH(QString, design);
        QFETCH(QString, mean);
        QFETCH(QString, days);
        const auto panel = startedPanel();
        QVERIFY(pickSite(*panel, country, region, settlement));
        const QString alpha = numberText(heatingCorrectionFor(design.toDouble()));
        const QString summerDays = numberText(std::max(0.0, 350.0 - days.toDouble()));

        QCOMPARE(panel->site()->appliedRow(), row);
        QCOMPARE(panel->valuePoint(InitialDataPanel::AppliedRowPoint), Value(row));
        QCOMPARE(panel->designTemperatures()->heatingDesignTemperature()->text(), design);
        QCOMPARE(panel->designTemperatures()->ventilationDesignTemperature()->text(), design);
        QCOMPARE(panel->heatingPeriod()->heatingMeanTemperature()->text(), mean);
        QCOMPARE(panel->heatingPeriod()->heatingDays()->text(), days);
        QCOMPARE(panel->hotWater()->heatingPeriodDays()->text(), days);
        QCOMPARE(panel->valuePoint(InitialDataPanel::HeatingMeanTemperaturePoint), Value(mean.toDouble()));
        QCOMPARE(panel->valuePoint(InitialDataPanel::HeatingDesignTemperaturePoint),
                 Value(design.toDouble()));
        QCOMPARE(panel->dataCable().wire(InitialDataPanel::HeatingDaysWire), Value(days.toDouble()));

        // α follows the design temperature by the methodology's table, the summer hot-water days
        // make 350 days of hot water with those of the heating period; the fields the catalogue
        // does not fill keep their defaults.
        QCOMPARE(panel->designTemperatures()->correctionCoefficient()->text(), alpha);
        QCOMPARE(panel->hotWater()->summerDays()->text(), summerDays);
        QCOMPARE(panel->designTemperatures()->specificHeatingCharacteristic()->text(),
                 QStringLiteral("0.57"));
        QCOMPARE(panel->heatingPeriod()->coldestMonthTemperature()->text(), QStringLiteral("-10.2"));
        QCOMPARE(panel->heatingPeriod()->boilerEfficiency()->text(), QStringLiteral("90"));
        QCOMPARE(panel->heatingPeriod()->ownNeeds()->text(), QStringLiteral("2"));
        QCOMPARE(panel->ventilation()->specificVentilationCharacteristic()->text(), QStringLiteral("0.09"));
    }

    // What the user types over α and the summer days stays until the next settlement is applied;
    // the report is told whether α is the table's.
    void typedCorrectionAndSummerDaysKept()
    {
        const auto panel = startedPanel();
        NumericField *alpha = panel->designTemperatures()->correctionCoefficient();
        NumericField *summer = panel->hotWater()->summerDays();
        QCOMPARE(panel->correctionSource(), InitialDataPanel::CorrectionSource::Table);
        QCOMPARE(panel->correctionTableTemperature(), QStringLiteral("-30"));
        QVERIFY(alpha->setText(QStringLiteral("1.05")));
        QVERIFY(summer->setText(QStringLiteral("120")));
        QCOMPARE(panel->correctionSource(), InitialDataPanel::CorrectionSource::Typed);
        panel->heatingPeriod()->boilerEfficiency()->setText(QStringLiteral("91"));
        QCOMPARE(alpha->text(), QStringLiteral("1.05"));
        QCOMPARE(summer->text(), QStringLiteral("120"));
        // Typed back to the table's value, it is the table's again.
        QVERIFY(alpha->setText(QStringLiteral("1")));
        QCOMPARE(panel->correctionSource(), InitialDataPanel::CorrectionSource::Table);

        QVERIFY(pickSite(*panel, QStringLiteral("Россия"), QStringLiteral("Вологодская область"),
                         QStringLiteral("Никольск")));
        QCOMPARE(alpha->text(), QStringLiteral("0.95"));
        QCOMPARE(summer->text(), QStringLiteral("119")); // 350 − 231
        QCOMPARE(panel->correctionTableTemperature(), QStringLiteral("-35"));
    }

    // Picking a country or a region lists what belongs to it and applies the first settlement.
    void cascade_data()
    {
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("region"); // empty: only the country is picked
        QTest::addColumn<int>("regions");
        QTest::addColumn<QString>("firstRegion");
        QTest::addColumn<QStringList>("settlements");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("design");
        QTest::newRow("Беларусь") << "Республика Беларусь"
                                  << "" << 6 << "Брестская область" << QStringList() << 475 << "-21";
        QTest::newRow("Украина") << "Украина"
                                 << "" << -1 << "Винницкая область" << QStringList() << 484 << "-21";
        QTest::newRow("single settlement") << "Россия"
                                           << "Белгородская область" << 76 << "Нижегородская область"
                                           << QStringList({u"Белгород"_s}) << 104 << "-23";
    }
    void cascade()
    {
        QFETCH(QString, country);
        QFETCH(QString, region);
        QFETCH(int, regions);
        QFETCH(QString, firstRegion);
        QFETCH(QStringList, settlements);
        QFETCH(int, row);
        QFETCH(QString, design);
        const auto panel = startedPanel();
        ConstructionSiteGroup *site = panel->site();
        QSignalSpy applied(site, &ConstructionSiteGroup::siteApplied);

        site->countryList()->pick(int(site->countryList()->items().indexOf(country)));
        if (regions >= 0)
            QCOMPARE(site->regionList()->count(), regions);
        QCOMPARE(site->regionList()->items().first(), firstRegion);
        if (!region.isEmpty())
            site->regionList()->pick(int(site->regionList()->items().indexOf(region)));
        QCOMPARE(site->regionList()->currentText(), region.isEmpty() ? firstRegion : region);
        if (!settlements.isEmpty())
            QCOMPARE(site->settlementList()->items(), settlements);
        QCOMPARE(site->settlementList()->currentIndex(), 0);
        QVERIFY(applied.count() >= 1);
        QCOMPARE(site->appliedRow(), row);
        QCOMPARE(panel->designTemperatures()->heatingDesignTemperature()->text(), design);
    }

    void typedValuesAreOverwrittenByTheNextApplication()
    {
        const auto panel = startedPanel();
        ConstructionSiteGroup *site = panel->site();
        NumericField *design = panel->designTemperatures()->heatingDesignTemperature();
        NumericField *waterDays = panel->hotWater()->heatingPeriodDays();
        NumericField *coefficient = panel->designTemperatures()->correctionCoefficient();

        // Picking the same region again refills the list and applies its first settlement.
        QVERIFY(design->setText(u"-15"_s));
        QVERIFY(waterDays->setText(u"100"_s));
        QVERIFY(coefficient->setText(u"1.1"_s));
        site->regionList()->pick(0);
        QCOMPARE(design->text(), QStringLiteral("-30"));
        QCOMPARE(waterDays->text(), QStringLiteral("208"));
        QCOMPARE(coefficient->text(), QStringLiteral("1")); // the table's, for −30 °C

        // Another settlement, then the first one again restores the first one's values.
        site->settlementList()->pick(1); // Арзамас
        QCOMPARE(design->text(), QStringLiteral("-32"));
        QVERIFY(design->setText(u"-5"_s));
        QVERIFY(panel->heatingPeriod()->heatingMeanTemperature()->setText(u"-"_s));
        QVERIFY(panel->valuePoint(InitialDataPanel::HeatingMeanTemperaturePoint).isNone());
        site->settlementList()->pick(0);
        QCOMPARE(design->text(), QStringLiteral("-30"));
        QCOMPARE(panel->heatingPeriod()->heatingMeanTemperature()->text(), QStringLiteral("-4.1"));
        QCOMPARE(panel->valuePoint(InitialDataPanel::HeatingMeanTemperaturePoint), Value(-4.1));
    }

    // A catalogue column without text for the row is taken as "", which the field shows as "0".
    void absentClimateValueShowsZero()
    {
        HeatingPeriodGroup group;
        group.setInput(HeatingPeriodGroup::HeatingMeanTemperatureInput, [] { return Value(); });
        group.setInput(HeatingPeriodGroup::HeatingDaysInput, [] { return Value("119"); });
        group.command(HeatingPeriodGroup::TakeClimateCommand, Value());
        QCOMPARE(group.heatingMeanTemperature()->text(), QStringLiteral("0"));
        QCOMPARE(group.valuePoint(HeatingPeriodGroup::HeatingMeanTemperaturePoint), Value(0.0));
        QCOMPARE(group.heatingDays()->text(), QStringLiteral("119"));

        // Unconnected inputs read as nothing too.
        DesignTemperatureGroup temperatures;
        temperatures.command(DesignTemperatureGroup::TakeClimateCommand, Value());
        QCOMPARE(temperatures.heatingDesignTemperature()->text(), QStringLiteral("0"));
        QCOMPARE(temperatures.ventilationDesignTemperature()->text(), QStringLiteral("0"));
    }

    void switches_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("eventPoint");
        QTest::addColumn<QStringList>("governed");
        QTest::newRow("ventilation") << "Вентиляция" << 0
                                     << QStringList({u"ventilation design"_s, u"air characteristic"_s,
                                                     u"air hours"_s, u"days off"_s});
        QTest::newRow("hot water") << "Горячее водоснабжение" << 1
                                   << QStringList({u"water hours"_s, u"water heating days"_s,
                                                   u"water summer days"_s, u"cold water heating"_s,
                                                   u"cold water summer"_s, u"seasonal coefficient"_s,
                                                   u"daily norm"_s, u"hourly norm"_s, u"pipe coefficient"_s,
                                                   u"people"_s});
        // Not the mean temperature nor the period length: ventilation and the annual figures
        // read them too.
        QTest::newRow("heating") << "Отопление" << 2
                                 << QStringList({u"heating design"_s, u"coefficient a"_s,
                                                 u"heating characteristic"_s});
    }
    void switches()
    {
        QFETCH(QString, box);
        QFETCH(int, eventPoint);
        QFETCH(QStringList, governed);
        const auto panel = startedPanel();
        SwitchGroup *switches = panel->switches();
        CheckBox *check = nullptr;
        int switchPoint = -1;
        for (int k : {SwitchGroup::HeatingPoint, SwitchGroup::HotWaterPoint, SwitchGroup::VentilationPoint}) {
            CheckBox *candidate = k == SwitchGroup::HeatingPoint    ? switches->heating()
                                  : k == SwitchGroup::HotWaterPoint ? switches->hotWater()
                                                                    : switches->ventilation();
            if (candidate->caption() == box) {
                check = candidate;
                switchPoint = k;
            }
        }
        QVERIFY(check);

        // The receivers hear of the switch before the fields change, as the links need.
        QList<std::pair<int, Value>> events;
        QList<bool> enabledWhenAnnounced;
        NumericField *firstGoverned = governed.isEmpty() ? nullptr : fieldNamed(*panel, governed.first());
        connect(panel.get(), &Panel::eventRaised, this, [&](int point, const Value &value) {
            events.append({point, value});
            if (firstGoverned)
                enabledWhenAnnounced.append(firstGoverned->isEnabled());
        });

        const Fields fields = allFields(*panel);
        QStringList texts;
        for (const auto &entry : fields)
            texts << entry.second->text();

        check->click();
        QCOMPARE(events.size(), 1);
        QCOMPARE(events.first().first, eventPoint);
        QCOMPARE(events.first().second, Value(0));
        QCOMPARE(switches->valuePoint(switchPoint), Value(0));
        if (firstGoverned)
            QCOMPARE(enabledWhenAnnounced.first(), true);
        for (std::size_t k = 0; k < fields.size(); ++k) {
            const auto &[name, field] = fields[k];
            QVERIFY2(field->isEnabled() == !governed.contains(name), qPrintable(name));
            QCOMPARE(field->text(), texts.at(qsizetype(k))); // disabled fields keep their text
        }
        // Disabled fields are still read.
        if (firstGoverned)
            QVERIFY(!panel->valuePoint(InitialDataPanel::HourlyHotWaterNormPoint).isNone());

        check->click();
        QCOMPARE(events.size(), 2);
        QCOMPARE(events.last().first, eventPoint);
        QCOMPARE(events.last().second, Value(1));
        QCOMPARE(switches->valuePoint(switchPoint), Value(1));
        for (const auto &[name, field] : fields)
            QVERIFY2(field->isEnabled(), qPrintable(name));
    }

    void switchEventsCarryTheNewState()
    {
        const auto panel = startedPanel();
        QSignalSpy events(panel.get(), &Panel::eventRaised);
        panel->switches()->heating()->click();
        panel->switches()->ventilation()->click();
        panel->switches()->ventilation()->click();
        QList<std::pair<int, Value>> raised;
        for (const QList<QVariant> &args : events)
            raised.append({args.at(0).toInt(), args.at(1).value<Value>()});
        QCOMPARE(raised, (QList<std::pair<int, Value>>{{InitialDataPanel::HeatingEvent, Value(0)},
                                                       {InitialDataPanel::VentilationEvent, Value(0)},
                                                       {InitialDataPanel::VentilationEvent, Value(1)}}));
    }

    // A disabled field is still filled by the next application.
    void applicationReachesDisabledFields()
    {
        const auto panel = startedPanel();
        panel->switches()->hotWater()->click();
        panel->switches()->ventilation()->click();
        QVERIFY(pickSite(*panel, u"Россия"_s, u"Московская область"_s, u"Москва"_s));
        QVERIFY(!panel->hotWater()->heatingPeriodDays()->isEnabled());
        QCOMPARE(panel->hotWater()->heatingPeriodDays()->text(), QStringLiteral("214"));
        QCOMPARE(panel->designTemperatures()->ventilationDesignTemperature()->text(), QStringLiteral("-28"));
        QCOMPARE(panel->valuePoint(InitialDataPanel::VentilationDesignTemperaturePoint), Value(-28.0));
    }

    void numericFieldRule_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("hasValue");
        QTest::addColumn<double>("value");
        QTest::newRow("decimal comma") << "0,5"
                                       << "0.5" << true << 0.5;
        // α as the start left it: the table's for Ардатов.
        QTest::newRow("second separator refused") << "0,5."
                                                  << "1" << true << 1.0;
        QTest::newRow("letters refused") << "abc"
                                         << "1" << true << 1.0;
        QTest::newRow("exponent") << "1e2"
                                  << "1e2" << true << 100.0;
        QTest::newRow("capital exponent") << "1E2"
                                          << "1E2" << true << 100.0;
        QTest::newRow("point") << "0.5"
                               << "0.5" << true << 0.5;
        QTest::newRow("lone sign unfinished") << "-"
                                              << "-" << false << 0.0;
        QTest::newRow("exponent unfinished") << "1e"
                                             << "1e" << false << 0.0;
        QTest::newRow("emptied") << ""
                                 << "0" << true << 0.0;
    }
    void numericFieldRule()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, hasValue);
        QFETCH(double, value);
        const auto panel = startedPanel();
        NumericField *field = panel->designTemperatures()->correctionCoefficient();
        field->setText(typed);
        QCOMPARE(field->text(), shown);
        const Value point = panel->valuePoint(InitialDataPanel::CorrectionCoefficientPoint);
        QCOMPARE(!point.isNone(), hasValue);
        if (hasValue)
            QCOMPARE(point.toReal(), value);
    }

    void numericFieldRuleOnACableWire()
    {
        const auto panel = startedPanel();
        NumericField *efficiency = panel->heatingPeriod()->boilerEfficiency();
        QVERIFY(!efficiency->setText(u"9o"_s));
        QCOMPARE(panel->dataCable().wire(InitialDataPanel::BoilerEfficiencyWire), Value(90.0));
        QVERIFY(efficiency->setText(u"87,5"_s));
        QCOMPARE(panel->dataCable().wire(InitialDataPanel::BoilerEfficiencyWire), Value(87.5));
        QVERIFY(efficiency->setText(u"1e2"_s));
        QCOMPARE(panel->dataCable().wire(InitialDataPanel::BoilerEfficiencyWire), Value(100.0));
    }

    void bringToFront()
    {
        InitialDataPanel panel;
        QSignalSpy front(&panel, &Panel::frontRequested);
        panel.command(InitialDataPanel::BringToFrontCommand, Value(1));
        QCOMPARE(front.count(), 1);
        QCOMPARE(front.first().first().toInt(), 1);
        QCOMPARE(panel.site()->regionList()->count(), 0); // bring to front initialises nothing
    }
};

QTEST_GUILESS_MAIN(TestInitialDataPanel)
#include "tst_initialdatapanel.moc"
