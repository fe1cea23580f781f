#include "calculation.h"

#include "calc/constants.h"
#include "calc/numbertext.h"
#include "calc/plausibleranges.h"

#include <cmath>

namespace {

Symbol sym(const char16_t *base, const char16_t *sub = u"", const char16_t *sup = u"")
{
    return {QString::fromUtf16(base), QString::fromUtf16(sub), QString::fromUtf16(sup)};
}

// One step of the calculation: builds a figure's formula, then computes it.
class Step
{
public:
    using Op = FormulaRecord::Op;

    explicit Step(const CalculationResults &results) : m_results(results) {}

    int input(const Symbol &symbol, const Entry &entry)
    {
        return m_record.leaf({Operand::Kind::Input, symbol, entry.value, entry.text, -1});
    }
    int constant(double value, const Symbol &symbol = {})
    {
        return m_record.leaf({Operand::Kind::Constant, symbol, value, numberText(value), -1});
    }
    // An earlier figure as the tab shows it (the next formula reads it back from its field).
    int shown(Figure f) { return carried(f, m_results.shown(f)); }
    // An earlier figure to the last bit, as the step before hands it on; once it is made from a
    // figure typed over, as the tab shows it.
    int handedOn(Figure f)
    {
        const FigureResult &r = m_results[f];
        return carried(f, r.madeFromOverrides ? m_results.shown(f) : r.value);
    }
    // An earlier figure as its formula computed it, even where the user typed over it.
    int computed(Figure f)
    {
        const std::optional<double> &value = m_results[f].computed;
        if (!value)
            m_blocked = true;
        return carried(f, value.value_or(0.0), false);
    }

    // The earlier figures this one is made from (not counting a formula's own computed value).
    std::uint32_t madeFrom() const { return m_figures; }
    // A figure this one follows on the tab without being computed from it: typed over, it has this
    // one computed again.
    // A figure that failed keeps it from being computed, as an operand would.
    void follows(Figure f)
    {
        m_figures |= 1u << unsigned(f);
        if (!m_results[f].hasValue())
            m_blocked = true;
    }

    int add(int a, int b) { return m_record.node(Op::Add, a, b); }
    int sub(int a, int b) { return m_record.node(Op::Subtract, a, b); }
    int mul(int a, int b) { return m_record.node(Op::Multiply, a, b); }
    int div(int a, int b) { return m_record.node(Op::Divide, a, b); }
    int perMillion(int a) { return m_record.node(Op::PerMillion, a); }
    int percent(int a) { return m_record.node(Op::Percent, a); }
    int group(int a) { return m_record.node(Op::Group, a); }
    int scaled(int a, int power) { return m_record.node(Op::Scaled, a, -1, power); }
    int switched(int a, bool on) { return m_record.switched(a, on ? 1.0 : 0.0); }

    bool blocked() const { return m_blocked; }
    std::uint32_t madeFromOverrides() const { return m_madeFrom; }
    FormulaRecord take() { return std::move(m_record); }

private:
    int carried(Figure f, double value, bool followsOverride = true)
    {
        const FigureResult &r = m_results[f];
        if (followsOverride) {
            if (!r.hasValue())
                m_blocked = true;
            m_madeFrom |= r.madeFromOverrides;
            m_figures |= 1u << unsigned(f);
        }
        return m_record.leaf({Operand::Kind::Carried, figureSymbol(f), value, QString(), int(f)});
    }

    const CalculationResults &m_results;
    FormulaRecord m_record;
    bool m_blocked = false;
    std::uint32_t m_madeFrom = 0;
    std::uint32_t m_figures = 0;
};

class Calculation
{
public:
    Calculation(const CalculationInputs &in, const Overrides &overrides, const Recalculation *after)
        : in(in), overrides(overrides), after(after)
    {
        if (after) {
            r = after->previous;
            r.failures.clear();
            m_given = 1u << unsigned(after->changed);
            FigureResult &changed = r[after->changed];
            changed.state = FigureResult::State::Overridden;
            changed.value = overrides[std::size_t(after->changed)].value_or(changed.value);
            changed.madeFromOverrides = m_given;
        }
        r.refreshed = m_given;
    }

