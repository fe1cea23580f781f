#include "batchrun.h"

#include "calc/annualfuelgroup.h"
#include "calc/averageheatgroup.h"
#include "calc/errorsink.h"
#include "calc/maxloadsgroup.h"
#include "panels/calculationpanel.h"
#include "panels/fields.h"
#include "panels/gasequipmentpanel.h"
#include "panels/project.h"
#include "panels/projectdocument.h"
#include "panels/projectfields.h"
#include "panels/roomlistpanel.h"
#include "report/reportpanel.h"

namespace {

QStringList initialDataTexts(const Project &window)
{
    QStringList texts;
    for (const ProjectFields::Field &field : ProjectFields::section(ProjectFields::InitialData).fields)
        texts.append(static_cast<TextField *>(field.control(window))->text());
    return texts;
}

QList<BatchResult::Room> roomResults(const RoomLists &lists)
{
    QList<BatchResult::Room> rooms;
    for (qsizetype i = 0; i < lists.names.size(); ++i) {
        rooms.append({lists.names.value(i), lists.volumes.value(i), lists.temperatures.value(i),
                      lists.characteristics.value(i), lists.heatingMax.value(i),
                      lists.ventilationMax.value(i), lists.heatingAverage.value(i),
                      lists.ventilationAverage.value(i)});
    }
    return rooms;
}

void readResults(const Project &window, BatchResult &result)
{
    result.initialData = initialDataTexts(window);
    result.rooms = roomResults(window.rooms()->lists());
    const CalculationPanel &calculation = *window.calculation();
    for (int k = 0; k < BatchResult::MaxHourlyItemCount; ++k)
        result.maxHourly[std::size_t(k)] = calculation.maxLoads()->row(k)->text();
    for (int k = 0; k < BatchResult::AverageAnnualItemCount; ++k)
        result.averageAnnual[std::size_t(k)] = calculation.averageHeat()->field(k)->text();
    for (int k = 0; k < BatchResult::AnnualItemCount; ++k)
        result.annual[std::size_t(k)] = calculation.annualFuel()->field(k)->text();
    result.errors = window.errors()->messages();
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

BatchRun runProject(Project &window, const QString &reportDirectory)
{
    // The tabs in the order a user fills them; the gas-equipment tab only when there are boilers,
    // as a user with none would not open it.
    window.selectTab(Project::InitialDataId);
    window.selectTab(Project::RoomsId);
    if (window.gasEquipment()->boilerCount() > 0)
        window.selectTab(Project::GasEquipmentId);

    // Choosing the calculation tab recalculates the rooms and announces their totals.
    window.selectTab(Project::CalculationId);
    window.calculation()->calculate();

    BatchRun run;
    if (!reportDirectory.isEmpty()) {
        run.reportRequested = true;
        ReportPanel &report = *window.report();
        report.setOutputDirectory(reportDirectory);
        QObject::connect(&report, &ReportPanel::reportWritten, &report, [&run](const QString &path) {
            run.reportWritten = true;
            run.reportPath = path;
        });
        QObject::connect(&report, &ReportPanel::reportFailed, &report,
                         [&run](const QString &message) { run.reportError = message; });
        // The print button without its second of waiting; the report is written, never opened.
        window.calculation()->printNow();
        if (!run.reportWritten && run.reportError.isEmpty())
            run.reportError = QStringLiteral("the report was not produced");
    }
    readResults(window, run.result);
    return run;
}
