#include "calculationpanel.h"

#include "calc/numbertext.h"
#include "calc/rangerule.h"
#include "panels/annualfuelgroup.h"
#include "panels/averageheatgroup.h"
#include "panels/initialdatapanel.h"
#include "panels/maxloadsgroup.h"
#include "panels/printgroup.h"
#include "panels/projectfields.h"

#include <QScopedValueRollback>

CalculationPanel::CalculationPanel(ErrorSink *errors, QObject *parent)
    : Panel(CalculationTab, parent), m_errors(errors)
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

    // A total annual heat recomputed because a field was typed over reaches the fuel at once.
    connect(m_averageHeat, &AverageHeatGroup::totalAnnualRecomputed, m_annualFuel, &AnnualFuelGroup::runPass);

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
        m_ventilationOn = true;
        m_averageHeat->setVentilationAverage(value);
        break;
    case VentilationOffCommand:
        m_ventilationOn = false;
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
    // A press that arrives while the passes run is dropped, as a timer tick would be.
    if (m_calculating)
        return;
    QScopedValueRollback guard(m_calculating, true);
    bool failed = m_roomsFailed;
    {
        const ErrorSink::Action action(m_errors);
        const qsizetype before = m_errors ? m_errors->errors().size() : 0;
        const QList<CalculationError> refused = checkInputs();
        for (const CalculationError &error : refused)
            if (m_errors)
                m_errors->report(error);
        // Figures from impossible inputs would only look right: the fields keep what they showed.
        if (refused.isEmpty()) {
            for (int pass = 0; pass < passesPerCalculation; ++pass)
                runPass();
        }
        failed = failed || !refused.isEmpty() || (m_errors && m_errors->errors().size() > before);
        if (refused.isEmpty())
            clearTypedOver();
        m_calculated = true;
        setResultState(false, failed);
    }
}

void CalculationPanel::markOutOfDate()
{
    if (m_calculated)
        setResultState(true, m_failed);
}

void CalculationPanel::forgetResults()
{
    clearTypedOver();
    m_calculated = false;
    setResultState(false, false);
}

void CalculationPanel::setTypedOver(TextField *field)
{
    if (!field || m_typedOver.contains(field))
        return;
    m_typedOver.insert(field);
    emit typedOverChanged();
}

void CalculationPanel::clearTypedOver()
{
    if (m_typedOver.isEmpty())
        return;
    m_typedOver.clear();
    emit typedOverChanged();
}

void CalculationPanel::setRoomsFailed(bool failed)
{
    m_roomsFailed = failed;
}

void CalculationPanel::setResultState(bool outOfDate, bool failed)
{
    if (m_outOfDate == outOfDate && m_failed == failed)
        return;
    m_outOfDate = outOfDate;
    m_failed = failed;
    emit resultStateChanged();
}

QList<CalculationError> CalculationPanel::checkInputs() const
{
    const Cable data = cableInput(InitialDataInput);
    const auto wire = [&data](int k) { return data.wire(k).toReal(); };
    const double none = RangeRule::none;
    const auto rule = [](const char *key, const char *name, const char *unit, double low, bool lowIncluded,
                         double high, bool highIncluded) {
        return RangeRule{QString::fromUtf8(key),
                         QString::fromUtf8(name),
                         QString::fromUtf8(unit),
                         low,
                         lowIncluded,
                         high,
                         highIncluded};
    };
    struct Check
    {
        RangeRule rule;
        double value;
    };
    // The messages name the fields in their own words; only the efficiency reads as on its tab.
    // Per cent is the unit the tab shows for both.
    const ProjectFields::Field &efficiency =
        ProjectFields::field(ProjectFields::InitialData, ProjectFields::BoilerHouseEfficiencyField);
    const ProjectFields::Field &ownNeeds =
        ProjectFields::field(ProjectFields::InitialData, ProjectFields::OwnNeedsField);
    // Degrees as the tab writes them.
    const char *celsius =
        ProjectFields::field(ProjectFields::InitialData, ProjectFields::HeatingColdWaterTemperatureField).unit;
    QList<Check> checks = {
        {rule(efficiency.key, efficiency.caption, efficiency.unit, 0, false, 100, true),
         wire(InitialDataPanel::BoilerEfficiencyWire)},
        {rule(ownNeeds.key, "собственные нужды котельной", ownNeeds.unit, 0, true, 100, false),
         wire(InitialDataPanel::OwnNeedsWire)},
        {rule("heating_days", "продолжительность отопительного периода", "сут", 0, true, 366, true),
         wire(InitialDataPanel::HeatingDaysWire)},
    };
    if (m_averageHeat->hotWaterFactor().toReal() == 1.0) {
        checks += {
            // The daily heat is spread over these hours: none at all would divide by zero.
            {rule("hw_hours_per_day", "режим работы ГВС", "ч в сутки", 0, false, 24, true),
             wire(InitialDataPanel::HotWaterOperatingHoursWire)},
            {rule("hw_days_heating", "продолжительность работы ГВС в отопительный период", "сут", 0, true,
                  366, true),
             wire(InitialDataPanel::HeatingHotWaterDaysWire)},
            // Hot water runs on at most 365 days a year, the heating period's and the summer's
            // together: the message names both.
            {rule("hw_days_summer", "", "сут", 0, true,
                  365 - std::max(0.0, wire(InitialDataPanel::HeatingHotWaterDaysWire)), true),
             wire(InitialDataPanel::SummerHotWaterDaysWire)},
            {rule("cold_water_temp_heating", "температура водопроводной воды в отопительный период", celsius,
                  -none, true, 55, false),
             wire(InitialDataPanel::HeatingColdWaterTemperatureWire)},
            {rule("cold_water_temp_summer", "температура водопроводной воды в летний период", celsius, -none,
                  true, 55, false),
             wire(InitialDataPanel::SummerColdWaterTemperatureWire)},
            {rule("people", "количество людей", "", 0, true, none, true),
             wire(InitialDataPanel::PeopleCountWire)},
            {rule("hw_daily_norm", "норма расхода на горячее водоснабжение в сутки", "л", 0, true, none,
                  true),
             wire(InitialDataPanel::DailyHotWaterNormWire)},
            {rule("hw_hourly_norm", "норма расхода на горячее водоснабжение в час", "л", 0, true, none, true),
             input(HourlyHotWaterNormInput).toReal()},
        };
    }
    if (m_ventilationOn) {
        checks += {
            {rule("vent_hours_per_day", "время работы вентиляции", "ч в сутки", 0, true, 24, true),
             wire(InitialDataPanel::VentilationOperatingHoursWire)},
            {rule("vent_days_off", "выходные и праздничные дни отопительного периода", "сут", 0, true,
                  wire(InitialDataPanel::HeatingDaysWire), true),
             wire(InitialDataPanel::DaysOffWire)},
        };
    }
    for (Check &check : checks)
        if (check.rule.key == u"hw_days_summer")
            check.rule.name = QStringLiteral("продолжительность работы ГВС в летний период при %1 сут в "
                                             "отопительный период (вместе не больше 365)")
                                  .arg(numberText(wire(InitialDataPanel::HeatingHotWaterDaysWire)));
    QList<CalculationError> refused;
    for (const Check &check : std::as_const(checks))
        if (const auto error = check.rule.check(check.value))
            refused.append(*error);
    return refused;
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
