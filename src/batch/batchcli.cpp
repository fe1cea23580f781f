#include "batchcli.h"

#include "batchrun.h"
#include "orderedjson.h"

#include "calc/echotext.h"

#include "panels/project.h"
#include "panels/projectdocument.h"
#include "panels/projectfields.h"
#include "panels/reportpanel.h"
#include "report/reportfile.h"
#include "report/reporttext.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QIODevice>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QString program = QStringLiteral("heatfuel-batch");

QString usage()
{
    return QStringLiteral("usage: heatfuel-batch [--report DIR] [--] PROJECT   (a .heatfuel or .json file)\n"
                          "       heatfuel-batch [--report DIR] -      (the project from standard input)\n"
                          "       heatfuel-batch --example | --help\n");
}

void write(QIODevice &device, const QString &text)
{
    device.write(text.toUtf8());
}

// A text as it may reach a terminal, by the rule of the report: control characters (ESC, BEL,
// CR, LF, DEL, C1) as «�», bidirectional embeddings, overrides and isolates closed at its end.
// A project file can then neither retitle, recolour or clear the terminal, nor forge a line,
// nor turn the rest of the line around.
QString terminalText(QStringView text)
{
    struct Out
    {
        QString text;
        void character(char32_t c)
        {
            if (QChar::requiresSurrogates(c)) {
                text += QChar(QChar::highSurrogate(c));
                text += QChar(QChar::lowSurrogate(c));
            } else {
                text += QChar(char16_t(c));
            }
        }
        // Markup means nothing on a terminal: the character itself.
        void entity(const char *name)
        {
            text += QLatin1Char(name[1] == 'a' ? '&' : name[1] == 'l' ? '<' : '>');
        }
    } out;
    out.text.reserve(text.size());
    userText(text, out);
    return out.text;
}

// One line on standard error.
void tell(QIODevice &err, const QString &line)
{
    write(err, terminalText(line) + u'\n');
}

int cannotRun(QIODevice &err, const QString &message, bool withUsage = false)
{
    tell(err, program + u": "_s + message);
    if (withUsage)
        write(err, usage());
    return ExitCannotRun;
}

// One line per key of a section with the caption of its field; for the initial data a line
// with the group's caption before the first key of every group.
QString keyTable(ProjectFields::SectionId id)
{
    const ProjectFields::Section &section = ProjectFields::section(id);
    const bool grouped = id == ProjectFields::InitialData;
    qsizetype width = 0;
    for (const ProjectFields::Field &field : section.fields)
        width = qMax(width, qsizetype(qstrlen(field.key)));
    QString text;
    QString lastGroup;
    for (std::size_t k = 0; k < section.fields.size(); ++k) {
        const ProjectFields::Field &field = section.fields[k];
        if (grouped && ProjectFields::initialDataGroup(int(k)) != lastGroup) {
            lastGroup = ProjectFields::initialDataGroup(int(k));
            text += u"    "_s + lastGroup + u'\n';
        }
        text += (grouped ? u"      "_s : u"    "_s) + field.keyText().leftJustified(width + 2) +
                field.label() + u'\n';
    }
    return text;
}

// A name from the command line in a message: in quotes, cut short where it runs long, with its
// bidirectional controls closed inside the quotes, so the words after it read as written.
QString quoted(const QString &text)
{
    return QString::fromUtf8(OrderedJson::quoted(echoText(text)));
}

// Makes sure what was written to standard output left the process; the reason when it did not.
std::optional<QString> flushOut(QIODevice &out)
{
    if (auto *file = qobject_cast<QFileDevice *>(&out); file && !file->flush())
        return file->errorString();
    return std::nullopt;
}

std::optional<QString> writeOut(QIODevice &out, const QByteArray &bytes)
{
    if (out.write(bytes) != bytes.size())
        return out.errorString();
    return flushOut(out);
}

int cannotWriteOut(QIODevice &err, const QString &what, const QString &reason)
{
    tell(err, program + u": cannot write "_s + what + u" to standard output: "_s + reason);
    return ExitWriteFailed;
}

} // namespace

