#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class OrderedJson;

// A project as the batch tool reads it: what the user would type, pick and click, tab by tab.
// Every key is optional; a missing key leaves the window's content as it is. Texts are kept
// exactly as written, switches as booleans.
struct ProjectFile
{
    // The keys of each section, in the order they are applied and written.
    enum RequisiteKey // the wires of the requisites, in the order of the tab
    {
        CustomerName,
        CustomerAddress,
        ContractorName,
        ContractorAddress,
        Director,
        ChiefEngineer,
        City,
        Ministry,
        Readiness,
        BasisDocument,
        Fuel,
        ConsumptionStartYear,
        DesignCapacityYear,
        RequisiteKeyCount
    };
    enum SiteKey
    {
        Country,
        Region,
        Settlement,
        SiteKeyCount
    };
    enum InitialDataKey
    {
        DesignTempHeating,
        DesignTempVentilation,
        CorrectionA,
        SpecificHeatingCharacteristic,
        HeatingDays,
        HeatingMeanTemp,
        ColdestMonthTemp,
        BoilerEfficiency,
        OwnNeeds,
        HwHoursPerDay,
        HwDaysHeating,
        HwDaysSummer,
        ColdWaterTempHeating,
        ColdWaterTempSummer,
        HwSeasonalCoefficient,
        HwPipeCoefficient,
        HwDailyNorm,
        HwHourlyNorm,
        People,
        VentCharacteristic,
        VentHoursPerDay,
        VentDaysOff,
        InitialDataKeyCount
    };
    enum SwitchKey
    {
        HeatingSwitch,
        HotWaterSwitch,
        VentilationSwitch,
        SwitchKeyCount
    };
    enum RoomKey
    {
        RoomName,
        RoomVolume,
        RoomTemperature,
        RoomCharacteristic,
        RoomKeyCount
    };
    enum BoilerKey
    {
        BoilerType,
        BoilerPower,
        BoilerRowEfficiency,
        BoilerCount,
        BoilerKeyCount
    };

    using Text = std::optional<QString>;
    using Room = std::array<Text, RoomKeyCount>;
    using Boiler = std::array<Text, BoilerKeyCount>;

    std::array<Text, RequisiteKeyCount> requisites;
    std::array<Text, SiteKeyCount> site;
    std::array<Text, InitialDataKeyCount> initialData;
    std::array<std::optional<bool>, SwitchKeyCount> switches;
    QList<Room> rooms;
    QList<Boiler> boilers;

    // Section names and keys as they stand in the file.
    static QString requisitesSection() { return QStringLiteral("requisites"); }
    static QString siteSection() { return QStringLiteral("site"); }
    static QString initialDataSection() { return QStringLiteral("initial_data"); }
    static QString switchesSection() { return QStringLiteral("switches"); }
    static QString roomsSection() { return QStringLiteral("rooms"); }
    static QString boilersSection() { return QStringLiteral("boilers"); }
    static const QStringList &requisiteKeys();
    static const QStringList &siteKeys();
    static const QStringList &initialDataKeys();
    static const QStringList &switchKeys();
    static const QStringList &roomKeys();
    static const QStringList &boilerKeys();

    // What the window calls the field of a key.
    static QString requisiteCaption(int key);
    static QString initialDataCaption(int key);
    static QString initialDataGroup(int key); // the group box the field stands in
    static QString switchCaption(int key);
    static QString roomCaption(int key);
    static QString boilerCaption(int key);
    // Whether a room or boiler key goes into a numeric field (every initial-data key does).
    static bool isNumericRoomKey(int key) { return key != RoomName; }
    static bool isNumericBoilerKey(int key) { return key == BoilerPower; }

    // Reads and checks a project: JSON syntax, known keys, the type of every value, every text
    // that goes into a numeric field, the ministry, the site and the boiler types. On failure
    // returns nothing and sets `error` to one message that names the key and the value.
    static std::optional<ProjectFile> read(const QByteArray &json, QString *error);

    // The present keys as JSON, in the order of the tabs.
    OrderedJson toJson() const;
};

// Positions in the catalogues and lists behind the names of a checked project; -1 where the
// project leaves the choice alone.
struct ProjectChoices
{
    int country = -1;
    int region = -1;
    int settlement = -1;
    int ministry = -1;
    QList<int> boilerTypes; // one per boiler
};

// Looks up the named choices of a project. The site names are looked up where the lists will
// stand when they are picked: a missing country or region is the one the window selects first.
// On failure returns false and sets `error` to a message that names the key and the value.
bool resolveChoices(const ProjectFile &project, ProjectChoices *choices, QString *error);
