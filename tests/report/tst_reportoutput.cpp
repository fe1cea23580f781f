// The report's bytes pinned down: the example project's report as a file, and a generated project
// of 100 000 rooms as a checksum. A change in how the document is made must not move a byte.

#include "report/reportbuilder.h"
#include "report/reportfixture.h"
#include "report/reportstream.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTest>

namespace {

// What the report reads for the batch tool's example project (heatfuel-batch --example).
ReportInputs exampleProject()
{
    ReportInputs in = workedExample();
    in.roomNames = in.ventilationRoomNames = {QStringLiteral("А")};
    in.settlement = QStringLiteral("Ардатов");
    in.region = QStringLiteral("Нижегородская область");
    in.country = QStringLiteral("Россия");
    in.climateSource = QStringLiteral("СНиП 23-01-99");
    return in;
}

// 100 000 rooms whose names mix markup, quotes, Cyrillic, characters outside the code page and
// placeholder patterns, with loads of every length the number text rule gives.
ReportInputs generatedProject(int rooms)
{
    static const QStringList names = {QStringLiteral("Цех"),        QStringLiteral("Склад & гараж"),
                                      QStringLiteral("Офис <2>"),   QStringLiteral("\"Кабинет\" [7]"),
                                      QStringLiteral("Зал Ω № ё"),  QStringLiteral("Бокс 😀"),
                                      QStringLiteral("Лаборатория")};
    ReportInputs in = workedExample();
    in.heatingRoomCount = in.ventilationRoomCount = rooms;
    for (TextColumn *list :
         {&in.roomNames, &in.heatingMaxLoads, &in.heatingCharacteristics, &in.temperatures, &in.volumes,
          &in.heatingAverageLoads, &in.ventilationMaxLoads, &in.ventilationAverageLoads})
        *list = TextColumn();
    for (int i = 0; i < rooms; ++i) {
        const double volume = 100 + (i * 37) % 9000 + (i % 3 == 0 ? 0.5 : 0.0);
        const int temperature = 12 + i % 10;
        const double q0 = (30 + i % 40) / 100.0;
        const double heating = q0 * volume * (temperature + 30) * 1.032;
        in.roomNames.append(names[i % names.size()] + u' ' + QString::number(i + 1));
        in.volumes.append(QString::number(volume, 'g', 15));
        in.temperatures.append(QString::number(temperature));
        in.heatingCharacteristics.append(QString::number(q0, 'g', 15));
        in.heatingMaxLoads.append(QString::number(heating, 'g', 15));
        in.heatingAverageLoads.append(
            QString::number(heating * (temperature + 4.1) / (temperature + 30) / 1e6, 'g', 15));
        in.ventilationMaxLoads.append(QString::number(0.09 * (temperature + 30) * volume, 'g', 15));
        in.ventilationAverageLoads.append(i % 11 == 0 ? QString() : QString::number(i / 7.0, 'g', 15));
    }
    in.ventilationRoomNames = in.roomNames;
    return in;
}

} // namespace

class TestReportOutput : public QObject
{
    Q_OBJECT
private slots:
    void exampleProjectAsBefore()
    {
        QFile fixture(QStringLiteral(HEATFUEL_SOURCE_DIR "/tests/report/data/example-report.doc"));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        const QByteArray expected = fixture.readAll();
        QCOMPARE(streamedReport(exampleProject()), expected);
        // The whole text, encoded at once, is the same document.
        QCOMPARE(ReportBuilder::encode(ReportBuilder::build(exampleProject())), expected);
    }

    void hundredThousandRoomsAsBefore()
    {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        qsizetype size = 0;
        ReportStream out([&](QByteArrayView block) {
            hash.addData(block);
            size += block.size();
            return true;
        });
        ReportBuilder::write(generatedProject(100000), out);
        QVERIFY(out.finish());
        QCOMPARE(size, 120650315);
        QCOMPARE(hash.result().toHex(),
                 QByteArray("3b1d232df3698b0c7878f8b99ca840333c883e18cef3d90e547f81441ef87723"));
    }
};

QTEST_GUILESS_MAIN(TestReportOutput)
#include "tst_reportoutput.moc"
