#include "resultjson.h"

#include <string>

#include "model/calculation.h"
#include "panels/projectfields.h"

#include <QIODevice>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>

using namespace Qt::StringLiterals;

namespace {

// The keys of the result document, as constants: writing it allocates nothing that could fail
// unseen once the first block has gone out.
constexpr std::array<std::string_view, BatchResult::RoomItemCount> roomKeyNames = {
    "name",        "volume",          "temperature", "characteristic",
    "max_heating", "max_ventilation", "avg_heating", "avg_ventilation"};
// The figures' keys, as the model names them, section by section in the tab's order.
template <std::size_t N> constexpr std::array<std::string_view, N> figureKeyNames(std::size_t first)
{
    std::array<std::string_view, N> keys{};
    for (std::size_t k = 0; k < N; ++k)
        keys[k] = figureKeys[first + k].key;
    return keys;
}
constexpr auto maxHourlyKeyNames = figureKeyNames<BatchResult::MaxHourlyItemCount>(0);
constexpr auto averageAnnualKeyNames = figureKeyNames<BatchResult::AverageAnnualItemCount>(BatchResult::MaxHourlyItemCount);
constexpr auto annualKeyNames = figureKeyNames<BatchResult::AnnualItemCount>(
    std::size_t(BatchResult::MaxHourlyItemCount) + std::size_t(BatchResult::AverageAnnualItemCount));
constexpr std::array<std::string_view, BatchResult::HeatBalanceItemCount> heatBalanceKeyNames = {
    "consumers_hourly", "own_needs_hourly", "network_losses_hourly", "produced_hourly",
    "consumers_annual", "own_needs_annual", "network_losses_annual", "produced_annual"};
constexpr std::array<std::string_view, BatchResult::BoilerCheckItemCount> boilerCheckKeyNames = {
    "boilers",     "installed_kw",        "load_kw",       "reserve_kw",
    "reserve_percent", "largest_kw", "with_largest_out_kw", "full_power_gas"};

template <std::size_t N> QStringList listOf(const std::array<std::string_view, N> &names)
{
    QStringList list;
    for (const std::string_view name : names)
        list.append(QString::fromLatin1(name.data(), qsizetype(name.size())));
    return list;
}

// The result document written straight into a block that goes to the device whenever it fills,
// in the layout the batch tool has always printed: members one per line, indented by two spaces,
// empty lists as "[]".
class JsonStream
{
public:
    explicit JsonStream(QIODevice &out) : m_out(out), m_block(new char[BlockSize]) {}

    bool failed() const { return m_failed; }
    QString error() const { return m_out.errorString(); }

    void raw(std::string_view bytes)
    {
        while (!bytes.empty()) {
            const std::size_t n = std::min(bytes.size(), std::size_t(BlockSize));
            std::memcpy(room(qsizetype(n)), bytes.data(), n);
            m_used += qsizetype(n);
            bytes.remove_prefix(n);
        }
    }

    void indent(int depth)
    {
        static constexpr std::string_view spaces = "                ";
        for (std::size_t n = std::size_t(depth) * 2; n > 0; n -= std::min(n, spaces.size()))
            raw(spaces.substr(0, std::min(n, spaces.size())));
    }

    // A text as a JSON string: the escapes as short as JSON allows, everything else as UTF-8
    // (a lone surrogate, which UTF-8 cannot carry, as "?").
    void text(QStringView text)
    {
        raw("\"");
        for (qsizetype from = 0; from < text.size();) {
            qsizetype n = std::min(text.size() - from, Piece);
            // A surrogate pair stays in one piece.
            if (from + n < text.size() && QChar::isHighSurrogate(text[from + n - 1].unicode()))
                --n;
            // Room for the longest form, six bytes for each control character.
            char *const begin = room(n * 6);
            m_used += textPiece(text.sliced(from, n), begin) - begin;
            from += n;
        }
        raw("\"");
    }

    // A key: plain ASCII that needs no escape, written as it is.
    void key(std::string_view name)
    {
        raw("\"");
        raw(name);
        raw("\": ");
    }

    // An object of texts, one member per key; a key without a text gets an empty one.
    template <typename Texts>
    void object(std::span<const std::string_view> keys, const Texts &texts, int depth)
    {
        raw("{\n");
        const std::size_t count = keys.size();
        for (std::size_t k = 0; k < count; ++k) {
            indent(depth + 1);
            key(keys[k]);
            text(k < std::size_t(std::size(texts)) ? QStringView(texts[k]) : QStringView());
            raw(k + 1 < count ? ",\n" : "\n");
        }
        indent(depth);
        raw("}");
    }

