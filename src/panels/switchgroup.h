#pragma once

#include "panelgroup.h"

// The switches "Выполнять расчет для": heating, hot water and ventilation, all ticked at start.
// A user's click toggles a switch and announces its new state.
class SwitchGroup : public PanelGroup
{
    Q_OBJECT
public:
    explicit SwitchGroup(QObject *parent = nullptr);

    CheckBox *heating() const { return m_heating; }
    CheckBox *hotWater() const { return m_hotWater; }
    CheckBox *ventilation() const { return m_ventilation; }

signals:
    void heatingSwitched(bool on);
    void hotWaterSwitched(bool on);
    void ventilationSwitched(bool on);

private:
    CheckBox *m_heating;
    CheckBox *m_hotWater;
    CheckBox *m_ventilation;
};
