#include "projectdocument.h"

#include "calc/plausibleranges.h"
#include "catalog/boilercatalog.h"
#include "catalog/climatecatalog.h"
#include "panels/fields.h"
#include "panels/gasequipmentpanel.h"
#include "panels/project.h"
#include "panels/projectfields.h"
#include "panels/projectmessages.h"
#include "panels/projectwriter.h"
#include "panels/requisitespanel.h"
#include "panels/roomlistpanel.h"

#include <QFile>
#include <QFileDevice>

#include <rapidjson/error/error.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cerrno>
#include <fcntl.h>
#include <new>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace ProjectFields;
using namespace ProjectMessages;

namespace {

using ProjectWriter::appendQuoted;

// The parser refuses what JSON refuses (comments, trailing commas, NaN) and checks that every text
// is valid UTF-8. Numbers arrive as they are written, so a message can show them unchanged.
constexpr unsigned parseFlags = rapidjson::kParseValidateEncodingFlag | rapidjson::kParseNumbersAsStringsFlag;

// How many characters (code points) the UTF-8 text of `size` bytes holds.
qsizetype characterCount(const char *data, std::size_t size)
{
    qsizetype length = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if ((static_cast<unsigned char>(data[i]) & 0xC0) != 0x80)
            ++length;
    }
    return length;
}

// Where the UTF-8 of a text holds a surrogate (U+D800 to U+DFFF), or -1. The reader decodes
// "\ud800" paired or refuses it, but passes a lone "\udc00" on as the three bytes of a surrogate,
// which no character is.
qsizetype surrogateIn(const char *data, std::size_t size)
{
    for (std::size_t i = 0; i + 1 < size; ++i) {
        if (static_cast<unsigned char>(data[i]) == 0xED && static_cast<unsigned char>(data[i + 1]) >= 0xA0)
            return qsizetype(i);
    }
    return -1;
}

// The small sections as the reading found them, applied once everything is checked.
struct Settings
{
    std::array<std::optional<QString>, RequisiteFieldCount> requisites;
    std::array<std::optional<QString>, InitialDataFieldCount> initialData;
    std::array<std::optional<bool>, SwitchFieldCount> switches;
    std::array<std::optional<QString>, SiteFieldCount> site;
    int ministry = -1;
    int country = -1;
    int region = -1;
    int settlement = -1;
};

static_assert(int(RoomFieldCount) == int(RoomPass::ColumnCount), "a room's keys are the room table's columns");

// The rooms and boilers as the reading found them, added once everything is checked.
struct Lists
{
    // Every room as its row of the room table: the cells «Добавить помещение» makes of its fields
    // once the room's texts are typed into them. Kept in columns, not as a text object per cell.
    TextCells rooms{RoomFieldCount};
    // How many rooms, from the first on, come before the first that gives a key: their cell is
    // what the field holds at the start, filled in once the project is reset.
    std::array<qsizetype, RoomFieldCount> roomsBeforeKey{};
    // The last text given for each key, and the last complete number, which the fields above the
    // table are left holding as after typing them.
    std::array<std::optional<QString>, RoomFieldCount> lastRoomTexts;
    std::array<std::optional<QString>, RoomFieldCount> lastCompleteRoomTexts;
    // The boilers' texts as given, and which keys each gives (a bit per key): they are typed into
    // the fields one boiler after another, as picking a type fills the fields it overtypes.
    TextCells boilers{BoilerFieldCount};
    QList<quint8> boilerKeys;
};
static_assert(int(BoilerFieldCount) <= 8, "a boiler's keys are one bit each of a byte");

// The SAX handler: checks everything and keeps the small sections, the rooms and the boilers, the
// project untouched. A problem stops the parse at once: the handler keeps its message and returns
// false, which the reader reports as a termination.
class Handler
{
public:
    Handler(Settings &settings, Lists &lists, ProjectDocument::Numbers numbers)
        : m_numbers(numbers), m_settings(settings), m_lists(lists),
          m_ministries(RequisitesPanel::ministryNames()), m_boilerTypes(BoilerCatalog::typeNames())
    {
    }

    const std::optional<ProjectProblem> &problem() const { return m_problem; }
    // The parse stopped at a text holding a lone surrogate escape: a syntax fault the reader
    // itself lets pass, told like the other invalid escapes, at its place.
    bool metSurrogate() const { return m_surrogate; }

    // SAX events.
    bool Null() { return scalar(ValueKind::Null, "null"_ba); }
    bool Bool(bool b) { return scalar(ValueKind::Boolean, b ? "true"_ba : "false"_ba, &b); }
    bool Int(int) { return true; } // numbers arrive as raw text only
    bool Uint(unsigned) { return true; }
    bool Int64(int64_t) { return true; }
    bool Uint64(uint64_t) { return true; }
    bool Double(double) { return true; }
    bool RawNumber(const char *text, rapidjson::SizeType length, bool)
    {
        return scalar(ValueKind::Number, QByteArray(text, qsizetype(length)));
    }
    bool String(const char *text, rapidjson::SizeType length, bool);
    bool Key(const char *text, rapidjson::SizeType length, bool);
    bool StartObject() { return deeper() && start(ValueKind::Object); }
    bool EndObject(rapidjson::SizeType);
    bool StartArray() { return deeper() && start(ValueKind::List); }
    bool EndArray(rapidjson::SizeType);

private:
    // Where the parser stands.
    enum class Level
    {
        Top,     // before the project
        Root,    // in the project object
        Section, // in a section object (requisites, site, initial data, switches)
        List,    // in the rooms or boilers list
        Row      // in one room or boiler
    };
    // The root keys besides the sections.
    static constexpr int formatKey = SectionCount;
    static constexpr int versionKey = SectionCount + 1;

