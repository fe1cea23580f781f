#pragma once

#include "panels/panel.h"
#include "report/reportbuilder.h"
#include "report/reportfile.h"

#include <functional>
#include <optional>

// The report: no tab, never seen. Command 1 reads every input at that moment, builds the document
// and writes "Отчет.doc". Opening it is left to the face: the desktop opens the written file, the
// batch tool only writes it.
class ReportPanel : public Panel
{
    Q_OBJECT
public:
    enum CommandPoint
    {
        BringToFront = 0,
        Produce = 1
    };
    enum ValueInput
    {
        HeatingRoomCount = 0,              // whole number
        RoomNames = 1,                     // list
        HeatingMaxLoads = 2,               // list, ккал/час
        HeatingCharacteristics = 3,        // list
        Temperatures = 4,                  // list, °C
        Volumes = 5,                       // list, м3
        DesignTemperature = 6,             // number, for heating
        CorrectionCoefficient = 7,         // number
        MeanTemperature = 8,               // number, over the heating period
        HeatingAverageLoads = 9,           // list, Гкал/час
        VentilationRoomCount = 10,         // whole number
        VentilationRoomNames = 11,         // list
        VentilationCharacteristic = 12,    // number
        VentilationMaxLoads = 13,          // list, ккал/час
        VentilationAverageLoads = 14,      // list, Гкал/час
        Requisites = 15,                   // cable of 13
        MaximumLoads = 16,                 // cable of 6
        AverageAndAnnualHeat = 17,         // cable of 7
        AnnualTotals = 18,                 // cable of 3
        VentilationDesignTemperature = 19, // number; unconnected or empty: the heating one
        Settlement = 20,                   // text
        Region = 21,                       // text
        Country = 22,                      // text
        ClimateSource = 23,                // text, as the report names it
    };

    explicit ReportPanel(QObject *parent = nullptr);

    void command(int point, const Value &value) override;

    // Where the report goes; empty (the default) is the current directory at the time of writing.
    // A folder whose name is not valid UTF-8 is given by its bytes (see ReportFile).
    void setOutputDirectory(const QString &directory);
    void setNativeOutputDirectory(const QByteArray &directory) { m_directory = directory; }
    // Asked at the start of every run where the report goes: a folder, which becomes the output
    // directory, or none to make no report this time (the user was asked and declined). Without
    // it the output directory stands.
    using FolderQuery = std::function<std::optional<QString>()>;
    void setFolderQuery(FolderQuery query) { m_folderQuery = std::move(query); }
    QString outputDirectory() const;
    QString reportPath() const;

    // Fills what the numbered inputs do not carry (switches, the rest of the initial data, the
    // boilers, the object and its signatories); the project sets it, reading its panels by name.
    using DetailsReader = std::function<void(ReportInputs &)>;
    void setDetailsReader(DetailsReader reader) { m_details = std::move(reader); }

    // The language of reportFailed's message: Russian for the window (the default), English for
    // the batch tool.
    void setMessageLanguage(ReportFile::Language language) { m_language = language; }

    // The inputs as they stand now, as the report will show them.
    ReportInputs readInputs() const;

public slots:
    // Builds and writes the report; raises reportWritten or reportFailed (neither when the folder
    // query declines). Returns whether the file was written.
    bool produce();

signals:
    void reportWritten(const QString &path);
    void reportFailed(const QString &message);

public:
    // The system's error number of the last failed write (ENOMEM when memory ran out), 0 after a
    // successful one.
    int lastError() const { return m_lastError; }

private:
    QByteArray m_directory;
    int m_lastError = 0;
    FolderQuery m_folderQuery;
    DetailsReader m_details;
    ReportFile::Language m_language = ReportFile::Language::Russian;
};
