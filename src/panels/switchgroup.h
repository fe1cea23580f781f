#pragma once

#include "panelgroup.h"

// The switches "Выполнять расчет для": heating, hot water and ventilation, all ticked at start.
// A user's click toggles a switch and announces its new state, 1 ticked or 0 cleared.
class SwitchGroup : public PanelGroup
{
    Q_OBJECT
public:
    // Events 0 to 2 are heatingSwitched, hotWaterSwitched and ventilationSwitched.
    enum ValuePoint
    {
        HeatingPoint = 0,
        HotWaterPoint = 1,
        VentilationPoint = 2
    };

    explicit SwitchGroup(QObject *parent = nullptr);

    CheckBox *heating() const { return m_heating; }
    CheckBox *hotWater() const { return m_hotWater; }
    CheckBox *ventilation() const { return m_ventilation; }

    Value valuePoint(int point) const override;

signals:
    void heatingSwitched(const Value &state);
    void hotWaterSwitched(const Value &state);
    void ventilationSwitched(const Value &state);

private:
    CheckBox *m_heating;
    CheckBox *m_hotWater;
    CheckBox *m_ventilation;
};
