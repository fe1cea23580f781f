#pragma once

#include "value.h"

#include <QObject>
#include <QString>
#include <QStringList>

class ErrorSink;
class FormulaEvaluator;

// One row of the room table: the four texts as they stand in the cells.
struct RoomRecord
{
    QString name;
    QString volume;         // m3, number text
    QString temperature;    // normative indoor temperature, °C, number text
    QString characteristic; // specific heating characteristic, kcal/(m3·h·°C), number text

    bool operator==(const RoomRecord &) const = default;
};

// The per-room lists, one item per room in table order. Loads are number texts; a load whose
// evaluation failed is an empty text.
struct RoomLists
{
    QStringList names;              // value point 5
    QStringList heatingMax;         // 6: Qo.max, kcal/h
    QStringList characteristics;    // 7: q0, the cell text
    QStringList temperatures;       // 8: t_in, the cell text
    QStringList volumes;            // 9: V, the cell text
    QStringList heatingAverage;     // 10: Qo.avg, Gcal/h
    QStringList ventilationNames;   // 12: the names again, for the ventilation lines
    QStringList ventilationMax;     // 13: Qv.max, kcal/h
    QStringList ventilationAverage; // 14: Qv.avg, Gcal/h

    void clear();
    void reserve(qsizetype rooms);
};

// The common inputs of the room loads, read anew at every evaluation.
struct RoomPassInputs
{
    ValueSource outdoorTemperature;            // t_o, design outdoor temperature for heating
    ValueSource correction;                    // a
    ValueSource ventilationCharacteristic;     // q_v
    ValueSource meanTemperature;               // t_avg, mean outdoor temperature of the heating period
    ValueSource ventilationOutdoorTemperature; // design outdoor temperature for ventilation
};

// Turns room rows into the four loads per room and keeps the per-room lists. Each load is a
// formula evaluator; the averages are triggered by the maximum they scale:
//   Qv.max = q_v * (t_in - t_v) * V
//   Qv.avg = Qv.max * (t_in - t_avg) / (t_in - t_v) / 1000000
//   Qo.max = q0 * V * (t_in - t_o) * a
//   Qo.avg = Qo.max * (t_in - t_avg) / (t_in - t_o) / 1000000
// Failed evaluations are reported to the error sink by the evaluators.
class RoomPass : public QObject
{
    Q_OBJECT
public:
    static const QString ventilationMaxFormula;
    static const QString ventilationAverageFormula;
    static const QString heatingMaxFormula;
    static const QString heatingAverageFormula;

    RoomPass(RoomPassInputs inputs, ErrorSink *errors, QObject *parent = nullptr);
    ~RoomPass() override;

    // Empties the lists for a new pass.
    void clear();
    void reserve(qsizetype rooms) { m_lists.reserve(rooms); }
    // Computes one room and appends it to every list.
    void addRoom(const RoomRecord &room);

    const RoomLists &lists() const { return m_lists; }

    // Sum of a list of number texts, each read by the lenient rule, added in list order. An empty
    // item (a failed load) counts as 0.
    static double sum(const QStringList &items);

private:
    QString evaluateChain(FormulaEvaluator *maximum, FormulaEvaluator *average, QString *averageText);

    RoomPassInputs m_inputs;
    RoomRecord m_room; // the row being computed; the evaluators read its cells
    RoomLists m_lists;
    FormulaEvaluator *m_ventilationMax;
    FormulaEvaluator *m_ventilationAverage;
    FormulaEvaluator *m_heatingMax;
    FormulaEvaluator *m_heatingAverage;
};
