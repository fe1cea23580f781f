// heatfuel-batch as a user runs it: the real executable, its arguments, standard input and output,
// exit codes and the files it writes.

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

struct Run
{
    int exitCode = -1;
    QByteArray out;
    QString err;

    QJsonObject json() const { return QJsonDocument::fromJson(out).object(); }
};

Run runBatch(const QStringList &arguments, const QByteArray &input = {}, const QString &workingDirectory = {})
{
    QProcess process;
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.start(QStringLiteral(HEATFUEL_BATCH_EXE), arguments);
    if (!process.waitForStarted())
        qFatal("heatfuel-batch did not start");
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000))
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
                                   u"design_capacity_year"_s};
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

    // The example holds every key with the text a fresh window shows, one room and one boiler.
    void exampleHasEveryKeyWithTheStartTexts()
    {
        const Run run = runBatch({u"--example"_s});
        QCOMPARE(run.exitCode, 0);
        QJsonParseError error;
        const QJsonObject project = QJsonDocument::fromJson(run.out, &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(keysOf(project), sorted({u"requisites"_s, u"site"_s, u"initial_data"_s, u"switches"_s,
                                          u"rooms"_s, u"boilers"_s}));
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
        QCOMPARE(project[u"initial_data"][u"correction_a"].toString(), u"1.032"_s);
        QCOMPARE(project[u"switches"][u"ventilation"].toBool(), true);
        const QJsonObject room = project[u"rooms"][0].toObject();
        QCOMPARE(room[u"name"].toString(), u"А"_s);
        QCOMPARE(room[u"volume"].toString(), u"25016"_s);
        QCOMPARE(room[u"temperature"].toString(), u"18"_s);
        QCOMPARE(room[u"characteristic"].toString(), u"0.5"_s);
        QCOMPARE(project[u"boilers"][0][u"type"].toString(), u"Водогрейный ИИГ"_s);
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
        QTest::newRow("decimal comma")
            << R"({"rooms": [{"characteristic": "0,5"}]})"_ba << u"rooms[0].characteristic"_s << u"\"0,5\""_s;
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
        QTest::newRow("no project") << QStringList{} << QByteArray() << u"no project given"_s;
        QTest::newRow("two projects")
            << QStringList{u"a.json"_s, u"b.json"_s} << QByteArray() << u"one project at a time"_s;
        QTest::newRow("unknown option")
            << QStringList{u"-"_s, u"--rport"_s, u"."_s} << "{}"_ba << u"unknown option \"--rport\""_s;
        QTest::newRow("report without directory")
            << QStringList{u"-"_s, u"--report"_s} << "{}"_ba << u"--report needs a directory"_s;
        QTest::newRow("report into a missing directory")
            << QStringList{u"-"_s, u"--report"_s, u"/nonexistent/dir"_s} << "{}"_ba
            << u"--report: \"/nonexistent/dir\" is not a directory"_s;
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

    // Where JSON tells the place of a syntax fault, the message does too.
    void syntaxFaultGivesItsPlace()
    {
        const Run run = runProject("{\n  \"site\": {\n    \"country\": \"Россия\",\n  }\n}\n"_ba);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(u"line 4"_s), qPrintable(run.err));
    }

    // Text fields take any text; only numeric fields are checked.
    void textFieldsTakeAnyText()
    {
        const Run run = runProject(
            R"({"requisites": {"consumption_start_year": "в 1968 г."},
                "rooms": [{"name": "Котельная; корпус 2"}],
                "boilers": [{"efficiency": "около 90", "count": "2;3"}]})"_ba);
        QCOMPARE(run.exitCode, 0);
    }
};

QTEST_GUILESS_MAIN(TestBatchTool)
#include "tst_batchtool.moc"
