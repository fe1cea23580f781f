#include "switchgroup.h"

#include "projectfields.h"

namespace {

QString caption(ProjectFields::SwitchField field)
{
    return ProjectFields::field(ProjectFields::Switches, field).captionText();
}

Value state(bool checked)
{
    return Value(checked ? 1 : 0);
}

} // namespace

SwitchGroup::SwitchGroup(QObject *parent)
    : PanelGroup(parent), m_heating(new CheckBox(caption(ProjectFields::HeatingSwitchField), true, this)),
      m_hotWater(new CheckBox(caption(ProjectFields::HotWaterSwitchField), true, this)),
      m_ventilation(new CheckBox(caption(ProjectFields::VentilationSwitchField), true, this))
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
