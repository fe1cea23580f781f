/*
 * Checks that each way the room pass and the formula evaluator can fail gives exactly one
 * CalculationError with the expected room, code, quantity and values. It also checks that these
 * errors read word for word as expected in Russian and, with the English translator installed, in
 * English. cases maps each row name to a lambda that runs a small calculation through passErrors
 * or formulaErrors, each with a fresh ErrorSink. The data function passes only the names, so each
 * calculation runs inside its test row. The shown table pairs hand-built errors with their exact
 * texts, and English installs the translator for one scope so the same error can be read before,
 * during and after it. A last test sweeps codes and quantities for English text free of Cyrillic
 * letters.
 */
#include "calc/errorsink.h"
#include "calc/formulaevaluator.h"
#include "calc/messagelanguage.h"
#include "calc/plausibleranges.h"
#include "calc/roompass.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTest>
#include <QTranslator>

#include <functional>
#include <map>

using namespace Qt::StringLiterals;

namespace {

// Ардатов: t_o = t_v = -30, t_avg = -4.1; a = 1, q_v = 0.09.
RoomPassInputs ardatov()
{
    RoomPassInputs in;
    in.outdoorTemperature = -30.0;
    in.ventilationOutdoorTemperature = -30.0;
    in.meanTemperature = -4.1;
    in.correction = 1.0;
    in.ventilationCharacteristic = 0.09;
    return in;
}

QList<CalculationError> passErrors(const QList<RoomRecord> &rooms, const RoomPassInputs &in = ardatov())
{
    // A fresh sink per call keeps the errors of one case from mixing with another's.
    ErrorSink errors;
    RoomPass pass(&errors);
    TextCells cells(RoomPass::ColumnCount);
    for (const RoomRecord &room : rooms) {
        // Inserting at roomCount() appends, so room i in the pass and row i in the cells describe
        // the same room. The room index in an error therefore matches the record's position in the
        // list.
        pass.insertRoom(pass.roomCount(), room.volume, room.temperature, room.characteristic);
        // The cells row holds the name first, then the three texts that are also passed as room
        // values.
        cells.appendRow({room.name, room.volume, room.temperature, room.characteristic});
    }
    pass.run(in, cells);
    return errors.errors();
}

QList<CalculationError> formulaErrors(const QString &formula, QList<double> arguments, Quantity name)
{
    ErrorSink errors;
    std::vector<ValueSource> sources;
    for (const double x : arguments)
        sources.push_back([x] { return Value(x); });
    FormulaEvaluator evaluator(formula, int(arguments.size()), sources, &errors);
    // The name is the quantity a figure failure reports. The unnamed-formula cases pass
    // Quantity::None and expect a formula failure with a position instead.
    evaluator.setName(name);
    evaluator.evaluate();
    return errors.errors();
}

// One failure case. run performs the calculation. room is the expected room index, with -1 for
// failures that belong to no room. expected is compared with the reported Failure as a whole.
struct Case
{
    std::function<QList<CalculationError>()> run;
    int room;
    Failure expected;
};

// Each way a calculation fails, and the code it must give with the quantity and the values.
const std::map<QString, Case> &cases()
{
    // Built once on the first call. std::map orders rows by name, so the data rows come in
    // alphabetical order, not the order written here.
    static const std::map<QString, Case> all = {
        {u"room volume not positive"_s,
         {[] { return passErrors({{u"А"_s, u"0"_s, u"18"_s, u"0.37"_s}}); }, 0,
          Failure::outOfRange(Quantity::RoomVolume, 0.0, PlausibleRanges::of(Quantity::RoomVolume))}},
        {u"room volume beyond the largest building"_s,
         {[] { return passErrors({{u"А"_s, u"1e306"_s, u"18"_s, u"1e10"_s}}); }, 0,
          Failure::outOfRange(Quantity::RoomVolume, 1e306, PlausibleRanges::of(Quantity::RoomVolume))}},
        {u"room temperature beyond any heated room"_s,
         {[] { return passErrors({{u"А"_s, u"100"_s, u"1e300"_s, u"0.5"_s}}); }, 0,
          Failure::outOfRange(Quantity::RoomTemperature, 1e300, PlausibleRanges::of(Quantity::RoomTemperature))}},
        {u"room characteristic negative"_s,
         {[] { return passErrors({{u"А"_s, u"100"_s, u"18"_s, u"-0.5"_s}}); }, 0,
          Failure::outOfRange(Quantity::RoomCharacteristic, -0.5, PlausibleRanges::of(Quantity::RoomCharacteristic))}},
        {u"room at the outdoor temperature"_s,
         {[] { return passErrors({{u"А"_s, u"100"_s, u"18"_s, u"0.37"_s}, {u"Б"_s, u"100"_s, u"-30"_s, u"0.37"_s}}); },
          1, Failure::roomTemperature(FailureCode::AtOutdoor, -30.0, Quantity::HeatingDesignTemperature, -30.0)}},
        {u"room colder than outdoors for heating"_s,
         {[] { return passErrors({{u"А"_s, u"100"_s, u"-35"_s, u"0.37"_s}}); }, 0,
          Failure::roomTemperature(FailureCode::ColderThanOutdoor, -35.0, Quantity::HeatingDesignTemperature,
                                   -30.0)}},
        {u"room colder than outdoors for ventilation"_s,
         {[] {
              RoomPassInputs in = ardatov();
              // With heating off, the room is compared with the ventilation design temperature of
              // -20, and -25 is below it.
              in.heating = false;
              in.ventilationOutdoorTemperature = -20.0;
              return passErrors({{u"А"_s, u"100"_s, u"-25"_s, u"0.37"_s}}, in);
          },
          0,
          Failure::roomTemperature(FailureCode::ColderThanOutdoor, -25.0, Quantity::VentilationDesignTemperature,
                                   -20.0)}},
        {u"room not above the mean"_s,
         {[] { return passErrors({{u"А"_s, u"100"_s, u"-5"_s, u"0.37"_s}}); }, 0,
          Failure::roomTemperature(FailureCode::NotAboveMean, -5.0, Quantity::HeatingMeanTemperature, -4.1)}},
        {u"sum of the heating loads too large to write"_s,
         {[] {
              // 1.3e12 ккал/ч each, the largest room the ranges let through: 800 of them add up to
              // 1.04e15, a whole part of 16 digits.
              RoomPassInputs in = ardatov();
              // 10 is the top of the correction's range, as the shown table's message "не больше
              // 10" states. The lambda's existing comment gives the per-room load; 800 × 1.3e12 =
              // 1.04e15, which passes the printable limit of 1e15.
              in.correction = 10.0;
              // Room -1 is expected because the total fails, not any single room.
              return passErrors(QList<RoomRecord>(800, {u"А"_s, u"1e8"_s, u"100"_s, u"10"_s}), in);
          },
          -1, Failure::outOfRange(Quantity::HeatingMaxTotal, 1.04e15, PlausibleRanges::printableBounds())}},
        {u"correction not positive"_s,
         {[] {
              RoomPassInputs in = ardatov();
              // The range excludes 0, so the failure comes before any room is calculated and
              // belongs to no room.
              in.correction = 0.0;
              return passErrors({{u"А"_s, u"100"_s, u"18"_s, u"0.37"_s}}, in);
          },
          -1, Failure::outOfRange(Quantity::Correction, 0.0, PlausibleRanges::of(Quantity::Correction))}},
        {u"design temperature beyond the climate"_s,
         {[] {
              RoomPassInputs in = ardatov();
              // A design temperature far outside the range fails as an input, with no room
              // attached.
              in.outdoorTemperature = -1e308;
              return passErrors({{u"А"_s, u"100"_s, u"18"_s, u"0.37"_s}}, in);
          },
          -1,
          Failure::outOfRange(Quantity::HeatingDesignTemperature, -1e308,
                              PlausibleRanges::of(Quantity::HeatingDesignTemperature))}},
        {u"ventilation characteristic negative"_s,
         {[] {
              RoomPassInputs in = ardatov();
              // A negative characteristic fails its range before the rooms are calculated.
              in.ventilationCharacteristic = -0.09;
              return passErrors({{u"А"_s, u"100"_s, u"18"_s, u"0.37"_s}}, in);
          },
          -1,
          Failure::outOfRange(Quantity::VentilationCharacteristic, -0.09,
                              PlausibleRanges::of(Quantity::VentilationCharacteristic))}},
        {u"figure too large to write"_s,
         {[] { return formulaErrors(u"%1 * %1"_s, {1e8}, Quantity::TotalAnnualHeat); }, -1,
          Failure::outOfRange(Quantity::TotalAnnualHeat, 1e16, PlausibleRanges::printableBounds())}},
        {u"figure divides by zero"_s,
         {[] { return formulaErrors(u"%1 / (8000 * (%2 / 100))"_s, {5.0, 0.0}, Quantity::AnnualGas); }, -1,
          Failure::ofFigure(FailureCode::DivisionByZero, Quantity::AnnualGas)}},
        {u"figure without a number"_s,
         {[] { return formulaErrors(u"sqrt(%1)"_s, {-1.0}, Quantity::MaxHourlyGas); }, -1,
          Failure::ofFigure(FailureCode::InvalidOperation, Quantity::MaxHourlyGas)}},
        {u"figure overflows"_s,
         {[] { return formulaErrors(u"%1 * %1"_s, {1e200}, Quantity::TotalAnnualHeat); }, -1,
          Failure::ofFigure(FailureCode::Overflow, Quantity::TotalAnnualHeat)}},
        {u"formula without a name, syntax"_s,
         {[] { return formulaErrors(u"2 # 3"_s, {}, Quantity::None); }, -1,
          Failure::ofFormula(FailureCode::FormulaSyntax, 3)}},
        {u"formula without a name, division"_s,
         {[] { return formulaErrors(u"1 / %1"_s, {0.0}, Quantity::None); }, -1,
          Failure::ofFormula(FailureCode::FormulaCalculation, 6)}},
    };
    return all;
}

struct Shown
{
    // The error to show, with its exact expected texts in Russian and English. The comparison is
    // exact, so spaces, quotes, °C and the \r\n of the formula syntax text all matter.
    CalculationError error;
    const char16_t *russian;
    const char16_t *english;
};

// Room and boiler indexes count from 0 but are shown from 1: room 2 reads "Помещение 3" and boiler
// 1 reads "Котел 2". A text that is not a number is shown quoted as typed. A room or boiler name
// appears in «» only when the index is set.
const Shown shown[] = {
    {{2, u"Склад"_s,
      Failure::roomTemperature(FailureCode::AtOutdoor, -30.0, Quantity::HeatingDesignTemperature, -30.0)},
     u"Помещение 3 «Склад»: деление на ноль: температура в помещении равна расчетной наружной для отопления "
     u"(-30 °C); помещение не рассчитано и в итоги не вошло",
     u"Room 3 «Склад»: division by zero: the room temperature equals the design outdoor temperature for heating "
     u"(-30 °C); the room was not calculated and is left out of the totals"},
    {{-1, QString(), Failure::outOfRange(Quantity::BoilerEfficiency, 0.0, Bounds{0.0, false, 100.0, true})},
     u"значение вне допустимых пределов: КПД котла 0 %, должно быть больше 0 и не больше 100",
     u"value out of range: boiler efficiency 0 %, must be greater than 0 and at most 100"},
    {{-1, QString(), Failure::outOfRange(Quantity::HotWaterSummerDays, 300.0, Bounds{0.0, true, 165.0, true}, 200.0)},
     u"значение вне допустимых пределов: продолжительность работы ГВС в летний период при 200 сут в "
     u"отопительный период (вместе не больше 365) 300 сут, должно быть от 0 до 165",
     u"value out of range: days of hot-water supply in summer with 200 days in the heating period (at most 365 "
     u"together) 300 days, must be from 0 to 165"},
    {{-1, QString(), Failure::outOfRange(Quantity::Correction, 0.0, PlausibleRanges::of(Quantity::Correction))},
     u"значение вне допустимых пределов: поправочный коэффициент а 0, должно быть больше 0 и не больше 10; "
     u"помещения не рассчитаны",
     u"value out of range: correction factor a 0, must be greater than 0 and at most 10; the rooms were not "
     u"calculated"},
    // A value inside the range's ends and still too near 0 to be written in a few digits.
    {{-1, QString(),
      Failure::outOfRange(Quantity::BoilerEfficiency, 1e-320, PlausibleRanges::of(Quantity::BoilerEfficiency))},
     u"значение вне допустимых пределов: КПД котла 1e-320 %, должно быть больше 0 и не больше 100, а "
     u"отличное от нуля — не меньше 0.000000001 по модулю",
     u"value out of range: boiler efficiency 1e-320 %, must be greater than 0 and at most 100, and other "
     u"than 0 at least 0.000000001 in magnitude"},
    {{-1, QString(), Failure::outOfRange(Quantity::AnnualGas, 1.61e305, PlausibleRanges::printableBounds())},
     u"значение вне допустимых пределов: годовой расход газа 1.61e+305, должно быть больше -1000000000000000 и "
     u"меньше 1000000000000000",
     u"value out of range: annual gas consumption 1.61e+305, must be greater than -1000000000000000 and less "
     u"than 1000000000000000"},
    {{-1, u"Водогрейный ИИГ"_s,
      Failure::notANumber(Quantity::BoilerCount, u"2 шт"_s, PlausibleRanges::of(Quantity::BoilerCount)), 1},
     u"Котел 2 «Водогрейный ИИГ»: значение вне допустимых пределов: количество котлов \"2 шт\", должно быть "
     u"целым числом от 1 до 1000",
     u"Boiler 2 «Водогрейный ИИГ»: value out of range: number of boilers \"2 шт\", must be a whole number from 1 "
     u"to 1000"},
    {{-1, u"КВа"_s,
      Failure::outOfRange(Quantity::BoilerOwnEfficiency, -5.0, PlausibleRanges::of(Quantity::BoilerOwnEfficiency)),
      0},
     u"Котел 1 «КВа»: значение вне допустимых пределов: КПД котла -5 % (пусто: КПД котельной), должно быть "
     u"больше 0 и не больше 100",
     u"Boiler 1 «КВа»: value out of range: the boiler's efficiency -5 % (empty: the boiler house's), must be "
     u"greater than 0 and at most 100"},
    {{-1, QString(), Failure::ofFigure(FailureCode::DivisionByZero, Quantity::AnnualGas)},
     u"деление на ноль: годовой расход газа", u"division by zero: annual gas consumption"},
    {{-1, QString(), Failure::ofFigure(FailureCode::Overflow, Quantity::VentilationAverageTotal)},
     u"переполнение: сумма средних нагрузок на вентиляцию по помещениям выходит за пределы чисел",
     u"overflow: the sum of the rooms' average ventilation loads is beyond the range of numbers"},
    {{-1, QString(), Failure::ofFormula(FailureCode::FormulaSyntax, 4)},
     u"Ошибка синтаксиса в элементе MathParser\r\nОбнаружена в позиции 4",
     u"Syntax error in the MathParser element\r\nFound at position 4"},
};

// The English messages for as long as it lives.
class English
{
public:
    // installEnglishMessages may return null. The constructor does not check this, and tests
    // assert installed() instead.
    English() : m_translator(installEnglishMessages(*QCoreApplication::instance())) {}
    ~English()
    {
        // Removing and deleting the translator makes English last only while the object lives.
        // Nothing is done when installation failed.
        if (m_translator) {
            QCoreApplication::removeTranslator(m_translator);
            delete m_translator;
        }
    }
    // Copying is deleted so that one translator is never removed and deleted twice.
    English(const English &) = delete;
    English &operator=(const English &) = delete;
    bool installed() const { return m_translator != nullptr; }

private:
    QTranslator *m_translator;
};

} // namespace

