// The words of the calculation's failures, made from their codes when a failure is shown. Every
// sentence is whole in one tr() (context "CalculationFailure"), so a translation can order its
// words as its language wants; the source texts are the program's own Russian, and
// resources/translations/heatfuel_en.ts turns them into the batch tool's English.

#include "echotext.h"
#include "errorsink.h"
#include "numbertext.h"

#include <QCoreApplication>

#include <cmath>

namespace {

// Builds the readable sentence for each calculation failure from its code, its quantity and its
// numbers. Room and boiler errors get a prefix with a 1-based number and the echoed name or type.
class CalculationFailure
{
    // Gives the class a static tr() under the context "CalculationFailure". This is the same
    // context that translated() and QT_TRANSLATE_NOOP use, so every sentence of this file is
    // looked up in one context.
    Q_DECLARE_TR_FUNCTIONS(CalculationFailure)

public:
    // Chooses the sentence by the failure's code. Range failures are passed on to outOfRange, and
    // overflows to overflow.
    static QString sentence(const Failure &failure);
    // `room` is the 0-based index and is shown plus one. The name is echoed inside «».
    static QString roomText(int room, const QString &name, const QString &message);
    static QString boilerText(int boiler, const QString &type, const QString &message);
    // Each of these clauses starts with "; " because message() appends it to a whole sentence.
    static QString boilersNotChecked() { return tr("; котлы не проверены"); }
    static QString notCounted() { return tr("; помещение не рассчитано и в итоги не вошло"); }
    static QString roomsNotComputed() { return tr("; помещения не рассчитаны"); }
    // Built with QStringLiteral rather than tr(), so the caption is the same in every language.
    static QString formulaCaption() { return QStringLiteral("String-Debug"); }

private:
    static QString outOfRange(const Failure &failure);
    // `value` is needed only to decide whether to add the near-zero clause.
    static QString bounds(const Bounds &bounds, double value);
    static QString overflow(Quantity quantity);
    static QString figure(Quantity quantity);
    static QString degrees(double value) { return valueText(value) + QStringLiteral(" °C"); }
    // A value as a message shows it: as the window writes it where that is a few digits, else in
    // the short form with an exponent ("1e+308", "1e-320", "inf").
    static QString valueText(double value);
    // Wraps the echoed text in straight double quotes, so a value typed as text shows where it
    // starts and ends.
    static QString echoed(const QString &text) { return u'"' + echoText(text) + u'"'; }
};

// The failure of an input checked before the calculation: the field in the calculation's own
// words, its value (%1) with the unit, and the range it must lie in (%2). Whole sentences, so a
// translation can place each part where its language wants it.
const char *outOfRangeSentence(Quantity quantity)
{
    // Returns nullptr for every computed figure, which sends outOfRange to its generic sentence
    // built from figure(). QT_TRANSLATE_NOOP only marks a text for extraction. The lookup itself
    // happens in translated(), under the same context. In each sentence %1 is the value and %2 the
    // range.
    switch (quantity) {
    case Quantity::BoilerEfficiency:
        return QT_TRANSLATE_NOOP("CalculationFailure", "значение вне допустимых пределов: КПД котла %1 %, %2");
    case Quantity::OwnNeeds:
        return QT_TRANSLATE_NOOP("CalculationFailure",
                                 "значение вне допустимых пределов: собственные нужды котельной %1 %, %2");
    case Quantity::NetworkLosses:
        return QT_TRANSLATE_NOOP("CalculationFailure",
                                 "значение вне допустимых пределов: потери тепла в тепловых сетях %1 %, %2");
    case Quantity::HeatingDays:
        return QT_TRANSLATE_NOOP("CalculationFailure",
                                 "значение вне допустимых пределов: продолжительность отопительного периода %1 "
                                 "сут, %2");
    case Quantity::HotWaterHours:
        return QT_TRANSLATE_NOOP("CalculationFailure",
                                 "значение вне допустимых пределов: режим работы ГВС %1 ч в сутки, %2");
    case Quantity::HotWaterHeatingDays:
        return QT_TRANSLATE_NOOP("CalculationFailure",
                                 "значение вне допустимых пределов: продолжительность работы ГВС в отопительный "
                                 "период %1 сут, %2");
    // This is the only sentence with a %3. outOfRange fills it from the failure's `other`.
    case Quantity::HotWaterSummerDays: // %3: the heating period's days
        return QT_TRANSLATE_NOOP("CalculationFailure",
                                 "значение вне допустимых пределов: продолжительность работы ГВС в летний период "
                                 "при %3 сут в отопительный период (вместе не больше 365) %1 сут, %2");
    case Quantity::HeatingColdWaterTemperature:
        return QT_TRANSLATE_NOOP("CalculationFailure",
                                 "значение вне допустимых пределов: температура водопроводной воды в отопительный "
                                 "период %1 °C, %2");
    case Quantity::SummerColdWaterTemperature:
        return QT_TRANSLATE_NOOP("CalculationFailure",
                                 "значение вне допустимых пределов: температура водопроводной воды в летний "
                                 "период %1 °C, %2");
    case Quantity::People:
        return QT_TRANSLATE_NOOP("CalculationFailure", "значение вне допустимых пределов: количество людей %1, %2");
    case Quantity::DailyHotWaterNorm:
        return QT_TRANSLATE_NOOP("CalculationFailure",
                                 "значение вне допустимых пределов: норма расхода на горячее водоснабжение в "
                                 "сутки %1 л, %2");
    case Quantity::HourlyHotWaterNorm:
        return QT_TRANSLATE_NOOP("CalculationFailure",
                                 "значение вне допустимых пределов: норма расхода на горячее водоснабжение в час "
                                 "%1 л, %2");
    case Quantity::VentilationHours:
        return QT_TRANSLATE_NOOP("CalculationFailure",
                                 "значение вне допустимых пределов: время работы вентиляции %1 ч в сутки, %2");
    case Quantity::DaysOff:
        return QT_TRANSLATE_NOOP("CalculationFailure",
                                 "значение вне допустимых пределов: выходные и праздничные дни отопительного "
                                 "периода %1 сут, %2");
    case Quantity::SpecificHeatingCharacteristic:
        return QT_TRANSLATE_NOOP("CalculationFailure",
                                 "значение вне допустимых пределов: удельная тепловая характеристика (исходные "
                                 "данные) %1, %2");
    case Quantity::ColdestMonthTemperature:
        return QT_TRANSLATE_NOOP("CalculationFailure",
                                 "значение вне допустимых пределов: средняя температура наиболее холодного месяца "
                                 "%1 °C, %2");
    case Quantity::SeasonalCoefficient:
        return QT_TRANSLATE_NOOP("CalculationFailure",
                                 "значение вне допустимых пределов: коэффициент изменения расхода горячей воды "
                                 "%1, %2");
    case Quantity::PipeCoefficient:
        return QT_TRANSLATE_NOOP("CalculationFailure",
                                 "значение вне допустимых пределов: коэффициент теплоотдачи трубопроводов ГВС "
                                 "%1, %2");
    case Quantity::Correction:
        return QT_TRANSLATE_NOOP("CalculationFailure",
                                 "значение вне допустимых пределов: поправочный коэффициент а %1, %2");
    case Quantity::VentilationCharacteristic:
        return QT_TRANSLATE_NOOP("CalculationFailure",
                                 "значение вне допустимых пределов: удельная тепловая характеристика вентиляции "
                                 "%1, %2");
    case Quantity::HeatingDesignTemperature:
        return QT_TRANSLATE_NOOP("CalculationFailure",
                                 "значение вне допустимых пределов: расчетная температура наружного воздуха для "
                                 "отопления %1 °C, %2");
    case Quantity::VentilationDesignTemperature:
        return QT_TRANSLATE_NOOP("CalculationFailure",
                                 "значение вне допустимых пределов: расчетная температура наружного воздуха для "
                                 "вентиляции %1 °C, %2");
    case Quantity::HeatingMeanTemperature:
        return QT_TRANSLATE_NOOP("CalculationFailure",
                                 "значение вне допустимых пределов: средняя температура отопительного периода "
                                 "%1 °C, %2");
    case Quantity::RoomVolume:
        return QT_TRANSLATE_NOOP("CalculationFailure", "значение вне допустимых пределов: объем помещения %1 м3, %2");
    case Quantity::RoomCharacteristic:
        return QT_TRANSLATE_NOOP("CalculationFailure",
                                 "значение вне допустимых пределов: удельная тепловая характеристика %1, %2");
    case Quantity::RoomTemperature:
        return QT_TRANSLATE_NOOP("CalculationFailure",
                                 "значение вне допустимых пределов: температура в помещении %1 °C, %2");
    case Quantity::BoilerPower:
        return QT_TRANSLATE_NOOP("CalculationFailure", "значение вне допустимых пределов: мощность котла %1 кВт, %2");
    case Quantity::BoilerOwnEfficiency:
        return QT_TRANSLATE_NOOP("CalculationFailure",
                                 "значение вне допустимых пределов: КПД котла %1 % (пусто: КПД котельной), %2");
    case Quantity::BoilerCount:
        return QT_TRANSLATE_NOOP("CalculationFailure", "значение вне допустимых пределов: количество котлов %1, %2");
    default:
        return nullptr;
    }
}

// Looks up a text marked by QT_TRANSLATE_NOOP. With no translation loaded, the source text comes
// back unchanged.
QString translated(const char *text)
{
    return QCoreApplication::translate("CalculationFailure", text);
}

// Picks the tightest wording the bounds allow. Both ends finite and `whole` gives "целым числом от
// 1 до 100". Both ends finite and included gives "от 1 до 100". Otherwise each finite end gets its
// own phrase, strict or not: a low of 0 excluded with no high end gives "должно быть больше 0".
// With both ends infinite the range stays empty. The whole-number rule is named only in the first
// case.
QString CalculationFailure::bounds(const Bounds &b, double value)
{
    const bool hasLow = std::isfinite(b.low);
    const bool hasHigh = std::isfinite(b.high);
    QString range;
    if (b.whole && hasLow && hasHigh) {
        range = tr("должно быть целым числом от %1 до %2").arg(numberText(b.low), numberText(b.high));
    } else if (hasLow && hasHigh && b.lowIncluded && b.highIncluded) {
        range = tr("должно быть от %1 до %2").arg(numberText(b.low), numberText(b.high));
    } else {
        const QString low = hasLow ? (b.lowIncluded ? tr("не меньше %1") : tr("больше %1")).arg(numberText(b.low))
                                   : QString();
        const QString high =
            hasHigh ? (b.highIncluded ? tr("не больше %1") : tr("меньше %1")).arg(numberText(b.high)) : QString();
        if (hasLow && hasHigh)
            range = tr("должно быть %1 и %2").arg(low, high);
        else if (hasLow || hasHigh)
            range = tr("должно быть %1").arg(hasLow ? low : high);
    }
    // Inside the range and still refused: too near 0 to be written in a few digits.
    if (b.smallest > 0.0 && value != 0.0 && std::abs(value) < b.smallest)
        range += tr(", а отличное от нуля — не меньше %1 по модулю").arg(numberText(b.smallest));
    return range;
}

// A failure with text and no usable number, as from completeNumber, shows that text. Otherwise it
// shows the number.
QString CalculationFailure::outOfRange(const Failure &f)
{
    // A text that is no number is shown as typed, in quotes and cut short.
    const QString value = f.text.isEmpty() && !std::isnan(f.value) ? valueText(f.value) : echoed(f.text);
    const QString range = bounds(f.bounds, f.value);
    // Only inputs have a sentence of their own. A computed figure drops to the generic sentence at
    // the end.
    if (const char *sentence = outOfRangeSentence(f.quantity)) {
        const QString words = translated(sentence);
        // Only this sentence takes a third argument. Passing one to the others would leave it
        // unused.
        if (f.quantity == Quantity::HotWaterSummerDays)
            return words.arg(value, range, numberText(f.other));
        return words.arg(value, range);
    }
    // A figure too large to be written as a number.
    return tr("значение вне допустимых пределов: %1 %2, %3").arg(figure(f.quantity), value, range);
}

// Names a computed figure in words. Any other quantity falls back to its key from quantityKey, so
// a sentence never lacks a name.
QString CalculationFailure::figure(Quantity quantity)
{
    switch (quantity) {
    case Quantity::MaxHourlyHotWater:
        return tr("максимальная нагрузка на горячее водоснабжение");
    case Quantity::MaxHourlyTotal:
        return tr("общий максимальный часовой расход тепла");
    case Quantity::MaxHourlyWithOwnNeeds:
        return tr("расход тепла с учетом собственных нужд и потерь в сетях");
    case Quantity::MaxHourlyGas:
        return tr("общий расход газа");
    case Quantity::HeatingAnnual:
        return tr("годовой расход тепла на отопление");
    case Quantity::VentilationAnnual:
        return tr("годовой расход тепла на вентиляцию");
    case Quantity::HotWaterSummer:
        return tr("расход тепла на ГВС (лето)");
    case Quantity::HotWaterWinter:
        return tr("расход тепла на ГВС (зима)");
    case Quantity::HotWaterAnnual:
        return tr("годовой расход тепла на ГВС");
    case Quantity::TotalAnnualHeat:
        return tr("суммарный расход тепла");
    case Quantity::AnnualHeatProduced:
        return tr("годовая выработка тепла котельной");
    case Quantity::AnnualGas:
        return tr("годовой расход газа");
    case Quantity::AnnualConventionalFuel:
        return tr("годовой расход условного топлива");
    case Quantity::HeatingLoad:
        return tr("нагрузка на отопление");
    case Quantity::VentilationLoad:
        return tr("нагрузка на вентиляцию");
    case Quantity::HeatingMaxTotal:
        return tr("сумма максимальных нагрузок на отопление по помещениям");
    case Quantity::VentilationMaxTotal:
        return tr("сумма максимальных нагрузок на вентиляцию по помещениям");
    case Quantity::HeatingAverageTotal:
        return tr("сумма средних нагрузок на отопление по помещениям");
    case Quantity::VentilationAverageTotal:
        return tr("сумма средних нагрузок на вентиляцию по помещениям");
    case Quantity::InstalledPower:
        return tr("установленная мощность котлов, кВт");
    case Quantity::BoilerReserve:
        return tr("резерв мощности котлов, кВт");
    case Quantity::BoilerReservePercent:
        return tr("резерв мощности котлов, % нагрузки");
    case Quantity::WithLargestOut:
        return tr("мощность котлов без наибольшего, кВт");
    case Quantity::FullPowerGas:
        return tr("расход газа котлами при полной мощности");
    default:
        return quantityKey(quantity);
    }
}

// The six load and per-room sum quantities have whole sentences of their own. Every other quantity
// is named through figure().
QString CalculationFailure::overflow(Quantity quantity)
{
    switch (quantity) {
    case Quantity::HeatingLoad:
        return tr("переполнение: нагрузка на отопление выходит за пределы чисел");
    case Quantity::VentilationLoad:
        return tr("переполнение: нагрузка на вентиляцию выходит за пределы чисел");
    case Quantity::HeatingMaxTotal:
        return tr("переполнение: сумма максимальных нагрузок на отопление по помещениям выходит за пределы чисел");
    case Quantity::VentilationMaxTotal:
        return tr("переполнение: сумма максимальных нагрузок на вентиляцию по помещениям выходит за пределы чисел");
    case Quantity::HeatingAverageTotal:
        return tr("переполнение: сумма средних нагрузок на отопление по помещениям выходит за пределы чисел");
    case Quantity::VentilationAverageTotal:
        return tr("переполнение: сумма средних нагрузок на вентиляцию по помещениям выходит за пределы чисел");
    default:
        return tr("переполнение: %1").arg(figure(quantity));
    }
}

// `against` tells whether a room temperature was compared with the ventilation or the heating
// design temperature. Any value other than VentilationDesignTemperature gets the heating wording.
QString CalculationFailure::sentence(const Failure &f)
{
    const bool ventilation = f.against == Quantity::VentilationDesignTemperature;
    switch (f.code) {
    case FailureCode::OutOfRange:
        return outOfRange(f);
    // Only the design temperature (`other`) is shown, since the room temperature equals it.
    case FailureCode::AtOutdoor:
        return ventilation ? tr("деление на ноль: температура в помещении равна расчетной наружной для вентиляции "
                                "(%1)")
                                 .arg(degrees(f.other))
                           : tr("деление на ноль: температура в помещении равна расчетной наружной для отопления "
                                "(%1)")
                                 .arg(degrees(f.other));
    // Both sides are shown as degrees: `value` is the room and `other` the design temperature.
    case FailureCode::ColderThanOutdoor:
        return (ventilation ? tr("значение вне допустимых пределов: температура в помещении %1 ниже расчетной "
                                 "наружной для вентиляции %2")
                            : tr("значение вне допустимых пределов: температура в помещении %1 ниже расчетной "
                                 "наружной для отопления %2"))
            .arg(degrees(f.value), degrees(f.other));
    case FailureCode::NotAboveMean:
        return tr("значение вне допустимых пределов: температура в помещении %1 не выше средней температуры "
                  "отопительного периода %2")
            .arg(degrees(f.value), degrees(f.other));
    case FailureCode::Overflow:
        return overflow(f.quantity);
    case FailureCode::DivisionByZero:
        return tr("деление на ноль: %1").arg(figure(f.quantity));
    case FailureCode::InvalidOperation:
        return tr("недопустимая операция: %1").arg(figure(f.quantity));
    // The two formula sentences keep a CR LF between their lines and show `position` as it stands.
    case FailureCode::FormulaSyntax:
        return tr("Ошибка синтаксиса в элементе MathParser\r\nОбнаружена в позиции %1").arg(f.position);
    case FailureCode::FormulaCalculation:
        return tr("Ошибка вычисления в элементе MathParser\r\nОбнаружена в позиции %1").arg(f.position);
    }
    // Reached only for a code outside the enum, which gets an empty sentence.
    return {};
}

QString CalculationFailure::roomText(int room, const QString &name, const QString &message)
{
    // Example: room index 4 named "Зал" gives "Помещение 5 «Зал»: " followed by the message.
    return tr("Помещение %1 «%2»: %3").arg(QString::number(room + 1), echoText(name), message);
}

QString CalculationFailure::boilerText(int boiler, const QString &type, const QString &message)
{
    return tr("Котел %1 «%2»: %3").arg(QString::number(boiler + 1), echoText(type), message);
}

// A value is written by numberText only when it is finite, below 1e15 in size, and either exactly
// 0 or at least 1e-9 in size. Anything else takes three significant digits in the 'g' form.
QString CalculationFailure::valueText(double value)
{
    const bool fewDigits = std::isfinite(value) && std::abs(value) < 1e15 && (value == 0.0 || std::abs(value) >= 1e-9);
    return fewDigits ? numberText(value) : QString::number(value, 'g', 3);
}

} // namespace

