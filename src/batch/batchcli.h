#pragma once

#include <QByteArrayList>
#include <QString>

class QIODevice;

// The exit codes of heatfuel-batch.
enum BatchExitCode
{
    ExitDone = 0,
    ExitWriteFailed = 1,       // the results or the report could not be written in full
    ExitCannotRun = 2,         // bad arguments or a bad project: nothing printed, nothing written
    ExitCalculationFailed = 3, // done, but a calculation failed; the messages are in "errors"
    // Memory ran out: the run stopped where it was. The report, written to a temporary file that
    // takes the old one's place only when complete, is the old one or the new one, whole. A code of
    // its own, because the results may be cut short and a rerun on a larger machine may help.
    ExitOutOfMemory = 4
};

// The text of --help.
QString batchHelp();

// The message of running out of memory, ready to be written without allocating.
extern const char outOfMemoryMessage[];

// heatfuel-batch with its arguments as the system gave them (without the program name; paths are
// bytes that need not be UTF-8): reads the project from a file or from `in`, runs it, prints the
// result JSON on `out` and every message on `err`. Every write to `out` is checked. Returns the
// exit code.
int runBatch(const QByteArrayList &arguments, QIODevice &in, QIODevice &out, QIODevice &err);
