#pragma once

#include "calc/roompass.h"
#include "fields.h"
#include "panel.h"
#include "texttable.h"

class ErrorSink;

// Tab 2, "Характеристики помещений": the four input groups, the room table and the room pass
// that turns the table into the per-room lists and the totals.
class RoomListPanel : public Panel
{
    Q_OBJECT
public:
    enum Command
    {
        BringToFront = 0,
        NoEffect = 1,
        VentilationState = 2, // 1 or 0: the "Вентиляция" switch
        Recalculate = 3,      // run a room pass
        HeatingState = 4,     // 1 or 0: the "Отопление" switch
    };
    enum Event
    {
        HeatingAverageTotal = 0,     // running sum of Qo.avg, real
        VentilationAverageTotal = 1, // running sum of Qv.avg, real
        VentilationAverageOff = 2,   // "0" in place of event 1 while ventilation is off
    };
    enum ValuePoint
    {
        HeatingMaxTotal = 0,     // text
        VentilationMaxTotal = 1, // text, "0" while ventilation is off
        IndoorTemperature = 2,   // the temperature field's value
        OutdoorTemperature = 3,  // value input 1 passed through
        RoomCount = 4,           // items in the heating lists
        Names = 5,               // lists 5..10 and 12..14 through listPoint()
        HeatingMaxList = 6,
        CharacteristicList = 7,
        TemperatureList = 8,
        VolumeList = 9,
        HeatingAverageList = 10,
        VentilationRoomCount = 11, // items in the ventilation lists
        VentilationNames = 12,
        VentilationMaxList = 13,
        VentilationAverageList = 14,
    };
    enum Input
    {
        InitialCharacteristicInput = 0,     // connected, not used
        OutdoorTemperatureInput = 1,        // t_o
        CorrectionInput = 2,                // a
        VentilationCharacteristicInput = 3, // q_v
        MeanTemperatureInput = 4,           // t_avg
        VentilationTemperatureInput = 5,    // design outdoor temperature for ventilation; t_o when none
    };
    enum Column
    {
        NameColumn,
        VolumeColumn,
        TemperatureColumn,
        CharacteristicColumn
    };

    explicit RoomListPanel(ErrorSink *errors, QObject *parent = nullptr);
    ~RoomListPanel() override;

    void command(int point, const Value &value) override;
    Value valuePoint(int point) const override;
    TextColumn listPoint(int point) const override;

    TextField *nameField() const { return m_name; }
    NumericField *volumeField() const { return m_volume; }
    SelectionList *temperatureTypes() const { return m_temperatureTypes; }
    NumericField *temperatureField() const { return m_temperature; }
    SelectionList *characteristicTypes() const { return m_characteristicTypes; }
    NumericField *characteristicField() const { return m_characteristic; }
    TextTable *table() const { return m_table; }

    int roomCount() const { return m_table->rowCount(); }
    RoomRecord room(int row) const;
    void appendRoom(const RoomRecord &room);
    // Room for this many rooms in all, before a long list is added room by room.
    void reserveRooms(int count);

    QString heatingMaxTotal() const { return m_heatingMaxTotal; }
    QString ventilationMaxTotal() const { return m_ventilationMaxTotal; }
    // The per-room lists of the last pass (taken here, on each call; loads formatted as read).
    RoomLists lists() const { return m_pass->lists(); }
    const RoomPass *pass() const { return m_pass; }
    // Why the room in this row failed in the last pass, or an empty text.
    QString roomFailure(int row) const { return m_pass->failure(row); }
    bool isVentilationOn() const { return isOn(m_ventilationState); }
    bool isHeatingOn() const { return isOn(m_heatingState); }

    // Texts of the table columns.
    static QStringList columnCaptions();

public slots:
    void addRoom();    // "Добавить помещение"
    void removeRoom(); // "Удалить помещение"
    void setVentilationState(const Value &state);
    void setHeatingState(const Value &state);
    void recalculate();

signals:
    // The end of a room pass, after its announcements (not an event point: nothing is linked to
    // it).
    void passFinished();
    // A pass computed anew; the rooms' failures may have changed.
    void failuresChanged();

private:
    static bool isOn(const Value &state);
    void runPass();
    void formTotals();
    void announce(Event point, const Value &value);
    Value ventilationOutdoorTemperature() const;

    ErrorSink *m_errors;
    TextField *m_name;
    NumericField *m_volume;
    SelectionList *m_temperatureTypes;
    NumericField *m_temperature;
    SelectionList *m_characteristicTypes;
    NumericField *m_characteristic;
    TextTable *m_table;
    RoomPass *m_pass;

    Value m_ventilationState = Value(QStringLiteral("1"));
    Value m_heatingState = Value(QStringLiteral("1"));
    QString m_heatingMaxTotal = QStringLiteral("0");
    QString m_ventilationMaxTotal = QStringLiteral("0");
    bool m_running = false;
    bool m_restart = false;
};
