#include "calculationpanel.h"

#include "panels/annualfuelgroup.h"
#include "panels/averageheatgroup.h"
#include "panels/maxloadsgroup.h"
#include "panels/printgroup.h"

#include <QScopedValueRollback>

CalculationPanel::CalculationPanel(ErrorSink *errors, QObject *parent) : Panel(CalculationTab, parent)
{
    const CableSource initialData = [this] { return cableInput(InitialDataInput); };

    m_averageHeat = new AverageHeatGroup(initialData, errors, this);
    m_maxLoads = new MaxLoadsGroup({[this] { return input(HeatingMaxTotalInput); },
                                    [this] { return input(VentilationMaxTotalInput); }, initialData,
                                    [this] { return input(HourlyHotWaterNormInput); },
                                    [this] { return m_averageHeat->hotWaterFactor(); }},
                                   errors, this);
    m_annualFuel =
        new AnnualFuelGroup([this] { return m_averageHeat->totalAnnual(); }, initialData, errors, this);
    m_print = new PrintGroup(this);

    connect(m_print, &PrintGroup::printRequested, this,
            [this] { emit eventRaised(ProduceReportEvent, Value()); });
}

QString CalculationPanel::tabCaption()
{
    return QStringLiteral("Расчет и печать");
}

QString CalculationPanel::calculateCaption()
{
    return QStringLiteral("Выполнить расчет");
}

void CalculationPanel::command(int point, const Value &value)
{
    switch (point) {
    case BringToFrontCommand:
        bringToFront();
        break;
    case HeatingAverageCommand:
        m_averageHeat->setHeatingAverage(value);
        break;
    case VentilationAverageCommand:
        m_averageHeat->setVentilationAverage(value);
        break;
    case VentilationOffCommand:
        m_averageHeat->setVentilationOff(value);
        break;
    case HotWaterCommand:
        m_averageHeat->setHotWaterSupply(value);
        break;
    default:
        break;
    }
}

Cable CalculationPanel::cablePoint(int point) const
{
    switch (point) {
    case MaxLoadsCable:
        return m_maxLoads->cable();
    case AverageHeatCable:
        return m_averageHeat->cable();
    case AnnualFuelCable:
        return m_annualFuel->cable();
    default:
        return {};
    }
}

void CalculationPanel::calculate()
{
    // A press that arrives while the passes run (only possible from inside an error box) is
    // dropped, as a timer tick would be.
    if (m_calculating)
        return;
    QScopedValueRollback guard(m_calculating, true);
    for (int pass = 0; pass < passesPerCalculation; ++pass)
        runPass();
}

void CalculationPanel::runPass()
{
    m_maxLoads->runPass();
    m_averageHeat->runPass();
    m_annualFuel->runPass();
    emit eventRaised(PassEvent, Value());
}

void CalculationPanel::print()
{
    m_print->press();
}

void CalculationPanel::printNow()
{
    m_print->printNow();
}
