// The batch tool's project reader on arbitrary bytes.
//
// A refused project always gets one message of one line that says where the fault is: the place of
// a syntax fault (line and column), the document as a whole (empty, or not an object), or the path
// of a member the document holds ("site.country", "rooms[2].volume", an unknown "sites") followed by
// ": " and what is wrong with it. A key that would not show (empty) or would break the line stands
// in quotes, as JSON writes it.
//
// A project taken holds exactly what the document says, nothing lost and nothing invented: every
// text of a known key as written, every switch as written, one row per item of "rooms" and
// "boilers"; and every text bound for a numeric field is one the field takes as a whole number.

#include "fuzzinput.h"

#include "batch/orderedjson.h"
#include "batch/projectfile.h"
#include "panels/fields.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QRegularExpression>

#include <string>

namespace {

// A key in a path: as written, or as a JSON string where it is empty or needs escapes.
QString spelled(const QString &key)
{
    const QString quoted = QString::fromUtf8(OrderedJson::quoted(key));
    return key.isEmpty() || quoted.size() != key.size() + 2 ? quoted : key;
}

// Every path the reader may name in a message: the sections, their members, the rows and the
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

bool namesAMember(const QString &message, const QJsonObject &root)
{
    const QStringList paths = pathsOf(root);
    for (const QString &path : paths) {
        if (message.startsWith(path + QStringLiteral(": ")) && message.size() > path.size() + 2)
            return true;
    }
    return false;
}

bool namesThePlace(const QString &message)
{
    static const QRegularExpression place(QStringLiteral(" at line ([1-9][0-9]*), column ([1-9][0-9]*)$"));
    return message.startsWith(u"not a JSON document: ") && place.match(message).hasMatch();
}

void checkRefusal(const QByteArray &json, const QString &error)
{
    const std::string message = error.toStdString();
    FUZZ_CHECK(!error.isEmpty(), "a refusal without a message");
    FUZZ_CHECK(!error.contains(u'\n') && !error.contains(u'\r'), "a message of more than one line: %s",
               message.c_str());

    if (json.trimmed().isEmpty()) {
        FUZZ_CHECK(error.startsWith(u"the project is empty"), "empty input: %s", message.c_str());
        return;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        FUZZ_CHECK(namesThePlace(error), "a syntax fault without its place: %s", message.c_str());
        return;
    }
    if (!document.isObject()) {
        FUZZ_CHECK(error.startsWith(u"the project must be a JSON object"), "not an object: %s",
                   message.c_str());
        return;
    }
    FUZZ_CHECK(namesAMember(error, document.object()), "no member of the project named: %s", message.c_str());
}

// The texts of one section or row against the JSON object they came from.
template <std::size_t N>
void checkTexts(const char *where, const std::array<ProjectFile::Text, N> &texts, const QJsonObject &object,
                const QStringList &keys, bool (*numeric)(int))
{
    for (std::size_t k = 0; k < N; ++k) {
        const QString &key = keys[qsizetype(k)];
        const std::string name = key.toStdString();
        FUZZ_CHECK(texts[k].has_value() == object.contains(key), "%s.%s present in one only", where,
                   name.c_str());
        if (!texts[k])
            continue;
        FUZZ_CHECK(*texts[k] == object.value(key).toString(), "%s.%s changed", where, name.c_str());
        FUZZ_CHECK(!numeric(int(k)) || NumericField::check(*texts[k]) == NumericInput::Valid,
                   "%s.%s taken as a number: \"%s\"", where, name.c_str(), qPrintable(*texts[k]));
    }
}

template <std::size_t N>
void checkRows(const char *where, const QList<std::array<ProjectFile::Text, N>> &rows,
               const QJsonValue &value, const QStringList &keys, bool (*numeric)(int))
{
    const QJsonArray array = value.toArray();
    FUZZ_CHECK(rows.size() == array.size(), "%s: %lld rows for %lld items", where,
               static_cast<long long>(rows.size()), static_cast<long long>(array.size()));
    for (qsizetype i = 0; i < rows.size(); ++i)
        checkTexts(where, rows[i], array.at(i).toObject(), keys, numeric);
}

bool alwaysNumeric(int)
{
    return true;
}

bool neverNumeric(int)
{
    return false;
}

void checkProject(const QByteArray &json, const ProjectFile &project)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    FUZZ_CHECK(document.isObject(), "a project taken from a document that is not an object");
    const QJsonObject root = document.object();

    checkTexts("requisites", project.requisites, root.value(ProjectFile::requisitesSection()).toObject(),
               ProjectFile::requisiteKeys(), neverNumeric);
    checkTexts("site", project.site, root.value(ProjectFile::siteSection()).toObject(),
               ProjectFile::siteKeys(), neverNumeric);
    checkTexts("initial_data", project.initialData, root.value(ProjectFile::initialDataSection()).toObject(),
               ProjectFile::initialDataKeys(), alwaysNumeric);

    const QJsonObject switches = root.value(ProjectFile::switchesSection()).toObject();
    for (int k = 0; k < ProjectFile::SwitchKeyCount; ++k) {
        const QJsonValue item = switches.value(ProjectFile::switchKeys()[k]);
        const std::optional<bool> taken = project.switches[std::size_t(k)];
        FUZZ_CHECK(taken.has_value() == item.isBool() && (!taken || *taken == item.toBool()),
                   "switch %d changed", k);
    }

    checkRows("rooms", project.rooms, root.value(ProjectFile::roomsSection()), ProjectFile::roomKeys(),
              ProjectFile::isNumericRoomKey);
    checkRows("boilers", project.boilers, root.value(ProjectFile::boilersSection()),
              ProjectFile::boilerKeys(), ProjectFile::isNumericBoilerKey);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray json(reinterpret_cast<const char *>(data), qsizetype(size));
    QString error;
    const std::optional<ProjectFile> project = ProjectFile::read(json, &error);
    if (project)
        checkProject(json, *project);
    else
        checkRefusal(json, error);
    return 0;
}
