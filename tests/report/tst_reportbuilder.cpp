/*
 * Tests how ReportBuilder turns ReportInputs into a Word-readable HTML document in the
 * windows-1251 code page, and how ReportStream writes that same document block by block. Most
 * tests take the fixture's worked example or a variant of it, render it with build(), cut out one
 * part with section(), subsection() or titlePage(), and look for exact HTML fragments, first
 * passed through shown() so they carry the report's no-break spaces. Other tests check that user
 * text is escaped: markup, control characters, and unclosed bidi controls. The last ones check
 * that the streamed bytes equal encode() of the built text, and that the code page round-trips.
 */
#include "report/cp1251.h"
#include "report/reportbuilder.h"
#include "report/reportfixture.h"
#include "report/reportstream.h"
#include "testsupport.h"

#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString nbsp = u"\u00A0"_s;

// The document's visible text of one part: from a heading to the next one.
QString section(const QString &doc, const QString &heading)
{
    // With no such heading the part is empty, so a missing heading makes every contains() check on
    // it fail and never pass.
    const qsizetype at = doc.indexOf(heading);
    if (at < 0)
        return {};
    // The search starts after the heading's own text. The heading is itself a "<p class=Heading"
    // paragraph, so starting at `at` would find it and return nothing. A last heading runs to the
    // end of the document.
    const qsizetype next = doc.indexOf(u"<p class=Heading"_s, at + heading.size());
    return doc.mid(at, next < 0 ? -1 : next - at);
}

QString subsection(const QString &doc, const QString &heading)
{
    // Same cut as section(), but it also stops at the next subheading. For example, "3.1.
    // Отопление" ends where "3.2. Вентиляция" begins and does not swallow the rest of section 3.
    const qsizetype at = doc.indexOf(heading);
    if (at < 0)
        return {};
    // The pattern takes "Heading", "heading" and "SubHeading"/"Subheading", so a subsection ends
    // at whichever level comes first.
    const qsizetype next =
        doc.indexOf(QRegularExpression(u"<p class=(Sub)?[Hh]eading"_s), at + heading.size());
    return doc.mid(at, next < 0 ? -1 : next - at);
}

// The title page: everything before the first numbered section.
QString titlePage(const QString &doc)
{
    // Cuts from the opening section div up to the first numbered heading. Since the heading text
    // is searched for on its own, the slice ends just before the text "1. Исходные данные" itself.
    const qsizetype start = doc.indexOf(u"<div class=Section1>"_s);
    return doc.mid(start, doc.indexOf(u"1. Исходные данные"_s) - start);
}

// A text as the report writes it: the blanks between groups of digits and between a figure and
// its unit are no-break spaces.
QString shown(QString text)
{
    // A blank becomes a no-break space only between a digit and a group of exactly three digits
    // not followed by another digit. "25 016" and "619 596" change, but "1 2345" and "(18 −
    // (−30))" do not.
    static const QRegularExpression groups(u"(?<=\\d) (?=\\d{3}(?!\\d))"_s);
    // A blank between a digit and a listed unit, e.g. "0,2853 Гкал/ч" or "55,2 %", becomes a
    // no-break space. The lookahead leaves the unit text itself unchanged.
    static const QRegularExpression units(u"(?<=\\d) (?=ккал|Гкал|кВт|МВт|ГДж|м³|тыс\\.|т у\\.т\\.|%)"_s);
    text.replace(groups, u"\u00A0"_s);
    text.replace(units, u"\u00A0"_s);
    // Compound units also carry a no-break space inside them. The units pattern cannot reach these
    // because the blank there follows a letter or dot, not a digit.
    text.replace(u"тыс. м³"_s, u"тыс.\u00A0м³"_s);
    text.replace(u"т у.т."_s, u"т\u00A0у.т."_s);
    return text;
}

// A two-room variant of the worked example, with both room lists replaced in parallel so the
// heating and ventilation passes each see two rooms.
ReportInputs twoRooms()
{
    ReportInputs in = workedExample();
    // The room counts must match the two-entry lists; roomCounts() shows that a count above the
    // list length is cut to the list and a negative one gives no rooms.
    in.heatingRoomCount = in.ventilationRoomCount = 2;
    in.roomNames = {u"Гараж"_s, u"Склад"_s};
    in.ventilationRoomNames = in.roomNames;
    in.heatingCharacteristics = {u"0.6"_s, u"0.7"_s};
    in.volumes = {u"500.1"_s, u"800.2"_s};
    in.temperatures = {u"16"_s, u"10"_s};
    // Each rounds down to a whole kcal/h; their exact sum rounds up.
    in.heatingMaxLoads = {u"14000.4"_s, u"20000.4"_s};
    in.heatingAverageLoads = {u"0.0059"_s, u"0.0068"_s};
    in.ventilationMaxLoads = {u"1845"_s, u"2520"_s};
    in.ventilationAverageLoads = {u"0.0008"_s, u"0.0009"_s};
    // The heating total is set to the exact sum 14000.4 + 20000.4 = 34000.8. The report then
    // rounds it once to 34 001, while each room line shows 14 000 and 20 000.
    setFigure(in, Figure::HeatingMax, u"34000.8"_s);
    return in;
}

} // namespace