class TestCalculationFailure : public QObject
{
    Q_OBJECT
private slots:
    void codeCarriesQuantityAndValues_data()
    {
        QTest::addColumn<QString>("name");
        // Only names go into the rows; the calculation runs in the test function itself.
        for (const auto &[name, c] : cases())
            QTest::newRow(qPrintable(name)) << name;
    }
    void codeCarriesQuantityAndValues()
    {
        QFETCH(QString, name);
        const Case &c = cases().at(name);
        const QList<CalculationError> errors = c.run();
        // Exactly one error is required, so a failure reported twice, or alongside another, fails
        // the row.
        QCOMPARE(errors.size(), 1);
        const CalculationError &error = errors.first();
        QCOMPARE(error.room, c.room);
        // Code and quantity are compared alone before the whole Failure, so a mismatch first names
        // the part that differs.
        QCOMPARE(error.failure.code, c.expected.code);
        QCOMPARE(error.failure.quantity, c.expected.quantity);
        QCOMPARE(error.failure, c.expected);
        // These errors have no boiler or room prefix in their field, which is the quantity's key
        // alone.
        QCOMPARE(error.field(), quantityKey(c.expected.quantity));
    }

    void shownInRussianAndEnglish_data()
    {
        QTest::addColumn<int>("index");
        // Rows are named by index and field, so rows with the same field still get distinct names.
        for (int i = 0; i < int(std::size(shown)); ++i)
            QTest::addRow("%d %s", i, qPrintable(shown[i].error.field())) << i;
    }
    void shownInRussianAndEnglish()
    {
        QFETCH(int, index);
        const Shown &s = shown[index];
        // Russian is read first with no translator, then English inside the scope, then Russian
        // again. This last read checks that destroying English restores the Russian text.
        QCOMPARE(s.error.text(), QString::fromUtf16(s.russian));
        {
            const English english;
            QVERIFY(english.installed());
            QCOMPARE(s.error.text(), QString::fromUtf16(s.english));
        }
        QCOMPARE(s.error.text(), QString::fromUtf16(s.russian));
    }

