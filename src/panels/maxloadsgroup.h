#pragma once

#include "calc/value.h"
#include "panels/calculationinputs.h"

#include <QObject>

#include <array>

class ErrorSink;
class FormulaEvaluator;
class TextField;

// "Максимальные часовые нагрузки потребителей": the peak hourly heat of all rooms for heating,
// hot water and ventilation, their total, the total with the boiler house's own needs and the
// heat lost in the networks (the heat the boiler house produces), and the gas
// burnt in that hour. The group holds the rows and their formulas; the calculation tab runs the
// formulas in order and writes the rows (calculationpanel.cpp). The six rows are text fields the
// user may overtype, and every formula reads them back by the lenient rule.
class MaxLoadsGroup : public QObject
{
    Q_OBJECT
public:
    // Rows, from 0 (row 1 on the tab is row 0).
    enum Row
    {
        HeatingRow = 0,     // "1. На отопление", kcal/h
        HotWaterRow = 1,    // "2. На горячее водоснабжение", kcal/h
        VentilationRow = 2, // "3. На вентиляцию", kcal/h
        TotalRow = 3, // "4. Общий максимальный часовой расход тепла", kcal/h
        TotalWithOwnNeedsRow = 4, // "5. ... с учетом тепловых потерь в сетях и на собственные нужды"
        GasRow = 5,               // "6. Общий расход газа", nm3/h
        RowCount = 6
    };

    // Where the group reads what it does not hold itself; read anew at every use. An empty
    // source reads as no value (0 for the formulas).
    struct Sources
    {
        InitialFiguresSource initialFigures;
        ValueSource hotWaterFactor; // f_hw, 1 or 0, held by the average-heat group
    };

    static const QString formulaTotal;
    static const QString formulaOwnNeeds;
    static const QString formulaGas;
    static const QString formulaHotWater;

    MaxLoadsGroup(Sources sources, ErrorSink *errors, QObject *parent = nullptr);
    ~MaxLoadsGroup() override;

    static QString title();

    TextField *row(int row) const; // nullptr outside 0..5
    QStringList texts() const;     // the six row texts

    // The formulas, each evaluated once per call: the figure, or the error marker after the failure
    // was reported. None writes a row.
    Value computeHotWater();                             // row 2, from the initial data
    Value computeTotal();                                // row 4, from rows 1 to 3 as they show
    Value computeWithOwnNeeds(const Value &total);       // row 5, from the total handed to it
    Value computeGas(const Value &totalWithOwnNeeds);    // row 6, from row 5 handed to it

private:
    ValueSource figure(Value InitialFigures::*member) const;

    Sources m_sources;
    std::array<TextField *, RowCount> m_rows{};
    FormulaEvaluator *m_total = nullptr;
    FormulaEvaluator *m_ownNeeds = nullptr;
    FormulaEvaluator *m_gas = nullptr;
    FormulaEvaluator *m_hotWater = nullptr;
};
