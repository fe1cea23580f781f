#pragma once

#include "panels/panel.h"

#include "calc/errorsink.h"

#include <QList>
#include <QSet>

class AnnualFuelGroup;
class AverageHeatGroup;
class ErrorSink;
class MaxLoadsGroup;
class PrintGroup;
class TextField;

// The "Расчет и печать" tab: the maximum hourly loads, the average and annual heat, the annual
// fuel, and the print group. "Выполнить расчет" runs two calculation passes; each pass runs the
// three groups in that order.
class CalculationPanel : public Panel
{
    Q_OBJECT
public:
    enum CommandPoint
    {
        BringToFrontCommand = 0,
        HeatingAverageCommand = 1,     // running total of the rooms' average heating loads (real)
        VentilationAverageCommand = 2, // running total of the rooms' average ventilation loads (real)
        VentilationOffCommand = 3,     // the rooms report ventilation off ("0")
        HotWaterCommand = 4            // hot-water switch, 1 or 0
    };
    enum EventPoint
    {
        PassEvent = 0,         // raised after every calculation pass
        ProduceReportEvent = 1 // the print button's request, after its delay
    };
    enum CablePoint
    {
        MaxLoadsCable = 0,    // 6 wires, the rows of the maximum-loads group
        AverageHeatCable = 1, // 7 wires, the fields of the average-heat group
        AnnualFuelCable = 2   // 3 wires: total annual heat, annual gas, annual conventional fuel
    };
    enum ValueInput
    {
        HeatingMaxTotalInput = 0,     // rooms' maximum heating total (text)
        VentilationMaxTotalInput = 2, // rooms' maximum ventilation total (text)
        InitialDataInput = 3,         // cable of 14 wires from the initial-data tab
        DesignTemperatureInput = 4,   // design outdoor temperature for heating; read by no group
        HourlyHotWaterNormInput = 5   // hourly hot-water norm per person
    };

    static constexpr int passesPerCalculation = 2;

    explicit CalculationPanel(ErrorSink *errors, QObject *parent = nullptr);

    static QString tabCaption();
    static QString calculateCaption();

    void command(int point, const Value &value) override;
    Cable cablePoint(int point) const override;

    MaxLoadsGroup *maxLoads() const { return m_maxLoads; }
    AverageHeatGroup *averageHeat() const { return m_averageHeat; }
    AnnualFuelGroup *annualFuel() const { return m_annualFuel; }
    PrintGroup *printGroup() const { return m_print; }

    // What the result fields are worth. Before the first calculation they are neither current nor
    // out of date: nothing was computed.
    bool hasCalculated() const { return m_calculated; }
    // An input changed since the last calculation.
    bool isOutOfDate() const { return m_outOfDate; }
    // The last calculation, or the room pass it used, reported failures.
    bool hasFailed() const { return m_failed; }
    // Printing now would print figures that are out of date or wrong.
    bool needsCalculation() const { return m_calculated && (m_outOfDate || m_failed); }
    // A result field the user typed over since the last calculation: what it shows was not
    // computed from the rows and data above it (the report says "принято вручную").
    bool isTypedOver(const TextField *field) const { return m_typedOver.contains(field); }
    bool hasTypedOver() const { return !m_typedOver.isEmpty(); }

    // The inputs of the calculation that lie outside their ranges, checked before computing; a
    // rule for a supply that is switched off is not checked.
    QList<CalculationError> checkInputs() const;

public slots:
    // "Выполнить расчет": the inputs checked, then two passes, one after the other; the failures
    // of the whole press are shown once, at its end.
    void calculate();
    // An input of the calculation changed: the results are out of date until the next one.
    void markOutOfDate();
    // A new or opened project: nothing is calculated yet, so nothing can be out of date.
    void forgetResults();
    // The user typed over a result field (the window tells, on each keystroke).
    void setTypedOver(TextField *field);
    // Whether the last room pass had failures; a calculation on its totals counts as failed.
    void setRoomsFailed(bool failed);
    // One pass: maximum loads, then average and annual heat, then annual fuel.
    void runPass();
    // The print button, and its undelayed form for the batch tool.
    void print();
    void printNow();

signals:
    // The results became current, out of date or failed.
    void resultStateChanged();
    // A result field was typed over, or a calculation put computed figures in every field again.
    void typedOverChanged();

private:
    void setResultState(bool outOfDate, bool failed);
    void clearTypedOver();

    ErrorSink *m_errors;
    MaxLoadsGroup *m_maxLoads;
    AverageHeatGroup *m_averageHeat;
    AnnualFuelGroup *m_annualFuel;
    PrintGroup *m_print;
    bool m_calculating = false;
    bool m_calculated = false;
    bool m_outOfDate = false;
    bool m_failed = false;
    bool m_roomsFailed = false;
    QSet<const TextField *> m_typedOver;
    bool m_ventilationOn = true; // as the rooms last announced it
};
