#pragma once

#include "panels/projectdocument.h"

#include <QString>
#include <QStringList>
#include <QStringView>

// The project reader's messages: the reader decides what is wrong and where, these functions say
// it. Each sentence is written once, in Russian, and its English is its translation
// (resources/translations/heatfuel_en.ts).
namespace ProjectMessages {

// The longest piece of a value a message shows.
inline constexpr qsizetype shownLength = 80;

// A text as a JSON literal, the way the writer spells it, cut short as echoText() cuts it.
QString quoted(QStringView text);
// The start of a text, with "…" where it goes on; its bidirectional controls closed at its end.
QString cut(QString text);
// Texts quoted and joined by commas.
QString listed(const QStringList &names);
// A key as a message shows it: as written, or in quotes where it could not be seen or would break
// the message's line (empty, control characters, quotes, backslashes).
QString spelled(const QString &key);

// The message for the value at `path` (a key path such as "rooms[3].volume"; none for the project
// as a whole).
ProjectProblem at(const QString &path, const ProjectProblem &problem);

// What a value is, for "expected ..., got ...".
enum class ValueKind
{
    Null,
    Boolean,
    Number,
    Text,
    List,
    Object
};
// What a place takes.
enum class Expected
{
    Text,
    Number,
    List,
    Object,
    Switch // true or false
};

// Structure.
ProjectProblem tooDeep(int limit);
ProjectProblem unknownKey(const QString &shown, const QStringList &keys);
ProjectProblem wrongType(Expected expected, ValueKind got, const QString &shown);
ProjectProblem projectIsList();
ProjectProblem projectIsNoObject(ValueKind got, const QString &shown);
ProjectProblem unsupportedVersion(const QString &shown);
ProjectProblem notThisFormat(const QString &shown);
ProjectProblem keyTwice();
ProjectProblem tooManyBoilers(int limit);
ProjectProblem emptyProject();

// Texts of the fields.
ProjectProblem textTooLong(qsizetype characters);
ProjectProblem emptyNumber();
ProjectProblem unfinishedNumber(const QString &shown);
ProjectProblem notANumber(const QString &shown);
ProjectProblem notAMinistry(const QString &shown, const QStringList &ministries);
ProjectProblem notABoilerType(const QString &shown);
ProjectProblem notACountry(const QString &country, const QStringList &countries);
ProjectProblem notARegion(const QString &region, const QString &country, bool countryGiven);
ProjectProblem notASettlement(const QString &settlement, const QString &region, const QString &country,
                              bool regionGiven);

// Syntax, at a line and column (from 1, the column in characters).
ProjectProblem allNul();
ProjectProblem nulByte(qsizetype line, qsizetype column);
ProjectProblem unescapedControl(unsigned char character, qsizetype line, qsizetype column);
// The parser's own complaints, by what it reports.
enum class Syntax
{
    IllegalValue,
    EndsEarly,
    TextAfterEnd,
    KeyExpected,
    ColonExpected,
    CommaOrBraceExpected,
    CommaOrBracketExpected,
    InvalidEscape,
    TextNotClosed,
    InvalidUtf8,
    InvalidNumber
};
ProjectProblem notJson(Syntax syntax, qsizetype line, qsizetype column);

// The file as a whole.
ProjectProblem notUtf8();
ProjectProblem tooLarge();
ProjectProblem unreadable(const QString &deviceError);
ProjectProblem cannotRead(int error);
ProjectProblem notAFile(unsigned mode);
ProjectProblem changedWhileRead();


} // namespace ProjectMessages
