#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Code page 1251, the single-byte Cyrillic code page the report document is written in.

// The rest of the code page, beyond ASCII and А..я; -1 for a character it cannot hold.
int cp1251UpperByte(char32_t c);

// The byte that holds code point `c`, or -1 when the code page has no such character.
inline int cp1251Byte(char32_t c)
{
    if (c < 0x80)
        return int(c);
    if (c >= 0x0410 && c <= 0x044F) // А..я, the bulk of any Russian text
        return int(c - 0x0410 + 0xC0);
    return cp1251UpperByte(c);
}

// Appends `c` in code page 1251; a character the code page cannot hold is written as an HTML
// numeric character reference ("&#937;" for Ω), so nothing is lost when the document is read as HTML.
void appendCp1251Html(QByteArray &out, char32_t c);

// Reads code page 1251 bytes back (the one unassigned byte, 0x98, reads as U+FFFD).
QString decodeCp1251(QByteArrayView bytes);

// The HTML name of a Latin-1 character (U+00A0 to U+00FF) that code page 1251 lacks, such as
// "times" for "×"; null for any other character. Word processors read a numeric reference below
// 256 in a code-page-1251 document as a byte of that code page ("&#215;" as "Ч"), so such
// characters are written by name.
const char *latin1EntityName(char32_t c);