// NaN fails every check. Each end is open or closed on its own. A nonzero value must be at least
// `smallest` in size. With `whole` set, the value must also have no fractional part. Example: low
// 1 included, high 100 included, whole: 2.5 and 0 fail, 3 passes.
bool Bounds::contains(double value) const
{
    if (std::isnan(value))
        return false;
    const bool aboveLow = lowIncluded ? value >= low : value > low;
    const bool belowHigh = highIncluded ? value <= high : value < high;
    const bool farFromZero = value == 0.0 || std::abs(value) >= smallest;
    return aboveLow && belowHigh && farFromZero && (!whole || value == std::floor(value));
}

// Gives the stable key of each quantity. Inputs use their field names. The four per-room sums
// share "rooms". Computed figures are written as "section.field". None gives an empty key.
QString quantityKey(Quantity quantity)
{
    switch (quantity) {
    case Quantity::None:
        return {};
    case Quantity::BoilerEfficiency:
        return QStringLiteral("boiler_efficiency");
    case Quantity::OwnNeeds:
        return QStringLiteral("own_needs");
    case Quantity::NetworkLosses:
        return QStringLiteral("network_losses");
    case Quantity::HeatingDays:
        return QStringLiteral("heating_days");
    case Quantity::HotWaterHours:
        return QStringLiteral("hw_hours_per_day");
    case Quantity::HotWaterHeatingDays:
        return QStringLiteral("hw_days_heating");
    case Quantity::HotWaterSummerDays:
        return QStringLiteral("hw_days_summer");
    case Quantity::HeatingColdWaterTemperature:
        return QStringLiteral("cold_water_temp_heating");
    case Quantity::SummerColdWaterTemperature:
        return QStringLiteral("cold_water_temp_summer");
    case Quantity::People:
        return QStringLiteral("people");
    case Quantity::DailyHotWaterNorm:
        return QStringLiteral("hw_daily_norm");
    case Quantity::HourlyHotWaterNorm:
        return QStringLiteral("hw_hourly_norm");
    case Quantity::VentilationHours:
        return QStringLiteral("vent_hours_per_day");
    case Quantity::DaysOff:
        return QStringLiteral("vent_days_off");
    case Quantity::Correction:
        return QStringLiteral("correction_a");
    case Quantity::VentilationCharacteristic:
        return QStringLiteral("vent_characteristic");
    case Quantity::HeatingDesignTemperature:
        return QStringLiteral("design_temp_heating");
    case Quantity::VentilationDesignTemperature:
        return QStringLiteral("design_temp_ventilation");
    case Quantity::HeatingMeanTemperature:
        return QStringLiteral("heating_mean_temp");
    case Quantity::RoomVolume:
        return QStringLiteral("volume");
    case Quantity::RoomCharacteristic:
        return QStringLiteral("characteristic");
    case Quantity::RoomTemperature:
        return QStringLiteral("temperature");
    case Quantity::HeatingLoad:
        return QStringLiteral("heating_load");
    case Quantity::VentilationLoad:
        return QStringLiteral("ventilation_load");
    case Quantity::HeatingMaxTotal:
    case Quantity::VentilationMaxTotal:
    case Quantity::HeatingAverageTotal:
    case Quantity::VentilationAverageTotal:
        return QStringLiteral("rooms");
    case Quantity::MaxHourlyHotWater:
        return QStringLiteral("max_hourly.hot_water");
    case Quantity::MaxHourlyTotal:
        return QStringLiteral("max_hourly.total");
    case Quantity::MaxHourlyWithOwnNeeds:
        return QStringLiteral("max_hourly.total_with_own_needs");
    case Quantity::MaxHourlyGas:
        return QStringLiteral("max_hourly.gas");
    case Quantity::HeatingAnnual:
        return QStringLiteral("average_annual.heating_annual");
    case Quantity::VentilationAnnual:
        return QStringLiteral("average_annual.ventilation_annual");
    case Quantity::HotWaterSummer:
        return QStringLiteral("average_annual.hot_water_summer");
    case Quantity::HotWaterWinter:
        return QStringLiteral("average_annual.hot_water_winter");
    case Quantity::HotWaterAnnual:
        return QStringLiteral("average_annual.hot_water_annual");
    case Quantity::TotalAnnualHeat:
        return QStringLiteral("annual.total_heat");
    case Quantity::AnnualHeatProduced:
        return QStringLiteral("annual.heat_produced");
    case Quantity::AnnualGas:
        return QStringLiteral("annual.gas");
    case Quantity::AnnualConventionalFuel:
        return QStringLiteral("annual.conventional_fuel");
    case Quantity::SpecificHeatingCharacteristic:
        return QStringLiteral("specific_heating_characteristic");
    case Quantity::ColdestMonthTemperature:
        return QStringLiteral("coldest_month_temp");
    case Quantity::SeasonalCoefficient:
        return QStringLiteral("hw_seasonal_coefficient");
    case Quantity::PipeCoefficient:
        return QStringLiteral("hw_pipe_coefficient");
    case Quantity::BoilerPower:
        return QStringLiteral("power");
    case Quantity::BoilerOwnEfficiency:
        return QStringLiteral("efficiency");
    case Quantity::BoilerCount:
        return QStringLiteral("count");
    case Quantity::InstalledPower:
        return QStringLiteral("boiler_check.installed_kw");
    case Quantity::BoilerReserve:
        return QStringLiteral("boiler_check.reserve_kw");
    case Quantity::BoilerReservePercent:
        return QStringLiteral("boiler_check.reserve_percent");
    case Quantity::WithLargestOut:
        return QStringLiteral("boiler_check.with_largest_out_kw");
    case Quantity::FullPowerGas:
        return QStringLiteral("boiler_check.full_power_gas");
    }
    // Reached only for a value outside the enum, which gets an empty key.
    return {};
}

