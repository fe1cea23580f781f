#pragma once

#include "calc/value.h"
#include "panels/calculationinputs.h"

#include <QObject>

#include <array>

class ErrorSink;
class FormulaEvaluator;
class TextField;

// "Среднечасовые и годовые расходы тепла": turns the rooms' average loads into annual heat and
// computes the hot-water supply. Holds the fields, their formulas and the hot-water factor; the
// calculation tab runs the formulas in order and writes the fields (calculationpanel.cpp).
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

    static const QString formulaHeatingAnnual;
    static const QString formulaVentilationAnnual;
    static const QString formulaHotWaterWinter;
    static const QString formulaHotWaterAnnual;
    static const QString formulaHotWaterSummer;
    static const QString formulaTotalAnnual;

    AverageHeatGroup(InitialFiguresSource initialFigures, ErrorSink *errors, QObject *parent = nullptr);
    ~AverageHeatGroup() override;

    static QString title();

    TextField *field(int field) const; // nullptr outside 0..6
    QStringList texts() const;         // the seven field texts

    Value hotWaterFactor() const { return Value(m_hotWaterFactor); } // f_hw, 1 or 0
    // The hot-water switch; the calculation tab empties the hot-water fields itself.
    void setHotWaterFactor(bool on) { m_hotWaterFactor = on ? 1.0 : 0.0; }
    Value totalAnnual() const; // the total annual heat last computed, which the fuel is made from

    // The formulas, each evaluated once per call: the figure, or the error marker after the failure
    // was reported. None writes a field.
    Value computeHeatingAnnual();     // from the heating average as it shows
    Value computeVentilationAnnual(); // from the ventilation average as it shows
    Value computeHotWaterWinter();    // from the initial data
    Value computeHotWaterSummer();    // from the winter load as last computed, not as it shows
    Value computeHotWaterAnnual();    // from the two hot-water loads as they show
    Value computeTotalAnnual();       // from the three annual fields as they show

private:
    ValueSource figure(Value InitialFigures::*member) const;

    InitialFiguresSource m_initialFigures;
    std::array<TextField *, FieldCount> m_fields{};
    double m_hotWaterFactor = 1.0;

    FormulaEvaluator *m_heatingAnnual = nullptr;
    FormulaEvaluator *m_ventilationAnnual = nullptr;
    FormulaEvaluator *m_hotWaterWinter = nullptr;
    FormulaEvaluator *m_hotWaterAnnual = nullptr;
    FormulaEvaluator *m_hotWaterSummer = nullptr;
    FormulaEvaluator *m_totalAnnual = nullptr;
};
