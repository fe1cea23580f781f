#pragma once

#include "panelgroup.h"

class ClimateCatalog;

// Group 1 of the initial-data tab: country, region and settlement picked from the climate
// catalogue. Every application of a settlement's row is announced with `siteApplied`; the tab
// then copies the climate texts into its fields.
class ConstructionSiteGroup : public PanelGroup
{
    Q_OBJECT
public:
    explicit ConstructionSiteGroup(QObject *parent = nullptr);

    SelectionList *countryList() const { return m_countries; }
    SelectionList *regionList() const { return m_regions; }
    SelectionList *settlementList() const { return m_settlements; }

    // The catalogue row applied last; 0 before the first application.
    int appliedRow() const { return m_appliedRow; }
    // The climate texts of the applied row; none where the catalogue holds no text.
    Value designTemperature() const;
    Value heatingMeanTemperature() const;
    Value heatingDays() const;

public slots:
    // Fills the region and settlement lists for the selected country and applies the first
    // settlement (once, at start-up).
    void initialise();

signals:
    void siteApplied();

private:
    void countryStep();
    void regionStep();
    void applyRow();

    const ClimateCatalog &m_catalog;
    SelectionList *m_countries;
    SelectionList *m_regions;
    SelectionList *m_settlements;
    int m_appliedRow = 0;
};
