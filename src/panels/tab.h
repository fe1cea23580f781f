#pragma once

// The tab numbers, counted from 0 on the tab strip. Tab k shows panel k. The report panel has no
// tab: it answers NoTab.
enum Tab : int
{
    NoTab = -1,
    RequisitesTab = 0,   // "Реквизиты, общие данные"
    InitialDataTab = 1,  // "Исходные данные"
    RoomsTab = 2,        // "Характеристики помещений"
    GasEquipmentTab = 3, // "Газовое оборудование"
    CalculationTab = 4,  // "Расчет и печать"
    TabCount = 5,
};
