#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>

// How a real becomes the text shown in a field, a list or the report: at most 15 significant
// digits (ties to even), "." as separator, positional notation, no trailing zeros, "0" for zero.
// Infinite and NaN values never reach a field (the evaluator fails first); they give "".
QString numberText(double value);

// The same text as Latin-1 characters into `out`, which has room for numberTextCapacity of them;
// returns how many. For writers that stream many figures without a QString for each.
constexpr int numberTextCapacity = 400; // "0." and 323 zeros before the digits of the smallest
int numberChars(double value, char *out);

// The value of the text numberText() gives, without making the text: what a figure is worth to
// whoever reads it back from a field, a list or the report. Equal to readNumber(numberText(value)).
double shownValue(double value);

// Lenient reading of a text as a real: an empty text is 0, a leading "-" negates, other signs,
// blanks, commas and letters are skipped, a second "." ends the reading, and "e" scales by the
// whole number that follows. The result is the double nearest to the decimal number scanned.
double readNumber(QStringView text);

// Text read as a whole number: optional "+" or "-", then decimal digits up to the first other
// character; nothing valid gives 0. Saturates instead of overflowing.
std::int64_t readWholeNumber(QStringView text);

// The rule of the numeric input fields. A "," is a decimal separator like "." ("12,5" is 12.5):
// it is what a Russian keyboard and spreadsheet give, and refusing it made "12,5" typed into a
// field read 125. A field keeps the text with "." (withDecimalPoint).
enum class NumericInput
{
    Valid,      // a complete real number
    Unfinished, // an entry being typed ("-", ".", "1e", "5 "): valid once a "0" or an exponent follows
    Invalid     // anything else: the field restores its previous text
};
NumericInput classifyNumericInput(QStringView text);
// The text with every "," turned into ".": how a numeric field keeps what was typed or pasted.
QString withDecimalPoint(QStringView text);
