#pragma once

#include <QObject>

#include <array>

class TextField;

// "Максимальные часовые нагрузки потребителей": the peak hourly heat of all rooms for heating,
// hot water and ventilation, their total, the total with the boiler house's own needs and the
// heat lost in the networks (the heat the boiler house produces), and the gas
// burnt in that hour. The group holds the rows; the calculation tab writes them from the calculation
// (model/calculation.cpp, where the formulas are). The six rows are text fields the user may
// overtype, and the figures made from them read them back by the lenient rule.
class MaxLoadsGroup : public QObject
{
    Q_OBJECT
public:
    // Rows, from 0 (row 1 on the tab is row 0).
    enum Row
    {
        HeatingRow = 0,     // "1. На отопление", kcal/h
        HotWaterRow = 1,    // "2. На горячее водоснабжение", kcal/h
        VentilationRow = 2, // "3. На вентиляцию", kcal/h
        TotalRow = 3, // "4. Общий максимальный часовой расход тепла", kcal/h
        TotalWithOwnNeedsRow = 4, // "5. ... с учетом тепловых потерь в сетях и на собственные нужды"
        GasRow = 5,               // "6. Общий расход газа", nm3/h
        RowCount = 6
    };

    explicit MaxLoadsGroup(QObject *parent = nullptr);
    ~MaxLoadsGroup() override;

    static QString title();

    TextField *row(int row) const; // nullptr outside 0..5
    QStringList texts() const;     // the six row texts

private:
    std::array<TextField *, RowCount> m_rows{};
};