    // Room `index` as an object of its items, each formatted straight into the block.
    void room(const BatchResult &result, qsizetype index, int depth)
    {
        raw("{\n");
        for (std::size_t k = 0; k < roomKeyNames.size(); ++k) {
            indent(depth + 1);
            key(roomKeyNames[k]);
            text(result.roomColumn(BatchResult::RoomItem(k)).item(index, m_item));
            raw(k + 1 < roomKeyNames.size() ? ",\n" : "\n");
        }
        indent(depth);
        raw("}");
    }

    // Sends what is left; false when this or any earlier write failed.
    bool finish()
    {
        send();
        return !m_failed;
    }

private:
    static constexpr qsizetype BlockSize = 64 * 1024;
    static constexpr qsizetype Piece = 1024; // characters of a text encoded at a time

    static char *textPiece(QStringView text, char *out)
    {
        static constexpr char hex[] = "0123456789abcdef";
        const char16_t *const end = text.utf16() + text.size();
        for (const char16_t *in = text.utf16(); in != end; ++in) {
            const char16_t u = *in;
            if (u < 0x80) {
                if (u >= 0x20 && u != 0x7F && u != u'"' && u != u'\\') {
                    *out++ = char(u);
                    continue;
                }
                *out++ = '\\';
                switch (u) {
                case u'"':
                case u'\\':
                    *out++ = char(u);
                    break;
                case u'\n':
                    *out++ = 'n';
                    break;
                case u'\r':
                    *out++ = 'r';
                    break;
                case u'\t':
                    *out++ = 't';
                    break;
                default:
                    *out++ = 'u';
                    *out++ = '0';
                    *out++ = '0';
                    *out++ = hex[u >> 4];
                    *out++ = hex[u & 0xf];
                }
                continue;
            }
            // DEL, C1 and the bidirectional controls escaped too: the text stays the same to a
            // JSON reader, and a terminal showing the results is not turned by them.
            if (u <= 0x9F || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069)) {
                *out++ = '\\';
                *out++ = 'u';
                *out++ = hex[(u >> 12) & 0xf];
                *out++ = hex[(u >> 8) & 0xf];
                *out++ = hex[(u >> 4) & 0xf];
                *out++ = hex[u & 0xf];
                continue;
            }
            if (u < 0x800) {
                *out++ = char(0xc0 | (u >> 6));
                *out++ = char(0x80 | (u & 0x3f));
            } else if (QChar::isHighSurrogate(u) && in + 1 != end && QChar::isLowSurrogate(in[1])) {
                const char32_t c = QChar::surrogateToUcs4(u, in[1]);
                ++in;
                *out++ = char(0xf0 | (c >> 18));
                *out++ = char(0x80 | ((c >> 12) & 0x3f));
                *out++ = char(0x80 | ((c >> 6) & 0x3f));
                *out++ = char(0x80 | (c & 0x3f));
            } else if (QChar::isSurrogate(u)) {
                *out++ = '?';
            } else {
                *out++ = char(0xe0 | (u >> 12));
                *out++ = char(0x80 | ((u >> 6) & 0x3f));
                *out++ = char(0x80 | (u & 0x3f));
            }
        }
        return out;
    }

    // Where the next `size` bytes (at most a block) go; the block is sent first when they would
    // not fit.
    char *room(qsizetype size)
    {
        if (BlockSize - m_used < size)
            send();
        return m_block.get() + m_used;
    }

    void send()
    {
        if (!m_failed && m_used > 0 && m_out.write(m_block.get(), m_used) != m_used)
            m_failed = true;
        m_used = 0;
    }

    QIODevice &m_out;
    std::unique_ptr<char[]> m_block;
    qsizetype m_used = 0;
    ItemBuffer m_item;
    bool m_failed = false;
};

} // namespace

QStringList BatchResult::roomKeys()
{
    return listOf(roomKeyNames);
}

QStringList BatchResult::maxHourlyKeys()
{
    return listOf(maxHourlyKeyNames);
}

QStringList BatchResult::averageAnnualKeys()
{
    return listOf(averageAnnualKeyNames);
}

QStringList BatchResult::annualKeys()
{
    return listOf(annualKeyNames);
}

QStringList BatchResult::heatBalanceKeys()
{
    return listOf(heatBalanceKeyNames);
}

