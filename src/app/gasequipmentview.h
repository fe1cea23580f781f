#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>

class GasEquipmentPanel;
class Control;
class NumericLineEdit;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

// The "Газовое оборудование" tab: boiler type, power, efficiency and count, the add and delete
// buttons and the boiler table, bound to the gas-equipment panel.
class GasEquipmentView : public QWidget
{
    Q_OBJECT
public:
    explicit GasEquipmentView(GasEquipmentPanel *panel, QWidget *parent = nullptr);

    GasEquipmentPanel *panel() const;

    QComboBox *typeList() const { return m_type; }
    NumericLineEdit *powerEdit() const { return m_power; }
    QLineEdit *efficiencyEdit() const { return m_efficiency; }
    QLineEdit *countEdit() const { return m_count; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *removeButton() const { return m_remove; }
    QTableView *table() const { return m_table; }
    // The widget that shows `control` above the table, or none.
    QWidget *widgetFor(const Control *control) const { return m_widgets.value(control); }

    // Widths of the table's columns, type first.
    static QList<int> columnWidths();

private:
    QPointer<GasEquipmentPanel> m_panel;
    QComboBox *m_type;
    NumericLineEdit *m_power;
    QLineEdit *m_efficiency;
    QLineEdit *m_count;
    QPushButton *m_add;
    QPushButton *m_remove;
    QTableView *m_table;
    QHash<const Control *, QWidget *> m_widgets;
};
