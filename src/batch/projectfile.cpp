/*
 * Reads a project from JSON into a ProjectFile, checks it, and writes it back as OrderedJson. The
 * key tables give each section's keys and the captions of their fields, indexed by the section's
 * enum. A Reader holds the caller's error pointer and stops at the first fault. read parses the
 * text, rejects unknown section names, fills each present section through texts, switches or rows,
 * then runs resolveChoices so that names not found in the catalogues also fail the read. toJson
 * writes only the keys that are set, in the tables' order.
 */
#include "projectfile.h"

#include "orderedjson.h"

#include "catalog/boilercatalog.h"
#include "catalog/climatecatalog.h"
#include "panels/fields.h"
#include "panels/requisitespanel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

using namespace Qt::StringLiterals;

namespace {

// Row k of each table belongs to the enum value k of its section, so the table order is the order
// of the keys in the file and in the enums.
struct KeyCaption
{
    // UTF-16 so keysOf can build the QString without decoding.
    const char16_t *key;
    const char *caption;
};

// The initial-data keys with the group and caption of their field on the tab.
const KeyCaption initialDataTable[ProjectFile::InitialDataKeyCount] = {
    {u"design_temp_heating", "Для проектирования системы отопления, оС"},
    {u"design_temp_ventilation", "Для проектирования системы вентиляции, оС"},
    {u"correction_a", "Поправочный коэффициент а"},
    {u"specific_heating_characteristic", "Удельная тепловая характеристика, ккал/м3ч.оС"},
    {u"heating_days", "Продолжительность, суток"},
    {u"heating_mean_temp", "Ср. темп. отопительного периода, оС"},
    {u"coldest_month_temp", "Ср. темп. наиболее холодного месяца, оС"},
    {u"boiler_efficiency", "КПД котла, %"},
    {u"own_needs", "Собственные нужды котельной, %"},
    {u"hw_hours_per_day", "Режим работы, часа"},
    {u"hw_days_heating", "Продолжительность работы ГВС в отопительный период, суток"},
    {u"hw_days_summer", "Продолжительность работы ГВС в летний период, суток"},
    {u"cold_water_temp_heating", "Температура водопроводной воды в отопительный период, оС"},
    {u"cold_water_temp_summer", "Температура водопроводной воды в летний период, оС"},
    {u"hw_seasonal_coefficient", "Коэффициент изменения расхода горячей воды в зависимости от периода года"},
    {u"hw_pipe_coefficient", "Коэффициент учитывающий теплоотдачу в помещении от труб ГВС"},
    {u"hw_daily_norm", "Норма расхода на горячее водоснабжение в сутки, лит/сут"},
    {u"hw_hourly_norm", "Норма расхода на горячее водоснабжение в час"},
    {u"people", "Количество людей, человек"},
    {u"vent_characteristic", "Удельная тепловая характеристика, ккал/м3ч.оС"},
    {u"vent_hours_per_day", "Время работы в сутках, часов"},
    {u"vent_days_off", "Сумма выходных и праздничных дней, приходящихся на отопительный период, суток"},
};

// The groups of the initial-data tab, with the first key of each.
const struct
{
    // A group covers the keys from firstKey up to the next row's firstKey; rows must stay in
    // ascending order, because initialDataGroup keeps the last row whose firstKey does not exceed
    // the key.
    int firstKey;
    const char *caption;
} initialDataGroups[] = {
    {ProjectFile::DesignTempHeating, "2. Расчетные температуры воздуха"},
    {ProjectFile::HeatingDays, "3. Отопительный период"},
    {ProjectFile::HwHoursPerDay, "4. Исходные данные для расчета ГВС"},
    {ProjectFile::VentCharacteristic, "5. Исходные данные для расчета вентиляции"},
};

const KeyCaption switchTable[ProjectFile::SwitchKeyCount] = {
    {u"heating", "Отопление"},
    {u"hot_water", "Горячее водоснабжение"},
    {u"ventilation", "Вентиляция"},
};

const KeyCaption roomTable[ProjectFile::RoomKeyCount] = {
    {u"name", "Наименование помещения"},
    {u"volume", "Объем помещения, М3"},
    {u"temperature", "Нормируемая температура в помещении, оС"},
    {u"characteristic", "Удельная тепловая характеристика"},
};

const KeyCaption boilerTable[ProjectFile::BoilerKeyCount] = {
    {u"type", "Тип котла"},
    {u"power", "Мощность, кВт"},
    {u"efficiency", "КПД, %"},
    {u"count", "Количество, шт."},
};

// Keeps the table order, so keys[k] is the key of enum value k; texts and switches index the
// output arrays by that same k.
template <std::size_t N> QStringList keysOf(const KeyCaption (&table)[N])
{
    QStringList keys;
    for (const KeyCaption &row : table)
        keys.append(QString::fromUtf16(row.key));
    return keys;
}

template <std::size_t N> QString captionOf(const KeyCaption (&table)[N], int key)
{
    // A key outside the table, such as -1 or N, gives an empty caption instead of reading past the
    // array.
    return key >= 0 && std::size_t(key) < N ? QString::fromUtf8(table[key].caption) : QString();
}

// A value as the messages show it: texts in quotes, anything else as compact JSON, cut short.
QString shown(const QJsonValue &value)
{
    QString text;
    if (value.isString()) {
        text = QString::fromUtf8(OrderedJson::quoted(value.toString()));
    } else if (value.isArray()) {
        text = QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    } else if (value.isObject()) {
        text = QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    } else {
        // Scalars: wrap in an array to let QJsonDocument spell them, then unwrap.
        text = QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
        // A scalar comes out as "[true]" or "[12.5]"; dropping the first and last character leaves
        // "true" or "12.5".
        text = text.mid(1, text.size() - 2);
    }
    constexpr qsizetype limit = 80;
    // A text longer than 80 characters keeps its first 80 and gains an ellipsis, so a message
    // shows at most 81.
    if (text.size() > limit)
        text = text.left(limit) + u"…"_s;
    return text;
}

QString quotedText(const QString &text)
{
    return QString::fromUtf8(OrderedJson::quoted(text));
}

// The word fills "got …" in wrongType; Undefined, which value() returns for a missing key, falls
// through to "nothing".
QString kindOf(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return QStringLiteral("a boolean");
    case QJsonValue::Double:
        return QStringLiteral("a number");
    case QJsonValue::String:
        return QStringLiteral("a text");
    case QJsonValue::Array:
        return QStringLiteral("a list");
    case QJsonValue::Object:
        return QStringLiteral("an object");
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("nothing");
}

// Reads the sections one after the other and stops at the first fault, keeping its message.
class Reader
{
public:
    // m_error may be null; then fail only reports false and no message is kept.
    explicit Reader(QString *error) : m_error(error) {}

