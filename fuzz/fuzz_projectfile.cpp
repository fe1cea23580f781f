// The project reader on arbitrary bytes.
//
// A refused file always gets one message of one line, in English and in Russian, and leaves the
// open project exactly as it was. The message says where the fault is: the place of a syntax fault
// (line and column), the document as a whole (empty, not an object, not UTF-8, NUL bytes only,
// another program's file), or the path of a member ("site.country", "rooms[2].volume", an unknown
// "sites") followed by ": " and what is wrong with it.
//
// A file taken opens to exactly what it says, nothing lost and nothing invented: every text of a
// known key of the small sections stands in its field (a numeric one too, as a whole number), one
// table row per item of "rooms" and "boilers", each room's name in its row; and what is written of
// it reads back to the same bytes. Read in blocks from a device, the same bytes give the same
// project or the same message.

#include "fuzzinput.h"

#include "panels/fields.h"
#include "panels/gasequipmentpanel.h"
#include "panels/project.h"
#include "panels/projectdocument.h"
#include "panels/projectfields.h"
#include "panels/roomlistpanel.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QRegularExpression>

#include <string>

namespace {

// The project a bad file must not touch: one room and one boiler, a typed field and a switch.
void fill(Project &project)
{
    project.initialise();
    project.rooms()->nameField()->setText(QStringLiteral("Склад"));
    project.rooms()->addRoom();
    project.gasEquipment()->addBoiler();
}

bool namesThePlace(const QString &message)
{
    static const QRegularExpression place(QStringLiteral(" line ([1-9][0-9]*), column ([1-9][0-9]*)"));
    return place.match(message).hasMatch();
}

bool isWholeDocumentMessage(const QString &message)
{
    for (const char *start :
         {"the project is empty", "the project must be a JSON object", "the project is not UTF-8",
          "the project is NUL bytes", "not a heatfuel project", "version: "}) {
        if (message.startsWith(QString::fromLatin1(start)))
            return true;
    }
    return false;
}

// A key in a path: as written, or as a JSON string where it is empty or needs escapes (DEL and the
// C1 controls included, as the writer escapes them).
QString spelled(const QString &key)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : key) {
        const char16_t u = c.unicode();
        if (u == u'"' || u == u'\\')
            quoted += u'\\' + QString(c);
        else if (u == u'\n')
            quoted += QStringLiteral("\\n");
        else if (u == u'\r')
            quoted += QStringLiteral("\\r");
        else if (u == u'\t')
            quoted += QStringLiteral("\\t");
        else if (u == u'\b')
            quoted += QStringLiteral("\\b");
        else if (u == u'\f')
            quoted += QStringLiteral("\\f");
        else if (u < 0x20 || (u >= 0x7F && u <= 0x9F))
            quoted += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
        else
            quoted += c;
    }
    quoted += u'"';
    return key.isEmpty() || quoted.size() != key.size() + 2 ? quoted : key;
}

// Every path the reader may name in a message: the root keys, their members, the rows and the
// members of the rows.
QStringList pathsOf(const QJsonObject &root)
{
    QStringList paths;
    const auto members = [&](const QString &path, const QJsonValue &value) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            paths.append(path + u'.' + spelled(it.key()));
    };
    for (auto it = root.begin(); it != root.end(); ++it) {
        const QString section = spelled(it.key());
        paths.append(section);
        members(section, it.value());
        const QJsonArray rows = it.value().toArray();
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const QString row = section + u'[' + QString::number(i) + u']';
            paths.append(row);
            members(row, rows.at(i));
        }
    }
    return paths;
}

// The text without bidirectional controls: a message closes those a quoted key opens.
QString withoutBidiControls(QString text)
{
    text.removeIf([](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
    });
    return text;
}

bool namesAMember(const QString &shown, const QJsonObject &root)
{
    const QString message = withoutBidiControls(shown);
    // A long key is quoted by its start and «…» (inside the quotes of one written escaped).
    qsizetype cut = message.indexOf(QStringLiteral("…: "));
    if (cut < 0)
        cut = message.indexOf(QStringLiteral("…\": "));
    const QStringList paths = pathsOf(root);
    for (const QString &original : paths) {
        const QString path = withoutBidiControls(original);
        if (message.startsWith(path + QStringLiteral(": ")) && message.size() > path.size() + 2)
            return true;
        // Whether the cut key is written in quotes depends on what is left of it, so quotes are
        // not compared.
        if (cut > 0 && QString(path).remove(u'"').startsWith(message.left(cut).remove(u'"')))
            return true;
    }
    return false;
}

