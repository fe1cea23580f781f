#pragma once

#include "panel.h"

#include <array>

class SelectionList;
class TextField;

// The requisites tab: thirteen texts that identify the parties and the facility. None of them is
// calculated with; the report reads them all through the cable on value point 0.
class RequisitesPanel : public Panel
{
    Q_OBJECT
public:
    enum Command
    {
        BringToFrontCommand = 0
    };
    enum ValuePoint
    {
        RequisitesCablePoint = 0
    };
    // The wires of the cable, in the order of the fields on the tab.
    enum Wire
    {
        CustomerNameWire = 0,
        CustomerAddressWire = 1,
        ContractorNameWire = 2,
        ContractorAddressWire = 3,
        DirectorWire = 4,
        ChiefEngineerWire = 5,
        CityWire = 6,
        MinistryWire = 7,
        ReadinessWire = 8,
        BasisDocumentWire = 9,
        FuelWire = 10,
        ConsumptionStartYearWire = 11,
        DesignCapacityYearWire = 12,
        WireCount = 13,
    };

    explicit RequisitesPanel(QObject *parent = nullptr);

    static QStringList ministryNames();
    // The caption of wire k's field, empty outside the cable.
    static QString caption(int wire);

    // The text field of wire k; none for the ministry list and outside the cable.
    TextField *textField(int wire) const;
    SelectionList *ministry() const { return m_ministry; }

    TextField *customerName() const { return textField(CustomerNameWire); }
    TextField *customerAddress() const { return textField(CustomerAddressWire); }
    TextField *contractorName() const { return textField(ContractorNameWire); }
    TextField *contractorAddress() const { return textField(ContractorAddressWire); }
    TextField *director() const { return textField(DirectorWire); }
    TextField *chiefEngineer() const { return textField(ChiefEngineerWire); }
    TextField *city() const { return textField(CityWire); }
    TextField *readiness() const { return textField(ReadinessWire); }
    TextField *basisDocument() const { return textField(BasisDocumentWire); }
    TextField *fuel() const { return textField(FuelWire); }
    TextField *consumptionStartYear() const { return textField(ConsumptionStartYearWire); }
    TextField *designCapacityYear() const { return textField(DesignCapacityYearWire); }

    // The current text of wire k, as typed; empty outside the cable.
    QString text(int wire) const;

    Cable cablePoint(int point) const override;
    Cable requisites() const;

private:
    std::array<TextField *, WireCount> m_fields{}; // no entry for the ministry wire
    SelectionList *m_ministry;
};
