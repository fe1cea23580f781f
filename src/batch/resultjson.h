#pragma once

#include "calc/errorsink.h"
#include "calc/roompass.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

class QIODevice;

// What a run leaves in the window, as the texts the window shows.
struct BatchResult
{
    enum RoomItem
    {
        RoomName,
        RoomVolume,
        RoomTemperature,
        RoomCharacteristic,
        RoomMaxHeating,
        RoomMaxVentilation,
        RoomAvgHeating,
        RoomAvgVentilation,
        RoomItemCount
    };
    enum MaxHourlyItem // the rows of "Максимальные часовые нагрузки потребителей"
    {
        MaxHeating,
        MaxHotWater,
        MaxVentilation,
        MaxTotal,
        MaxTotalWithOwnNeeds,
        MaxGas,
        MaxHourlyItemCount
    };
    enum AverageAnnualItem // the fields of "Среднечасовые и годовые расходы тепла"
    {
        HeatingAverage,
        HeatingAnnual,
        VentilationAverage,
        VentilationAnnual,
        HotWaterSummer,
        HotWaterWinter,
        HotWaterAnnual,
        AverageAnnualItemCount
    };
    enum AnnualItem // the fields of "Годовые нагрузки"
    {
        AnnualTotalHeat,
        AnnualHeatProduced,
        AnnualGas,
        AnnualConventionalFuel,
        AnnualItemCount
    };
    enum HeatBalanceItem // the boiler house's heat balance, per hour (kcal/h) and per year (Gcal)
    {
        BalanceConsumersHourly,
        BalanceOwnNeedsHourly,
        BalanceLossesHourly,
        BalanceProducedHourly,
        BalanceConsumersAnnual,
        BalanceOwnNeedsAnnual,
        BalanceLossesAnnual,
        BalanceProducedAnnual,
        HeatBalanceItemCount
    };
    enum BoilerCheckItem // the installed boilers against the maximum heat produced
    {
        CheckBoilers,
        CheckInstalledKw,
        CheckLoadKw,
        CheckReserveKw,
        CheckReservePercent,
        CheckLargestKw,
        CheckWithLargestOutKw,
        CheckFullPowerGas,
        BoilerCheckItemCount
    };
    using Room = std::array<QString, RoomItemCount>;

    QStringList initialData; // one text per initial-data key of the project, in key order
    // The room panel's lists as the pass left them (shared, not copied): a room's line is made
    // from them as it is written, so 100 000 rooms are never held a second time.
    RoomLists rooms;
    // Room `index` as one line of the results.
    Room room(qsizetype index) const;
    // The list one item of every room comes from.
    const TextColumn &roomColumn(RoomItem item) const;
    qsizetype roomCount() const { return rooms.names.size(); }
    std::array<QString, MaxHourlyItemCount> maxHourly;
    std::array<QString, AverageAnnualItemCount> averageAnnual;
    std::array<QString, AnnualItemCount> annual;
    std::array<QString, HeatBalanceItemCount> heatBalance;
    std::array<QString, BoilerCheckItemCount> boilerCheck;
    bool boilersEnough = false;              // installed ≥ load, with at least one boiler
    bool boilersEnoughWithLargestOut = false; // the same with the largest boiler out
    QList<CalculationError> errors; // the calculation errors, in the order they occurred

    static QStringList roomKeys();
    static QStringList maxHourlyKeys();
    static QStringList averageAnnualKeys();
    static QStringList annualKeys();
    static QStringList heatBalanceKeys();
    static QStringList boilerCheckKeys(); // the figures, then "enough" and "enough_with_largest_out"

    // Writes the result document (initial_data, rooms, max_hourly, average_annual, annual,
    // heat_balance, boiler_check, errors;
    // UTF-8, indented by two spaces, ending with a line break) to `out` as it is formed, in blocks,
    // so that a large project is never held a second time as a document. Returns false when a write
    // fails; `error` then tells why and nothing more is written.
    bool writeJson(QIODevice &out, QString *error = nullptr) const;
};
