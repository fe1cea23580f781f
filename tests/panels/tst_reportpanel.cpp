#include "panels/reportpanel.h"
#include "report/cp1251.h"
#include "report/reportbuilder.h"
#include "report/reportfile.h"
#include "report/reportfixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// What the other panels offer, as the report reads it: every input linked to a member here, so a
// test changes the project between two runs by changing these.
struct Project
{
    ReportInputs state = workedExample();
    Value designTemperature = Value(-30.0);
    Value correction = Value(1.032);
    Value meanTemperature = Value(-4.1);
    Value ventilationCharacteristic = Value(0.09);
    Value ventilationDesignTemperature = Value(-30.0);

    static CableSource cable(const QStringList *texts, int wires)
    {
        return [texts, wires] {
            std::vector<ValueSource> w;
            for (int k = 0; k < wires; ++k)
                w.push_back([texts, k] { return Value(texts->value(k)); });
            return Cable(std::move(w));
        };
    }

    void connect(ReportPanel &panel, bool ventilationDesign = true)
    {
        const auto list = [](const TextColumn *l) { return [l] { return *l; }; };
        const auto value = [](const Value *v) { return [v] { return *v; }; };
        panel.setInput(ReportPanel::HeatingRoomCount, [this] { return Value(int(state.roomNames.size())); });
        panel.setListInput(ReportPanel::RoomNames, list(&state.roomNames));
        panel.setListInput(ReportPanel::HeatingMaxLoads, list(&state.heatingMaxLoads));
        panel.setListInput(ReportPanel::HeatingCharacteristics, list(&state.heatingCharacteristics));
        panel.setListInput(ReportPanel::Temperatures, list(&state.temperatures));
        panel.setListInput(ReportPanel::Volumes, list(&state.volumes));
        panel.setInput(ReportPanel::DesignTemperature, value(&designTemperature));
        panel.setInput(ReportPanel::CorrectionCoefficient, value(&correction));
        panel.setInput(ReportPanel::MeanTemperature, value(&meanTemperature));
        panel.setListInput(ReportPanel::HeatingAverageLoads, list(&state.heatingAverageLoads));
        panel.setInput(ReportPanel::VentilationRoomCount,
                       [this] { return Value(int(state.ventilationRoomNames.size())); });
        panel.setListInput(ReportPanel::VentilationRoomNames, list(&state.ventilationRoomNames));
        panel.setInput(ReportPanel::VentilationCharacteristic, value(&ventilationCharacteristic));
        panel.setListInput(ReportPanel::VentilationMaxLoads, list(&state.ventilationMaxLoads));
        panel.setListInput(ReportPanel::VentilationAverageLoads, list(&state.ventilationAverageLoads));
        panel.setCableInput(ReportPanel::Requisites, cable(&state.requisites, 13));
        panel.setCableInput(ReportPanel::MaximumLoads, cable(&state.maximumLoads, 6));
        panel.setCableInput(ReportPanel::AverageAndAnnualHeat, cable(&state.averageAndAnnualHeat, 7));
        panel.setCableInput(ReportPanel::AnnualTotals, cable(&state.annualTotals, 3));
        if (ventilationDesign)
            panel.setInput(ReportPanel::VentilationDesignTemperature, value(&ventilationDesignTemperature));
        // The rest, which the project reads from its panels by name.
        panel.setDetailsReader([this](ReportInputs &in) {
            const ReportInputs &s = state;
            in.heatingOn = s.heatingOn;
            in.hotWaterOn = s.hotWaterOn;
            in.ventilationOn = s.ventilationOn;
            for (auto field : {&ReportInputs::heatingDays,
                               &ReportInputs::coldestMonthTemperature,
                               &ReportInputs::boilerEfficiency,
                               &ReportInputs::ownNeeds,
                               &ReportInputs::networkLosses,
                               &ReportInputs::hotWaterHours,
                               &ReportInputs::hotWaterHeatingDays,
                               &ReportInputs::hotWaterSummerDays,
                               &ReportInputs::coldWaterHeatingTemperature,
                               &ReportInputs::coldWaterSummerTemperature,
                               &ReportInputs::seasonalCoefficient,
                               &ReportInputs::pipeCoefficient,
                               &ReportInputs::dailyHotWaterNorm,
                               &ReportInputs::hourlyHotWaterNorm,
                               &ReportInputs::people,
                               &ReportInputs::ventilationHours,
                               &ReportInputs::daysOff,
                               &ReportInputs::objectName,
                               &ReportInputs::objectAddress,
                               &ReportInputs::executor,
                               &ReportInputs::settlement,
                               &ReportInputs::region,
                               &ReportInputs::country,
                               &ReportInputs::climateSource})
                in.*field = s.*field;
            in.boilers = s.boilers;
            in.date = s.date;
        });
    }
};

