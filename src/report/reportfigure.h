#pragma once

#include <QString>
#include <QStringView>

// How the report writes a figure: rounded for its unit, as a heat-supply engineer writes it
// (ккал/ч whole, Гкал/ч to four decimals and so on), with a decimal comma, the digits of a whole
// part longer than four grouped by threes with a no-break space, and "−" (U+2212) for minus.
//
// The figure is rounded from the text the window shows for it (the number text rule: at most 15
// significant digits), half away from zero, in decimal: 0.00005 Гкал/ч is 0.0001, however the
// double behind it falls. A total is rounded once, from its exact sum, never summed from rounded
// parts.
enum class ReportUnit
{
    KcalPerHour,        // ккал/ч, whole
    GcalPerHour,        // Гкал/ч, 4 decimals
    GcalPerYear,        // Гкал/год, 1
    Kilowatt,           // кВт, 1
    Megawatt,           // МВт, 3
    GigajoulePerYear,   // ГДж/год, 1
    CubicMetresPerHour, // м³/ч, 1
    ThousandM3PerYear,  // тыс. м³/год, 2
    TonnesFuelPerYear,  // т у.т./год, 1
};

namespace ReportFigure {

// Decimals kept for the unit.
int decimals(ReportUnit unit);
// The unit as the report writes it: "ккал/ч", "м³/ч", "т у.т./год" …
QString unitText(ReportUnit unit);

// `value` rounded to `decimals` places (0 to 15) and written as described above.
QString rounded(double value, int decimals);
// rounded() for the unit, without the unit.
QString figure(double value, ReportUnit unit);
// The figure followed by a no-break space and the unit: "619 596 ккал/ч".
QString withUnit(double value, ReportUnit unit);

// An input as it enters a formula: a complete number in full (no rounding), grouped and with a
// decimal comma and "−"; any other text unchanged.
QString input(QStringView text);

// Conversions of the report's second units.
constexpr double kcalPerGcal = 1000000.0;
constexpr double kilowattPerGcalPerHour = 1163.0; // 1 ккал/ч = 1.163 Вт
constexpr double gigajoulePerGcal = 4.1868;

} // namespace ReportFigure