    // Always returns false, so a check can end with "return fail(…)". An empty key gives the bare
    // problem; otherwise the message reads as "site.country: …".
    bool fail(const QString &key, const QString &problem)
    {
        if (m_error)
            *m_error = key.isEmpty() ? problem : key + u": "_s + problem;
        return false;
    }

    bool wrongType(const QString &key, const QJsonValue &value, const QString &expected)
    {
        QString problem = u"expected "_s + expected + u", got "_s + kindOf(value) + u' ' + shown(value);
        // A number typed where a text belongs gets a hint: 5 gives "expected a text, got a number
        // 5 (write it in quotes, as typed: "5")".
        if (value.isDouble() && expected.startsWith(u"a text"_s))
            problem += u" (write it in quotes, as typed: "_s + quotedText(shown(value)) + u')';
        return fail(key, problem);
    }

    // Every member of `object` must be one of `keys`.
    bool knownKeys(const QString &path, const QJsonObject &object, const QStringList &keys)
    {
        // Stops at the first member, in the object's iteration order, whose key is not in the
        // list, and names every allowed key in the message.
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (!keys.contains(it.key()))
                return fail(join(path, spelled(it.key())), u"unknown key (value "_s + shown(it.value()) +
                                                               u"); the keys here are: "_s +
                                                               keys.join(u", "_s));
        }
        return true;
    }

