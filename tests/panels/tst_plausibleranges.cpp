// The ranges every number of a project must lie in: wide enough for every settlement, building type
// and boiler type the program knows, narrow enough that every figure a project within them gives is
// a number the window and the report can write.

#include "calc/boilercheck.h"
#include "calc/errorsink.h"
#include "calc/numbertext.h"
#include "calc/plausibleranges.h"
#include "catalog/boilercatalog.h"
#include "catalog/buildingtypecatalog.h"
#include "catalog/climatecatalog.h"
#include "panels/annualfuelgroup.h"
#include "panels/averageheatgroup.h"
#include "panels/calculationpanel.h"
#include "panels/fields.h"
#include "panels/maxloadsgroup.h"
#include "panels/project.h"
#include "panels/projectdocument.h"
#include "report/reportbuilder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The initial data's keys with the quantity whose range they take.
const std::pair<const char *, Quantity> initialData[] = {
    {"design_temp_heating", Quantity::HeatingDesignTemperature},
    {"design_temp_ventilation", Quantity::VentilationDesignTemperature},
    {"correction_a", Quantity::Correction},
    {"specific_heating_characteristic", Quantity::SpecificHeatingCharacteristic},
    {"heating_days", Quantity::HeatingDays},
    {"heating_mean_temp", Quantity::HeatingMeanTemperature},
    {"coldest_month_temp", Quantity::ColdestMonthTemperature},
    {"boiler_efficiency", Quantity::BoilerEfficiency},
    {"own_needs", Quantity::OwnNeeds},
    {"network_losses", Quantity::NetworkLosses},
    {"hw_hours_per_day", Quantity::HotWaterHours},
    {"hw_days_heating", Quantity::HotWaterHeatingDays},
    {"hw_days_summer", Quantity::HotWaterSummerDays},
    {"cold_water_temp_heating", Quantity::HeatingColdWaterTemperature},
    {"cold_water_temp_summer", Quantity::SummerColdWaterTemperature},
    {"hw_seasonal_coefficient", Quantity::SeasonalCoefficient},
    {"hw_pipe_coefficient", Quantity::PipeCoefficient},
    {"hw_daily_norm", Quantity::DailyHotWaterNorm},
    {"hw_hourly_norm", Quantity::HourlyHotWaterNorm},
    {"people", Quantity::People},
    {"vent_characteristic", Quantity::VentilationCharacteristic},
    {"vent_hours_per_day", Quantity::VentilationHours},
    {"vent_days_off", Quantity::DaysOff},
};

// A value inside `b`, written with at most six digits: often one of its ends, otherwise spread
// evenly over the orders of magnitude the range spans, so the smallest and the largest values are
// drawn as often as the usual ones.
double draw(QRandomGenerator &random, const Bounds &b)
{
    const double low = b.lowIncluded ? b.low : b.low + std::max(std::abs(b.low) * 1e-5, b.smallest);
    const double high = b.highIncluded ? b.high : b.high - std::max(std::abs(b.high) * 1e-5, 1e-5);
    double value = 0.0;
    switch (random.bounded(6)) {
    case 0:
        value = low;
        break;
    case 1:
        value = high;
        break;
    case 2:
        value = low + (high - low) * random.generateDouble();
        break;
    default: {
        // Log-uniform over the magnitudes within the range, on either side of 0 it spans.
        const double top = std::max(std::abs(low), std::abs(high));
        const double bottom = std::max(b.smallest, top * 1e-12);
        const double magnitude = bottom * std::pow(top / bottom, random.generateDouble());
        value = (low < 0.0 && (high <= 0.0 || random.bounded(2) == 0)) ? -magnitude : magnitude;
        value = std::clamp(value, low, high);
        break;
    }
    }
    if (b.whole)
        value = std::round(value);
    // As text() writes it: six digits, or twelve where six would leave the range; else its end.
    for (const int digits : {6, 12}) {
        const double shown = QString::number(value, 'g', digits).toDouble();
        if (b.contains(shown))
            return shown;
    }
    return QString::number(low, 'g', 12).toDouble();
}

QString text(double value)
{
    return QString::number(value, 'g', 12);
}

