// The project file: what is written, what is read back, what is refused, and that a refused file
// leaves the open project exactly as it was.

#include "calc/errorsink.h"
#include "catalog/boilercatalog.h"
#include "panels/calculationpanel.h"
#include "panels/constructionsitegroup.h"
#include "panels/fields.h"
#include "panels/gasequipmentpanel.h"
#include "panels/heatingperiodgroup.h"
#include "panels/hotwatergroup.h"
#include "panels/initialdatapanel.h"
#include "panels/project.h"
#include "panels/projectdocument.h"
#include "panels/requisitespanel.h"
#include "panels/roomlistpanel.h"
#include "panels/switchgroup.h"
#include "panels/texttable.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Everything a project shows, control by control: texts, selections, switches, table rows, the
// tab and the recorded errors. Two projects with the same state give the same list.
QStringList stateOf(const Project &project)
{
    QStringList state;
    for (const Control *control : project.findChildren<Control *>()) {
        QString entry = QString::fromLatin1(control->metaObject()->className()) + u' ' +
                        (control->isEnabled() ? u"on "_s : u"off "_s);
        if (const auto *table = qobject_cast<const TextTable *>(control)) {
            for (int row = 0; row < table->rowCount(); ++row)
                entry += table->row(row).join(u'|') + u';';
            entry += QString::number(table->selectedRow());
        } else if (const auto *list = qobject_cast<const SelectionList *>(control)) {
            entry += QString::number(list->count()) + u':' + QString::number(list->currentIndex());
        } else if (const auto *box = qobject_cast<const CheckBox *>(control)) {
            entry += box->isChecked() ? u"checked"_s : u"clear"_s;
        } else if (const auto *field = qobject_cast<const TextField *>(control)) {
            entry += field->text();
        }
        state.append(entry);
    }
    state.append(u"tab "_s + QString::number(project.currentTab()));
    state.append(u"errors "_s + project.errors()->messages().join(u'|'));
    state.append(u"rooms "_s + project.rooms()->lists().names.toList().join(u'|') +
                 project.rooms()->heatingMaxTotal());
    return state;
}

// Texts a user may well type: quotes, ampersands, brackets, Cyrillic, characters beyond code page
// 1251, a backslash, a tab and a line break.
const QString oddTexts[] = {
    u"ООО \"Тепло & Газ\" [7]"_s,
    u"ул. Ленина, д. 5\\корп. 2"_s,
    u"中文 ✓ 😀 €"_s,
    u"a\tb\nc"_s,
    u"  пробелы  "_s,
    u"{\"json\": [1]}"_s,
};

// A project with every key set by hand, as a user would: requisites, ministry, site, every
// initial-data field, switches, odd room names and boilers.
void fill(Project &project, int rooms)
{
    RequisitesPanel &requisites = *project.requisites();
    for (int k = 0; k < RequisitesPanel::FieldCount; ++k) {
        if (TextField *field = requisites.textField(k))
            field->setText(oddTexts[k % std::size(oddTexts)] + QString::number(k));
    }
    requisites.ministry()->pick(int(RequisitesPanel::ministryNames().indexOf(u"ЖКХ"_s)));

    project.selectTab(InitialDataTab);
    ConstructionSiteGroup &site = *project.initialData()->site();
    site.regionList()->pick(int(site.regionList()->items().indexOf(u"Московская область"_s)));
    site.settlementList()->pick(int(site.settlementList()->items().indexOf(u"Москва"_s)));
    project.initialData()->heatingPeriod()->boilerEfficiency()->setText(u"87.5"_s);
    project.initialData()->heatingPeriod()->networkLosses()->setText(u"4.5"_s);
    project.initialData()->hotWater()->peopleCount()->setText(u"1e2"_s);
    project.initialData()->switches()->ventilation()->click();

    project.selectTab(RoomsTab);
    RoomListPanel &roomPanel = *project.rooms();
    for (int i = 0; i < rooms; ++i) {
        roomPanel.nameField()->setText(oddTexts[i % std::size(oddTexts)] + QString::number(i));
        roomPanel.volumeField()->setText(QString::number(100 + i));
        roomPanel.temperatureField()->setText(i % 2 ? u"16"_s : u"2.5e1"_s);
        roomPanel.addRoom();
    }

    project.selectTab(GasEquipmentTab);
    GasEquipmentPanel &boilers = *project.gasEquipment();
    boilers.typeList()->pick(3);
    boilers.addBoiler();
    boilers.typeList()->pick(5);
    boilers.efficiencyField()->setText(u"около 90 & [2]"_s);
    boilers.countField()->setText(u"2 шт."_s);
    boilers.addBoiler();
}

QByteArray written(int rooms)
{
    Project project;
    project.initialise();
    if (rooms >= 0)
        fill(project, rooms);
    return ProjectDocument::write(project);
}

// A project with content, in the middle of the work: the one a bad file must not touch.
struct WorkInProgress
{
    Project project;
    WorkInProgress()
    {
        project.initialise();
        fill(project, 3);
        project.selectTab(CalculationTab);
        project.calculation()->calculate();
        project.selectTab(RoomsTab);
    }
};

QByteArray utf16(const QByteArray &utf8)
{
    const QString text = QString::fromUtf8(utf8);
    return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

} // namespace

