#pragma once

#include "panel.h"

#include <QStringList>

#include <array>

class SelectionList;
class TextField;

// The requisites tab: sixteen texts that identify the parties, the facility and who made the
// calculation. None of them is calculated with; the report reads them all.
class RequisitesPanel : public Panel
{
    Q_OBJECT
public:
    // The fields in the order of the tab.
    enum Field
    {
        CustomerNameField = 0,
        CustomerAddressField = 1,
        ContractorNameField = 2,
        ContractorAddressField = 3,
        DirectorField = 4,
        ChiefEngineerField = 5,
        CityField = 6,
        MinistryField = 7,
        ReadinessField = 8,
        BasisDocumentField = 9,
        FuelField = 10,
        ConsumptionStartYearField = 11,
        DesignCapacityYearField = 12,
        ObjectNameField = 13,    // the object the title page names
        ObjectAddressField = 14, // may stay empty
        ExecutorField = 15,      // who made the calculation ("Расчет выполнил")
        FieldCount = 16,
    };

    explicit RequisitesPanel(QObject *parent = nullptr);

    static QStringList ministryNames();
    // The caption of field k, empty outside the tab's fields.
    static QString caption(int field);

    // The text field k; none for the ministry list and outside the tab's fields.
    TextField *textField(int field) const;
    SelectionList *ministry() const { return m_ministry; }

    TextField *customerName() const { return textField(CustomerNameField); }
    TextField *customerAddress() const { return textField(CustomerAddressField); }
    TextField *contractorName() const { return textField(ContractorNameField); }
    TextField *contractorAddress() const { return textField(ContractorAddressField); }
    TextField *director() const { return textField(DirectorField); }
    TextField *chiefEngineer() const { return textField(ChiefEngineerField); }
    TextField *city() const { return textField(CityField); }
    TextField *readiness() const { return textField(ReadinessField); }
    TextField *basisDocument() const { return textField(BasisDocumentField); }
    TextField *fuel() const { return textField(FuelField); }
    TextField *consumptionStartYear() const { return textField(ConsumptionStartYearField); }
    TextField *designCapacityYear() const { return textField(DesignCapacityYearField); }
    TextField *objectName() const { return textField(ObjectNameField); }
    TextField *objectAddress() const { return textField(ObjectAddressField); }
    TextField *executor() const { return textField(ExecutorField); }

    // The current text of field k, as typed; empty outside the tab's fields.
    QString text(int field) const;

    // The sixteen texts in the order of the tab, the ministry as picked.
    QStringList texts() const;

private:
    std::array<TextField *, FieldCount> m_fields{}; // no entry for the ministry list
    SelectionList *m_ministry;
};
