// The cost of a report: building the document, converting it to code page 1251 and writing
// "Отчет.doc" for 1 000, 10 000 and 100 000 rooms, as one stream; then a bare write of the same
// bytes from memory for comparison, and one room whose name is 50 million characters long. The
// work must grow in step with the rooms, and the memory must not grow with the report.

#include "report/reportbuilder.h"
#include "report/reportfile.h"
#include "report/reportstream.h"

#include "peakmemory.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <unistd.h>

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
    CalculationInputs c;
    c.heatingMaxText = c.ventilationMaxText = QStringLiteral("742218.71616");
    c.heatingAverage = c.ventilationAverage = 0.2852724576;
    c.boilerEfficiency = c.hotWaterHours = Entry::of(90.0, QStringLiteral("90"));
    c.heatingDays = Entry::of(208.0, QStringLiteral("208"));
    in.results = calculate(c);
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
    ReportFile file(QFile::encodeName(dir.path()));
    const QString path = file.displayPath();
    ReportBuilder::templateText(); // decoded once per program; not part of a run

    std::printf("%10s %10s %10s %8s %10s %12s %14s\n", "rooms", "report s", "bare s", "ratio", "file MiB",
                "peak+ MiB", "rooms/s");
    for (const int count : {1'000, 10'000, 100'000, -1}) {
        ReportInputs in;
        if (count > 0) {
            in = rooms(count);
        } else {
            in = rooms(1);
            in.roomNames = in.ventilationRoomNames = TextColumn({QString(50'000'000, QChar(u'Ж'))});
        }
        resetPeak();
        const long before = statusKiB("VmHWM");
        const auto start = Clock::now();
        if (!file.write([&in](ReportStream &out) { ReportBuilder::write(in, out); })) {
            std::fprintf(stderr, "%s\n", qPrintable(file.errorMessage()));
            return 1;
        }
        const double total = seconds(start);
        const long peak = statusKiB("VmHWM") - before;

        // The same bytes, already in memory, written and synced the plain way.
        QFile written(path);
        if (!written.open(QIODevice::ReadOnly))
            return 1;
        const QByteArray bytes = written.readAll();
        const auto bareStart = Clock::now();
        QFile bare(dir.filePath(QStringLiteral("bare")));
        if (!bare.open(QIODevice::WriteOnly) || bare.write(bytes) != bytes.size() || !bare.flush() ||
            ::fdatasync(bare.handle()) != 0)
            return 1;
        bare.close();
        const double bareTime = seconds(bareStart);

        std::printf("%10s %10.4f %10.4f %8.2f %10.2f %12.2f %14.0f\n",
                    count > 0 ? qPrintable(QString::number(count)) : "1 (50M)", total, bareTime,
                    total / bareTime, double(bytes.size()) / (1024.0 * 1024.0), peak / 1024.0,
                    count > 0 ? count / total : 0.0);
    }
    return 0;
}
