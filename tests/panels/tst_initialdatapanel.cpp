/*
 * Checks the initial-data tab. Its construction-site group cascades country, region and settlement
 * lists and, each time a settlement is applied, fills design temperatures, heating-period figures
 * and hot-water days from a climate catalogue. Around it sit groups of numeric fields and three
 * switches that disable groups of those fields. Most tests start from startedPanel(), which runs
 * initialise() and so applies the default region's first settlement; they then read what the panel
 * offers other tabs through initialFigures(), roomPassInputs() and the single-figure getters. Two
 * fields are derived on application: α comes from heatingCorrectionFor() of the design
 * temperature, and the summer hot-water days are 350 minus the heating-period days, floored at
 * zero. Values the user types stay only until the next settlement is applied.
 */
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
    // Only the four field groups are read here; the site lists and the switches are reached
    // elsewhere through panel.site() and panel.switches().
    const DesignTemperatureGroup *g2 = panel.designTemperatures();
    const HeatingPeriodGroup *g3 = panel.heatingPeriod();
    const HotWaterGroup *g4 = panel.hotWater();
    const VentilationGroup *g5 = panel.ventilation();
    // The order fixes the number each field receives in offeredFigures(), from 100 for "heating
    // design" to 121 for "days off". The names are the keys the data tables use. A name missing
    // here makes offeredFigures() fail its own > 0 check and makes switches() skip its enabled
    // check for that field.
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

// Builds a fresh list on every call and searches it in order. It returns nullptr for an unknown
// name.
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
    // The panel lives in a unique_ptr because the tests hold it across connections and spies, and
    // a QObject can be neither copied nor moved.
    auto panel = std::make_unique<InitialDataPanel>();
    // Without this call the region and settlement lists stay empty and the fields keep their
    // constructor defaults, as beforeInitialise() shows.
    panel->initialise();
    return panel;
}

// Picks as the user does: country, then region, then settlement, each by its name.
bool pickSite(InitialDataPanel &panel, const QString &country, const QString &region,
              const QString &settlement)
{
    ConstructionSiteGroup *site = panel.site();
    // Every step uses pick() rather than setCurrentIndex(), because only a user pick raises the
    // event that refills the next list. Each list must therefore be read after the pick above it.
    const int c = site->countryList()->items().indexOf(country);
    // On a name that is not found, the function returns false and leaves the earlier picks
    // applied.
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
    // Picking the settlement applies its catalogue values to the fields. The region pick has
    // already applied that region's first settlement.
    site->settlementList()->pick(s);
    return true;
}

using Offered = std::function<Value(const InitialDataPanel &)>;

} // namespace

class TestInitialDataPanel : public QObject
{
    Q_OBJECT
private slots:
    void beforeInitialise()
    {
        InitialDataPanel panel;
        // The tab number 1 is also the number frontRequested carries.
        QCOMPARE(panel.tab(), 1);
        QCOMPARE(panel.site()->countryList()->items(),
                 QStringList({u"Россия"_s, u"Республика Беларусь"_s, u"Украина"_s}));
        QCOMPARE(panel.site()->countryList()->currentIndex(), 0);
        // Before initialise() only the country list is filled and its first entry is current;
        // nothing below it is listed yet.
        QCOMPARE(panel.site()->regionList()->count(), 0);
        QCOMPARE(panel.site()->settlementList()->count(), 0);
        // These are constructor defaults; the heating-period days and the hot-water heating days
        // both start at "171".
        QCOMPARE(panel.designTemperatures()->heatingDesignTemperature()->text(), QStringLiteral("-22"));
        QCOMPARE(panel.designTemperatures()->ventilationDesignTemperature()->text(), QStringLiteral("-22"));
        QCOMPARE(panel.heatingPeriod()->heatingDays()->text(), QStringLiteral("171"));
        QCOMPARE(panel.heatingPeriod()->heatingMeanTemperature()->text(), QStringLiteral("-0.6"));
        QCOMPARE(panel.hotWater()->heatingPeriodDays()->text(), QStringLiteral("171"));
        // appliedRow() reads 0 both before anything is applied and after start-up applies the
        // first settlement.
        QCOMPARE(panel.site()->appliedRow(), 0);
        for (CheckBox *box :
             {panel.switches()->heating(), panel.switches()->hotWater(), panel.switches()->ventilation()})
            QVERIFY(box->isChecked());
    }

