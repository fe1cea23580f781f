#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Boiler types with their efficiency in per cent (texts), looked up by position only.
class BoilerCatalog
{
public:
    static QStringList typeNames();                     // 161 names, in catalogue order
    static QStringList efficiencies();                  // 165 texts; the last four belong to no type
    static std::optional<QString> efficiency(int index); // no text outside the list
};