QString batchHelp()
{
    QString help = usage();
    help += QStringLiteral(
        "\n"
        "Runs a project through the same calculation as the window, doing what a user does there:\n"
        "types the requisites, picks the construction site, types the initial data, clicks the\n"
        "switches, adds the rooms and the boilers, presses \"Выполнить расчет\" and, with\n"
        "--report, \"Печать расчета с выводом в WORD\". The results are printed as JSON on\n"
        "standard output; messages go to standard error.\n"
        "\n"
        "Options:\n"
        "  --report DIR   also write the report \"Отчет.doc\" into the directory DIR\n"
        "                 (the file is replaced if it exists, unless it is the project\n"
        "                 itself; it is never opened)\n"
        "  --             ends the options: what follows is the project, even if it begins\n"
        "                 with \"-\"\n"
        "  --example      print a complete example project, every key with the text the window\n"
        "                 shows at start, one room and one boiler\n"
        "  --help         print this help\n"
        "\n"
        "The project is a JSON object in UTF-8, the same file the window saves and opens\n"
        "(\"name.heatfuel\"). Every key is optional: a missing key leaves the field as the window\n"
        "shows it. Values are texts exactly as typed into the fields (numbers too, in quotes:\n"
        "\"25016\", \"-28\", \"1e3\"); a field that takes numbers accepts only a complete number.\n"
        "Switches are true or false. A key may stand only once in an object.\n"
        "\n"
        "  \"format\": \"heatfuel-project\", \"version\": 1   written first by the window and by\n"
        "    --example; optional, but a file with another \"format\" or version is refused\n"
        "\n"
        "Limits: a project file of at most 256 MiB; every text at most 10000 characters\n"
        "(names, requisites, every field), as the window's fields take them; lists and\n"
        "objects at most 64 levels deep; at most 10000 boilers.\n"
        "\n"
        "  \"requisites\": { key: text }   the tab \"Реквизиты, общие данные\"\n");
    help += keyTable(ProjectFields::Requisites);
    help +=
        QStringLiteral("    (\"ministry\" must be an entry of the list, e.g. \"Образование\")\n"
                       "\n"
                       "  \"site\": { key: text }   \"1. Место Строительства\", names as in the catalogue;\n"
                       "    country, region, settlement are picked in this order, which fills the\n"
                       "    climate fields; a missing country or region is the first of its list\n");
    help += QStringLiteral("\n"
                           "  \"initial_data\": { key: number text }   applied after the site, so they\n"
                           "    override what the site filled in\n");
    help += keyTable(ProjectFields::InitialData);
    help +=
        QStringLiteral("\n"
                       "  \"switches\": { key: true | false }   \"Выполнять расчет для\", clicked after the\n"
                       "    initial data are typed\n");
    help += keyTable(ProjectFields::Switches);
    help += QStringLiteral("\n"
                           "  \"rooms\": [ { key: text } ]   each typed into the room fields, then\n"
                           "    \"Добавить помещение\"; a missing key keeps what the field holds\n");
    help += keyTable(ProjectFields::Rooms);
    help += QStringLiteral("\n"
                           "  \"boilers\": [ { key: text } ]   the type picked (which sets power and\n"
                           "    efficiency as in the window), the fields typed, then \"Добавить котел\"\n");
    help += keyTable(ProjectFields::Boilers);
    help += QStringLiteral(
        "\n"
        "The results: \"initial_data\" (every key above with its text after the run), \"rooms\"\n"
        "(name, volume, temperature, characteristic, max_heating, max_ventilation, avg_heating,\n"
        "avg_ventilation), \"max_hourly\" (heating, hot_water, ventilation, total,\n"
        "total_with_own_needs, gas), \"average_annual\" (heating_average, heating_annual,\n"
        "ventilation_average, ventilation_annual, hot_water_summer, hot_water_winter,\n"
        "hot_water_annual), \"annual\" (total_heat, heat_produced, gas, conventional_fuel),\n"
        "\"heat_balance\" (consumers_hourly, own_needs_hourly, network_losses_hourly,\n"
        "produced_hourly in kcal/h; consumers_annual, own_needs_annual, network_losses_annual,\n"
        "produced_annual in Gcal/year), \"boiler_check\" (boilers, installed_kw, load_kw,\n"
        "reserve_kw, reserve_percent, largest_kw, with_largest_out_kw, full_power_gas in nm3/h;\n"
        "enough and enough_with_largest_out as true or false) and \"errors\" (the calculation\n"
        "errors in the order they occurred, each an object: \"room\" (index in \"rooms\") and\n"
        "\"name\" for a room, \"field\" (its key) for a field, and \"message\"). Every value but\n"
        "the two switches of the check is the text the window shows, the figures in full. A\n"
        "decimal comma in a number is read as the point.\n"
        "\n"
        "Exit codes:\n"
        "  0  done\n"
        "  1  the results could not be written to standard output in full (a full disk, a\n"
        "     closed output), or they were but the report could not be written\n"
        "  2  the project cannot be run: bad arguments, the file missing, a directory or a device,\n"
        "     larger than 256 MiB, not UTF-8 or not JSON, another program's file, an unknown or\n"
        "     repeated key, a value of the wrong type, a text longer than 10000 characters or\n"
        "     one a number field refuses, an unknown ministry, site or boiler type, more than\n"
        "     10000 boilers, a report that would replace the project; the message\n"
        "     names the key and the value (or the line and column), and nothing is printed or\n"
        "     written\n"
        "  3  done, but a calculation failed (a value outside its plausible range, a room that\n"
        "     cannot be computed, a figure too large to be written); the errors are in \"errors\"\n"
        "     and on standard error, and no report is written\n"
        "  4  out of memory: the run was stopped; the report is the new one whole or the old one\n"
        "     untouched, the results may be cut short\n"
        "\n"
        "Example:\n"
        "  heatfuel-batch --example > project.heatfuel   # edit it, then:\n"
        "  heatfuel-batch project.heatfuel --report .\n");
    return help;
}

const char outOfMemoryMessage[] = "heatfuel-batch: out of memory, the run was stopped\n";