    void startUpAppliesArdatov()
    {
        InitialDataPanel panel;
        QSignalSpy applied(panel.site(), &ConstructionSiteGroup::siteApplied);
        QSignalSpy switched(&panel, &InitialDataPanel::ventilationSwitched);
        panel.initialise();

        // The cascade may apply a settlement more than once during start-up, so only "at least
        // one" is required.
        QVERIFY(applied.count() >= 1);
        QCOMPARE(switched.count(), 0); // nothing is announced by start-up
        const ConstructionSiteGroup *site = panel.site();
        QCOMPARE(site->countryList()->currentText(), QStringLiteral("Россия"));
        // Start-up picks the first region and that region's first settlement, so the current texts
        // equal the first list items.
        QCOMPARE(site->regionList()->count(), 76);
        QCOMPARE(site->regionList()->items().first(), QStringLiteral("Нижегородская область"));
        QCOMPARE(site->regionList()->items().last(), QStringLiteral("Ярославская область"));
        QCOMPARE(site->regionList()->currentText(), QStringLiteral("Нижегородская область"));
        QCOMPARE(site->settlementList()->currentText(), QStringLiteral("Ардатов"));
        QCOMPARE(site->appliedRow(), 0);

        // Ардатов's catalogue values replace the constructor defaults: −22 becomes −30, −0.6
        // becomes −4.1 and 171 becomes 208. The hot-water heating days follow the period days.
        QCOMPARE(panel.designTemperatures()->heatingDesignTemperature()->text(), QStringLiteral("-30"));
        QCOMPARE(panel.designTemperatures()->ventilationDesignTemperature()->text(), QStringLiteral("-30"));
        QCOMPARE(panel.heatingPeriod()->heatingMeanTemperature()->text(), QStringLiteral("-4.1"));
        QCOMPARE(panel.heatingPeriod()->heatingDays()->text(), QStringLiteral("208"));
        QCOMPARE(panel.hotWater()->heatingPeriodDays()->text(), QStringLiteral("208"));
        for (const auto &[name, field] : allFields(panel))
            QVERIFY2(field->isEnabled(), qPrintable(name));
    }

    // What the panel offers the other tabs, each with the field it reads and its value right after
    // start-up.
    void offeredFigures_data()
    {
        QTest::addColumn<Offered>("offered");
        QTest::addColumn<QString>("field"); // as allFields() names it
        QTest::addColumn<double>("expected");
        // figure turns a pointer to a Value member of InitialFigures into an Offered. The Offered
        // calls initialFigures() afresh on each use, so a second read sees texts typed since the
        // first.
        const auto figure = [](Value InitialFigures::*member) {
            return Offered([member](const InitialDataPanel &p) { return p.initialFigures().*member; });
        };
        // room does the same for RoomPassInputs, wrapping its double in a Value so both kinds are
        // checked by the same code.
        const auto room = [](double RoomPassInputs::*member) {
            return Offered([member](const InitialDataPanel &p) { return Value(p.roomPassInputs().*member); });
        };
        using P = InitialDataPanel;
        // The panel's single-figure getters convert to Offered directly through the
        // member-function pointer.
        QTest::newRow("heating design temperature")
            << Offered(&P::heatingDesignTemperature) << "heating design" << -30.0;
        QTest::newRow("ventilation design temperature")
            << Offered(&P::ventilationDesignTemperature) << "ventilation design" << -30.0;
        QTest::newRow("coefficient a") << Offered(&P::correctionCoefficient) << "coefficient a" << 1.0; // the table's α at −30 °C
        QTest::newRow("mean temperature") << Offered(&P::heatingMeanTemperature) << "period mean" << -4.1;
        QTest::newRow("ventilation characteristic")
            << Offered(&P::specificVentilationCharacteristic) << "air characteristic" << 0.09;
        // The room-pass rows read the same fields as the getters above, so both paths must agree
        // on every value.
        QTest::newRow("room pass: t_o") << room(&RoomPassInputs::outdoorTemperature) << "heating design" << -30.0;
        QTest::newRow("room pass: t_v")
            << room(&RoomPassInputs::ventilationOutdoorTemperature) << "ventilation design" << -30.0;
        QTest::newRow("room pass: a") << room(&RoomPassInputs::correction) << "coefficient a" << 1.0; // the table's α at −30 °C
        QTest::newRow("room pass: t_avg") << room(&RoomPassInputs::meanTemperature) << "period mean" << -4.1;
        QTest::newRow("room pass: q_v")
            << room(&RoomPassInputs::ventilationCharacteristic) << "air characteristic" << 0.09;
        QTest::newRow("cold water summer")
            << figure(&InitialFigures::summerColdWaterTemperature) << "cold water summer" << 15.0;
        QTest::newRow("seasonal coefficient")
            << figure(&InitialFigures::seasonalCoefficient) << "seasonal coefficient" << 0.8;
        QTest::newRow("summer days") << figure(&InitialFigures::summerHotWaterDays) << "water summer days" << 142.0; // 350 − 208
        QTest::newRow("hot-water heating days")
            << figure(&InitialFigures::heatingHotWaterDays) << "water heating days" << 208.0;
        QTest::newRow("hot-water hours") << figure(&InitialFigures::hotWaterHours) << "water hours" << 24.0;
        QTest::newRow("daily norm") << figure(&InitialFigures::dailyHotWaterNorm) << "daily norm" << 190.0;
        QTest::newRow("hourly norm") << figure(&InitialFigures::hourlyHotWaterNorm) << "hourly norm" << 10.5;
        QTest::newRow("cold water heating")
            << figure(&InitialFigures::heatingColdWaterTemperature) << "cold water heating" << 5.0;
        QTest::newRow("people") << figure(&InitialFigures::people) << "people" << 4.0;
        QTest::newRow("pipe coefficient") << figure(&InitialFigures::pipeCoefficient) << "pipe coefficient" << 1.2;
        QTest::newRow("days off") << figure(&InitialFigures::daysOff) << "days off" << 30.0;
        QTest::newRow("period days") << figure(&InitialFigures::heatingDays) << "period days" << 208.0;
        QTest::newRow("ventilation hours") << figure(&InitialFigures::ventilationHours) << "air hours" << 8.0;
        QTest::newRow("efficiency") << figure(&InitialFigures::boilerEfficiency) << "efficiency" << 90.0;
        QTest::newRow("own needs") << figure(&InitialFigures::ownNeeds) << "own needs" << 2.0;
    }

