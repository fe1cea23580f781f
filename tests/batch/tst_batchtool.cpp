// heatfuel-batch as a user runs it: the real executable, its arguments, standard input and output,
// exit codes and the files it writes.

#include "calc/errorsink.h"
#include "panels/calculationpanel.h"
#include "panels/gasequipmentpanel.h"
#include "panels/project.h"
#include "panels/reportpanel.h"
#include "panels/roomlistpanel.h"
#include "report/cp1251.h"
#include "report/reportfile.h"
#include "sanitizers.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cstring>
#include <chrono>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

struct Run
{
    int exitCode = -1;
    QByteArray out;
    QString err;

    QJsonObject json() const { return QJsonDocument::fromJson(out).object(); }
};

// How the child starts, beyond its arguments: where its standard output goes and what is done to
// it just before the tool starts (limits, closed descriptors).
struct Setup
{
    QString workingDirectory;
    QString outputFile; // standard output into this file instead of the pipe
    std::function<void()> inChild;
    QString program = QStringLiteral(HEATFUEL_BATCH_EXE);
    QProcessEnvironment environment; // empty: the test's own
};

Setup inDirectory(const QString &workingDirectory)
{
    Setup setup;
    setup.workingDirectory = workingDirectory;
    return setup;
}

Run runBatch(const QStringList &arguments, const QByteArray &input = {}, const Setup &setup = {})
{
    QProcess process;
    if (!setup.workingDirectory.isEmpty())
        process.setWorkingDirectory(setup.workingDirectory);
    if (!setup.outputFile.isEmpty())
        process.setStandardOutputFile(setup.outputFile);
    if (setup.inChild)
        process.setChildProcessModifier(setup.inChild);
    if (!setup.environment.isEmpty())
        process.setProcessEnvironment(setup.environment);
    process.start(setup.program, arguments);
    if (!process.waitForStarted())
        qFatal("heatfuel-batch did not start");
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(300000))
        qFatal("heatfuel-batch did not finish");
    Run run;
    if (process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

Run runProject(const QByteArray &project, const QStringList &more = {})
{
    return runBatch(QStringList{u"-"_s} + more, project);
}

QStringList keysOf(const QJsonObject &object)
{
    QStringList keys = object.keys();
    keys.sort();
    return keys;
}

QStringList sorted(QStringList keys)
{
    keys.sort();
    return keys;
}

// The interface as the issue fixes it, written out here so that a key renamed in the tool fails.
const QStringList requisiteKeys = {u"customer_name"_s,
                                   u"customer_address"_s,
                                   u"contractor_name"_s,
                                   u"contractor_address"_s,
                                   u"director"_s,
                                   u"chief_engineer"_s,
                                   u"city"_s,
                                   u"ministry"_s,
                                   u"readiness"_s,
                                   u"basis_document"_s,
                                   u"fuel"_s,
                                   u"consumption_start_year"_s,
                                   u"design_capacity_year"_s,
                                   u"object_name"_s,
                                   u"object_address"_s,
                                   u"executor"_s};
const QStringList siteKeys = {u"country"_s, u"region"_s, u"settlement"_s};
const QStringList initialDataKeys = {u"design_temp_heating"_s,
                                     u"design_temp_ventilation"_s,
                                     u"correction_a"_s,
                                     u"specific_heating_characteristic"_s,
                                     u"heating_days"_s,
                                     u"heating_mean_temp"_s,
                                     u"coldest_month_temp"_s,
                                     u"boiler_efficiency"_s,
                                     u"own_needs"_s,
                                     u"network_losses"_s,
                                     u"hw_hours_per_day"_s,
                                     u"hw_days_heating"_s,
                                     u"hw_days_summer"_s,
                                     u"cold_water_temp_heating"_s,
                                     u"cold_water_temp_summer"_s,
                                     u"hw_seasonal_coefficient"_s,
                                     u"hw_pipe_coefficient"_s,
                                     u"hw_daily_norm"_s,
                                     u"hw_hourly_norm"_s,
                                     u"people"_s,
                                     u"vent_characteristic"_s,
                                     u"vent_hours_per_day"_s,
                                     u"vent_days_off"_s};
const QStringList switchKeys = {u"heating"_s, u"hot_water"_s, u"ventilation"_s};
const QStringList roomKeys = {u"name"_s, u"volume"_s, u"temperature"_s, u"characteristic"_s};
const QStringList boilerKeys = {u"type"_s, u"power"_s, u"efficiency"_s, u"count"_s};

QByteArray exampleProject()
{
    const Run run = runBatch({u"--example"_s});
    if (run.exitCode != 0)
        qFatal("heatfuel-batch --example failed");
    return run.out;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString fixture(const QString &name)
{
    return QStringLiteral(HEATFUEL_SOURCE_DIR "/tests/batch/fixtures/") + name;
}

// A project of many rooms, each different, the same every time.
QByteArray generatedProject(int rooms)
{
    QByteArray json = "{\"rooms\":[";
    for (int i = 0; i < rooms; ++i) {
        json += (i ? ",{\"name\":\"Помещение " : "{\"name\":\"Помещение ") + QByteArray::number(i) +
                "\",\"volume\":\"" + QByteArray::number(i % 997 + 1) + ".5\",\"temperature\":\"" +
                QByteArray::number(16 + i % 9) + "\",\"characteristic\":\"0." +
                QByteArray::number(i % 89 + 10) + "\"}";
    }
    return json + "]}\n";
}

} // namespace

class TestBatchTool : public QObject
{
    Q_OBJECT
private slots:
    void helpExplainsKeysAndExitCodes()
    {
        const Run run = runBatch({u"--help"_s});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.err.isEmpty());
        const QString help = QString::fromUtf8(run.out);
        for (const QStringList &keys :
             {requisiteKeys, siteKeys, initialDataKeys, switchKeys, roomKeys, boilerKeys})
            for (const QString &key : keys)
                QVERIFY2(help.contains(key), qPrintable(key));
        for (const char *section : {"requisites", "site", "initial_data", "switches", "rooms", "boilers",
                                    "--report", "--example", "Отчет.doc"})
            QVERIFY2(help.contains(QString::fromUtf8(section)), section);
        for (const char *code :
             {"  0  done", "  2  the project cannot be run", "  3  done, but a calculation failed"})
            QVERIFY2(help.contains(QString::fromUtf8(code)), code);
    }

    // The example is a project file: the format and version first, every key with the text a
    // fresh window shows, one room and one boiler.
    void exampleHasEveryKeyWithTheStartTexts()
    {
        const Run run = runBatch({u"--example"_s});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.startsWith("{\n  \"format\": \"heatfuel-project\",\n  \"version\": 1,\n"));
        QVERIFY(run.out.endsWith("}\n"));
        QJsonParseError error;
        const QJsonObject project = QJsonDocument::fromJson(run.out, &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(keysOf(project), sorted({u"format"_s, u"version"_s, u"requisites"_s, u"site"_s,
                                          u"initial_data"_s, u"switches"_s, u"rooms"_s, u"boilers"_s}));
        QCOMPARE(keysOf(project[u"requisites"].toObject()), sorted(requisiteKeys));
        QCOMPARE(keysOf(project[u"site"].toObject()), sorted(siteKeys));
        QCOMPARE(keysOf(project[u"initial_data"].toObject()), sorted(initialDataKeys));
        QCOMPARE(keysOf(project[u"switches"].toObject()), sorted(switchKeys));
        QCOMPARE(project[u"rooms"].toArray().size(), 1);
        QCOMPARE(keysOf(project[u"rooms"][0].toObject()), sorted(roomKeys));
        QCOMPARE(project[u"boilers"].toArray().size(), 1);
        QCOMPARE(keysOf(project[u"boilers"][0].toObject()), sorted(boilerKeys));

        // The texts after the start: Ардатов applied, the defaults elsewhere.
        QCOMPARE(project[u"requisites"][u"customer_name"].toString(), u"ООО \"Veltrana\""_s);
        QCOMPARE(project[u"requisites"][u"ministry"].toString(), u"Образование"_s);
        QCOMPARE(project[u"site"][u"settlement"].toString(), u"Ардатов"_s);
        QCOMPARE(project[u"initial_data"][u"design_temp_heating"].toString(), u"-30"_s);
        QCOMPARE(project[u"initial_data"][u"heating_days"].toString(), u"208"_s);
        QCOMPARE(project[u"initial_data"][u"hw_days_heating"].toString(), u"208"_s);
        QCOMPARE(project[u"initial_data"][u"correction_a"].toString(), u"1"_s); // α of the table at −30 °C
        QCOMPARE(project[u"switches"][u"ventilation"].toBool(), true);
        const QJsonObject room = project[u"rooms"][0].toObject();
        QCOMPARE(room[u"name"].toString(), u"А"_s);
        QCOMPARE(room[u"volume"].toString(), u"25016"_s);
        QCOMPARE(room[u"temperature"].toString(), u"18"_s);
        QCOMPARE(room[u"characteristic"].toString(), u"0.5"_s);
        QCOMPARE(project[u"boilers"][0][u"type"].toString(), u"Водогрейный ИИГ"_s);
    }

    // The example is the fresh window with one default room: the worked example of the
    // methodology at Ардатов, hot water and ventilation on.
    void exampleGivesTheWorkedExample_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        const auto row = [](const char *section, const char *key, const char *text) {
            QTest::addRow("%s.%s", section, key)
                << QString::fromUtf8(section) << QString::fromUtf8(key) << QString::fromUtf8(text);
        };
        row("max_hourly", "heating", "600384");
        row("max_hourly", "hot_water", "2520");
        row("max_hourly", "ventilation", "108069.12");
        row("max_hourly", "total", "710973.12");
        row("max_hourly", "total_with_own_needs", "725192.5824");
        row("max_hourly", "gas", "100.721192");
        row("average_annual", "heating_average", "0.2764268");
        row("average_annual", "heating_annual", "1379.9225856");
        row("average_annual", "ventilation_average", "0.049756824");
        row("average_annual", "ventilation_annual", "70.853717376");
        row("average_annual", "hot_water_summer", "0.001216");
        row("average_annual", "hot_water_winter", "0.0019");
        row("average_annual", "hot_water_annual", "13.628928");
        row("annual", "total_heat", "1464.405230976");
        // The fuel is burnt for the heat produced: own needs 2 %, losses 0 %, so
        // 1464.405230976 × 1.02 = 1493.69333559552 Гкал, and 1493.69333559552 / (8000 × 0.9)
        // million m³ of gas, / (7000 × 0.9) thousand tonnes of conventional fuel.
        row("annual", "heat_produced", "1493.69333559552");
        row("annual", "gas", "0.2074574077216");
        row("annual", "conventional_fuel", "0.237094180253257");
        // The balance: 2 % of 710973.12 kcal/h and of 1464.405230976 Гкал, no losses.
        row("heat_balance", "consumers_hourly", "710973.12");
        row("heat_balance", "own_needs_hourly", "14219.4624");
        row("heat_balance", "network_losses_hourly", "0");
        row("heat_balance", "produced_hourly", "725192.5824");
        row("heat_balance", "consumers_annual", "1464.405230976");
        row("heat_balance", "own_needs_annual", "29.28810461952");
        row("heat_balance", "network_losses_annual", "0");
        row("heat_balance", "produced_annual", "1493.69333559552");
        row("initial_data", "design_temp_heating", "-30");
        row("initial_data", "heating_mean_temp", "-4.1");
        row("initial_data", "heating_days", "208");
        row("initial_data", "hw_days_heating", "208");
    }
    void exampleGivesTheWorkedExample()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, text);
        static const Run run = runProject(exampleProject());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
        const QJsonObject result = run.json();
        QCOMPARE(result[section][key].toString(), text);
        QCOMPARE(result[u"errors"].toArray().size(), 0);
    }

    // The result document: every key, in the documented order, and the room from the lists.
    void resultHasEveryKey()
    {
        const Run run = runProject(exampleProject());
        QCOMPARE(run.exitCode, 0);
        const QJsonObject result = run.json();
        QCOMPARE(result.keys().size(), 8);
        QCOMPARE(keysOf(result[u"initial_data"].toObject()), sorted(initialDataKeys));
        QCOMPARE(keysOf(result[u"max_hourly"].toObject()),
                 sorted({u"heating"_s, u"hot_water"_s, u"ventilation"_s, u"total"_s,
                         u"total_with_own_needs"_s, u"gas"_s}));
        QCOMPARE(keysOf(result[u"average_annual"].toObject()),
                 sorted({u"heating_average"_s, u"heating_annual"_s, u"ventilation_average"_s,
                         u"ventilation_annual"_s, u"hot_water_summer"_s, u"hot_water_winter"_s,
                         u"hot_water_annual"_s}));
        QCOMPARE(keysOf(result[u"annual"].toObject()),
                 sorted({u"total_heat"_s, u"heat_produced"_s, u"gas"_s, u"conventional_fuel"_s}));
        QCOMPARE(keysOf(result[u"heat_balance"].toObject()),
                 sorted({u"consumers_hourly"_s, u"own_needs_hourly"_s, u"network_losses_hourly"_s,
                         u"produced_hourly"_s, u"consumers_annual"_s, u"own_needs_annual"_s,
                         u"network_losses_annual"_s, u"produced_annual"_s}));
        QCOMPARE(keysOf(result[u"boiler_check"].toObject()),
                 sorted({u"boilers"_s, u"installed_kw"_s, u"load_kw"_s, u"reserve_kw"_s, u"reserve_percent"_s,
                         u"largest_kw"_s, u"with_largest_out_kw"_s, u"full_power_gas"_s, u"enough"_s,
                         u"enough_with_largest_out"_s}));
        QVERIFY(result[u"boiler_check"][u"enough"].isBool());
        QVERIFY(result[u"errors"].isArray());

        const QJsonArray rooms = result[u"rooms"].toArray();
        QCOMPARE(rooms.size(), 1);
        const QJsonObject room = rooms[0].toObject();
        QCOMPARE(keysOf(room),
                 sorted({u"name"_s, u"volume"_s, u"temperature"_s, u"characteristic"_s, u"max_heating"_s,
                         u"max_ventilation"_s, u"avg_heating"_s, u"avg_ventilation"_s}));
        QCOMPARE(room[u"name"].toString(), u"А"_s);
        QCOMPARE(room[u"max_heating"].toString(), u"600384"_s);
        QCOMPARE(room[u"max_ventilation"].toString(), u"108069.12"_s);
        QCOMPARE(room[u"avg_heating"].toString(), u"0.2764268"_s);
        QCOMPARE(room[u"avg_ventilation"].toString(), u"0.049756824"_s);

        // The sections come in the order of the tabs, not sorted.
        const QByteArray out = run.out;
        qsizetype last = -1;
        for (const char *key : {"\"initial_data\"", "\"rooms\"", "\"max_hourly\"", "\"average_annual\"",
                                "\"annual\"", "\"heat_balance\"", "\"boiler_check\"", "\"errors\""}) {
            const qsizetype at = out.indexOf(key);
            QVERIFY2(at > last, key);
            last = at;
        }
    }

    // A project file on disk and the same project on standard input give the same results.
    void fileAndStandardInputAgree()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const Run fromInput = runProject(exampleProject());
        QVERIFY(!fromInput.out.isEmpty());
        // The window's own kind of file, and one written for the tool before "format" and
        // "version" existed.
        QByteArray plain = exampleProject();
        plain.replace("  \"format\": \"heatfuel-project\",\n  \"version\": 1,\n", "");
        QVERIFY(!plain.contains("\"format\""));
        for (const auto &[name, bytes] :
             {std::pair{u"Котельная №2.heatfuel"_s, exampleProject()}, std::pair{u"проект.json"_s, plain}}) {
            const QString path = dir.filePath(name);
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
            file.close();
            const Run fromFile = runBatch({path});
            QCOMPARE(fromFile.exitCode, 0);
            QCOMPARE(fromFile.out, fromInput.out);
        }
    }

    // Every key set to a text of its own; the figures worked out by hand from the methodology's
    // formulas. Ventilation is switched off, hot water stays on.
    void projectWithEveryKey()
    {
        QTemporaryDir reportDir;
        QVERIFY(reportDir.isValid());
        const QByteArray project = R"({
            "requisites": {
                "customer_name": "ООО Заказчик-Тест", "customer_address": "ул. Полевая, 1",
                "contractor_name": "ООО Подрядчик-Тест", "contractor_address": "ул. Лесная, 2",
                "director": "Иванов И. И.", "chief_engineer": "Петров П. П.", "city": "Тула",
                "ministry": "ЖКХ", "readiness": "Проектируемое", "basis_document": "Решение № 5",
                "fuel": "Газ природный", "consumption_start_year": "2025", "design_capacity_year": "2027",
                "object_name": "Котельная цеха", "object_address": "ул. Заводская, 3",
                "executor": "Сидоров С. С."
            },
            "site": {"country": "Россия", "region": "Московская область", "settlement": "Москва"},
            "initial_data": {
                "design_temp_heating": "-25", "design_temp_ventilation": "-20", "correction_a": "1.1",
                "specific_heating_characteristic": "0.6", "heating_days": "200", "heating_mean_temp": "-5",
                "coldest_month_temp": "-12", "boiler_efficiency": "80", "own_needs": "5", "network_losses": "3",
                "hw_hours_per_day": "10", "hw_days_heating": "150", "hw_days_summer": "100",
                "cold_water_temp_heating": "5", "cold_water_temp_summer": "15",
                "hw_seasonal_coefficient": "0.8", "hw_pipe_coefficient": "1.25", "hw_daily_norm": "100",
                "hw_hourly_norm": "8", "people": "10", "vent_characteristic": "0.2",
                "vent_hours_per_day": "16", "vent_days_off": "20"
            },
            "switches": {"heating": true, "hot_water": true, "ventilation": false},
            "rooms": [{"name": "Цех", "volume": "1e3", "temperature": "20", "characteristic": "0.4"}],
            "boilers": [{"type": "Водогрейный ТВГ-2,5", "power": "120", "efficiency": "82", "count": "2"}]
        })"_ba;
        const Run run = runProject(project, {u"--report"_s, reportDir.path()});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
        const QJsonObject result = run.json();

        // The typed texts win over what the site filled in.
        const QJsonObject typed = QJsonDocument::fromJson(project).object()[u"initial_data"].toObject();
        QCOMPARE(result[u"initial_data"].toObject(), typed);

        const QJsonObject room = result[u"rooms"][0].toObject();
        QCOMPARE(room[u"name"].toString(), u"Цех"_s);
        QCOMPARE(room[u"volume"].toString(), u"1000"_s);       // as the field's number rule writes it
        QCOMPARE(room[u"max_heating"].toString(), u"19800"_s); // 0.4 · 1000 · (20 + 25) · 1.1
        QCOMPARE(room[u"avg_heating"].toString(), u"0.011"_s); // 19800 · 25 / 45 / 10^6

        const QJsonObject max = result[u"max_hourly"].toObject();
        QCOMPARE(max[u"heating"].toString(), u"19800"_s);
        QCOMPARE(max[u"hot_water"].toString(), u"5000"_s); // 1.25 · 10 · 8 · (55 − 5)
        QCOMPARE(max[u"ventilation"].toString(), u"0"_s);  // switched off
        QCOMPARE(max[u"total"].toString(), u"24800"_s);
        QCOMPARE(max[u"total_with_own_needs"].toString(), u"26784"_s); // 24800 · (1 + (5 + 3) / 100)
        QCOMPARE(max[u"gas"].toString(), u"4.185"_s);                   // 26784 / (8000 · 0.8)

        const QJsonObject average = result[u"average_annual"].toObject();
        QCOMPARE(average[u"heating_annual"].toString(), u"52.8"_s); // 0.011 · 24 · 200
        QCOMPARE(average[u"ventilation_average"].toString(), u"0"_s);
        QCOMPARE(average[u"ventilation_annual"].toString(), u"0"_s);
        QCOMPARE(average[u"hot_water_winter"].toString(), u"0.00625"_s); // 1.25·10·100·50 / 10^6 / 10
        QCOMPARE(average[u"hot_water_summer"].toString(), u"0.004"_s);   // 0.00625 · 0.8 · 40 / 50
        QCOMPARE(average[u"hot_water_annual"].toString(), u"13.375"_s);  // 10·(0.00625·150 + 0.004·100)

        const QJsonObject annual = result[u"annual"].toObject();
        QCOMPARE(annual[u"total_heat"].toString(), u"66.175"_s);
        QCOMPARE(annual[u"heat_produced"].toString(), u"71.469"_s);             // 66.175 · 1.08
        QCOMPARE(annual[u"gas"].toString(), u"0.01116703125"_s);               // 71.469 / (8000 · 0.8)
        QCOMPARE(annual[u"conventional_fuel"].toString(), u"0.0127623214285714"_s); // / (7000 · 0.8)

        const QJsonObject balance = result[u"heat_balance"].toObject();
        QCOMPARE(balance[u"own_needs_hourly"].toString(), u"1240"_s);     // 5 % of 24800
        QCOMPARE(balance[u"network_losses_hourly"].toString(), u"744"_s); // 3 %
        QCOMPARE(balance[u"produced_hourly"].toString(), u"26784"_s);
        QCOMPARE(balance[u"own_needs_annual"].toString(), u"3.30875"_s); // 5 % of 66.175
        QCOMPARE(balance[u"network_losses_annual"].toString(), u"1.98525"_s);
        QCOMPARE(balance[u"produced_annual"].toString(), u"71.469"_s);

        // Two boilers of 120 kW against 26784 kcal/h = 31.149792 kW.
        const QJsonObject check = result[u"boiler_check"].toObject();
        QCOMPARE(check[u"boilers"].toString(), u"2"_s);
        QCOMPARE(check[u"installed_kw"].toString(), u"240"_s);
        QCOMPARE(check[u"load_kw"].toString(), u"31.149792"_s);
        QCOMPARE(check[u"reserve_kw"].toString(), u"208.850208"_s);
        QCOMPARE(check[u"with_largest_out_kw"].toString(), u"120"_s);
        QCOMPARE(check[u"enough"].toBool(), true);
        QCOMPARE(check[u"enough_with_largest_out"].toBool(), true);
        // 240 kW / 0.001163 kW per kcal/h / (8000 · 0.82) at the boilers' own efficiency.
        QVERIFY(qAbs(check[u"full_power_gas"].toString().toDouble() - 31.4577522387434) < 1e-9);

        // The requisites and the picked ministry reach the report.
        const QString report =
            decodeCp1251(readFile(QDir(reportDir.path()).filePath(ReportFile::fileName())));
        for (const char *text : {"ООО Заказчик-Тест", "ул. Полевая, 1", "ООО Подрядчик-Тест", "ул. Лесная, 2",
                                 "Иванов И. И.", "Петров П. П.", "Тула", "ЖКХ", "Проектируемое",
                                 "Решение № 5", "Газ природный", "2025", "2027", "Цех", "Котельная цеха",
                                 "Адрес объекта: ул. Заводская, 3", "Сидоров С. С."})
            QVERIFY2(report.contains(QString::fromUtf8(text)), text);
        // The site as picked; its climate figures were typed over by initial_data.
        QVERIFY(report.contains(u"Район строительства: Москва, Московская область, Россия. Климатические "
                                u"данные: введены пользователем."_s));
    }

    // The site is picked as in the window: country, region, settlement, each filling the lists
    // below it, and the settlement's climate goes into the fields; initial data typed afterwards
    // win.
    void siteFillsTheClimateFields_data()
    {
        QTest::addColumn<QByteArray>("project");
        QTest::addColumn<QStringList>("texts"); // design temp, mean temp, heating days, hot-water days

        QTest::newRow("settlement")
            << R"({"site": {"region": "Московская область", "settlement": "Москва"}})"_ba
            << QStringList{u"-28"_s, u"-3.1"_s, u"214"_s, u"214"_s};
        QTest::newRow("country alone: its first settlement")
            << R"({"site": {"country": "Республика Беларусь"}})"_ba
            << QStringList{u"-21"_s, u"0.1"_s, u"186"_s, u"186"_s}; // Брест
        QTest::newRow("typed over the site")
            << R"({"site": {"region": "Московская область", "settlement": "Москва"},
                   "initial_data": {"design_temp_heating": "-25", "hw_days_heating": "180"}})"_ba
            << QStringList{u"-25"_s, u"-3.1"_s, u"214"_s, u"180"_s};
    }
    void siteFillsTheClimateFields()
    {
        QFETCH(QByteArray, project);
        QFETCH(QStringList, texts);
        const Run run = runProject(project);
        QCOMPARE(run.exitCode, 0);
        const QJsonObject data = run.json()[u"initial_data"].toObject();
        QCOMPARE((QStringList{data[u"design_temp_heating"].toString(), data[u"heating_mean_temp"].toString(),
                              data[u"heating_days"].toString(), data[u"hw_days_heating"].toString()}),
                 texts);
    }

    // Room keys left out keep what the room fields hold, as in the window, where the fields keep
    // their texts after "Добавить помещение".
    void missingRoomKeysKeepTheFields()
    {
        const Run run =
            runProject(R"({"rooms": [{"name": "Б", "volume": "100"}, {"temperature": "16"}, {}]})"_ba);
        QCOMPARE(run.exitCode, 0);
        const QJsonArray rooms = run.json()[u"rooms"].toArray();
        QCOMPARE(rooms.size(), 3);
        const auto row = [&](int i) {
            const QJsonObject room = rooms[i].toObject();
            return QStringList{room[u"name"].toString(), room[u"volume"].toString(),
                               room[u"temperature"].toString(), room[u"characteristic"].toString()};
        };
        QCOMPARE(row(0), (QStringList{u"Б"_s, u"100"_s, u"18"_s, u"0.5"_s}));
        QCOMPARE(row(1), (QStringList{u"Б"_s, u"100"_s, u"16"_s, u"0.5"_s}));
        QCOMPARE(row(2), (QStringList{u"Б"_s, u"100"_s, u"16"_s, u"0.5"_s}));
    }

    // A decimal comma in a project reads as the point, as in the window: "12,5" is 12.5.
    void decimalCommaInAProject()
    {
        const Run run = runProject(
            R"({"initial_data": {"boiler_efficiency": "87,5"}, "rooms": [{"volume": "100,5", "characteristic": "0,5"}]})"_ba);
        QCOMPARE(run.exitCode, 0);
        const QJsonObject result = run.json();
        QCOMPARE(result[u"initial_data"][u"boiler_efficiency"].toString(), u"87.5"_s);
        const QJsonObject room = result[u"rooms"].toArray().at(0).toObject();
        QCOMPARE(room[u"volume"].toString(), u"100.5"_s);
        QCOMPARE(room[u"characteristic"].toString(), u"0.5"_s);
    }

    // A project without rooms runs like a window where none were added.
    void emptyProjectRuns()
    {
        const Run run = runProject("{}"_ba);
        QCOMPARE(run.exitCode, 0);
        const QJsonObject result = run.json();
        QCOMPARE(result[u"rooms"].toArray().size(), 0);
        QCOMPARE(result[u"max_hourly"][u"heating"].toString(), u"0"_s);
        QCOMPARE(result[u"average_annual"][u"heating_annual"].toString(), u"0"_s);
        QCOMPARE(result[u"initial_data"][u"design_temp_heating"].toString(), u"-30"_s);
    }

    // Each range rule through the tool: the boundary runs clean (exit 0, report written); just past
    // it the run ends with exit 3, an error object naming the field or the room, the same line on
    // stderr, and no report, which stderr says.
    void rangeRulesGiveExitThree_data()
    {
        QTest::addColumn<QString>("section"); // "initial_data" or "rooms"
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("accepted");
        QTest::addColumn<QString>("refused");
        const struct
        {
            const char *section, *key, *accepted, *refused;
        } rules[] = {
            {"initial_data", "boiler_efficiency", "100", "100.5"},
            {"initial_data", "boiler_efficiency", "0.5", "0"},
            {"initial_data", "own_needs", "0", "-1"},
            {"initial_data", "own_needs", "99.5", "100"},
            {"initial_data", "heating_days", "366", "367"},
            {"initial_data", "hw_hours_per_day", "24", "25"},
            {"initial_data", "vent_hours_per_day", "24", "25"},
            {"initial_data", "hw_days_heating", "223", "-1"}, // 223 + 142 summer days = 365
            {"initial_data", "hw_days_summer", "0", "-1"},
            {"initial_data", "vent_days_off", "208", "209"},
            {"initial_data", "cold_water_temp_heating", "54.9", "55"},
            {"initial_data", "cold_water_temp_summer", "54.9", "55"},
            {"initial_data", "people", "0", "-1"},
            {"initial_data", "hw_daily_norm", "0", "-1"},
            {"initial_data", "hw_hourly_norm", "0", "-1"},
            {"initial_data", "correction_a", "0.001", "0"},
            {"initial_data", "vent_characteristic", "0", "-0.01"},
            {"rooms", "volume", "0.001", "0"},
            {"rooms", "characteristic", "0", "-0.5"},
            {"rooms", "temperature", "-4", "-30"},
        };
        for (const auto &r : rules)
            QTest::addRow("%s %s", r.key, r.refused)
                << QString::fromLatin1(r.section) << QString::fromLatin1(r.key)
                << QString::fromLatin1(r.accepted) << QString::fromLatin1(r.refused);
    }
    void rangeRulesGiveExitThree()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, accepted);
        QFETCH(QString, refused);
        // Ардатов, the first settlement: n_o = 208, t_o = -30, t_avg = -4.1.
        const auto project = [&](const QString &value) {
            QJsonObject root;
            if (section == u"rooms"_s)
                root[u"rooms"_s] = QJsonArray{QJsonObject{{key, value}}};
            else
                root = QJsonObject{{section, QJsonObject{{key, value}}},
                                   {u"rooms"_s, QJsonArray{QJsonObject{}}}};
            return QJsonDocument(root).toJson();
        };
        QTemporaryDir reportDir;
        QVERIFY(reportDir.isValid());
        const QString report = QDir(reportDir.path()).filePath(ReportFile::fileName());

        const Run clean = runProject(project(accepted), {u"--report"_s, reportDir.path()});
        QCOMPARE(clean.exitCode, 0);
        QVERIFY2(clean.json()[u"errors"].toArray().isEmpty(), clean.out.constData());
        QVERIFY(QFile::remove(report));

        const Run run = runProject(project(refused), {u"--report"_s, reportDir.path()});
        QCOMPARE(run.exitCode, 3);
        const QJsonArray errors = run.json()[u"errors"].toArray();
        QCOMPARE(errors.size(), 1);
        const QJsonObject error = errors.at(0).toObject();
        const QString message = error[u"message"].toString();
        if (section == u"rooms"_s) {
            QCOMPARE(error[u"room"].toInt(-1), 0);
            QCOMPARE(error[u"name"].toString(), u"А"_s);
            QVERIFY2(message.startsWith(u"Room 1 «А»: "_s), qPrintable(message));
        } else {
            QCOMPARE(error[u"field"].toString(), key);
            QVERIFY2(message.startsWith(u"value out of range: "_s), qPrintable(message));
        }
        QVERIFY2(run.err.contains(message + u'\n'), qPrintable(run.err));
        QVERIFY2(run.err.contains(u"the report was not written: the calculation failed"_s),
                 qPrintable(run.err));
        QVERIFY(!QFile::exists(report));
    }

    // Numbers no boiler house has: each is a calculation failure naming the field, the value and
    // its range, with exit 3 and no report, where each once gave a negative, endless or empty figure.
    void implausibleValuesGiveExitThree_data()
    {
        QTest::addColumn<QByteArray>("project");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("shown"); // what the message says of the value and its range
        const auto initial = [](const char *key, const char *value) {
            return "{\"initial_data\": {\"" + QByteArray(key) + "\": \"" + value + "\"}, \"rooms\": [{}]}";
        };
        const auto boiler = [](const char *cells) {
            return "{\"rooms\": [{}], \"boilers\": [{}, {" + QByteArray(cells) + "}]}";
        };
        QTest::newRow("negative pipe coefficient")
            << initial("hw_pipe_coefficient", "-1") << u"hw_pipe_coefficient"_s << u"-1, must be from 0 to 10"_s;
        QTest::newRow("negative seasonal coefficient")
            << initial("hw_seasonal_coefficient", "-0.8") << u"hw_seasonal_coefficient"_s
            << u"-0.8, must be from 0 to 10"_s;
        QTest::newRow("cold water at -1e308 °C")
            << initial("cold_water_temp_heating", "-1e308") << u"cold_water_temp_heating"_s
            << u"-1e+308 °C, must be greater than 0 and less than 55"_s;
        QTest::newRow("own needs 1e-320")
            << initial("own_needs", "1e-320") << u"own_needs"_s
            << u"1e-320 %, must be at least 0 and less than 100, and other than 0 at least 0.000000001 in magnitude"_s;
        QTest::newRow("boiler efficiency 1e-300")
            << initial("boiler_efficiency", "1e-300") << u"boiler_efficiency"_s << u"1e-300 %"_s;
        QTest::newRow("correction 1e290")
            << initial("correction_a", "1e290") << u"correction_a"_s
            << u"1e+290, must be greater than 0 and at most 10; the rooms were not calculated"_s;
        QTest::newRow("1e300 people") << initial("people", "1e300") << u"people"_s
                                      << u"1e+300, must be from 0 to 10000000"_s;
        QTest::newRow("coldest month 1e300 °C")
            << initial("coldest_month_temp", "1e300") << u"coldest_month_temp"_s << u"must be from -70 to 45"_s;
        QTest::newRow("design temperature -1e308 °C")
            << initial("design_temp_heating", "-1e308") << u"design_temp_heating"_s << u"must be from -70 to 45"_s;
        QTest::newRow("boiler of 1e308 kW, two of them")
            << boiler("\"power\": \"1e308\", \"count\": \"2\"") << u"boilers[1].power"_s
            << u"1e+308 kW, must be greater than 0 and at most 1000000"_s;
        QTest::newRow("1e9 boilers") << boiler("\"power\": \"100\", \"count\": \"1e9\"") << u"boilers[1].count"_s
                                     << u"1000000000, must be a whole number from 1 to 1000"_s;
        QTest::newRow("1.9 boilers") << boiler("\"power\": \"100\", \"count\": \"1.9\"") << u"boilers[1].count"_s
                                     << u"1.9, must be a whole number from 1 to 1000"_s;
        QTest::newRow("\"2 шт\" boilers") << boiler("\"power\": \"100\", \"count\": \"2 шт\"")
                                         << u"boilers[1].count"_s << u"\"2 шт\", must be a whole number"_s;
        QTest::newRow("21-digit count")
            << boiler("\"power\": \"100\", \"count\": \"999999999999999999999\"") << u"boilers[1].count"_s
            << u"1e+21, must be a whole number from 1 to 1000"_s;
        QTest::newRow("boiler efficiency -5")
            << boiler("\"power\": \"100\", \"efficiency\": \"-5\"") << u"boilers[1].efficiency"_s
            << u"-5 % (empty: the boiler house's), must be greater than 0 and at most 100"_s;
        QTest::newRow("boiler efficiency 0")
            << boiler("\"power\": \"100\", \"efficiency\": \"0\"") << u"boilers[1].efficiency"_s
            << u"0 % (empty: the boiler house's)"_s;
        QTest::newRow("boiler efficiency 1e-320")
            << boiler("\"power\": \"100\", \"efficiency\": \"1e-320\"") << u"boilers[1].efficiency"_s
            << u"other than 0 at least 0.000000001 in magnitude"_s;
        QTest::newRow("room of 1e300 m3") << "{\"rooms\": [{\"volume\": \"1e300\"}]}"_ba << QString()
                                          << u"room volume 1e+300 m3, must be greater than 0 and at most 100000000"_s;
    }
    void implausibleValuesGiveExitThree()
    {
        QFETCH(QByteArray, project);
        QFETCH(QString, field);
        QFETCH(QString, shown);
        QTemporaryDir reportDir;
        QVERIFY(reportDir.isValid());
        const Run run = runProject(project, {u"--report"_s, reportDir.path()});
        QCOMPARE(run.exitCode, 3);
        const QJsonArray errors = run.json()[u"errors"_s].toArray();
        QCOMPARE(errors.size(), 1);
        const QJsonObject error = errors.at(0).toObject();
        const QString message = error[u"message"_s].toString();
        if (field.isEmpty())
            QCOMPARE(error[u"room"_s].toInt(-1), 0);
        else
            QCOMPARE(error[u"field"_s].toString(), field);
        QVERIFY2(message.contains(u"value out of range: "_s), qPrintable(message));
        QVERIFY2(message.contains(shown), qPrintable(message));
        QVERIFY2(message.size() < 400, qPrintable(message));
        QVERIFY2(run.err.contains(message + u'\n'), qPrintable(run.err));
        QVERIFY2(run.err.contains(u"the report was not written: the calculation failed"_s), qPrintable(run.err));
        QVERIFY(!QFile::exists(QDir(reportDir.path()).filePath(ReportFile::fileName())));
        // The boiler check says nothing it could not compute: no figures, never "enough".
        const QJsonObject check = run.json()[u"boiler_check"_s].toObject();
        QVERIFY(!check[u"enough"_s].toBool());
        if (field.startsWith(u"boilers"_s))
            QCOMPARE(check[u"installed_kw"_s].toString(), QString());
        // Every figure of the results is a short number or none.
        for (const QString &group : {u"max_hourly"_s, u"average_annual"_s, u"annual"_s}) {
            const QJsonObject figures = run.json()[group].toObject();
            for (const QString &key : figures.keys())
                QVERIFY2(figures[key].toString().size() <= 40, qPrintable(group + u'.' + key));
        }
    }

    // A name, a file name or a folder from the user opens its bidirectional controls inside the
    // message only: they are closed where the name ends, so the tool's own words after it read as
    // written, as the report closes them.
    void bidirectionalControlsAreClosedWhereTheTextEnds()
    {
        const QString rlo = QString(QChar(0x202E));
        const QString pdf = QString(QChar(0x202C));
        // A room's name, in its failure.
        QByteArray project = QString(u"{\"rooms\": [{\"name\": \"Склад"_s + rlo + u"наоборот\", \"volume\": \"0\"}]}"_s).toUtf8();
        const Run room = runProject(project);
        QCOMPARE(room.exitCode, 3);
        QVERIFY2(room.err.contains(rlo + u"наоборот"_s + pdf + u"»: value out of range"_s), qPrintable(room.err));

        // A settlement the catalogue does not know, in the message of exit 2.
        project = QString(u"{\"site\": {\"settlement\": \"Город"_s + rlo + u"наоборот\"}}"_s).toUtf8();
        const Run site = runProject(project);
        QCOMPARE(site.exitCode, 2);
        QVERIFY2(site.err.contains(rlo + u"наоборот"_s + pdf + u'"'), qPrintable(site.err));

        // A project file's name and a report folder's.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString missing = dir.filePath(u"проект"_s + rlo + u"наоборот.heatfuel"_s);
        const Run file = runBatch({missing});
        QCOMPARE(file.exitCode, 2);
        QVERIFY2(file.err.contains(rlo + u"наоборот.heatfuel"_s + pdf + u"\": "_s), qPrintable(file.err));
        const QString folder = dir.filePath(u"папка"_s + rlo + u"наоборот"_s);
        const Run report = runBatch({fixture(u"example-project.json"_s), u"--report"_s, folder});
        QCOMPARE(report.exitCode, 2);
        QVERIFY2(report.err.contains(rlo + u"наоборот"_s + pdf + u'"'), qPrintable(report.err));
        // Nothing is left open at the end of any line.
        for (const Run *run : {&room, &site, &file, &report})
            for (const QString &line : run->err.split(u'\n', Qt::SkipEmptyParts))
                QCOMPARE(line.count(rlo), line.count(pdf));
    }

    // A key of ten megabytes is named by its start in a line of a few hundred characters.
    void longKeyIsQuotedByItsStart()
    {
        const QByteArray key(10 * 1024 * 1024, 'k');
        const Run run = runProject("{\"rooms\": [{\"" + key + "\": \"1\"}]}");
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.err.count(u'\n'), 1);
        QVERIFY2(run.err.size() < 600, qPrintable(run.err.left(600)));
        QVERIFY2(run.err.contains(u"kkk…"_s), qPrintable(run.err));
        QVERIFY2(run.err.contains(u"unknown key"_s), qPrintable(run.err));
    }

    // Standard input beyond the size limit is refused once the limit is passed, with exit 2,
    // whatever memory the tool is given: here less than the limit itself.
    void standardInputBeyondTheLimitGivesExitTwo()
    {
        if (sanitized)
            QSKIP("the sanitizers need more address space than the limit gives");
        Setup endless;
        endless.inChild = [] {
            // A writer of blanks that goes on until the tool stops reading.
            int ends[2];
            if (::pipe(ends) != 0)
                ::_exit(99);
            if (::fork() == 0) {
                ::close(ends[0]);
                char blanks[65536];
                std::memset(blanks, ' ', sizeof blanks);
                while (::write(ends[1], blanks, sizeof blanks) > 0) {
                }
                ::_exit(0);
            }
            ::close(ends[1]);
            ::dup2(ends[0], STDIN_FILENO);
            ::close(ends[0]);
            const rlimit limit{rlim_t(160) << 20, rlim_t(160) << 20};
            ::setrlimit(RLIMIT_AS, &limit);
        };
        const Run run = runBatch({u"-"_s}, {}, endless);
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.out.isEmpty());
        QCOMPARE(run.err, u"heatfuel-batch: standard input: the project is larger than the limit of 256 MiB\n"_s);
    }

    // The report never takes the place of the project it is made from: named «Отчет.doc» in the
    // report's folder, or another name of the same file, it is refused before anything is done. A
    // link of that name is replaced itself, and the project it points to stays.
    void reportNeverReplacesTheProject()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QByteArray example = exampleProject();
        const QString asReport = dir.filePath(ReportFile::fileName());
        QFile file(asReport);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(example);
        file.close();
        const Run run = runBatch({asReport, u"--report"_s, dir.path()});
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.out.isEmpty());
        QVERIFY2(run.err.contains(u"it is the project file itself"_s), qPrintable(run.err));
        QCOMPARE(readFile(asReport), example);

        // Another name of the same file.
        const QString project = dir.filePath(u"project.heatfuel"_s);
        QVERIFY(QFile::remove(asReport));
        QVERIFY(QFile::copy(fixture(u"example-project.json"_s), project));
        QCOMPARE(::link(QFile::encodeName(project).constData(), QFile::encodeName(asReport).constData()), 0);
        const QByteArray before = readFile(project);
        const Run linked = runBatch({project, u"--report"_s, dir.path()});
        QCOMPARE(linked.exitCode, 2);
        QCOMPARE(readFile(project), before);

        // A symbolic link named so is the link's own place: the report replaces it, not the project.
        QVERIFY(QFile::remove(asReport));
        QVERIFY(QFile::link(project, asReport));
        const Run symbolic = runBatch({project, u"--report"_s, dir.path()});
        QCOMPARE(symbolic.exitCode, 0);
        QCOMPARE(readFile(project), before);
        QVERIFY(!QFileInfo(asReport).isSymLink());
    }

    // A boiler house has a few boilers: a list of more than the table takes is refused as it is
    // read, at the first boiler too many.
    void tooManyBoilersAreRefused()
    {
        QByteArray many = "{\"boilers\": [";
        for (int i = 0; i <= 10000; ++i)
            many += i ? ",{}" : "{}";
        const Run refused = runProject(many + "]}");
        QCOMPARE(refused.exitCode, 2);
        QVERIFY2(refused.err.contains(u"boilers[10000]: more than 10000 boilers"_s), qPrintable(refused.err));
        many.chop(3);
        const Run taken = runProject(many + "]}");
        QCOMPARE(taken.exitCode, 0);
        QCOMPARE(taken.json()[u"boiler_check"_s].toObject()[u"boilers"_s].toString(), u"10000"_s);
    }

    // --report writes exactly the document the window writes for the same work: the example's
    // defaults, one room added, the calculation tab, "Выполнить расчет" and the print button.
    void reportIsTheWindowsDocument()
    {
        QTemporaryDir batchDir;
        QTemporaryDir windowDir;
        QVERIFY(batchDir.isValid() && windowDir.isValid());
        const Run run = runProject(exampleProject(), {u"--report"_s, batchDir.path()});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(QDir(batchDir.path()).entryList(QDir::Files), QStringList{ReportFile::fileName()});
        const QByteArray batchReport = readFile(QDir(batchDir.path()).filePath(ReportFile::fileName()));

        Project window;
        window.initialise();
        window.selectTab(InitialDataTab);
        window.selectTab(RoomsTab);
        window.rooms()->addRoom();
        window.selectTab(GasEquipmentTab);
        window.gasEquipment()->addBoiler();
        window.selectTab(CalculationTab);
        window.calculation()->calculate();
        window.report()->setOutputDirectory(windowDir.path());
        QSignalSpy written(window.report(), &ReportPanel::reportWritten);
        window.calculation()->print(); // the button, with its second of waiting
        QVERIFY(written.wait(5000));
        const QByteArray windowReport = readFile(QDir(windowDir.path()).filePath(ReportFile::fileName()));

        QVERIFY(windowReport.size() > 1000);
        QVERIFY(batchReport == windowReport);
        QVERIFY(decodeCp1251(batchReport).contains(u">1464,4<"_s));
        QVERIFY(decodeCp1251(batchReport)
                    .contains(u"Район строительства: Ардатов, Нижегородская область, Россия. Климатические "
                              u"данные: СНиП 23-01-99."_s));
    }

    // The report replaces an older one and is written nowhere else.
    void reportReplacesTheOldOne()
    {
        QTemporaryDir reportDir;
        QVERIFY(reportDir.isValid());
        const QString path = QDir(reportDir.path()).filePath(ReportFile::fileName());
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old report");
        old.close();
        QTemporaryDir workDir;
        QVERIFY(workDir.isValid());
        const Run run = runBatch({u"-"_s, u"--report"_s, reportDir.path()}, exampleProject(),
                                 inDirectory(workDir.path()));
        QCOMPARE(run.exitCode, 0);
        QVERIFY(readFile(path).startsWith("<html"));
        QVERIFY(QDir(workDir.path()).isEmpty());
    }

    // A report that cannot be written, here because it is beyond the file size limit (ulimit -f,
    // which would otherwise end the tool by a signal): the results are still printed, the reason
    // is told, the exit code says the report is missing, and the old report stays as it was.
    void unwritableReportGivesExitOne()
    {
        QTemporaryDir reportDir;
        QVERIFY(reportDir.isValid());
        const QString reportPath = reportDir.filePath(ReportFile::fileName());
        QFile old(reportPath);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("the old report") == 14);
        old.close();
        Setup setup;
        setup.inChild = [] {
            const rlimit limit{4096, 4096};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        };
        const Run run = runBatch({u"-"_s, u"--report"_s, reportDir.path()}, exampleProject(), setup);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.json()[u"annual"][u"total_heat"].toString(), u"1464.405230976"_s);
        QVERIFY2(run.err.contains(u"the report was not written: "_s) &&
                     run.err.contains(u": File too large"_s),
                 qPrintable(run.err));
        QCOMPARE(readFile(reportPath), "the old report"_ba);
        QCOMPARE(QDir(reportDir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{ReportFile::fileName()});
    }

    // The run command of a machine without a display: the example piped into the tool, the
    // report into the current directory.
    void examplePipedWithReportIntoTheCurrentDirectory()
    {
        QTemporaryDir workDir;
        QVERIFY(workDir.isValid());
        const Run run =
            runBatch({u"-"_s, u"--report"_s, u"."_s}, exampleProject(), inDirectory(workDir.path()));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.json()[u"annual"][u"total_heat"].toString(), u"1464.405230976"_s);
        QVERIFY(QFile::exists(QDir(workDir.path()).filePath(u"Отчет.doc"_s)));
    }

    // Every kind of bad project: exit 2, a message naming the key and the value, nothing printed
    // and no report written.
    void badProjectIsRefused_data()
    {
        QTest::addColumn<QByteArray>("project");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");

        QTest::newRow("unknown section") << R"({"sites": {}})"_ba << u"sites"_s << u"{}"_s;
        QTest::newRow("unknown key") << R"({"initial_data": {"peoples": "4"}})"_ba
                                     << u"initial_data.peoples"_s << u"\"4\""_s;
        QTest::newRow("unknown room key")
            << R"({"rooms": [{"vol": "1"}]})"_ba << u"rooms[0].vol"_s << u"\"1\""_s;
        // Keys that would not show, or would break the line, stand in quotes as JSON writes them.
        QTest::newRow("empty key") << R"({"": 0})"_ba << u"\"\""_s << u"0"_s;
        QTest::newRow("key with a line break")
            << R"({"rooms": [{"vol\nume": "1"}]})"_ba << u"rooms[0].\"vol\\nume\""_s << u"\"1\""_s;
        QTest::newRow("number not in quotes")
            << R"({"initial_data": {"people": 4}})"_ba << u"initial_data.people"_s << u"4"_s;
        QTest::newRow("null text") << R"({"requisites": {"city": null}})"_ba << u"requisites.city"_s
                                   << u"null"_s;
        QTest::newRow("switch as text")
            << R"({"switches": {"heating": "yes"}})"_ba << u"switches.heating"_s << u"\"yes\""_s;
        QTest::newRow("section not an object")
            << R"({"initial_data": ["4"]})"_ba << u"initial_data"_s << u"[\"4\"]"_s;
        QTest::newRow("rooms not a list")
            << R"({"rooms": {"name": "A"}})"_ba << u"rooms"_s << u"{\"name\":\"A\"}"_s;
        QTest::newRow("room not an object") << R"({"rooms": ["A"]})"_ba << u"rooms[0]"_s << u"\"A\""_s;
        QTest::newRow("not a number") << R"({"initial_data": {"heating_days": "abc"}})"_ba
                                      << u"initial_data.heating_days"_s << u"\"abc\""_s;
        QTest::newRow("two decimal commas") << R"({"rooms": [{"characteristic": "0,5,1"}]})"_ba
                                            << u"rooms[0].characteristic"_s << u"\"0,5,1\""_s;
        QTest::newRow("unfinished sign") << R"({"initial_data": {"design_temp_heating": "-"}})"_ba
                                         << u"initial_data.design_temp_heating"_s << u"\"-\""_s;
        QTest::newRow("unfinished exponent")
            << R"({"rooms": [{"volume": "1e"}]})"_ba << u"rooms[0].volume"_s << u"\"1e\""_s;
        QTest::newRow("empty number")
            << R"({"initial_data": {"people": ""}})"_ba << u"initial_data.people"_s << u"\"\""_s;
        QTest::newRow("second room") << R"({"rooms": [{"volume": "1"}, {"volume": "x"}]})"_ba
                                     << u"rooms[1].volume"_s << u"\"x\""_s;
        QTest::newRow("boiler power")
            << R"({"boilers": [{"power": "12 kW"}]})"_ba << u"boilers[0].power"_s << u"\"12 kW\""_s;
        QTest::newRow("ministry") << R"({"requisites": {"ministry": "Финансы"}})"_ba
                                  << u"requisites.ministry"_s << u"\"Финансы\""_s;
        QTest::newRow("country") << R"({"site": {"country": "Франция"}})"_ba << u"site.country"_s
                                 << u"\"Франция\""_s;
        QTest::newRow("region of another country")
            << R"({"site": {"country": "Украина", "region": "Нижегородская область"}})"_ba << u"site.region"_s
            << u"\"Нижегородская область\""_s;
        QTest::newRow("settlement not in that region")
            << R"({"site": {"region": "Камчатская область", "settlement": "Москва"}})"_ba
            << u"site.settlement"_s << u"\"Москва\""_s;
        QTest::newRow("settlement of the first region by default")
            << R"({"site": {"settlement": "Москва"}})"_ba << u"site.settlement"_s << u"\"Москва\""_s;
        QTest::newRow("boiler type") << R"({"boilers": [{"type": "Водогрейный XYZ"}]})"_ba
                                     << u"boilers[0].type"_s << u"\"Водогрейный XYZ\""_s;
        // A key given twice is refused, at every level, rather than one copy silently winning.
        QTest::newRow("duplicate section")
            << R"({"rooms": [{"name": "А"}], "rooms": []})"_ba << u"rooms"_s << u"the key appears twice"_s;
        QTest::newRow("duplicate room key") << R"({"rooms": [{"volume": "1", "volume": "2"}]})"_ba
                                            << u"rooms[0].volume"_s << u"the key appears twice"_s;
        QTest::newRow("text too long") << "{\"requisites\": {\"city\": \"" + QByteArray(10001, 'a') + "\"}}"
                                       << u"requisites.city"_s << u"10001 characters long; at most 10000"_s;
        QTest::newRow("another program's file") << R"({"format": "spreadsheet", "rows": []})"_ba
                                                << u"not a heatfuel project"_s << u"\"spreadsheet\""_s;
        // The last fault of a project that is otherwise fine still stops everything.
        QTest::newRow("late fault")
            << R"({"requisites": {"city": "Тула"}, "rooms": [{"name": "Б"}], "boilers": [{"type": "?"}]})"_ba
            << u"boilers[0].type"_s << u"\"?\""_s;
    }
    void badProjectIsRefused()
    {
        QFETCH(QByteArray, project);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QTemporaryDir reportDir;
        QVERIFY(reportDir.isValid());
        const Run run = runProject(project, {u"--report"_s, reportDir.path()});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.out.isEmpty(), run.out.constData());
        QVERIFY2(run.err.contains(key + u':'), qPrintable(run.err));
        QVERIFY2(run.err.contains(value), qPrintable(run.err));
        QCOMPARE(run.err.count(u'\n'), 1); // one message, one line
        QVERIFY(QDir(reportDir.path()).isEmpty());
    }

    // Faults before any key is read: the file, the JSON, the arguments.
    void unreadableProjectIsRefused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("message");

        QTest::newRow("missing file") << QStringList{u"/nonexistent/project.json"_s} << QByteArray()
                                      << u"cannot read \"/nonexistent/project.json\""_s;
        QTest::newRow("directory") << QStringList{u"/"_s} << QByteArray() << u"cannot read \"/\""_s;
        QTest::newRow("not JSON") << QStringList{u"-"_s} << R"({"site": {"country": "Россия"})"_ba
                                  << u"not a JSON document"_s;
        QTest::newRow("JSON but no object")
            << QStringList{u"-"_s} << R"(["Россия"])"_ba << u"must be a JSON object"_s;
        QTest::newRow("empty input") << QStringList{u"-"_s} << "\n"_ba << u"the project is empty"_s;
        QTest::newRow("null") << QStringList{u"-"_s} << "null"_ba
                              << u"the project must be a JSON object { ... }, got null"_s;
        QTest::newRow("UTF-16") << QStringList{u"-"_s} << "{\0}\0"_ba
                                << u"is not UTF-8 (it looks like UTF-16)"_s;
        QTest::newRow("raw control character")
            << QStringList{u"-"_s} << "{\"rooms\": [{\"name\": \"\x1b[31m\"}]}"_ba
            << u"control character U+001B stands unescaped inside a text at line 1, column 22"_s;
        QTest::newRow("no project") << QStringList{} << QByteArray() << u"no project given"_s;
        QTest::newRow("two projects")
            << QStringList{u"a.json"_s, u"b.json"_s} << QByteArray() << u"one project at a time"_s;
        QTest::newRow("unknown option")
            << QStringList{u"-"_s, u"--rport"_s, u"."_s} << "{}"_ba << u"unknown option \"--rport\""_s;
        QTest::newRow("report without directory")
            << QStringList{u"-"_s, u"--report"_s} << "{}"_ba << u"--report needs a directory"_s;
        QTest::newRow("report given twice") << QStringList{u"-"_s, u"--report"_s, u"."_s, u"--report=/tmp"_s}
                                            << "{}"_ba << u"--report is given twice"_s;
        QTest::newRow("report into a missing directory")
            << QStringList{u"-"_s, u"--report"_s, u"/nonexistent/dir"_s} << "{}"_ba
            << u"--report: \"/nonexistent/dir/Отчет.doc\": the folder \"/nonexistent/dir\" does not exist"_s;
    }
    void unreadableProjectIsRefused()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(QString, message);
        const Run run = runBatch(arguments, input);
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.out.isEmpty());
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
    }

    // Hostile files, read from a file (in blocks, twice) and from standard input (whole): each is
    // refused with exit 2 and one line naming the place, never a crash.
    void hostileProjectGivesExitTwo_data()
    {
        QTest::addColumn<QByteArray>("project");
        QTest::addColumn<QString>("message");
        const QByteArray deep(300000, '[');
        QTest::newRow("300 000 levels under a key")
            << R"({"a": )" + deep
            << u"a: lists and objects stand inside each other more than 64 levels deep"_s;
        QTest::newRow("300 000 levels in a room")
            << R"({"rooms": [{"name": )" + deep
            << u"rooms[0].name: lists and objects stand inside each other more than 64 levels deep"_s;
        QTest::newRow("NUL after the project")
            << QByteArray("{\"rooms\": []}\0{\"rooms\": [{\"volume\": \"x\"}]}", 42)
            << u"a NUL byte (zero) at line 1, column 14"_s;
        QTest::newRow("lone low surrogate") << R"({"rooms": [{"name": "\udc00"}]})"_ba
                                            << u"invalid escape sequence in a text at line 1, column 22"_s;
        QTest::newRow("blank after a number") << R"({"rooms": [{"volume": "12 "}]})"_ba
                                              << u"rooms[0].volume: \"12 \" is an unfinished number"_s;
    }
    void hostileProjectGivesExitTwo()
    {
        QFETCH(QByteArray, project);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile file(dir.filePath(u"p.heatfuel"_s));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(project) == project.size());
        file.close();
        for (const Run &run : {runBatch({file.fileName()}), runProject(project)}) {
            QCOMPARE(run.exitCode, 2);
            QVERIFY(run.out.isEmpty());
            QVERIFY2(run.err.contains(message), qPrintable(run.err));
            QCOMPARE(run.err.count(u'\n'), 1);
        }
    }

    // What is neither a file nor a stream is refused before it is read; a stream of zeros is called
    // what it is after its first block; a named pipe is read like standard input.
    void devicesAndPipes()
    {
        for (const QString &device : {u"/dev/zero"_s, u"/dev/urandom"_s}) {
            const Run run = runBatch({device});
            QCOMPARE(run.exitCode, 2);
            QVERIFY2(run.err.contains(u"cannot read \""_s + device + u"\": it is a device, not a file"_s),
                     qPrintable(run.err));
        }
        Setup zeros;
        zeros.inChild = [] {
            const int fd = ::open("/dev/zero", O_RDONLY);
            ::dup2(fd, STDIN_FILENO);
        };
        const Run fromZeros = runBatch({u"-"_s}, {}, zeros);
        QCOMPARE(fromZeros.exitCode, 2);
        QVERIFY2(fromZeros.err.contains(u"standard input: the project is NUL bytes (zeros), not text"_s),
                 qPrintable(fromZeros.err));

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QByteArray pipe = QFile::encodeName(dir.filePath(u"pipe.heatfuel"_s));
        QCOMPARE(::mkfifo(pipe.constData(), 0600), 0);
        QProcess process;
        process.start(QStringLiteral(HEATFUEL_BATCH_EXE), {QFile::decodeName(pipe)});
        QVERIFY(process.waitForStarted());
        const int writer = ::open(pipe.constData(), O_WRONLY); // waits for the tool to open it
        QVERIFY(writer >= 0);
        const QByteArray project = exampleProject();
        QCOMPARE(::write(writer, project.constData(), std::size_t(project.size())), ssize_t(project.size()));
        ::close(writer);
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 0);
        QVERIFY(QJsonDocument::fromJson(process.readAllStandardOutput()).isObject());
    }

    // A file beyond the size limit is refused before it is read: here a sparse one, nothing of
    // which is ever written to disk.
    void hugeProjectIsRefusedUnread()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile huge(dir.filePath(u"huge.heatfuel"_s));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        QVERIFY(huge.resize(qint64(256) * 1024 * 1024 + 1));
        huge.close();
        const Run run = runBatch({huge.fileName()});
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.out.isEmpty());
        QVERIFY2(run.err.contains(u"larger than the limit of 256 MiB"_s), qPrintable(run.err));
        const Run help = runBatch({u"--help"_s});
        QVERIFY(help.out.contains("256 MiB") && help.out.contains("10000 characters"));
    }

    // Where JSON tells the place of a syntax fault, the message does too.
    void syntaxFaultGivesItsPlace()
    {
        const Run run = runProject("{\n  \"site\": {\n    \"country\": \"Россия\",\n  }\n}\n"_ba);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(u"line 4"_s), qPrintable(run.err));
    }

    // The results are the very bytes the tool has always printed: key order, indentation, escapes
    // (quotes, backslashes, tabs, CR LF in the error messages, characters beyond the BMP), empty
    // lists; the calculation errors in the tool's English.
    void resultIsByteForByteAsBefore_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("example") << u"example"_s << 0;
        QTest::newRow("escapes and errors") << u"escapes"_s << 3;
        QTest::newRow("empty project") << u"empty"_s << 0;
    }
    void resultIsByteForByteAsBefore()
    {
        QFETCH(QString, name);
        QFETCH(int, exitCode);
        const QByteArray expected = readFile(fixture(name + u"-result.json"_s));
        QVERIFY(!expected.isEmpty());
        const Run run = runBatch({fixture(name + u"-project.json"_s)});
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.out, expected);
    }

    // 100 000 rooms print exactly what they printed before the results were streamed.
    void largeResultIsAsBefore()
    {
        if (sanitized)
            QSKIP("100 000 rooms take minutes under the sanitizers; the fixtures cover the layout");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString project = QDir(dir.path()).filePath(u"rooms.json"_s);
        QFile file(project);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(generatedProject(100000));
        file.close();
        const QString output = QDir(dir.path()).filePath(u"out.json"_s);
        Setup setup;
        setup.outputFile = output;
        const Run run = runBatch({project}, {}, setup);
        QCOMPARE(run.exitCode, 0);
        QFile result(output);
        QVERIFY(result.open(QIODevice::ReadOnly));
        QCOMPARE(result.size(), 28361080);
        QCryptographicHash sha(QCryptographicHash::Sha256);
        QVERIFY(sha.addData(&result));
        QCOMPARE(sha.result().toHex(), "ba975e2841eb1af499dee372fe264d999d35a2df6a93a4197fd64cfbd2681185"_ba);
    }

    // Another program rewrites the project file in place, again and again, with a second version
    // of the same length (other volumes, so other figures), while the tool reads it: each run either
    // refuses, saying why, or prints exactly the results of one version, never a mix of the two.
    void fileRewrittenWhileReadGivesOneVersionOrNone()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QByteArray first = generatedProject(sanitized ? 3000 : 20000);
        QByteArray second = first;
        second.replace(".5\",\"temperature", ".7\",\"temperature");
        QCOMPARE(second.size(), first.size());
        QByteArray expected[2];
        for (int version = 0; version < 2; ++version) {
            const QString path = dir.filePath(u"version%1.json"_s.arg(version));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(version == 0 ? first : second);
            file.close();
            const Run run = runBatch({path});
            QCOMPARE(run.exitCode, 0);
            expected[version] = run.out;
        }
        QVERIFY(expected[0] != expected[1]);

        const QByteArray path = QFile::encodeName(dir.filePath(u"project.json"_s));
        {
            QFile file(QFile::decodeName(path));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(first);
        }
        // In place, in blocks, as a program that saves by writing over its file does; now and then
        // it rests, so that some runs find the file still.
        std::atomic<bool> stop = false;
        std::atomic<int> rewrites = 0;
        std::thread writer([&] {
            for (int n = 1; !stop; ++n) {
                const QByteArray &bytes = n % 2 ? second : first;
                const int fd = ::open(path.constData(), O_WRONLY | O_CLOEXEC);
                if (fd < 0)
                    return;
                for (qsizetype at = 0; at < bytes.size(); at += 32 * 1024) {
                    const auto count = std::size_t(qMin<qsizetype>(32 * 1024, bytes.size() - at));
                    if (::pwrite(fd, bytes.constData() + at, count, off_t(at)) != ssize_t(count))
                        break;
                }
                ::close(fd);
                ++rewrites;
                std::this_thread::sleep_for(std::chrono::milliseconds(n % 5 * 40));
            }
        });
        int refused = 0;
        int read[2] = {0, 0};
        // At least 16 runs, and as many more as it takes the writer to rewrite the file 16 times
        // over, however fast the tool is on this machine.
        for (int i = 0; (i < 16 || rewrites <= 16) && i < 1000; ++i) {
            const Run run = runBatch({QFile::decodeName(path)});
            if (run.exitCode == 2) {
                QVERIFY2(run.err.contains(u"project.json: the project file changed while it was read"_s),
                         qPrintable(run.err));
                QVERIFY(run.out.isEmpty());
                ++refused;
            } else {
                QCOMPARE(run.exitCode, 0);
                QVERIFY2(run.out == expected[0] || run.out == expected[1], "the results mix the two versions");
                ++read[run.out == expected[0] ? 0 : 1];
            }
        }
        stop = true;
        writer.join();
        QVERIFY(rewrites > 16);
        qInfo("refused %d, read the first version %d and the second %d times, %d rewrites", refused, read[0],
              read[1], int(rewrites));
    }

    // Standard output that takes nothing: the tool says so once and exits 1, whatever it was
    // printing.
    void failedOutputGivesExitOne_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("output"); // "closed", "full" (a full disk) or "limit" (ulimit -f)
        QTest::addColumn<QString>("reason");
        const QStringList project{fixture(u"example-project.json"_s)};
        QTest::newRow("results, full disk") << project << u"full"_s << u"No space left on device"_s;
        QTest::newRow("results, closed") << project << u"closed"_s << u"Bad file descriptor"_s;
        QTest::newRow("results, file size limit") << project << u"limit"_s << u"File too large"_s;
        QTest::newRow("help, full disk")
            << QStringList{u"--help"_s} << u"full"_s << u"No space left on device"_s;
        QTest::newRow("help, file size limit")
            << QStringList{u"--help"_s} << u"limit"_s << u"File too large"_s;
        QTest::newRow("example, closed")
            << QStringList{u"--example"_s} << u"closed"_s << u"Bad file descriptor"_s;
    }
    void failedOutputGivesExitOne()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, output);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        Setup setup;
        if (output == u"closed"_s) {
            setup.inChild = [] { ::close(STDOUT_FILENO); };
        } else if (output == u"full"_s) {
            setup.outputFile = u"/dev/full"_s;
        } else {
            // Far less than the output: the write beyond it fails, rather than a signal ending
            // the tool without a word.
            setup.outputFile = dir.filePath(u"out.json"_s);
            setup.inChild = [] {
                const rlimit limit{1024, 1024};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            };
        }
        const Run run = runBatch(arguments, {}, setup);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(u"cannot write"_s) && run.err.contains(u"to standard output: "_s + reason),
                 qPrintable(run.err));
        QCOMPARE(run.err.count(u'\n'), 1);
    }

    // Texts of the project on standard error are shown by the report's rule: no control
    // character reaches the terminal, a bidirectional override ends with its line, every error
    // is one line. The results keep the texts exactly, escaped where JSON allows.
    void textsFromTheFileReachTheTerminalSafely()
    {
        const QString name = u"Котельная\x1b]0;pwned\x07\x1b[31m\r\nforged: line\x7f\u0085\u202eнаоборот"_s;
        QByteArray project = R"({"rooms": [{"name": )";
        project += QJsonDocument(QJsonArray{name}).toJson(QJsonDocument::Compact).sliced(1).chopped(1);
        project += R"(, "temperature": "-30"}, {"temperature": "-30"}]})";
        const Run run = runProject(project);
        QCOMPARE(run.exitCode, 3);
        const QJsonArray errors = run.json()[u"errors"_s].toArray();
        QVERIFY(errors.size() >= 2);
        QCOMPARE(errors[0][u"name"_s].toString(), name);
        QCOMPARE(run.err.count(u'\n'), errors.size());
        const QStringList lines = run.err.split(u'\n', Qt::SkipEmptyParts);
        QVERIFY(lines[0].contains(QChar(QChar::ReplacementCharacter)));
        for (const QString &line : lines) {
            for (const QChar c : line)
                QVERIFY2(c.unicode() >= 0x20 && !(c.unicode() >= 0x7F && c.unicode() <= 0x9F),
                         qPrintable(line));
            if (line.contains(QChar(0x202E)))
                QVERIFY2(line.indexOf(QChar(0x202C)) > line.indexOf(QChar(0x202E)), qPrintable(line));
        }
        for (const char *raw : {"\x1b", "\x07", "\x7f", "\xc2\x85", "\xe2\x80\xae"})
            QVERIFY2(!run.out.contains(raw), raw);

        // A refused value shown in the message of exit 2 goes by the same rule.
        const Run refused =
            runProject(QString(u"{\"rooms\": [{\"volume\": \"1\u202e2\u0085\"}]}"_s).toUtf8());
        QCOMPARE(refused.exitCode, 2);
        QCOMPARE(refused.err.count(u'\n'), 1);
        QVERIFY2(refused.err.indexOf(QChar(0x202C)) > refused.err.indexOf(QChar(0x202E)),
                 qPrintable(refused.err));
        QVERIFY(!refused.err.contains(QChar(0x85)));
    }

    // Memory that runs out anywhere on the way out, in the report or in the results, gives exit 4
    // and the one message, never a crash or another exit code: one allocation after the first
    // block went out fails, at each place in turn.
    void allocationFailureOnTheOutputPath_data()
    {
        QTest::addColumn<bool>("report");
        QTest::addColumn<int>("failures"); // at least this many runs must have met the failure
        // The results go out without allocating once the first block is written: every run ends
        // well. (Function-local static lists, made on first use after it, crashed here.)
        QTest::newRow("while the results are written") << false << 0;
        QTest::newRow("while the report is written") << true << 5;
    }
    void allocationFailureOnTheOutputPath()
    {
        QFETCH(bool, report);
        QFETCH(int, failures);
        if (sanitized)
            QSKIP("the sanitizers bring their own allocator");
        QTemporaryDir dir;
        QTemporaryDir projectDir;
        QVERIFY(dir.isValid() && projectDir.isValid());
        const QString reportPath = dir.filePath(ReportFile::fileName());
        // Rooms enough for the results and the report to go out in many blocks.
        const QString project = projectDir.filePath(u"rooms.json"_s);
        QFile file(project);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(generatedProject(3000)) > 0);
        file.close();
        QStringList arguments{project};
        if (report)
            arguments << u"--report"_s << dir.path();
        int failed = 0;
        for (int k : {1,  2,  3,  4,  5,   6,   7,   8,   10,  12,   15,   20,   25,
                      30, 40, 50, 70, 100, 150, 200, 300, 500, 1000, 2000, 5000, 20000}) {
            QFile old(reportPath);
            QVERIFY(old.open(QIODevice::WriteOnly) && old.write("the old report") == 14);
            old.close();
            Setup setup;
            setup.environment = QProcessEnvironment::systemEnvironment();
            setup.environment.insert(u"LD_PRELOAD"_s, QStringLiteral(HEATFUEL_FAILING_ALLOCATOR));
            setup.environment.insert(u"HEATFUEL_TEST_FAIL_ALLOCATION"_s, QString::number(k));
            const Run run = runBatch(arguments, {}, setup);
            const QByteArray at = "allocation " + QByteArray::number(k) + ": exit " +
                                  QByteArray::number(run.exitCode) + ", " + run.err.toUtf8();
            QVERIFY2(run.exitCode == 4 || run.exitCode == 0, at.constData());
            if (run.exitCode == 0) {
                QVERIFY2(run.err.isEmpty(), at.constData());
                continue;
            }
            ++failed;
            QVERIFY2(run.err == u"heatfuel-batch: out of memory, the run was stopped\n"_s, at.constData());
            if (report) {
                // The old report, or the new one whole when memory ran out after it was written.
                const QByteArray kept = readFile(reportPath);
                QVERIFY2(kept == "the old report" || kept.endsWith("</html>\r\n"), at.constData());
                QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                         QStringList{ReportFile::fileName()});
            }
        }
        QVERIFY2(failed >= failures, QByteArray::number(failed).constData());
    }

    // A closed standard output is not taken over by a file the tool opens: the report keeps its
    // bytes and the results go nowhere else.
    void closedOutputLeavesTheReportAlone()
    {
        QTemporaryDir reportDir;
        QVERIFY(reportDir.isValid());
        Setup setup;
        setup.inChild = [] { ::close(STDOUT_FILENO); };
        const Run run =
            runBatch({fixture(u"example-project.json"_s), u"--report"_s, reportDir.path()}, {}, setup);
        QCOMPARE(run.exitCode, 1);
        const QByteArray report = readFile(QDir(reportDir.path()).filePath(ReportFile::fileName()));
        QVERIFY(report.startsWith("<html"));
        QVERIFY(!report.contains("\"initial_data\""));
    }

    // "--" ends the options, so a project may be named like one.
    void doubleDashEndsTheOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("name like an option") << QStringList{u"--"_s, u"-odd-name.json"_s} << 0 << QString();
        QTest::newRow("name like --help") << QStringList{u"--"_s, u"--help"_s} << 0 << QString();
        QTest::newRow("options before")
            << QStringList{u"--report"_s, u"."_s, u"--"_s, u"-odd-name.json"_s} << 0 << QString();
        QTest::newRow("a second -- is a project")
            << QStringList{u"--"_s, u"-odd-name.json"_s, u"--"_s} << 2 << u"one project at a time"_s;
        QTest::newRow("without --") << QStringList{u"-odd-name.json"_s} << 2 << u"unknown option"_s;
    }
    void doubleDashEndsTheOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QTemporaryDir workDir;
        QVERIFY(workDir.isValid());
        const QByteArray project = readFile(fixture(u"example-project.json"_s));
        for (const QString &name : {u"-odd-name.json"_s, u"--help"_s}) {
            QFile file(QDir(workDir.path()).filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(project);
        }
        const Run run = runBatch(arguments, {}, inDirectory(workDir.path()));
        QCOMPARE(run.exitCode, exitCode);
        if (exitCode == 0)
            QCOMPARE(run.out, readFile(fixture(u"example-result.json"_s)));
        else
            QVERIFY2(run.err.contains(message), qPrintable(run.err));
    }

    // A directory where no file can be made is refused before anything runs, with the real
    // reason; trying leaves nothing behind.
    void reportDirectoryThatTakesNoFile()
    {
        const Run run = runBatch({fixture(u"example-project.json"_s), u"--report"_s, u"/proc"_s});
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.out.isEmpty());
        QVERIFY2(run.err.contains(
                     u"the folder \"/proc\" is on the kernel's proc file system, which holds no files"_s),
                 qPrintable(run.err));
        QVERIFY2(!run.err.contains(u"No such file"_s), qPrintable(run.err));
    }
    // Each folder the report cannot go to is refused before the run with its real reason.
    void reportDirectoryReasons_data()
    {
        QTest::addColumn<QString>("folder"); // in a fresh folder, which is also the working directory
        QTest::addColumn<QString>("reason");
        QTest::newRow("a file") << u"plain-file"_s << u"plain-file\" is not a folder"_s;
        QTest::newRow("symbolic link loop") << u"loop"_s << u"runs in a loop of symbolic links"_s;
        QTest::newRow("too long a name") << QString(300, u'x') << u"is too long"_s;
        QTest::newRow("a folder named as the report")
            << u"holder"_s << u"a folder of that name is in the way"_s;
        QTest::newRow("the current folder, deleted") << u"."_s << u"has been deleted"_s;
    }
    void reportDirectoryReasons()
    {
        QFETCH(QString, folder);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile plain(dir.filePath(u"plain-file"_s));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        QVERIFY(QFile::link(u"loop2"_s, dir.filePath(u"loop"_s)));
        QVERIFY(QFile::link(u"loop"_s, dir.filePath(u"loop2"_s)));
        QVERIFY(QDir(dir.path()).mkpath(u"holder/"_s + ReportFile::fileName()));
        QVERIFY(QDir(dir.path()).mkdir(u"gone"_s));
        Setup setup = inDirectory(dir.path());
        if (folder == u"."_s) {
            // The working directory removed under the tool before it starts.
            const QByteArray gone = QFile::encodeName(dir.filePath(u"gone"_s));
            setup.inChild = [gone] {
                if (::chdir(gone.constData()) == 0)
                    ::rmdir(gone.constData());
            };
        }
        const Run run = runBatch({fixture(u"example-project.json"_s), u"--report"_s, folder}, {}, setup);
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.out.isEmpty());
        QVERIFY2(run.err.startsWith(u"heatfuel-batch: --report: "_s) && run.err.contains(reason),
                 qPrintable(run.err));
        QCOMPARE(run.err.count(u'\n'), 1);
        QVERIFY(!QFileInfo(dir.filePath(u"holder/"_s + ReportFile::fileName())).isFile());
    }

    void reportDirectoryCheckLeavesNothing()
    {
        QTemporaryDir reportDir;
        QVERIFY(reportDir.isValid());
        const Run run = runBatch({fixture(u"example-project.json"_s), u"--report"_s, reportDir.path()});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(QDir(reportDir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{ReportFile::fileName()});
    }

    // A report directory whose name is not UTF-8 is used as it is named, not as a lookalike.
    void reportDirectoryNamedInOtherBytes()
    {
        QTemporaryDir parent;
        QVERIFY(parent.isValid());
        const QByteArray name = QFile::encodeName(parent.path()) + "/\xcf\xf0\xee\xe5\xea\xf2 \xff"; // cp1251
        QVERIFY(::mkdir(name.constData(), 0700) == 0);
        // The arguments go through a shell: QProcess would pass them as text and mend the bytes.
        Setup setup;
        setup.program = u"/bin/sh"_s;
        setup.workingDirectory = parent.path();
        const Run run = runBatch(
            {u"-c"_s, u"exec \"$0\" \"$1\" --report \"$(printf '\\317\\360\\356\\345\\352\\362 \\377')\""_s,
             QStringLiteral(HEATFUEL_BATCH_EXE), fixture(u"example-project.json"_s)},
            {}, setup);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, readFile(fixture(u"example-result.json"_s)));
        const QByteArray report = name + "/" + QFile::encodeName(ReportFile::fileName());
        struct stat status;
        const bool written = ::stat(report.constData(), &status) == 0 && status.st_size > 1000;
        // QTemporaryDir cannot name what it cannot decode.
        ::unlink(report.constData());
        ::rmdir(name.constData());
        QVERIFY(written);
    }

    // Memory running out gives one message and exit 4; the old report stays as it was.
    void outOfMemoryGivesExitFour()
    {
        if (sanitized)
            QSKIP("the sanitizers need more address space than the limit gives");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString project = QDir(dir.path()).filePath(u"rooms.json"_s);
        QFile file(project);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Rooms kept in columns take little: a million of them, to need far more than the limits.
        file.write(generatedProject(1000000));
        file.close();
        const QString reportDir = QDir(dir.path()).filePath(u"report"_s);
        QVERIFY(QDir().mkdir(reportDir));
        const QString reportPath = QDir(reportDir).filePath(ReportFile::fileName());
        QFile old(reportPath);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the old report");
        old.close();

        // Enough address space to start and run a small project, far too little for a million rooms.
        const auto limitedTo = [](rlim_t mebibytes) {
            Setup setup;
            setup.inChild = [mebibytes] {
                const rlimit limit{mebibytes << 20, mebibytes << 20};
                ::setrlimit(RLIMIT_AS, &limit);
            };
            return setup;
        };
        const Run small = runBatch({fixture(u"example-project.json"_s)}, {}, limitedTo(96));
        QCOMPARE(small.exitCode, 0);

        // Memory runs out at a different allocation under each limit; every one must be told.
        for (rlim_t mebibytes = 80; mebibytes <= 128; mebibytes += 4) {
            const QByteArray limit = QByteArray::number(qulonglong(mebibytes)) + " MiB";
            const Run run = runBatch({project, u"--report"_s, reportDir}, {}, limitedTo(mebibytes));
            QVERIFY2(run.exitCode == 4, limit + ": exit " + QByteArray::number(run.exitCode));
            QCOMPARE(run.err, u"heatfuel-batch: out of memory, the run was stopped\n"_s);
            QCOMPARE(readFile(reportPath), "the old report"_ba);
            QCOMPARE(QDir(reportDir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                     QStringList{ReportFile::fileName()});
        }
    }

    // Text fields take any text; only numeric fields are checked as the file is read. A boiler's
    // efficiency and count are read as numbers by the calculation, which names the boiler.
    void textFieldsTakeAnyText()
    {
        const Run run = runProject(
            R"({"requisites": {"consumption_start_year": "в 1968 г."},
                "rooms": [{"name": "Котельная; корпус 2"}],
                "boilers": [{"efficiency": "около 90", "count": "2;3"}]})"_ba);
        QCOMPARE(run.exitCode, 3);
        const QJsonArray errors = run.json()[u"errors"_s].toArray();
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors[0][u"field"_s].toString(), u"boilers[0].efficiency"_s);
        QCOMPARE(run.json()[u"rooms"_s].toArray()[0][u"name"_s].toString(), u"Котельная; корпус 2"_s);
        const Run numbers = runProject(
            R"({"requisites": {"consumption_start_year": "в 1968 г."},
                "rooms": [{"name": "Котельная; корпус 2"}],
                "boilers": [{"efficiency": " 90 ", "count": "2"}]})"_ba);
        QCOMPARE(numbers.exitCode, 0);
    }
};

QTEST_GUILESS_MAIN(TestBatchTool)
#include "tst_batchtool.moc"
