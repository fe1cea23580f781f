#pragma once

#include "calc/value.h"
#include "panels/tab.h"

#include <QObject>

#include <array>
#include <span>

class CalculationPanel;
class ErrorSink;
class GasEquipmentPanel;
class InitialDataPanel;
class Panel;
class ReportPanel;
class RequisitesPanel;
class RoomListPanel;

// One open project: the six panels, created in the program's order and linked once by the link
// table, and the tab routing that the window and the batch tool share. Panels never know each
// other; everything that passes between them passes through the links made here.
class Project : public QObject
{
    Q_OBJECT
public:
    // One link between two panels, each named by its tab (the report by its channel).
    //   Command: event point `from` of `source` delivers its value to command point `to` of `target`.
    //   Value, CableValue, ListValue: value input `to` of `target` reads value point `from` of
    //   `source` (a single value, a cable, a per-room list), anew on every read.
    struct Link
    {
        enum Kind
        {
            Command,
            Value,
            CableValue,
            ListValue
        };
        Kind kind;
        Tab source;
        int from;
        Tab target;
        int to;
        bool operator==(const Link &) const = default;
    };

    // One command sent by the tab router.
    struct Route
    {
        Tab target;
        int command;
        bool operator==(const Route &) const = default;
    };

    // Every link, in the order they are made: the command links, then the value links.
    static std::span<const Link> linkTable();
    // The commands raised when tab k is selected (k = 5, the report's channel, has no tab).
    static std::span<const Route> routes(int channel);

    explicit Project(QObject *parent = nullptr);
    ~Project() override;

    ErrorSink *errors() const { return m_errors; }
    // The panel of tab k, or the report panel for ReportChannel.
    Panel *panel(Tab tab) const { return m_panels[std::size_t(tab)]; }
    RequisitesPanel *requisites() const { return m_requisites; }
    InitialDataPanel *initialData() const { return m_initialData; }
    RoomListPanel *rooms() const { return m_rooms; }
    GasEquipmentPanel *gasEquipment() const { return m_gasEquipment; }
    CalculationPanel *calculation() const { return m_calculation; }
    ReportPanel *report() const { return m_report; }

    int currentTab() const { return m_currentTab; }
    // The panel last brought to the front; the requisites panel at start.
    Panel *frontPanel() const { return m_front; }

public slots:
    // The program's start: fills the site lists and applies the first settlement.
    void initialise();
    // Back to the start state of a freshly started program (as after initialise()): every field,
    // list, switch, table and result as at start, tab 0.
    void reset();
    // The user selects tab k. Re-selecting the current tab sends nothing.
    void selectTab(int tab);

signals:
    void currentTabChanged(int tab);
    // Raised just before a command reaches its panel, whether from a link, the tab router or the
    // start; for tracing.
    void commandSent(Panel *target, int point, const Value &value);

private:
    void makeLinks();
    void watchInputs();
    void send(Panel *target, int point, const Value &value);

    ErrorSink *m_errors;
    GasEquipmentPanel *m_gasEquipment;
    InitialDataPanel *m_initialData;
    RoomListPanel *m_rooms;
    CalculationPanel *m_calculation;
    ReportPanel *m_report;
    RequisitesPanel *m_requisites;
    std::array<Panel *, PanelCount> m_panels{};
    std::array<Panel *, PanelCount> m_creationOrder{};
    Panel *m_front = nullptr;
    int m_currentTab = 0;
};