    CalculationResults run()
    {
        const auto t = Constants::hotWaterTemperature;
        const Symbol tHot = sym(u"t", u"г");

        // The maximum hourly loads: the rooms' heating and ventilation and the hot water, their
        // total, the total with the own needs and the networks' losses, and the gas burnt in that hour.
        given(Figure::HeatingMax, readNumber(in.heatingMaxText));
        figure(Figure::HotWaterMax, [&](Step &s) {
            const int load = s.mul(s.mul(s.mul(s.input(sym(u"k", u"тп"), in.pipeCoefficient), s.input(sym(u"N"), in.people)),
                                         s.input(sym(u"g", u"ч"), in.hourlyHotWaterNorm)),
                                   s.group(s.sub(s.constant(t, tHot), s.input(sym(u"t", u"х.з"), in.heatingColdWaterTemperature))));
            return s.switched(load, in.hotWaterOn);
        });
        given(Figure::VentilationMax, readNumber(in.ventilationMaxText));
        figure(Figure::ConsumersMax, [&](Step &s) {
            return s.add(s.add(s.shown(Figure::HeatingMax), s.shown(Figure::HotWaterMax)), s.shown(Figure::VentilationMax));
        });
        figure(Figure::ProducedMax, [&](Step &s) { return withOwnNeedsAndLosses(s, s.handedOn(Figure::ConsumersMax)); });
        figure(Figure::GasPerHour, [&](Step &s) {
            return fuel(s, s.handedOn(Figure::ProducedMax), Constants::gasHeatValue, sym(u"Q", u"н", u"р"), 0);
        });

        // The average and annual heat: each average from the rooms and its annual figure, the hot
        // water in winter, in summer (made from the winter load as computed) and over the year.
        given(Figure::VentilationAverage, in.ventilationAverage);
        figure(Figure::VentilationAnnual, [&](Step &s) {
            return s.mul(s.shown(Figure::VentilationAverage),
                         s.mul(s.input(sym(u"z", u"в"), in.ventilationHours),
                               s.group(s.sub(s.input(sym(u"n", u"о"), in.heatingDays),
                                             s.input(sym(u"n", u"вых"), in.daysOff)))));
        });
        given(Figure::HeatingAverage, in.heatingAverage);
        figure(Figure::HeatingAnnual, [&](Step &s) {
            return s.mul(s.mul(s.shown(Figure::HeatingAverage), s.constant(24.0)), s.input(sym(u"n", u"о"), in.heatingDays));
        });
        // The daily heat is spread over the hours hot water is supplied, so the annual formula,
        // which multiplies by the same hours, gives the daily heat times the days in every mode.
        figure(Figure::HotWaterWinter, [&](Step &s) {
            const int daily = s.mul(s.mul(s.mul(s.input(sym(u"k", u"тп"), in.pipeCoefficient), s.input(sym(u"N"), in.people)),
                                          s.input(sym(u"a"), in.dailyHotWaterNorm)),
                                    s.group(s.sub(s.constant(t, tHot), s.input(sym(u"t", u"х.з"), in.heatingColdWaterTemperature))));
            return s.switched(s.div(s.perMillion(daily), s.input(sym(u"z", u"гв"), in.hotWaterHours)), in.hotWaterOn);
        });
        figure(Figure::HotWaterSummer, [&](Step &s) {
            const int summer = s.mul(s.mul(s.computed(Figure::HotWaterWinter), s.input(sym(u"β"), in.seasonalCoefficient)),
                                     s.group(s.sub(s.constant(t, tHot), s.input(sym(u"t", u"х.л"), in.summerColdWaterTemperature))));
            return s.switched(
                s.div(summer, s.group(s.sub(s.constant(t, tHot), s.input(sym(u"t", u"х.з"), in.heatingColdWaterTemperature)))),
                in.hotWaterOn);
        });
        figure(Figure::HotWaterAnnual, [&](Step &s) {
            const int winter = s.mul(s.mul(s.input(sym(u"z", u"гв"), in.hotWaterHours), s.shown(Figure::HotWaterWinter)),
                                     s.input(sym(u"n", u"гв.з"), in.heatingHotWaterDays));
            const int summer = s.mul(s.mul(s.input(sym(u"z", u"гв"), in.hotWaterHours), s.shown(Figure::HotWaterSummer)),
                                     s.input(sym(u"n", u"гв.л"), in.summerHotWaterDays));
            return s.switched(s.add(winter, summer), in.hotWaterOn);
        });

        // The annual loads: the consumers' total heat, the heat produced for it, and the fuels
        // burnt for that.
        figure(Figure::AnnualHeat, [&](Step &s) {
            return s.add(s.add(s.shown(Figure::HeatingAnnual), s.shown(Figure::VentilationAnnual)),
                         s.shown(Figure::HotWaterAnnual));
        });
        figure(Figure::AnnualHeatProduced,
               [&](Step &s) { return withOwnNeedsAndLosses(s, s.shown(Figure::AnnualHeat)); });
        figure(Figure::AnnualGas, [&](Step &s) {
            return fuel(s, s.shown(Figure::AnnualHeatProduced), Constants::gasHeatValue, sym(u"Q", u"н", u"р"), 3);
        });
        figure(Figure::AnnualConventionalFuel, [&](Step &s) {
            s.follows(Figure::AnnualGas);
            return fuel(s, s.shown(Figure::AnnualHeatProduced), Constants::conventionalFuelHeatValue, sym(u"Q", u"у.т"), 3);
        });
        return std::move(r);
    }

private:
    // Q + Q × (s + p) / 100: the consumers' heat with the boiler house's own needs and the heat lost
    // in the networks.
    int withOwnNeedsAndLosses(Step &s, int consumers)
    {
        const int share = s.group(s.add(s.input(sym(u"s"), in.ownNeeds), s.input(sym(u"p"), in.networkLosses)));
        return s.add(consumers, s.percent(s.mul(consumers, share)));
    }

