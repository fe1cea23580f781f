// One room pass over a large room table: the time between leaving the rooms tab and the totals
// reaching the calculation tab.
//
//   bench_roompass [rooms] [passes]     (defaults: 100000 rooms, 5 passes)

#include "calc/errorsink.h"
#include "panels/roomlistpanel.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int rooms = args.size() > 1 ? args.at(1).toInt() : 100000;
    const int passes = args.size() > 2 ? args.at(2).toInt() : 5;

    ErrorSink errors;
    RoomListPanel panel(&errors);
    // A pass over unchanged rooms and inputs keeps its result; each timed pass gets a new a.
    double correction = 1.032;
    panel.setInputSource([&correction] {
        RoomPassInputs inputs;
        inputs.outdoorTemperature = -30.0;
        inputs.ventilationOutdoorTemperature = -30.0;
        inputs.meanTemperature = -4.1;
        inputs.correction = correction;
        inputs.ventilationCharacteristic = 0.09;
        return inputs;
    });

    // Varied rows, so the pass does not run on one cached text.
    for (int i = 0; i < rooms; ++i)
        panel.appendRoom({u"Помещение %1"_s.arg(i), QString::number(100 + i % 5000),
                          QString::number(10 + i % 16), QString::number(0.3 + (i % 40) * 0.025)});

    std::vector<double> times;
    for (int pass = 0; pass < passes; ++pass) {
        correction = 1.032 + pass * 1e-6;
        QElapsedTimer timer;
        timer.start();
        panel.recalculate();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());

    const bool ok = panel.pass()->passRoomCount() == rooms && errors.messages().isEmpty();
    std::printf("room pass: %d rooms, %d passes: best %.1f ms, median %.1f ms, worst %.1f ms\n", rooms,
                passes, times.front(), times[times.size() / 2], times.back());
    std::printf("heating max total %s kcal/h, heating average total %s Gcal/h\n",
                qPrintable(panel.heatingMaxTotal()), qPrintable(Value(panel.summary().heatingAverage).toText()));
    if (!ok) {
        std::fprintf(stderr, "room pass gave wrong counts or errors\n");
        return 1;
    }
    return 0;
}