    bool fail(const QString &path, const ProjectProblem &problem)
    {
        m_problem = at(path, problem);
        return false;
    }

    // One level deeper into lists and objects. The reader descends one call deeper for each, so
    // the limit, checked before it descends, is what keeps a file of 300 000 '[' from exhausting
    // the stack. Anything below a row or a section is a value being captured for a message.
    bool deeper()
    {
        if (++m_depth <= ProjectDocument::maxNesting)
            return true;
        return fail(m_capturing ? m_pendingPath : QString(), tooDeep(ProjectDocument::maxNesting));
    }
    // A text holding a lone surrogate stops the parse.
    bool soundText(const char *data, rapidjson::SizeType length)
    {
        m_surrogate = surrogateIn(data, length) >= 0;
        return !m_surrogate;
    }

    QString rowPath() const { return m_section->keyText() + u'[' + QString::number(m_row) + u']'; }
    QString containerPath() const
    {
        switch (m_level) {
        case Level::Section:
        case Level::List:
            return m_section->keyText();
        case Level::Row:
            return rowPath();
        default:
            return {};
        }
    }
    static QString join(const QString &path, const QString &key)
    {
        return path.isEmpty() ? key : path + u'.' + key;
    }
    // The path of the value that comes next.
    QString valuePath() const
    {
        if (m_level == Level::Root)
            return m_key < SectionCount ? section(SectionId(m_key)).keyText()
                                        : QString::fromLatin1(m_key == formatKey ? "format" : "version");
        if (m_level == Level::List)
            return rowPath();
        return join(containerPath(), QString::fromLatin1(m_section->fields[std::size_t(m_key)].key));
    }

    // A value that is not the one expected: captured whole (its start only, for the message)
    // before the problem is stated, so the message can show it.
    enum class Pending
    {
        WrongType,
        UnknownKey
    };
    bool beginCapture(Pending pending, const QString &path, Expected expected = Expected::Text)
    {
        m_capturing = true;
        m_captureDepth = 0;
        m_capture.clear();
        m_captureFirst.clear();
        m_pending = pending;
        m_pendingPath = path;
        m_expected = expected;
        return true;
    }
    void captureSeparator()
    {
        if (!m_captureFirst.isEmpty()) {
            if (!m_captureFirst.last() && !m_afterKey)
                m_capture += ',';
            m_captureFirst.last() = false;
        }
        m_afterKey = false;
    }
    void captureAppend(const QByteArray &text)
    {
        if (m_capture.size() < 4 * shownLength)
            m_capture += text;
    }
    bool captureEvent(ValueKind kind, const QByteArray &text, bool opens, bool closes);
    bool finishCapture();

    bool scalar(ValueKind kind, const QByteArray &shown, const bool *boolean = nullptr);
    bool start(ValueKind kind);
    bool text(const char *data, rapidjson::SizeType length);
    bool checkText(const Field &field, const char *data, rapidjson::SizeType length, QString *text);
    bool resolveSite();
    void keepRow();
    QString numberCell(const QString &text);

    ProjectDocument::Numbers m_numbers;
    Settings &m_settings;
    Lists &m_lists;
    const QStringList m_ministries;
    const QStringList m_boilerTypes;
    std::optional<ProjectProblem> m_problem;
    bool m_surrogate = false;
    int m_depth = 0;

    Level m_level = Level::Top;
    const Section *m_section = nullptr;
    int m_key = -1; // the root key or field index whose value comes next
    int m_row = -1;
    std::bitset<versionKey + 1> m_rootSeen;
    std::bitset<maxFieldCount> m_seen; // the keys seen in the current section or row
    std::array<std::optional<QString>, std::max(int(RoomFieldCount), int(BoilerFieldCount))>
        m_rowTexts;              // the row being read
    NumericField m_numberField; // what a room's number cell is made by

    bool m_capturing = false;
    int m_captureDepth = 0;
    QByteArray m_capture;
    QList<bool> m_captureFirst; // per open container: nothing written into it yet
    bool m_afterKey = false;
    Pending m_pending = Pending::WrongType;
    QString m_pendingPath;
    Expected m_expected = Expected::Text;
    ValueKind m_capturedKind = ValueKind::Null;
};

bool Handler::captureEvent(ValueKind kind, const QByteArray &text, bool opens, bool closes)
{
    if (closes) {
        captureAppend(text);
        m_captureFirst.removeLast();
        --m_captureDepth;
    } else {
        captureSeparator();
        if (m_captureDepth == 0 && !opens)
            m_capturedKind = kind;
        captureAppend(text);
        if (opens) {
            if (m_captureDepth == 0)
                m_capturedKind = kind;
            m_captureFirst.append(true);
            ++m_captureDepth;
        }
    }
    return m_captureDepth > 0 ? true : finishCapture();
}

bool Handler::finishCapture()
{
    const QString shown = cut(QString::fromUtf8(m_capture));
    if (m_pending == Pending::UnknownKey) {
        QStringList keys;
        if (m_level == Level::Root) {
            keys = {u"format"_s, u"version"_s};
            for (const Section &s : sections())
                keys.append(s.keyText());
        } else {
            for (const Field &f : m_section->fields)
                keys.append(f.keyText());
        }
        return fail(m_pendingPath, unknownKey(shown, keys));
    }
    return fail(m_pendingPath, wrongType(m_expected, m_capturedKind, shown));
}