    // Q / (Q_fuel × η / 100): the fuel burnt for the heat, printed in a unit 10^power larger.
    int fuel(Step &s, int heat, double heatValue, const Symbol &heatValueSymbol, int power)
    {
        const int burnt = s.group(s.mul(s.constant(heatValue, heatValueSymbol),
                                        s.percent(s.input(sym(u"η"), in.boilerEfficiency))));
        return s.div(power ? s.scaled(heat, power) : heat, burnt);
    }

    // A figure that comes as it is (the rooms' totals).
    void given(Figure f, double value)
    {
        if (after)
            return;
        FigureResult &result = r[f];
        result.computed = value;
        if (const auto &typed = overrides[std::size_t(f)]) {
            result.state = FigureResult::State::Overridden;
            result.value = *typed;
            result.madeFromOverrides = 1u << unsigned(f);
            return;
        }
        result.state = FigureResult::State::Computed;
        result.value = value;
        r.refreshed |= 1u << unsigned(f);
    }

    template <typename Build> void figure(Figure f, Build build)
    {
        Step step(r);
        build(step);
        // After an overtype a figure is due when one it is made from was given anew in this run,
        // and one typed over keeps the user's number.
        if (after && (!(step.madeFrom() & m_given) || overrides[std::size_t(f)] || step.blocked()))
            return;
        FigureResult &result = r[f];
        result.record = step.take();
        result.madeFromOverrides = step.madeFromOverrides();
        // OutOfRange is no cause evaluate() gives: it stays where nothing failed.
        FailureCode cause = FailureCode::OutOfRange;
        result.computed.reset();
        std::optional<Failure> failure;
        if (!step.blocked()) {
            const double value = result.record.compute(&cause);
            if (cause != FailureCode::OutOfRange)
                failure = Failure::ofFigure(cause, figureQuantity(f));
            // A figure too large to be written as a number fails as one beyond doubles does: the
            // field would show, and the report print, more digits than the 15 that mean anything.
            else if (!PlausibleRanges::printable(value))
                failure = Failure::outOfRange(figureQuantity(f), value, PlausibleRanges::printableBounds());
            else
                result.computed = value;
        }
        if (const auto &typed = overrides[std::size_t(f)]) {
            result.state = FigureResult::State::Overridden;
            result.value = *typed;
            result.madeFromOverrides = 1u << unsigned(f);
        } else if (result.computed) {
            result.state = FigureResult::State::Computed;
            result.value = *result.computed;
            m_given |= 1u << unsigned(f);
            r.refreshed |= 1u << unsigned(f);
        } else if (step.blocked()) {
            // Made from a figure that failed: that failure is the one the user hears of.
            result.state = FigureResult::State::NotComputed;
        } else {
            result.state = FigureResult::State::Failed;
            r.failures.append(*failure);
        }
    }

