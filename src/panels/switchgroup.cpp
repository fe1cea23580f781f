#include "switchgroup.h"

namespace {

Value state(bool checked)
{
    return Value(checked ? 1 : 0);
}

} // namespace

SwitchGroup::SwitchGroup(QObject *parent)
    : PanelGroup(parent), m_heating(new CheckBox(QStringLiteral("Отопление"), true, this)),
      m_hotWater(new CheckBox(QStringLiteral("Горячее водоснабжение"), true, this)),
      m_ventilation(new CheckBox(QStringLiteral("Вентиляция"), true, this))
{
    connect(m_heating, &CheckBox::clicked, this,
            [this](bool checked) { emit heatingSwitched(state(checked)); });
    connect(m_hotWater, &CheckBox::clicked, this,
            [this](bool checked) { emit hotWaterSwitched(state(checked)); });
    connect(m_ventilation, &CheckBox::clicked, this,
            [this](bool checked) { emit ventilationSwitched(state(checked)); });
}

Value SwitchGroup::valuePoint(int point) const
{
    switch (point) {
    case HeatingPoint:
        return state(m_heating->isChecked());
    case HotWaterPoint:
        return state(m_hotWater->isChecked());
    case VentilationPoint:
        return state(m_ventilation->isChecked());
    default:
        return {};
    }
}