    // Each answers its own field: right after start-up, then after every field got a number of
    // its own.
    void offeredFigures()
    {
        QFETCH(Offered, offered);
        QFETCH(QString, field);
        QFETCH(double, expected);
        const auto panel = startedPanel();
        const Value value = offered(*panel);
        // The figure must be a real number, not text and not none, even though the field holds
        // text.
        QCOMPARE(value.kind(), Value::Kind::Real);
        QCOMPARE(value.toReal(), expected);

        const Fields fields = allFields(*panel);
        double own = -1;
        // Every field gets a distinct number, 100 plus its position, so the value read back shows
        // which field fed the figure. For example, "period mean" at position 5 gets 105.
        for (std::size_t k = 0; k < fields.size(); ++k) {
            QVERIFY(fields[k].second->setText(QString::number(100 + k)));
            if (fields[k].first == field)
                own = double(100 + k);
        }
        // own stays at −1 when the row's field name is not in allFields(). That would make the
        // second check compare against nothing.
        QVERIFY(own > 0);
        // The figure must now equal its own field's new number. This confirms that no other field,
        // typed later in the loop, feeds or overrides it.
        QCOMPARE(offered(*panel).toReal(), own);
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
        // Якутск gives a deeply negative design temperature (−54), which also takes α from the far
        // end of the table.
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
        // There are two settlements named "Ключи" in different regions. Their different rows and
        // values show that a settlement is found within its region, not by its name alone.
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
        // A settlement outside the default country is reached by picking Украина first.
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
        // The expected α and summer days are worked out from the row's own figures. For Москва,
        // design −28 gives numberText(heatingCorrectionFor(−28)), and days 214 give 350 − 214 =
        // 136.
        const QString alpha = numberText(heatingCorrectionFor(design.toDouble()));
        const QString summerDays = numberText(std::max(0.0, 350.0 - days.toDouble()));

        // appliedRow() gives the row listed for the settlement, so the two "Ключи" report 159 and
        // 227.
        QCOMPARE(panel->site()->appliedRow(), row);
        QCOMPARE(panel->designTemperatures()->heatingDesignTemperature()->text(), design);
        QCOMPARE(panel->designTemperatures()->ventilationDesignTemperature()->text(), design);
        QCOMPARE(panel->heatingPeriod()->heatingMeanTemperature()->text(), mean);
        QCOMPARE(panel->heatingPeriod()->heatingDays()->text(), days);
        QCOMPARE(panel->hotWater()->heatingPeriodDays()->text(), days);
        // The getters return the numbers parsed from the field texts, here −3.1 and −28 for
        // Москва.
        QCOMPARE(panel->heatingMeanTemperature(), Value(mean.toDouble()));
        QCOMPARE(panel->heatingDesignTemperature(),
                 Value(design.toDouble()));
        QCOMPARE(panel->initialFigures().heatingDays, Value(days.toDouble()));

        // α follows the design temperature by the methodology's table, the summer hot-water days
        // make 350 days of hot water with those of the heating period; the fields the catalogue
        // does not fill keep their defaults.
        QCOMPARE(panel->designTemperatures()->correctionCoefficient()->text(), alpha);
        QCOMPARE(panel->hotWater()->summerDays()->text(), summerDays);
        // The catalogue does not fill the heating characteristic, coldest month, efficiency, own
        // needs or ventilation characteristic. They keep their start-up texts after the pick.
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
        // Right after start-up α is the table's value for the design temperature, reported as the
        // text "-30".
        QCOMPARE(panel->correctionSource(), InitialDataPanel::CorrectionSource::Table);
        QCOMPARE(panel->correctionTableTemperature(), QStringLiteral("-30"));
        QVERIFY(alpha->setText(QStringLiteral("1.05")));
        QVERIFY(summer->setText(QStringLiteral("120")));
        // Any typed α that differs from the table's value switches the source to Typed.
        QCOMPARE(panel->correctionSource(), InitialDataPanel::CorrectionSource::Typed);
        // Editing an unrelated figure recomputes neither α nor the summer days, so both typed
        // texts survive.
        panel->heatingPeriod()->boilerEfficiency()->setText(QStringLiteral("91"));
        QCOMPARE(alpha->text(), QStringLiteral("1.05"));
        QCOMPARE(summer->text(), QStringLiteral("120"));
        // Typed back to the table's value, it is the table's again.
        QVERIFY(alpha->setText(QStringLiteral("1")));
        QCOMPARE(panel->correctionSource(), InitialDataPanel::CorrectionSource::Table);

        // Applying Никольск overwrites both typed values. Its design temperature −35 takes the
        // table's α, 0.95, and the reported table temperature becomes "-35".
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
        // A regions count of −1 means the count is not checked. An empty settlements list means
        // the settlement list is not compared.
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
        // After a region pick the region list keeps its first entry, Нижегородская область. The
        // picked region lists a single settlement.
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

        // Only a pick raises the cascade, so the test picks by index just as the user would.
        site->countryList()->pick(int(site->countryList()->items().indexOf(country)));
        if (regions >= 0)
            QCOMPARE(site->regionList()->count(), regions);
        QCOMPARE(site->regionList()->items().first(), firstRegion);
        if (!region.isEmpty())
            site->regionList()->pick(int(site->regionList()->items().indexOf(region)));
        // With no region picked, the cascade leaves the first region current.
        QCOMPARE(site->regionList()->currentText(), region.isEmpty() ? firstRegion : region);
        if (!settlements.isEmpty())
            QCOMPARE(site->settlementList()->items(), settlements);
        // Every pick ends with the first settlement current and applied.
        QCOMPARE(site->settlementList()->currentIndex(), 0);
        // The spy is created after start-up, so only the applications caused by this test's picks
        // count here.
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
        // Picking the region that is already current still counts as a pick. It refills the
        // settlement list and reapplies Ардатов.
        site->regionList()->pick(0);
        QCOMPARE(design->text(), QStringLiteral("-30"));
        QCOMPARE(waterDays->text(), QStringLiteral("208"));
        // The typed α is replaced as well, not only the catalogue figures.
        QCOMPARE(coefficient->text(), QStringLiteral("1")); // the table's, for −30 °C

        // Another settlement, then the first one again restores the first one's values.
        site->settlementList()->pick(1); // Арзамас
        // Арзамас brings its own design temperature, −32.
        QCOMPARE(design->text(), QStringLiteral("-32"));
        QVERIFY(design->setText(u"-5"_s));
        QVERIFY(panel->heatingPeriod()->heatingMeanTemperature()->setText(u"-"_s));
        // "-" is an unfinished entry, so the field has no value and the getter gives none.
        QVERIFY(panel->heatingMeanTemperature().isNone());
        // Picking the first settlement again reapplies it and replaces both the typed −5 and the
        // unfinished mean.
        site->settlementList()->pick(0);
        QCOMPARE(design->text(), QStringLiteral("-30"));
        QCOMPARE(panel->heatingPeriod()->heatingMeanTemperature()->text(), QStringLiteral("-4.1"));
        QCOMPARE(panel->heatingMeanTemperature(), Value(-4.1));
    }

