#pragma once

#include "panels/panel.h"

#include "calc/boilercheck.h"
#include "calc/errorsink.h"
#include "model/calculation.h"
#include "panels/calculationinputs.h"

#include <QList>
#include <QSet>
#include <QStringList>

#include <functional>
#include <optional>

class AnnualFuelGroup;
class AverageHeatGroup;
class ErrorSink;
class MaxLoadsGroup;
class PrintGroup;
class TextField;

// The "Расчет и печать" tab: the maximum hourly loads, the average and annual heat, the annual
// fuel, and the print group.
class CalculationPanel : public Panel
{
    Q_OBJECT
public:
    // What one calculation leaves: the figures of the three groups as their fields show them, and
    // every failure reported on the way, the room pass's included.
    struct Outcome
    {
        QStringList maxLoads;     // the six rows
        QStringList averageHeat;  // the seven fields
        QStringList annualFuel;   // the three fields
        QList<CalculationError> failures;
        bool ok() const { return failures.isEmpty(); }
    };
    // Runs the room pass and hands back its totals; called at the start of every calculation.
    using RoomPassRun = std::function<RoomSummary()>;
    // The boilers of the gas-equipment tab as they stand.
    using BoilerSource = std::function<QList<BoilerRow>()>;

    // The heat balance of the boiler house as the result fields stand (heatBalance() of the model),
    // with s and p as their fields hold them now.
    struct HeatBalance : ::HeatBalance
    {
        QString ownNeedsPercent;
        QString lossesPercent;
    };

    CalculationPanel(InitialFiguresSource initialFigures, ErrorSink *errors, QObject *parent = nullptr);

    static QString tabCaption();
    static QString calculateCaption();

    void setRoomPass(RoomPassRun run) { m_roomPass = std::move(run); }
    void setBoilerSource(BoilerSource boilers) { m_boilers = std::move(boilers); }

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

    // The texts of the groups' fields as they stand.
    Outcome figures() const;

    HeatBalance heatBalance() const;
    // The figures as the fields show them, each with the record of how it was obtained; a figure
    // typed over is Overridden.
    const CalculationResults &results() const { return m_results; }
    // The result field of a figure.
    TextField *field(Figure figure) const;
    // The installed boilers against the heat produced at its maximum (row 5).
    BoilerCheck boilerCheck() const;
    // The check in one line: the reserve, or plainly that the boilers fall short.
    QString boilerCheckText() const;
    // What the line leaves out: the count, the largest boiler out, the gas at full power.
    QString boilerCheckDetails() const;

public slots:
    // "Выполнить расчет" (the batch tool's calculation too): the room pass, the inputs checked,
    // then every figure once in the order they depend on each other (calculate()). The failures
    // of the whole press are shown once, at its end. Every field typed over takes a computed figure
    // again.
    Outcome calculate();
    // A result field changed other than by a calculation (the user typed over it): the figures
    // made from it, and those made from them, are computed again in the same order as a press
    // computes them, and nothing else: no room pass, no other figure, and every field typed over
    // since the last press keeps what the user typed. Runs by itself on every change of a result
    // field; the failures of one change are shown once.
    Outcome recalculateAfter(const TextField *field);
    // The hot-water switch: off, the three hot-water fields read 0 at once; nothing is computed
    // until the next press.
    void setHotWaterOn(bool on);
    // An input of the calculation changed: the results are out of date until the next one.
    void markOutOfDate();
    // A new or opened project: nothing is calculated yet, so nothing can be out of date.
    void forgetResults();
    // The user typed over a result field (the window tells, on each keystroke).
    void setTypedOver(TextField *field);
    // The print button, and its undelayed form for the batch tool.
    void print();
    void printNow();

signals:
    // A calculation ran (whether or not it failed).
    void calculated();
    // The boilers of the gas-equipment tab changed: the boiler check reads them anew.
    void boilersChanged();
    // The results became current, out of date or failed.
    void resultStateChanged();
    // A result field was typed over, or a calculation put computed figures in every field again.
    void typedOverChanged();
    // The print button's request, after its delay: the report is to be made now.
    void reportRequested();

private:
    // The press (no typed field) or the recomputation after `typed` changed.
    Outcome run(const TextField *typed);
    void show(CalculationResults results, std::optional<Figure> typed);
    std::optional<Figure> figureOf(const TextField *field) const;
    CalculationInputs calculationInputs(const RoomSummary &rooms) const;
    // The seventeen result fields, group by group in the order of their fields.
    QList<TextField *> resultFields() const;
    void setResultState(bool outOfDate, bool failed);
    void clearTypedOver();
    InitialFigures initialFigures() const;

    InitialFiguresSource m_initialFigures;
    RoomPassRun m_roomPass;
    BoilerSource m_boilers;
    ErrorSink *m_errors;
    MaxLoadsGroup *m_maxLoads;
    AverageHeatGroup *m_averageHeat;
    AnnualFuelGroup *m_annualFuel;
    PrintGroup *m_print;
    bool m_running = false; // a run writes the fields: their changes are no overtypes
    bool m_calculated = false;
    bool m_outOfDate = false;
    bool m_failed = false;
    QSet<const TextField *> m_typedOver;
    bool m_ventilationOn = true; // as the last room pass had it
    RoomSummary m_rooms;          // of the last press: an overtype recomputes from them
    CalculationInputs m_inputs;   // of the last run
    CalculationResults m_results; // as the fields show them
};
