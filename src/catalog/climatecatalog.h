#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The climate values of one settlement, as texts exactly as the catalogue holds them ("-30",
// "-4.1", "208"). A column with no text for the row is absent.
struct ClimateValues
{
    std::optional<QString> designTemperature;
    std::optional<QString> heatingMeanTemperature;
    std::optional<QString> heatingDays;
};

// Countries, regions and settlements with their climate rows, compiled into the program.
// All indices count from 0; an index outside its list gives an empty list or no row.
class ClimateCatalog
{
public:
    static const ClimateCatalog &instance();

    QStringList countryNames() const;
    QStringList regionNames(int country) const;
    QStringList settlementNames(int country, int region) const;
    std::optional<int> rowOf(int country, int region, int settlement) const;
    std::optional<ClimateValues> climateOf(int row) const;
    int rowCount() const;

private:
    ClimateCatalog();

    struct Region
    {
        QString name;
        int firstRow = 0;
        QStringList settlements;
    };
    struct Country
    {
        QString name;
        QList<Region> regions;
    };

    const Region *region(int country, int region) const;

    QList<Country> m_countries;
    QList<ClimateValues> m_rows;
};
