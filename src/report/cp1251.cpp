/*
 * Converts characters between Unicode and code page 1251 for the report. A 128-entry table gives
 * the character for each byte from 0x80 up. A reverse table, built once from that same table,
 * tells which byte holds a character. appendCp1251Html tries cp1251Byte first, then an HTML name,
 * then a numeric reference. decodeCp1251 reads bytes back through the same forward table, so both
 * directions agree.
 */
#include "cp1251.h"

#include <array>
#include <cstdint>

namespace {

// Bytes 0x80 to 0xFF; 0 marks the unassigned 0x98.
constexpr std::array<char16_t, 128> upperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 0x88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 0x98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // 0xA0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // 0xA8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // 0xB0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // 0xB8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, // 0xC0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, // 0xC8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, // 0xD0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, // 0xD8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, // 0xE0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, // 0xE8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, // 0xF0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, // 0xF8
};

// Every upper-half character lies below U+2200, so one small table answers the reverse lookup.
constexpr char32_t reverseLimit = 0x2200;

// Built on the first call from upperHalf, and the function-local static makes that happen once
// even across threads. Each nonzero entry at index i maps its character back to byte 0x80 + i.
// Every other slot stays 0, a value that 0x80 + i can never take, so 0 can mean "no byte".
const std::array<std::uint8_t, reverseLimit> &reverseTable()
{
    static const auto table = [] {
        std::array<std::uint8_t, reverseLimit> t{};
        for (std::size_t i = 0; i < upperHalf.size(); ++i)
            if (upperHalf[i] != 0)
                t[upperHalf[i]] = std::uint8_t(0x80 + i);
        return t;
    }();
    return table;
}

} // namespace

int cp1251UpperByte(char32_t c)
{
    // A character at or past the table's end is outside the code page. The check comes before the
    // lookup so the array is never indexed out of range.
    if (c >= reverseLimit)
        return -1;
    const std::uint8_t b = reverseTable()[c];
    // A 0 slot means no byte of the upper half holds c, which is reported as -1.
    return b ? int(b) : -1;
}

const char *latin1EntityName(char32_t c)
{
    static constexpr const char *names[96] = {
        "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",
        "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",
        "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12",
        "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil",
        "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde",
        "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",
        "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",
        "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",
        "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
        "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};
    // The index is c − 0xA0, so U+00A0 gives names[0] and U+00FF gives names[95]. The table covers
    // the whole range, but appendCp1251Html asks only after cp1251Byte has found no byte.
    return c >= 0xA0 && c <= 0xFF ? names[c - 0xA0] : nullptr;
}

void appendCp1251Html(QByteArray &out, char32_t c)
{
    // The order matters: a character the code page holds is written as its byte even if it has an
    // HTML name. Only Latin-1 characters without a byte get a name, and anything else gets a
    // number. For example, U+00D7 has no byte, so it becomes "&times;"; U+03A9 has neither, so it
    // becomes "&#937;".
    const int b = cp1251Byte(c);
    if (b >= 0) {
        out.append(char(b));
        return;
    }
    if (const char *name = latin1EntityName(c)) {
        out.append('&');
        out.append(name);
        out.append(';');
        return;
    }
    out.append("&#");
    // The decimal code point, for example 937 for U+03A9.
    out.append(QByteArray::number(quint32(c)));
    out.append(';');
}

QString decodeCp1251(QByteArrayView bytes)
{
    QString out;
    // Each byte yields exactly one QChar, so reserving the byte count avoids regrowth. Each byte
    // is cast to uint8_t first because char may be signed, and bytes from 0x80 up would otherwise
    // index the table with a negative value.
    out.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto b = std::uint8_t(byte);
        if (b < 0x80)
            out.append(QChar(char16_t(b)));
        else if (const char16_t c = upperHalf[b - 0x80])
            out.append(QChar(c));
        else
            out.append(QChar(QChar::ReplacementCharacter));
    }
    return out;
}
