#include "calc/numbertext.h"
#include "model/calculation.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

Entry typed(const QString &text)
{
    return Entry::of(readNumber(text), text);
}

// The worked example with no window: one room of 25 016 м³ (its totals as the room pass forms
// them) and the initial data the window starts with at Ардатов.
CalculationInputs workedExample()
{
    CalculationInputs in;
    in.heatingMaxText = u"619596.288"_s;
    in.ventilationMaxText = u"108069.12"_s;
    in.heatingAverage = 0.2852724576;
    in.ventilationAverage = 0.049756824;
    in.summerColdWaterTemperature = typed(u"15"_s);
    in.seasonalCoefficient = typed(u"0.8"_s);
    in.summerHotWaterDays = typed(u"142"_s);
    in.heatingHotWaterDays = typed(u"208"_s);
    in.hotWaterHours = typed(u"24"_s);
    in.dailyHotWaterNorm = typed(u"190"_s);
    in.hourlyHotWaterNorm = typed(u"10.5"_s);
    in.heatingColdWaterTemperature = typed(u"5"_s);
    in.people = typed(u"4"_s);
    in.pipeCoefficient = typed(u"1.2"_s);
    in.daysOff = typed(u"30"_s);
    in.heatingDays = typed(u"208"_s);
    in.ventilationHours = typed(u"8"_s);
    in.boilerEfficiency = typed(u"90"_s);
    in.ownNeeds = typed(u"2"_s);
    in.networkLosses = typed(u"0"_s);
    return in;
}

QStringList shownTexts(const CalculationResults &r)
{
    QStringList texts;
    for (int k = 0; k < figureCount; ++k)
        texts.append(numberText(r.shown(Figure(k))));
    return texts;
}

} // namespace

class TestCalculation : public QObject
{
    Q_OBJECT
private slots:
    // Every figure of the worked example from the one function, as the tab shows them.
    void workedExampleFigures()
    {
        const CalculationResults r = calculate(workedExample());
        QVERIFY(r.failures.isEmpty());
        QCOMPARE(shownTexts(r),
                 (QStringList{u"619596.288"_s, u"2520"_s, u"108069.12"_s, u"730185.408"_s, u"744789.11616"_s,
                              u"103.4429328"_s, u"0.2852724576"_s, u"1424.0801083392"_s, u"0.049756824"_s,
                              u"70.853717376"_s, u"0.001216"_s, u"0.0019"_s, u"13.628928"_s, u"1508.5627537152"_s,
                              u"1538.7340087895"_s, u"0.213713056776319"_s, u"0.244243493458651"_s}));
        for (const FigureResult &figure : r.figures)
            QCOMPARE(figure.state, FigureResult::State::Computed);
        QCOMPARE(r.refreshed, (1u << figureCount) - 1);
    }

    // A record prints the formula it computed: with 12 hours of supply a day the winter hot water is
    // divided by 12, and the printed operands give the printed figure.
    void recordsWriteWhatTheyCompute_data()
    {
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("people");
        QTest::newRow("24 hours") << u"24"_s << u"4"_s;
        QTest::newRow("12 hours") << u"12"_s << u"4"_s;
        QTest::newRow("12 hours, 900 people") << u"12"_s << u"900"_s;
    }
    void recordsWriteWhatTheyCompute()
    {
        QFETCH(QString, hours);
        QFETCH(QString, people);
        CalculationInputs in = workedExample();
        in.hotWaterHours = typed(hours);
        in.people = typed(people);
        const CalculationResults r = calculate(in);
        const FigureResult &winter = r[Figure::HotWaterWinter];
        QCOMPARE(winter.record.plainSymbols(), u"kтп × N × a × (tг − tх.з) × 10⁻⁶ / zгв"_s);
        QCOMPARE(winter.record.plainValues(), u"1.2 × "_s + people + u" × 190 × (55 − 5) × 10⁻⁶ / "_s + hours);
        QCOMPARE(winter.value, 1.2 * readNumber(people) * 190.0 * 50.0 / 1000000.0 / readNumber(hours));
        // Every figure with a formula computes again from its operands to the last bit.
        for (const FigureResult &figure : r.figures)
            if (!figure.record.isEmpty())
                QCOMPARE(figure.record.compute(nullptr), figure.value);
    }