class TestReportBuilder : public QObject
{
    Q_OBJECT
private slots:
    // Checks the template alone, before any body is filled in, so every later document inherits
    // its encoding, page size and print view.
    void templateIsWordHtmlWithOnePlaceForTheBody()
    {
        const QString &t = ReportBuilder::templateText();
        QVERIFY(t.startsWith(u"<html"_s));
        QVERIFY(t.endsWith(u"</html>"_s));
        // Rejects a CR not followed by LF and an LF not preceded by CR, so every line break in the
        // template is CRLF. switchedOffLoad() and controlCharactersShownAsReplacement() both rely
        // on "\r\n".
        QVERIFY(!t.contains(QRegularExpression(u"\r(?!\n)|(?<!\r)\n"_s)));
        QCOMPARE(t.count(u"[body]"_s), 1);
        for (const char *needle : {"charset=windows-1251", "Word.Document", "<title>РАСЧЕТ</title>",
                                   "size:595.3pt 841.9pt", "<w:View>Print</w:View>"})
            QVERIFY2(t.contains(QString::fromUtf8(needle)), needle);
        // A word processor drops every rule after one it cannot read: no empty strings, no grouped
        // selectors.
        QVERIFY(!t.contains(u":\"\";"_s));
        // Finds a line that starts with one space, a lowercase selector and a comma, which is the
        // shape of a grouped selector continued on a new line.
        QVERIFY(!t.contains(QRegularExpression(u"^ [a-z0-9.]+, "_s, QRegularExpression::MultilineOption)));
        // Every template character must have a windows-1251 byte. cp1251Byte() returns a negative
        // value for a character the code page lacks.
        for (const QChar c : t)
            QVERIFY2(cp1251Byte(c.unicode()) >= 0, qPrintable(QString(c)));
    }

    // The title page as it is signed and sent: the contractor on top, the object, the customer with
    // its own address, the signatories with lines to sign, city and year at the bottom.
    void titlePageLabels()
    {
        ReportInputs in = workedExample();
        in.objectName = u"Школа на 450 мест"_s;
        in.objectAddress = u"г. Никольск, ул. Ленина, 1"_s;
        // The object name and address are changed so their places can be told apart from the
        // fixture's other requisites.
        const QString title = titlePage(ReportBuilder::build(in));
        // True only when both texts occur and the first occurrence of `a` comes before the first
        // occurrence of `b`. A missing `a` gives -1 and fails the check.
        const auto before = [&](const QString &a, const QString &b) {
            const qsizetype i = title.indexOf(a), j = title.indexOf(b);
            return i >= 0 && j > i;
        };
        QVERIFY(before(u"ООО \"Проектный Институт\""_s, u"ул. Садовая, 15"_s));
        QVERIFY(before(u"ул. Садовая, 15"_s, u">РАСЧЕТ<"_s));
        QVERIFY(title.contains(u"годовой потребности в тепле и топливе<br>на отопление, вентиляцию и горячее "
                               u"водоснабжение</p>"_s));
        QVERIFY(before(u"водоснабжение"_s, u">Школа на 450 мест<"_s));
        QVERIFY(title.contains(u">Адрес объекта: г. Никольск, ул. Ленина, 1<"_s));
        QVERIFY(title.contains(u">Заказчик:</p></td><td width=\"60%\"><p class=Text>ООО \"Veltrana\"<"_s));
        QVERIFY(
            title.contains(u">Адрес заказчика:</p></td><td width=\"60%\"><p class=Text>ул. Заречная, 9<"_s));
        QVERIFY(title.contains(
            u">Директор:</p></td><td width=\"60%\"><p class=Text>_______________ Гранков Е. Т.<"_s));
        QVERIFY(title.contains(
            u">Главный инженер проекта:</p></td><td width=\"60%\"><p class=Text>_______________ Лисовец Р. М.<"_s));
        QVERIFY(title.contains(u">Ростов-на-Дону, 2026</p>"_s));
        // The contractor's address is nobody's customer address, the customer's nobody's "Адрес:".
        QCOMPARE(title.count(u"ул. Садовая, 15"_s), 1);
        // The label ">Адрес:" would mean some address stood with a bare label; only the labelled
        // object and customer addresses are allowed.
        QVERIFY(!title.contains(u">Адрес:"_s));

        // Without an address of the object, no label stands empty.
        in.objectAddress = u"  "_s;
        // An address of only blanks counts as none, so the trimmed text decides whether the label
        // is written.
        QVERIFY(!titlePage(ReportBuilder::build(in)).contains(u"Адрес объекта"_s));
    }

    // Each row switches loads on or off and gives the phrase loadsCalculated() should return. Two
    // loads are joined with "и", three with a comma before the last "и", and none gives an empty
    // string.
    void titleNamesTheLoadsCalculated_data()
    {
        QTest::addColumn<bool>("heating");
        QTest::addColumn<bool>("ventilation");
        QTest::addColumn<bool>("hotWater");
        QTest::addColumn<QString>("loads");
        QTest::newRow("all") << true << true << true << u"отопление, вентиляцию и горячее водоснабжение"_s;
        QTest::newRow("no hot water") << true << true << false << u"отопление и вентиляцию"_s;
        QTest::newRow("no ventilation") << true << false << true << u"отопление и горячее водоснабжение"_s;
        QTest::newRow("heating only") << true << false << false << u"отопление"_s;
        QTest::newRow("hot water only") << false << false << true << u"горячее водоснабжение"_s;
        QTest::newRow("none") << false << false << false << QString();
    }
    // The phrase is checked twice: from loadsCalculated() directly, and inside the title, where it
    // follows "<br>на " or, when empty, no line break at all.
    void titleNamesTheLoadsCalculated()
    {
        QFETCH(bool, heating);
        QFETCH(bool, ventilation);
        QFETCH(bool, hotWater);
        QFETCH(QString, loads);
        ReportInputs in = workedExample();
        in.heatingOn = heating;
        in.ventilationOn = ventilation;
        in.hotWaterOn = hotWater;
        QCOMPARE(ReportBuilder::loadsCalculated(in), loads);
        const QString title = titlePage(ReportBuilder::build(in));
        QVERIFY(title.contains(u"годовой потребности в тепле и топливе"_s +
                               (loads.isEmpty() ? QString() : u"<br>на "_s + loads) + u"</p>"_s));
    }

