/*
 * Builds constant tables that describe every field of a project, one table per section, and a
 * section table that ties each section id to its fields. Each field entry holds its file key, its
 * caption and unit, its kind and a plain function that finds the field's control in a given
 * Project. The static_asserts bind each table's length to the count in the header, so a field
 * added to one side without the other fails to compile. The helpers below only read these tables
 * and keep no state. section(id) indexes the section table directly, so its order must follow
 * SectionId.
 */
#include "projectfields.h"

#include "panels/constructionsitegroup.h"
#include "panels/designtemperaturegroup.h"
#include "panels/fields.h"
#include "panels/gasequipmentpanel.h"
#include "panels/heatingperiodgroup.h"
#include "panels/hotwatergroup.h"
#include "panels/initialdatapanel.h"
#include "panels/project.h"
#include "panels/requisitespanel.h"
#include "panels/roomlistpanel.h"
#include "panels/switchgroup.h"
#include "panels/ventilationgroup.h"

#include <cstring>

namespace ProjectFields {
namespace {

using K = Kind;
using P = const Project &;

// Entry k of the requisites table uses requisite<k>, so each entry gets its own function that fits
// Field's plain function pointer, which a capturing lambda could not. The index the panel uses for
// the ministry gets the panel's ministry control, and every other index gets the panel's text
// field at that index.
template <int Index> Control *requisite(P p)
{
    if constexpr (Index == RequisitesPanel::MinistryField)
        return p.requisites()->ministry();
    else
        return p.requisites()->textField(Index);
}

// Entry k calls requisite<k>, so the order of this table is both the panel's field order and the
// file order. Inserting an entry in the middle shifts every later index. Only the ministry entry,
// at index 7, is a Choice.
const Field requisiteFields[] = {
    {"customer_name", "Наименование Заказчика", "", K::Text, requisite<0>},
    {"customer_address", "Адрес Заказчика", "", K::Text, requisite<1>},
    {"contractor_name", "Наименование Подрядчика", "", K::Text, requisite<2>},
    {"contractor_address", "Адрес Подрядчика", "", K::Text, requisite<3>},
    {"director", "Директор Подрядчика", "", K::Text, requisite<4>},
    {"chief_engineer", "ГИП Подрядчика", "", K::Text, requisite<5>},
    {"city", "Город", "", K::Text, requisite<6>},
    {"ministry", "Министерство (ведомство)", "", K::Choice, requisite<7>},
    {"readiness",
     "Готовность предприятия к использованию топливо энергетических ресурсов (Проектируемое, "
     "реконструируемое)",
     "", K::Text, requisite<8>},
    {"basis_document", "На основании какого документа проектируется предприятие (решение Администрации)", "",
     K::Text, requisite<9>},
    {"fuel", "Вид запрашиваемого топлива", "", K::Text, requisite<10>},
    {"consumption_start_year", "Год начала потребления", "", K::Text, requisite<11>},
    {"design_capacity_year", "Год выхода предприятия на проектную мощность", "", K::Text, requisite<12>},
    {"object_name", "Наименование объекта", "", K::Text, requisite<13>},
    {"object_address", "Адрес объекта", "", K::Text, requisite<14>},
    {"executor", "Исполнитель", "", K::Text, requisite<15>},
};

// The site's three selection lists, in the order country, region, settlement, matching SiteField.
const Field siteFields[] = {
    {"country", "Страна", "", K::Choice,
     [](P p) -> Control * { return p.initialData()->site()->countryList(); }},
    {"region", "Область, край", "", K::Choice,
     [](P p) -> Control * { return p.initialData()->site()->regionList(); }},
    {"settlement", "Населенный пункт", "", K::Choice,
     [](P p) -> Control * { return p.initialData()->site()->settlementList(); }},
};

// These helpers dereference the group pointers from initialData() without a check, so the
// initial-data panel and its groups must exist whenever a field's control is fetched.
const DesignTemperatureGroup &design(P p)
{
    return *p.initialData()->designTemperatures();
}
const HeatingPeriodGroup &period(P p)
{
    return *p.initialData()->heatingPeriod();
}
const HotWaterGroup &hotWater(P p)
{
    return *p.initialData()->hotWater();
}
const VentilationGroup &ventilation(P p)
{
    return *p.initialData()->ventilation();
}

// The position of each entry is its InitialDataField index. For example, heating_days is entry 4
// (HeatingDaysField), hw_hours_per_day is entry 10 and vent_characteristic is entry 20.
// initialDataGroups starts its groups at these indices. The static_assert checks only the count,
// not this order.
const Field initialDataFields[] = {
    {"design_temp_heating", "Для проектирования системы отопления", "°C", K::Number,
     [](P p) -> Control * { return design(p).heatingDesignTemperature(); }},
    {"design_temp_ventilation", "Для проектирования системы вентиляции", "°C", K::Number,
     [](P p) -> Control * { return design(p).ventilationDesignTemperature(); }},
    {"correction_a", "Поправочный коэффициент а ", "", K::Number,
     [](P p) -> Control * { return design(p).correctionCoefficient(); }},
    {"specific_heating_characteristic", "Удельная тепловая характеристика", "ккал/м3·ч·°C", K::Number,
     [](P p) -> Control * { return design(p).specificHeatingCharacteristic(); }},
    {"heating_days", "Продолжительность", "суток", K::Number,
     [](P p) -> Control * { return period(p).heatingDays(); }},
    {"heating_mean_temp", "Ср. темп. отопительного периода", "°C", K::Number,
     [](P p) -> Control * { return period(p).heatingMeanTemperature(); }},
    {"coldest_month_temp", "Ср. темп. наиболее холодного месяца", "°C", K::Number,
     [](P p) -> Control * { return period(p).coldestMonthTemperature(); }},
    {"boiler_efficiency", "КПД котла", "%", K::Number,
     [](P p) -> Control * { return period(p).boilerEfficiency(); }},
    {"own_needs", "Собственные нужды котельной", "%", K::Number,
     [](P p) -> Control * { return period(p).ownNeeds(); }},
    {"network_losses", "Потери тепла в тепловых сетях", "%", K::Number,
     [](P p) -> Control * { return period(p).networkLosses(); }},
    {"hw_hours_per_day", "Режим работы", "часа", K::Number,
     [](P p) -> Control * { return hotWater(p).operatingHours(); }},
    {"hw_days_heating", "Продолжительность работы ГВС в отопительный период", "суток", K::Number,
     [](P p) -> Control * { return hotWater(p).heatingPeriodDays(); }},
    {"hw_days_summer", "Продолжительность работы ГВС в летний период", "суток", K::Number,
     [](P p) -> Control * { return hotWater(p).summerDays(); }},
    {"cold_water_temp_heating", "Температура водопроводной воды в отопительный период", "°C", K::Number,
     [](P p) -> Control * { return hotWater(p).heatingColdWaterTemperature(); }},
    {"cold_water_temp_summer", "Температура водопроводной воды в летний период", "°C", K::Number,
     [](P p) -> Control * { return hotWater(p).summerColdWaterTemperature(); }},
    {"hw_seasonal_coefficient", "Коэффициент изменения расхода горячей воды в зависимости от периода года ",
     "", K::Number, [](P p) -> Control * { return hotWater(p).seasonalCoefficient(); }},
    {"hw_pipe_coefficient", "Коэффициент учитывающий теплоотдачу в помещении от труб ГВС", "", K::Number,
     [](P p) -> Control * { return hotWater(p).pipeCoefficient(); }},
    {"hw_daily_norm", "Норма расхода на горячее водоснабжение в сутки", "лит/сут", K::Number,
     [](P p) -> Control * { return hotWater(p).dailyNorm(); }},
    // Litres per person and hour: the norm's 10.5 and the formula that reads it. The tab shows
    // the unit; the help's label leaves it out.
    {"hw_hourly_norm", "Норма расхода на горячее водоснабжение в час", "", K::Number,
     [](P p) -> Control * { return hotWater(p).hourlyNorm(); }, "л/час"},
    {"people", "Количество людей", "человек", K::Number,
     [](P p) -> Control * { return hotWater(p).peopleCount(); }},
    {"vent_characteristic", "Удельная тепловая характеристика", "ккал/м3·ч·°C", K::Number,
     [](P p) -> Control * { return ventilation(p).specificVentilationCharacteristic(); }},
    {"vent_hours_per_day", "Время работы в сутках", "часов", K::Number,
     [](P p) -> Control * { return ventilation(p).operatingHours(); }},
    {"vent_days_off", "Сумма выходных и праздничных дней, приходящихся на отопительный период", "суток",
     K::Number, [](P p) -> Control * { return ventilation(p).daysOff(); }},
};

// The three check boxes of the switches group, in SwitchField order.
const Field switchFields[] = {
    {"heating", "Отопление", "", K::Switch,
     [](P p) -> Control * { return p.initialData()->switches()->heating(); }},
    {"hot_water", "Горячее водоснабжение", "", K::Switch,
     [](P p) -> Control * { return p.initialData()->switches()->hotWater(); }},
    {"ventilation", "Вентиляция", "", K::Switch,
     [](P p) -> Control * { return p.initialData()->switches()->ventilation(); }},
};

// Rooms and boilers: the fields in the order of the table's columns.
const Field roomFields[] = {
    {"name", "Наименование помещения", "", K::Text, [](P p) -> Control * { return p.rooms()->nameField(); },
     nullptr, "Литер (наименование)"},
    {"volume", "Объем помещения", "м3", K::Number, [](P p) -> Control * { return p.rooms()->volumeField(); },
     nullptr, "Объем (м3)"},
    {"temperature", "Нормируемая температура в помещении", "°C", K::Number,
     [](P p) -> Control * { return p.rooms()->temperatureField(); }, nullptr, "Температура (°C)"},
    {"characteristic", "Удельная тепловая характеристика", "", K::Number,
     [](P p) -> Control * { return p.rooms()->characteristicField(); }, nullptr,
     "удельная тепловая характеристика"},
};

// Only the type entry carries its own heading. For power, efficiency and count, columnHeading
// falls back to the caption.
const Field boilerFields[] = {
    {"type", "Тип котла", "", K::Choice, [](P p) -> Control * { return p.gasEquipment()->typeList(); },
     nullptr, "Наименование котла"},
    {"power", "Мощность", "кВт", K::Number, [](P p) -> Control * { return p.gasEquipment()->powerField(); }},
    {"efficiency", "КПД", "%", K::Text, [](P p) -> Control * { return p.gasEquipment()->efficiencyField(); }},
    {"count", "Количество", "шт.", K::Text, [](P p) -> Control * { return p.gasEquipment()->countField(); }},
};

// section() indexes this array by SectionId, so the entries must stay in enum order. Each array
// converts to the span with its own length. isList is true only for rooms and boilers.
const Section sectionTable[SectionCount] = {
    {Requisites, "requisites", false, requisiteFields},
    {Site, "site", false, siteFields},
    {InitialData, "initial_data", false, initialDataFields},
    {Switches, "switches", false, switchFields},
    {Rooms, "rooms", true, roomFields},
    {Boilers, "boilers", true, boilerFields},
};

// The groups of the initial-data tab, with the first field of each.
const struct
{
    // Index in initialDataFields of the group's first field. The groups must be listed in
    // ascending order of this index for initialDataGroup to pick the right one.
    int firstField;
    // The group box's title, as the tab shows it, with its number.
    const char *caption;
} initialDataGroups[] = {
    {HeatingDesignTemperatureField, "2. Расчетные температуры воздуха"},
    {HeatingDaysField, "3. Отопительный период"},
    {HotWaterHoursField, "4. Исходные данные для расчета ГВС"},
    {VentilationCharacteristicField, "5. Исходные данные для расчета вентиляции"},
};

// The named indices and counts of the header cover every field of their section.
static_assert(std::size(requisiteFields) == RequisiteFieldCount);
// Also ties the requisites count to the panel's own field count, so every requisite<k> stays
// within the panel's fields.
static_assert(int(RequisiteFieldCount) == int(RequisitesPanel::FieldCount));
static_assert(std::size(siteFields) == SiteFieldCount);
static_assert(std::size(initialDataFields) == InitialDataFieldCount);
static_assert(std::size(switchFields) == SwitchFieldCount);
static_assert(std::size(roomFields) == RoomFieldCount);
static_assert(std::size(boilerFields) == BoilerFieldCount);

} // namespace

// Chops every trailing U+0020 space, one at a time. "Поправочный коэффициент а " becomes the text
// without its final space, and a caption without a trailing space comes back unchanged.
QString Field::name() const
{
    QString text = captionText();
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

// *unit reads the first character, so unit must never be null; every table gives "" where there is
// no unit. heating_days gives "Продолжительность, суток". hw_hourly_norm has an empty unit, so its
// label is the bare name even though its tab shows "л/час".
QString Field::label() const
{
    QString text = name();
    if (*unit)
        text += QStringLiteral(", ") + QString::fromUtf8(unit);
    return text;
}

// For hw_hourly_norm this gives its tabUnit "л/час"; for every other field it gives unit, which
// may be empty.
QString Field::shownUnit() const
{
    return QString::fromUtf8(tabUnit ? tabUnit : unit);
}

// Falls back to the caption, not to name(), so a trailing space would stay. None of the room or
// boiler captions ends in one.
QString Field::columnHeading() const
{
    return QString::fromUtf8(heading ? heading : caption);
}

// The explicit length lets name be a slice of a larger buffer with no terminating NUL. Comparing
// the lengths first rejects a mere prefix: "type" given with length 5 never matches. Returns the
// first match found by a linear scan.
int Section::indexOf(const char *name, std::size_t length) const
{
    for (std::size_t k = 0; k < fields.size(); ++k) {
        if (std::strlen(fields[k].key) == length && std::memcmp(fields[k].key, name, length) == 0)
            return int(k);
    }
    return -1;
}

// The whole table, in SectionId order, which is also the order of the tabs.
std::span<const Section> sections()
{
    return sectionTable;
}

// There is no range check: id must be below SectionCount.
const Section &section(SectionId id)
{
    return sectionTable[id];
}

// Keys are converted as Latin-1, matching keyText.
QStringList keys(SectionId id)
{
    QStringList list;
    for (const Field &field : section(id).fields)
        list.append(field.keyText());
    return list;
}

// Keeps the caption of the last group whose first field is not after field. For field 12
// (HotWaterSummerDaysField), the groups starting at 0, 4 and 10 match but 20 does not, so the
// result is group 4. Because the first group starts at 0, every valid field gets a caption.
QString initialDataGroup(int field)
{
    QString group;
    for (const auto &g : initialDataGroups) {
        if (field >= g.firstField)
            group = QString::fromUtf8(g.caption);
    }
    // The check is needed after the loop: a field at or past InitialDataFieldCount would otherwise
    // take the last group's caption. Negative fields already leave group empty.
    return field >= 0 && std::size_t(field) < std::size(initialDataFields) ? group : QString();
}

} // namespace ProjectFields