    // A catalogue column without text for the row is taken as "", which the field shows as "0".
    void absentClimateValueShowsZero()
    {
        HeatingPeriodGroup group;
        // The mean is passed as none and the days as the text "119". The mean then shows "0" with
        // the value 0.0, just as an emptied field does.
        group.takeClimate(Value(), Value("119"));
        QCOMPARE(group.heatingMeanTemperature()->text(), QStringLiteral("0"));
        QCOMPARE(group.heatingMeanTemperature()->value(), Value(0.0));
        QCOMPARE(group.heatingDays()->text(), QStringLiteral("119"));

        DesignTemperatureGroup temperatures;
        // A single value fills both the heating and the ventilation design temperature.
        temperatures.takeClimate(Value());
        QCOMPARE(temperatures.heatingDesignTemperature()->text(), QStringLiteral("0"));
        QCOMPARE(temperatures.ventilationDesignTemperature()->text(), QStringLiteral("0"));
    }

    void switches_data()
    {
        QTest::addColumn<QString>("box");
        // The signal column says which of the three panel signals the switch must raise. governed
        // lists the allFields() names that the switch disables.
        QTest::addColumn<int>("signal"); // 0 ventilation, 1 hot water, 2 heating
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
        QFETCH(int, signal);
        QFETCH(QStringList, governed);
        const auto panel = startedPanel();
        SwitchGroup *switches = panel->switches();
        CheckBox *check = nullptr;
        // The box under test is found by its caption, so a caption change makes the QVERIFY below
        // fail.
        for (CheckBox *candidate : {switches->ventilation(), switches->hotWater(), switches->heating()})
            if (candidate->caption() == box)
                check = candidate;
        QVERIFY(check);

        // The receivers hear of the switch before the fields change, as the links need.
        QList<std::pair<int, bool>> events;
        QList<bool> enabledWhenAnnounced;
        // The first governed field is watched to see its state at the moment the signal arrives. A
        // row with no governed fields skips that check.
        NumericField *firstGoverned = governed.isEmpty() ? nullptr : fieldNamed(*panel, governed.first());
        // Each slot records which signal fired and with what state. It also records whether the
        // watched field was still enabled when the signal was heard.
        const auto heard = [&](int which) {
            return [&, which](bool on) {
                events.append({which, on});
                if (firstGoverned)
                    enabledWhenAnnounced.append(firstGoverned->isEnabled());
            };
        };
        connect(panel.get(), &InitialDataPanel::ventilationSwitched, this, heard(0));
        connect(panel.get(), &InitialDataPanel::hotWaterSwitched, this, heard(1));
        connect(panel.get(), &InitialDataPanel::heatingSwitched, this, heard(2));

        const Fields fields = allFields(*panel);
        // The texts are snapshotted before the click, so disabling can be checked to keep every
        // text.
        QStringList texts;
        for (const auto &entry : fields)
            texts << entry.second->text();

        // One click raises exactly one switch signal, carrying false.
        check->click();
        QCOMPARE(events.size(), 1);
        QCOMPARE(events.first(), std::pair(signal, false));
        QVERIFY(!check->isChecked());
        if (firstGoverned)
            QCOMPARE(enabledWhenAnnounced.first(), true);
        for (std::size_t k = 0; k < fields.size(); ++k) {
            const auto &[name, field] = fields[k];
            // Exactly the governed fields are disabled; every other field stays enabled.
            QVERIFY2(field->isEnabled() == !governed.contains(name), qPrintable(name));
            QCOMPARE(field->text(), texts.at(qsizetype(k))); // disabled fields keep their text
        }
        // Disabled fields are still read.
        if (firstGoverned)
            QVERIFY(!panel->initialFigures().hourlyHotWaterNorm.isNone());

        // The second click raises the same signal with true and enables every field again.
        check->click();
        QCOMPARE(events.size(), 2);
        QCOMPARE(events.last(), std::pair(signal, true));
        QVERIFY(check->isChecked());
        for (const auto &[name, field] : fields)
            QVERIFY2(field->isEnabled(), qPrintable(name));
    }

