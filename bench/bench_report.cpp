// The cost of a report: building the document, converting it to code page 1251 and writing
// "Отчет.doc" for 1 000, 10 000 and 100 000 rooms. The work must grow in step with the rooms.

#include "report/reportbuilder.h"
#include "report/reportfile.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

ReportInputs rooms(int count)
{
    ReportInputs in;
    in.heatingRoomCount = in.ventilationRoomCount = count;
    for (int i = 0; i < count; ++i) {
        in.roomNames.append(QStringLiteral("Помещение № %1 (корпус \"Б\")").arg(i + 1));
        in.heatingCharacteristics.append(QStringLiteral("0.43"));
        in.volumes.append(QString::number(250 + i % 3000));
        in.temperatures.append(QStringLiteral("18"));
        in.heatingMaxLoads.append(QStringLiteral("5216.88"));
        in.heatingAverageLoads.append(QStringLiteral("0.00240199"));
        in.ventilationMaxLoads.append(QStringLiteral("1080.69"));
        in.ventilationAverageLoads.append(QStringLiteral("0.000497568"));
    }
    in.ventilationRoomNames = in.roomNames;
    in.designTemperature = in.ventilationDesignTemperature = QStringLiteral("-30");
    in.correctionCoefficient = QStringLiteral("1.032");
    in.meanTemperature = QStringLiteral("-4.1");
    in.ventilationCharacteristic = QStringLiteral("0.09");
    in.requisites = QStringList(13, QStringLiteral("ООО \"Проектный Институт\""));
    in.maximumLoads = QStringList(6, QStringLiteral("742218.71616"));
    in.averageAndAnnualHeat = QStringList(7, QStringLiteral("1424.0801083392"));
    in.annualTotals = QStringList(3, QStringLiteral("1509.6425617152"));
    return in;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary directory\n");
        return 1;
    }
    const QString path = ReportFile::path(dir.path());
    ReportBuilder::templateText(); // decoded once per program; not part of a run

    std::printf("%8s %10s %10s %10s %10s %12s %14s\n", "rooms", "build s", "encode s", "write s", "total s",
                "file MiB", "rooms/s");
    for (const int count : {1'000, 10'000, 100'000}) {
        const ReportInputs in = rooms(count);
        const auto start = Clock::now();
        const QString document = ReportBuilder::build(in);
        const double built = seconds(start);
        const auto encodeStart = Clock::now();
        const QByteArray bytes = ReportBuilder::encode(document);
        const double encoded = seconds(encodeStart);
        const auto writeStart = Clock::now();
        const QString error = ReportFile::write(path, bytes);
        const double written = seconds(writeStart);
        const double total = seconds(start);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        std::printf("%8d %10.4f %10.4f %10.4f %10.4f %12.2f %14.0f\n", count, built, encoded, written, total,
                    double(bytes.size()) / (1024.0 * 1024.0), count / total);
    }
    return 0;
}