bool Handler::start(ValueKind kind)
{
    if (m_capturing)
        return captureEvent(kind, kind == ValueKind::Object ? "{"_ba : "["_ba, true, false);
    const bool object = kind == ValueKind::Object;
    switch (m_level) {
    case Level::Top:
        if (!object)
            return fail({}, projectIsList());
        m_level = Level::Root;
        return true;
    case Level::Root:
        if (m_key >= SectionCount)
            return beginCapture(Pending::WrongType, valuePath(),
                                m_key == formatKey ? Expected::Text : Expected::Number) &&
                   captureEvent(kind, object ? "{"_ba : "["_ba, true, false);
        m_section = &section(SectionId(m_key));
        if (object != !m_section->isList)
            return beginCapture(Pending::WrongType, valuePath(),
                                m_section->isList ? Expected::List : Expected::Object) &&
                   captureEvent(kind, object ? "{"_ba : "["_ba, true, false);
        m_level = object ? Level::Section : Level::List;
        m_seen.reset();
        m_row = -1;
        m_key = -1;
        return true;
    case Level::List:
        ++m_row;
        // A boiler house has a few boilers; a list of millions is refused at the first one too
        // many, before it is kept.
        if (m_section->id == Boilers && m_row >= PlausibleRanges::largestBoilerRows)
            return fail(rowPath(), tooManyBoilers(PlausibleRanges::largestBoilerRows));
        if (!object)
            return beginCapture(Pending::WrongType, rowPath(), Expected::Object) &&
                   captureEvent(kind, "["_ba, true, false);
        m_level = Level::Row;
        m_seen.reset();
        m_key = -1;
        m_rowTexts = {};
        return true;
    case Level::Section:
    case Level::Row:
        break;
    }
    const Field &field = m_section->fields[std::size_t(m_key)];
    const bool isSwitch = field.kind == Kind::Switch;
    return beginCapture(Pending::WrongType, valuePath(), isSwitch ? Expected::Switch : Expected::Text) &&
           captureEvent(kind, object ? "{"_ba : "["_ba, true, false);
}

bool Handler::EndObject(rapidjson::SizeType)
{
    --m_depth;
    if (m_capturing)
        return captureEvent(ValueKind::Object, "}"_ba, false, true);
    switch (m_level) {
    case Level::Root:
        m_level = Level::Top;
        return true;
    case Level::Section:
        m_level = Level::Root;
        if (m_section->id == Site)
            return resolveSite();
        return true;
    case Level::Row:
        m_level = Level::List;
        keepRow();
        return true;
    default:
        return true;
    }
}

bool Handler::EndArray(rapidjson::SizeType)
{
    --m_depth;
    if (m_capturing)
        return captureEvent(ValueKind::List, "]"_ba, false, true);
    m_level = Level::Root;
    return true;
}

bool Handler::Key(const char *text, rapidjson::SizeType length, bool)
{
    if (!soundText(text, length))
        return false;
    if (m_capturing) {
        captureSeparator();
        QByteArray key;
        appendQuoted(key, QString::fromUtf8(text, qsizetype(qMin<std::size_t>(length, 4 * shownLength))));
        captureAppend(key + ':');
        m_afterKey = true;
        return true;
    }
    int index = -1;
    const bool root = m_level == Level::Root;
    if (root) {
        const std::string_view name(text, length);
        if (name == "format")
            index = formatKey;
        else if (name == "version")
            index = versionKey;
        for (const Section &s : sections()) {
            if (name == s.key)
                index = s.id;
        }
    } else {
        index = m_section->indexOf(text, length);
    }
    if (index < 0) {
        // Only the start of a long key is shown: a message names it in a line.
        const QString key = spelled(
            cut(QString::fromUtf8(text, qsizetype(qMin<std::size_t>(length, 4 * (shownLength + 1))))));
        return beginCapture(Pending::UnknownKey, join(containerPath(), key));
    }
    m_key = index;
    if (root ? m_rootSeen.test(std::size_t(index)) : m_seen.test(std::size_t(index)))
        return fail(valuePath(), keyTwice());
    if (root)
        m_rootSeen.set(std::size_t(index));
    else
        m_seen.set(std::size_t(index));
    return true;
}

bool Handler::scalar(ValueKind kind, const QByteArray &shown, const bool *boolean)
{
    if (m_capturing)
        return captureEvent(kind, shown, false, false);
    switch (m_level) {
    case Level::Top:
        return fail({}, projectIsNoObject(kind, QString::fromUtf8(shown)));
    case Level::Root:
        if (m_key == versionKey && kind == ValueKind::Number) {
            bool ok = false;
            if (shown.toDouble(&ok) == ProjectDocument::formatVersion && ok)
                return true;
            return fail(u"version"_s, unsupportedVersion(QString::fromUtf8(shown)));
        }
        return beginCapture(Pending::WrongType, valuePath(),
                            m_key == formatKey                 ? Expected::Text
                            : m_key == versionKey              ? Expected::Number
                            : section(SectionId(m_key)).isList ? Expected::List
                                                               : Expected::Object) &&
               captureEvent(kind, shown, false, false);
    case Level::List:
        ++m_row;
        if (m_section->id == Boilers && m_row >= PlausibleRanges::largestBoilerRows)
            return fail(rowPath(), tooManyBoilers(PlausibleRanges::largestBoilerRows));
        return beginCapture(Pending::WrongType, rowPath(), Expected::Object) &&
               captureEvent(kind, shown, false, false);
    case Level::Section:
    case Level::Row:
        break;
    }
    const Field &field = m_section->fields[std::size_t(m_key)];
    if (field.kind == Kind::Switch && boolean) {
        m_settings.switches[std::size_t(m_key)] = *boolean;
        return true;
    }
    const bool isSwitch = field.kind == Kind::Switch;
    return beginCapture(Pending::WrongType, valuePath(), isSwitch ? Expected::Switch : Expected::Text) &&
           captureEvent(kind, shown, false, false);
}

