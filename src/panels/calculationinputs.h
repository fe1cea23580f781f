#pragma once

#include "calc/value.h"

#include <QString>

#include <functional>

// What the calculation tab reads from the initial-data tab: each the value of its field as it
// stands when read (none while the field holds an unfinished number).
struct InitialFigures
{
    Value summerColdWaterTemperature;  // t_cs, °C
    Value seasonalCoefficient;         // β
    Value summerHotWaterDays;          // n_hs
    Value heatingHotWaterDays;         // n_hw
    Value hotWaterHours;               // z_hw, hours of hot-water supply per day
    Value dailyHotWaterNorm;           // a_hw, litres per person and day
    Value hourlyHotWaterNorm;          // a_hour, litres per person and hour
    Value heatingColdWaterTemperature; // t_cw, °C
    Value people;                      // N
    Value pipeCoefficient;             // k_tp
    Value daysOff;                     // d_off
    Value heatingDays;                 // n_o
    Value ventilationHours;            // z_v
    Value boilerEfficiency;            // η, %
    Value ownNeeds;                    // s, %
    Value networkLosses;               // p, % of the consumers' heat lost in the heating networks
    Value coldestMonthTemperature;     // t_cm, °C: printed, not computed with
    Value heatingCharacteristic;       // q0 the room fields start from, kcal/(m³·h·°C)
};

// The initial figures as the calculation finds them at the moment it reads them.
using InitialFiguresSource = std::function<InitialFigures()>;

// What the calculation takes from one room pass: the totals as the rooms tab forms them.
struct RoomSummary
{
    QString heatingMax = QStringLiteral("0");     // kcal/h, "0" while heating is off
    QString ventilationMax = QStringLiteral("0"); // kcal/h, "0" while ventilation is off
    double heatingAverage = 0.0;                  // Gcal/h, 0 while heating is off
    double ventilationAverage = 0.0;              // Gcal/h, 0 while ventilation is off
    bool ventilationOn = true;
    bool failed = false; // a room or a total could not be computed
};