int runBatch(const QByteArrayList &arguments, QIODevice &in, QIODevice &out, QIODevice &err)
{
    bool help = false;
    bool example = false;
    std::optional<QByteArray> reportDirectory;
    QByteArrayList projects;
    bool options = true;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QByteArray &argument = arguments[i];
        if (!options || argument == "-" || !argument.startsWith('-')) {
            projects.append(argument);
        } else if (argument == "--") {
            options = false;
        } else if (argument == "--help" || argument == "-h") {
            help = true;
        } else if (argument == "--example") {
            example = true;
        } else if (argument == "--report" || argument.startsWith("--report=")) {
            // One report, into one folder: a second --report is a mistake, not a change of mind.
            if (reportDirectory)
                return cannotRun(
                    err, QStringLiteral("--report is given twice; the report goes into one directory"), true);
            if (argument.startsWith("--report="))
                reportDirectory = argument.mid(9);
            else if (i + 1 >= arguments.size())
                return cannotRun(err, QStringLiteral("--report needs a directory"), true);
            else
                reportDirectory = arguments[++i];
        } else {
            return cannotRun(err, u"unknown option "_s + quoted(QFile::decodeName(argument)), true);
        }
    }
    if (help) {
        if (const auto reason = writeOut(out, batchHelp().toUtf8()))
            return cannotWriteOut(err, QStringLiteral("the help"), *reason);
        return ExitDone;
    }
    if (example) {
        if (!projects.isEmpty() || reportDirectory)
            return cannotRun(err, QStringLiteral("--example takes no project and no --report"), true);
        if (const auto reason = writeOut(out, exampleProject()))
            return cannotWriteOut(err, QStringLiteral("the example"), *reason);
        return ExitDone;
    }
    if (projects.size() != 1) {
        QStringList names;
        for (const QByteArray &project : projects)
            names.append(echoText(QFile::decodeName(project)));
        return cannotRun(err,
                         projects.isEmpty() ? QStringLiteral("no project given")
                                            : u"one project at a time, got "_s + names.join(u", "_s),
                         true);
    }

    // Whether a report can be written there, tried before anything runs: the reason is the
    // report file's own, as the write itself would give it.
    if (reportDirectory) {
        if (reportDirectory->isEmpty())
            return cannotRun(err, QStringLiteral("--report: the directory name is empty"));
        ReportFile probe(*reportDirectory);
        if (projects.first() != "-")
            probe.setProjectFile(projects.first());
        if (!probe.check())
            return cannotRun(err, u"--report: "_s + probe.errorMessage());
    }

    const QString source = QFile::decodeName(projects.first());
    const QString sourceName = source == u"-"_s ? QStringLiteral("standard input") : echoText(source);
    // The project stays until the process ends, reachable from here: a large one would take
    // longer to take apart than its report takes to write, and nothing in it needs an orderly
    // end.
    static Project *const project = new Project;
    Project &window = *project;
    window.initialise();
    ProjectProblem problem;
    bool loaded = false;
    if (source == u"-"_s) {
        loaded = ProjectDocument::load(in, window, &problem);
    } else {
        // Opened by the very bytes of its name, so a name that is not UTF-8 still works.
        const QByteArray &name = projects.first();
        struct stat status;
        const bool known = ::stat(name.constData(), &status) == 0;
        // A file or a stream (a pipe, a socket); a directory or a device (/dev/zero, which would be
        // read up to the size limit) is refused before it is opened.
        if (known && !S_ISREG(status.st_mode) && !S_ISFIFO(status.st_mode) && !S_ISSOCK(status.st_mode))
            return cannotRun(err, u"cannot read "_s + quoted(source) + u": "_s +
                                      ProjectDocument::fileKind(status.st_mode, false));
        const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return cannotRun(err, u"cannot read "_s + quoted(source) + u": "_s +
                                      ProjectDocument::englishReason(errno));
        QFile file;
        if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return cannotRun(err, u"cannot read "_s + quoted(source) + u": "_s + file.errorString());
        }
        loaded = ProjectDocument::load(file, window, &problem);
    }
    if (!loaded)
        return cannotRun(err, sourceName + u": "_s + problem.english);

    // The folder goes on as the very bytes it was given, so a name that is not UTF-8 works too.
    if (source != u"-"_s)
        window.report()->setProjectFile(projects.first());
    const BatchRun run = runProject(window, reportDirectory.value_or(QByteArray()));
    QString outError;
    const bool printed = run.result.writeJson(out, &outError);
    const std::optional<QString> unflushed = printed ? flushOut(out) : std::optional<QString>(outError);
    // The calculation errors, one line each, as the window lists them.
    for (const CalculationError &error : run.result.errors)
        tell(err, error.text());
    int exitCode = run.result.errors.isEmpty() ? ExitDone : ExitCalculationFailed;
    if (run.reportRequested && !run.reportWritten) {
        tell(err, program + u": the report was not written: "_s + run.reportError);
        if (!run.calculationFailed)
            exitCode = ExitWriteFailed;
    }
    if (unflushed)
        exitCode = cannotWriteOut(err, QStringLiteral("the results"), *unflushed);
    return exitCode;
}