bool Handler::String(const char *data, rapidjson::SizeType length, bool)
{
    if (!soundText(data, length))
        return false;
    if (m_capturing) {
        QByteArray text;
        appendQuoted(text, QString::fromUtf8(data, qsizetype(qMin<std::size_t>(length, 4 * shownLength))));
        return captureEvent(ValueKind::Text, text, false, false);
    }
    if (m_level == Level::Root && m_key == formatKey) {
        if (std::string_view(data, length) == ProjectDocument::formatName)
            return true;
        const QString shown = cut(quoted(QString::fromUtf8(data, qsizetype(length))));
        return fail({}, notThisFormat(shown));
    }
    if (m_level == Level::Section || m_level == Level::Row) {
        if (m_section->fields[std::size_t(m_key)].kind != Kind::Switch)
            return text(data, length);
    }
    QByteArray shown;
    appendQuoted(shown, QString::fromUtf8(data, qsizetype(qMin<std::size_t>(length, 4 * shownLength))));
    return scalar(ValueKind::Text, shown);
}

// A text for a field: checked by the field's rule, kept where it is needed.
bool Handler::text(const char *data, rapidjson::SizeType length)
{
    const Field &field = m_section->fields[std::size_t(m_key)];
    const std::size_t k = std::size_t(m_key);
    QString text;
    if (!checkText(field, data, length, &text))
        return false;
    if (field.kind == Kind::Text)
        text = QString::fromUtf8(data, qsizetype(length));
    switch (m_section->id) {
    case Requisites:
        if (int(k) == MinistryField)
            m_settings.ministry = int(m_ministries.indexOf(text));
        m_settings.requisites[k] = text;
        break;
    case Site:
        m_settings.site[k] = text;
        break;
    case InitialData:
        m_settings.initialData[k] = text;
        break;
    case Rooms:
    case Boilers:
        m_rowTexts[k] = std::move(text);
        break;
    default:
        break;
    }
    return true;
}

bool Handler::checkText(const Field &field, const char *data, rapidjson::SizeType length, QString *text)
{
    // Where the value stands and how it reads are only worked out for a message.
    const auto path = [this] { return valuePath(); };
    if (length > std::size_t(ProjectDocument::maxTextLength)) {
        const qsizetype characters = characterCount(data, length);
        if (characters > ProjectDocument::maxTextLength)
            return fail(path(), textTooLong(characters));
    }
    // Room names, the bulk of a large project, need no conversion to be checked.
    if (field.kind == Kind::Text)
        return true;
    *text = QString::fromUtf8(data, qsizetype(length));
    const auto shown = [text] { return cut(quoted(*text)); };
    if (field.kind == Kind::Number) {
        // What a numeric field does with the text: only a complete number is taken. An unfinished
        // or empty entry would leave the field without a value or turn it into "0", which is never
        // what a project means.
        switch (NumericField::check(*text)) {
        case NumericInput::Valid:
            return true;
        case NumericInput::Unfinished:
            // The window saves what its fields hold, an unfinished entry too, and must open it again.
            if (m_numbers == ProjectDocument::Numbers::AsTyped)
                return true;
            if (text->isEmpty())
                return fail(path(), emptyNumber());
            return fail(path(), unfinishedNumber(shown()));
        case NumericInput::Invalid:
            break;
        }
        return fail(path(), notANumber(shown()));
    }
    // Choices: the ministry and the boiler types are checked here; the site once its object ends,
    // as each list depends on the pick above it.
    // Files written before the ministry list's spelling was mended name "Здравохранение".
    if (m_section->id == Requisites && *text == u"Здравохранение")
        *text = QStringLiteral("Здравоохранение");
    if (m_section->id == Requisites && !m_ministries.contains(*text))
        return fail(path(), notAMinistry(shown(), m_ministries));
    if (m_section->id == Boilers && !m_boilerTypes.contains(*text))
        return fail(path(), notABoilerType(shown()));
    return true;
}

// The site names are looked up where the lists will stand when they are picked: a missing country
// or region is the one the window selects first.
bool Handler::resolveSite()
{
    const ClimateCatalog &catalog = ClimateCatalog::instance();
    const auto &[country, region, settlement] = m_settings.site;
    const QString site = section(Site).keyText();
    const QStringList countries = catalog.countryNames();
    int countryIndex = 0;
    if (country) {
        countryIndex = int(countries.indexOf(*country));
        if (countryIndex < 0)
            return fail(site + u".country"_s, notACountry(*country, countries));
        m_settings.country = countryIndex;
    }
    const QStringList regions = catalog.regionNames(countryIndex);
    int regionIndex = 0;
    if (region) {
        regionIndex = int(regions.indexOf(*region));
        if (regionIndex < 0)
            return fail(site + u".region"_s,
                        notARegion(*region, countries.value(countryIndex), country.has_value()));
        m_settings.region = regionIndex;
    }
    if (settlement) {
        const QStringList settlements = catalog.settlementNames(countryIndex, regionIndex);
        m_settings.settlement = int(settlements.indexOf(*settlement));
        if (m_settings.settlement < 0)
            return fail(site + u".settlement"_s,
                        notASettlement(*settlement, regions.value(regionIndex), countries.value(countryIndex),
                                       region.has_value()));
    }
    return true;
}

// An empty number in a row is what a row added while its field held an unfinished entry keeps; an
// emptied field would read "0", so the text is typed in the way the empty cell came.
QString typedText(Kind kind, const QString &text, ProjectDocument::Numbers numbers)
{
    if (text.isEmpty() && numbers == ProjectDocument::Numbers::AsTyped && kind == Kind::Number)
        return QStringLiteral("-");
    return text;
}

