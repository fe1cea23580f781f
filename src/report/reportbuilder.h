#pragma once

#include "calc/textcolumn.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>

class ReportStream;

// Everything a report shows, as texts, read from the report panel's inputs when a run starts.
// Per-room lists hold one item per room in table order (a load is formatted as it is written); a
// missing item reads as empty text.
struct ReportInputs
{
    // Rooms of the heating lines.
    int heatingRoomCount = 0;
    TextColumn roomNames;
    TextColumn heatingMaxLoads;        // ккал/час
    TextColumn heatingCharacteristics; // as typed in the room table
    TextColumn temperatures;           // °C, as typed
    TextColumn volumes;                // м3, as typed
    TextColumn heatingAverageLoads;    // Гкал/час

    // Rooms of the ventilation lines; they read their temperatures and volumes from the lists above.
    int ventilationRoomCount = 0;
    TextColumn ventilationRoomNames;
    TextColumn ventilationMaxLoads;     // ккал/час
    TextColumn ventilationAverageLoads; // Гкал/час

    QString designTemperature;            // outdoor, for heating
    QString ventilationDesignTemperature; // outdoor, for ventilation
    QString correctionCoefficient;
    QString meanTemperature; // outdoor, over the heating period
    QString ventilationCharacteristic;

    QStringList requisites;           // 13 field texts, customer name first
    QStringList maximumLoads;         // 6 result fields: heating ... total gas
    QStringList averageAndAnnualHeat; // 7 result fields: heating average ... hot-water annual
    QStringList annualTotals;         // 3 result fields: total heat, gas, conventional fuel

    // The construction site picked on the initial-data tab, and where its climate figures come
    // from as the report names it (ClimateCatalog::sourceText, or typedOverSourceText once the
    // user has typed over a climate value).
    QString settlement;
    QString region;
    QString country;
    QString climateSource;
};

// Builds the report document from its inputs. Pure: the same inputs give the same text, and
// nothing of an earlier run survives into the next.
//
// Every value is inserted exactly once and never searched again, so a room name or a requisite
// that happens to read "[7]" stays as typed. Texts from fields go in by the rules of userText()
// (reporttext.h), so they cannot change the document's markup.
//
// write() is the report as it is made: line by line into a stream, with no block, document or
// encoded copy held in memory. The functions that return texts give the same document, or a part
// of it, as a whole text, for a look at it.
class ReportBuilder
{
public:
    static constexpr int lastPlaceholder = 76;
    using Placeholders = std::array<QString, lastPlaceholder + 1>; // [n] at index n; 0 unused

    // The document into `out`; it stops early once `out` has failed. The caller finishes the stream.
    static void write(const ReportInputs &in, ReportStream &out);

    // The stored template: Word-flavoured HTML, lines separated by CR LF, no break after the last.
    static const QString &templateText();

    // One line per room, lines separated by CR LF, no break after the last; empty without rooms.
    static QString heatingMaxBlock(const ReportInputs &in);
    static QString heatingAverageBlock(const ReportInputs &in);
    static QString ventilationMaxBlock(const ReportInputs &in);
    static QString ventilationAverageBlock(const ReportInputs &in);

    // The value of every placeholder; those without a source are empty.
    static Placeholders placeholders(const ReportInputs &in);

    // Replaces every placeholder "[n]" (n from 1 to 76, written without leading zeros) in one
    // pass from left to right; inserted values are not searched.
    static QString fill(QStringView text, const Placeholders &values);

    // The filled document, as write() makes it, before it is encoded.
    static QString build(const ReportInputs &in);

    // The bytes of a whole text: code page 1251, characters outside it as numeric character
    // references, every line break (CR LF, CR or LF) written as CR LF and the last line ended by
    // CR LF, no BOM. encode(build(in)) is what write(in) gives.
    static QByteArray encode(QStringView document);

    // A user text as the report shows it (userText() in reporttext.h).
    static QString escape(const QString &text);
};
