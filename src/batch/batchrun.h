#pragma once

#include "resultjson.h"

#include <QString>

class Project;

// The project file of a fresh window's content: every key with what the window shows right after
// the start, one room and one boiler added as their fields stand. Running it reproduces the
// figures of the default room at the first settlement of the catalogue.
QByteArray exampleProject();

struct BatchRun
{
    BatchResult result;
    bool reportRequested = false;
    bool reportWritten = false;
    bool calculationFailed = false; // then no report is written, even when asked for
    QString reportPath;             // where the report went, when written
    QString reportError;            // why it was not, when it was asked for and failed
};

// Runs a project that the project document has loaded, doing what a user does in the window once
// everything is typed and picked: the tabs visited in their order (leaving the rooms tab
// recalculates the rooms), the calculation tab chosen, "Выполнить расчет" and, when
// `reportDirectory` is not empty, the print button, which writes the report there without
// opening it.
BatchRun runProject(Project &window, const QByteArray &reportDirectory = {});
