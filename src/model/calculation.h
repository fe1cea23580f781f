#pragma once

#include "calc/calculationfailure.h"
#include "formula.h"

#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// The figures of the calculation tab, in the order of the tab: the six maximum hourly loads, the
// seven average and annual heats, the four annual loads.
enum class Figure : unsigned char
{
    HeatingMax,           // Q_о.макс, ккал/ч (the rooms' total)
    HotWaterMax,          // Q_гв.макс, ккал/ч
    VentilationMax,       // Q_в.макс, ккал/ч (the rooms' total)
    ConsumersMax,         // Q_потр, ккал/ч
    ProducedMax,          // Q_выр, ккал/ч: with own needs and network losses
    GasPerHour,           // B_ч, м³/ч
    HeatingAverage,       // Q_о.ср, Гкал/ч (the rooms' total)
    HeatingAnnual,        // Q_о.год, Гкал/год
    VentilationAverage,   // Q_в.ср, Гкал/ч (the rooms' total)
    VentilationAnnual,    // Q_в.год, Гкал/год
    HotWaterSummer,       // Q_гв.ср.л, Гкал/ч
    HotWaterWinter,       // Q_гв.ср.з, Гкал/ч
    HotWaterAnnual,       // Q_гв.год, Гкал/год
    AnnualHeat,           // Q_год, the consumers', Гкал/год
    AnnualHeatProduced,   // Q_выр.год, Гкал/год
    AnnualGas,            // B_год, million м³/год
    AnnualConventionalFuel, // B_у.т, thousand т/год
};
inline constexpr int figureCount = int(Figure::AnnualConventionalFuel) + 1;

// Where a figure stands in the results JSON: its section and key ("annual", "gas"). A failure of
// the figure names it by the same words (quantityKey() gives "annual.gas").
struct FigureKey
{
    std::string_view section;
    std::string_view key;
};
inline constexpr std::array<FigureKey, figureCount> figureKeys = {{
    {"max_hourly", "heating"},
    {"max_hourly", "hot_water"},
    {"max_hourly", "ventilation"},
    {"max_hourly", "total"},
    {"max_hourly", "total_with_own_needs"},
    {"max_hourly", "gas"},
    {"average_annual", "heating_average"},
    {"average_annual", "heating_annual"},
    {"average_annual", "ventilation_average"},
    {"average_annual", "ventilation_annual"},
    {"average_annual", "hot_water_summer"},
    {"average_annual", "hot_water_winter"},
    {"average_annual", "hot_water_annual"},
    {"annual", "total_heat"},
    {"annual", "heat_produced"},
    {"annual", "gas"},
    {"annual", "conventional_fuel"},
}};

// The quantity a figure's failure names.
Quantity figureQuantity(Figure figure);
// The figure's symbol: Q_о.макс, B_год …
Symbol figureSymbol(Figure figure);

// A number the user typed: the value read from it and the text as typed (which the report prints).
struct Entry
{
    double value = 0.0;
    QString text = QStringLiteral("0");

    static Entry of(double value, const QString &text) { return {value, text}; }
};

// What the calculation is computed from: the rooms' totals as the room pass formed them, the
// switches and the initial figures.
struct CalculationInputs
{
    // The rooms' totals. The maxima come as the room list writes them (a text the tab shows as it is).
    QString heatingMaxText = QStringLiteral("0");     // ккал/ч, "0" while heating is off
    QString ventilationMaxText = QStringLiteral("0"); // ккал/ч, "0" while ventilation is off
    double heatingAverage = 0.0;                      // Гкал/ч
    double ventilationAverage = 0.0;                  // Гкал/ч
    bool ventilationOn = true;
    bool hotWaterOn = true;

    Entry summerColdWaterTemperature;  // t_х.л, °C
    Entry seasonalCoefficient;         // β
    Entry summerHotWaterDays;          // n_гв.л
    Entry heatingHotWaterDays;         // n_гв.з
    Entry hotWaterHours;               // z_гв, hours of hot-water supply per day
    Entry dailyHotWaterNorm;           // a, litres per person and day
    Entry hourlyHotWaterNorm;          // g_ч, litres per person and hour
    Entry heatingColdWaterTemperature; // t_х.з, °C
    Entry people;                      // N
    Entry pipeCoefficient;             // k_тп
    Entry daysOff;                     // n_вых
    Entry heatingDays;                 // n_о
    Entry ventilationHours;            // z_в
    Entry boilerEfficiency;            // η, %
    Entry ownNeeds;                    // s, %
    Entry networkLosses;               // p, %
};

// Results the user typed over: the number read from each, which every figure made from it uses.
using Overrides = std::array<std::optional<double>, figureCount>;

struct FigureResult
{
    enum class State : unsigned char
    {
        Computed,
        Overridden,  // typed over: "принято вручную"
        Failed,      // its formula failed; the failure is in CalculationResults::failures
        NotComputed, // made from a figure that failed
    };
    State state = State::Computed;
    double value = 0.0; // as computed to the last bit, or the number typed over
    // What the formula gave, typed over or not; none where it failed or could not run.
    std::optional<double> computed;
    FormulaRecord record;
    // The overridden figures this one is made from, as bits by Figure; a figure typed over is made
    // from nothing but itself.
    std::uint32_t madeFromOverrides = 0;

    bool hasValue() const { return state == State::Computed || state == State::Overridden; }
};

struct CalculationResults
{
    std::array<FigureResult, figureCount> figures;
    QList<Failure> failures; // in the order the figures were computed
    // The figures this run computed anew, as bits by Figure (after an overtype, only some).
    std::uint32_t refreshed = 0;

    const FigureResult &operator[](Figure f) const { return figures[std::size_t(f)]; }
    FigureResult &operator[](Figure f) { return figures[std::size_t(f)]; }
    // The figure as the tab shows it (the number text rule) and as the report rounds it.
    double shown(Figure f) const;
};

// A figure typed over after a calculation: only what is made from it is computed again, from the
// figures as they stand.
struct Recalculation
{
    const CalculationResults &previous;
    Figure changed;
};

// The calculation: every figure of the tab from the inputs, each by its formula, in the order they
// depend on each other. A figure typed over (`overrides`) takes the typed number. With `after`, only
// the figures made from the changed one (and from those) are computed, each other figure stays as
// it was, and a figure typed over earlier keeps the user's number. Pure: the same arguments give the
// same results to the last bit.
CalculationResults calculate(const CalculationInputs &in, const Overrides &overrides = {},
                             const Recalculation *after = nullptr);

// The heat balance of the boiler house from the results: the consumers' heat, the own needs and
// the network losses (each its share of the consumers' heat) and the heat produced; per hour in
// ккал/ч, per year in Гкал/год.
struct HeatBalance
{
    double consumersHourly = 0.0;
    double ownNeedsHourly = 0.0;
    double lossesHourly = 0.0;
    double producedHourly = 0.0;
    double consumersAnnual = 0.0;
    double ownNeedsAnnual = 0.0;
    double lossesAnnual = 0.0;
    double producedAnnual = 0.0;
};
HeatBalance heatBalance(const CalculationResults &results, double ownNeedsPercent, double lossesPercent);
