#include "batchrun.h"

#include "calc/errorsink.h"
#include "calc/numbertext.h"
#include "panels/annualfuelgroup.h"
#include "panels/averageheatgroup.h"
#include "panels/calculationpanel.h"
#include "panels/fields.h"
#include "panels/gasequipmentpanel.h"
#include "panels/maxloadsgroup.h"
#include "panels/project.h"
#include "panels/projectdocument.h"
#include "panels/projectfields.h"
#include "panels/reportpanel.h"
#include "panels/roomlistpanel.h"

#include <cerrno>
#include <new>

namespace {

QStringList initialDataTexts(const Project &window)
{
    QStringList texts;
    for (const ProjectFields::Field &field : ProjectFields::section(ProjectFields::InitialData).fields)
        texts.append(static_cast<TextField *>(field.control(window))->text());
    return texts;
}

void readResults(const Project &window, BatchResult &result)
{
    result.initialData = initialDataTexts(window);
    result.rooms = window.rooms()->lists();
    const CalculationPanel &calculation = *window.calculation();
    // The figures from the results the calculation handed back, in the tab's order.
    const CalculationResults &figures = calculation.results();
    const auto figure = [&](int k) { return numberText(figures.shown(Figure(k))); };
    for (int k = 0; k < BatchResult::MaxHourlyItemCount; ++k)
        result.maxHourly[std::size_t(k)] = figure(k);
    for (int k = 0; k < BatchResult::AverageAnnualItemCount; ++k)
        result.averageAnnual[std::size_t(k)] = figure(BatchResult::MaxHourlyItemCount + k);
    constexpr int firstAnnual = int(BatchResult::MaxHourlyItemCount) + int(BatchResult::AverageAnnualItemCount);
    static_assert(firstAnnual + BatchResult::AnnualItemCount == figureCount);
    for (int k = 0; k < BatchResult::AnnualItemCount; ++k)
        result.annual[std::size_t(k)] = figure(firstAnnual + k);
    // The balance and the boiler check as the window's calculation tab has them.
    const CalculationPanel::HeatBalance balance = calculation.heatBalance();
    result.heatBalance = {numberText(balance.consumersHourly), numberText(balance.ownNeedsHourly),
                          numberText(balance.lossesHourly),    numberText(balance.producedHourly),
                          numberText(balance.consumersAnnual), numberText(balance.ownNeedsAnnual),
                          numberText(balance.lossesAnnual),    numberText(balance.producedAnnual)};
    const BoilerCheck check = calculation.boilerCheck();
    // A check that could not be made has no figures: its failure is among the errors.
    if (!check.failure)
        result.boilerCheck = {QString::number(check.boilers),     numberText(check.installedKw),
                              numberText(check.loadKw),           numberText(check.reserveKw),
                              numberText(check.reservePercent),   numberText(check.largestKw),
                              numberText(check.withLargestOutKw), numberText(check.fullPowerGas)};
    result.boilersEnough = check.enough;
    result.boilersEnoughWithLargestOut = check.enoughWithLargestOut;
    result.errors = window.errors()->errors();
}

} // namespace

QByteArray exampleProject()
{
    Project window;
    window.initialise();
    window.rooms()->addRoom();
    window.gasEquipment()->addBoiler();
    return ProjectDocument::write(window);
}

BatchRun runProject(Project &window, const QByteArray &reportDirectory)
{
    // The project is in the panels already, typed in as a user would; what is left is the press of
    // «Выполнить расчет», which runs the room pass itself.
    window.calculation()->calculate();

    BatchRun run;
    run.calculationFailed = !window.errors()->errors().isEmpty();
    if (!reportDirectory.isEmpty()) {
        run.reportRequested = true;
    }
    // A report of a failed calculation would print figures that look computed and are not.
    if (run.reportRequested && run.calculationFailed) {
        run.reportError = QStringLiteral("the calculation failed");
    } else if (run.reportRequested) {
        ReportPanel &report = *window.report();
        report.setNativeOutputDirectory(reportDirectory);
        QObject::connect(&report, &ReportPanel::reportWritten, &report, [&run](const QString &path) {
            run.reportWritten = true;
            run.reportPath = path;
        });
        QObject::connect(&report, &ReportPanel::reportFailed, &report,
                         [&run](const QString &message) { run.reportError = message; });
        // The print button without its second of waiting; the report is written, never opened.
        window.calculation()->printNow();
        // Memory ran out while the report was made: the run stops as it does wherever memory
        // runs out, with exit 4 and its one message (the old report stays as it was).
        if (!run.reportWritten && report.lastError() == ENOMEM)
            throw std::bad_alloc();
        if (!run.reportWritten && run.reportError.isEmpty())
            run.reportError = QStringLiteral("the report was not produced");
    }
    readResults(window, run.result);
    return run;
}
