#include "reportpanel.h"

#include "report/reportfile.h"
#include "report/reportstream.h"

#include <QFile>

#include <algorithm>
#include <limits>

namespace {

QStringList wires(const Cable &cable, int count)
{
    QStringList texts;
    texts.reserve(count);
    for (int k = 0; k < count; ++k)
        texts.append(cable.wire(k).toText());
    return texts;
}

int roomCount(const Value &count, const TextColumn &names)
{
    if (count.isNone())
        return int(std::min<qsizetype>(names.size(), std::numeric_limits<int>::max()));
    return int(std::clamp<std::int64_t>(count.toInteger(), 0, std::numeric_limits<int>::max()));
}

} // namespace

// A report has no formulas; a failure to write goes out as reportFailed.
ReportPanel::ReportPanel(QObject *parent) : Panel(NoTab, parent) {}

void ReportPanel::command(int point, const Value &value)
{
    if (point == Produce)
        produce();
    else
        Panel::command(point, value);
}

void ReportPanel::setOutputDirectory(const QString &directory)
{
    m_directory = QFile::encodeName(directory);
}

QString ReportPanel::outputDirectory() const
{
    return QFile::decodeName(m_directory);
}

QString ReportPanel::reportPath() const
{
    return ReportFile(m_directory).displayPath();
}

ReportInputs ReportPanel::readInputs() const
{
    ReportInputs in;
    in.roomNames = listInput(RoomNames);
    in.heatingRoomCount = roomCount(input(HeatingRoomCount), in.roomNames);
    in.heatingMaxLoads = listInput(HeatingMaxLoads);
    in.heatingCharacteristics = listInput(HeatingCharacteristics);
    in.temperatures = listInput(Temperatures);
    in.volumes = listInput(Volumes);
    in.designTemperature = input(DesignTemperature).toText();
    in.correctionCoefficient = input(CorrectionCoefficient).toText();
    in.meanTemperature = input(MeanTemperature).toText();
    in.heatingAverageLoads = listInput(HeatingAverageLoads);
    in.ventilationRoomNames = listInput(VentilationRoomNames);
    in.ventilationRoomCount = roomCount(input(VentilationRoomCount), in.ventilationRoomNames);
    in.ventilationCharacteristic = input(VentilationCharacteristic).toText();
    in.ventilationMaxLoads = listInput(VentilationMaxLoads);
    in.ventilationAverageLoads = listInput(VentilationAverageLoads);
    in.requisites = wires(cableInput(Requisites), 13);
    in.maximumLoads = wires(cableInput(MaximumLoads), 6);
    in.averageAndAnnualHeat = wires(cableInput(AverageAndAnnualHeat), 7);
    in.annualTotals = wires(cableInput(AnnualTotals), 3);
    const Value ventilationDesign = input(VentilationDesignTemperature);
    in.ventilationDesignTemperature =
        ventilationDesign.isNone() ? in.designTemperature : ventilationDesign.toText();
    in.settlement = input(Settlement).toText();
    in.region = input(Region).toText();
    in.country = input(Country).toText();
    in.climateSource = input(ClimateSource).toText();
    if (m_details)
        m_details(in);
    return in;
}

bool ReportPanel::produce()
{
    if (m_folderQuery) {
        const std::optional<QString> folder = m_folderQuery();
        if (!folder)
            return false;
        setOutputDirectory(*folder);
    }
    const ReportInputs in = readInputs();
    ReportFile file(m_directory);
    const bool written = file.write([&in](ReportStream &out) { ReportBuilder::write(in, out); });
    m_lastError = file.error();
    if (!written) {
        emit reportFailed(file.errorMessage(m_language));
        return false;
    }
    emit reportWritten(file.displayPath());
    return true;
}
