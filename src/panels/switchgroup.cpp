/*
 * Builds three check boxes, each ticked at start and captioned from the Switches section of the
 * project fields, and passes each box's clicked signal straight on as the group's own switched
 * signal, so listeners never connect to the boxes themselves.
 */
#include "switchgroup.h"

#include "projectfields.h"

namespace {

QString caption(ProjectFields::SwitchField field)
{
    return ProjectFields::field(ProjectFields::Switches, field).captionText();
}

} // namespace

SwitchGroup::SwitchGroup(QObject *parent)
    : PanelGroup(parent), m_heating(new CheckBox(caption(ProjectFields::HeatingSwitchField), true, this)),
      m_hotWater(new CheckBox(caption(ProjectFields::HotWaterSwitchField), true, this)),
      m_ventilation(new CheckBox(caption(ProjectFields::VentilationSwitchField), true, this))
{
    connect(m_heating, &CheckBox::clicked, this, &SwitchGroup::heatingSwitched);
    connect(m_hotWater, &CheckBox::clicked, this, &SwitchGroup::hotWaterSwitched);
    connect(m_ventilation, &CheckBox::clicked, this, &SwitchGroup::ventilationSwitched);
}