// A project whose every number lies in its range, and whose rooms are warmer than the outdoor
// temperatures they are compared with (the rule that refuses them otherwise is not a range).
QByteArray randomProject(QRandomGenerator &random)
{
    QJsonObject data;
    std::map<Quantity, double> drawn;
    for (const auto &[key, quantity] : initialData) {
        Bounds b = PlausibleRanges::of(quantity);
        if (quantity == Quantity::HotWaterSummerDays)
            b.high = 365.0 - drawn[Quantity::HotWaterHeatingDays];
        if (quantity == Quantity::DaysOff)
            b.high = drawn[Quantity::HeatingDays];
        drawn[quantity] = draw(random, b);
        data[QString::fromLatin1(key)] = text(drawn[quantity]);
    }
    const bool ventilation = random.bounded(3) != 0;
    const bool hotWater = random.bounded(3) != 0;
    double warmest = std::max(drawn[Quantity::HeatingDesignTemperature], drawn[Quantity::HeatingMeanTemperature]);
    if (ventilation)
        warmest = std::max(warmest, drawn[Quantity::VentilationDesignTemperature]);

    QJsonArray rooms;
    const int roomCount = 1 + int(random.bounded(4));
    for (int i = 0; i < roomCount; ++i) {
        Bounds temperature = PlausibleRanges::of(Quantity::RoomTemperature);
        temperature.low = std::floor(warmest) + 1.0;
        rooms.append(QJsonObject{
            {u"name"_s, u"Помещение %1"_s.arg(i + 1)},
            {u"volume"_s, text(draw(random, PlausibleRanges::of(Quantity::RoomVolume)))},
            {u"temperature"_s, text(draw(random, temperature))},
            {u"characteristic"_s, text(draw(random, PlausibleRanges::of(Quantity::RoomCharacteristic)))},
        });
    }
    QJsonArray boilers;
    const int boilerCount = int(random.bounded(4));
    for (int i = 0; i < boilerCount; ++i) {
        const bool ownEfficiency = random.bounded(2) == 0;
        boilers.append(QJsonObject{
            {u"power"_s, text(draw(random, PlausibleRanges::of(Quantity::BoilerPower)))},
            {u"efficiency"_s,
             ownEfficiency ? text(draw(random, PlausibleRanges::of(Quantity::BoilerOwnEfficiency))) : QString()},
            {u"count"_s, text(draw(random, PlausibleRanges::of(Quantity::BoilerCount)))},
        });
    }
    const QJsonObject project{
        {u"initial_data"_s, data},
        {u"switches"_s, QJsonObject{{u"hot_water"_s, hotWater}, {u"ventilation"_s, ventilation}}},
        {u"rooms"_s, rooms},
        {u"boilers"_s, boilers},
    };
    return QJsonDocument(project).toJson(QJsonDocument::Compact);
}

// The significant digits of a number as the report writes it ("619 596", "0,0001", "−1 234,50"):
// without the leading zeros and the fraction's trailing ones.
int significantDigits(QString number)
{
    number.remove(QChar(0x00A0));
    QString digits = number;
    digits.remove(u',');
    while (digits.startsWith(u'0'))
        digits.remove(0, 1);
    if (number.contains(u','))
        while (digits.endsWith(u'0'))
            digits.chop(1);
    return int(digits.size());
}

} // namespace

Q_DECLARE_METATYPE(Quantity)

class TestPlausibleRanges : public QObject
{
    Q_OBJECT
private slots:
    // Every settlement of the climate catalogue fills its fields within the ranges: no project
    // at a site the program offers is refused for its climate.
    void everySettlementFitsTheRanges()
    {
        const ClimateCatalog &catalogue = ClimateCatalog::instance();
        QVERIFY(catalogue.rowCount() > 500);
        for (int row = 0; row < catalogue.rowCount(); ++row) {
            const std::optional<ClimateValues> climate = catalogue.climateOf(row);
            QVERIFY(climate);
            const auto fits = [&](const std::optional<QString> &value, Quantity quantity) {
                const double v = readNumber(value.value_or(QString()));
                if (!PlausibleRanges::of(quantity).contains(v))
                    QFAIL(qPrintable(u"row %1: %2 = %3"_s.arg(row).arg(quantityKey(quantity)).arg(v)));
            };
            fits(climate->designTemperature, Quantity::HeatingDesignTemperature);
            fits(climate->designTemperature, Quantity::VentilationDesignTemperature);
            fits(climate->heatingMeanTemperature, Quantity::HeatingMeanTemperature);
            fits(climate->heatingDays, Quantity::HeatingDays);
            fits(climate->heatingDays, Quantity::HotWaterHeatingDays); // picking it fills both
        }
    }

