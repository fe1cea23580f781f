#include "catalog/climatecatalog.h"

#include "catalog/climatedata.h"

namespace {

std::optional<QString> text(const char *utf8)
{
    if (!utf8)
        return std::nullopt;
    return QString::fromUtf8(utf8);
}

} // namespace

const ClimateCatalog &ClimateCatalog::instance()
{
    static const ClimateCatalog catalog;
    return catalog;
}

// The compiled table lists the settlements in catalogue order with their country and region, so
// the country and region lists are the runs of equal names; the generator refuses a data file
// whose regions are not kept together.
ClimateCatalog::ClimateCatalog()
{
    m_rows.reserve(qsizetype(ClimateData::rowCount));
    for (std::size_t i = 0; i < ClimateData::rowCount; ++i) {
        const ClimateData::Row &row = ClimateData::rows[i];
        const QString country = QString::fromUtf8(row.country);
        const QString region = QString::fromUtf8(row.region);
        if (m_countries.isEmpty() || m_countries.constLast().name != country)
            m_countries.append(Country{country, {}});
        QList<Region> &regions = m_countries.last().regions;
        if (regions.isEmpty() || regions.constLast().name != region)
            regions.append(Region{region, int(i), {}});
        regions.last().settlements.append(QString::fromUtf8(row.settlement));
        m_rows.append(ClimateValues{text(row.designTemperature), text(row.heatingMeanTemperature),
                                    text(row.heatingDays)});
    }
}

const ClimateCatalog::Region *ClimateCatalog::region(int country, int region) const
{
    if (country < 0 || country >= m_countries.size())
        return nullptr;
    const QList<Region> &regions = m_countries.at(country).regions;
    if (region < 0 || region >= regions.size())
        return nullptr;
    return &regions.at(region);
}

QStringList ClimateCatalog::countryNames() const
{
    QStringList names;
    names.reserve(m_countries.size());
    for (const Country &country : m_countries)
        names.append(country.name);
    return names;
}

QStringList ClimateCatalog::regionNames(int country) const
{
    if (country < 0 || country >= m_countries.size())
        return {};
    QStringList names;
    for (const Region &region : m_countries.at(country).regions)
        names.append(region.name);
    return names;
}

QStringList ClimateCatalog::settlementNames(int country, int region) const
{
    const Region *found = this->region(country, region);
    return found ? found->settlements : QStringList();
}

std::optional<int> ClimateCatalog::rowOf(int country, int region, int settlement) const
{
    const Region *found = this->region(country, region);
    if (!found || settlement < 0 || settlement >= found->settlements.size())
        return std::nullopt;
    return found->firstRow + settlement;
}

std::optional<ClimateValues> ClimateCatalog::climateOf(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return std::nullopt;
    return m_rows.at(row);
}

int ClimateCatalog::rowCount() const
{
    return int(m_rows.size());
}