    // Sections follow in their order, numbered once each.
    void numberedSections()
    {
        // Walks the headings in order from the previous match. A heading that is missing or out of
        // order gives an index not greater than `at` and fails.
        const QString doc = ReportBuilder::build(workedExample());
        qsizetype at = 0;
        const QStringList headings = {u"1. Исходные данные"_s,
                                      u"2. Характеристика помещений"_s,
                                      u"3. Максимальные часовые нагрузки"_s,
                                      u"3.1. Отопление"_s,
                                      u"3.2. Вентиляция"_s,
                                      u"3.3. Горячее водоснабжение"_s,
                                      u"4. Среднечасовые и годовые расходы тепла"_s,
                                      u"5. Тепловой баланс котельной"_s,
                                      u"6. Расход топлива"_s,
                                      u"7. Котельное оборудование"_s,
                                      u"8. Данные для запроса топлива"_s,
                                      u"9. Нормативные ссылки"_s,
                                      u"Расчет выполнил:"_s};
        for (const QString &h : headings) {
            // For the first heading `at` is 0, so a heading at index 0 would also fail. That
            // cannot happen, since the document starts with the template's "<html".
            const qsizetype next = doc.indexOf(h, at);
            QVERIFY2(next > at, qPrintable(h));
            // The ">" prefix counts the heading only where it opens a paragraph, so the same words
            // quoted inside running text do not count.
            QCOMPARE(doc.count(u">"_s + h), 1);
            at = next;
        }
        QVERIFY(doc.endsWith(u"</html>"_s));
        QVERIFY(!doc.contains(u"[body]"_s));
    }

    // Every input with its unit, and the constants the fuel is computed with.
    void initialDataWithUnits()
    {
        // The inputs are checked as the report formats them: a decimal comma, U+2212 as the minus
        // sign ("−30", "−4,1"), and the unit in its own cell beside the symbol.
        const QString inputs = section(ReportBuilder::build(workedExample()), u"1. Исходные данные"_s);
        QVERIFY(inputs.contains(u"Район строительства: Ардатов, Нижегородская область, Россия. Климатические "
                                u"данные: СНиП 23-01-99."_s));
        const QStringList rows = {
            u"отопительного периода</p></td><td><p class=Cell "
            u"style='margin-bottom:0cm'>n<sub>о</sub></p></td>"
            u"<td><p class=Number align=right style='margin-bottom:0cm'>208</p></td><td><p class=Cell "
            u"style='margin-bottom:0cm'>сут</p>"_s,
            u">−30</p></td><td><p class=Cell style='margin-bottom:0cm'>°C<"_s,
            u">−4,1</p></td><td><p class=Cell style='margin-bottom:0cm'>°C<"_s,
            u">1,032<"_s,
            u">190</p></td><td><p class=Cell style='margin-bottom:0cm'>л/сут<"_s,
            u">179</p></td><td><p class=Cell style='margin-bottom:0cm'>сут<"_s,
            u">0,09</p></td><td><p class=Cell style='margin-bottom:0cm'>ккал/(м³·ч·°C)<"_s,
            u">90</p></td><td><p class=Cell style='margin-bottom:0cm'>%<"_s,
            u">8000</p></td><td><p class=Cell style='margin-bottom:0cm'>ккал/м³<"_s,
            u">7000</p></td><td><p class=Cell style='margin-bottom:0cm'>ккал/кг<"_s,
            u"Потери тепла в тепловых сетях"_s,
            u"Собственные нужды котельной"_s,
            u"Количество потребителей"_s,
        };
        for (const QString &row : rows)
            QVERIFY2(inputs.contains(row), qPrintable(row));
    }

    // A load that is switched off keeps its heading, says "Не предусматривается." and shows no
    // room line, no total and no input of its own.
    void switchedOffLoad_data()
    {
        // load picks the flag to clear: 0 heating, 1 ventilation, 2 hot water. `gone` lists texts
        // that appear only while that load is on, including its inputs and its balance row.
        QTest::addColumn<int>("load");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<QStringList>("gone");
        QTest::newRow("heating") << 0 << QStringList{u"3.1. Отопление"_s, u"4.1. Отопление"_s}
                                 << QStringList{
                                        u"Q<sub>о.макс</sub> = 0,5 ×"_s, u"Итого: Q<sub>о.макс</sub>"_s,
                                        u"Итого: Q<sub>о.ср</sub>"_s,    u"Q<sub>о.год</sub> ="_s,
                                        u"Поправочный коэффициент"_s,    u">Отопление</p></td><td>"_s};
        QTest::newRow("ventilation") << 1 << QStringList{u"3.2. Вентиляция"_s, u"4.2. Вентиляция"_s}
                                     << QStringList{
                                            u"Q<sub>в.макс</sub> = 0,09 ×"_s, u"Итого: Q<sub>в.макс</sub>"_s,
                                            u"Итого: Q<sub>в.ср</sub>"_s,     u"Q<sub>в.год</sub> ="_s,
                                            u"Время работы вентиляции"_s,     u">Вентиляция</p></td><td>"_s};
        QTest::newRow("hot water") << 2
                                   << QStringList{u"3.3. Горячее водоснабжение"_s,
                                                  u"4.3. Горячее водоснабжение"_s}
                                   << QStringList{u"Q<sub>гв.макс</sub> = 1,2"_s,
                                                  u"Q<sub>гв.ср.з</sub> = 1,2"_s,
                                                  u"Q<sub>гв.год</sub> = 24"_s,
                                                  u"Норма расхода горячей воды"_s,
                                                  u">Горячее водоснабжение</p></td><td>"_s,
                                                  u"СНиП 2.04.01-85*"_s};
    }
    void switchedOffLoad()
    {
        QFETCH(int, load);
        QFETCH(QStringList, headings);
        QFETCH(QStringList, gone);
        // Both documents come from the same worked example, so any difference between them comes
        // from the one switched-off flag.
        const QString on = ReportBuilder::build(workedExample());
        ReportInputs in = workedExample();
        (load == 0 ? in.heatingOn : load == 1 ? in.ventilationOn : in.hotWaterOn) = false;
        const QString off = ReportBuilder::build(in);
        for (const QString &heading : headings) {
            // The phrase must not be in the subsection while the load is on; otherwise the later
            // check would pass for the wrong reason.
            QVERIFY(!subsection(on, heading).contains(u"Не предусматривается."_s));
            const QString part = subsection(off, heading);
            // The phrase must stand in its own Text paragraph right after the heading paragraph,
            // joined by the CRLF the builder writes between paragraphs.
            QVERIFY2(
                part.contains(u"</p>\r\n<p class=Text style='margin-bottom:0cm'>Не предусматривается.</p>"_s),
                qPrintable(part));
            // A switched-off load shows no formula paragraph at all, not even one with empty
            // values.
            QVERIFY(!part.contains(u"<p class=Formula"_s));
        }
        // Each text must be present with the load on and absent with it off, so a string that
        // never appears cannot pass as "gone".
        for (const QString &text : gone) {
            QVERIFY2(on.contains(text), qPrintable(text));
            QVERIFY2(!off.contains(text), qPrintable(text));
        }
        // The other loads are untouched.
        QCOMPARE(off.count(u"Не предусматривается."_s), 2);
    }