// The cell a room's number text gives, as the number field above the table gives it: "1e3" is
// "1000", "1,5" is "1.5", an unfinished entry an empty cell.
QString Handler::numberCell(const QString &text)
{
    m_numberField.setText(typedText(Kind::Number, text, m_numbers));
    return m_numberField.value().toText();
}

// A room or boiler, kept as the fields above its table would add it. A room's cells are made now:
// a key the room gives is its text typed into the field; a key it leaves out is what the field
// still holds, the cell of the room before (or, before the first room that gives the key, the
// field's start, filled in once the project is reset). A boiler is kept as given.
void Handler::keepRow()
{
    if (m_section->id == Boilers) {
        quint8 given = 0;
        std::array<QStringView, BoilerFieldCount> cells;
        for (std::size_t k = 0; k < cells.size(); ++k) {
            if (m_rowTexts[k]) {
                given |= quint8(1u << k);
                cells[k] = *m_rowTexts[k];
            }
        }
        m_lists.boilers.appendRow(QList<QStringView>(cells.cbegin(), cells.cend()));
        m_lists.boilerKeys.append(given);
        return;
    }
    TextCells &rooms = m_lists.rooms;
    const qsizetype row = rooms.rowCount();
    std::array<QString, RoomFieldCount> cells;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        std::optional<QString> &text = m_rowTexts[k];
        if (text) {
            if (k == RoomNameField) {
                cells[k] = *text;
            } else {
                cells[k] = numberCell(*text);
                if (!m_numberField.isUnfinished())
                    m_lists.lastCompleteRoomTexts[k] = *text;
            }
            m_lists.lastRoomTexts[k] = std::move(text);
        } else if (m_lists.lastRoomTexts[k]) {
            cells[k] = rooms.cell(row - 1, int(k)).toString();
        } else {
            m_lists.roomsBeforeKey[k] = row + 1;
        }
    }
    rooms.appendRow({cells[RoomNameField], cells[RoomVolumeField], cells[RoomTemperatureField],
                     cells[RoomCharacteristicField]});
}

// Line and column (from 1, the column in characters) of a byte offset.
void positionOf(QByteArrayView json, std::size_t offset, qsizetype *line, qsizetype *column)
{
    offset = qMin(offset, std::size_t(json.size()));
    const QByteArrayView before = json.first(qsizetype(offset));
    *line = before.count('\n') + 1;
    const qsizetype lineStart = before.lastIndexOf('\n') + 1;
    *column = characterCount(before.data() + lineStart, std::size_t(before.size() - lineStart)) + 1;
}

// Where a lone low surrogate escape ("\udc00" with no "\ud800" before it) stands in the text
// before `end` (the end of the text that held it); `end` when none is found.
std::size_t loneSurrogateEscape(QByteArrayView json, std::size_t end)
{
    const auto hexAt = [json](std::size_t at, unsigned *value) {
        bool ok = false;
        *value = QByteArrayView(json.data() + at, 4).toUInt(&ok, 16);
        return ok;
    };
    const auto escapeAt = [&](std::size_t at) {
        std::size_t slashes = 0;
        while (slashes < at + 1 && json[qsizetype(at - slashes)] == '\\')
            ++slashes;
        return slashes % 2 == 1 && json[qsizetype(at + 1)] == 'u';
    };
    end = qMin(end, std::size_t(json.size()));
    for (std::size_t at = end >= 6 ? end - 6 : 0; at + 6 <= end; --at) {
        unsigned value = 0;
        if (escapeAt(at) && hexAt(at + 2, &value) && value >= 0xDC00 && value <= 0xDFFF) {
            unsigned high = 0;
            if (!(at >= 6 && escapeAt(at - 6) && hexAt(at - 4, &high) && high >= 0xD800 && high <= 0xDBFF))
                return at;
        }
        if (at == 0)
            break;
    }
    return end;
}

ProjectProblem syntaxProblem(QByteArrayView json, rapidjson::ParseErrorCode code, std::size_t offset)
{
    qsizetype line = 0;
    qsizetype column = 0;
    positionOf(json, offset, &line, &column);

    // A NUL byte outside a text: no JSON holds one, and where there are only zeros the file is not
    // text at all (a device, a damaged or preallocated file).
    if (offset < std::size_t(json.size()) && json[qsizetype(offset)] == '\0' &&
        code != rapidjson::kParseErrorStringEscapeInvalid &&
        code != rapidjson::kParseErrorStringMissQuotationMark) {
        // Its first block, as far as a reading in blocks sees it.
        const QByteArrayView start = json.first(qMin(json.size(), qsizetype(4096)));
        if (offset == 0 && std::all_of(start.begin(), start.end(), [](char c) { return c == '\0'; }))
            return allNul();
        return nulByte(line, column);
    }

    // A control character the parser met inside a text: JSON wants it escaped.
    if (offset < std::size_t(json.size()) && static_cast<unsigned char>(json[qsizetype(offset)]) < 0x20 &&
        (code == rapidjson::kParseErrorStringEscapeInvalid ||
         code == rapidjson::kParseErrorStringMissQuotationMark))
        return unescapedControl(static_cast<unsigned char>(json[qsizetype(offset)]), line, column);

    Syntax syntax = Syntax::IllegalValue;
    if (offset >= std::size_t(json.size()) && code != rapidjson::kParseErrorStringInvalidEncoding)
        code = rapidjson::kParseErrorUnspecificSyntaxError;
    switch (code) {
    case rapidjson::kParseErrorUnspecificSyntaxError:
        syntax = Syntax::EndsEarly;
        break;
    case rapidjson::kParseErrorDocumentRootNotSingular:
        syntax = Syntax::TextAfterEnd;
        break;
    case rapidjson::kParseErrorObjectMissName:
        syntax = Syntax::KeyExpected;
        break;
    case rapidjson::kParseErrorObjectMissColon:
        syntax = Syntax::ColonExpected;
        break;
    case rapidjson::kParseErrorObjectMissCommaOrCurlyBracket:
        syntax = Syntax::CommaOrBraceExpected;
        break;
    case rapidjson::kParseErrorArrayMissCommaOrSquareBracket:
        syntax = Syntax::CommaOrBracketExpected;
        break;
    case rapidjson::kParseErrorStringUnicodeEscapeInvalidHex:
    case rapidjson::kParseErrorStringUnicodeSurrogateInvalid:
    case rapidjson::kParseErrorStringEscapeInvalid:
        syntax = Syntax::InvalidEscape;
        break;
    case rapidjson::kParseErrorStringMissQuotationMark:
        syntax = Syntax::TextNotClosed;
        break;
    case rapidjson::kParseErrorStringInvalidEncoding:
        syntax = Syntax::InvalidUtf8;
        break;
    case rapidjson::kParseErrorNumberTooBig:
    case rapidjson::kParseErrorNumberMissFraction:
    case rapidjson::kParseErrorNumberMissExponent:
        syntax = Syntax::InvalidNumber;
        break;
    default:
        break;
    }
    return notJson(syntax, line, column);
}

