// A large project through the whole program, as a user drives it: rooms typed into the room
// fields and added one by one, the rooms tab left for the calculation tab (the room pass),
// "Выполнить расчет", and the report printed at once into a scratch directory. Rooms per second
// for each step at 1 000, 10 000 and 100 000 rooms, and the peak resident memory of each size,
// before the first report and in all.
// Every step must grow in step with the rooms.
//
//   bench_scale [repeats] [sizes...]     (defaults: 3 repeats; 1000 10000 100000 rooms)
//
// The pass, the calculation and the report are timed `repeats` times (the median is shown); the
// rooms are added once.

#include "calc/errorsink.h"
#include "panels/calculationpanel.h"
#include "panels/fields.h"
#include "panels/project.h"
#include "panels/reportpanel.h"
#include "panels/roomlistpanel.h"

#include "peakmemory.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using Clock = std::chrono::steady_clock;

template <typename Step> double timed(Step step)
{
    const auto start = Clock::now();
    step();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

struct Figures
{
    int rooms = 0;
    double add = 0, pass = 0, calculation = 0, report = 0;
    long peakKiB = 0, peakBeforeReportKiB = 0;
    qint64 reportBytes = 0;
};

bool run(int rooms, int repeats, Figures &f)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return false;
    const bool peakReset = resetPeak();
    f.rooms = rooms;

    Project project;
    project.report()->setOutputDirectory(dir.path());
    project.initialise();
    RoomListPanel *roomsTab = project.rooms();
    CalculationPanel *calc = project.calculation();
    int written = 0;
    QObject::connect(project.report(), &ReportPanel::reportWritten, [&] { ++written; });

    project.selectTab(RoomsTab);
    // Varied rows, so that no step works on one cached text.
    f.add = timed([&] {
        for (int i = 0; i < rooms; ++i) {
            roomsTab->nameField()->setText(u"Помещение № %1 (корпус \"Б\")"_s.arg(i + 1));
            roomsTab->volumeField()->setText(QString::number(100 + i % 5000));
            roomsTab->temperatureField()->setText(QString::number(10 + i % 16));
            roomsTab->characteristicField()->setText(QString::number(0.3 + (i % 40) * 0.025));
            roomsTab->addRoom();
        }
    });

    std::vector<double> pass, calculation, report;
    for (int r = 0; r < repeats; ++r) {
        project.selectTab(RoomsTab);
        pass.push_back(timed([&] { project.selectTab(CalculationTab); }));
        calculation.push_back(timed([&] { calc->calculate(); }));
        if (r == 0)
            f.peakBeforeReportKiB = peakReset ? statusKiB("VmHWM") : -1;
        report.push_back(timed([&] { calc->printNow(); }));
    }
    f.pass = median(pass);
    f.calculation = median(calculation);
    f.report = median(report);
    f.reportBytes = QFileInfo(project.report()->reportPath()).size();
    f.peakKiB = peakReset ? statusKiB("VmHWM") : -1;

    const bool ok = roomsTab->roomCount() == rooms &&
                    roomsTab->pass()->passRoomCount() == rooms &&
                    project.errors()->messages().isEmpty() && written == repeats;
    if (!ok)
        std::fprintf(stderr, "%d rooms: %d rooms listed, %lld errors, %d reports written\n", rooms,
                     int(roomsTab->pass()->passRoomCount()),
                     static_cast<long long>(project.errors()->messages().size()), written);
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int repeats = std::max(1, args.size() > 1 ? args.at(1).toInt() : 3);
    QList<int> sizes;
    for (qsizetype k = 2; k < args.size(); ++k)
        sizes.append(args.at(k).toInt());
    if (sizes.isEmpty())
        sizes = {1'000, 10'000, 100'000};

    std::printf("rooms per second (time in seconds); peak RSS of each size, MiB\n");
    std::printf("%8s %20s %20s %20s %20s %11s %12s %9s\n", "rooms", "add", "room pass", "calculation",
                "report", "report MiB", "peak before", "peak MiB");
    for (const int rooms : sizes) {
        Figures f;
        if (!run(rooms, repeats, f))
            return 1;
        const auto cell = [&](double seconds) {
            return QString::asprintf("%10.0f (%7.4f)", rooms / seconds, seconds).toStdString();
        };
        const auto mib = [](long kib) { return kib < 0 ? -1.0 : double(kib) / 1024; };
        std::printf("%8d %20s %20s %20s %20s %11.1f %12.1f %9.1f\n", rooms, cell(f.add).c_str(),
                    cell(f.pass).c_str(), cell(f.calculation).c_str(), cell(f.report).c_str(),
                    double(f.reportBytes) / (1 << 20), mib(f.peakBeforeReportKiB), mib(f.peakKiB));
    }
    return 0;
}
