#pragma once

#include "calc/value.h"
#include "panels/calculationinputs.h"

#include <QObject>

#include <array>

class ErrorSink;
class FormulaEvaluator;
class TextField;

// "Годовые нагрузки": the consumers' total annual heat, the heat the boiler house produces for it
// (with its own needs and the heat lost in the networks), and the natural gas and conventional fuel
// that heat takes. Holds the fields and their formulas; the calculation tab runs the formulas in
// order and writes the fields (calculationpanel.cpp).
class AnnualFuelGroup : public QObject
{
    Q_OBJECT
public:
    // Fields, in the order of the tab.
    enum Field
    {
        TotalHeatField = 0,        // "Суммарный расход тепла", the consumers', Gcal/year
        HeatProducedField = 1,     // "Выработка тепла котельной", Gcal/year
        GasField = 2,              // natural gas, million nm3 per year
        ConventionalFuelField = 3, // thousand tonnes of conventional fuel per year
        FieldCount = 4
    };

    static const QString formulaHeatProduced;
    static const QString formulaGas;
    static const QString formulaConventionalFuel;

    AnnualFuelGroup(InitialFiguresSource initialFigures, ErrorSink *errors, QObject *parent = nullptr);
    ~AnnualFuelGroup() override;

    static QString title();

    static QString heatProducedCaption();

    TextField *field(int field) const; // nullptr outside 0..3
    QStringList texts() const;         // the four field texts

    // The formulas, each evaluated once per call: the figure, or the error marker after the failure
    // was reported. None writes a field.
    Value computeHeatProduced();     // from the total heat as it shows
    Value computeGas();              // from the heat produced as it shows
    Value computeConventionalFuel(); // from the heat produced as it shows

private:
    InitialFiguresSource m_initialFigures;
    std::array<TextField *, FieldCount> m_fields{};
    FormulaEvaluator *m_heatProduced = nullptr;
    FormulaEvaluator *m_gas = nullptr;
    FormulaEvaluator *m_conventionalFuel = nullptr;
};
