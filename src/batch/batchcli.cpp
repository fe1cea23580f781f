#include "batchcli.h"

#include "batchrun.h"
#include "orderedjson.h"

#include "panels/project.h"
#include "panels/projectdocument.h"
#include "panels/projectfields.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

using namespace Qt::StringLiterals;

namespace {

const QString program = QStringLiteral("heatfuel-batch");

QString usage()
{
    return QStringLiteral("usage: heatfuel-batch PROJECT [--report DIR]   (a .heatfuel or .json file)\n"
                          "       heatfuel-batch - [--report DIR]      (the project from standard input)\n"
                          "       heatfuel-batch --example | --help\n");
}

void write(QIODevice &device, const QString &text)
{
    device.write(text.toUtf8());
}

int cannotRun(QIODevice &err, const QString &message, bool withUsage = false)
{
    write(err, program + u": "_s + message + u'\n');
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

QString quoted(const QString &text)
{
    return QString::fromUtf8(OrderedJson::quoted(text));
}

} // namespace

QString batchHelp()
{
    QString help = usage();
    help += QStringLiteral(
        "\n"
        "Runs a project through the same calculation as the window, doing what a user does there:\n"
        "types the requisites, picks the construction site, types the initial data, clicks the\n"
        "switches, adds the rooms and the boilers, goes to the calculation tab, presses\n"
        "\"Выполнить расчет\" and, with --report, \"Печать расчета с выводом в WORD\". The results\n"
        "are printed as JSON on standard output; messages go to standard error.\n"
        "\n"
        "Options:\n"
        "  --report DIR   also write the report \"Отчет.doc\" into the directory DIR\n"
        "                 (the file is replaced if it exists; it is never opened)\n"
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
        "(names, requisites, every field), as the window's fields take them.\n"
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
        "hot_water_annual), \"annual\" (total_heat, gas, conventional_fuel) and \"errors\" (the\n"
        "calculation errors in the order they occurred). Every value is the text the window shows.\n"
        "\n"
        "Exit codes:\n"
        "  0  done\n"
        "  1  done and the results printed, but the report could not be written\n"
        "  2  the project cannot be run: bad arguments, the file missing, a directory, larger than\n"
        "     256 MiB, not UTF-8 or not JSON, another program's file, an unknown or repeated key,\n"
        "     a value of the wrong type, a text longer than 10000 characters or one a number\n"
        "     field refuses, an unknown ministry, site or boiler type; the message names the key\n"
        "     and the value (or the line and column), and nothing is printed or written\n"
        "  3  done, but a calculation failed (a division by zero); the messages are in \"errors\"\n"
        "\n"
        "Example:\n"
        "  heatfuel-batch --example > project.heatfuel   # edit it, then:\n"
        "  heatfuel-batch project.heatfuel --report .\n");
    return help;
}

int runBatch(const QStringList &arguments, QIODevice &in, QIODevice &out, QIODevice &err)
{
    bool help = false;
    bool example = false;
    std::optional<QString> reportDirectory;
    QStringList projects;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == u"--help"_s || argument == u"-h"_s) {
            help = true;
        } else if (argument == u"--example"_s) {
            example = true;
        } else if (argument == u"--report"_s) {
            if (i + 1 >= arguments.size())
                return cannotRun(err, QStringLiteral("--report needs a directory"), true);
            reportDirectory = arguments[++i];
        } else if (argument.startsWith(u"--report="_s)) {
            reportDirectory = argument.mid(9);
        } else if (argument.startsWith(u'-') && argument != u"-"_s) {
            return cannotRun(err, u"unknown option "_s + quoted(argument), true);
        } else {
            projects.append(argument);
        }
    }
    if (help) {
        write(out, batchHelp());
        return ExitDone;
    }
    if (example) {
        if (!projects.isEmpty() || reportDirectory)
            return cannotRun(err, QStringLiteral("--example takes no project and no --report"), true);
        out.write(exampleProject());
        return ExitDone;
    }
    if (projects.size() != 1)
        return cannotRun(err,
                         projects.isEmpty() ? QStringLiteral("no project given")
                                            : u"one project at a time, got "_s + projects.join(u", "_s),
                         true);

    if (reportDirectory) {
        const QFileInfo directory(*reportDirectory);
        if (reportDirectory->isEmpty() || !directory.isDir())
            return cannotRun(err, u"--report: "_s + quoted(*reportDirectory) + u" is not a directory"_s);
        if (!directory.isWritable())
            return cannotRun(err, u"--report: the directory "_s + quoted(*reportDirectory) +
                                      u" is not writable"_s);
    }

    const QString &source = projects.first();
    const QString sourceName = source == u"-"_s ? QStringLiteral("standard input") : source;
    Project window;
    window.initialise();
    ProjectProblem problem;
    bool loaded = false;
    if (source == u"-"_s) {
        loaded = ProjectDocument::load(in, window, &problem);
    } else {
        QFile file(source);
        if (QFileInfo(source).isDir())
            return cannotRun(err, u"cannot read "_s + quoted(source) + u": it is a directory"_s);
        if (!file.open(QIODevice::ReadOnly))
            return cannotRun(err, u"cannot read "_s + quoted(source) + u": "_s + file.errorString());
        loaded = ProjectDocument::load(file, window, &problem);
    }
    if (!loaded)
        return cannotRun(err, sourceName + u": "_s + problem.english);

    const BatchRun run = runProject(window, reportDirectory.value_or(QString()));
    out.write(run.result.toJson());
    if (run.reportRequested && !run.reportWritten) {
        write(err, program + u": the report was not written: "_s + run.reportError + u'\n');
        return ExitReportFailed;
    }
    return run.result.errors.isEmpty() ? ExitDone : ExitCalculationFailed;
}
