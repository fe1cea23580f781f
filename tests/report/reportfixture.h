#pragma once

#include "report/reportbuilder.h"
#include "report/reportstream.h"
#include "calc/numbertext.h"
#include "model/calculation.h"

#include <QByteArray>

#include <QStringList>

// What the calculation is computed from, read from a report's texts: the rooms' totals are the
// first room's loads (the examples here have one room).
inline CalculationInputs calculationInputsOf(const ReportInputs &in)
{
    CalculationInputs c;
    ItemBuffer buffer;
    // A load switched off has no rooms' total, as the room pass forms it.
    c.heatingMaxText = in.heatingOn ? in.heatingMaxLoads.item(0, buffer).toString() : QStringLiteral("0");
    c.ventilationMaxText = in.ventilationOn ? in.ventilationMaxLoads.item(0, buffer).toString() : QStringLiteral("0");
    c.heatingAverage = in.heatingOn ? readNumber(in.heatingAverageLoads.item(0, buffer)) : 0.0;
    c.ventilationAverage = in.ventilationOn ? readNumber(in.ventilationAverageLoads.item(0, buffer)) : 0.0;
    c.ventilationOn = in.ventilationOn;
    c.hotWaterOn = in.hotWaterOn;
    const auto entry = [](const QString &text) { return Entry::of(readNumber(text), text); };
    c.summerColdWaterTemperature = entry(in.coldWaterSummerTemperature);
    c.seasonalCoefficient = entry(in.seasonalCoefficient);
    c.summerHotWaterDays = entry(in.hotWaterSummerDays);
    c.heatingHotWaterDays = entry(in.hotWaterHeatingDays);
    c.hotWaterHours = entry(in.hotWaterHours);
    c.dailyHotWaterNorm = entry(in.dailyHotWaterNorm);
    c.hourlyHotWaterNorm = entry(in.hourlyHotWaterNorm);
    c.heatingColdWaterTemperature = entry(in.coldWaterHeatingTemperature);
    c.people = entry(in.people);
    c.pipeCoefficient = entry(in.pipeCoefficient);
    c.daysOff = entry(in.daysOff);
    c.heatingDays = entry(in.heatingDays);
    c.ventilationHours = entry(in.ventilationHours);
    c.boilerEfficiency = entry(in.boilerEfficiency);
    c.ownNeeds = entry(in.ownNeeds);
    c.networkLosses = entry(in.networkLosses);
    return c;
}

// A figure as the tab would show it after `text` was written into its field: computed, or typed
// over.
inline void setFigure(ReportInputs &in, Figure f, const QString &text, bool typedOver = false)
{
    FigureResult &r = in.results[f];
    r.value = readNumber(text);
    r.state = typedOver ? FigureResult::State::Overridden : FigureResult::State::Computed;
}

// The worked example: one room of 25016 м3 at 18 °C with q0 0.5, design temperature -30,
// a = 1.032, mean temperature -4.1, q_v 0.09, the other initial data as the window starts with
// them at Ардатов, one boiler, and the results the calculation shows for it.
inline ReportInputs workedExample()
{
    ReportInputs in;
    in.heatingRoomCount = 1;
    in.roomNames = {QStringLiteral("Административное здание")};
    in.heatingMaxLoads = {QStringLiteral("619596.288")};
    in.heatingCharacteristics = {QStringLiteral("0.5")};
    in.temperatures = {QStringLiteral("18")};
    in.volumes = {QStringLiteral("25016")};
    in.heatingAverageLoads = {QStringLiteral("0.2852724576")};
    in.ventilationRoomCount = 1;
    in.ventilationRoomNames = in.roomNames;
    in.ventilationMaxLoads = {QStringLiteral("108069.12")};
    in.ventilationAverageLoads = {QStringLiteral("0.049756824")};
    in.designTemperature = QStringLiteral("-30");
    in.ventilationDesignTemperature = QStringLiteral("-30");
    in.correctionCoefficient = QStringLiteral("1.032");
    in.meanTemperature = QStringLiteral("-4.1");
    in.ventilationCharacteristic = QStringLiteral("0.09");
    in.requisites = {QStringLiteral("ООО \"Veltrana\""),
                     QStringLiteral("ул. Заречная, 9"),
                     QStringLiteral("ООО \"Проектный Институт\""),
                     QStringLiteral("ул. Садовая, 15"),
                     QStringLiteral("Гранков Е. Т."),
                     QStringLiteral("Лисовец Р. М."),
                     QStringLiteral("Ростов-на-Дону"),
                     QStringLiteral("Образование"),
                     QStringLiteral("Существующее"),
                     QStringLiteral("-"),
                     QStringLiteral("Природный газ"),
                     QStringLiteral("1968"),
                     QStringLiteral("1970")};
    in.heatingDays = QStringLiteral("208");
    in.coldestMonthTemperature = QStringLiteral("-10.2");
    in.boilerEfficiency = QStringLiteral("90");
    in.ownNeeds = QStringLiteral("2");
    in.networkLosses = QStringLiteral("0");
    in.hotWaterHours = QStringLiteral("24");
    in.hotWaterHeatingDays = QStringLiteral("208");
    in.hotWaterSummerDays = QStringLiteral("179");
    in.coldWaterHeatingTemperature = QStringLiteral("5");
    in.coldWaterSummerTemperature = QStringLiteral("15");
    in.seasonalCoefficient = QStringLiteral("0.8");
    in.pipeCoefficient = QStringLiteral("1.2");
    in.dailyHotWaterNorm = QStringLiteral("190");
    in.hourlyHotWaterNorm = QStringLiteral("10.5");
    in.people = QStringLiteral("4");
    in.ventilationHours = QStringLiteral("8");
    in.daysOff = QStringLiteral("30");
    in.objectName = QStringLiteral("Административные и производственные помещения");
    in.executor = QStringLiteral("Лисовец Р. М.");
    in.settlement = QStringLiteral("Ардатов");
    in.region = QStringLiteral("Нижегородская область");
    in.country = QStringLiteral("Россия");
    in.climateSource = QStringLiteral("СНиП 23-01-99");
    in.boilers = {
        {QStringLiteral("Водогрейный ИИГ"), QStringLiteral("18"), QStringLiteral("90"), QStringLiteral("1")}};
    in.date = QDate(2026, 12, 13);
    in.results = calculate(calculationInputsOf(in));
    return in;
}

// The report's bytes as the stream hands them to the file, block by block.
inline QByteArray streamedReport(const ReportInputs &in)
{
    QByteArray bytes;
    ReportStream out([&bytes](QByteArrayView block) {
        bytes.append(block);
        return true;
    });
    ReportBuilder::write(in, out);
    out.finish();
    return bytes;
}
