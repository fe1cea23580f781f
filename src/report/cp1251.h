#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Code page 1251, the single-byte Cyrillic code page the report document is written in.

// The byte that holds code point `c`, or -1 when the code page has no such character.
int cp1251Byte(char32_t c);

// Appends `c` in code page 1251; a character the code page cannot hold is written as an HTML
// numeric character reference ("&#8364;"), so nothing is lost when the document is read as HTML.
void appendCp1251Html(QByteArray &out, char32_t c);

// Reads code page 1251 bytes back (the one unassigned byte, 0x98, reads as U+FFFD).
QString decodeCp1251(QByteArrayView bytes);
