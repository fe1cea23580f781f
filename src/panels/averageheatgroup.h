#pragma once

#include "calc/value.h"
#include "panels/calculationinputs.h"

#include <QObject>

#include <array>

class ErrorSink;
class FormulaEvaluator;
class TextField;

// "Среднечасовые и годовые расходы тепла": turns the rooms' average loads into annual heat and
// computes the hot-water supply. Holds the hot-water factor, and reacts at once when the user
// overtypes one of its fields.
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
    Value totalAnnual() const; // the total annual heat last computed, which the fuel is made from

    // The group's share of a calculation, from the rooms' average totals.
    void calculate(const RoomSummary &rooms);

public slots:
    // The hot-water switch: off, the three hot-water fields read 0 at once.
    void setHotWaterOn(bool on);

signals:
    // A field typed over changed the total annual heat; the annual fuel follows from it.
    void totalAnnualRecomputed();

private:
    ValueSource figure(Value InitialFigures::*member) const;
    // Writes a field without its change reaction.
    void setQuietly(int field, const QString &text);
    // The change reactions of the two average fields.
    void computeHeatingAnnual();
    void computeVentilationAnnual();
    // A field the user typed over: the fields made from it follow, in the order of the pass.
    void recomputeAfter(int field);

    InitialFiguresSource m_initialFigures;
    ErrorSink *m_errors;
    std::array<TextField *, FieldCount> m_fields{};
    double m_hotWaterFactor = 1.0;
    bool m_quiet = false; // set while a field is written without its change reaction

    FormulaEvaluator *m_heatingAnnual = nullptr;
    FormulaEvaluator *m_ventilationAnnual = nullptr;
    FormulaEvaluator *m_hotWaterWinter = nullptr;
    FormulaEvaluator *m_hotWaterAnnual = nullptr;
    FormulaEvaluator *m_hotWaterSummer = nullptr;
    FormulaEvaluator *m_totalAnnual = nullptr;
};