    const CalculationInputs &in;
    const Overrides &overrides;
    const Recalculation *after;
    CalculationResults r;
    std::uint32_t m_given = 0; // figures given anew in this run
};

} // namespace

double CalculationResults::shown(Figure f) const
{
    const FigureResult &r = (*this)[f];
    return r.state == FigureResult::State::Overridden ? r.value : shownValue(r.value);
}

CalculationResults calculate(const CalculationInputs &in, const Overrides &overrides, const Recalculation *after)
{
    return Calculation(in, overrides, after).run();
}

Quantity figureQuantity(Figure figure)
{
    switch (figure) {
    case Figure::HeatingMax:
        return Quantity::HeatingMaxTotal;
    case Figure::HotWaterMax:
        return Quantity::MaxHourlyHotWater;
    case Figure::VentilationMax:
        return Quantity::VentilationMaxTotal;
    case Figure::ConsumersMax:
        return Quantity::MaxHourlyTotal;
    case Figure::ProducedMax:
        return Quantity::MaxHourlyWithOwnNeeds;
    case Figure::GasPerHour:
        return Quantity::MaxHourlyGas;
    case Figure::HeatingAverage:
        return Quantity::HeatingAverageTotal;
    case Figure::HeatingAnnual:
        return Quantity::HeatingAnnual;
    case Figure::VentilationAverage:
        return Quantity::VentilationAverageTotal;
    case Figure::VentilationAnnual:
        return Quantity::VentilationAnnual;
    case Figure::HotWaterSummer:
        return Quantity::HotWaterSummer;
    case Figure::HotWaterWinter:
        return Quantity::HotWaterWinter;
    case Figure::HotWaterAnnual:
        return Quantity::HotWaterAnnual;
    case Figure::AnnualHeat:
        return Quantity::TotalAnnualHeat;
    case Figure::AnnualHeatProduced:
        return Quantity::AnnualHeatProduced;
    case Figure::AnnualGas:
        return Quantity::AnnualGas;
    case Figure::AnnualConventionalFuel:
        return Quantity::AnnualConventionalFuel;
    }
    return Quantity::None;
}

Symbol figureSymbol(Figure figure)
{
    switch (figure) {
    case Figure::HeatingMax:
        return sym(u"Q", u"о.макс");
    case Figure::HotWaterMax:
        return sym(u"Q", u"гв.макс");
    case Figure::VentilationMax:
        return sym(u"Q", u"в.макс");
    case Figure::ConsumersMax:
        return sym(u"Q", u"потр");
    case Figure::ProducedMax:
        return sym(u"Q", u"выр");
    case Figure::GasPerHour:
        return sym(u"B", u"ч");
    case Figure::HeatingAverage:
        return sym(u"Q", u"о.ср");
    case Figure::HeatingAnnual:
        return sym(u"Q", u"о.год");
    case Figure::VentilationAverage:
        return sym(u"Q", u"в.ср");
    case Figure::VentilationAnnual:
        return sym(u"Q", u"в.год");
    case Figure::HotWaterSummer:
        return sym(u"Q", u"гв.ср.л");
    case Figure::HotWaterWinter:
        return sym(u"Q", u"гв.ср.з");
    case Figure::HotWaterAnnual:
        return sym(u"Q", u"гв.год");
    case Figure::AnnualHeat:
        return sym(u"Q", u"год");
    case Figure::AnnualHeatProduced:
        return sym(u"Q", u"выр.год");
    case Figure::AnnualGas:
        return sym(u"B", u"год");
    case Figure::AnnualConventionalFuel:
        return sym(u"B", u"у.т");
    }
    return {};
}

HeatBalance heatBalance(const CalculationResults &results, double ownNeedsPercent, double lossesPercent)
{
    HeatBalance b;
    b.consumersHourly = results.shown(Figure::ConsumersMax);
    b.ownNeedsHourly = b.consumersHourly * ownNeedsPercent / 100.0;
    b.lossesHourly = b.consumersHourly * lossesPercent / 100.0;
    b.producedHourly = results.shown(Figure::ProducedMax);
    b.consumersAnnual = results.shown(Figure::AnnualHeat);
    b.ownNeedsAnnual = b.consumersAnnual * ownNeedsPercent / 100.0;
    b.lossesAnnual = b.consumersAnnual * lossesPercent / 100.0;
    b.producedAnnual = results.shown(Figure::AnnualHeatProduced);
    return b;
}