QStringList BatchResult::boilerCheckKeys()
{
    return listOf(boilerCheckKeyNames) << QStringLiteral("enough") << QStringLiteral("enough_with_largest_out");
}

const TextColumn &BatchResult::roomColumn(RoomItem item) const
{
    switch (item) {
    case RoomName:
        return rooms.names;
    case RoomVolume:
        return rooms.volumes;
    case RoomTemperature:
        return rooms.temperatures;
    case RoomCharacteristic:
        return rooms.characteristics;
    case RoomMaxHeating:
        return rooms.heatingMax;
    case RoomMaxVentilation:
        return rooms.ventilationMax;
    case RoomAvgHeating:
        return rooms.heatingAverage;
    case RoomAvgVentilation:
    case RoomItemCount:
        break;
    }
    return rooms.ventilationAverage;
}

BatchResult::Room BatchResult::room(qsizetype i) const
{
    Room line;
    for (int k = 0; k < RoomItemCount; ++k)
        line[std::size_t(k)] = roomColumn(RoomItem(k)).value(i);
    return line;
}

bool BatchResult::writeJson(QIODevice &out, QString *error) const
{
    JsonStream json(out);
    json.raw("{\n");
    json.indent(1);
    const ProjectFields::Section &initialDataSection = ProjectFields::section(ProjectFields::InitialData);
    json.key(initialDataSection.key);
    std::array<std::string_view, 32> initialDataKeys;
    const std::size_t initialDataCount = std::min(initialDataSection.fields.size(), initialDataKeys.size());
    for (std::size_t k = 0; k < initialDataCount; ++k)
        initialDataKeys[k] = initialDataSection.fields[k].key;
    json.object(std::span<const std::string_view>(initialDataKeys.data(), initialDataCount), initialData, 1);
    json.raw(",\n  \"rooms\": ");
    const qsizetype roomTotal = roomCount();
    if (roomTotal == 0) {
        json.raw("[]");
    } else {
        json.raw("[\n");
        for (qsizetype r = 0; r < roomTotal && !json.failed(); ++r) {
            json.indent(2);
            json.room(*this, r, 2);
            json.raw(r + 1 < roomTotal ? ",\n" : "\n");
        }
        json.raw("  ]");
    }
    const auto section = [&](Figure first) {
        json.raw(",\n  ");
        json.key(figureKeys[std::size_t(first)].section);
    };
    section(Figure::HeatingMax);
    json.object(maxHourlyKeyNames, maxHourly, 1);
    section(Figure::HeatingAverage);
    json.object(averageAnnualKeyNames, averageAnnual, 1);
    section(Figure::AnnualHeat);
    json.object(annualKeyNames, annual, 1);
    json.raw(",\n  \"heat_balance\": ");
    json.object(heatBalanceKeyNames, heatBalance, 1);
    json.raw(",\n  \"boiler_check\": {\n");
    for (std::size_t k = 0; k < boilerCheckKeyNames.size(); ++k) {
        json.indent(2);
        json.key(boilerCheckKeyNames[k]);
        json.text(boilerCheck[k]);
        json.raw(",\n");
    }
    json.raw("    \"enough\": ");
    json.raw(boilersEnough ? "true" : "false");
    json.raw(",\n    \"enough_with_largest_out\": ");
    json.raw(boilersEnoughWithLargestOut ? "true" : "false");
    json.raw("\n  }");
    json.raw(",\n  \"errors\": ");
    if (errors.isEmpty()) {
        json.raw("[]");
    } else {
        json.raw("[\n");
        // One object a line: a room's failure by its index in "rooms" and its name, a field's by
        // its key, and the line the window shows.
        for (qsizetype e = 0; e < errors.size(); ++e) {
            const CalculationError &error = errors[e];
            json.indent(2);
            json.raw("{");
            if (error.room >= 0) {
                json.raw("\"room\": ");
                json.raw(std::to_string(error.room));
                json.raw(", \"name\": ");
                json.text(error.roomName);
                json.raw(", ");
            } else if (const QString field = error.field(); !field.isEmpty()) {
                json.raw("\"field\": ");
                json.text(field);
                json.raw(", ");
            }
            json.raw("\"message\": ");
            json.text(error.text());
            json.raw(e + 1 < errors.size() ? "},\n" : "}\n");
        }
        json.raw("  ]");
    }
    json.raw("\n}\n");
    if (json.finish())
        return true;
    if (error)
        *error = json.error();
    return false;
}
