#include "reportfigure.h"

#include "calc/numbertext.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr QChar noBreakSpace(0x00A0);
constexpr QChar minusSign(0x2212);

// A whole part and a fraction written with the report's separators.
QString grouped(QStringView whole, QStringView fraction, bool negative)
{
    QString out;
    out.reserve(whole.size() + whole.size() / 3 + fraction.size() + 2);
    if (negative)
        out += minusSign;
    if (whole.size() > 4) {
        for (qsizetype i = 0; i < whole.size(); ++i) {
            if (i > 0 && (whole.size() - i) % 3 == 0)
                out += noBreakSpace;
            out += whole[i];
        }
    } else {
        out += whole;
    }
    if (!fraction.isEmpty()) {
        out += QLatin1Char(',');
        out += fraction;
    }
    return out;
}

} // namespace

int ReportFigure::decimals(ReportUnit unit)
{
    switch (unit) {
    case ReportUnit::KcalPerHour:
        return 0;
    case ReportUnit::GcalPerHour:
        return 4;
    case ReportUnit::Megawatt:
        return 3;
    case ReportUnit::ThousandM3PerYear:
        return 2;
    case ReportUnit::GcalPerYear:
    case ReportUnit::Kilowatt:
    case ReportUnit::GigajoulePerYear:
    case ReportUnit::CubicMetresPerHour:
    case ReportUnit::TonnesFuelPerYear:
        return 1;
    }
    return 0;
}

QString ReportFigure::unitText(ReportUnit unit)
{
    switch (unit) {
    case ReportUnit::KcalPerHour:
        return QStringLiteral("ккал/ч");
    case ReportUnit::GcalPerHour:
        return QStringLiteral("Гкал/ч");
    case ReportUnit::GcalPerYear:
        return QStringLiteral("Гкал/год");
    case ReportUnit::Kilowatt:
        return QStringLiteral("кВт");
    case ReportUnit::Megawatt:
        return QStringLiteral("МВт");
    case ReportUnit::GigajoulePerYear:
        return QStringLiteral("ГДж/год");
    case ReportUnit::CubicMetresPerHour:
        return QStringLiteral("м³/ч");
    case ReportUnit::ThousandM3PerYear:
        return QStringLiteral("тыс.\u00A0м³/год");
    case ReportUnit::TonnesFuelPerYear:
        return QStringLiteral("т\u00A0у.т./год");
    }
    return {};
}

QString ReportFigure::rounded(double value, int decimals)
{
    decimals = std::clamp(decimals, 0, 15);
    if (!std::isfinite(value))
        return QString();
    // The figure as the window shows it, then rounded in decimal.
    const QString shown = numberText(value);
    const bool negative = shown.startsWith(QLatin1Char('-'));
    const QStringView digits = QStringView(shown).sliced(negative ? 1 : 0);
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    QString whole = (point < 0 ? digits : digits.first(point)).toString();
    QString fraction = point < 0 ? QString() : digits.sliced(point + 1).toString();

    bool roundUp = fraction.size() > decimals && fraction[decimals] >= QLatin1Char('5');
    fraction.truncate(decimals);
    fraction = fraction.leftJustified(decimals, QLatin1Char('0'));
    if (roundUp) {
        // Carry through the fraction and the whole part.
        QString all = whole + fraction;
        qsizetype i = all.size() - 1;
        for (; i >= 0; --i) {
            if (all[i] == QLatin1Char('9')) {
                all[i] = QLatin1Char('0');
            } else {
                all[i] = QChar(all[i].unicode() + 1);
                break;
            }
        }
        if (i < 0)
            all.prepend(QLatin1Char('1'));
        whole = all.first(all.size() - decimals);
        fraction = all.last(decimals);
    }
    const bool zero = std::all_of(whole.cbegin(), whole.cend(), [](QChar c) { return c == u'0'; }) &&
                      std::all_of(fraction.cbegin(), fraction.cend(), [](QChar c) { return c == u'0'; });
    return grouped(whole, fraction, negative && !zero);
}

QString ReportFigure::figure(double value, ReportUnit unit)
{
    return rounded(value, decimals(unit));
}

QString ReportFigure::withUnit(double value, ReportUnit unit)
{
    return figure(value, unit) + noBreakSpace + unitText(unit);
}

QString ReportFigure::input(QStringView text)
{
    const QString trimmed = text.trimmed().toString();
    if (classifyNumericInput(trimmed) != NumericInput::Valid)
        return text.toString();
    const QString shown = numberText(readNumber(withDecimalPoint(trimmed)));
    if (shown.isEmpty())
        return text.toString();
    const bool negative = shown.startsWith(QLatin1Char('-'));
    const QStringView digits = QStringView(shown).sliced(negative ? 1 : 0);
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    return grouped(point < 0 ? digits : digits.first(point),
                   point < 0 ? QStringView() : digits.sliced(point + 1), negative);
}
