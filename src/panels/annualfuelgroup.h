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
// that heat takes. Overtyping a heat figure recomputes what follows from it at once.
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

    // `totalAnnual` is the current result of the average-heat group's total annual evaluator.
    AnnualFuelGroup(ValueSource totalAnnual, InitialFiguresSource initialFigures, ErrorSink *errors,
                    QObject *parent = nullptr);
    ~AnnualFuelGroup() override;

    static QString title();

    static QString heatProducedCaption();

    TextField *field(int field) const; // nullptr outside 0..3
    QStringList texts() const;         // the four field texts

public slots:
    // The group's share of a calculation; also when the total annual heat was recomputed after a
    // field was typed over.
    void calculate();

private:
    // Writes a field without its change reaction.
    void setQuietly(int field, const QString &text);
    // The change reactions of the total heat, the heat produced and the gas field.
    void computeHeatProduced();
    void computeGas();
    void computeConventionalFuel();

    ValueSource m_totalAnnual;
    InitialFiguresSource m_initialFigures;
    std::array<TextField *, FieldCount> m_fields{};
    FormulaEvaluator *m_heatProduced = nullptr;
    FormulaEvaluator *m_gas = nullptr;
    FormulaEvaluator *m_conventionalFuel = nullptr;
    bool m_quiet = false; // set while a field is written without its change reaction
    ErrorSink *m_errors;
};
