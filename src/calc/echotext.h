#pragma once

#include <QString>
#include <QStringView>

// A text from a project (a name, a key, a value, a file name) as a message quotes it: at most
// echoLength characters, then "…", and every bidirectional embedding, override and isolate it
// opens closed at its end, as the report closes them. A message names a ten-megabyte key in a
// line, and the message's own words after a name read in their own direction whatever the name
// holds; on a terminal, where the whole line is closed once more at its end, as much as in a box.
inline constexpr qsizetype echoLength = 200;

QString echoText(QStringView text);
// The closers the text needs at its end (PDF U+202C, PDI U+2069), innermost first; empty for a
// text that opens none.
QString bidiClosers(QStringView text);