bool atEnd(const rapidjson::MemoryStream &stream)
{
    return stream.src_ == stream.end_;
}

// The bytes of a project file read in blocks from a device that can go back to its start: a large
// file goes through the reader without ever being held whole.
class DeviceStream
{
public:
    using Ch = char;

    explicit DeviceStream(QIODevice &device) : m_device(device), m_next(m_block), m_end(m_block) { fill(); }

    Ch Peek() const { return m_next < m_end ? *m_next : '\0'; }
    Ch Take()
    {
        if (m_next == m_end)
            return '\0';
        const Ch c = *m_next++;
        if (m_next == m_end)
            fill();
        return c;
    }
    std::size_t Tell() const { return m_offset + std::size_t(m_next - m_block); }
    // The reader only reads.
    Ch *PutBegin() { return nullptr; }
    void Put(Ch) {}
    void Flush() {}
    std::size_t PutEnd(Ch *) { return 0; }

    bool failed() const { return m_failed; }
    bool atEnd() const { return m_next == m_end; }
    bool tooLarge() const
    {
        return m_offset + std::size_t(m_end - m_block) > std::size_t(ProjectDocument::maxFileSize);
    }

private:
    static constexpr qint64 blockSize = 64 * 1024;

    // Out of line: the reader's loops stay small.
    [[gnu::noinline]] void fill()
    {
        m_offset += std::size_t(m_end - m_block);
        // A file that grows past the limit while it is read ends there.
        const qint64 got = tooLarge() ? 0 : m_device.read(m_block, blockSize);
        m_failed = m_failed || got < 0;
        m_next = m_block;
        m_end = m_block + std::max<qint64>(got, 0);
    }

    QIODevice &m_device;
    char m_block[blockSize];
    const char *m_next;
    const char *m_end;
    std::size_t m_offset = 0;
    bool m_failed = false;
};

bool atEnd(const DeviceStream &stream)
{
    return stream.atEnd();
}

// Runs one pass over the whole input. `bytes(n)` gives the first n bytes of the input, for the
// place of a syntax error.
//
// The reader takes a NUL byte for the end of its input: a document it accepts must also have used
// up the whole input, or what follows the NUL would go unchecked.
template <typename Stream, typename Bytes>
bool parse(Stream &stream, Handler &handler, ProjectProblem *problem, Bytes bytes)
{
    rapidjson::Reader reader;
    const rapidjson::ParseResult result = reader.Parse<parseFlags>(stream, handler);
    if (result && atEnd(stream))
        return true;
    const std::size_t offset = result ? stream.Tell() : result.Offset();
    if (problem) {
        const auto nulAt = [&bytes](std::size_t at) {
            const auto upTo = bytes(at + 4096);
            return at < std::size_t(upTo.size()) && upTo[qsizetype(at)] == '\0';
        };
        if (result || (!handler.problem() && !handler.metSurrogate() && nulAt(offset))) {
            *problem =
                syntaxProblem(bytes(offset + 4096),
                              result ? rapidjson::kParseErrorDocumentRootNotSingular : result.Code(), offset);
        } else if (handler.metSurrogate()) {
            const std::size_t at = loneSurrogateEscape(bytes(offset), offset);
            *problem = syntaxProblem(bytes(at + 1), rapidjson::kParseErrorStringUnicodeSurrogateInvalid, at);
        } else if (handler.problem())
            *problem = *handler.problem();
        else if (result.Code() == rapidjson::kParseErrorDocumentEmpty)
            *problem = emptyProject();
        else
            *problem = syntaxProblem(bytes(result.Offset() + 1), result.Code(), result.Offset());
    }
    return false;
}

bool parse(QByteArrayView json, Handler &handler, ProjectProblem *problem)
{
    rapidjson::MemoryStream stream(json.data(), std::size_t(json.size()));
    return parse(stream, handler, problem, [json](std::size_t) { return json; });
}

