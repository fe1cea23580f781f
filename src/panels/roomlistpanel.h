#pragma once

#include "calc/roompass.h"
#include "calculationinputs.h"
#include "fields.h"
#include "panel.h"
#include "texttable.h"

#include <functional>

class ErrorSink;

// Tab 2, "Характеристики помещений": the four input groups, the room table and the room pass
// that turns the table into the per-room lists and the totals.
class RoomListPanel : public Panel
{
    Q_OBJECT
public:
    enum Column
    {
        NameColumn = RoomPass::NameColumn,
        VolumeColumn = RoomPass::VolumeColumn,
        TemperatureColumn = RoomPass::TemperatureColumn,
        CharacteristicColumn = RoomPass::CharacteristicColumn
    };

    explicit RoomListPanel(ErrorSink *errors, QObject *parent = nullptr);
    ~RoomListPanel() override;

    // Where the pass finds the common inputs of the room loads (the design temperatures, the
    // coefficients and the switches), read at the start of every pass. Without one, a pass
    // computes with the defaults of RoomPassInputs.
    using InputSource = std::function<RoomPassInputs()>;
    void setInputSource(InputSource source) { m_inputSource = std::move(source); }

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
    // Rooms added at the end all at once, as a project that is opened brings them (cells of
    // RoomPass::ColumnCount columns, as the table keeps them); the last one is selected, as after
    // adding it.
    void appendRooms(const TextCells &rooms);

    QString heatingMaxTotal() const { return m_summary.heatingMax; }
    QString ventilationMaxTotal() const { return m_summary.ventilationMax; }
    // The totals of the last pass, as the calculation takes them.
    const RoomSummary &summary() const { return m_summary; }
    // The pass runs now and its totals come back.
    RoomSummary calculate();
    // The per-room lists of the last pass (taken here, on each call; loads formatted as read).
    RoomLists lists() const { return m_pass->lists(); }
    const RoomPass *pass() const { return m_pass; }
    // Why the room in this row failed in the last pass, or an empty text.
    QString roomFailure(int row) const;

    // Texts of the table columns.
    static QStringList columnCaptions();

public slots:
    void addRoom();    // "Добавить помещение"
    void removeRoom(); // "Удалить помещение"
    void recalculate();

signals:
    // The end of a room pass, its totals formed.
    void passFinished();
    // A pass computed anew; the rooms' failures may have changed.
    void failuresChanged();

private:
    void runPass();
    void formTotals(const RoomPassInputs &inputs);

    ErrorSink *m_errors;
    TextField *m_name;
    NumericField *m_volume;
    SelectionList *m_temperatureTypes;
    NumericField *m_temperature;
    SelectionList *m_characteristicTypes;
    NumericField *m_characteristic;
    TextTable *m_table;
    RoomPass *m_pass;
    InputSource m_inputSource;
    RoomSummary m_summary;
    bool m_running = false;
    bool m_restart = false;
};