QString reportName()
{
    return QStringLiteral("Отчет.doc");
}

} // namespace

class TestReportPanel : public QObject
{
    Q_OBJECT
private slots:
    void isAPanelWithoutATab()
    {
        ReportPanel panel;
        QCOMPARE(panel.tab(), -1);
        QCOMPARE(ReportFile::fileName(), reportName());
        QCOMPARE(panel.reportPath(), QDir::current().absoluteFilePath(reportName()));
        panel.setOutputDirectory(QStringLiteral("/somewhere/else"));
        QCOMPARE(panel.reportPath(), QStringLiteral("/somewhere/else/") + reportName());
    }

    // Every input read by its number, numbers turned into text by the number text rule.
    void readsItsInputs()
    {
        ReportPanel panel;
        Project project;
        project.connect(panel);
        project.ventilationDesignTemperature = Value(-25.0);
        project.correction = Value(QStringLiteral("1.0320")); // a text goes in as it is
        const ReportInputs in = panel.readInputs();
        const ReportInputs &s = project.state;
        QCOMPARE(in.heatingRoomCount, 1);
        QCOMPARE(in.roomNames, s.roomNames);
        QCOMPARE(in.heatingMaxLoads, s.heatingMaxLoads);
        QCOMPARE(in.heatingCharacteristics, s.heatingCharacteristics);
        QCOMPARE(in.temperatures, s.temperatures);
        QCOMPARE(in.volumes, s.volumes);
        QCOMPARE(in.heatingAverageLoads, s.heatingAverageLoads);
        QCOMPARE(in.ventilationRoomCount, 1);
        QCOMPARE(in.ventilationRoomNames, s.ventilationRoomNames);
        QCOMPARE(in.ventilationMaxLoads, s.ventilationMaxLoads);
        QCOMPARE(in.ventilationAverageLoads, s.ventilationAverageLoads);
        QCOMPARE(in.designTemperature, QStringLiteral("-30"));
        QCOMPARE(in.ventilationDesignTemperature, QStringLiteral("-25"));
        QCOMPARE(in.correctionCoefficient, QStringLiteral("1.0320"));
        QCOMPARE(in.meanTemperature, QStringLiteral("-4.1"));
        QCOMPARE(in.ventilationCharacteristic, QStringLiteral("0.09"));
        QCOMPARE(in.requisites, s.requisites);
        QCOMPARE(in.maximumLoads, s.maximumLoads);
        QCOMPARE(in.averageAndAnnualHeat, s.averageAndAnnualHeat);
        QCOMPARE(in.annualTotals, s.annualTotals);
    }

    void unconnectedInputs()
    {
        ReportPanel panel;
        ReportInputs in = panel.readInputs();
        QCOMPARE(in.heatingRoomCount, 0);
        QCOMPARE(in.requisites, QStringList(13, QString()));
        QCOMPARE(in.maximumLoads, QStringList(6, QString()));
        QCOMPARE(in.averageAndAnnualHeat, QStringList(7, QString()));
        QCOMPARE(in.annualTotals, QStringList(3, QString()));

        // Without its own design temperature the ventilation uses the heating one; without
        // counts the lists decide.
        Project project;
        project.connect(panel, false);
        panel.setInput(ReportPanel::HeatingRoomCount, {});
        panel.setInput(ReportPanel::VentilationRoomCount, {});
        project.designTemperature = Value(-22.0);
        in = panel.readInputs();
        QCOMPARE(in.ventilationDesignTemperature, QStringLiteral("-22"));
        QCOMPARE(in.heatingRoomCount, 1);
        QCOMPARE(in.ventilationRoomCount, 1);
    }

    void commandOneWritesTheReport()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        ReportPanel panel;
        Project project;
        project.connect(panel);
        panel.setOutputDirectory(dir.path());
        QSignalSpy written(&panel, &ReportPanel::reportWritten);
        QSignalSpy failed(&panel, &ReportPanel::reportFailed);
        QSignalSpy front(&panel, &Panel::frontRequested);

        panel.command(ReportPanel::Produce, Value());
        QCOMPARE(failed.count(), 0);
        QCOMPARE(written.count(), 1);
        const QString path = dir.filePath(reportName());
        QCOMPARE(written.at(0).at(0).toString(), path);
        QCOMPARE(front.count(), 0);

