#pragma once

#include "calc/value.h"

#include <QObject>

#include <array>

class TextField;

// "Среднечасовые и годовые расходы тепла": turns the rooms' average loads into annual heat and
// computes the hot-water supply. Holds the fields and the hot-water factor; the calculation tab
// writes the fields from the calculation (model/calculation.cpp, where the formulas are).
class AverageHeatGroup : public QObject
{
    Q_OBJECT
public:
    // Fields, in the order of the tab.
    enum Field
    {
        HeatingAverageField = 0,     // "На отопление", Gcal/h
        HeatingAnnualField = 1,      // "Годовой", Gcal/year
        VentilationAverageField = 2, // "На вентиляцию", Gcal/h
        VentilationAnnualField = 3,  // "Годовой", Gcal/year
        HotWaterSummerField = 4,     // "На ГВС (лето)", Gcal/h
        HotWaterWinterField = 5,     // "На ГВС (зима)", Gcal/h
        HotWaterAnnualField = 6,     // "Годовой", Gcal/year
        FieldCount = 7
    };

    explicit AverageHeatGroup(QObject *parent = nullptr);
    ~AverageHeatGroup() override;

    static QString title();

    TextField *field(int field) const; // nullptr outside 0..6
    QStringList texts() const;         // the seven field texts

    Value hotWaterFactor() const { return Value(m_hotWaterFactor); } // f_hw, 1 or 0
    // The hot-water switch; the calculation tab empties the hot-water fields itself.
    void setHotWaterFactor(bool on) { m_hotWaterFactor = on ? 1.0 : 0.0; }

private:
    std::array<TextField *, FieldCount> m_fields{};
    double m_hotWaterFactor = 1.0;
};
