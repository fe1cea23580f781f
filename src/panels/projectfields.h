#pragma once

#include <QString>
#include <QStringList>

#include <algorithm>
#include <span>

class Control;
class Project;

// One description per field a project file holds: its key in the file, the caption and unit the
// window shows beside it, what kind of control takes it, and where that control is. The tabs, the
// project reader and writer and the batch tool's help are made from these tables, so a field is
// described once.
namespace ProjectFields {

enum class Kind
{
    Text,   // a text field: any text
    Number, // a numeric field: only a complete number
    Choice, // a selection list: one of its entries, by name
    Switch  // a check box: true or false
};

struct Field
{
    const char *key;
    // As the tab writes it, to the letter: two captions of the initial data end in a space.
    const char *caption;
    const char *unit; // empty where the caption names none
    Kind kind;
    // The control the field's text is typed into or picked from. For rooms and boilers it is the
    // input field above the table; the row's cell of the same column holds the added text.
    Control *(*control)(const Project &project);
    // Where the tab shows a unit that `unit` leaves out of the label; none where it shows `unit`.
    const char *tabUnit = nullptr;
    // The heading of the field's column in the rooms' or boilers' table, where it is not the
    // caption.
    const char *heading = nullptr;

    QString keyText() const { return QString::fromLatin1(key); }
    // The caption as the tab shows it.
    QString captionText() const { return QString::fromUtf8(caption); }
    // The caption without the space some captions end in: how the field is named to assistive
    // technology, in the help and in messages.
    QString name() const;
    // The name with its unit, as the help lists the field.
    QString label() const;
    // The unit the tab shows beside the field; empty where it shows none.
    QString shownUnit() const;
    // The heading of the field's column in the rooms' or boilers' table.
    QString columnHeading() const;
};

enum SectionId
{
    Requisites,
    Site,
    InitialData,
    Switches,
    Rooms,
    Boilers,
    SectionCount
};

struct Section
{
    SectionId id;
    const char *key;
    bool isList; // a list of rows (rooms, boilers) rather than one object
    std::span<const Field> fields;

    QString keyText() const { return QString::fromLatin1(key); }
    // The index of `key` among the fields, -1 when none has it.
    int indexOf(const char *key, std::size_t length) const;
};

// Every section in the order of the tabs, which is the order of the file and of applying it.
std::span<const Section> sections();
const Section &section(SectionId id);
// The keys of a section's fields, in order.
QStringList keys(SectionId id);

// The group box of the initial-data tab a field stands in.
QString initialDataGroup(int field);

// The index of each field in its section, which is also the order of the file. The requisites'
// fields are in the order of RequisitesPanel's fields.
enum RequisiteField
{
    MinistryField = 7,
    RequisiteFieldCount = 16
};
enum SiteField
{
    CountryField,
    RegionField,
    SettlementField,
    SiteFieldCount
};
enum InitialDataField
{
    HeatingDesignTemperatureField,
    VentilationDesignTemperatureField,
    CorrectionCoefficientField,
    SpecificHeatingCharacteristicField,
    HeatingDaysField,
    HeatingMeanTemperatureField,
    ColdestMonthTemperatureField,
    BoilerHouseEfficiencyField,
    OwnNeedsField,
    NetworkLossesField,
    HotWaterHoursField,
    HotWaterHeatingDaysField,
    HotWaterSummerDaysField,
    HeatingColdWaterTemperatureField,
    SummerColdWaterTemperatureField,
    SeasonalCoefficientField,
    PipeCoefficientField,
    DailyNormField,
    HourlyNormField,
    PeopleCountField,
    VentilationCharacteristicField,
    VentilationHoursField,
    DaysOffField,
    InitialDataFieldCount
};
enum SwitchField
{
    HeatingSwitchField,
    HotWaterSwitchField,
    VentilationSwitchField,
    SwitchFieldCount
};
enum RoomField
{
    RoomNameField,
    RoomVolumeField,
    RoomTemperatureField,
    RoomCharacteristicField,
    RoomFieldCount
};
enum BoilerField
{
    BoilerTypeField,
    BoilerPowerField,
    BoilerEfficiencyField,
    BoilerCountField,
    BoilerFieldCount
};
// The most fields any section has: what the reader's storage for a row or a section's keys is
// sized by. The tables are checked against each section's count where they are defined.
inline constexpr int maxFieldCount =
    std::max({int(RequisiteFieldCount), int(SiteFieldCount), int(InitialDataFieldCount), int(SwitchFieldCount),
              int(RoomFieldCount), int(BoilerFieldCount)});

// Field k of section `id`.
inline const Field &field(SectionId id, int k)
{
    return section(id).fields[std::size_t(k)];
}

} // namespace ProjectFields
