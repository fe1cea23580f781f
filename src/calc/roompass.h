#pragma once

#include "calculationfailure.h"
#include "textcells.h"
#include "textcolumn.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class ErrorSink;

// One row of the room table: the four texts as they stand in the cells.
struct RoomRecord
{
    QString name;
    QString volume;         // m3, number text
    QString temperature;    // normative indoor temperature, °C, number text
    QString characteristic; // specific heating characteristic, kcal/(m3·h·°C), number text

    bool operator==(const RoomRecord &) const = default;
};

// The per-room lists, one item per room in table order. Loads are number texts; a room that
// failed has empty texts for its loads.
struct RoomLists
{
    TextColumn names;
    TextColumn heatingMax;         // Qo.max, kcal/h
    TextColumn characteristics;    // q0, the cell text
    TextColumn temperatures;       // t_in, the cell text
    TextColumn volumes;            // V, the cell text
    TextColumn heatingAverage;     // Qo.avg, Gcal/h
    TextColumn ventilationNames;   // the names again, for the ventilation lines
    TextColumn ventilationMax;     // Qv.max, kcal/h
    TextColumn ventilationAverage; // Qv.avg, Gcal/h
};

// The common inputs of the room loads, as numbers, and which loads the project asks for.
struct RoomPassInputs
{
    double outdoorTemperature = 0.0;            // t_o, design outdoor temperature for heating
    double ventilationOutdoorTemperature = 0.0; // t_v, design outdoor temperature for ventilation
    double meanTemperature = 0.0;               // t_avg, mean outdoor temperature of the heating period
    double correction = 0.0;                    // a
    double ventilationCharacteristic = 0.0;     // q_v
    bool heating = true;
    bool ventilation = true;

    bool operator==(const RoomPassInputs &) const = default;
};

// The four loads of one room as their texts show them (each rounded to the 15 digits of the
// number text rule), NaN where the room has no figure.
struct RoomFigures
{
    double heatingMax;
    double ventilationMax;
    double heatingAverage;
    double ventilationAverage;
};

// Sums of the rooms' figures as shown: what the reader of the lists would get by adding them up,
// exactly, then rounded once.
struct RoomTotals
{
    double heatingMax = 0.0;
    double ventilationMax = 0.0;
    double heatingAverage = 0.0;
    double ventilationAverage = 0.0;
};

// Keeps the rooms' numbers and turns them, with the rooms' texts, into the four loads per room
// (RoomLoads, roomloads.h), the per-room lists and their totals. Each room's cells are read as
// numbers once, when the room is added, into one plain array per quantity; the texts stay in the
// table's cells (TextCells), which a pass is given and keeps for its lists. A pass first checks what would make a load meaningless (a volume that is not positive, a
// negative characteristic, a room not warmer than the outside), then computes; a room that fails
// gets no figures, adds nothing to the totals and is reported with its number and name.
class RoomPass : public QObject
{
    Q_OBJECT
public:
    explicit RoomPass(ErrorSink *errors, QObject *parent = nullptr);
    ~RoomPass() override;

    // The columns of the rooms' texts, in the order of the room table.
    enum Column
    {
        NameColumn,
        VolumeColumn,
        TemperatureColumn,
        CharacteristicColumn,
        ColumnCount
    };

    // The rooms' numbers, kept in table order; the rooms' texts are the table's.
    qsizetype roomCount() const { return m_volumes.size(); }
    // A room added at `index`, or edited in place: its number cells are read.
    void insertRoom(qsizetype index, QStringView volume, QStringView temperature, QStringView characteristic);
    void setRoom(qsizetype index, QStringView volume, QStringView temperature, QStringView characteristic);
    void removeRoom(qsizetype index);
    void clearRooms();
    // Room for this many rooms in all, for a long list added room by room.
    void reserveRooms(qsizetype count);
    // Why the room failed in the last pass, or none; a room added since has none.
    std::optional<Failure> failure(qsizetype index) const;

    // Computes every room with these inputs; `rooms` are the rooms' texts (ColumnCount columns, a
    // row per room kept here), which the pass keeps for its lists and names a failed room by. When
    // neither the rooms nor the inputs changed since the last pass, the result stands as it is:
    // nothing is computed and nothing is reported again. Returns whether the pass computed.
    bool run(const RoomPassInputs &inputs, const TextCells &rooms);

    // The result of the last pass; the rooms may have changed since.
    qsizetype passRoomCount() const { return m_passRooms.rowCount(); }
    const RoomFigures &figures(qsizetype index) const { return m_figures.at(index); }
    const RoomTotals &totals() const { return m_totals; }
    bool hasFailures() const { return m_failureCount > 0 || m_passFailed; }
    int failedRoomCount() const { return m_failureCount; }
    // The lists of the last pass. They keep that pass's rooms and figures (shared, not copied), and
    // format a load only as it is read.
    RoomLists lists() const;

private:
    class ListSource;
    // One room's numbers, as a pass reads them.
    struct Room
    {
        double volume; // the cells read by the lenient rule
        double temperature;
        double characteristic;
    };

    std::optional<Failure> check(const Room &room, const RoomPassInputs &inputs, bool *heatingOk, bool *ventilationOk) const;
    bool checkInputs(const RoomPassInputs &inputs);

    ErrorSink *m_errors;
    QList<double> m_volumes;
    QList<double> m_temperatures;
    QList<double> m_characteristics;
    QList<std::optional<Failure>> m_failures; // of the last pass, one per room, or none while no room failed
    std::uint64_t m_revision = 0; // counts changes of the rooms
    bool m_hasPass = false;
    std::uint64_t m_passRevision = 0;
    RoomPassInputs m_passInputs;
    TextCells m_passRooms;        // the texts of the rooms the last pass computed, shared with the table
    QList<RoomFigures> m_figures; // shared with the columns taken of the pass
    RoomTotals m_totals;
    int m_failureCount = 0;
    bool m_passFailed = false;
};
