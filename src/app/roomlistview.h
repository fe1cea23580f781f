#pragma once

#include <QColor>

#include <QHash>
#include <QPointer>
#include <QWidget>

class Control;
class NumericLineEdit;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;
class RoomListPanel;

// The "Характеристики помещений" tab: the four input groups, the add and remove buttons and the
// room table, bound to the rooms panel.
class RoomListView : public QWidget
{
    Q_OBJECT
public:
    // The background of a room that failed in the last pass.
    static QColor failedRoomColour();

    explicit RoomListView(RoomListPanel *panel, QWidget *parent = nullptr);

    RoomListPanel *panel() const;

    QLineEdit *nameEdit() const { return m_name; }
    NumericLineEdit *volumeEdit() const { return m_volume; }
    QComboBox *temperatureTypes() const { return m_temperatureTypes; }
    NumericLineEdit *temperatureEdit() const { return m_temperature; }
    QComboBox *characteristicTypes() const { return m_characteristicTypes; }
    NumericLineEdit *characteristicEdit() const { return m_characteristic; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *removeButton() const { return m_remove; }
    QTableView *table() const { return m_table; }
    // The find line over the table's corner (Ctrl+F): finds a room by its name.
    QLineEdit *findLine() const { return m_find; }
    // The widget that shows `control` above the table, or none.
    QWidget *widgetFor(const Control *control) const { return m_widgets.value(control); }

    // Widths of the table's columns, name first.
    static QList<int> columnWidths();

public slots:
    // «Удалить помещение» and Delete: every selected room goes, in one step.
    void removeSelectedRooms();
    // Ctrl+F: shows the find line and takes the keyboard there.
    void startFinding();
    // Selects the next room from `from` on (round the end) whose name holds the find line's text;
    // returns whether there was one.
    bool findRoom(int from);

private:
    QPointer<RoomListPanel> m_panel;
    QLineEdit *m_name;
    NumericLineEdit *m_volume;
    QComboBox *m_temperatureTypes;
    NumericLineEdit *m_temperature;
    QComboBox *m_characteristicTypes;
    NumericLineEdit *m_characteristic;
    QPushButton *m_add;
    QPushButton *m_remove;
    QTableView *m_table;
    QLineEdit *m_find;
    QHash<const Control *, QWidget *> m_widgets;
};
