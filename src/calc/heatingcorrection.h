#pragma once

// The correction coefficient α of the specific heating characteristic for a design outdoor
// temperature t_o (°C), from the methodology's table (0 °C: 2.05 … −55 °C: 0.80 in steps of
// 5 °C), interpolated linearly between its rows; outside the table, its nearer end.
double heatingCorrectionFor(double designTemperature);