    // The room pass reads the switches as they stand.
    void roomPassFollowsTheSwitches()
    {
        const auto panel = startedPanel();
        // Both switches start on, so the room pass sees heating and ventilation.
        QVERIFY(panel->roomPassInputs().heating && panel->roomPassInputs().ventilation);
        // Each switch changes only its own flag: heating off leaves ventilation on.
        panel->switches()->heating()->click();
        QVERIFY(!panel->roomPassInputs().heating);
        QVERIFY(panel->roomPassInputs().ventilation);
        panel->switches()->ventilation()->click();
        QVERIFY(!panel->roomPassInputs().ventilation);
        panel->switches()->heating()->click();
        QVERIFY(panel->roomPassInputs().heating);
    }

    // The ventilation design temperature stands in for nothing while it has a value; while it has
    // none, the heating one takes its place for the rooms and the report.
    void ventilationDesignTemperatureFallsBackToHeating()
    {
        const auto panel = startedPanel();
        QVERIFY(panel->designTemperatures()->ventilationDesignTemperature()->setText(u"-25"_s));
        // While the ventilation field has a value, that value is what is offered.
        QCOMPARE(panel->ventilationDesignTemperature(), Value(-25.0));
        // "-" leaves the ventilation field with no value. The heating design temperature −30 is
        // then offered in its place, both from the getter and in roomPassInputs().
        QVERIFY(panel->designTemperatures()->ventilationDesignTemperature()->setText(u"-"_s));
        QCOMPARE(panel->ventilationDesignTemperature(), Value(-30.0));
        QCOMPARE(panel->roomPassInputs().ventilationOutdoorTemperature, -30.0);
    }

