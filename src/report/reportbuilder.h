#pragma once

#include "calc/boilercheck.h"
#include "calc/textcolumn.h"
#include "model/calculation.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

class ReportStream;

// Everything a report shows, as texts, read from the project when a run starts. Per-room lists
// hold one item per room in table order (a load as the number text rule writes it); a missing item
// reads as empty text. Field texts are as typed; the report rounds figures itself.
struct ReportInputs
{
    // Rooms of the heating lines.
    int heatingRoomCount = 0;
    TextColumn roomNames;
    TextColumn heatingMaxLoads;        // ккал/ч
    TextColumn heatingCharacteristics; // q0, as typed in the room table
    TextColumn temperatures;           // °C, as typed
    TextColumn volumes;                // м³, as typed
    TextColumn heatingAverageLoads;    // Гкал/ч

    // Rooms of the ventilation lines; they read their temperatures and volumes from the lists above.
    int ventilationRoomCount = 0;
    TextColumn ventilationRoomNames;
    TextColumn ventilationMaxLoads;     // ккал/ч
    TextColumn ventilationAverageLoads; // Гкал/ч

    // What is calculated.
    bool heatingOn = true;
    bool hotWaterOn = true;
    bool ventilationOn = true;

    // Initial data, as typed.
    QString designTemperature;            // outdoor, for heating, °C
    QString ventilationDesignTemperature; // outdoor, for ventilation, °C
    QString correctionCoefficient;        // α
    // Where α comes from: the table for a design temperature, or the user.
    enum class CorrectionSource
    {
        Unstated,
        Table,
        Typed
    };
    CorrectionSource correctionSource = CorrectionSource::Unstated;
    QString correctionTableTemperature;          // t_o the table was read for
    QString meanTemperature;                     // outdoor, over the heating period, °C
    QString coldestMonthTemperature;             // °C
    QString heatingDays;                         // сут
    QString boilerEfficiency;                    // %
    QString ownNeeds;                            // %
    QString networkLosses = QStringLiteral("0"); // %
    QString hotWaterHours;                       // ч/сут
    QString hotWaterHeatingDays;                 // сут
    QString hotWaterSummerDays;                  // сут
    QString coldWaterHeatingTemperature;         // °C
    QString coldWaterSummerTemperature;          // °C
    QString seasonalCoefficient;                 // β
    QString pipeCoefficient;                     // k_тп
    QString dailyHotWaterNorm;                   // л/сут per person
    QString hourlyHotWaterNorm;                  // л/ч per person
    QString people;
    QString ventilationCharacteristic; // q_в
    QString ventilationHours;          // ч/сут
    QString daysOff;                   // сут

    QStringList requisites;           // the requisites tab's texts in its order, customer name first
    QString objectName;               // "Наименование объекта"
    QString objectAddress;            // "Адрес объекта"; may be empty
    QString executor;                 // "Исполнитель"
    // The figures of the calculation tab as the tab shows them, each with the record of how it was
    // obtained; the report prints the formulas from those records and marks a figure typed over
    // "принято вручную".
    CalculationResults results;

    QList<BoilerRow> boilers;

    // The construction site picked on the initial-data tab, and where its climate figures come
    // from as the report names it (ClimateCatalog::sourceText, or typedOverSourceText once the
    // user has typed over a climate value).
    QString settlement;
    QString region;
    QString country;
    QString climateSource;

    // The date the report is signed; a null date is today.
    QDate date;
};

// Builds the report document from its inputs. Pure: the same inputs give the same text, and
// nothing of an earlier run survives into the next.
//
// The document is the stored head (style sheet and Word's settings) and a body made here: title
// page, numbered sections of initial data, rooms, loads with their formulas and substituted
// values, heat balance, fuel, boilers, the fuel-request data, references and signatures. Figures
// are rounded for their units (reportfigure.h). Texts from fields go in by the rules of userText()
// (reporttext.h), so they cannot change the document's markup.
//
// write() is the report as it is made: line by line into a stream, with no document or encoded
// copy held in memory. build() gives the same document as a whole text, for a look at it.
class ReportBuilder
{
public:
    // The document into `out`; it stops early once `out` has failed. The caller finishes the stream.
    static void write(const ReportInputs &in, ReportStream &out);

    // The stored head and tail of the document: Word-flavoured HTML, lines separated by CR LF,
    // the body's place marked by "[body]".
    static const QString &templateText();

    // The filled document, as write() makes it, before it is encoded.
    static QString build(const ReportInputs &in);

    // The bytes of a whole text: code page 1251, characters outside it as numeric character
    // references, every line break (CR LF, CR or LF) written as CR LF and the last line ended by
    // CR LF, no BOM. encode(build(in)) is what write(in) gives.
    static QByteArray encode(QStringView document);

    // A user text as the report shows it (userText() in reporttext.h).
    static QString escape(const QString &text);

    // "отопление, вентиляцию и горячее водоснабжение": the loads calculated, as the title names
    // them; empty when none is.
    static QString loadsCalculated(const ReportInputs &in);
};
