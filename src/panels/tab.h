#pragma once

// The tab numbers, counted from 0 on the tab strip. Tab k shows panel k, and selecting it raises
// channel k of the tab router. The report panel has no tab: it answers NoTab, and the link table
// and the router name it by the channel after the tabs, which no tab raises.
enum Tab : int
{
    NoTab = -1,
    RequisitesTab = 0,   // "Реквизиты, общие данные"
    InitialDataTab = 1,  // "Исходные данные"
    RoomsTab = 2,        // "Характеристики помещений"
    GasEquipmentTab = 3, // "Газовое оборудование"
    CalculationTab = 4,  // "Расчет и печать"
    TabCount = 5,
    ReportChannel = TabCount,
    PanelCount = 6
};