        const QByteArray bytes = readAll(path);
        QCOMPARE(bytes, ReportBuilder::encode(ReportBuilder::build(workedExample())));
        QVERIFY(bytes.endsWith("</html>\r\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{reportName()});

        panel.command(ReportPanel::BringToFront, Value(1));
        QCOMPARE(front.count(), 1);
        QCOMPARE(front.at(0).at(0).toInt(), -1);
    }

    // Printing again after a change shows only the new values, once, and leaves no remainder of
    // a longer earlier report.
    void printingTwiceShowsOnlyTheNewValues()
    {
        QTemporaryDir dir;
        ReportPanel panel;
        Project project;
        project.state.roomNames = project.state.ventilationRoomNames = {QStringLiteral("Старое название"),
                                                                        QStringLiteral("Второе")};
        project.state.heatingMaxLoads << QStringLiteral("1");
        project.state.heatingCharacteristics << QStringLiteral("1");
        project.state.temperatures << QStringLiteral("1");
        project.state.volumes << QStringLiteral("1");
        project.state.heatingAverageLoads << QStringLiteral("1");
        project.state.ventilationMaxLoads << QStringLiteral("1");
        project.state.ventilationAverageLoads << QStringLiteral("1");
        project.connect(panel);
        panel.setOutputDirectory(dir.path());
        QVERIFY(panel.produce());
        const QByteArray first = readAll(panel.reportPath());
        QCOMPARE(first.count(ReportBuilder::encode(QStringLiteral(". Старое название:<br>")).chopped(2)), 4);

        project.state.roomNames = project.state.ventilationRoomNames = {QStringLiteral("Новое")};
        project.state.requisites[6] = QStringLiteral("Таганрог");
        project.ventilationDesignTemperature = Value(-27.0);
        QVERIFY(panel.produce());
        const QByteArray second = readAll(panel.reportPath());
        const QString text = decodeCp1251(second);
        QVERIFY(!text.contains(QStringLiteral("Старое")));
        QVERIFY(!text.contains(QStringLiteral("Второе")));
        QVERIFY(!text.contains(QStringLiteral("Ростов-на-Дону")));
        QCOMPARE(text.count(QStringLiteral("1. Новое:<br>")), 4);
        QCOMPARE(text.count(QStringLiteral("Таганрог")), 1);
        QVERIFY(text.contains(QStringLiteral("0,09 &times; 25\u00A0016 &times; (18 &#8722; (&#8722;27))")));
        QCOMPARE(text.count(QStringLiteral("<html")), 1);
        QVERIFY(second.size() < first.size());
        QVERIFY(second.endsWith("</html>\r\n"));
    }

    // A report that cannot be written says so and why; the previous file stays as it was and is
    // not announced as the new one.
    void unwritableDirectory_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::newRow("missing directory") << "missing";
        QTest::newRow("read-only directory") << "read-only";
        QTest::newRow("report name taken by a directory") << "taken";
        QTest::newRow("disk full while writing") << "full";
    }
    void unwritableDirectory()
    {
        QFETCH(QString, setup);
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        QString dir = tmp.path();
        const QByteArray old("an earlier report\r\n");
        if (setup == QLatin1String("missing")) {
            dir = tmp.filePath(QStringLiteral("no/such/folder"));
        } else if (setup == QLatin1String("taken")) {
            QVERIFY(QDir(dir).mkdir(reportName()));
        } else {
            QVERIFY(writeFile(tmp.filePath(reportName()), old));
        }

        ReportPanel panel;
        Project project;
        project.connect(panel);
        panel.setOutputDirectory(dir);
        QSignalSpy written(&panel, &ReportPanel::reportWritten);
        QSignalSpy failed(&panel, &ReportPanel::reportFailed);

        bool produced = false;
        if (setup == QLatin1String("read-only")) {
            QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            const bool bypassed = writeFile(tmp.filePath(QStringLiteral("probe")), "x");
            if (bypassed) {
                QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner);
                QSKIP("permissions do not bind this user (root)");
            }
            produced = panel.produce();
            QFile::setPermissions(dir,
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        } else if (setup == QLatin1String("full")) {
            // A file size limit makes the write fail the way a full disk does, whoever runs the test.
            rlimit saved{};
            QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
            rlimit small = saved;
            small.rlim_cur = 4096;
            const auto previous = std::signal(SIGXFSZ, SIG_IGN);
            QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
            produced = panel.produce();
            setrlimit(RLIMIT_FSIZE, &saved);
            std::signal(SIGXFSZ, previous);
        } else {
            produced = panel.produce();
        }

        QVERIFY(!produced);
        QCOMPARE(written.count(), 0);
        QCOMPARE(failed.count(), 1);
        const QString message = failed.at(0).at(0).toString();
        QVERIFY2(message.startsWith(QStringLiteral("Не удалось записать отчет в файл \"") +
                                    QDir::toNativeSeparators(panel.reportPath()) + QStringLiteral("\": ")),
                 qPrintable(message));
        QVERIFY2(message.size() > 60, qPrintable(message)); // it says why
        if (setup == QLatin1String("missing"))
            QVERIFY2(message.contains(QStringLiteral("не существует")), qPrintable(message));
        if (setup != QLatin1String("missing") && setup != QLatin1String("taken")) {
            QCOMPARE(readAll(tmp.filePath(reportName())), old);
            QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{reportName()});
        }
    }

    // The worked example's report as a word processor reads it: LibreOffice converts it to PDF
    // and the text, the numbers and the A4 page come out.
    void opensInLibreOffice()
    {
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (soffice.isEmpty())
            QSKIP("LibreOffice (soffice) is not installed");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        ReportPanel panel;
        Project project;
        project.connect(panel);
        panel.setOutputDirectory(dir.path());
        QVERIFY(panel.produce());

        QProcess convert;
        convert.setWorkingDirectory(dir.path());
        convert.start(soffice, {QStringLiteral("-env:UserInstallation=") +
                                    QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile"))).toString(),
                                QStringLiteral("--headless"), QStringLiteral("--norestore"),
                                QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                                QStringLiteral("--outdir"), dir.path(), panel.reportPath()});
        QVERIFY(convert.waitForFinished(180000));
        const QString pdf = dir.filePath(QStringLiteral("Отчет.pdf"));
        QVERIFY2(QFile::exists(pdf), convert.readAllStandardError().constData());

        const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
        if (!pdfinfo.isEmpty()) {
            QProcess info;
            info.start(pdfinfo, {pdf});
            QVERIFY(info.waitForFinished(60000));
            const QString out = QString::fromUtf8(info.readAllStandardOutput());
            QVERIFY2(
                out.contains(QRegularExpression(QStringLiteral("Page size:\\s+595\\.\\d* x 841\\.\\d* pts"))),
                qPrintable(out));
            QVERIFY2(out.contains(QRegularExpression(QStringLiteral("Pages:\\s+[2-9]"))), qPrintable(out));
        }

        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            QSKIP("converted to PDF; pdftotext is not installed to read its text");
        QProcess toText;
        toText.start(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
        QVERIFY(toText.waitForFinished(60000));
        // Lines may wrap anywhere a word processor likes; compare with white space taken out.
        QString text = QString::fromUtf8(toText.readAllStandardOutput());
        text.remove(QRegularExpression(QStringLiteral("[\\s\\x{00A0}]+")));
        for (const char *expected : {"ООО\"ПроектныйИнститут\"",
                                     "ул.Садовая,15",
                                     "РАСЧЕТ",
                                     "годовойпотребностивтеплеитопливе",
                                     "наотопление,вентиляциюигорячееводоснабжение",
                                     "Административныеипроизводственныепомещения",
                                     "Заказчик:ООО\"Veltrana\"",
                                     "Адресзаказчика:ул.Заречная,9",
                                     "ГранковЕ.Т.",
                                     "ЛисовецР.М.",
                                     "Ростов-на-Дону,2026",
                                     "1.Исходныеданные",
                                     "2.Характеристикапомещений",
                                     "0,5×25016×(18−(−30))×1,032=619596ккал/ч",
                                     "=619596ккал/ч=0,6196Гкал/ч(720,6кВт)",
                                     "0,09×25016×(18−(−30))=108069ккал/ч",
                                     "=0,2853Гкал/ч",
                                     "1424,1Гкал/год",
                                     "103,4м³/ч",
                                     "209,67тыс.м³/год",
                                     "239,6ту.т./год",
                                     "Образование",
                                     "Природныйгаз",
                                     "1968",
                                     "1970",
                                     "МДК4-05.2004",
                                     "Расчетвыполнил:",
                                     "Проверил:",
                                     "«13»декабря2026г."})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        QVERIFY(!text.contains(QRegularExpression(QStringLiteral("\\[\\d+\\]"))));
        QVERIFY(!text.contains(QStringLiteral("<br>")));
    }
};

QTEST_GUILESS_MAIN(TestReportPanel)
#include "tst_reportpanel.moc"
