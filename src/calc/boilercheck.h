#pragma once

#include <QList>
#include <QString>

// The first check a gas supplier and an expert make: do the installed boilers cover the maximum
// load the boiler house produces, and do they still cover it with the largest boiler out?
struct BoilerRow
{
    QString type;
    QString power;      // кВт per boiler, as typed
    QString efficiency; // %, as typed
    QString count;      // as typed
};

struct BoilerCheck
{
    int boilers = 0;               // boilers in all rows
    double installedKw = 0.0;      // Σ count × power
    double largestKw = 0.0;        // the most powerful single boiler
    double loadKw = 0.0;           // the maximum hourly load produced
    double reserveKw = 0.0;        // installed − load; negative when the boilers fall short
    double reservePercent = 0.0;   // of the load; 0 without a load
    double withLargestOutKw = 0.0; // installed − largest, meaningful with more than one boiler
    bool enough = false;           // installed ≥ load
    bool enoughWithLargestOut = false;
    // Natural gas the installed boilers burn at full power, м³/ч: each row at its own efficiency,
    // or at `fallbackEfficiency` where its efficiency is not a positive number.
    double fullPowerGas = 0.0;

    // Rows whose count is not a whole number above 0 or whose power is not above 0 add nothing.
    static BoilerCheck of(const QList<BoilerRow> &rows, double loadKcalPerHour, double fallbackEfficiency);
};
