#include "catalog/climatecatalog.h"
#include "report/cp1251.h"
#include "report/reportbuilder.h"
#include "report/reportfixture.h"
#include "report/reportstream.h"
#include "testsupport.h"

#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QStringList placeholdersIn(const QString &text)
{
    static const QRegularExpression placeholder(QStringLiteral("\\[[1-9][0-9]?\\]"));
    QStringList found;
    for (const auto &m : placeholder.globalMatch(text))
        found.append(m.captured());
    return found;
}

// The lines of a block as written, split at its CR LF separators.
QStringList linesOf(const QString &block)
{
    return block.split(QStringLiteral("\r\n"));
}

using BlockFunction = QString (*)(const ReportInputs &);

// One room at 16 °C in a -22 °C climate; ventilation designed for -25 °C.
ReportInputs coldRoom()
{
    ReportInputs in;
    in.heatingRoomCount = 1;
    in.ventilationRoomCount = 1;
    in.roomNames = {QStringLiteral("Гараж")};
    in.ventilationRoomNames = in.roomNames;
    in.heatingCharacteristics = {QStringLiteral("0.6")};
    in.volumes = {QStringLiteral("500")};
    in.temperatures = {QStringLiteral("16")};
    in.heatingMaxLoads = {QStringLiteral("11764.8")};
    in.heatingAverageLoads = {QStringLiteral("0.0059")};
    in.ventilationMaxLoads = {QStringLiteral("1845")};
    in.ventilationAverageLoads = {QStringLiteral("0.0008")};
    in.designTemperature = QStringLiteral("-22");
    in.ventilationDesignTemperature = QStringLiteral("-25");
    in.correctionCoefficient = QStringLiteral("1.032");
    in.meanTemperature = QStringLiteral("-3.1");
    in.ventilationCharacteristic = QStringLiteral("0.09");
    return in;
}

ReportInputs twoRooms()
{
    ReportInputs in = coldRoom();
    in.heatingRoomCount = in.ventilationRoomCount = 2;
    in.roomNames = {QStringLiteral("Гараж"), QStringLiteral("Склад")};
    in.ventilationRoomNames = in.roomNames;
    in.heatingCharacteristics = {QStringLiteral("0.6"), QStringLiteral("0.7")};
    in.volumes = {QStringLiteral("500"), QStringLiteral("800")};
    in.temperatures = {QStringLiteral("16"), QStringLiteral("10")};
    in.heatingMaxLoads = {QStringLiteral("11764.8"), QStringLiteral("18493.44")};
    in.heatingAverageLoads = {QStringLiteral("0.0059"), QStringLiteral("0.0068")};
    in.ventilationMaxLoads = {QStringLiteral("1845"), QStringLiteral("2520")};
    in.ventilationAverageLoads = {QStringLiteral("0.0008"), QStringLiteral("0.0009")};
    return in;
}

} // namespace

class TestReportBuilder : public QObject
{
    Q_OBJECT
private slots:
    void templateIsWordHtmlInOneCodePage()
    {
        const QString &t = ReportBuilder::templateText();
        QVERIFY(t.startsWith(QStringLiteral("<html")));
        QVERIFY(t.endsWith(QStringLiteral("</html>"))); // no break after the last line
        QVERIFY(!t.contains(QRegularExpression(QStringLiteral("\r(?!\n)|(?<!\r)\n"))));
        for (const char *needle : {"content=\"text/html; charset=windows-1251\"", "content=Word.Document",
                                   "xmlns:o=\"urn:schemas-microsoft-com:office:office\"",
                                   "xmlns:w=\"urn:schemas-microsoft-com:office:word\"",
                                   "<w:View>Print</w:View>", "<title>РАСЧЕТ</title>", "size:595.3pt 841.9pt",
                                   "margin:2.0cm 42.55pt 2.0cm 3.0cm", "font-family:\"Times New Roman\""})
            QVERIFY2(t.contains(QString::fromUtf8(needle)), needle);
        QVERIFY(!t.contains(QStringLiteral("<o:Author>")));
        QVERIFY(!t.contains(QStringLiteral("<o:Company>")));
        // The hot-water norm is in litres per hour; no unit of the report reads "м3/час" but the
        // gas's "нм3/час".
        QVERIFY(!t.contains(QRegularExpression(QStringLiteral("(?<!н)м3/час"))));
        // Everything the template says must survive the code page unchanged.
        for (const QChar c : t)
            QVERIFY2(cp1251Byte(c.unicode()) >= 0, qPrintable(QString(c)));
    }