void applySettings(const Settings &settings, Project &project)
{
    const Section &requisites = section(Requisites);
    for (std::size_t k = 0; k < settings.requisites.size(); ++k) {
        if (int(k) != MinistryField && settings.requisites[k])
            static_cast<TextField *>(requisites.fields[k].control(project))->setText(*settings.requisites[k]);
    }
    if (settings.ministry >= 0)
        project.requisites()->ministry()->pick(settings.ministry);

    // The site first: picking a settlement fills the climate fields the initial data may overtype.
    const Section &site = section(Site);
    const int picks[] = {settings.country, settings.region, settings.settlement};
    for (std::size_t k = 0; k < std::size(picks); ++k) {
        if (picks[k] >= 0)
            static_cast<SelectionList *>(site.fields[k].control(project))->pick(picks[k]);
    }
    const Section &initialData = section(InitialData);
    for (std::size_t k = 0; k < settings.initialData.size(); ++k) {
        if (settings.initialData[k])
            static_cast<TextField *>(initialData.fields[k].control(project))
                ->setText(*settings.initialData[k]);
    }
    const Section &switches = section(Switches);
    for (std::size_t k = 0; k < settings.switches.size(); ++k) {
        auto *box = static_cast<CheckBox *>(switches.fields[k].control(project));
        if (settings.switches[k] && box->isChecked() != *settings.switches[k])
            box->click();
    }
}

bool isUtf16(QByteArrayView json)
{
    if (json.size() < 2)
        return false;
    const auto b0 = static_cast<unsigned char>(json[0]);
    const auto b1 = static_cast<unsigned char>(json[1]);
    // Without a byte order mark: every other byte zero, from the first one on. Zeros on both
    // sides are no text at all.
    return (b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF) || ((b0 == 0) != (b1 == 0));
}

// The rooms and boilers into their panels, after the small sections. The rooms are appended all at
// once, their fields left as typing the last room's texts leaves them; the boilers are typed in and
// added one by one, as a user adds them.
void applyLists(Lists &lists, Project &project, ProjectDocument::Numbers numbers)
{
    const Section &rooms = section(Rooms);
    for (std::size_t k = 0; k < lists.roomsBeforeKey.size(); ++k) {
        if (lists.roomsBeforeKey[k] == 0)
            continue;
        const auto *field = static_cast<TextField *>(rooms.fields[k].control(project));
        const QString start = k == RoomNameField ? field->text() : field->value().toText();
        for (qsizetype row = 0; row < lists.roomsBeforeKey[k]; ++row)
            lists.rooms.setCell(row, int(k), start);
    }
    project.rooms()->appendRooms(lists.rooms);
    for (std::size_t k = 0; k < lists.lastRoomTexts.size(); ++k) {
        auto *field = static_cast<TextField *>(rooms.fields[k].control(project));
        const Kind kind = rooms.fields[k].kind;
        if (lists.lastCompleteRoomTexts[k] && lists.lastCompleteRoomTexts[k] != lists.lastRoomTexts[k])
            field->setText(typedText(kind, *lists.lastCompleteRoomTexts[k], numbers));
        if (lists.lastRoomTexts[k])
            field->setText(typedText(kind, *lists.lastRoomTexts[k], numbers));
    }

    // The type of a boiler is picked first: the pick puts its power and efficiency into the
    // fields, which the boiler's own texts then overtype.
    const Section &boilers = section(Boilers);
    GasEquipmentPanel &gasEquipment = *project.gasEquipment();
    for (qsizetype row = 0; row < lists.boilers.rowCount(); ++row) {
        const quint8 given = lists.boilerKeys.at(row);
        for (std::size_t k = 0; k < boilers.fields.size(); ++k) {
            if ((given & (1u << k)) == 0)
                continue;
            const QString text = lists.boilers.cell(row, int(k)).toString();
            if (k == BoilerTypeField)
                gasEquipment.typeList()->pick(int(gasEquipment.typeList()->items().indexOf(text)));
            else
                static_cast<TextField *>(boilers.fields[k].control(project))
                    ->setText(typedText(boilers.fields[k].kind, text, numbers));
        }
        gasEquipment.addBoiler();
    }
}

// What was read, once all of it is sound: the project as a fresh window has it, then everything
// as a user types and picks it.
void apply(const Settings &settings, Lists &lists, Project &project, ProjectDocument::Numbers numbers)
{
    project.reset();
    applySettings(settings, project);
    applyLists(lists, project, numbers);
}

// What tells whether an open regular file changed: a write moves its size or its times.
struct FileState
{
    dev_t device;
    ino_t inode;
    off_t size;
    timespec modified;
    timespec changed;
    nlink_t links;
};

