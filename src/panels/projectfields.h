#pragma once

#include <QString>
#include <QStringList>

#include <span>

class Control;
class Project;

// One description per field a project file holds: its key in the file, the caption and unit the
// window shows beside it, what kind of control takes it, and where that control is. The project
// reader and writer and the batch tool's help are made from these tables, so a field is described
// once.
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
    const char *caption;
    const char *unit; // empty where the caption names none
    Kind kind;
    // The control the field's text is typed into or picked from. For rooms and boilers it is the
    // input field above the table; the row's cell of the same column holds the added text.
    Control *(*control)(const Project &project);

    QString keyText() const { return QString::fromLatin1(key); }
    // The caption with its unit, as the field stands on its tab.
    QString label() const;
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

// The requisites' ministry and the site's lists are picked by name; these are their indices.
enum RequisiteField
{
    MinistryField = 7
};
enum SiteField
{
    CountryField,
    RegionField,
    SettlementField
};
enum BoilerField
{
    BoilerTypeField,
    BoilerPowerField,
    BoilerEfficiencyField,
    BoilerCountField
};

} // namespace ProjectFields