    void everyPlaceholderIsReplaced_data()
    {
        QTest::addColumn<bool>("example");
        QTest::newRow("worked example") << true;
        QTest::newRow("nothing connected") << false;
    }
    void everyPlaceholderIsReplaced()
    {
        QFETCH(bool, example);
        const QString doc = ReportBuilder::build(example ? workedExample() : ReportInputs());
        QCOMPARE(placeholdersIn(doc), QStringList());
        QVERIFY(doc.contains(QStringLiteral("Расчет максимально-часовых нагрузок на отопление:")));
        QVERIFY(doc.endsWith(QStringLiteral("</html>")));
    }

    // The worked example: the fixed items in their order, with the values where they belong.
    void workedExampleShowsEveryValue()
    {
        const ReportInputs in = workedExample();
        const QString doc = ReportBuilder::build(in);
        const QStringList inOrder = {
            QStringLiteral(">ООО \"Veltrana\"<"),
            QStringLiteral(">ул. Заречная, 9<"),
            QStringLiteral(">РАСЧЕТ<"),
            QStringLiteral("годовой потребности в тепле и топливе"),
            QStringLiteral("производственных помещений ул. Садовая, 15<"),
            QStringLiteral(">ООО \"Проектный Институт\"<"),
            QStringLiteral(">ул. Садовая, 15<"),
            QStringLiteral(">Гранков Е. Т.<"),
            QStringLiteral(">Лисовец Р. М.<"),
            QStringLiteral(">Ростов-на-Дону<"),
            QStringLiteral("тепловых нагрузок и годового количества топлива"),
            QStringLiteral(">Расчет максимально-часовых нагрузок на отопление:<"),
            QStringLiteral(">1.1. Максимально-часовой расход на отопление: <"),
            QStringLiteral(">\"Административное здание\"Qmaxот.=0.5x25016x(18-(-30))x1.032=619596.288 "
                           "ккал/час<br><br><"),
            QStringLiteral(">Итого: Qмакс.от. = 0.619596288 Гкал/час<"),
            QStringLiteral(
                "Итого с учетом собственных нужд котельной:\r\nQмакс.от. = 0.63198821376 Гкал/час<"),
            QStringLiteral(">Расчет среднечасовых и годовых расходов тепла на отопление:<"),
            QStringLiteral(
                ">\"Административное здание\"Qср.отоп.=619596.288x(18-(-4.1))/(18-(-30))=0.2852724576 "
                "Гкал/час<br><br><"),
            QStringLiteral(">Qср.час.от.\r\n= 0.2852724576 Гкал/час<"),
            QStringLiteral(">\"Административное здание\"Qmaxвен=0.09x(18-(-30))\u0445"
                           "25016=108069.12 "
                           "ккал/час<br><br><"),
            QStringLiteral(">\"Административное здание\"Qср.вен=108069.12x(18-(-4.1))/(18-(-30))=0.049756824 "
                           "Гкал/час<br><br><"),
            QStringLiteral(">742218.71616<"),
            QStringLiteral(">103.0859328<"),
            QStringLiteral(">1424.0801083392<"),
            QStringLiteral(">14.708736<"),
            QStringLiteral(">1509.6425617152<"),
            QStringLiteral(">0.209672578016<"),
            QStringLiteral(">0.239625803446857<"),
            QStringLiteral(">Образование<"),
            QStringLiteral(">Существующее<"),
            QStringLiteral(">Природный газ<"),
            QStringLiteral(">1968<"),
            QStringLiteral(">1970<"),
        };
        qsizetype from = 0;
        for (const QString &piece : inOrder) {
            const qsizetype at = doc.indexOf(piece, from);
            QVERIFY2(at >= 0, qPrintable(QStringLiteral("missing or out of order: ") + piece));
            from = at + piece.size();
        }
        // The Latin Q of the totals' labels.
        QVERIFY(doc.contains(QStringLiteral("Q\u043c\u0430\u043a\u0441.\u043e\u0442. = 0.619596288")));
    }