// The state of the regular file open in `device`; none for anything else (a buffer, a pipe).
std::optional<FileState> regularFileState(const QIODevice &device)
{
    const auto *file = qobject_cast<const QFileDevice *>(&device);
    struct stat status;
    if (!file || file->handle() < 0 || ::fstat(file->handle(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return FileState{status.st_dev,  status.st_ino,  status.st_size,
                     status.st_mtim, status.st_ctim, status.st_nlink};
}

// Whether the file is still the one it was. Its change time also moves when it loses a name (a new
// file saved under its name, as editors and sync tools save, or the file deleted): its content
// stays as it was, which its size and modification time then tell.
bool unchanged(const FileState &before, const std::optional<FileState> &after)
{
    const auto same = [](const timespec &a, const timespec &b) {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    };
    return after && after->device == before.device && after->inode == before.inode &&
           after->size == before.size && same(after->modified, before.modified) &&
           (same(after->changed, before.changed) || after->links < before.links);
}

// Reads a device that can go back to its start once, in blocks, so a large file is never held
// whole. A regular file is looked at before its first byte is read and after its last: rewritten
// in place meanwhile, what was read may join the rooms of one version to the figures of another,
// and it is refused.
bool loadStreamed(QIODevice &device, Project &project, ProjectProblem *problem,
                  ProjectDocument::Numbers numbers)
{
    const std::optional<FileState> before = regularFileState(device);
    const auto changed = [&] {
        if (!before || unchanged(*before, regularFileState(device)))
            return false;
        if (problem)
            *problem = changedWhileRead();
        return true;
    };

    const qint64 start = device.pos();
    const QByteArray head = device.peek(3);
    if (isUtf16(head)) {
        if (problem)
            *problem = notUtf8();
        return false;
    }
    // A byte order mark is no part of the JSON; editors on some systems write one.
    const qint64 begin = start + (head.startsWith("\xEF\xBB\xBF") ? 3 : 0);
    if (!device.seek(begin)) {
        if (problem)
            *problem = unreadable(device.errorString());
        return false;
    }

    Settings settings;
    Lists lists;
    Handler handler(settings, lists, numbers);
    DeviceStream stream(device);
    const auto bytes = [&device, begin](std::size_t count) {
        device.seek(begin);
        return device.read(qint64(count));
    };
    ProjectProblem found;
    const bool parsed = parse(stream, handler, &found, bytes);
    if (changed())
        return false;
    // A device that fails or grows too large while it is read is reported as such, not as the
    // syntax error its cut-off end would make.
    if (stream.failed() || stream.tooLarge()) {
        if (problem)
            *problem = stream.failed() ? unreadable(device.errorString()) : tooLarge();
        return false;
    }
    if (!parsed) {
        if (problem)
            *problem = found;
        return false;
    }
    apply(settings, lists, project, numbers);
    return true;
}

} // namespace

namespace ProjectDocument {

bool loadData(QByteArrayView json, Project &project, ProjectProblem *problem, Numbers numbers)
{
    if (json.size() > maxFileSize) {
        if (problem)
            *problem = tooLarge();
        return false;
    }
    if (isUtf16(json)) {
        if (problem)
            *problem = notUtf8();
        return false;
    }
    // A byte order mark is no part of the JSON; editors on some systems write one.
    if (json.startsWith("\xEF\xBB\xBF"))
        json = json.sliced(3);

    // The whole file is checked before anything changes; the rooms are kept meanwhile as the room
    // table keeps them, so a large project is never held as parsed rows beside the table's own.
    Settings settings;
    Lists lists;
    Handler handler(settings, lists, numbers);
    if (!parse(json, handler, problem))
        return false;
    apply(settings, lists, project, numbers);
    return true;
}

bool load(QIODevice &device, Project &project, ProjectProblem *problem, Numbers numbers)
{
    if (!device.isSequential() && device.size() > maxFileSize) {
        if (problem)
            *problem = tooLarge();
        return false;
    }
    if (!device.isSequential())
        return loadStreamed(device, project, problem, numbers);
    // A pipe cannot go back to its start for the place of a syntax fault, so it is held whole, read
    // in blocks up to one byte past the limit: it has no size to check first. The buffer grows by
    // a fixed step, never to twice what came, and a pipe that passes the limit is refused then,
    // whatever memory is left: once memory runs out, the rest is only counted, to tell a pipe too
    // large for any project from one too large for this machine.
    QByteArray json;
    constexpr qint64 block = qint64(1) << 20;
    constexpr qint64 step = qint64(16) << 20;
    qint64 total = 0;
    bool outOfMemory = false;
    char spare[64 * 1024];
    for (;;) {
        const qint64 wanted = qMin(block, maxFileSize + 1 - total);
        if (wanted <= 0)
            break;
        char *into = spare;
        qint64 room = qMin<qint64>(wanted, sizeof spare);
        if (!outOfMemory) {
            try {
                if (json.capacity() < total + wanted)
                    json.reserve(qMin(total + step, maxFileSize + 1));
                json.resize(total + qMin(wanted, json.capacity() - total));
                into = json.data() + total;
                room = json.size() - total;
            } catch (const std::bad_alloc &) {
                outOfMemory = true;
                json = QByteArray();
            }
        }
        const qint64 got = device.read(into, room);
        if (!outOfMemory)
            json.resize(total + std::max<qint64>(got, 0));
        if (got <= 0) {
            if (got == 0 && !device.atEnd() && device.waitForReadyRead(-1))
                continue;
            break;
        }
        total += got;
        // No project holds a NUL byte: what has one is refused from what came so far, rather
        // than after reading a device of zeros up to the limit.
        if (!outOfMemory && QByteArrayView(json).sliced(total - got).contains('\0'))
            break;
    }
    if (total > maxFileSize) {
        if (problem)
            *problem = tooLarge();
        return false;
    }
    if (outOfMemory)
        throw std::bad_alloc();
    return loadData(json, project, problem, numbers);
}

bool load(const QString &path, Project &project, ProjectProblem *problem, Numbers numbers)
{
    // Only a regular file: a named pipe without a writer would block the window for good, and a
    // device could be read without end. The type is known before anything is opened, and checked
    // again on what was opened, which is opened without waiting in case it changed meanwhile.
    const QByteArray name = QFile::encodeName(path);
    const auto cannotOpen = [problem](int error) {
        if (problem)
            *problem = cannotRead(error);
        return false;
    };
    struct stat status;
    if (::stat(name.constData(), &status) != 0)
        return cannotOpen(errno);
    if (!fileKind(status.st_mode, false).isEmpty()) {
        if (problem)
            *problem = notAFile(status.st_mode);
        return false;
    }
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return cannotOpen(errno);
    QFile file;
    if (::fstat(fd, &status) != 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        const int error = errno;
        ::close(fd);
        return cannotOpen(error);
    }
    if (!fileKind(status.st_mode, false).isEmpty()) {
        if (problem)
            *problem = notAFile(status.st_mode);
        return false;
    }
    return load(file, project, problem, numbers);
}

} // namespace ProjectDocument
