#pragma once

#include "report/reportbuilder.h"
#include "report/reportstream.h"

#include <QByteArray>

#include <QStringList>

// The worked example: one room of 25016 м3 at 18 °C with q0 0.5, design temperature -30,
// a = 1.032, mean temperature -4.1, q_v 0.09, and the results the calculation shows for it.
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
    in.maximumLoads = {QStringLiteral("619596.288"),   QStringLiteral("0"),
                       QStringLiteral("108069.12"),    QStringLiteral("727665.408"),
                       QStringLiteral("742218.71616"), QStringLiteral("103.0859328")};
    in.averageAndAnnualHeat = {QStringLiteral("0.2852724576"), QStringLiteral("1424.0801083392"),
                               QStringLiteral("0.049756824"),  QStringLiteral("70.853717376"),
                               QStringLiteral("0.001216"),     QStringLiteral("0.0019"),
                               QStringLiteral("14.708736")};
    in.annualTotals = {QStringLiteral("1509.6425617152"), QStringLiteral("0.209672578016"),
                       QStringLiteral("0.239625803446857")};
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
