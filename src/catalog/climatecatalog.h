#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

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

    // Where a row's figures come from, as the data file tags it ("sp131-2012", "reference+dstu-2010",
    // "nearest:Шарья (sp131-2012)"); empty outside the catalogue.
    QString sourceOf(int row) const;

    // A source tag as the report names it: the norm ("СНиП 23-01-99", "СП 131.13330.2012",
    // "ДСТУ-Н Б В.1.1-27:2010"), two norms joined by "; ", or "по ближайшему пункту <station>
    // (<norm>)". Empty for a tag it does not know.
    static QString sourceText(QStringView tag);

    // What the report names as the source once the user has typed over a climate value.
    static QString typedOverSourceText();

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
    QStringList m_sources;
};
