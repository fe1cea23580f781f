#pragma once

#include "calc/cable.h"
#include "calc/value.h"

#include <QObject>

#include <array>

class ErrorSink;
class FormulaEvaluator;
class TextField;

// "Среднечасовые и годовые расходы тепла": turns the rooms' average loads into annual heat and
// computes the hot-water supply. Holds the average totals the room list announces at the end of
// each room pass and the hot-water factor, and reacts at once when the user overtypes one of the
// two average fields.
class AverageHeatGroup : public QObject
{
    Q_OBJECT
public:
    // Fields, numbered as the wires of the group's cable.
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

    // Wires of the initial-data cable that the group reads.
    enum InitialDataWire
    {
        ColdWaterSummerWire = 0,  // t_cs, °C
        SeasonalFactorWire = 1,   // β
        SummerDaysWire = 2,       // n_hs
        WinterDaysWire = 3,       // n_hw
        OperatingHoursWire = 4,   // z_hw, hours of hot-water supply per day
        DailyNormWire = 5,        // a_hw, litres per person and day
        ColdWaterWinterWire = 6,  // t_cw, °C
        PeopleWire = 7,           // N
        PipeHeatWire = 8,         // k_tp
        DaysOffWire = 9,          // d_off
        HeatingDaysWire = 10,     // n_o
        VentilationHoursWire = 11 // z_v
    };

    static const QString formulaHeatingAnnual;
    static const QString formulaVentilationAnnual;
    static const QString formulaHotWaterWinter;
    static const QString formulaHotWaterAnnual;
    static const QString formulaHotWaterSummer;
    static const QString formulaTotalAnnual;

    AverageHeatGroup(CableSource initialData, ErrorSink *errors, QObject *parent = nullptr);
    ~AverageHeatGroup() override;

    static QString title();

    TextField *field(int field) const; // nullptr outside 0..6
    Cable cable() const;               // value point 5: the seven field texts

    Value storedHeatingAverage() const { return m_heatingAverage; }
    Value storedVentilationAverage() const { return m_ventilationAverage; }
    Value hotWaterFactor() const { return Value(m_hotWaterFactor); } // value point 4
    Value totalAnnual() const;                                       // value point 3

public slots:
    void runPass();                                 // incoming 0
    void setHeatingAverage(const Value &value);     // incoming 1
    void setVentilationAverage(const Value &value); // incoming 2
    void setVentilationOff(const Value &value);     // incoming 3
    void setHotWaterSupply(const Value &value);     // incoming 4

signals:
    // A field typed over changed the total annual heat; the annual fuel follows from it.
    void totalAnnualRecomputed();

private:
    Value initialData(int wire) const;
    // Writes a field without its change reaction.
    void setQuietly(int field, const QString &text);
    // The change reactions of the two average fields.
    void computeHeatingAnnual();
    void computeVentilationAnnual();
    // A field the user typed over: the fields made from it follow, in the order of the pass.
    void recomputeAfter(int field);

    CableSource m_initialData;
    ErrorSink *m_errors;
    std::array<TextField *, FieldCount> m_fields{};
    Value m_heatingAverage{QStringLiteral("0")};
    Value m_ventilationAverage{QStringLiteral("0")};
    double m_hotWaterFactor = 1.0;
    bool m_quiet = false; // set while a field is written without its change reaction

    FormulaEvaluator *m_heatingAnnual = nullptr;
    FormulaEvaluator *m_ventilationAnnual = nullptr;
    FormulaEvaluator *m_hotWaterWinter = nullptr;
    FormulaEvaluator *m_hotWaterAnnual = nullptr;
    FormulaEvaluator *m_hotWaterSummer = nullptr;
    FormulaEvaluator *m_totalAnnual = nullptr;
};