    void totalsInGcalPerHour_data()
    {
        QTest::addColumn<QStringList>("maximumLoads");
        QTest::addColumn<QString>("heating");
        QTest::addColumn<QString>("withOwnNeeds");
        QTest::newRow("2 % own needs") << workedExample().maximumLoads << "0.619596288"
                                       << "0.63198821376";
        QTest::newRow("no own needs") << texts({"1000000", "0", "0", "1000000", "1000000", "0"}) << "1"
                                      << "1";
        QTest::newRow("before any calculation") << texts({"0", "0", "0", "0", "0", "0"}) << "0"
                                                << "0";
        QTest::newRow("total overtyped to 0") << texts({"500000", "0", "0", "0", "510000", "0"}) << "0.5"
                                              << "0.5";
        QTest::newRow("nothing connected") << QStringList() << "0"
                                           << "0";
    }
    void totalsInGcalPerHour()
    {
        QFETCH(QStringList, maximumLoads);
        QFETCH(QString, heating);
        QFETCH(QString, withOwnNeeds);
        ReportInputs in;
        in.maximumLoads = maximumLoads;
        const auto p = ReportBuilder::placeholders(in);
        QCOMPARE(p[36], heating);
        QCOMPARE(p[37], withOwnNeeds);
        QVERIFY(ReportBuilder::build(in).contains(QStringLiteral("Итого: Qмакс.от. = ") + heating +
                                                  QStringLiteral(" Гкал/час")));
    }

    // A negative design temperature stands in its own parentheses; the ventilation lines show the
    // ventilation design temperature their loads were computed with.
    void blockLines_data()
    {
        QTest::addColumn<BlockFunction>("block");
        QTest::addColumn<QString>("line");
        QTest::newRow("heating max") << BlockFunction(&ReportBuilder::heatingMaxBlock)
                                     << "\"Гараж\"Qmaxот.=0.6x500x(16-(-22))x1.032=11764.8 ккал/час<br><br>";
        QTest::newRow("heating average")
            << BlockFunction(&ReportBuilder::heatingAverageBlock)
            << "\"Гараж\"Qср.отоп.=11764.8x(16-(-3.1))/(16-(-22))=0.0059 Гкал/час<br><br>";
        QTest::newRow("ventilation max") << BlockFunction(&ReportBuilder::ventilationMaxBlock)
                                         << QStringLiteral("\"Гараж\"Qmaxвен=0.09x(16-(-25))\u0445"
                                                           "500=1845 ккал/час<br><br>");
        QTest::newRow("ventilation average")
            << BlockFunction(&ReportBuilder::ventilationAverageBlock)
            << "\"Гараж\"Qср.вен=1845x(16-(-3.1))/(16-(-25))=0.0008 Гкал/час<br><br>";
    }
    void blockLines()
    {
        QFETCH(BlockFunction, block);
        QFETCH(QString, line);
        QCOMPARE(block(coldRoom()), line);
    }