    // A figure typed over takes the typed number, the figures made from it follow, the others stay.
    void overridesFollowDownstream()
    {
        const CalculationResults before = calculate(workedExample());
        Overrides overrides;
        overrides[std::size_t(Figure::ConsumersMax)] = 1000000.0;
        const Recalculation after{before, Figure::ConsumersMax};
        const CalculationResults r = calculate(workedExample(), overrides, &after);
        QCOMPARE(r[Figure::ConsumersMax].state, FigureResult::State::Overridden);
        QCOMPARE(r[Figure::ProducedMax].value, 1000000.0 + 1000000.0 * (2.0 + 0.0) / 100.0);
        QCOMPARE(r[Figure::GasPerHour].value, 1020000.0 / (8000.0 * (90.0 / 100.0)));
        for (Figure unchanged : {Figure::HeatingMax, Figure::HotWaterMax, Figure::AnnualGas, Figure::HotWaterAnnual})
            QCOMPARE(r[unchanged].value, before[unchanged].value);
        QCOMPARE(r.refreshed, (1u << unsigned(Figure::ConsumersMax)) | (1u << unsigned(Figure::ProducedMax)) |
                                  (1u << unsigned(Figure::GasPerHour)));
        // Typed over in a whole calculation, the same figures come out.
        const CalculationResults whole = calculate(workedExample(), overrides);
        QCOMPARE(whole[Figure::GasPerHour].value, r[Figure::GasPerHour].value);
        QCOMPARE(whole[Figure::GasPerHour].madeFromOverrides, 1u << unsigned(Figure::ConsumersMax));
    }

    // A formula that divides by zero fails with its figure named; what is made from it is not
    // computed and not reported again.
    void failuresNameTheFigure_data()
    {
        QTest::addColumn<QString>("efficiency");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QList<Quantity>>("failed");
        QTest::addColumn<QList<int>>("notComputed");
        QTest::newRow("no efficiency") << u"0"_s << u"24"_s
                                       << QList<Quantity>{Quantity::MaxHourlyGas, Quantity::AnnualGas}
                                       << QList<int>{int(Figure::AnnualConventionalFuel)};
        QTest::newRow("no hours of hot water")
            << u"90"_s << u"0"_s << QList<Quantity>{Quantity::HotWaterWinter}
            << QList<int>{int(Figure::HotWaterSummer), int(Figure::HotWaterAnnual), int(Figure::AnnualHeat),
                          int(Figure::AnnualHeatProduced), int(Figure::AnnualGas),
                          int(Figure::AnnualConventionalFuel)};
    }
    void failuresNameTheFigure()
    {
        QFETCH(QString, efficiency);
        QFETCH(QString, hours);
        QFETCH(QList<Quantity>, failed);
        QFETCH(QList<int>, notComputed);
        CalculationInputs in = workedExample();
        in.boilerEfficiency = typed(efficiency);
        in.hotWaterHours = typed(hours);
        const CalculationResults r = calculate(in);
        QList<Quantity> reported;
        for (const Failure &failure : r.failures) {
            QCOMPARE(failure.code, FailureCode::DivisionByZero);
            reported.append(failure.quantity);
        }
        QCOMPARE(reported, failed);
        for (int k : notComputed)
            QCOMPARE(r[Figure(k)].state, FigureResult::State::NotComputed);
    }

    // A figure's failure names it by its place in the results: "annual.gas". The rooms' totals fail
    // in the room pass, which names the rooms.
    void failuresNameTheResultsKey()
    {
        for (int k = 0; k < figureCount; ++k) {
            const Figure f = Figure(k);
            const FigureKey key = figureKeys[std::size_t(k)];
            const QString expected = QString::fromLatin1(key.section.data(), qsizetype(key.section.size())) + u'.' +
                                     QString::fromLatin1(key.key.data(), qsizetype(key.key.size()));
            const QString named = quantityKey(figureQuantity(f));
            QVERIFY2(named == expected || named == u"rooms"_s, qPrintable(named + u" / "_s + expected));
        }
        QCOMPARE(quantityKey(figureQuantity(Figure::HeatingMax)), u"rooms"_s);
    }

    // Without hot water its figures are 0 whatever the data say.
    void hotWaterOff()
    {
        CalculationInputs in = workedExample();
        in.hotWaterOn = false;
        const CalculationResults r = calculate(in);
        for (Figure f : {Figure::HotWaterMax, Figure::HotWaterWinter, Figure::HotWaterSummer, Figure::HotWaterAnnual})
            QCOMPARE(r[f].value, 0.0);
        QCOMPARE(r[Figure::ConsumersMax].value, 619596.288 + 108069.12);
    }
};

QTEST_GUILESS_MAIN(TestCalculation)
#include "tst_calculation.moc"