class TestProjectDocument : public QObject
{
    Q_OBJECT
private slots:
    // What a message quotes from the file is its start: a key of ten megabytes, a name with an
    // override, a value, each in a message of a few hundred characters whose own words after the
    // quote read as written. The window's reader gets to its box with it at once.
    void messagesQuoteTheStartOfLongTexts_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("quoted"); // what the message holds of the text
        const QByteArray key(10 * 1024 * 1024, 'k');
        QTest::newRow("ten-megabyte key") << "{\"rooms\": [{\"" + key + "\": \"1\"}]}" << u"kkkk…"_s;
        QTest::newRow("ten-megabyte key at the top") << "{\"" + key + "\": 1}" << u"kkkk…"_s;
        const QByteArray settlement = QString(u"Город\u202eнаоборот"_s).toUtf8();
        QTest::newRow("override in a settlement")
            << "{\"site\": {\"settlement\": \"" + settlement + "\"}}" << u"наоборот\u202c\""_s;
        QTest::newRow("override in a key") << QString(u"{\"rooms\": [{\"имя\u202eнаоборот\": \"А\"}]}"_s).toUtf8()
                                           << u"наоборот\u202c"_s;
    }
    void messagesQuoteTheStartOfLongTexts()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, quoted);
        Project project;
        project.initialise();
        ProjectProblem problem;
        QVERIFY(!ProjectDocument::loadData(json, project, &problem));
        for (const QString &message : {problem.russian, problem.english}) {
            QVERIFY2(message.size() < 800, qPrintable(message.left(800)));
            QVERIFY2(message.contains(quoted), qPrintable(message));
            QCOMPARE(message.count(QChar(0x202E)), message.count(QChar(0x202C)));
        }
    }

    // write → read → write gives the same bytes, and the project read shows what was written.
    void roundTripIsByteIdentical_data()
    {
        QTest::addColumn<int>("rooms");
        QTest::newRow("fresh window") << -1;
        QTest::newRow("every key, odd texts") << 6;
        QTest::newRow("1000 rooms") << 1000;
    }
    void roundTripIsByteIdentical()
    {
        QFETCH(int, rooms);
        const QByteArray first = written(rooms);
        Project reread;
        reread.initialise();
        ProjectProblem problem;
        QVERIFY2(ProjectDocument::loadData(first, reread, &problem), qPrintable(problem.english));
        QCOMPARE(ProjectDocument::write(reread), first);
        QCOMPARE(reread.rooms()->roomCount(), qMax(rooms, 0));
        // Opening ends on the requisites tab with nothing calculated yet.
        QCOMPARE(reread.currentTab(), 0);
        QCOMPARE(reread.rooms()->lists().names.size(), 0);
        QVERIFY(reread.errors()->messages().isEmpty());
    }

    // A project left with unfinished entries ("-" in a field, a room added while its volume read
    // "-") is saved as the fields hold it and opens again in the window as it was; the batch tool's
    // reading still refuses it, naming the key.
    void unfinishedEntriesReopenInTheWindow()
    {
        Project project;
        project.initialise();
        project.selectTab(RoomsTab);
        project.rooms()->volumeField()->setText(u"-"_s);
        project.rooms()->addRoom();
        project.selectTab(InitialDataTab);
        project.initialData()->heatingPeriod()->heatingDays()->setText(u"-"_s);
        project.selectTab(RequisitesTab);
        const QByteArray saved = ProjectDocument::write(project);

        Project strict;
        strict.initialise();
        ProjectProblem problem;
        QVERIFY(!ProjectDocument::loadData(saved, strict, &problem));
        QVERIFY2(problem.english.contains(u"unfinished number"_s), qPrintable(problem.english));

        Project reopened;
        reopened.initialise();
        QVERIFY2(ProjectDocument::loadData(saved, reopened, &problem, ProjectDocument::Numbers::AsTyped),
                 qPrintable(problem.english));
        QCOMPARE(reopened.initialData()->heatingPeriod()->heatingDays()->text(), u"-"_s);
        QCOMPARE(reopened.rooms()->roomCount(), 1);

        QCOMPARE(ProjectDocument::write(reopened), saved);
    }

    // The file's form: format and version first, two spaces of indentation, the texts as the
    // fields show them, UTF-8, one final line break; and valid JSON with every section.
    void writtenFileHasTheDocumentedForm()
    {
        const QByteArray bytes = written(6);
        QVERIFY(bytes.startsWith(
            "{\n  \"format\": \"heatfuel-project\",\n  \"version\": 1,\n  \"requisites\": {\n"
            "    \"customer_name\": \"ООО \\\"Тепло & Газ\\\" [7]0\",\n"));
        QVERIFY(bytes.endsWith("\n}\n") && !bytes.endsWith("\n\n"));
        QVERIFY(bytes.contains("\"ministry\": \"ЖКХ\""));
        QVERIFY(bytes.contains("\"settlement\": \"Москва\""));
        QVERIFY(bytes.contains("\"people\": \"1e2\"")); // as typed, not as a number
        QVERIFY(bytes.contains("\"network_losses\": \"4.5\""));
        QVERIFY(bytes.contains("\"executor\": \"a\\tb\\nc15\"")); // the last requisite
        QVERIFY(bytes.contains("\"ventilation\": false"));
        QVERIFY(bytes.contains("\"name\": \"a\\tb\\nc3\""));
        QVERIFY(bytes.contains("中文 ✓ 😀 €2"));
        QVERIFY(bytes.contains("\"temperature\": \"25\"")); // the cell, as the number rule wrote it
        QJsonParseError error;
        const QJsonObject root = QJsonDocument::fromJson(bytes, &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(root.keys().size(), 8);
        const qsizetype order[] = {bytes.indexOf("\"requisites\""),   bytes.indexOf("\"site\""),
                                   bytes.indexOf("\"initial_data\""), bytes.indexOf("\"switches\""),
                                   bytes.indexOf("\"rooms\""),        bytes.indexOf("\"boilers\"")};
        QVERIFY(std::is_sorted(std::begin(order), std::end(order)));
    }

    // A project saved to a file opens to the same project; a file of the batch tool's own kind,
    // without format and version and with only some keys, opens too.
    void saveAndLoadThroughAFile()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(u"Котельная №2.heatfuel"_s);
        WorkInProgress work;
        QString reason;
        QVERIFY2(ProjectDocument::save(path, work.project, &reason), qPrintable(reason));

        Project opened;
        opened.initialise();
        ProjectProblem problem;
        QVERIFY2(ProjectDocument::load(path, opened, &problem), qPrintable(problem.english));
        QCOMPARE(ProjectDocument::write(opened), ProjectDocument::write(work.project));

        Project partial;
        partial.initialise();
        QVERIFY(ProjectDocument::loadData(
            R"({"rooms": [{"name": "Б", "volume": "100"}, {"temperature": "16"}]})", partial, &problem));
        QCOMPARE(partial.rooms()->room(1).name, u"Б"_s); // a missing key keeps what the field holds
        QCOMPARE(partial.rooms()->room(1).volume, u"100"_s);
        QCOMPARE(partial.requisites()->city()->text(), u"Ростов-на-Дону"_s);
    }

    // Rooms and boilers open as typing each one's texts into the fields above its table and adding
    // it makes them: a number cell holds the number's text, a key left out takes what the field
    // still holds (its start text before the first row that gives it), and the fields are left
    // as the typing leaves them.
    void rowsOpenAsTyped_data()
    {
        QTest::addColumn<QByteArray>("rows"); // the "rooms" and "boilers" members of a project
        QTest::addColumn<bool>("asTyped");
        QTest::newRow("every key") << R"("rooms": [
            {"name": "А", "volume": "10", "temperature": "16", "characteristic": "0.4"},
            {"name": "Б", "volume": "1e3", "temperature": "2,5e1", "characteristic": "0,35"}])"_ba
                                   << false;
        QTest::newRow("keys left out, from the first room on") << R"("rooms": [
            {"volume": "12"}, {"name": "Б"}, {}, {"temperature": "20", "characteristic": "0.3"}, {}])"_ba
                                                               << false;
        QTest::newRow("unfinished numbers, as the window saves them") << R"("rooms": [
            {"volume": "5"}, {"volume": "-"}, {}, {"volume": ""}, {"temperature": "1e"},
            {"characteristic": "7"}, {"characteristic": ""}])"_ba << true;
        QTest::newRow("unfinished before complete") << R"("rooms": [{"volume": ""}, {"volume": "7"}])"_ba
                                                    << true;
        const QStringList types = BoilerCatalog::typeNames();
        const QString boilers = uR"("boilers": [{"type": "%1"}, {"type": "%2", "efficiency": "около 90",
            "count": "2 шт."}, {"power": "20"}, {}, {"type": "%3", "power": "1,5e1"}])"_s;
        QTest::newRow("boilers") << boilers.arg(types.at(3), types.at(5), types.at(1)).toUtf8() << false;
    }
    void rowsOpenAsTyped()
    {
        QFETCH(QByteArray, rows);
        QFETCH(bool, asTyped);
        const QByteArray json = "{" + rows + "}";
        const ProjectDocument::Numbers numbers =
            asTyped ? ProjectDocument::Numbers::AsTyped : ProjectDocument::Numbers::Complete;

        Project typed;
        typed.initialise();
        QJsonParseError error;
        const QJsonObject root = QJsonDocument::fromJson(json, &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        const auto typeInto = [asTyped](TextField *field, const QJsonValue &value) {
            if (value.isUndefined())
                return;
            const QString text = value.toString();
            field->setText(text.isEmpty() && asTyped && qobject_cast<NumericField *>(field) ? u"-"_s : text);
        };
        RoomListPanel &rooms = *typed.rooms();
        for (const QJsonValue &room : root.value(u"rooms"_s).toArray()) {
            typeInto(rooms.nameField(), room[u"name"_s]);
            typeInto(rooms.volumeField(), room[u"volume"_s]);
            typeInto(rooms.temperatureField(), room[u"temperature"_s]);
            typeInto(rooms.characteristicField(), room[u"characteristic"_s]);
            rooms.addRoom();
        }
        GasEquipmentPanel &boilers = *typed.gasEquipment();
        for (const QJsonValue &boiler : root.value(u"boilers"_s).toArray()) {
            if (boiler[u"type"_s].isString())
                boilers.typeList()->pick(int(boilers.typeList()->items().indexOf(boiler[u"type"_s].toString())));
            typeInto(boilers.powerField(), boiler[u"power"_s]);
            typeInto(boilers.efficiencyField(), boiler[u"efficiency"_s]);
            typeInto(boilers.countField(), boiler[u"count"_s]);
            boilers.addBoiler();
        }

        for (const bool fromDevice : {false, true}) {
            WorkInProgress opened;
            ProjectProblem problem;
            QByteArray bytes = json;
            QBuffer device(&bytes);
            QVERIFY(device.open(QIODevice::ReadOnly));
            QVERIFY2(fromDevice ? ProjectDocument::load(device, opened.project, &problem, numbers)
                                : ProjectDocument::loadData(json, opened.project, &problem, numbers),
                     qPrintable(problem.english));
            QCOMPARE(stateOf(opened.project), stateOf(typed));
            QCOMPARE(ProjectDocument::write(opened.project), ProjectDocument::write(typed));
            // What a number field falls back on is the last complete number typed into it.
            const RoomListPanel &reopened = *opened.project.rooms();
            for (const auto field : {&RoomListPanel::volumeField, &RoomListPanel::temperatureField,
                                     &RoomListPanel::characteristicField}) {
                QCOMPARE((reopened.*field)()->lastValidText(), (rooms.*field)()->lastValidText());
                QCOMPARE((reopened.*field)()->isUnfinished(), (rooms.*field)()->isUnfinished());
            }
        }
    }

    // A file written before the object, its address, the executor and the network losses were
    // fields, with the ministry spelt as the list spelt it then: it opens, the new fields as a fresh
    // window has them, the ministry as the list spells it now, and it is saved so.
    void olderFileOpensWithTheNewFieldsAtTheirStart()
    {
        Project opened;
        opened.initialise();
        opened.requisites()->objectName()->setText(u"Склад"_s);
        opened.requisites()->executor()->setText(u"Петров"_s);
        opened.initialData()->heatingPeriod()->networkLosses()->setText(u"7"_s);
        ProjectProblem problem;
        QVERIFY2(ProjectDocument::loadData(R"({"format": "heatfuel-project", "version": 1,
            "requisites": {"customer_name": "ГБОУ СОШ № 3", "chief_engineer": "Лисовец Р. М.",
                           "ministry": "Здравохранение"},
            "initial_data": {"own_needs": "3"}})",
                                           opened, &problem),
                 qPrintable(problem.english));
        const RequisitesPanel &requisites = *opened.requisites();
        QCOMPARE(requisites.customerName()->text(), u"ГБОУ СОШ № 3"_s);
        QCOMPARE(requisites.objectName()->text(), u"Административные и производственные помещения"_s);
        QCOMPARE(requisites.objectAddress()->text(), QString());
        QCOMPARE(requisites.executor()->text(), QString());
        QCOMPARE(requisites.ministry()->currentText(), u"Здравоохранение"_s);
        QCOMPARE(opened.initialData()->heatingPeriod()->ownNeeds()->text(), u"3"_s);
        QCOMPARE(opened.initialData()->heatingPeriod()->networkLosses()->text(), u"0"_s);

        const QByteArray saved = ProjectDocument::write(opened);
        QVERIFY(saved.contains("\"ministry\": \"Здравоохранение\""));
        QVERIFY(!saved.contains("Здравохранение"));
        QVERIFY(saved.contains("\"object_name\": \"Административные и производственные помещения\""));
        QVERIFY(saved.contains("\"network_losses\": \"0\""));
    }

    void saveToAMissingFolderSaysWhyInRussian()
    {
        Project project;
        project.initialise();
        QString reason;
        QVERIFY(!ProjectDocument::save(u"/nonexistent/folder/p.heatfuel"_s, project, &reason));
        QVERIFY(!reason.isEmpty());
        QVERIFY2(reason.contains(QRegularExpression(u"[а-я]"_s)), qPrintable(reason));
    }

    // Every kind of bad file: refused with a message naming the place and the cause, in English
    // and in Russian, and the open project stays exactly as it was.
    void badFileLeavesTheProjectUntouched_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("russian");

        const QByteArray longName = "{\"rooms\": [{\"name\": \"" + QByteArray(10001, 'x') + "\"}]}";
        QTest::newRow("not JSON")
            << R"({"site": {"country": "Россия"})"_ba
            << u"not a JSON document: the project ends before it is complete at line 1"_s
            << u"это не документ JSON"_s;
        QTest::newRow("syntax fault with its place")
            << "{\n  \"site\": {\n    \"country\": \"Россия\",\n  }\n}\n"_ba << u"at line 4, column 3"_s
            << u"строка 4, столбец 3"_s;
        QTest::newRow("empty") << " \n"_ba << u"the project is empty"_s << u"проект пуст"_s;
        QTest::newRow("null") << "null"_ba << u"must be a JSON object { ... }, got null"_s
                              << u"объектом JSON"_s;
        QTest::newRow("list") << R"([{}])"_ba << u"got a list"_s << u"указан список"_s;
        QTest::newRow("wrong type")
            << R"({"initial_data": {"people": 4}})"_ba
            << u"initial_data.people: expected a text, got a number 4 (write it in quotes"_s
            << u"initial_data.people: ожидается текст, а указано: число 4"_s;
        QTest::newRow("room not an object")
            << R"({"rooms": [{}, "A"]})"_ba << u"rooms[1]: expected an object, got a text \"A\""_s
            << u"rooms[1]: ожидается объект"_s;
        QTest::newRow("section not an object")
            << R"({"site": ["Россия", {"a": null}]})"_ba
            << u"site: expected an object, got a list [\"Россия\",{\"a\":null}]"_s
            << u"site: ожидается объект, а указано: список"_s;
        QTest::newRow("switch as text") << R"({"switches": {"heating": "yes"}})"_ba
                                        << u"switches.heating: expected true or false, got a text \"yes\""_s
                                        << u"ожидается true или false"_s;
        QTest::newRow("unknown key") << R"({"rooms": [{"vol": {"x": [1, 2]}}]})"_ba
                                     << u"rooms[0].vol: unknown key (value {\"x\":[1,2]})"_s
                                     << u"rooms[0].vol: неизвестный ключ"_s;
        QTest::newRow("unknown settlement")
            << R"({"site": {"region": "Московская область", "settlement": "Атлантида"}})"_ba
            << u"site.settlement: \"Атлантида\" is not a settlement of \"Московская область\""_s
            << u"такого населенного пункта нет"_s;
        QTest::newRow("unknown boiler type")
            << R"({"boilers": [{"type": "Паровой XYZ"}]})"_ba
            << u"boilers[0].type: \"Паровой XYZ\" is not a boiler type"_s << u"такого типа котла нет"_s;
        QTest::newRow("invalid number") << R"({"rooms": [{"volume": "100"}, {"volume": "12 m3"}]})"_ba
                                        << u"rooms[1].volume: \"12 m3\" is not a number the field accepts"_s
                                        << u"rooms[1].volume: \"12 m3\" — не число"_s;
        QTest::newRow("unfinished number") << R"({"initial_data": {"heating_days": "1e"}})"_ba
                                           << u"\"1e\" is an unfinished number"_s << u"незаконченное число"_s;
        QTest::newRow("another program's file")
            << R"({"format": "drawing", "version": 3})"_ba
            << u"not a heatfuel project: its \"format\" is \"drawing\""_s << u"это не проект heatfuel"_s;
        QTest::newRow("newer version")
            << R"({"format": "heatfuel-project", "version": 2})"_ba
            << u"version: 2 is not a version this program reads"_s << u"эта версия не поддерживается"_s;
        QTest::newRow("duplicate section")
            << R"({"rooms": [], "site": {}, "rooms": []})"_ba
            << u"rooms: the key appears twice in one object"_s << u"rooms: ключ указан дважды"_s;
        QTest::newRow("duplicate field")
            << R"({"requisites": {"city": "А", "city": "Б"}})"_ba
            << u"requisites.city: the key appears twice"_s << u"ключ указан дважды"_s;
        QTest::newRow("duplicate room key")
            << R"({"rooms": [{}, {"name": "А", "name": "Б"}]})"_ba
            << u"rooms[1].name: the key appears twice"_s << u"ключ указан дважды"_s;
        QTest::newRow("raw control character")
            << "{\n\"requisites\": {\"city\": \"Т\x01ула\"}}"_ba
            << u"control character U+0001 stands unescaped inside a text at "
               u"line 2, column 26"_s
            << u"управляющий символ U+0001"_s;
        QTest::newRow("raw NUL") << QByteArray("{\"rooms\": [{\"name\": \"a\0b\"}]}", 27)
                                 << u"control character U+0000"_s << u"управляющий символ U+0000"_s;
        QTest::newRow("UTF-16") << utf16(R"({"requisites": {"city": "Тула"}})")
                                << u"not UTF-8 (it looks like UTF-16)"_s << u"не в кодировке UTF-8"_s;
        QTest::newRow("invalid UTF-8")
            << "{\"requisites\": {\"city\": \"\xD0\"}}"_ba << u"not valid UTF-8"_s << u"UTF-8"_s;
        QTest::newRow("over-long name") << longName
                                        << u"rooms[0].name: the text is 10001 characters long; at most "
                                           u"10000 are allowed"_s
                                        << u"текст длиной 10001 символов"_s;
        // The last fault of an otherwise sound file, after many good rooms, still stops everything.
        QByteArray late = R"({"requisites": {"city": "Тула"}, "rooms": [)";
        for (int i = 0; i < 50; ++i)
            late += R"({"name": "Б"}, )";
        late += R"({}], "boilers": [{"type": "?"}]})";
        QTest::newRow("late fault") << late << u"boilers[0].type"_s << u"boilers[0].type"_s;
        // Far beyond the first block a file is read in.
        QByteArray far = R"({"rooms": [)";
        for (int i = 0; i < 8000; ++i)
            far += R"({"name": "Помещение"}, )";
        const QString farColumn = QString::number(QString::fromUtf8(far).size() + 1);
        far += "}]}";
        QTest::newRow("syntax fault beyond the first block")
            << far << u"at line 1, column "_s + farColumn << u"строка 1, столбец "_s + farColumn;

        // Hostile files: nesting that would exhaust a reader that descends a call for each level,
        // at the top and inside a room; the limit itself is taken, one more level is refused.
        const auto nested = [](const QByteArray &head, int levels, const QByteArray &tail) {
            return head + QByteArray(levels, '[') + QByteArray(levels, ']') + tail;
        };
        QTest::newRow("300 000 levels under a key")
            << nested(R"({"a": )", 300000, "}")
            << u"a: lists and objects stand inside each other more "
               u"than 64 levels deep"_s
            << u"a: списки и объекты вложены друг в друга глубже 64 уровней"_s;
        QTest::newRow("300 000 levels in a room")
            << nested(R"({"rooms": [{}, {"name": )", 300000, "}]}")
            << u"rooms[1].name: lists and objects stand inside each other more than 64 levels deep"_s
            << u"rooms[1].name: списки и объекты вложены"_s;
        QTest::newRow("300 000 lists at the top")
            << QByteArray(300000, '[') << u"must be a JSON object { ... }, got a list"_s
            << u"указан список"_s;
        QTest::newRow("64 levels are read")
            << nested(R"({"rooms": [{"name": )", 61, "}]}") << u"rooms[0].name: expected a text, got a list"_s
            << u"rooms[0].name: ожидается текст"_s;
        QTest::newRow("65 levels are refused")
            << nested(R"({"rooms": [{"name": )", 62, "}]}") << u"rooms[0].name: lists and objects"_s
            << u"rooms[0].name: списки и объекты"_s;

        // A NUL byte ends nothing: what follows it is never taken unchecked, and a file of zeros is
        // called what it is.
        QTest::newRow("NUL after the project")
            << QByteArray("{}\0{\"rooms\": 5}", 15) << u"a NUL byte (zero) at line 1, column 3"_s
            << u"нулевой байт (NUL) (строка 1, столбец 3)"_s;
        QTest::newRow("NUL between keys")
            << QByteArray("{\"site\": {}\0, \"x\": 1}", 21) << u"a NUL byte (zero) at line 1, column 12"_s
            << u"нулевой байт (NUL)"_s;
        QTest::newRow("only zeros") << QByteArray(100000, '\0')
                                    << u"the project is NUL bytes (zeros), not text"_s
                                    << u"проект состоит из нулевых байтов (NUL)"_s;

        // Both halves of a surrogate pair standing alone are refused alike, at the escape.
        QTest::newRow("lone high surrogate")
            << R"({"rooms": [{"name": "a\ud800"}]})"_ba
            << u"not a JSON document: invalid escape sequence in a text at line 1, column 23"_s
            << u"недопустимая escape-последовательность в тексте (строка 1, столбец 23)"_s;
        QTest::newRow("lone low surrogate")
            << R"({"rooms": [{"name": "a\udc00"}]})"_ba
            << u"not a JSON document: invalid escape sequence in a text at line 1, column 23"_s
            << u"недопустимая escape-последовательность в тексте (строка 1, столбец 23)"_s;
        QTest::newRow("lone low surrogate after a pair")
            << R"({"requisites": {"city": "\ud83d\ude00 \\udc00 \uDFFF"}})"_ba
            << u"invalid escape sequence in a text at line 1, column 47"_s << u"(строка 1, столбец 47)"_s;
        QTest::newRow("lone low surrogate in a key")
            << R"({"rooms": [{"\udc01": 1}]})"_ba
            << u"invalid escape sequence in a text at line 1, column 14"_s << u"(строка 1, столбец 14)"_s;

        // Blanks around a number: refused on both sides alike.
        QTest::newRow("blank after a number")
            << R"({"rooms": [{"volume": "5 "}]})"_ba << u"rooms[0].volume: \"5 \" is an unfinished number"_s
            << u"незаконченное число"_s;
        QTest::newRow("blank before a number")
            << R"({"initial_data": {"heating_days": " 5"}})"_ba
            << u"initial_data.heating_days: \" 5\" is not a number the field accepts"_s << u"не число"_s;

        // The text limit counts characters, also those beyond the basic plane.
        QByteArray emoji = "{\"rooms\": [{\"name\": \"";
        for (int i = 0; i <= ProjectDocument::maxTextLength; ++i)
            emoji += "😀";
        QTest::newRow("10001 characters beyond the basic plane")
            << emoji + "\"}]}" << u"rooms[0].name: the text is 10001 characters long; at most 10000"_s
            << u"текст длиной 10001 символов"_s;
    }
    void badFileLeavesTheProjectUntouched()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, english);
        QFETCH(QString, russian);
        WorkInProgress work;
        const QStringList before = stateOf(work.project);
        QVERIFY(before.size() > 50);
        ProjectProblem problem;
        QVERIFY(!ProjectDocument::loadData(json, work.project, &problem));
        QVERIFY2(problem.english.contains(english), qPrintable(problem.english));
        QVERIFY2(problem.russian.contains(russian), qPrintable(problem.russian));
        QVERIFY(!problem.english.contains(u'\n') && !problem.russian.contains(u'\n'));
        QCOMPARE(stateOf(work.project), before);

        // Read in blocks, the same bytes give the same message, and the project stays too.
        QBuffer device(&json);
        QVERIFY(device.open(QIODevice::ReadOnly));
        WorkInProgress other;
        ProjectProblem streamed;
        QVERIFY(!ProjectDocument::load(device, other.project, &streamed));
        QCOMPARE(streamed.english, problem.english);
        QCOMPARE(streamed.russian, problem.russian);
        QCOMPARE(stateOf(other.project), before);
    }

    // A sound file read in blocks, with a byte order mark and rooms across many blocks, ends as the
    // same file held whole.
    void streamedFileLoadsAsHeld()
    {
        const QByteArray json = "\xEF\xBB\xBF" + written(3000);
        Project held;
        held.initialise();
        ProjectProblem problem;
        QVERIFY2(ProjectDocument::loadData(json, held, &problem), qPrintable(problem.english));
        QByteArray bytes = json;
        QBuffer device(&bytes);
        QVERIFY(device.open(QIODevice::ReadOnly));
        Project streamed;
        streamed.initialise();
        QVERIFY2(ProjectDocument::load(device, streamed, &problem), qPrintable(problem.english));
        QCOMPARE(streamed.rooms()->roomCount(), 3000);
        QCOMPARE(stateOf(streamed), stateOf(held));
    }

    // A device that fails halfway through is reported as such, not as the syntax fault its cut-off
    // end would make, and the project stays as it was.
    void deviceThatFailsWhileReadLeavesTheProject()
    {
        class FailingDevice : public QIODevice
        {
        public:
            QByteArray bytes;
            qint64 size() const override { return bytes.size(); }

        protected:
            qint64 readData(char *data, qint64 wanted) override
            {
                if (pos() > 0) {
                    setErrorString(u"disk on fire"_s);
                    return -1;
                }
                const qint64 count = qMin<qint64>(bytes.size(), wanted) / 2;
                std::memcpy(data, bytes.constData(), std::size_t(count));
                return count;
            }
            qint64 writeData(const char *, qint64) override { return -1; }
        } device;
        device.bytes = written(20);
        QVERIFY(device.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        WorkInProgress work;
        const QStringList before = stateOf(work.project);
        ProjectProblem problem;
        QVERIFY(!ProjectDocument::load(device, work.project, &problem));
        QCOMPARE(problem.english, u"cannot read the project: disk on fire"_s);
        QCOMPARE(problem.russian, u"не удалось прочитать проект: disk on fire"_s);
        QCOMPARE(stateOf(work.project), before);
    }

    // A project file changed by another program while it is read, after the first block. Rewritten
    // in place, what was read could join the rooms of one version to the figures of the other: it
    // is refused, whether the bytes still parse or not, and the project stays as it was. Replaced by
    // a new file under its name, or deleted, the file that was opened is read whole, as it was.
    void fileChangedWhileRead_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("refused");
        QTest::newRow("rewritten in place, same length") << u"same length"_s << true;
        QTest::newRow("rewritten in place, cut short") << u"cut short"_s << true;
        QTest::newRow("a room appended") << u"appended"_s << true;
        QTest::newRow("replaced under its name") << u"replaced"_s << false;
        QTest::newRow("deleted") << u"deleted"_s << false;
    }
    void fileChangedWhileRead()
    {
        QFETCH(QString, change);
        QFETCH(bool, refused);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(u"p.heatfuel"_s);
        const QByteArray first = written(2000);
        QVERIFY(first.size() > 4 * 64 * 1024); // many blocks after the first
        QByteArray second = first;
        second.replace("\"temperature\": \"16\"", "\"temperature\": \"17\"");
        QCOMPARE(second.size(), first.size());
        QVERIFY(second != first);
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(first), first.size());
        }
        // An hour back, so that a rewrite is seen even where the file times move in coarse ticks.
        const timespec anHourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), anHourAgo, 0), 0);

        // The change comes once the reader has had its first block of 64 KiB.
        class ChangingFile : public QFile
        {
        public:
            using QFile::QFile;
            std::function<void()> change;

        protected:
            qint64 readData(char *data, qint64 wanted) override
            {
                const qint64 got = QFile::readData(data, wanted);
                m_read += qMax<qint64>(got, 0);
                if (change && m_read > 64 * 1024)
                    std::exchange(change, nullptr)();
                return got;
            }

        private:
            qint64 m_read = 0;
        } file(path);
        const auto rewrite = [path](const QByteArray &bytes, QIODevice::OpenMode mode) {
            QFile other(path);
            QVERIFY(other.open(mode));
            QCOMPARE(other.write(bytes), bytes.size());
        };
        file.change = [&] {
            if (change == u"same length"_s) {
                rewrite(second, QIODevice::ReadWrite); // in place, not truncated
            } else if (change == u"cut short"_s) {
                rewrite(second.first(second.size() / 2) + "]}\n", QIODevice::WriteOnly | QIODevice::Truncate);
            } else if (change == u"appended"_s) {
                rewrite(" ", QIODevice::WriteOnly | QIODevice::Append);
            } else if (change == u"replaced"_s) {
                const QString next = path + u".new"_s;
                QFile other(next);
                QVERIFY(other.open(QIODevice::WriteOnly));
                QCOMPARE(other.write(second), second.size());
                other.close();
                QVERIFY(::rename(QFile::encodeName(next).constData(), QFile::encodeName(path).constData()) == 0);
            } else {
                QVERIFY(QFile::remove(path));
            }
        };
        QVERIFY(file.open(QIODevice::ReadOnly));

        WorkInProgress work;
        const QStringList before = stateOf(work.project);
        ProjectProblem problem;
        const bool loaded = ProjectDocument::load(file, work.project, &problem);
        QVERIFY(!file.change); // it did change
        if (refused) {
            QVERIFY(!loaded);
            QCOMPARE(problem.english,
                     u"the project file changed while it was read; try again once it is no longer being written"_s);
            QCOMPARE(problem.russian,
                     u"файл проекта изменился во время чтения; повторите, когда запись в него закончится"_s);
            QCOMPARE(stateOf(work.project), before);
        } else {
            QVERIFY2(loaded, qPrintable(problem.english));
            QCOMPARE(ProjectDocument::write(work.project), first);
        }
    }

    // The file itself cannot be read: a directory, a missing file, a path through a file, a file
    // beyond the size limit (refused before it is read).
    void unreadableFileLeavesTheProjectUntouched_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("russian");
        QTest::newRow("directory") << u"folder"_s << u"it is a directory"_s << u"это папка"_s;
        QTest::newRow("missing") << u"missing.heatfuel"_s << u"cannot read the project: "_s
                                 << u"файл или папка не найдены"_s;
        QTest::newRow("path through a file")
            << u"file/p.heatfuel"_s << u"cannot read the project: "_s << u"не удалось прочитать проект: "_s;
        QTest::newRow("too large") << u"huge.heatfuel"_s << u"larger than the limit of 256 MiB"_s
                                   << u"больше допустимых 256 МиБ"_s;
        // Only regular files: a named pipe without a writer must not block, a device must not be
        // read without end.
        QTest::newRow("named pipe") << u"pipe.heatfuel"_s
                                    << u"cannot read the project: it is a named pipe, not a file"_s
                                    << u"не удалось прочитать проект: это именованный канал, а не файл"_s;
        QTest::newRow("link to a device")
            << u"zero.heatfuel"_s << u"cannot read the project: it is a device, not a file"_s
            << u"это устройство, а не файл"_s;
        QTest::newRow("dangling link")
            << u"dangling.heatfuel"_s << u"cannot read the project: No such file or directory"_s
            << u"файл или папка не найдены"_s;
    }
    void unreadableFileLeavesTheProjectUntouched()
    {
        QFETCH(QString, name);
        QFETCH(QString, english);
        QFETCH(QString, russian);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkdir(u"folder"_s));
        QFile file(dir.filePath(u"file"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QFile huge(dir.filePath(u"huge.heatfuel"_s));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        QVERIFY(huge.resize(ProjectDocument::maxFileSize + 1)); // sparse: nothing is written
        huge.close();
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(u"pipe.heatfuel"_s)).constData(), 0600), 0);
        QVERIFY(QFile::link(u"/dev/zero"_s, dir.filePath(u"zero.heatfuel"_s)));
        QVERIFY(QFile::link(dir.filePath(u"gone"_s), dir.filePath(u"dangling.heatfuel"_s)));

        WorkInProgress work;
        const QStringList before = stateOf(work.project);
        ProjectProblem problem;
        QVERIFY(!ProjectDocument::load(dir.filePath(name), work.project, &problem));
        QVERIFY2(problem.english.contains(english), qPrintable(problem.english));
        QVERIFY2(problem.russian.contains(russian), qPrintable(problem.russian));
        QCOMPARE(stateOf(work.project), before);
    }

    // Texts up to the limit are taken, counted in characters, not bytes; one more is refused.
    void textLimit()
    {
        Project project;
        project.initialise();
        ProjectProblem problem;
        const QString cyrillic = QString(ProjectDocument::maxTextLength, u'Ж');
        QVERIFY2(ProjectDocument::loadData(R"({"requisites": {"director": ")" + cyrillic.toUtf8() + R"("}})",
                                           project, &problem),
                 qPrintable(problem.english));
        QCOMPARE(project.requisites()->director()->text(), cyrillic);

        // Counted in characters, not in UTF-16 units: 10000 characters beyond the basic plane are
        // 20000 units and are taken, in a file and in a field.
        QString faces;
        for (qsizetype i = 0; i < ProjectDocument::maxTextLength; ++i)
            faces += u"😀"_s;
        QVERIFY2(ProjectDocument::loadData("{\"rooms\": [{\"name\": \"" + faces.toUtf8() + "\"}]}", project,
                                           &problem),
                 qPrintable(problem.english));
        QCOMPARE(project.rooms()->table()->row(0).value(0), faces);
        QVERIFY(project.rooms()->nameField()->setText(faces));
        QVERIFY(!project.rooms()->nameField()->setText(faces + u"😀"_s));

        // The fields refuse a longer text like a refused keystroke: the text stays, and one change
        // is raised so a view can put its own text back.
        const QStringList before = stateOf(project);
        TextField *name = project.rooms()->nameField();
        NumericField *volume = project.rooms()->volumeField();
        QSignalSpy nameChanged(name, &TextField::textChanged);
        QVERIFY(!name->setText(cyrillic + u'Ж'));
        QVERIFY(!volume->setText(u"1"_s + QString(ProjectDocument::maxTextLength, u'0')));
        QCOMPARE(nameChanged.count(), 1);
        QCOMPARE(stateOf(project), before);
    }

    // New: the start state of a freshly started program, whatever was done before.
    void resetGivesTheStartState()
    {
        Project fresh;
        fresh.initialise();
        WorkInProgress work;
        QVERIFY(stateOf(work.project) != stateOf(fresh));
        work.project.initialData()->switches()->heating()->click();
        work.project.errors()->report({-1, QString(), Failure::ofFormula(FailureCode::FormulaCalculation, 1)});
        work.project.reset();
        QCOMPARE(stateOf(work.project), stateOf(fresh));
        QCOMPARE(work.project.frontPanel(), static_cast<Panel *>(work.project.requisites()));
        QCOMPARE(ProjectDocument::write(work.project), ProjectDocument::write(fresh));

        // And it calculates as a fresh one does.
        for (Project *p : {&work.project, &fresh}) {
            p->rooms()->addRoom();
            p->selectTab(CalculationTab);
            p->calculation()->calculate();
        }
        QCOMPARE(stateOf(work.project), stateOf(fresh));
    }
};

QTEST_GUILESS_MAIN(TestProjectDocument)
#include "tst_projectdocument.moc"
