/*
 * Holds two compiled tables of building types, one of normative indoor temperatures and one of
 * specific heating characteristics, each entry a name with its value as a text. Both tables are
 * answered through the same two templates: one lists the names in table order, the other gives the
 * value at a position. A position is looked up only in its own table, so the two lists of the
 * rooms tab match only while both tables keep the same names in the same order.
 */
#include "catalog/buildingtypecatalog.h"

#include <cstddef>

namespace {

// One catalogue row: both fields are UTF-8 string literals that live for the whole program.
struct Entry
{
    // Shown to the user as the building type.
    const char *name;
    // Kept as the catalogue writes it ("18", "0.5"); no parsing happens here.
    const char *value;
};

// Normative indoor air temperature, °C; the same names in the same (alphabetical) order as the
// characteristics below, so the two lists of the rooms tab read alike.
// clang-format off
const Entry temperatures[] = {
    {"Административные здания", "18"}, // 0
    {"Бани", "25"}, // 1
    {"Больницы", "20"}, // 2
    {"Бытовые и вспомогательные помещения", "16"}, // 3
    {"ВУЗы и техникумы", "16"}, // 4
    {"Гаражи", "10"}, // 5
    {"Гостиницы", "18"}, // 6
    {"Деревообделочный цех", "16"}, // 7
    {"Детские ясли и сады", "20"}, // 8
    {"Жилые здания", "18"}, // 9
    {"Казармы и помещения ВОХР", "16"}, // 10
    {"Кинотеатры", "14"}, // 11
    {"Клубы", "16"}, // 12
    {"Компрессорные", "16"}, // 13
    {"Котельные", "16"}, // 14
    {"Котельный цех", "16"}, // 15
    {"Кузнечный цех", "16"}, // 16
    {"Лабораторные корпуса", "16"}, // 17
    {"Мастерские", "16"}, // 18
    {"Меднолитейный цех", "16"}, // 19
    {"Механосборочный цех", "16"}, // 20
    {"Насосные", "16"}, // 21
    {"Пожарные депо", "15"}, // 22
    {"Поликлиники и диспансеры", "20"}, // 23
    {"Прачечные", "15"}, // 24
    {"Проходные", "16"}, // 25
    {"Ремонтный цех", "16"}, // 26
    {"Склады химикатов и т.д.", "16"}, // 27
    {"Спортзалы", "16"}, // 28
    {"Столовые", "16"}, // 29
    {"Театры", "15"}, // 30
    {"Термический цех", "16"}, // 31
    {"Универмаги", "15"}, // 32
    {"Цех металлических конструкций", "16"}, // 33
    {"Цех покрытий", "16"}, // 34
    {"Чугунолитейный цех", "16"}, // 35
    {"Школы", "16"}, // 36
};

// Specific heating characteristic, kcal/(m³·h·°C), in alphabetical order of the names.
const Entry characteristics[] = {
    {"Административные здания", "0.5"}, // 0
    {"Бани", "0.326"}, // 1
    {"Больницы", "0.465"}, // 2
    {"Бытовые и вспомогательные помещения", "0.7"}, // 3
    {"ВУЗы и техникумы", "0.407"}, // 4
    {"Гаражи", "0.814"}, // 5
    {"Гостиницы", "0.5"}, // 6
    {"Деревообделочный цех", "0.7"}, // 7
    {"Детские ясли и сады", "0.442"}, // 8
    {"Жилые здания", "1.07"}, // 9
    {"Казармы и помещения ВОХР", "0.44"}, // 10
    {"Кинотеатры", "0.419"}, // 11
    {"Клубы", "0.43"}, // 12
    {"Компрессорные", "2.33"}, // 13
    {"Котельные", "0.12"}, // 14
    {"Котельный цех", "0.29"}, // 15
    {"Кузнечный цех", "0.47"}, // 16
    {"Лабораторные корпуса", "0.43"}, // 17
    {"Мастерские", "0.58"}, // 18
    {"Меднолитейный цех", "0.47"}, // 19
    {"Механосборочный цех", "0.64"}, // 20
    {"Насосные", "1.22"}, // 21
    {"Пожарные депо", "0.558"}, // 22
    {"Поликлиники и диспансеры", "0.465"}, // 23
    {"Прачечные", "0.384"}, // 24
    {"Проходные", "1.51"}, // 25
    {"Ремонтный цех", "0.7"}, // 26
    {"Склады химикатов и т.д.", "0.99"}, // 27
    {"Спортзалы", "0.407"}, // 28
    {"Столовые", "0.407"}, // 29
    {"Театры", "0.337"}, // 30
    {"Термический цех", "0.47"}, // 31
    {"Универмаги", "0.442"}, // 32
    {"Цех металлических конструкций", "0.44"}, // 33
    {"Цех покрытий", "0.76"}, // 34
    {"Чугунолитейный цех", "0.35"}, // 35
    {"Школы", "0.454"}, // 36
};
// clang-format on

template <std::size_t N> QStringList namesOf(const Entry (&table)[N])
{
    // Each call builds a fresh list from the table.
    QStringList names;
    // N is the table's length known at compile time, so the reservation is exact: 37 for each
    // table.
    names.reserve(qsizetype(N));
    // Names come out in table order, so a name's position in the list is the index valueOf
    // expects.
    for (const Entry &entry : table)
        names.append(QString::fromUtf8(entry.name));
    return names;
}

// Looks a value up by position alone, with no check of the name.
template <std::size_t N> std::optional<QString> valueOf(const Entry (&table)[N], int index)
{
    // A negative index or one past the end gives no value: with 37 entries, 37 is already outside.
    if (index < 0 || std::size_t(index) >= N)
        return std::nullopt;
    // Index 9 gives "18" from the temperatures and "1.07" from the characteristics.
    return QString::fromUtf8(table[index].value);
}

} // namespace

// The names of the temperature table, for a list whose positions go back into temperatureValue.
QStringList BuildingTypeCatalog::temperatureNames()
{
    return namesOf(temperatures);
}

// Index into temperatureNames(); the text is returned as is.
std::optional<QString> BuildingTypeCatalog::temperatureValue(int index)
{
    return valueOf(temperatures, index);
}

// The names of the characteristic table, for a list whose positions go back into
// characteristicValue.
QStringList BuildingTypeCatalog::characteristicNames()
{
    return namesOf(characteristics);
}

// Index into characteristicNames(); the text is returned as is.
std::optional<QString> BuildingTypeCatalog::characteristicValue(int index)
{
    return valueOf(characteristics, index);
}
