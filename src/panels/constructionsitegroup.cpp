#include "constructionsitegroup.h"

#include "catalog/climatecatalog.h"

namespace {

Value climateText(const std::optional<QString> &text)
{
    return text ? Value(*text) : Value();
}

} // namespace

ConstructionSiteGroup::ConstructionSiteGroup(QObject *parent)
    : PanelGroup(parent), m_catalog(ClimateCatalog::instance()),
      m_countries(new SelectionList(m_catalog.countryNames(), this)), m_regions(new SelectionList({}, this)),
      m_settlements(new SelectionList({}, this))
{
    connect(m_countries, &SelectionList::picked, this, &ConstructionSiteGroup::countryStep);
    connect(m_regions, &SelectionList::picked, this, &ConstructionSiteGroup::regionStep);
    connect(m_settlements, &SelectionList::picked, this, &ConstructionSiteGroup::applyRow);
}

Value ConstructionSiteGroup::designTemperature() const
{
    const auto row = m_catalog.climateOf(m_appliedRow);
    return row ? climateText(row->designTemperature) : Value();
}

Value ConstructionSiteGroup::heatingMeanTemperature() const
{
    const auto row = m_catalog.climateOf(m_appliedRow);
    return row ? climateText(row->heatingMeanTemperature) : Value();
}

Value ConstructionSiteGroup::heatingDays() const
{
    const auto row = m_catalog.climateOf(m_appliedRow);
    return row ? climateText(row->heatingDays) : Value();
}

void ConstructionSiteGroup::initialise()
{
    countryStep();
}

void ConstructionSiteGroup::countryStep()
{
    m_regions->setItems(m_catalog.regionNames(m_countries->currentIndex()));
    regionStep();
}

// Refilling the settlement list applies the first settlement once: the repeated applications
// while the list fills would each land on the same row.
void ConstructionSiteGroup::regionStep()
{
    m_settlements->setItems(
        m_catalog.settlementNames(m_countries->currentIndex(), m_regions->currentIndex()));
    applyRow();
}

void ConstructionSiteGroup::applyRow()
{
    // With no settlement selected the previous row stands, so an empty list never clears or
    // changes the climate values.
    if (m_settlements->currentIndex() >= 0) {
        const auto row = m_catalog.rowOf(m_countries->currentIndex(), m_regions->currentIndex(),
                                         m_settlements->currentIndex());
        if (row)
            m_appliedRow = *row;
    }
    emit siteApplied();
}