    // The building types and the boiler types the lists offer lie within the ranges too.
    void everyCatalogueValueFitsTheRanges()
    {
        const QStringList temperatures = BuildingTypeCatalog::temperatureNames();
        for (int i = 0; i < temperatures.size(); ++i)
            QVERIFY2(PlausibleRanges::of(Quantity::RoomTemperature)
                         .contains(readNumber(BuildingTypeCatalog::temperatureValue(i).value_or(QString()))),
                     qPrintable(temperatures.at(i)));
        const QStringList characteristics = BuildingTypeCatalog::characteristicNames();
        for (int i = 0; i < characteristics.size(); ++i) {
            const double q = readNumber(BuildingTypeCatalog::characteristicValue(i).value_or(QString()));
            QVERIFY2(PlausibleRanges::of(Quantity::RoomCharacteristic).contains(q), qPrintable(characteristics.at(i)));
            QVERIFY2(PlausibleRanges::of(Quantity::SpecificHeatingCharacteristic).contains(q),
                     qPrintable(characteristics.at(i)));
        }
        // A type's efficiency is taken as it is; "0", the catalogue's mark of a type without one, is
        // for the user to replace (or to empty, for the boiler house's).
        for (int i = 0; i < BoilerCatalog::typeNames().size(); ++i) {
            const QString efficiency = BoilerCatalog::efficiency(i).value_or(QString());
            if (efficiency == u"0"_s)
                continue;
            BoilerReading reading;
            QVERIFY2(!BoilerCheck::read({BoilerCatalog::typeNames().at(i), u"100"_s, efficiency, u"1"_s}, i,
                                        &reading),
                     qPrintable(BoilerCatalog::typeNames().at(i) + u": "_s + efficiency));
        }
    }

    // The largest values of the ranges still leave room below the largest figure the report
    // writes, and the smallest other than 0 are written in a few digits.
    void rangesAreWrittenAsNumbers_data()
    {
        QTest::addColumn<Quantity>("quantity");
        for (const auto &[key, quantity] : initialData)
            QTest::newRow(key) << quantity;
        for (const Quantity q : {Quantity::RoomVolume, Quantity::RoomTemperature, Quantity::RoomCharacteristic,
                                 Quantity::BoilerPower, Quantity::BoilerOwnEfficiency, Quantity::BoilerCount})
            QTest::newRow(qPrintable(quantityKey(q))) << q;
    }
    void rangesAreWrittenAsNumbers()
    {
        QFETCH(Quantity, quantity);
        const Bounds b = PlausibleRanges::of(quantity);
        QVERIFY(std::isfinite(b.low));
        QVERIFY(std::isfinite(b.high));
        QVERIFY(b.low < b.high);
        QVERIFY(std::abs(b.low) < PlausibleRanges::printableLimit);
        QVERIFY(std::abs(b.high) < PlausibleRanges::printableLimit);
        QCOMPARE(b.smallest, PlausibleRanges::smallestInput);
        // Beyond the ends, as the hostile files give them, everything is refused.
        for (const double outside : {-1e308, 1e308, 1e-320, -1e-320, b.high * 2 + 1, b.low - std::abs(b.low) - 1,
                                     std::nan("")}) {
            if (outside > b.low && outside < b.high && std::abs(outside) >= b.smallest)
                continue;
            QVERIFY2(!b.contains(outside), qPrintable(QString::number(outside)));
        }
    }