    void formulaFailuresKeepTheirCaption()
    {
        // A formula failure keeps the "String-Debug" caption, while a figure failure has an empty
        // one.
        QCOMPARE((CalculationError{-1, QString(), Failure::ofFormula(FailureCode::FormulaCalculation, 2)}.caption()),
                 u"String-Debug"_s);
        QCOMPARE((CalculationError{-1, QString(), Failure::ofFigure(FailureCode::DivisionByZero,
                                                                    Quantity::AnnualGas)}.caption()),
                 QString());
    }

    // Every sentence a failure can make has its English words: no Russian letter is left in any
    // of them, whatever the code, the quantity or the temperature compared with.
    void everyFailureHasEnglishWords()
    {
        const English english;
        QVERIFY(english.installed());
        const QRegularExpression cyrillic(u"\\p{Cyrillic}"_s);
        // Taken as the last of each enumeration, so the loops cover every code and quantity value
        // from 0 up.
        const auto last = int(Quantity::AnnualConventionalFuel);
        const auto lastCode = int(FailureCode::FormulaCalculation);
        for (int code = 0; code <= lastCode; ++code) {
            for (int q = 0; q <= last; ++q) {
                for (const Quantity against :
                     {Quantity::HeatingDesignTemperature, Quantity::VentilationDesignTemperature}) {
                    for (const int room : {-1, 0}) {
                        // The failure is built once as out of range and then given each code in
                        // turn. The value 1.5, the bounds and the 7.0 give every template
                        // something to fill.
                        Failure failure = Failure::outOfRange(Quantity(q), 1.5, Bounds{0.0, false, 24.0, true}, 7.0);
                        failure.code = FailureCode(code);
                        // Both design temperatures are tried, since the temperature compared with
                        // changes the sentence.
                        failure.against = against;
                        // Room -1 gives text with no room prefix, and room 0 gives "Room 1 «A»".
                        // The name is Latin, so it cannot trip the Cyrillic check.
                        const QString text = CalculationError{room, u"A"_s, failure}.text();
                        QVERIFY2(!text.isEmpty(), qPrintable(u"code %1, quantity %2"_s.arg(code).arg(q)));
                        // Each combination must give non-empty English text with no Cyrillic
                        // letter left from an untranslated part.
                        QVERIFY2(!text.contains(cyrillic), qPrintable(text));
                    }
                }
            }
        }
    }
};

// Runs the tests under a QCoreApplication, whose instance English uses to install its translator.
QTEST_GUILESS_MAIN(TestCalculationFailure)
#include "tst_calculationfailure.moc"