// Adds what the failure left undone. The five inputs listed first add the rooms-not-computed
// clause only when the error belongs to no room. Boiler figures always add the boilers-not-checked
// clause. Any other quantity adds the not-counted clause when the error belongs to a room.
QString CalculationError::message() const
{
    QString words = CalculationFailure::sentence(failure);
    // The clause is chosen by the quantity only, not by the code. An overflow and a range failure
    // on the same quantity end alike.
    switch (failure.quantity) {
    case Quantity::Correction:
    case Quantity::VentilationCharacteristic:
    case Quantity::HeatingDesignTemperature:
    case Quantity::VentilationDesignTemperature:
    case Quantity::HeatingMeanTemperature:
        if (room < 0)
            words += CalculationFailure::roomsNotComputed();
        break;
    case Quantity::InstalledPower:
    case Quantity::BoilerReserve:
    case Quantity::BoilerReservePercent:
    case Quantity::WithLargestOut:
    case Quantity::FullPowerGas:
        words += CalculationFailure::boilersNotChecked();
        break;
    default:
        if (room >= 0)
            words += CalculationFailure::notCounted();
        break;
    }
    return words;
}

// The boiler check is tested before the room. For a boiler error roomName holds the boiler's type,
// and room is -1.
QString CalculationError::text() const
{
    if (boiler >= 0)
        return CalculationFailure::boilerText(boiler, roomName, message());
    // An error tied to no room or boiler is the bare message, with no prefix.
    return room < 0 ? message() : CalculationFailure::roomText(room, roomName, message());
}

// Only the two formula codes get a caption. Every other failure gets an empty one.
QString CalculationError::caption() const
{
    const bool formula = failure.code == FailureCode::FormulaSyntax || failure.code == FailureCode::FormulaCalculation;
    return formula ? CalculationFailure::formulaCaption() : QString();
}
