/*
 * Builds the four design-temperature fields with their start-up texts, greys them in two sets for
 * the switches, and hands one catalogue design temperature to both the heating and the ventilation
 * field.
 */
#include "designtemperaturegroup.h"

DesignTemperatureGroup::DesignTemperatureGroup(QObject *parent)
    : PanelGroup(parent), m_heatingDesign(new NumericField(QStringLiteral("-22"), this)),
      m_ventilationDesign(new NumericField(QStringLiteral("-22"), this)),
      m_correction(new NumericField(QStringLiteral("1.032"), this)),
      m_characteristic(new NumericField(QStringLiteral("0.57"), this))
{
}

void DesignTemperatureGroup::enableVentilation(bool on)
{
    m_ventilationDesign->setEnabled(on);
}

void DesignTemperatureGroup::enableHeating(bool on)
{
    m_heatingDesign->setEnabled(on);
    m_correction->setEnabled(on);
    m_characteristic->setEnabled(on);
}

void DesignTemperatureGroup::takeClimate(const Value &designTemperature)
{
    take(m_heatingDesign, designTemperature);
    // The ventilation field gets the same value; the panel reads the heating one whenever this
    // field is unfinished.
    take(m_ventilationDesign, designTemperature);
}