    // Projects with every number anywhere in its range: every figure is computed and written as a
    // number of at most 15 significant digits, finite and not negative where the physics says so,
    // or the calculation refuses it, naming the figure that would not be written.
    void everyFigureOfAPlausibleProjectIsWritten()
    {
        QRandomGenerator random(20251214);
        int computed = 0;
        for (int run = 0; run < 300; ++run) {
            const QByteArray json = randomProject(random);
            const QString shown = QString::fromUtf8(json);
            Project project;
            project.initialise();
            ProjectProblem problem;
            QVERIFY2(ProjectDocument::loadData(json, project, &problem), qPrintable(problem.english + u'\n' + shown));
            const CalculationPanel::Outcome outcome = project.calculation()->calculate();
            if (!outcome.ok()) {
                // The only failure a project within the ranges may give: a figure too large.
                for (const CalculationError &error : outcome.failures)
                    QVERIFY2(error.failure.code == FailureCode::OutOfRange &&
                                 error.failure.bounds == PlausibleRanges::printableBounds() &&
                                 std::abs(error.failure.value) >= PlausibleRanges::printableLimit,
                             qPrintable(error.text() + u'\n' + shown));
                continue;
            }
            ++computed;
            const CalculationPanel &calculation = *project.calculation();
            QStringList figures;
            for (int row = 0; row < MaxLoadsGroup::RowCount; ++row)
                figures << calculation.maxLoads()->row(row)->text();
            for (int field = 0; field < AverageHeatGroup::FieldCount; ++field)
                figures << calculation.averageHeat()->field(field)->text();
            for (int field = 0; field < AnnualFuelGroup::FieldCount; ++field)
                figures << calculation.annualFuel()->field(field)->text();
            for (const QString &figure : std::as_const(figures)) {
                const double value = readNumber(figure);
                QVERIFY2(std::isfinite(value) && value >= 0.0 && PlausibleRanges::printable(value),
                         qPrintable(figure + u'\n' + shown));
                // Small figures are written in full, with their zeros after the point; never
                // hundreds of digits.
                QVERIFY2(!figure.isEmpty() && figure.size() < 100, qPrintable(figure + u'\n' + shown));
                QVERIFY2(significantDigits(QString(figure).replace(u'.', u',')) <= 15, qPrintable(figure));
            }
            const CalculationPanel::HeatBalance balance = calculation.heatBalance();
            for (const double v : {balance.consumersHourly, balance.ownNeedsHourly, balance.lossesHourly,
                                   balance.producedHourly, balance.consumersAnnual, balance.ownNeedsAnnual,
                                   balance.lossesAnnual, balance.producedAnnual})
                QVERIFY2(std::isfinite(v) && v >= 0.0 && PlausibleRanges::printable(v), qPrintable(shown));
            const BoilerCheck check = calculation.boilerCheck();
            QVERIFY2(!check.failure, qPrintable(shown));
            for (const double v : {check.installedKw, check.largestKw, check.loadKw, check.fullPowerGas})
                QVERIFY2(std::isfinite(v) && v >= 0.0 && PlausibleRanges::printable(v), qPrintable(shown));
            for (const double v : {check.reserveKw, check.reservePercent, check.withLargestOutKw})
                QVERIFY2(PlausibleRanges::printable(v), qPrintable(shown));
            if (check.enough)
                QVERIFY(check.boilers > 0 && check.installedKw >= check.loadKw);

            // Every number of the report, inputs and figures, in at most 15 significant digits.
            QString report = ReportBuilder::build(project.reportInputs());
            report.replace(u"&nbsp;"_s, QString(QChar(0x00A0)));
            static const QRegularExpression number(u"\\d(?:[\\d\\x{00A0}]*\\d)?(?:,\\d+)?"_s);
            for (auto match = number.globalMatch(report); match.hasNext();) {
                const QString found = match.next().captured();
                QVERIFY2(significantDigits(found) <= 15, qPrintable(found + u'\n' + shown));
            }
            static const QRegularExpression notANumber(u"\\b(?:inf|nan)\\b"_s, QRegularExpression::CaseInsensitiveOption);
            QVERIFY2(!report.contains(notANumber), qPrintable(shown));
        }
        // Most projects compute: the ranges are no guard that refuses everything.
        QVERIFY2(computed > 150, qPrintable(QString::number(computed)));
    }
};

QTEST_GUILESS_MAIN(TestPlausibleRanges)
#include "tst_plausibleranges.moc"