void checkRefusal(const QByteArray &json, const ProjectProblem &problem)
{
    const std::string english = problem.english.toStdString();
    FUZZ_CHECK(!problem.english.isEmpty() && !problem.russian.isEmpty(), "a refusal without a message");
    for (const QString &message : {problem.english, problem.russian})
        FUZZ_CHECK(!message.contains(u'\n') && !message.contains(u'\r'),
                   "a message of more than one line: %s", message.toStdString().c_str());
    if (namesThePlace(problem.english) || isWholeDocumentMessage(problem.english))
        return;
    // The reader stops at the first fault in the order of the file, which may come before a syntax
    // fault further on; where the whole file is JSON to Qt's parser (which takes a repeated key,
    // keeping one copy), the path named is one of the document's.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        FUZZ_CHECK(problem.english.contains(QStringLiteral(": ")), "no member of the project named: %s",
                   english.c_str());
        return;
    }
    // Qt's parser keeps only the last copy of a repeated key, so a fault inside an earlier copy of
    // a section names a member Qt's document does not have: there the form is all that is checked.
    const QJsonObject root = document.object();
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (json.count(QByteArray('"' + it.key().toUtf8() + '"')) > 1) {
            FUZZ_CHECK(problem.english.contains(QStringLiteral(": ")), "no member of the project named: %s",
                       english.c_str());
            return;
        }
    }
    FUZZ_CHECK(namesAMember(problem.english, root), "no member of the project named: %s", english.c_str());
}

void checkTaken(const QByteArray &json, const Project &project)
{
    // What is written reads back to the same bytes.
    const QByteArray written = ProjectDocument::write(project);
    Project again;
    again.initialise();
    ProjectProblem problem;
    FUZZ_CHECK(ProjectDocument::loadData(written, again, &problem), "the written project is refused: %s",
               problem.english.toStdString().c_str());
    FUZZ_CHECK(ProjectDocument::write(again) == written, "write -> read -> write changes the bytes");

    // Where Qt's own parser reads the file too (it takes no duplicate keys: the reader has refused
    // those), the texts of the small sections stand in their fields and every row is there.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return;
    const QJsonObject root = document.object();
    for (const ProjectFields::Section &section : ProjectFields::sections()) {
        const QJsonValue value = root.value(section.keyText());
        if (section.isList) {
            const int rows = section.id == ProjectFields::Rooms ? project.rooms()->roomCount()
                                                                : project.gasEquipment()->boilerCount();
            FUZZ_CHECK(rows == (value.isArray() ? value.toArray().size() : 0), "rows lost or invented in %s",
                       section.key);
            // A room's name stands in its row as the file gives it.
            if (section.id == ProjectFields::Rooms && rows == value.toArray().size()) {
                for (int row = 0; row < rows; ++row) {
                    const QJsonValue name = value.toArray().at(row).toObject().value(QStringLiteral("name"));
                    FUZZ_CHECK(!name.isString() || project.rooms()->room(row).name == name.toString(),
                               "rooms[%d]: the file's name is not the row's", row);
                }
            }
            continue;
        }
        const QJsonObject object = value.toObject();
        for (const ProjectFields::Field &field : section.fields) {
            const QJsonValue item = object.value(field.keyText());
            if (!item.isString())
                continue;
            Control *control = field.control(project);
            QString shown;
            if (auto *list = qobject_cast<SelectionList *>(control))
                shown = list->currentText();
            else if (auto *text = qobject_cast<TextField *>(control))
                shown = text->text();
            FUZZ_CHECK(shown == item.toString(), "%s.%s: the file says \"%s\", the field shows \"%s\"",
                       section.key, field.key, item.toString().toStdString().c_str(),
                       shown.toStdString().c_str());
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_projectfile";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);

    const QByteArray json(reinterpret_cast<const char *>(data), qsizetype(size));
    Project project;
    fill(project);
    const QByteArray before = ProjectDocument::write(project);
    ProjectProblem problem;
    const bool taken = ProjectDocument::loadData(json, project, &problem);
    if (taken) {
        checkTaken(json, project);
    } else {
        checkRefusal(json, problem);
        FUZZ_CHECK(ProjectDocument::write(project) == before, "a refused file changed the project");
    }

    // Read in blocks from a device instead, the same bytes give the same project or the same
    // message.
    QByteArray bytes = json;
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    Project streamed;
    fill(streamed);
    ProjectProblem streamedProblem;
    const bool streamedTaken = ProjectDocument::load(device, streamed, &streamedProblem);
    FUZZ_CHECK(streamedTaken == taken, "read in blocks, the file is %s", taken ? "refused" : "taken");
    if (taken)
        FUZZ_CHECK(ProjectDocument::write(streamed) == ProjectDocument::write(project),
                   "read in blocks, the file gives another project");
    else {
        FUZZ_CHECK(streamedProblem.english == problem.english && streamedProblem.russian == problem.russian,
                   "read in blocks, the message differs: %s", qPrintable(streamedProblem.english));
        FUZZ_CHECK(ProjectDocument::write(streamed) == before, "read in blocks, a refused file changed the project");
    }
    return 0;
}