    bool object(const QString &path, const QJsonValue &value, QJsonObject *out)
    {
        if (!value.isObject())
            return wrongType(path, value, QStringLiteral("an object"));
        *out = value.toObject();
        return true;
    }

    // A section of texts, one per key; numeric keys must hold a text a numeric field takes.
    template <std::size_t N>
    bool texts(const QString &path, const QJsonValue &value, const QStringList &keys,
               std::array<ProjectFile::Text, N> &out, bool (*numeric)(int))
    {
        QJsonObject object;
        // The section must be an object whose keys all come from the list before any value is
        // read.
        if (!this->object(path, value, &object) || !knownKeys(path, object, keys))
            return false;
        for (std::size_t k = 0; k < N; ++k) {
            const QString key = keys[qsizetype(k)];
            // A missing key leaves out[k] empty (nullopt), which later means "leave the field as
            // it is".
            if (!object.contains(key))
                continue;
            const QString keyPath = join(path, key);
            const QJsonValue item = object.value(key);
            if (!item.isString())
                return wrongType(keyPath, item, QStringLiteral("a text"));
            const QString text = item.toString();
            // numeric receives the key's index, so a predicate such as isNumericRoomKey can tell
            // the name column from the figures.
            if (numeric(int(k)) && !number(keyPath, text))
                return false;
            out[k] = text;
        }
        return true;
    }

    // What a numeric field does with the text: only a complete number is taken. An unfinished or
    // empty entry would leave the field without a value or turn it into "0", which is never what
    // a project means.
    bool number(const QString &key, const QString &text)
    {
        // NumericField::check decides the way the numeric field would; only Valid is accepted, and
        // an empty text gets its own message suggesting "0".
        switch (NumericField::check(text)) {
        case NumericInput::Valid:
            return true;
        case NumericInput::Unfinished:
            if (text.isEmpty())
                return fail(key, QStringLiteral("\"\" is empty; the field needs a number (\"0\" for zero)"));
            return fail(key, quotedText(text) + u" is an unfinished number"_s);
        case NumericInput::Invalid:
            break;
        }
        return fail(key, quotedText(text) + u" is not a number the field accepts"_s);
    }

    bool switches(const QString &path, const QJsonValue &value, ProjectFile &project)
    {
        QJsonObject object;
        const QStringList &keys = ProjectFile::switchKeys();
        if (!this->object(path, value, &object) || !knownKeys(path, object, keys))
            return false;
        // Walks the keys in enum order, so switches[k] is the switch of switchKeys()[k]; a missing
        // key leaves that switch empty.
        for (int k = 0; k < ProjectFile::SwitchKeyCount; ++k) {
            if (!object.contains(keys[k]))
                continue;
            const QJsonValue item = object.value(keys[k]);
            // Only JSON true or false is taken; the text "true" or the number 1 fails here.
            if (!item.isBool())
                return wrongType(join(path, keys[k]), item, QStringLiteral("true or false"));
            project.switches[std::size_t(k)] = item.toBool();
        }
        return true;
    }

    template <std::size_t N>
    bool rows(const QString &path, const QJsonValue &value, const QStringList &keys,
              QList<std::array<ProjectFile::Text, N>> &out, bool (*numeric)(int))
    {
        // The section must be a list even when it is empty; each item is checked as an object of
        // texts.
        if (!value.isArray())
            return wrongType(path, value, QStringLiteral("a list"));
        const QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size(); ++i) {
            std::array<ProjectFile::Text, N> row;
            // The path carries the row index, so a bad value is reported as, say,
            // "rooms[2].volume".
            if (!texts(path + u'[' + QString::number(i) + u']', array.at(i), keys, row, numeric))
                return false;
            out.append(row);
        }
        return true;
    }

    // An unknown key as its path shows it: as written, or in quotes where it could not be seen or
    // would break the message's line (empty, control characters, quotes, backslashes).
    static QString spelled(const QString &key)
    {
        // When quoting adds more than the two quotes, something in the key was escaped, and the
        // quoted form is shown; an empty key is always quoted so the path still shows it.
        const QString quoted = quotedText(key);
        return key.isEmpty() || quoted.size() != key.size() + 2 ? quoted : key;
    }

    static QString join(const QString &path, const QString &key)
    {
        // A top-level check passes an empty path, and the key stands alone: "site" rather than
        // ".site".
        return path.isEmpty() ? key : path + u'.' + key;
    }