    // A disabled field is still filled by the next application.
    void applicationReachesDisabledFields()
    {
        const auto panel = startedPanel();
        // With hot water and ventilation switched off, their fields are disabled, yet applying
        // Москва still writes 214 and −28 into them.
        panel->switches()->hotWater()->click();
        panel->switches()->ventilation()->click();
        QVERIFY(pickSite(*panel, u"Россия"_s, u"Московская область"_s, u"Москва"_s));
        QVERIFY(!panel->hotWater()->heatingPeriodDays()->isEnabled());
        QCOMPARE(panel->hotWater()->heatingPeriodDays()->text(), QStringLiteral("214"));
        QCOMPARE(panel->designTemperatures()->ventilationDesignTemperature()->text(), QStringLiteral("-28"));
        // A disabled field still feeds its getter.
        QCOMPARE(panel->ventilationDesignTemperature(), Value(-28.0));
    }

    void numericFieldRule_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("hasValue");
        QTest::addColumn<double>("value");
        // A comma is taken as the decimal point and shown as a point.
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
        // Rows without a value carry 0.0 only to fill the column; it is not compared.
        QTest::newRow("lone sign unfinished") << "-"
                                              << "-" << false << 0.0;
        QTest::newRow("exponent unfinished") << "1e"
                                             << "1e" << false << 0.0;
        // Emptying the field shows "0" and gives the value 0.0, not an unfinished entry.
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
        // Each row works on α, which start-up has set to the table's 1.
        NumericField *field = panel->designTemperatures()->correctionCoefficient();
        field->setText(typed);
        QCOMPARE(field->text(), shown);
        // The value is read through the panel's getter rather than the field, so the getter is
        // seen to follow the field's rule.
        const Value point = panel->correctionCoefficient();
        QCOMPARE(!point.isNone(), hasValue);
        if (hasValue)
            QCOMPARE(point.toReal(), value);
    }

    void numericFieldRuleOnAFigure()
    {
        const auto panel = startedPanel();
        NumericField *efficiency = panel->heatingPeriod()->boilerEfficiency();
        // "9o" contains a letter and is refused, so the figure stays at its start-up 90.
        QVERIFY(!efficiency->setText(u"9o"_s));
        QCOMPARE(panel->initialFigures().boilerEfficiency, Value(90.0));
        // With a comma as the decimal point, the figure becomes 87.5.
        QVERIFY(efficiency->setText(u"87,5"_s));
        QCOMPARE(panel->initialFigures().boilerEfficiency, Value(87.5));
        // An exponent is accepted for a figure as well: "1e2" gives 100.
        QVERIFY(efficiency->setText(u"1e2"_s));
        QCOMPARE(panel->initialFigures().boilerEfficiency, Value(100.0));
    }

    void bringToFront()
    {
        InitialDataPanel panel;
        QSignalSpy front(&panel, &Panel::frontRequested);
        panel.bringToFront();
        QCOMPARE(front.count(), 1);
        // The request carries the tab number 1.
        QCOMPARE(front.first().first().toInt(), 1);
        QCOMPARE(panel.site()->regionList()->count(), 0); // bring to front initialises nothing
    }
};

QTEST_GUILESS_MAIN(TestInitialDataPanel)
#include "tst_initialdatapanel.moc"
