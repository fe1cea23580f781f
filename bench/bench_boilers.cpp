// Boilers against rooms, per byte of project file: a project of the most boilers the reader takes
// (10 000 empty objects `{}`), the same number of empty rooms, and a hostile file of three million
// empty boilers, which the reader refuses at the first boiler too many. For each: the time to read
// it into a fresh window and the peak resident memory it added, per row.
//
//   bench_boilers [repeats]     (default 3; the median time is shown)

#include "calc/plausibleranges.h"
#include "panels/gasequipmentpanel.h"
#include "panels/project.h"
#include "panels/projectdocument.h"
#include "panels/roomlistpanel.h"

#include "peakmemory.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

QByteArray emptyRows(const char *list, int rows)
{
    QByteArray json = "{\"" + QByteArray(list) + "\": [";
    json.reserve(json.size() + 3 * qsizetype(rows) + 4);
    for (int i = 0; i < rows; ++i)
        json += i ? ",{}" : "{}";
    return json + "]}\n";
}

struct Figures
{
    double seconds = 0.0;
    long addedKiB = 0;
    bool loaded = false;
    QString problem;
};

Figures read(const QByteArray &json, int repeats)
{
    std::vector<double> times;
    Figures f;
    for (int r = 0; r < repeats; ++r) {
        Project project;
        project.initialise();
        resetPeak();
        const long before = statusKiB("VmRSS");
        ProjectProblem problem;
        const auto start = Clock::now();
        f.loaded = ProjectDocument::loadData(json, project, &problem);
        times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        f.addedKiB = std::max(f.addedKiB, statusKiB("VmHWM") - before);
        f.problem = problem.english;
    }
    std::sort(times.begin(), times.end());
    f.seconds = times[times.size() / 2];
    return f;
}

void print(const char *what, int rows, qsizetype bytes, const Figures &f)
{
    std::printf("%-34s %9d rows %10lld bytes  %8.3f s  +%8ld KiB peak  %7.1f bytes/row  %s\n", what, rows,
                static_cast<long long>(bytes), f.seconds, f.addedKiB, f.addedKiB * 1024.0 / rows,
                f.loaded ? "read" : qPrintable(QStringLiteral("refused: ") + f.problem));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const int most = PlausibleRanges::largestBoilerRows;

    const QByteArray boilers = emptyRows("boilers", most);
    const QByteArray rooms = emptyRows("rooms", most);
    print("empty boilers, the most taken", most, boilers.size(), read(boilers, repeats));
    print("empty rooms, as many", most, rooms.size(), read(rooms, repeats));

    const int hostile = 3000000;
    const QByteArray flood = emptyRows("boilers", hostile);
    print("empty boilers, three million", hostile, flood.size(), read(flood, repeats));
    return 0;
}
