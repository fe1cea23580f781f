#pragma once

#include <QObject>

#include <array>

class TextField;

// "Годовые нагрузки": the consumers' total annual heat, the heat the boiler house produces for it
// (with its own needs and the heat lost in the networks), and the natural gas and conventional fuel
// that heat takes. Holds the fields; the calculation tab writes them from the calculation
// (model/calculation.cpp, where the formulas are).
class AnnualFuelGroup : public QObject
{
    Q_OBJECT
public:
    // Fields, in the order of the tab.
    enum Field
    {
        TotalHeatField = 0,        // "Суммарный расход тепла", the consumers', Gcal/year
        HeatProducedField = 1,     // "Выработка тепла котельной", Gcal/year
        GasField = 2,              // natural gas, million nm3 per year
        ConventionalFuelField = 3, // thousand tonnes of conventional fuel per year
        FieldCount = 4
    };

    explicit AnnualFuelGroup(QObject *parent = nullptr);
    ~AnnualFuelGroup() override;

    static QString title();

    static QString heatProducedCaption();

    TextField *field(int field) const; // nullptr outside 0..3
    QStringList texts() const;         // the four field texts

private:
    std::array<TextField *, FieldCount> m_fields{};
};
