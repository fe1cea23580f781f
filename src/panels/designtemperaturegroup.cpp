#include "designtemperaturegroup.h"

DesignTemperatureGroup::DesignTemperatureGroup(QObject *parent)
    : PanelGroup(parent), m_heatingDesign(new NumericField(QStringLiteral("-22"), this)),
      m_ventilationDesign(new NumericField(QStringLiteral("-22"), this)),
      m_correction(new NumericField(QStringLiteral("1.032"), this)),
      m_characteristic(new NumericField(QStringLiteral("0.57"), this))
{
}

void DesignTemperatureGroup::command(int point, const Value &value)
{
    switch (point) {
    case EnableVentilationCommand:
        enableVentilation(value);
        break;
    case TakeClimateCommand:
        takeClimate();
        break;
    case EnableHeatingCommand:
        enableHeating(value);
        break;
    default:
        break;
    }
}

Value DesignTemperatureGroup::valuePoint(int point) const
{
    switch (point) {
    case HeatingDesignTemperaturePoint:
        return m_heatingDesign->value();
    case VentilationDesignTemperaturePoint:
        return m_ventilationDesign->value();
    case CorrectionCoefficientPoint:
        return m_correction->value();
    case SpecificHeatingCharacteristicPoint:
        return m_characteristic->value();
    default:
        return {};
    }
}

void DesignTemperatureGroup::enableVentilation(const Value &value)
{
    m_ventilationDesign->enable(value);
}

void DesignTemperatureGroup::enableHeating(const Value &value)
{
    m_heatingDesign->enable(value);
    m_correction->enable(value);
    m_characteristic->enable(value);
}

void DesignTemperatureGroup::takeClimate()
{
    take(m_heatingDesign, input(HeatingDesignTemperatureInput));
    take(m_ventilationDesign, input(VentilationDesignTemperatureInput));
}