    void twoRoomsGiveTwoLines_data()
    {
        QTest::addColumn<BlockFunction>("block");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("heating max") << BlockFunction(&ReportBuilder::heatingMaxBlock) << "0.6x500x(16-(-22))"
                                     << "\"Склад\"Qmaxот.=0.7x800x(10-(-22))x1.032=18493.44 ккал/час<br><br>";
        QTest::newRow("heating average")
            << BlockFunction(&ReportBuilder::heatingAverageBlock) << "=0.0059 Гкал"
            << "\"Склад\"Qср.отоп.=18493.44x(10-(-3.1))/(10-(-22))=0.0068 Гкал/час<br><br>";
        QTest::newRow("ventilation max") << BlockFunction(&ReportBuilder::ventilationMaxBlock) << "=1845 ккал"
                                         << QStringLiteral("\"Склад\"Qmaxвен=0.09x(10-(-25))\u0445"
                                                           "800=2520 ккал/час<br><br>");
        QTest::newRow("ventilation average")
            << BlockFunction(&ReportBuilder::ventilationAverageBlock) << "=0.0008 Гкал"
            << "\"Склад\"Qср.вен=2520x(10-(-3.1))/(10-(-25))=0.0009 Гкал/час<br><br>";
    }
    void twoRoomsGiveTwoLines()
    {
        QFETCH(BlockFunction, block);
        QFETCH(QString, first);
        QFETCH(QString, second);
        const QString text = block(twoRooms());
        QCOMPARE(text.count(QStringLiteral("\r\n")), 1);
        QVERIFY(!text.contains(QRegularExpression(QStringLiteral("\r(?!\n)|(?<!\r)\n"))));
        const QStringList lines = linesOf(text);
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].startsWith(QStringLiteral("\"Гараж\"")));
        QVERIFY2(lines[0].contains(first), qPrintable(lines[0]));
        QVERIFY(lines[0].endsWith(QStringLiteral("<br><br>")));
        QCOMPARE(lines[1], second);
        // and the block stands in the document as it is
        QVERIFY(ReportBuilder::build(twoRooms()).contains(text));
    }

    void noRooms()
    {
        ReportInputs in = workedExample();
        in.heatingRoomCount = in.ventilationRoomCount = 0;
        for (BlockFunction block :
             {&ReportBuilder::heatingMaxBlock, &ReportBuilder::heatingAverageBlock,
              &ReportBuilder::ventilationMaxBlock, &ReportBuilder::ventilationAverageBlock})
            QCOMPARE(block(in), QString());
        const QString doc = ReportBuilder::build(in);
        QVERIFY(!doc.contains(QStringLiteral("Qmax")));
        QVERIFY(!doc.contains(QStringLiteral("Административное здание")));
        QCOMPARE(placeholdersIn(doc), QStringList());
        QVERIFY(doc.contains(QStringLiteral("<span style='font-family:Arial'></span>"))); // where [1] stood
        for (const char *kept : {">Расчет максимально-часовых нагрузок на отопление:<",
                                 ">Расчет среднечасовых и годовых расходов тепла на отопление:<",
                                 ">Ростов-на-Дону<", ">1509.6425617152<", "= 0.619596288 Гкал/час<"})
            QVERIFY2(doc.contains(QString::fromUtf8(kept)), kept);
    }

    // The room list's counts decide how many lines there are, but never beyond what its lists hold.
    void roomCounts_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("lines");
        QTest::newRow("as the lists") << 2 << 2;
        QTest::newRow("fewer") << 1 << 1;
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("negative") << -3 << 0;
        QTest::newRow("more than the lists hold") << 1000000000 << 2;
    }
    void roomCounts()
    {
        QFETCH(int, count);
        QFETCH(int, lines);
        ReportInputs in = twoRooms();
        in.heatingRoomCount = in.ventilationRoomCount = count;
        for (BlockFunction block :
             {&ReportBuilder::heatingMaxBlock, &ReportBuilder::heatingAverageBlock,
              &ReportBuilder::ventilationMaxBlock, &ReportBuilder::ventilationAverageBlock}) {
            const QString text = block(in);
            QCOMPARE(text.isEmpty() ? 0 : int(linesOf(text).size()), lines);
        }
    }

    // The calculation chapter opens with the site and where its climate figures come from, before
    // its first heading; the texts go in as every user text does.
    void siteParagraph_data()
    {
        QTest::addColumn<QString>("settlement");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("shown");
        const auto catalogued = [](const char *tag) {
            return ClimateCatalog::sourceText(QString::fromUtf8(tag));
        };
        QTest::newRow("reference") << u"Ардатов"_s << catalogued("reference")
                                   << u"Ардатов, Нижегородская область, "
                                      u"Россия. Климатические данные: "
                                      u"СНиП 23-01-99."_s;
        QTest::newRow("СП 131")
            << u"Арзамас"_s << catalogued("sp131-2012")
            << u"Арзамас, Нижегородская область, Россия. Климатические данные: СП 131.13330.2012."_s;
        QTest::newRow("ДСТУ")
            << u"Луцк"_s << catalogued("dstu-2010")
            << u"Луцк, Нижегородская область, Россия. Климатические данные: ДСТУ-Н Б В.1.1-27:2010."_s;
        QTest::newRow("mixed")
            << u"Ялта"_s << catalogued("reference+sp131-2012")
            << u"Ялта, Нижегородская область, Россия. Климатические данные: СНиП 23-01-99; СП "
               u"131.13330.2012."_s;
        QTest::newRow("nearest")
            << u"Городец"_s << catalogued("nearest:Н.Новгород (заречная часть) (sp131-2012)")
            << u"Городец, Нижегородская область, Россия. Климатические данные: по ближайшему "
               u"пункту Н.Новгород (заречная часть) (СП 131.13330.2012)."_s;
        QTest::newRow("typed over")
            << u"Ардатов"_s << ClimateCatalog::typedOverSourceText()
            << u"Ардатов, Нижегородская область, Россия. Климатические данные: введены "
               u"пользователем."_s;
        QTest::newRow("markup in a name")
            << u"<b>Бор</b> & [1]"_s << catalogued("reference")
            << u"&lt;b&gt;Бор&lt;/b&gt; &amp; [1], Нижегородская область, Россия. "
               u"Климатические данные: СНиП 23-01-99."_s;
    }
    void siteParagraph()
    {
        QFETCH(QString, settlement);
        QFETCH(QString, source);
        QFETCH(QString, shown);
        ReportInputs in = workedExample();
        in.settlement = settlement;
        in.region = u"Нижегородская область"_s;
        in.country = u"Россия"_s;
        in.climateSource = source;
        const QString doc = ReportBuilder::build(in);
        const QString paragraph =
            u"<p class=MsoNormal><span style='font-family:Arial'>Район строительства: "_s + shown +
            u"</span></p>"_s;
        QCOMPARE(doc.count(paragraph), 1);
        const qsizetype at = doc.indexOf(paragraph);
        QVERIFY(at > doc.indexOf(u"тепловых нагрузок и годового количества топлива"_s));
        QVERIFY(at < doc.indexOf(u"Расчет максимально-часовых нагрузок на отопление:"_s));
        QCOMPARE(streamedReport(in), ReportBuilder::encode(doc));
    }

    void placeholderThirteenTwice()
    {
        ReportInputs in = workedExample();
        in.requisites[3] = QStringLiteral("пр. Мира, 7");
        const QString doc = ReportBuilder::build(in);
        QCOMPARE(doc.count(QStringLiteral("пр. Мира, 7")), 2);
        QVERIFY(doc.contains(QStringLiteral("производственных помещений пр. Мира, 7</span>")));
        QVERIFY(doc.contains(QStringLiteral(">пр. Мира, 7</span>")));
    }

    void emptyAndUnselectedFieldsVanish()
    {
        ReportInputs in = workedExample();
        in.requisites[6] = QString();   // city
        in.requisites[7] = QString();   // no ministry selected
        in.maximumLoads[5] = QString(); // gas
        const QString doc = ReportBuilder::build(in);
        QVERIFY(doc.contains(QStringLiteral("<h1 align=center style='text-align:center'><b><span "
                                            "style='font-family:Arial'></span></b></h1>")));
        QVERIFY(doc.contains(QStringLiteral(">Министерство (ведомство)<")));
        QVERIFY(doc.contains(QStringLiteral(">6. Общий расход газа<")));
        QCOMPARE(placeholdersIn(doc), QStringList());
    }

    // What the user typed appears as typed: never searched for placeholders, never markup.
    void userTextAppearsAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a placeholder of the same block") << "[7]"
                                                         << "[7]";
        QTest::newRow("a placeholder of the template") << "[1] и [13]"
                                                       << "[1] и [13]";
        QTest::newRow("one without a source") << "[60]"
                                              << "[60]";
        QTest::newRow("markup") << "<b>Цех</b> & склад"
                                << "&lt;b&gt;Цех&lt;/b&gt; &amp; склад";
        QTest::newRow("an entity") << "&nbsp;"
                                   << "&amp;nbsp;";
    }
    void userTextAppearsAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        const int typedPlaceholders = int(placeholdersIn(typed).size());

        ReportInputs in = workedExample();
        in.roomNames = in.ventilationRoomNames = {typed};
        QVERIFY(ReportBuilder::heatingMaxBlock(in).startsWith(QLatin1Char('"') + shown +
                                                              QStringLiteral("\"Qmaxот.=0.5x25016x(18")));
        QString doc = ReportBuilder::build(in);
        QCOMPARE(doc.count(QLatin1Char('"') + shown + QLatin1Char('"')), 4);
        QCOMPARE(placeholdersIn(doc).size(), 4 * typedPlaceholders);

        in = workedExample();
        in.requisites[0] = typed;            // customer name, once in the document
        in.maximumLoads[1] = typed;          // an overtyped result field
        in.heatingCharacteristics = {typed}; // a table cell
        doc = ReportBuilder::build(in);
        QVERIFY(doc.contains(QStringLiteral("<span\r\nstyle='font-family:Arial'>") + shown +
                             QStringLiteral("</span>")));
        QVERIFY(doc.contains(QStringLiteral("'>") + shown + QStringLiteral("</span></p>\r\n  </td>")));
        QVERIFY(doc.contains(QStringLiteral("Qmaxот.=") + shown + QStringLiteral("x25016")));
        QCOMPARE(placeholdersIn(doc).size(), 3 * typedPlaceholders);
        if (typed.contains(QLatin1Char('<')))
            QVERIFY(!doc.contains(typed));
    }

    void ventilationMaxKeepsItsCyrillicX()
    {
        const ReportInputs in = coldRoom();
        const QString line = ReportBuilder::ventilationMaxBlock(in);
        QCOMPARE(line.count(QChar(0x0445)), 1);
        QVERIFY(line.contains(QStringLiteral("-25))\u0445"
                                             "500=")));
        QCOMPARE(line.count(QLatin1Char('x')), 2); // "Qmax" and the sign after the characteristic
        for (BlockFunction other : {&ReportBuilder::heatingMaxBlock, &ReportBuilder::heatingAverageBlock,
                                    &ReportBuilder::ventilationAverageBlock})
            QCOMPARE(other(in).count(QChar(0x0445)), 0);
        // and in the file's code page it is the byte 0xF5
        const QByteArray bytes = ReportBuilder::encode(line);
        QVERIFY(bytes.contains(QByteArray("-25))\xF5"
                                          "500=")));
        QCOMPARE(bytes.count('x'), 2);
    }

    // A room whose evaluation failed has an empty result: nothing between "=" and the unit.
    void failedEvaluationShowsNothing()
    {
        ReportInputs in = coldRoom();
        in.heatingMaxLoads = {QString()};
        in.heatingAverageLoads = {QString()};
        in.ventilationMaxLoads = {QString()};
        in.ventilationAverageLoads = {QString()};
        QVERIFY(ReportBuilder::heatingMaxBlock(in).endsWith(QStringLiteral("x1.032= ккал/час<br><br>")));
        QVERIFY(
            ReportBuilder::heatingAverageBlock(in).endsWith(QStringLiteral("(16-(-22))= Гкал/час<br><br>")));
        QVERIFY(ReportBuilder::ventilationMaxBlock(in).endsWith(QStringLiteral("\u0445"
                                                                               "500= ккал/час<br><br>")));
        QVERIFY(ReportBuilder::ventilationAverageBlock(in).endsWith(
            QStringLiteral("(16-(-25))= Гкал/час<br><br>")));
        QVERIFY(
            ReportBuilder::heatingAverageBlock(in).startsWith(QStringLiteral("\"Гараж\"Qср.отоп.=x(16-")));
    }

    void fillReplacesOnlyPlaceholders_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("filled");
        QTest::newRow("[1] beside [10]") << "[1][10][1]"
                                         << "v1v10v1";
        QTest::newRow("bounds") << "[0][1][76][77][99]"
                                << "[0]v1v76[77][99]";
        QTest::newRow("not numbers") << "[01][ 1][1 ][x][][-1][+1]"
                                     << "[01][ 1][1 ][x][][-1][+1]";
        QTest::newRow("unclosed") << "[1[2] [3"
                                  << "[1v2 [3";
        QTest::newRow("nested") << "[[5]]"
                                << "[v5]";
        QTest::newRow("three digits") << "[100][720]"
                                      << "[100][720]";
        QTest::newRow("values not searched") << "[20][21]"
                                             << "[21][20]";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("no brackets") << "РАСЧЕТ"
                                     << "РАСЧЕТ";
        QTest::newRow("without a value") << "a[60]b"
                                         << "ab";
    }
    void fillReplacesOnlyPlaceholders()
    {
        QFETCH(QString, text);
        QFETCH(QString, filled);
        ReportBuilder::Placeholders values;
        for (int n = 1; n <= ReportBuilder::lastPlaceholder; ++n)
            values[std::size_t(n)] = QStringLiteral("v%1").arg(n);
        values[20] = QStringLiteral("[21]");
        values[21] = QStringLiteral("[20]");
        values[60] = QString();
        QCOMPARE(ReportBuilder::fill(text, values), filled);
    }

    void encode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QString() << QByteArray();
        QTest::newRow("last line ended") << "</html>" << QByteArray("</html>\r\n");
        QTest::newRow("CR LF") << "a\r\nb" << QByteArray("a\r\nb\r\n");
        QTest::newRow("lone CR") << "a\rb" << QByteArray("a\r\nb\r\n");
        QTest::newRow("lone LF") << "a\nb" << QByteArray("a\r\nb\r\n");
        QTest::newRow("LF CR") << "a\n\rb" << QByteArray("a\r\n\r\nb\r\n");
        QTest::newRow("already ended") << "a\r\n" << QByteArray("a\r\n");
        QTest::newRow("empty lines") << "\r\n\r\n" << QByteArray("\r\n\r\n");
        QTest::newRow("Cyrillic") << "РАСЧЕТ ёЁ" << QByteArray("\xD0\xC0\xD1\xD7\xC5\xD2 \xB8\xA8\r\n");
        QTest::newRow("the other х") << "x\u0445" << QByteArray("x\xF5\r\n");
        QTest::newRow("upper half") << "№€«»–—\u00A0" << QByteArray("\xB9\x88\xAB\xBB\x96\x97\xA0\r\n");
        QTest::newRow("outside the code page") << "Ω ą ✓" << QByteArray("&#937; &#261; &#10003;\r\n");
        QTest::newRow("unassigned 0x98") << "\u0098" << QByteArray("&#152;\r\n");
        QTest::newRow("beyond the BMP")
            << QString::fromUtf8("\xF0\x9F\x94\xA5") << QByteArray("&#128293;\r\n");
        QTest::newRow("unpaired surrogate")
            << QString(QChar(0xD800)) + QLatin1Char('a') << QByteArray("&#65533;a\r\n");
    }
    void encode()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(ReportBuilder::encode(text), bytes);
    }

    // The bytes the stream writes are the document encoded as a whole; a line break typed into a
    // name is no line break of the file.
    void documentBytes()
    {
        ReportInputs in = workedExample();
        in.roomNames = in.ventilationRoomNames = {QStringLiteral("Зал\nзаседаний Ω")};
        const QString doc = ReportBuilder::build(in);
        const QByteArray bytes = streamedReport(in);
        QCOMPARE(bytes, ReportBuilder::encode(doc));
        QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
        QVERIFY(bytes.startsWith("<html xmlns:v="));
        QVERIFY(bytes.endsWith("</html>\r\n"));
        QVERIFY(!bytes.endsWith("\r\n\r\n"));
        QCOMPARE(bytes.count('\r'), bytes.count('\n'));
        QCOMPARE(bytes.count("\r\n"), bytes.count('\n'));
        QVERIFY(bytes.contains("\xD0\xC0\xD1\xD7\xC5\xD2")); // РАСЧЕТ
        QVERIFY(bytes.contains("\"\xC7\xE0\xEB&#65533;\xE7\xE0\xF1\xE5\xE4\xE0\xED\xE8\xE9 &#937;\"Qmax"));
        // Read back, the file is the document with every line ended by CR LF.
        QString expected = doc;
        expected.replace(QStringLiteral("Ω"), QStringLiteral("&#937;"))
            .replace(QChar(QChar::ReplacementCharacter), QStringLiteral("&#65533;"));
        QCOMPARE(decodeCp1251(bytes), expected + QStringLiteral("\r\n"));
    }

    // Control characters never reach the report: each is shown as U+FFFD, in every place a user
    // text goes; the tab stays.
    void controlCharactersShownAsReplacement_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        const QString r(QChar::ReplacementCharacter);
        QTest::newRow("NUL") << QString(QChar(0)) + u"Цех"_s << r + u"Цех"_s;
        QTest::newRow("line breaks") << u"Зал\r\nзаседаний\nи\rфойе"_s
                                     << u"Зал"_s + r + r + u"заседаний"_s + r + u"и"_s + r + u"фойе"_s;
        QTest::newRow("C0 to U+001F") << u"\u0001\u0008\u000B\u000C\u001B\u001F"_s << r.repeated(6);
        QTest::newRow("DEL and C1") << u"\u007F\u0080\u0085\u0098\u009F"_s << r.repeated(5);
        QTest::newRow("tab kept") << u"a\tb"_s << u"a\tb"_s;
        QTest::newRow("edges kept") << u" ~\u00A0\u00A9"_s << u" ~\u00A0\u00A9"_s;
    }
    void controlCharactersShownAsReplacement()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QCOMPARE(ReportBuilder::escape(typed), shown);
        ReportInputs in = workedExample();
        in.roomNames = in.ventilationRoomNames = {typed};
        in.requisites[0] = typed;
        in.maximumLoads[1] = typed;
        const QByteArray bytes = streamedReport(in);
        QVERIFY(bytes.contains('"' + ReportBuilder::encode(shown).chopped(2) + "\"Qmax"));
        for (const char c : bytes)
            QVERIFY2(uchar(c) >= 0x20 || c == '\t' || c == '\r' || c == '\n', QByteArray::number(uchar(c)));
        QVERIFY(!bytes.contains('\x7F'));
        QCOMPARE(bytes.count("\r\n"), streamedReport(workedExample()).count("\r\n"));
    }

    // Streamed, a user text goes out as its shown form would be encoded, wherever in it the
    // characters that need care stand: the common ones are put in runs, the rest one by one.
    void streamedUserTextAsShown_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("ASCII across runs") << u"Room 1234567890 abcdefghij ~ZZ"_s;
        QTest::newRow("Cyrillic across runs")
            << u"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюя"_s;
        QTest::newRow("markup at the end of a run") << u"1234567&<>1234567>"_s;
        QTest::newRow("markup at the start of a run") << u"12345678&2345678<"_s;
        QTest::newRow("just outside А..я") << u"ЦехЦехЦе\u040FЦехЦехЦе\u0450ЁёЦехЦехЦех"_s;
        QTest::newRow("just outside ASCII") << u"abcdefg\u007Fabcdefg\u001Fabcdefg\u00A9\u00A0"_s;
        QTest::newRow("surrogates and beyond U+8000") << u"Склад №1 😀 склад 中文 склад \uFFFD"_s;
        QTest::newRow("bidi after a run") << u"Цех номер один\u202Eобратно"_s;
        QTest::newRow("line break in a run") << u"Зал заседаний\r\nфойе фойе фойе"_s;
    }

    void streamedUserTextAsShown()
    {
        QFETCH(QString, typed);
        QByteArray bytes;
        ReportStream out([&bytes](QByteArrayView block) {
            bytes.append(block);
            return true;
        });
        out.appendUser(typed);
        QVERIFY(out.finish());
        QCOMPARE(bytes, ReportStream::encode(ReportBuilder::escape(typed)));
    }

    // A text that opens an embedding, override or isolate has it closed at its end; closers
    // that match nothing do not count, and ordinary texts stay as they are.
    void bidiControlsClosed_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ordinary") << u"Цех № 1"_s << u"Цех № 1"_s;
        QTest::newRow("marks only") << u"\u200Fа\u200E"_s << u"\u200Fа\u200E"_s;
        QTest::newRow("override at the end") << u"Цех\u202E"_s << u"Цех\u202E\u202C"_s;
        QTest::newRow("each opener") << u"\u202A\u202B\u202D\u202E"_s
                                     << u"\u202A\u202B\u202D\u202E\u202C\u202C\u202C\u202C"_s;
        QTest::newRow("isolates") << u"\u2066\u2067\u2068x"_s << u"\u2066\u2067\u2068x\u2069\u2069\u2069"_s;
        QTest::newRow("closed by the text") << u"\u202Ex\u202C y"_s << u"\u202Ex\u202C y"_s;
        QTest::newRow("PDI closes what is inside") << u"\u2067\u202Ex\u2069"_s << u"\u2067\u202Ex\u2069"_s;
        QTest::newRow("nested, innermost first") << u"\u202B\u2068x"_s << u"\u202B\u2068x\u2069\u202C"_s;
        QTest::newRow("PDF cannot close an isolate") << u"\u2067\u202C"_s << u"\u2067\u202C\u2069"_s;
        QTest::newRow("stray closers") << u"\u202C\u2069\u202E"_s << u"\u202C\u2069\u202E\u202C"_s;
    }
    void bidiControlsClosed()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QCOMPARE(ReportBuilder::escape(typed), shown);
        // In the file: the closers stand before the template's own text goes on.
        ReportInputs in = workedExample();
        in.roomNames = in.ventilationRoomNames = {typed};
        QCOMPARE(streamedReport(in).count('"' + ReportBuilder::encode(shown).chopped(2) + "\"Q"), 4);
    }

    void decodeReadsEveryByte()
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        const QString text = decodeCp1251(all);
        QCOMPARE(text.size(), 256);
        QCOMPARE(text.at(0x98), QChar(QChar::ReplacementCharacter));
        for (int b = 0; b < 256; ++b)
            if (b != 0x98)
                QCOMPARE(cp1251Byte(text.at(b).unicode()), b);
    }
};

QTEST_GUILESS_MAIN(TestReportBuilder)
#include "tst_reportbuilder.moc"
