#include "roompass.h"

#include "formulaevaluator.h"
#include "numbertext.h"

const QString RoomPass::ventilationMaxFormula = QStringLiteral("%1 * (%2 - %3) * %4");
const QString RoomPass::ventilationAverageFormula =
    QStringLiteral("((%1 * (%2 - %3)) / (%2 - %4)) / 1000000");
const QString RoomPass::heatingMaxFormula = QStringLiteral("%1 * %2 * (%3 - %4) * %5");
const QString RoomPass::heatingAverageFormula = QStringLiteral("((%1 * (%2 - %3)) / (%2 - %4)) / 1000000");

void RoomLists::clear()
{
    for (QStringList *list : {&heatingMax, &names, &ventilationNames, &ventilationMax, &heatingAverage,
                              &ventilationAverage, &characteristics, &temperatures, &volumes})
        list->clear();
}

void RoomLists::reserve(qsizetype rooms)
{
    for (QStringList *list : {&heatingMax, &names, &ventilationNames, &ventilationMax, &heatingAverage,
                              &ventilationAverage, &characteristics, &temperatures, &volumes})
        list->reserve(rooms);
}

RoomPass::RoomPass(RoomPassInputs inputs, ErrorSink *errors, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{
    const ValueSource volume = [this] { return Value(m_room.volume); };
    const ValueSource temperature = [this] { return Value(m_room.temperature); };
    const ValueSource characteristic = [this] { return Value(m_room.characteristic); };
    const ValueSource outdoor = [this] { return read(m_inputs.outdoorTemperature); };
    const ValueSource ventilationOutdoor = [this] { return read(m_inputs.ventilationOutdoorTemperature); };
    const ValueSource correction = [this] { return read(m_inputs.correction); };
    const ValueSource ventilationCharacteristic = [this] { return read(m_inputs.ventilationCharacteristic); };
    const ValueSource mean = [this] { return read(m_inputs.meanTemperature); };

    m_ventilationMax = new FormulaEvaluator(
        ventilationMaxFormula, 4, {ventilationCharacteristic, temperature, ventilationOutdoor, volume},
        errors, this);
    // %1 stays unbound: it takes the maximum that triggers the average.
    m_ventilationAverage = new FormulaEvaluator(
        ventilationAverageFormula, 4, {ValueSource(), temperature, mean, ventilationOutdoor}, errors, this);
    m_heatingMax = new FormulaEvaluator(
        heatingMaxFormula, 5, {characteristic, volume, temperature, outdoor, correction}, errors, this);
    m_heatingAverage = new FormulaEvaluator(heatingAverageFormula, 4,
                                            {ValueSource(), temperature, mean, outdoor}, errors, this);
}

RoomPass::~RoomPass() = default;

void RoomPass::clear()
{
    m_lists.clear();
}

QString RoomPass::evaluateChain(FormulaEvaluator *maximum, FormulaEvaluator *average, QString *averageText)
{
    const Value result = maximum->evaluate();
    if (result.isError()) {
        // The average is never triggered, so its evaluator still holds the previous room's
        // result; that must not be listed against this room.
        averageText->clear();
        return {};
    }
    *averageText = average->evaluate(result).toText(); // a failed average reads as an empty text
    return result.toText();
}

void RoomPass::addRoom(const RoomRecord &room)
{
    m_room = room;
    QString ventilationAverage;
    QString heatingAverage;

    m_lists.volumes.append(m_room.volume);
    const QString ventilationMax = evaluateChain(m_ventilationMax, m_ventilationAverage, &ventilationAverage);
    m_lists.temperatures.append(m_room.temperature);
    m_lists.characteristics.append(m_room.characteristic);
    const QString heatingMax = evaluateChain(m_heatingMax, m_heatingAverage, &heatingAverage);

    m_lists.heatingMax.append(heatingMax);
    m_lists.names.append(m_room.name);
    m_lists.ventilationNames.append(m_room.name);
    m_lists.ventilationMax.append(ventilationMax);
    m_lists.heatingAverage.append(heatingAverage);
    m_lists.ventilationAverage.append(ventilationAverage);
}

double RoomPass::sum(const QStringList &items)
{
    double total = 0.0;
    for (const QString &item : items)
        total += readNumber(item);
    return total;
}
