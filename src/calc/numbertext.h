#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>

// How a real becomes the text shown in a field, a list or the report: at most 15 significant
// digits (ties to even), "." as separator, positional notation, no trailing zeros, "0" for zero.
// Infinite and NaN values never reach a field (the evaluator fails first); they give "".
QString numberText(double value);

// Lenient reading of a text as a real: an empty text is 0, a leading "-" negates, other signs,
// blanks, commas and letters are skipped, a second "." ends the reading, and "e" scales by the
// whole number that follows. The result is the double nearest to the decimal number scanned.
double readNumber(QStringView text);

// Text read as a whole number: optional "+" or "-", then decimal digits up to the first other
// character; nothing valid gives 0. Saturates instead of overflowing.
std::int64_t readWholeNumber(QStringView text);

// The rule of the numeric input fields.
enum class NumericInput {
    Valid,      // a complete real number
    Unfinished, // an entry being typed ("-", ".", "1e"): valid once a "0" is appended
    Invalid     // anything else: the field restores its previous text
};
NumericInput classifyNumericInput(QStringView text);