private:
    QString *m_error;
};

// Predicate for initial_data, where every key goes into a numeric field.
bool alwaysNumeric(int)
{
    return true;
}

// Predicate for requisites and site, which are plain texts.
bool neverNumeric(int)
{
    return false;
}

// Line and column (from 1) of a byte offset, for the parser's message.
QString positionOf(const QByteArray &json, qsizetype offset)
{
    // The parser's offset is clamped into the document before it is used.
    offset = qBound(qsizetype(0), offset, json.size());
    const QByteArray before = json.left(offset);
    const qsizetype line = before.count('\n') + 1;
    const qsizetype lineStart = before.lastIndexOf('\n') + 1;
    // The column counts decoded characters, not bytes, so a Cyrillic letter, two bytes in UTF-8,
    // counts as one column.
    const qsizetype column = QString::fromUtf8(before.mid(lineStart)).size() + 1;
    return u"line "_s + QString::number(line) + u", column "_s + QString::number(column);
}

QString listed(const QStringList &names)
{
    QStringList quoted;
    for (const QString &name : names)
        quoted.append(quotedText(name));
    return quoted.join(u", "_s);
}

} // namespace

// The order must match RequisiteKey, since texts stores requisite k at requisites[k].
const QStringList &ProjectFile::requisiteKeys()
{
    static const QStringList keys = {
        QStringLiteral("customer_name"),
        QStringLiteral("customer_address"),
        QStringLiteral("contractor_name"),
        QStringLiteral("contractor_address"),
        QStringLiteral("director"),
        QStringLiteral("chief_engineer"),
        QStringLiteral("city"),
        QStringLiteral("ministry"),
        QStringLiteral("readiness"),
        QStringLiteral("basis_document"),
        QStringLiteral("fuel"),
        QStringLiteral("consumption_start_year"),
        QStringLiteral("design_capacity_year"),
    };
    return keys;
}

const QStringList &ProjectFile::siteKeys()
{
    // Same order as SiteKey: country, region, settlement.
    static const QStringList keys = {QStringLiteral("country"), QStringLiteral("region"),
                                     QStringLiteral("settlement")};
    return keys;
}

const QStringList &ProjectFile::initialDataKeys()
{
    // Built once, on the first call, from the table; the other key lists work the same way.
    static const QStringList keys = keysOf(initialDataTable);
    return keys;
}

const QStringList &ProjectFile::switchKeys()
{
    static const QStringList keys = keysOf(switchTable);
    return keys;
}

const QStringList &ProjectFile::roomKeys()
{
    static const QStringList keys = keysOf(roomTable);
    return keys;
}

const QStringList &ProjectFile::boilerKeys()
{
    static const QStringList keys = keysOf(boilerTable);
    return keys;
}

QString ProjectFile::requisiteCaption(int key)
{
    // Requisite captions come from the panel, not from a table in this file.
    return RequisitesPanel::caption(key);
}

QString ProjectFile::initialDataCaption(int key)
{
    return captionOf(initialDataTable, key);
}

QString ProjectFile::initialDataGroup(int key)
{
    // For example HwDaysHeating (10) passes HeatingDays (4) and HwHoursPerDay (9) but not
    // VentCharacteristic (19), so it falls in group 4.
    QString group;
    for (const auto &g : initialDataGroups) {
        if (key >= g.firstKey)
            group = QString::fromUtf8(g.caption);
    }
    // Keys outside the enum get no group, even though the loop may have matched one.
    return key >= 0 && key < InitialDataKeyCount ? group : QString();
}

QString ProjectFile::switchCaption(int key)
{
    return captionOf(switchTable, key);
}

QString ProjectFile::roomCaption(int key)
{
    return captionOf(roomTable, key);
}