    // Where α comes from, said beside it.
    void correctionSource_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("temperature");
        QTest::addColumn<QString>("said");
        // With a table source the table's temperature is written after "для", with U+2212 for its
        // minus. Typed and unstated sources take no temperature.
        QTest::newRow("table")
            << int(ReportInputs::CorrectionSource::Table) << u"-28"_s
            << u"Поправочный коэффициент к удельной отопительной характеристике, по таблице для "
               u"t<sub>о</sub> = −28 °C</p>"_s;
        QTest::newRow("typed") << int(ReportInputs::CorrectionSource::Typed) << QString()
                               << u"Поправочный коэффициент к удельной отопительной характеристике, введен "
                                  u"пользователем</p>"_s;
        QTest::newRow("unstated") << int(ReportInputs::CorrectionSource::Unstated) << QString()
                                  << u"Поправочный коэффициент к удельной отопительной характеристике</p>"_s;
    }
    void correctionSource()
    {
        QFETCH(int, source);
        QFETCH(QString, temperature);
        QFETCH(QString, said);
        ReportInputs in = workedExample();
        in.correctionSource = ReportInputs::CorrectionSource(source);
        in.correctionTableTemperature = temperature;
        const QString doc = ReportBuilder::build(in);
        QVERIFY2(doc.contains(said), qPrintable(section(doc, u"1. Исходные данные"_s)));
        // Exactly one source phrase for Table or Typed, and none for Unstated, so the two phrases
        // never appear together.
        QCOMPARE(doc.count(u"по таблице для"_s) + doc.count(u"введен пользователем"_s),
                 source == int(ReportInputs::CorrectionSource::Unstated) ? 0 : 1);
    }

    // Each formula with its values, the room name apart from it, "×" and "−", and the figure
    // rounded for its unit.
    void formulasWithSubstitutedValues()
    {
        // Each expected line is an exact formula with its inputs substituted and its result
        // rounded for its unit. For example, 0,5 × 25 016 × 48 × 1,032 = 619 596,288, written as
        // 619 596 ккал/ч.
        const QString doc = ReportBuilder::build(workedExample());
        // The room's number and name stand before "<br>", so the formula itself starts on its own
        // line.
        const QStringList lines = {
            u"1. Административное здание:<br>Q<sub>о.макс</sub> = 0,5 × 25 016 × (18 − (−30)) × 1,032 = 619 596 ккал/ч"_s,
            u"1. Административное здание:<br>Q<sub>в.макс</sub> = 0,09 × 25 016 × (18 − (−30)) = 108 069 ккал/ч"_s,
            u"Итого: Q<sub>о.макс</sub> = 619 596 ккал/ч = 0,6196 Гкал/ч (720,6 кВт)"_s,
            u"Q<sub>гв.макс</sub> = 1,2 × 4 × 10,5 × (55 − 5) = 2520 ккал/ч"_s,
            u"1. Административное здание:<br>Q<sub>о.ср</sub> = 619 596 × (18 − (−4,1)) / (18 − (−30)) × "
            u"10<sup>−6</sup> = 0,2853 Гкал/ч"_s,
            u"Q<sub>о.год</sub> = 0,285272 × 24 × 208 = 1424,1 Гкал/год (5962,3 ГДж/год)"_s,
            u"Q<sub>в.год</sub> = 0,049757 × 8 × (208 − 30) = 70,9 Гкал/год (296,7 ГДж/год)"_s,
            u"Q<sub>гв.ср.з</sub> = 1,2 × 4 × 190 × (55 − 5) × 10<sup>−6</sup> / 24 = 0,0019 Гкал/ч"_s,
            u"Q<sub>гв.ср.л</sub> = 0,001900 × 0,8 × (55 − 15) / (55 − 5) = 0,0012 Гкал/ч"_s,
            u"Q<sub>гв.год</sub> = 24 × 0,001900 × 208 + 24 × 0,001216 × 179 = 14,7 Гкал/год (61,6 ГДж/год)"_s,
            u"B<sub>ч</sub> = Q<sub>выр</sub> / (Q<sub>н</sub><sup>р</sup> × η / 100) = 744 789 / (8000 × 90 "
            u"/ "
            u"100) = 103,4 м³/ч"_s,
            // The heat produced takes a second place here: 1539,8 would give 213,86.
            u"B<sub>год</sub> = Q<sub>выр.год</sub> × 10<sup>3</sup> / (Q<sub>н</sub><sup>р</sup> × η / 100) "
            u"= 1539,84 × 10<sup>3</sup> / (8000 × 90 / 100) = 213,87 тыс. м³/год"_s,
            u"= 1539,8 × 10<sup>3</sup> / (7000 × 90 / 100) = 244,4 т у.т./год"_s,
        };
        for (const QString &line : lines)
            QVERIFY2(doc.contains(shown(line)), qPrintable(line));
        // No figure in the old notation, no Latin x as a sign, no unrounded figure.
        for (const char *old : {"млн. нм3", "тыс.тут", "ккал/час", "Гкал/час", "нм3/час", "Qmax",
                                "0.2852724576", "103.0859328", "Здравохранение"})
            QVERIFY2(!doc.contains(QString::fromUtf8(old)), old);
        // A Latin x between digits, with or without blanks, would be the old multiplication sign;
        // only "×" is allowed.
        QVERIFY(!doc.contains(QRegularExpression(u"\\d ?x ?\\d"_s)));
        // Seven or more decimals after a comma would be an unrounded figure, such as the raw
        // average load 0.2852724576 in decimal-comma form.
        QVERIFY(!doc.contains(QRegularExpression(u"\\d,\\d{7,}"_s)));
    }

    // A total is its exact sum rounded once: two rooms of 14 000,4 and 20 000,4 ккал/ч are written
    // 14 000 and 20 000, their total 34 001; 500,1 + 800,2 м³ is 1300,3, not 1300,3000000000002.
    void totalsRoundedOnceFromTheExactSum()
    {
        // Uses twoRooms(), whose room loads round down one by one while their exact sum rounds up.
        const QString doc = ReportBuilder::build(twoRooms());
        // 0,6 × 500,1 × 46 × 1,032 ≈ 14 243, yet the line shows 14 000. The result is the given
        // load text, rounded, not recomputed from the substituted values.
        QVERIFY(doc.contains(shown(u"(16 − (−30)) × 1,032 = 14 000 ккал/ч"_s)));
        QVERIFY(doc.contains(shown(u"(10 − (−30)) × 1,032 = 20 000 ккал/ч"_s)));
        // 14 000 + 20 000 would give 34 000. The total shows 34 001 because it rounds the exact
        // 34000.8.
        QVERIFY(doc.contains(shown(u"Итого: Q<sub>о.макс</sub> = 34 001 ккал/ч"_s)));
        const QString rooms = section(doc, u"2. Характеристика помещений"_s);
        QVERIFY(rooms.contains(u"<b>Итого ΣV</b>"_s));
        // 500,1 + 800,2 in doubles is 1300,3000000000002. The total must show 1300,3, rounded to
        // the volumes' single decimal.
        QVERIFY2(rooms.contains(u"><b>1300,3</b><"_s), qPrintable(rooms));
        QVERIFY(rooms.contains(u">2</p></td><td><p class=Cell style='margin-bottom:0cm'>Склад<"_s));
    }

    void roomCounts_data()
    {
        // count is set on both loads; lines is how many per-room formula lines each load should
        // show.
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("lines");
        QTest::newRow("as the lists") << 2 << 2;
        QTest::newRow("fewer than the lists") << 1 << 1;
        // A count far above the two-entry lists is cut to the lists' length and gives 2 lines, not
        // a line per missing room.
        QTest::newRow("more than the lists") << 1000000 << 2;
        // A negative count gives no room lines, and section 2 says no rooms are set.
        QTest::newRow("negative") << -3 << 0;
    }
    void roomCounts()
    {
        QFETCH(int, count);
        QFETCH(int, lines);
        ReportInputs in = twoRooms();
        in.heatingRoomCount = in.ventilationRoomCount = count;
        const QString doc = ReportBuilder::build(in);
        // Rooms are counted by the ":<br>" that ends each room's label before its formula. The
        // heating maximum and ventilation average lines are counted separately.
        QCOMPARE(int(doc.count(u":<br>Q<sub>о.макс</sub> ="_s)), lines);
        QCOMPARE(int(doc.count(u":<br>Q<sub>в.ср</sub> ="_s)), lines);
        QCOMPARE(section(doc, u"2. Характеристика помещений"_s).contains(u"Помещения не заданы."_s),
                 lines == 0);
    }

    // A room whose load could not be computed says so, and its figure is not made up.
    void failedRoomSaysSo()
    {
        // An empty load text stands for a room whose load could not be computed.
        ReportInputs in = workedExample();
        in.heatingMaxLoads = {QString()};
        in.heatingAverageLoads = {QString()};
        const QString doc = ReportBuilder::build(in);
        // The maximum line keeps its substituted inputs but ends in a dash with "не рассчитано"
        // instead of a number.
        QVERIFY(doc.contains(shown(u"× 1,032 = — (не рассчитано)</p>"_s)));
        // The average formula substitutes the same dash where the room's maximum would go, so no
        // zero is invented.
        QVERIFY(doc.contains(u"Q<sub>о.ср</sub> = — × (18"_s));
    }

    // The boilers against the maximum load the boiler house produces (row 5).
    void boilerCheck_data()
    {
        // load is the boiler house's maximum produced heat in kcal/h, set through setFigure() so
        // each row can test the check without recomputing the example.
        QTest::addColumn<QList<BoilerRow>>("boilers");
        QTest::addColumn<QString>("load");
        QTest::addColumn<QStringList>("said");
        QTest::addColumn<QStringList>("notSaid");
        const BoilerRow twoOf250{u"Водогрейный КЧМ"_s, u"250"_s, u"92"_s, u"2"_s};
        // 2 × 250 = 500 kW against 389196,66 kcal/h = 452,6 kW leaves 47,4 kW, which is 10,5 % of
        // the load. Without one 250 kW boiler only 55,2 % remains, so the check says the load is
        // not covered.
        QTest::newRow("enough, two boilers")
            << QList<BoilerRow>{twoOf250} << u"389196.66"_s
            << QStringList{u"N<sub>уст</sub> = Σ n × N<sub>к</sub> = 500,0 кВт (0,4299 Гкал/ч)."_s,
                           u"Q<sub>выр</sub> = 452,6 кВт (0,3892 Гкал/ч)."_s,
                           u"Резерв мощности: N<sub>уст</sub> − Q<sub>выр</sub> = 47,4 кВт (10,5 % "
                           u"нагрузки). "
                           u"Установленной мощности достаточно."_s,
                           u"При выходе из строя наибольшего котла (250,0 кВт) остается 250,0 кВт, 55,2 % "
                           u"нагрузки; "
                           u"нагрузка не покрывается."_s,
                           u"Расход газа котлами при полной мощности: 58,4 м³/ч"_s}
            << QStringList{u"недостаточно"_s};
        // 18 kW against 742218,71616 kcal/h = 863,2 kW leaves 845,2 kW short, 97,9 % of the load.
        // With too little power there is no reserve and no single-boiler check.
        QTest::newRow("too little")
            << QList<BoilerRow>{{u"Водогрейный ИИГ"_s, u"18"_s, u"90"_s, u"1"_s}} << u"742218.71616"_s
            << QStringList{u"<b>Установленной мощности недостаточно: не хватает 845,2 кВт (97,9 % нагрузки).</b>"_s,
                           u"N<sub>уст</sub> = Σ n × N<sub>к</sub> = 18,0 кВт"_s}
            << QStringList{u"Резерв мощности"_s, u"наибольшего котла"_s};
        // With one boiler there is no largest boiler to lose, so the single-boiler line is left
        // out.
        QTest::newRow("one boiler, enough")
            << QList<BoilerRow>{{u"Водогрейный КЧМ"_s, u"500"_s, QString(), u"1"_s}} << u"389196.66"_s
            << QStringList{u"Резерв мощности: N<sub>уст</sub> − Q<sub>выр</sub> = 47,4 кВт"_s,
                           // without an efficiency of its own the boiler house's 90 % stands in
                           u"при полной мощности: 59,7 м³/ч"_s}
            << QStringList{u"наибольшего котла"_s, u"недостаточно"_s};
        // An efficiency of 0 is no efficiency at all: the check is not made, and says why.
        QTest::newRow("efficiency 0")
            << QList<BoilerRow>{{u"Водогрейный КЧМ"_s, u"500"_s, u"0"_s, u"1"_s}} << u"389196.66"_s
            << QStringList{u"<b>Котлы не проверены:</b> Котел 1 «Водогрейный КЧМ»: значение вне допустимых "
                           u"пределов: КПД котла 0"_s}
            << QStringList{u"N<sub>уст</sub> ="_s, u"Резерв"_s, u"достаточно"_s};
        // No boilers gives a plain sentence in place of the table and the checks.
        QTest::newRow("none") << QList<BoilerRow>{} << u"389196.66"_s
                              << QStringList{u"Котельное оборудование не задано."_s}
                              << QStringList{u"N<sub>уст</sub>"_s, u"Резерв"_s};
    }
    void boilerCheck()
    {
        QFETCH(QList<BoilerRow>, boilers);
        QFETCH(QString, load);
        QFETCH(QStringList, said);
        QFETCH(QStringList, notSaid);
        ReportInputs in = workedExample();
        in.boilers = boilers;
        // Only the produced maximum is replaced; every other result stays as calculate() gave it
        // for the worked example.
        setFigure(in, Figure::ProducedMax, load);
        const QString part = section(ReportBuilder::build(in), u"7. Котельное оборудование"_s);
        for (const QString &text : said)
            QVERIFY2(part.contains(shown(text)), qPrintable(text + u"\n"_s + part));
        for (const QString &text : notSaid)
            QVERIFY2(!part.contains(text), qPrintable(text));
        // With boilers, the table has a header row plus one row per BoilerRow, so one boiler gives
        // 2 "<tr>". With none, no table is written.
        QCOMPARE(part.count(u"<tr>"_s), boilers.isEmpty() ? 0 : 1 + boilers.size());
    }

    // The heat balance: consumers, own needs, losses and the heat produced, hourly and annual.
    void heatBalance()
    {
        // Network losses of 5 % are set so the balance has a nonzero losses row.
        ReportInputs in = workedExample();
        in.networkLosses = u"5"_s;
        in.results = calculate(calculationInputsOf(in)); // the heat produced: 1509.6425617152 × 1.07
        const QString part = section(ReportBuilder::build(in), u"5. Тепловой баланс котельной"_s);
        // Hourly, own needs of 2 % and losses of 5 % of 0,7302 Гкал/ч are 0,0146 and 0,0365.
        // Annually, 1509,6 × 1,07 gives 30,2 + 75,5 + 1509,6 = 1615,3 Гкал/год, or 6763,0 ГДж.
        for (const QString &cells :
             {u"Тепло потребителям, Q<sub>потр</sub></p></td><td><p class=Number align=right "
              u"style='margin-bottom:0cm'>0,7302<"_s,
              u"s = 2 %</p></td><td><p class=Number align=right style='margin-bottom:0cm'>0,0146<"_s,
              u"p = 5 %</p></td><td><p class=Number align=right style='margin-bottom:0cm'>0,0365<"_s,
              u">1509,6</p>"_s, u">30,2</p>"_s, u">75,5</p>"_s, u">1615,3</p>"_s, u">6763,0</p>"_s})
            QVERIFY2(part.contains(shown(cells)), qPrintable(cells + u"\n"_s + part));
        // The annual fuel is computed from the heat produced, and says so.
        QVERIFY(ReportBuilder::build(in).contains(u"B<sub>год</sub> = Q<sub>выр.год</sub> ×"_s));
        // The annual fuel uses the produced 1615,3, not the consumers' 1509,6, so the fuel follows
        // the balance.
        QVERIFY(section(ReportBuilder::build(in), u"6. Расход топлива"_s)
                    .contains(shown(u"= 1615,3 × 10<sup>3</sup> / (8000 × 90 / 100)"_s)));
    }

    // A result the user typed over is said to be so.
    void typedOverResultsMarked()
    {
        // The untouched example has no typed-over result, so the later count of one comes only
        // from the figure set here.
        ReportInputs in = workedExample();
        QVERIFY(!ReportBuilder::build(in).contains(u"принято вручную"_s));
        // The annual gas figure is typed over as 0.25. The report writes it as 250,00 тыс. м³/год,
        // and the mark stands next to that figure only.
        setFigure(in, Figure::AnnualGas, u"0.25"_s, true);
        const QString doc = ReportBuilder::build(in);
        QVERIFY(doc.contains(shown(u"= 250,00 тыс. м³/год (принято вручную)"_s)));
        QCOMPARE(doc.count(u"принято вручную"_s), 1);
    }

    void fuelRequestReferencesAndSignatures()
    {
        ReportInputs in = workedExample();
        // Index 7 of the requisites is the line that reaches the fuel request section. The other
        // requisites keep the fixture's values.
        in.requisites[7] = u"Здравоохранение"_s;
        in.executor = u"Петров А. А."_s;
        const QString doc = ReportBuilder::build(in);
        const QString request = section(doc, u"8. Данные для запроса топлива"_s);
        for (const QString &text :
             {u"Здравоохранение"_s, u"Существующее"_s, u"Природный газ"_s, u"1968"_s, u"1970"_s,
              shown(u"103,4 м³/ч"_s), shown(u"213,87 тыс. м³/год"_s), shown(u"244,4 т у.т./год"_s)})
            QVERIFY2(request.contains(text), qPrintable(text));
        const QString references = section(doc, u"9. Нормативные ссылки"_s);
        QVERIFY(references.contains(u"1. МДК 4-05.2004 «Методика определения потребности в топливе"_s));
        QVERIFY(references.contains(u"2. СНиП 23-01-99 «Строительная климатология»."_s));
        QVERIFY(references.contains(u"СНиП 2.04.01-85*"_s));
        QVERIFY(
            doc.contains(u">Расчет выполнил:</p></td><td width=\"35%\"><p class=Text>_______________</p></td>"
                         u"<td width=\"35%\"><p class=Text>Петров А. А.<"_s));
        QVERIFY(doc.contains(u">Проверил:</p></td><td width=\"35%\"><p class=Text>_______________</p></td>"
                             u"<td width=\"35%\"><p class=Text>Лисовец Р. М.<"_s));
        QVERIFY(doc.contains(u">«13» декабря 2026 г.</p>"_s));

        // The climate source is the second normative reference, so changing it changes reference
        // 2's text.
        in.climateSource = u"СП 131.13330.2012"_s;
        QVERIFY(section(ReportBuilder::build(in), u"9. Нормативные ссылки"_s)
                    .contains(u"2. СП 131.13330.2012 «Строительная климатология»."_s));
    }

    // What the user typed appears as typed, and never as markup.
    void userTextAppearsAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("escaped");
        // Bracketed placeholders typed by the user stay literal and are not filled in as the
        // template's "[body]" is.
        QTest::newRow("a placeholder") << u"[7] и [body]"_s << u"[7] и [body]"_s;
        QTest::newRow("markup") << u"<b>Цех</b> & склад"_s << u"&lt;b&gt;Цех&lt;/b&gt; &amp; склад"_s;
        QTest::newRow("an entity") << u"&nbsp;"_s << u"&amp;nbsp;"_s;
    }
    void userTextAppearsAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, escaped);
        ReportInputs in = workedExample();
        in.roomNames = in.ventilationRoomNames = {typed};
        in.requisites[0] = typed;
        in.objectName = typed;
        in.boilers[0].type = typed;
        const QString doc = ReportBuilder::build(in);
        // The room name opens four per-room formula lines in the one-room example.
        QCOMPARE(doc.count(u"1. "_s + escaped + u":<br>"_s), 4);
        QVERIFY(doc.contains(u"<p class=Cell style='margin-bottom:0cm'>"_s + escaped + u"</p>"_s));
        // The escaped text appears eight times: the four formula lines, the room table cell, the
        // customer, the object name and the boiler type.
        QCOMPARE(doc.count(escaped), 4 + 1 + 1 + 1 + 1);
        // For markup the raw text must not appear anywhere. Without "<" the raw and escaped texts
        // may share substrings, so that check is skipped.
        if (typed.contains(u'<'))
            QVERIFY(!doc.contains(typed));
    }

    // The stream writes the text build() gives, in the code page.
    void streamedAsBuilt()
    {
        // An empty ReportInputs is included so the stream and build() also agree when no value is
        // set.
        for (const ReportInputs &in : {workedExample(), twoRooms(), ReportInputs()}) {
            const QString doc = ReportBuilder::build(in);
            QCOMPARE(streamedReport(in), ReportBuilder::encode(doc));
        }
        // "×", "−", "³": by name where the code page lacks them below U+0100 (a numeric reference there
        // is read as a byte of the code page), by number above.
        const QByteArray bytes = streamedReport(workedExample());
        // The expected bytes put a no-break space byte inside the figure's group and write both
        // minus signs as the numeric reference.
        QVERIFY(bytes.contains("0,5 &times; 25\xA0"
                               "016 &times; (18 &#8722; (&#8722;30))"));
        QVERIFY(bytes.contains("\xEC&sup3;/\xF7"));
        // A numeric reference below U+0100 would be read as a code-page byte and not as the
        // intended character, so these two are written by name.
        QVERIFY(!bytes.contains("&#215;"));
        QVERIFY(!bytes.contains("&#179;"));
    }

    // Control characters never reach the report: each is shown as U+FFFD, in every place a user
    // text goes; the tab stays.
    void controlCharactersShownAsReplacement_data()
    {
        // shown is the expected escape() result. A control character becomes one U+FFFD, so a
        // typed CRLF becomes two.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        const QString r(QChar::ReplacementCharacter);
        QTest::newRow("NUL") << QString(QChar(0)) + u"Цех"_s << r + u"Цех"_s;
        // "\r\n", "\n" and "\r" are each replaced character by character, giving two, one and one
        // replacements.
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
        // The same text goes through escape() alone and then through the whole stream as a room
        // name, a requisite and a figure text.
        QCOMPARE(ReportBuilder::escape(typed), shown);
        ReportInputs in = workedExample();
        in.roomNames = in.ventilationRoomNames = {typed};
        in.requisites[0] = typed;
        setFigure(in, Figure::HotWaterMax, typed);
        const QByteArray bytes = streamedReport(in);
        // The room name must reach the bytes in its replaced and encoded form, between the room
        // number and the formula's line break.
        QVERIFY(bytes.contains(". " + ReportBuilder::encode(shown).chopped(2) + ":<br>"));
        // No byte below 0x20 may reach the file except tab, CR and LF. Those come from the
        // template's own line breaks.
        for (const char c : bytes)
            QVERIFY2(uchar(c) >= 0x20 || c == '\t' || c == '\r' || c == '\n', QByteArray::number(uchar(c)));
        QVERIFY(!bytes.contains('\x7F'));
        // The stream has as many CRLF pairs as the plain example, so a typed line break adds no
        // line to the file.
        QCOMPARE(bytes.count("\r\n"), streamedReport(workedExample()).count("\r\n"));
    }

    // Streamed, a user text goes out as its shown form would be encoded, wherever in it the
    // characters that need care stand: the common ones are put in runs, the rest one by one.
    void streamedUserTextAsShown_data()
    {
        // Each row places characters that need escaping or special encoding at the edges of runs
        // of ordinary characters. A mistake at a run boundary would change the bytes.
        QTest::addColumn<QString>("typed");
        QTest::newRow("ASCII across runs") << u"Room 1234567890 abcdefghij ~ZZ"_s;
        QTest::newRow("Cyrillic across runs")
            << u"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюя"_s;
        // "&", "<" and ">" stand right after a run of seven digits and at the very end of the
        // text.
        QTest::newRow("markup at the end of a run") << u"1234567&<>1234567>"_s;
        QTest::newRow("markup at the start of a run") << u"12345678&2345678<"_s;
        // U+040F and U+0450 sit just outside the А..я block, and Ё/ё follow, so a run limited to
        // that block must stop exactly there.
        QTest::newRow("just outside А..я") << u"ЦехЦехЦе\u040FЦехЦехЦе\u0450ЁёЦехЦехЦех"_s;
        QTest::newRow("just outside ASCII") << u"abcdefg\u007Fabcdefg\u001Fabcdefg\u00A9\u00A0"_s;
        // A character outside the BMP is a surrogate pair in QString and must be handled as one
        // character, alongside CJK text and U+FFFD.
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
        // appendUser() is the stream's own path for user text. Its bytes must equal escaping first
        // and encoding second.
        out.appendUser(typed);
        QVERIFY(out.finish());
        // finish() must report success before the bytes are compared, since it may hand on the
        // last block.
        QCOMPARE(bytes, ReportStream::encode(ReportBuilder::escape(typed)));
    }

    // A text that opens an embedding, override or isolate has it closed at its end; closers
    // that match nothing do not count, and ordinary texts stay as they are.
    void bidiControlsClosed_data()
    {
        // shown is escape()'s result: the text plus the closers for whatever it leaves open,
        // innermost first.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ordinary") << u"Цех № 1"_s << u"Цех № 1"_s;
        QTest::newRow("marks only") << u"\u200Fа\u200E"_s << u"\u200Fа\u200E"_s;
        // U+202E (override) is closed with U+202C (PDF); isolates U+2066..U+2068 are closed with
        // U+2069 (PDI).
        QTest::newRow("override at the end") << u"Цех\u202E"_s << u"Цех\u202E\u202C"_s;
        QTest::newRow("each opener") << u"\u202A\u202B\u202D\u202E"_s
                                     << u"\u202A\u202B\u202D\u202E\u202C\u202C\u202C\u202C"_s;
        QTest::newRow("isolates") << u"\u2066\u2067\u2068x"_s << u"\u2066\u2067\u2068x\u2069\u2069\u2069"_s;
        QTest::newRow("closed by the text") << u"\u202Ex\u202C y"_s << u"\u202Ex\u202C y"_s;
        // A PDI closes its isolate and any embedding or override opened inside it, so here nothing
        // is left to close.
        QTest::newRow("PDI closes what is inside") << u"\u2067\u202Ex\u2069"_s << u"\u2067\u202Ex\u2069"_s;
        QTest::newRow("nested, innermost first") << u"\u202B\u2068x"_s << u"\u202B\u2068x\u2069\u202C"_s;
        // PDF does not close an isolate, so U+2069 is still added after it.
        QTest::newRow("PDF cannot close an isolate") << u"\u2067\u202C"_s << u"\u2067\u202C\u2069"_s;
        // Closers with nothing open are ignored. The later override is still closed by one PDF.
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
        // All four room-prefixed formula lines in the file carry the closers right after the name
        // and before ":<br>".
        QCOMPARE(streamedReport(in).count(". " + ReportBuilder::encode(shown).chopped(2) + ":<br>"), 4);
    }

    void decodeReadsEveryByte()
    {
        QByteArray all;
        // Every byte value once, so the decoding table is checked in full.
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        // One byte decodes to one character, so the text has exactly 256 characters.
        const QString text = decodeCp1251(all);
        QCOMPARE(text.size(), 256);
        // The test expects byte 0x98 to decode to U+FFFD and excludes it from the round-trip
        // below.
        QCOMPARE(text.at(0x98), QChar(QChar::ReplacementCharacter));
        // Each other byte's character must encode back to the same byte.
        for (int b = 0; b < 256; ++b)
            if (b != 0x98)
                QCOMPARE(cp1251Byte(text.at(b).unicode()), b);
    }
};

QTEST_GUILESS_MAIN(TestReportBuilder)
#include "tst_reportbuilder.moc"
