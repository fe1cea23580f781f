#pragma once

#include <QString>
#include <QStringList>

class QIODevice;

// The exit codes of heatfuel-batch.
enum BatchExitCode
{
    ExitDone = 0,
    ExitReportFailed = 1,     // the results are printed, but the report could not be written
    ExitCannotRun = 2,        // bad arguments or a bad project: nothing printed, nothing written
    ExitCalculationFailed = 3 // done, but a calculation failed; the messages are in "errors"
};

// The text of --help.
QString batchHelp();

// heatfuel-batch with its arguments (without the program name): reads the project from a file or
// from `in`, runs it, prints the result JSON on `out` and every message on `err`. Returns the
// exit code.
int runBatch(const QStringList &arguments, QIODevice &in, QIODevice &out, QIODevice &err);
