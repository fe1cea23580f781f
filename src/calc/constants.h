#pragma once

// The fixed figures of the calculation, each named once. The formulas, the report and the boiler
// check read them from here.
namespace Constants {

// t_г: hot water leaves the heater at 55 °C.
inline constexpr double hotWaterTemperature = 55.0;
// Q_н^р: the lower heating value of natural gas, ккал/м³.
inline constexpr double gasHeatValue = 8000.0;
// Q_у.т: the heating value of conventional fuel, ккал/кг.
inline constexpr double conventionalFuelHeatValue = 7000.0;
// 1 Гкал/ч is 1 163 кВт (1 ккал/ч = 1,163 Вт).
inline constexpr double kilowattPerGcalPerHour = 1163.0;
// 1 Гкал is 4,1868 ГДж.
inline constexpr double gigajoulePerGcal = 4.1868;
// ккал in a Гкал.
inline constexpr double kcalPerGcal = 1000000.0;
// кВт per ккал/ч: the same 1 163 W per Гкал/ч.
inline constexpr double kilowattPerKcalPerHour = kilowattPerGcalPerHour / kcalPerGcal;

} // namespace Constants
