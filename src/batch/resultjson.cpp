#include "resultjson.h"

#include "orderedjson.h"
#include "panels/projectfields.h"

using namespace Qt::StringLiterals;

namespace {

template <typename Texts> OrderedJson object(const QStringList &keys, const Texts &texts)
{
    OrderedJson json = OrderedJson::object();
    for (qsizetype k = 0; k < keys.size(); ++k)
        json.add(keys[k],
                 OrderedJson::text(k < qsizetype(std::size(texts)) ? texts[std::size_t(k)] : QString()));
    return json;
}

} // namespace

const QStringList &BatchResult::roomKeys()
{
    static const QStringList keys = {
        QStringLiteral("name"),        QStringLiteral("volume"),
        QStringLiteral("temperature"), QStringLiteral("characteristic"),
        QStringLiteral("max_heating"), QStringLiteral("max_ventilation"),
        QStringLiteral("avg_heating"), QStringLiteral("avg_ventilation"),
    };
    return keys;
}

const QStringList &BatchResult::maxHourlyKeys()
{
    static const QStringList keys = {
        QStringLiteral("heating"),
        QStringLiteral("hot_water"),
        QStringLiteral("ventilation"),
        QStringLiteral("total"),
        QStringLiteral("total_with_own_needs"),
        QStringLiteral("gas"),
    };
    return keys;
}

const QStringList &BatchResult::averageAnnualKeys()
{
    static const QStringList keys = {
        QStringLiteral("heating_average"),     QStringLiteral("heating_annual"),
        QStringLiteral("ventilation_average"), QStringLiteral("ventilation_annual"),
        QStringLiteral("hot_water_summer"),    QStringLiteral("hot_water_winter"),
        QStringLiteral("hot_water_annual"),
    };
    return keys;
}

const QStringList &BatchResult::annualKeys()
{
    static const QStringList keys = {QStringLiteral("total_heat"), QStringLiteral("gas"),
                                     QStringLiteral("conventional_fuel")};
    return keys;
}

QByteArray BatchResult::toJson() const
{
    OrderedJson roomList = OrderedJson::array();
    for (const Room &room : rooms)
        roomList.append(object(roomKeys(), room));
    OrderedJson errorList = OrderedJson::array();
    for (const QString &message : errors)
        errorList.append(OrderedJson::text(message));

    OrderedJson json = OrderedJson::object();
    json.add(ProjectFields::section(ProjectFields::InitialData).keyText(),
             object(ProjectFields::keys(ProjectFields::InitialData), initialData));
    json.add(QStringLiteral("rooms"), std::move(roomList));
    json.add(QStringLiteral("max_hourly"), object(maxHourlyKeys(), maxHourly));
    json.add(QStringLiteral("average_annual"), object(averageAnnualKeys(), averageAnnual));
    json.add(QStringLiteral("annual"), object(annualKeys(), annual));
    json.add(QStringLiteral("errors"), std::move(errorList));
    return json.toJson();
}
