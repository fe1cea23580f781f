#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Building types with their normative indoor temperature and specific heating characteristic:
// two independent tables, looked up by position only.
class BuildingTypeCatalog
{
public:
    static QStringList temperatureNames();
    static std::optional<QString> temperatureValue(int index);
    static QStringList characteristicNames();
    static std::optional<QString> characteristicValue(int index);
};
