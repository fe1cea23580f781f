/*
 * Builds the tree of countries, regions and settlements once, from the compiled climate rows, with
 * parallel lists of each row's climate texts and source tag. A region records the row of its first
 * settlement, so a country, region and settlement index maps to a row by adding the settlement's
 * position. This holds only because each region's rows stand together in the compiled table.
 * sourceText separately turns a row's tag into the norm names the report prints.
 */
#include "catalog/climatecatalog.h"

#include "catalog/climatedata.h"

namespace {

// A null pointer in the compiled row means the column has no text, which becomes an absent value.
std::optional<QString> text(const char *utf8)
{
    if (!utf8)
        return std::nullopt;
    return QString::fromUtf8(utf8);
}

} // namespace

const ClimateCatalog &ClimateCatalog::instance()
{
    // A function-local static: built on the first call, with initialisation safe across threads.
    static const ClimateCatalog catalog;
    return catalog;
}

// The compiled table lists the settlements in catalogue order with their country and region, so
// the country and region lists are the runs of equal names; the generator refuses a data file
// whose regions are not kept together.
ClimateCatalog::ClimateCatalog()
{
    // One climate entry and one source per compiled row, so index i in both lists is compiled row
    // i.
    m_rows.reserve(qsizetype(ClimateData::rowCount));
    m_sources.reserve(qsizetype(ClimateData::rowCount));
    for (std::size_t i = 0; i < ClimateData::rowCount; ++i) {
        const ClimateData::Row &row = ClimateData::rows[i];
        const QString country = QString::fromUtf8(row.country);
        const QString region = QString::fromUtf8(row.region);
        // A country starts whenever the name differs from the previous row's, so equal names group
        // only where their rows are adjacent.
        if (m_countries.isEmpty() || m_countries.constLast().name != country)
            m_countries.append(Country{country, {}});
        QList<Region> &regions = m_countries.last().regions;
        if (regions.isEmpty() || regions.constLast().name != region)
            regions.append(Region{region, int(i), {}});
        regions.last().settlements.append(QString::fromUtf8(row.settlement));
        m_rows.append(ClimateValues{text(row.designTemperature), text(row.heatingMeanTemperature),
                                    text(row.heatingDays)});
        m_sources.append(QString::fromUtf8(row.source));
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
    // A region starting at row 120 maps its third settlement (index 2) to row 122.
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

QString ClimateCatalog::sourceOf(int row) const
{
    // An index outside the rows gives an empty text.
    return row >= 0 && row < m_sources.size() ? m_sources.at(row) : QString();
}

QString ClimateCatalog::sourceText(QStringView tag)
{
    // For "nearest:Шарья (sp131-2012)" the station is "Шарья", and the result is "по ближайшему
    // пункту Шарья (СП 131.13330.2012)".
    static constexpr QStringView nearest = u"nearest:";
    if (tag.startsWith(nearest)) {
        // The station's name may hold parentheses of its own ("Н.Новгород (нагорная часть)"):
        // its source is the last pair.
        const QStringView rest = tag.sliced(nearest.size());
        const qsizetype open = rest.lastIndexOf(u" (");
        // Without " (", with nothing before it, or with no closing parenthesis the tag is unknown
        // and gives an empty text.
        if (open <= 0 || !rest.endsWith(u')'))
            return {};
        // The inner tag goes through the same lookup, so "reference+dstu-2010" inside the
        // parentheses also works; an unknown inner tag makes the whole result empty.
        const QString norm = sourceText(rest.sliced(open + 2).chopped(1));
        if (norm.isEmpty())
            return {};
        return QStringLiteral("по ближайшему пункту ") + rest.first(open).toString() + QStringLiteral(" (") +
               norm + QLatin1Char(')');
    }
    QStringList norms;
    // Every part must be known, or the whole tag gives an empty text; an empty tag splits into one
    // empty part and is thus unknown too.
    for (const QStringView part : tag.split(u'+')) {
        if (part == u"reference")
            norms.append(QStringLiteral("СНиП 23-01-99"));
        else if (part == u"sp131-2012")
            norms.append(QStringLiteral("СП 131.13330.2012"));
        else if (part == u"dstu-2010")
            norms.append(QStringLiteral("ДСТУ-Н Б В.1.1-27:2010"));
        else
            return {};
    }
    // Two parts give "СНиП 23-01-99; ДСТУ-Н Б В.1.1-27:2010" for "reference+dstu-2010".
    return norms.join(QStringLiteral("; "));
}

QString ClimateCatalog::typedOverSourceText()
{
    return QStringLiteral("введены пользователем");
}
