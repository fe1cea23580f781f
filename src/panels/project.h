#pragma once

#include "panels/tab.h"
#include "report/reportbuilder.h"

#include <QObject>

#include <array>

class CalculationPanel;
class ErrorSink;
class GasEquipmentPanel;
class InitialDataPanel;
class Panel;
class ReportPanel;
class RequisitesPanel;
class RoomListPanel;

// One open project: the six panels, created in the program's order and wired to each other once,
// by name, in link(); and the tab routing that the window and the batch tool share. Panels never
// know each other; everything that passes between them passes through what is wired here.
class Project : public QObject
{
    Q_OBJECT
public:
    explicit Project(QObject *parent = nullptr);
    ~Project() override;

    ErrorSink *errors() const { return m_errors; }
    // The panel of tab k.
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

    // What the report shows, as the panels hold it now.
    ReportInputs reportInputs() const;

public slots:
    // The program's start: fills the site lists and applies the first settlement.
    void initialise();
    // Back to the start state of a freshly started program (as after initialise()): every field,
    // list, switch, table and result as at start, tab 0.
    void reset();
    // The user selects tab k: its panel comes to the front, and leaving for any tab but the rooms
    // tab runs a room pass, so the rooms' failures show when the user leaves them. Re-selecting
    // the current tab does nothing.
    void selectTab(int tab);

signals:
    void currentTabChanged(int tab);

private:
    void link();
    void watchInputs();

    ErrorSink *m_errors;
    GasEquipmentPanel *m_gasEquipment;
    InitialDataPanel *m_initialData;
    RoomListPanel *m_rooms;
    CalculationPanel *m_calculation;
    ReportPanel *m_report;
    RequisitesPanel *m_requisites;
    std::array<Panel *, TabCount> m_panels{};
    std::array<Panel *, 6> m_creationOrder{};
    Panel *m_front = nullptr;
    int m_currentTab = 0;
};
