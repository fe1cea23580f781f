#pragma once

#include "fields.h"
#include "panel.h"
#include "texttable.h"

// One row of the gas-equipment table: the four texts as they stand in the cells.
struct BoilerRecord
{
    QString type;
    QString power;      // kW, number text
    QString efficiency; // %, as typed
    QString count;      // as typed

    bool operator==(const BoilerRecord &) const = default;
};

// Tab 3, "Газовое оборудование": the boilers of the boiler house, kept for the record. No other
// panel reads it.
class GasEquipmentPanel : public Panel
{
    Q_OBJECT
public:
    enum Column
    {
        TypeColumn,
        PowerColumn,
        EfficiencyColumn,
        CountColumn
    };

    explicit GasEquipmentPanel(QObject *parent = nullptr);
    ~GasEquipmentPanel() override;

    SelectionList *typeList() const { return m_type; }
    NumericField *powerField() const { return m_power; }
    TextField *efficiencyField() const { return m_efficiency; }
    TextField *countField() const { return m_count; }
    TextTable *table() const { return m_table; }

    int boilerCount() const { return m_table->rowCount(); }
    BoilerRecord boiler(int row) const;

    static QStringList columnCaptions();

public slots:
    void addBoiler();    // "Добавить котел"
    void removeBoiler(); // "Удалить котел"

private:
    void typePicked(int index);

    SelectionList *m_type;
    NumericField *m_power;
    TextField *m_efficiency;
    TextField *m_count;
    TextTable *m_table;
};