QString ProjectFile::boilerCaption(int key)
{
    return captionOf(boilerTable, key);
}

std::optional<ProjectFile> ProjectFile::read(const QByteArray &json, QString *error)
{
    Reader reader(error);
    // Whitespace alone gets a clearer message than the parser's error would.
    if (json.trimmed().isEmpty()) {
        reader.fail({}, u"the project is empty; it must be a JSON object { ... }"_s);
        return std::nullopt;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // The parser's message is given the line and column of its offset.
    if (parseError.error != QJsonParseError::NoError) {
        reader.fail({}, u"not a JSON document: "_s + parseError.errorString() + u" at "_s +
                            positionOf(json, parseError.offset));
        return std::nullopt;
    }
    // Valid JSON that is not an object is rejected, naming a list when the top level is an array.
    if (!document.isObject()) {
        reader.fail({}, u"the project must be a JSON object { ... }, got "_s +
                            (document.isArray() ? QStringLiteral("a list") : QStringLiteral("nothing")));
        return std::nullopt;
    }
    const QJsonObject root = document.object();
    const QStringList sections = {requisitesSection(), siteSection(),  initialDataSection(),
                                  switchesSection(),   roomsSection(), boilersSection()};
    // Unknown section names stop the read before any section is parsed.
    if (!reader.knownKeys({}, root, sections))
        return std::nullopt;

    ProjectFile project;
    // A missing section is skipped, so its fields stay as the window has them.
    const auto has = [&](const QString &section) { return root.contains(section); };
    // The sections are checked in tab order, and the first fault ends the read.
    if (has(requisitesSection()) && !reader.texts(requisitesSection(), root.value(requisitesSection()),
                                                  requisiteKeys(), project.requisites, neverNumeric))
        return std::nullopt;
    if (has(siteSection()) &&
        !reader.texts(siteSection(), root.value(siteSection()), siteKeys(), project.site, neverNumeric))
        return std::nullopt;
    if (has(initialDataSection()) && !reader.texts(initialDataSection(), root.value(initialDataSection()),
                                                   initialDataKeys(), project.initialData, alwaysNumeric))
        return std::nullopt;
    if (has(switchesSection()) && !reader.switches(switchesSection(), root.value(switchesSection()), project))
        return std::nullopt;
    if (has(roomsSection()) &&
        !reader.rows(roomsSection(), root.value(roomsSection()), roomKeys(), project.rooms, isNumericRoomKey))
        return std::nullopt;
    if (has(boilersSection()) && !reader.rows(boilersSection(), root.value(boilersSection()), boilerKeys(),
                                              project.boilers, isNumericBoilerKey))
        return std::nullopt;

    // Run here only so that unknown names fail the read; the positions are discarded, and a caller
    // needing them calls resolveChoices again.
    ProjectChoices choices;
    if (!resolveChoices(project, &choices, error))
        return std::nullopt;
    return project;
}

// Checks the ministry, then the site, then the boiler types, and stops at the first unknown name;
// on failure, choices may already hold the positions found before it.
bool resolveChoices(const ProjectFile &project, ProjectChoices *choices, QString *error)
{
    Reader reader(error);
    const auto key = [](const QString &section, const QString &name) { return section + u'.' + name; };

    const auto &ministry = project.requisites[ProjectFile::Ministry];
    if (ministry) {
        const QStringList names = RequisitesPanel::ministryNames();
        // indexOf returns -1 for a name not in the list, which the next line reports.
        choices->ministry = int(names.indexOf(*ministry));
        if (choices->ministry < 0)
            return reader.fail(key(ProjectFile::requisitesSection(), QStringLiteral("ministry")),
                               quotedText(*ministry) + u" is not in the ministry list ("_s + listed(names) +
                                   u')');
    }

    // The lists stand at their first entries after the start; picking a country or a region
    // selects the first entry of the lists below it again.
    const ClimateCatalog &catalog = ClimateCatalog::instance();
    const QString site = ProjectFile::siteSection();
    const auto &[country, region, settlement] = project.site;
    const QStringList countries = catalog.countryNames();
    // Without a country, regions are looked up under the first country, the one the window selects
    // first.
    int countryIndex = 0;
    if (country) {
        countryIndex = int(countries.indexOf(*country));
        if (countryIndex < 0)
            return reader.fail(key(site, QStringLiteral("country")),
                               quotedText(*country) + u" is not a country of the catalogue ("_s +
                                   listed(countries) + u')');
        // Set only when the country is given; otherwise the field keeps the value it came in with,
        // -1 for a fresh ProjectChoices.
        choices->country = countryIndex;
    }
    const QStringList regions = catalog.regionNames(countryIndex);
    int regionIndex = 0;
    if (region) {
        regionIndex = int(regions.indexOf(*region));
        // When site.country is missing, the message says so, since the region was looked up under
        // the first country.
        if (regionIndex < 0)
            return reader.fail(key(site, QStringLiteral("region")),
                               quotedText(*region) + u" is not a region of "_s +
                                   quotedText(countries.value(countryIndex)) +
                                   (country ? QString() : QStringLiteral(" (site.country is not given)")));
        choices->region = regionIndex;
    }
    if (settlement) {
        // Looked up under the chosen or first country and the chosen or first region, where the
        // settlement list will stand.
        const QStringList settlements = catalog.settlementNames(countryIndex, regionIndex);
        choices->settlement = int(settlements.indexOf(*settlement));
        if (choices->settlement < 0)
            return reader.fail(key(site, QStringLiteral("settlement")),
                               quotedText(*settlement) + u" is not a settlement of "_s +
                                   quotedText(regions.value(regionIndex)) + u" ("_s +
                                   countries.value(countryIndex) + u')' +
                                   (region ? QString() : QStringLiteral("; site.region is not given")));
    }

    const QStringList types = BoilerCatalog::typeNames();
    // Rebuilt from empty so that boilerTypes[i] belongs to boilers[i]; a row without a type gets
    // -1.
    choices->boilerTypes.clear();
    for (qsizetype i = 0; i < project.boilers.size(); ++i) {
        const auto &type = project.boilers[i][ProjectFile::BoilerType];
        int index = -1;
        if (type) {
            index = int(types.indexOf(*type));
            if (index < 0)
                return reader.fail(ProjectFile::boilersSection() + u'[' + QString::number(i) + u"].type"_s,
                                   quotedText(*type) + u" is not a boiler type of the catalogue"_s);
        }
        choices->boilerTypes.append(index);
    }
    return true;
}

OrderedJson ProjectFile::toJson() const
{
    // Generic so the same lambda serves the fixed sections and each row; only keys that hold a
    // text are written.
    const auto textSection = [](const auto &texts, const QStringList &keys) {
        OrderedJson section = OrderedJson::object();
        for (std::size_t k = 0; k < texts.size(); ++k) {
            if (texts[k])
                section.add(keys[qsizetype(k)], OrderedJson::text(*texts[k]));
        }
        return section;
    };
    const auto rowSection = [&](const auto &rows, const QStringList &keys) {
        OrderedJson section = OrderedJson::array();
        for (const auto &row : rows)
            section.append(textSection(row, keys));
        return section;
    };
    OrderedJson switchSection = OrderedJson::object();
    // Only switches that are set are written, true or false as stored.
    for (int k = 0; k < SwitchKeyCount; ++k) {
        if (switches[std::size_t(k)])
            switchSection.add(switchKeys()[k], OrderedJson::boolean(*switches[std::size_t(k)]));
    }
    // All six sections are always written, as empty objects or lists when nothing is set, in tab
    // order.
    OrderedJson json = OrderedJson::object();
    json.add(requisitesSection(), textSection(requisites, requisiteKeys()));
    json.add(siteSection(), textSection(site, siteKeys()));
    json.add(initialDataSection(), textSection(initialData, initialDataKeys()));
    json.add(switchesSection(), std::move(switchSection));
    json.add(roomsSection(), rowSection(rooms, roomKeys()));
    json.add(boilersSection(), rowSection(boilers, boilerKeys()));
    return json;
}
