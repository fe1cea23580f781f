#pragma once

#include "projectfile.h"
#include "resultjson.h"

#include <QString>

// A fresh window's content as a project: every key with what the window shows right after the
// start, one room and one boiler as their fields stand. Running it reproduces the figures of
// the default room at the first settlement of the catalogue.
ProjectFile exampleProject();

struct BatchRun
{
    BatchResult result;
    bool reportRequested = false;
    bool reportWritten = false;
    QString reportPath;  // where the report went, when written
    QString reportError; // why it was not, when it was asked for and failed
};

// Runs a project that `ProjectFile::read` accepted, doing what a user does in the window, tab by
// tab: the requisites typed and the ministry picked; the country, region and settlement picked;
// the initial data typed and the switches clicked; each room typed into the room fields and
// added; each boiler picked, typed and added; the calculation tab chosen, which recalculates the
// rooms; "Выполнить расчет"; and, when `reportDirectory` is not empty, the print button, which
// writes the report there without opening it.
BatchRun runProject(const ProjectFile &project, const QString &reportDirectory = {});
