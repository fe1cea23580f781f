/*
 * Checks the climate catalogue, which arranges 531 rows under country, region and settlement lists
 * and gives each row climate values and a source tag. A place is chosen by three indices:
 * countryNames(), regionNames(c) and settlementNames(c, r) give the lists, rowOf(c, r, s) turns
 * the indices into a row, and climateOf(row) and sourceOf(row) read that row. The static
 * sourceText(tag) turns a tag into the report's wording. A region's settlements occupy consecutive
 * rows starting at its first row, in the same nested order the lists give. matchesDataFile
 * compares the whole table with resources/climate.csv line by line, using the local CSV splitter
 * and the walk in allPlaces.
 */
#include "calc/numbertext.h"
#include "catalog/climatecatalog.h"
#include "catalog/textlist.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <limits>

namespace {

using Text = std::optional<QString>;

// Converts the UTF-8 literals of the data rows to QString.
QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// One line of RFC 4180 CSV without line breaks inside fields, which the data file never has.
QStringList splitCsvLine(const QString &line)
{
    QStringList fields;
    QString field;
    // quoted is true between an opening quote and its closing quote; commas seen meanwhile stay in
    // the field.
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            // Inside quotes a doubled quote stands for one quote: append it once and skip the
            // second, so "a""b" yields a"b.
            if (c == u'"' && i + 1 < line.size() && line.at(i + 1) == u'"') {
                field.append(u'"');
                ++i;
            } else if (c == u'"') {
                // A lone quote only ends the quoted part; characters after it still join the same
                // field until a comma.
                quoted = false;
            } else {
                field.append(c);
            }
        } else if (c == u'"') {
            // The quote that opens a quoted part is dropped, wherever in the field it appears.
            quoted = true;
        } else if (c == u',') {
            fields.append(field);
            field.clear();
        } else {
            field.append(c);
        }
    }
    // The last field has no comma after it, so it is added here; hence an empty line gives one
    // empty field and "a," gives two.
    fields.append(field);
    return fields;
}

// The three indices of one settlement, as the country, region and settlement lists address it.
struct Place
{
    int country;
    int region;
    int settlement;
};

// Walks the catalogue through its public lists, as the site selection does, in catalogue order.
QList<Place> allPlaces(const ClimateCatalog &catalog)
{
    // places[i] lines up with row i only if rows are numbered in this same nested order, which
    // matchesDataFile checks through rowOf.
    QList<Place> places;
    for (int c = 0; c < catalog.countryNames().size(); ++c)
        for (int r = 0; r < catalog.regionNames(c).size(); ++r)
            for (int s = 0; s < catalog.settlementNames(c, r).size(); ++s)
                places.append({c, r, s});
    return places;
}

} // namespace

// All slots use the one catalogue reference taken when the test object is built and call only its
// const members.
class TestClimateCatalog : public QObject
{
    Q_OBJECT

    const ClimateCatalog &catalog = ClimateCatalog::instance();

private slots:
    void countries()
    {
        // The expected list is built with readTextList from CRLF-separated text, as the Belarus
        // region list is further down.
        QCOMPARE(catalog.countryNames(),
                 readTextList(QStringLiteral("Россия\r\nРеспублика Беларусь\r\nУкраина")));
    }

    // Each country's firstRow is the number of settlements before it: 0, then 475, then 475 + 9 =
    // 484; the three totals add up to 531.
    void counts_data()
    {
        QTest::addColumn<int>("country");
        QTest::addColumn<int>("regions");
        QTest::addColumn<int>("settlements");
        QTest::addColumn<int>("firstRow");
        QTest::newRow("Россия") << 0 << 76 << 475 << 0;
        QTest::newRow("Республика Беларусь") << 1 << 6 << 9 << 475;
        QTest::newRow("Украина") << 2 << 25 << 47 << 484;
    }
    void counts()
    {
        QFETCH(int, country);
        QFETCH(int, regions);
        QFETCH(int, settlements);
        QFETCH(int, firstRow);
        QCOMPARE(catalog.regionNames(country).size(), regions);
        int total = 0;
        // Every region must hold at least one settlement; a failure message names the empty
        // region.
        for (int r = 0; r < regions; ++r) {
            const int size = int(catalog.settlementNames(country, r).size());
            QVERIFY2(size >= 1, qPrintable(catalog.regionNames(country).at(r)));
            total += size;
        }
        QCOMPARE(total, settlements);
        // The first and last settlements pin the country's row span, e.g. for Беларусь rows 475
        // through 475 + 9 − 1 = 483.
        QCOMPARE(catalog.rowOf(country, 0, 0), std::optional<int>(firstRow));
        const int lastRegion = regions - 1;
        // The last settlement index comes from the catalogue's own list, so a wrong region size
        // also moves the row being checked.
        const int lastSettlement = int(catalog.settlementNames(country, lastRegion).size()) - 1;
        QCOMPARE(catalog.rowOf(country, lastRegion, lastSettlement),
                 std::optional<int>(firstRow + settlements - 1));
    }

    // 531 = 475 + 9 + 47, the settlement totals from counts_data.
    void rowCount() { QCOMPARE(catalog.rowCount(), 531); }

    // Every region in its place, with its first row, its size and its first settlement.
    void regions_data()
    {
        QTest::addColumn<int>("country");
        QTest::addColumn<int>("region");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("firstRow");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("firstSettlement");
        // Rows are tagged "country.region name", e.g. "0.8 Белгородская область".
        const auto region = [](int country, int index, const char *name, int firstRow, int size,
                               const char *firstSettlement) {
            QTest::addRow("%d.%d %s", country, index, name)
                << country << index << u8(name) << firstRow << size << u8(firstSettlement);
        };
        // Each firstRow is the previous firstRow plus the previous size, e.g. 0 + 52 = 52 for
        // Владимирская and 52 + 2 = 54 for Адыгея.
        region(0, 0, "Нижегородская область", 0, 52, "Ардатов");
        region(0, 1, "Владимирская область", 52, 2, "Владимир");
        region(0, 2, "Республика Адыгея", 54, 1, "Майкоп");
        region(0, 3, "Республика Алтай", 55, 12, "Алейск");
        region(0, 4, "Амурская область", 67, 24, "Архара");
        region(0, 5, "Архангельская область", 91, 6, "Архангельск");
        region(0, 6, "Астраханская область", 97, 2, "Астрахань");
        region(0, 7, "Республика Башкортостан", 99, 5, "Белорецк");
        region(0, 8, "Белгородская область", 104, 1, "Белгород");
        region(0, 9, "Брянская область", 105, 1, "Брянск");
        region(0, 10, "Республика Бурятия", 106, 10, "Бабушкин");
        region(0, 11, "Волгоградская область", 116, 3, "Волгоград");
        region(0, 12, "Вологодская область", 119, 4, "Вологда");
        region(0, 13, "Воронежская область", 123, 1, "Воронеж");
        region(0, 14, "Республика Дагестан", 124, 2, "Дербент");
        region(0, 15, "Ивановская область", 126, 2, "Иваново");
        region(0, 16, "Иркутская область", 128, 25, "Алыгджер");
        region(0, 17, "Кабардино-Балкарская Республика", 153, 1, "Нальчик");
        region(0, 18, "Калининградская область", 154, 1, "Калининград");
        region(0, 19, "Республика Калмыкия", 155, 1, "Элиста");
        region(0, 20, "Калужская область", 156, 1, "Калуга");
        // Some settlement names carry an autonomous district after " - "; the whole text is the
        // stored name.
        region(0, 21, "Камчатская область", 157, 19, "Апука - Корякский АО");
        region(0, 22, "Карачаево-Черкесская Республика", 176, 1, "Черкесск");
        region(0, 23, "Республика Карелия", 177, 6, "Кемь");
        region(0, 24, "Кемеровская область", 183, 8, "Кемерово");
        region(0, 25, "Кировская область", 191, 3, "Вятка");
        region(0, 26, "Республика Коми", 194, 11, "Вендинга");
        region(0, 27, "Костромская область", 205, 3, "Кострома");
        region(0, 28, "Краснодарский край", 208, 3, "Краснодар");
        region(0, 29, "Красноярский край", 211, 26, "Агата");
        region(0, 30, "Курганская область", 237, 1, "Курган");
        region(0, 31, "Курская область", 238, 1, "Курск");
        region(0, 32, "Липецкая область", 239, 1, "Липецк");
        region(0, 33, "Ленинградская область", 240, 3, "Свирица");
        region(0, 34, "Магаданская область", 243, 7, "Аркагала");
        region(0, 35, "Республика Марий Эл", 250, 1, "Йошкар-Ола");
        region(0, 36, "Республика Мордовия", 251, 1, "Саранск");
        region(0, 37, "Московская область", 252, 3, "Дмитров");
        region(0, 38, "Мурманская область", 255, 14, "Вайда-Губа");
        region(0, 39, "Новгородская область", 269, 1, "Новгород");
        region(0, 40, "Новосибирская область", 270, 9, "Барабинск");
        region(0, 41, "Омская область", 279, 4, "Исиль-Куль");
        region(0, 42, "Оренбургская область", 283, 1, "Оренбург");
        region(0, 43, "Орловская область", 284, 1, "Орел");
        region(0, 44, "Пензенская область", 285, 2, "Земетчино");
        region(0, 45, "Пермская область", 287, 2, "Бисер");
        region(0, 46, "Приморский край", 289, 11, "Анучино");
        region(0, 47, "Псковская область", 300, 2, "Великие Луки");
        region(0, 48, "Ростовская область", 302, 3, "Миллерово");
        region(0, 49, "Рязанская область", 305, 1, "Рязань");
        region(0, 50, "Самарская область", 306, 1, "Самара");
        region(0, 51, "Свердловская область", 307, 3, "Верхотурье");
        region(0, 52, "Саратовская область", 310, 1, "Саратов");
        region(0, 53, "Сахалинская область", 311, 15, "Александровск-Сахалинский");
        region(0, 54, "Республика Северная Осетия", 326, 1, "Владикавказ");
        region(0, 55, "Смоленская область", 327, 2, "Вязьма");
        region(0, 56, "Ставропольский край", 329, 2, "Арзгир");
        region(0, 57, "Тамбовская область", 331, 1, "Тамбов");
        region(0, 58, "Республика Татарстан", 332, 3, "Бугульма");
        region(0, 59, "Тверская область", 335, 3, "Бежецк");
        region(0, 60, "Томская область", 338, 5, "Александровское");
        region(0, 61, "Республика Тыва", 343, 1, "Кызыл");
        region(0, 62, "Тульская область", 344, 1, "Тула");
        region(0, 63, "Тюменская область", 345, 16, "Березово - Ханты-Мансийский АО");
        region(0, 64, "Удмуртская Республика", 361, 3, "Глазов");
        region(0, 65, "Ульяновская область", 364, 2, "Сурское");
        region(0, 66, "Хабаровский край", 366, 25, "Аян");
        region(0, 67, "Республика Хакассия", 391, 2, "Абакан");
        region(0, 68, "Челябинская область", 393, 1, "Челябинск");
        region(0, 69, "Чеченская Республика", 394, 1, "Грозный");
        region(0, 70, "Читинская область", 395, 15, "Агинское");
        region(0, 71, "Чувашская Республика", 410, 2, "Порецкое");
        region(0, 72, "Чукотский АО (Магаданская область)", 412, 5, "Анадырь");
        // With 50 settlements Якутия is second only to Нижегородская (52); its rows 417..466
        // include Оймякон and Якутск.
        region(0, 73, "Республика Саха (Якутия)", 417, 50, "Алдан");
        region(0, 74, "Ненецкий АО (Архангельская область)", 467, 7, "Варандей");
        region(0, 75, "Ярославская область", 474, 1, "Ярославль");
        // Numbering of regions restarts at 0 for each country, while rows continue from 474 + 1 =
        // 475.
        region(1, 0, "Брестская область", 475, 1, "Брест");
        region(1, 1, "Витебская область", 476, 2, "Витебск");
        region(1, 2, "Гомельская область", 478, 2, "Василевичи");
        region(1, 3, "Гродненская область", 480, 1, "Гродно");
        region(1, 4, "Минская область", 481, 1, "Минск");
        region(1, 5, "Могилевская область", 482, 2, "Горки");
        region(2, 0, "Винницкая область", 484, 1, "Винница");
        region(2, 1, "Волынская область", 485, 2, "Ковель");
        region(2, 2, "Днепропетровская область", 487, 3, "Днепропетровск");
        region(2, 3, "Донецкая область", 490, 1, "Донецк");
        region(2, 4, "Житомирская область", 491, 2, "Житомир");
        region(2, 5, "Закарпатская область", 493, 1, "Ужгород");
        region(2, 6, "Запорожская область", 494, 2, "Запорожье");
        region(2, 7, "Ивано-Франковская область", 496, 1, "Ивано-Франковск");
        region(2, 8, "Киевская область", 497, 1, "Киев");
        region(2, 9, "Кировоградская область", 498, 3, "Гайворон");
        region(2, 10, "Луганская область", 501, 1, "Луганск");
        region(2, 11, "Львовская область", 502, 1, "Львов");
        region(2, 12, "Николаевская область", 503, 1, "Николаев");
        region(2, 13, "Одесская область", 504, 5, "Измаил");
        region(2, 14, "Полтавская область", 509, 2, "Лубны");
        region(2, 15, "Ровенская область", 511, 2, "Ровно");
        region(2, 16, "Сумская область", 513, 2, "Ромны");
        region(2, 17, "Тернопольская область", 515, 1, "Тернополь");
        region(2, 18, "Харьковская область", 516, 2, "Лозовая");
        region(2, 19, "Херсонская область", 518, 3, "Аскания-Нова");
        region(2, 20, "Хмельницкая область", 521, 1, "Хмельницкий");
        region(2, 21, "Черкасская область", 522, 2, "Золотоноша");
        region(2, 22, "Черниговская область", 524, 1, "Чернигов");
        region(2, 23, "Черновицкая область", 525, 1, "Черновцы");
        // The last region starts at 526 with 5 settlements, so it ends at row 530, the last of
        // 531.
        region(2, 24, "Автономная республика Крым", 526, 5, "Ай-Петри");
    }
    void regions()
    {
        QFETCH(int, country);
        QFETCH(int, region);
        QFETCH(QString, name);
        QFETCH(int, firstRow);
        QFETCH(int, size);
        QFETCH(QString, firstSettlement);
        // QList::value gives an empty string for a missing index, so a short region list fails the
        // comparison instead of reading past the end.
        QCOMPARE(catalog.regionNames(country).value(region), name);
        const QStringList settlements = catalog.settlementNames(country, region);
        QCOMPARE(settlements.size(), size);
        QCOMPARE(settlements.first(), firstSettlement);
        // Rows inside a region are consecutive: settlement s sits at firstRow + s.
        for (int s = 0; s < size; ++s)
            QCOMPARE(catalog.rowOf(country, region, s), std::optional<int>(firstRow + s));
    }

    void belarusRegions()
    {
        QCOMPARE(
            catalog.regionNames(1),
            readTextList(QStringLiteral("Брестская область\r\nВитебская область\r\nГомельская область\r\n"
                                        "Гродненская область\r\nМинская область\r\nМогилевская область")));
    }

    // Names whose spaces, commas, brackets or letters are easily "corrected" by mistake.
    void namesVerbatim_data()
    {
        QTest::addColumn<int>("country");
        QTest::addColumn<int>("region");
        QTest::addColumn<int>("settlement");
        QTest::addColumn<QString>("name");
        QTest::newRow("space before hyphen") << 0 << 10 << 6 << QStringLiteral("Сосново -Озерское");
        QTest::newRow("space inside") << 0 << 5 << 3 << QStringLiteral("Кой нас");
        QTest::newRow("hard sign") << 0 << 24 << 7 << QStringLiteral("Устъ-Кабырза");
        QTest::newRow("comma") << 0 << 21 << 5 << QStringLiteral("Лопатка, мыс");
        QTest::newRow("brackets and comma") << 0 << 34 << 2 << QStringLiteral("Магадан (Нагаева, бухта)");
        QTest::newRow("comma and dash") << 0 << 29 << 24 << QStringLiteral("Челюскин, мыс - Таймырский АО");
        QTest::newRow("initial without space") << 0 << 66 << 16 << QStringLiteral("Им.Полины Осипенко");
    }
    void namesVerbatim()
    {
        QFETCH(int, country);
        QFETCH(int, region);
        QFETCH(int, settlement);
        QFETCH(QString, name);
        // value() gives an empty string past the end, so a shifted settlement index fails as a
        // mismatch.
        QCOMPARE(catalog.settlementNames(country, region).value(settlement), name);
    }

    void regionNamesVerbatim()
    {
        QCOMPARE(catalog.regionNames(0).value(73), QStringLiteral("Республика Саха (Якутия)"));
        QCOMPARE(catalog.regionNames(0).value(72), QStringLiteral("Чукотский АО (Магаданская область)"));
        QCOMPARE(catalog.regionNames(2).value(24), QStringLiteral("Автономная республика Крым"));
    }

    // The rows include each country's first row and the places holding the extremes that
    // valueForms expects, such as Оймякон's −60 and Сочи's 72 days; regions and settlements are
    // given by name so the test derives the indices itself.
    void tellingRows_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("country");
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("settlement");
        QTest::addColumn<QString>("design");
        QTest::addColumn<QString>("mean");
        QTest::addColumn<QString>("days");
        const auto add = [](int row, int country, const char *region, const char *settlement,
                            const char *design, const char *mean, const char *days) {
            // Rows are tagged "row settlement", e.g. "0 Ардатов".
            QTest::addRow("%d %s", row, settlement)
                << row << country << u8(region) << u8(settlement) << u8(design) << u8(mean) << u8(days);
        };
        add(0, 0, "Нижегородская область", "Ардатов", "-30", "-4.1", "208");
        add(54, 0, "Республика Адыгея", "Майкоп", "-19", "2.3", "148");
        add(104, 0, "Белгородская область", "Белгород", "-23", "-1.9", "191");
        add(209, 0, "Краснодарский край", "Сочи", "-3", "6.4", "72");
        add(242, 0, "Ленинградская область", "Санкт-Петербург", "-26", "-1.8", "220");
        add(254, 0, "Московская область", "Москва", "-28", "-3.1", "214");
        // Марресаля's 365 days is the longest heating season that valueForms accepts.
        add(349, 0, "Тюменская область", "Марресаля", "-39", "-8.1", "365");
        add(443, 0, "Республика Саха (Якутия)", "Оймякон", "-60", "-24.3", "286");
        add(466, 0, "Республика Саха (Якутия)", "Якутск", "-54", "-20.6", "256");
        add(475, 1, "Брестская область", "Брест", "-21", "0.1", "186");
        add(481, 1, "Минская область", "Минск", "-24", "-1.6", "202");
        add(484, 2, "Винницкая область", "Винница", "-21", "-3.7", "180");
        add(497, 2, "Киевская область", "Киев", "-22", "-3.7", "176");
        // Феодосия's mean is a bare "0", the one form of zero the mean pattern in valueForms
        // allows.
        add(529, 2, "Автономная республика Крым", "Феодосия", "-15", "0", "140");
        // The mean temperature of Ялта is the norm's (СП 131.13330.2012): without it the field would
        // show "0" and every annual figure for Ялта would be wrong.
        add(530, 2, "Автономная республика Крым", "Ялта", "-6", "5.1", "119");
    }
    void tellingRows()
    {
        QFETCH(int, row);
        QFETCH(int, country);
        QFETCH(QString, region);
        QFETCH(QString, settlement);
        QFETCH(QString, design);
        QFETCH(QString, mean);
        QFETCH(QString, days);
        const int r = int(catalog.regionNames(country).indexOf(region));
        // indexOf gives -1 for a missing name; stopping here keeps -1 out of settlementNames and
        // rowOf.
        QVERIFY(r >= 0);
        const int s = int(catalog.settlementNames(country, r).indexOf(settlement));
        QVERIFY(s >= 0);
        QCOMPARE(catalog.rowOf(country, r, s), std::optional<int>(row));
        // climateOf returns an optional record, and each of its three values is itself an optional
        // text.
        const std::optional<ClimateValues> values = catalog.climateOf(row);
        QVERIFY(values);
        QCOMPARE(values->designTemperature, Text(design));
        QCOMPARE(values->heatingMeanTemperature, Text(mean));
        QCOMPARE(values->heatingDays, Text(days));
    }

    // The mean temperatures that the reference rows pin down, read as numbers by the point rule.
    void meanTemperatures_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        // Negative means below −10 and between −10 and 0, each with one decimal.
        QTest::newRow("Якутск") << 466 << QStringLiteral("-20.6") << -20.6;
        QTest::newRow("Нюя") << 442 << QStringLiteral("-14.2") << -14.2;
        QTest::newRow("Донецк") << 490 << QStringLiteral("-4.1") << -4.1;
        QTest::newRow("Житомир") << 491 << QStringLiteral("-3.9") << -3.9;
    }
    void meanTemperatures()
    {
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(double, value);
        const Text mean = catalog.climateOf(row).value().heatingMeanTemperature;
        QCOMPARE(mean, Text(text));
        // readNumber must turn the stored text into the double the literal gives, e.g. "-20.6"
        // into -20.6; QCOMPARE compares doubles fuzzily.
        QCOMPARE(readNumber(*mean), value);
    }

    // A name found in two regions resolves to the row of the region it was chosen in.
    void namesakes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("region");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("design");
        QTest::addColumn<QString>("mean");
        QTest::addColumn<QString>("days");
        const auto add = [](const char *tag, const char *name, int region, int row, const char *design,
                            const char *mean, const char *days) {
            QTest::newRow(tag) << u8(name) << region << row << u8(design) << u8(mean) << u8(days);
        };
        add("Перевоз, Нижегородская", "Перевоз", 0, 39, "-32", "-4.4", "210");
        add("Перевоз, Иркутская", "Перевоз", 16, 147, "-46", "-12.4", "262");
        add("Марково, Иркутская", "Марково", 16, 142, "-49", "-12.3", "250");
        add("Марково, Чукотский АО", "Марково", 72, 413, "-48", "-14.3", "286");
        add("Ключи, Камчатская", "Ключи", 21, 159, "-35", "-6.3", "257");
        add("Ключи, Красноярский", "Ключи", 29, 227, "-39", "-7.4", "240");
        add("Троицкое, Красноярский", "Троицкое", 29, 231, "-47", "-9.8", "251");
        add("Троицкое, Хабаровский", "Троицкое", 66, 387, "-31", "-9.7", "217");
    }
    void namesakes()
    {
        QFETCH(QString, name);
        QFETCH(int, region);
        QFETCH(int, row);
        QFETCH(QString, design);
        QFETCH(QString, mean);
        QFETCH(QString, days);
        const QStringList settlements = catalog.settlementNames(0, region);
        // Counting exactly one occurrence in the chosen region makes indexOf below find the
        // intended settlement.
        QCOMPARE(settlements.count(name), 1);
        // Country 0 is passed because every namesake here lies in Россия.
        QCOMPARE(catalog.rowOf(0, region, int(settlements.indexOf(name))), std::optional<int>(row));
        const std::optional<ClimateValues> values = catalog.climateOf(row);
        QVERIFY(values);
        QCOMPARE(values->designTemperature, Text(design));
        QCOMPARE(values->heatingMeanTemperature, Text(mean));
        QCOMPARE(values->heatingDays, Text(days));
    }

    // Exactly four names occur in two regions, and no name twice within one region.
    void namesUniqueWithinRegions()
    {
        // Names within one region are checked distinct before counting, so each count is the
        // number of regions holding that name.
        QHash<QString, int> regionsOfName;
        // 3 is the number of countries the countries slot expects.
        for (int c = 0; c < 3; ++c) {
            for (int r = 0; r < catalog.regionNames(c).size(); ++r) {
                const QStringList names = catalog.settlementNames(c, r);
                QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
                for (const QString &name : names)
                    ++regionsOfName[name];
            }
        }
        QStringList twice;
        for (auto it = regionsOfName.cbegin(); it != regionsOfName.cend(); ++it) {
            // No name may appear in more than two regions.
            QVERIFY2(it.value() <= 2, qPrintable(it.key()));
            if (it.value() == 2)
                twice.append(it.key());
        }
        // QHash iterates in no fixed order, so the names are sorted before they are compared with
        // the expected list.
        twice.sort();
        QCOMPARE(twice, (QStringList{QStringLiteral("Ключи"), QStringLiteral("Марково"),
                                     QStringLiteral("Перевоз"), QStringLiteral("Троицкое")}));
    }

    void singleSettlementRegion()
    {
        // A missing region name gives -1, which fails the comparison with 8.
        const int belgorod = int(catalog.regionNames(0).indexOf(QStringLiteral("Белгородская область")));
        QCOMPARE(belgorod, 8);
        QCOMPARE(catalog.settlementNames(0, belgorod), QStringList{QStringLiteral("Белгород")});
        QCOMPARE(catalog.rowOf(0, belgorod, 0), std::optional<int>(104));
        // One past the only settlement must give no row, not row 105 of the next region.
        QCOMPARE(catalog.rowOf(0, belgorod, 1), std::nullopt);
    }

    void outOfRange_data()
    {
        QTest::addColumn<int>("country");
        QTest::addColumn<int>("region");
        QTest::addColumn<int>("settlement");
        QTest::newRow("country -1") << -1 << 0 << 0;
        QTest::newRow("country 3") << 3 << 0 << 0;
        QTest::newRow("Россия, region -1") << 0 << -1 << 0;
        QTest::newRow("Россия, region 76") << 0 << 76 << 0;
        QTest::newRow("Беларусь, region 6") << 1 << 6 << 0;
        QTest::newRow("Украина, region 25") << 2 << 25 << 0;
        QTest::newRow("Нижегородская, settlement -1") << 0 << 0 << -1;
        QTest::newRow("Нижегородская, settlement 52") << 0 << 0 << 52;
        QTest::newRow("Крым, settlement 5") << 2 << 24 << 5;
    }
    void outOfRange()
    {
        QFETCH(int, country);
        QFETCH(int, region);
        QFETCH(int, settlement);
        // The region list itself must be empty only for an unknown country.
        if (country < 0 || country > 2)
            QVERIFY(catalog.regionNames(country).isEmpty());
        // Every row with settlement 0 names a bad country or region, so its settlement list must
        // be empty; rows with a bad settlement index keep a real list.
        if (settlement == 0)
            QVERIFY(catalog.settlementNames(country, region).isEmpty());
        // Whichever index is wrong, rowOf answers with an empty optional.
        QCOMPARE(catalog.rowOf(country, region, settlement), std::nullopt);
    }

    void climateOutOfRange()
    {
        QVERIFY(!catalog.climateOf(-1));
        // 531 is one past the last row; 530, checked last, is the final valid one.
        QVERIFY(!catalog.climateOf(531));
        QVERIFY(!catalog.climateOf(std::numeric_limits<int>::max()));
        QVERIFY(!catalog.climateOf(std::numeric_limits<int>::min()));
        QVERIFY(catalog.climateOf(530));
    }

    // Every value is a text the receiving fields read as the number it means: "." as separator,
    // sign only where negative, no trailing ".0".
    void valueForms()
    {
        // Design temperatures must be negative whole numbers, e.g. "-30"; "0" and "-3.0" fail.
        static const QRegularExpression design(QStringLiteral("^-[1-9][0-9]*$"));
        // Means are a whole number, a bare 0, or one non-zero decimal digit, with "-" allowed
        // except on zero: "-4.1", "0", "-0.5" and "5" pass, while "-0", "2.0" and "6.40" fail.
        static const QRegularExpression mean(
            QStringLiteral("^(-?[1-9][0-9]*|-?0\\.[1-9]|0|-?[1-9][0-9]*\\.[1-9])$"));
        static const QRegularExpression days(QStringLiteral("^[1-9][0-9]*$"));
        // Each start lies beyond its expected result, e.g. every design temperature is negative,
        // so a minimum started at 0 still ends at −60 and a maximum started at −1000 ends at −3.
        double minMean = 0, maxMean = 0;
        int minDesign = 0, maxDesign = -1000, minDays = 1000, maxDays = 0;
        for (int row = 0; row < catalog.rowCount(); ++row) {
            const ClimateValues values = catalog.climateOf(row).value();
            QVERIFY(values.designTemperature && values.heatingMeanTemperature && values.heatingDays);
            const QByteArray where = QByteArray::number(row);
            QVERIFY2(design.match(*values.designTemperature).hasMatch(), where);
            QVERIFY2(mean.match(*values.heatingMeanTemperature).hasMatch(), where);
            QVERIFY2(days.match(*values.heatingDays).hasMatch(), where);
            minDesign = std::min(minDesign, values.designTemperature->toInt());
            maxDesign = std::max(maxDesign, values.designTemperature->toInt());
            minMean = std::min(minMean, values.heatingMeanTemperature->toDouble());
            maxMean = std::max(maxMean, values.heatingMeanTemperature->toDouble());
            minDays = std::min(minDays, values.heatingDays->toInt());
            maxDays = std::max(maxDays, values.heatingDays->toInt());
        }
        QCOMPARE(minDesign, -60);
        QCOMPARE(maxDesign, -3);
        // Верхоянск (row 423) has −25 in СП 131.13330.2012, a little colder than Оймякон's −24.3.
        QCOMPARE(minMean, -25.0);
        QCOMPARE(catalog.climateOf(423)->heatingMeanTemperature, Text(QStringLiteral("-25")));
        // 6.4 belongs to Сочи (row 209), which also has the fewest days, 72.
        QCOMPARE(maxMean, 6.4);
        QCOMPARE(minDays, 72);
        QCOMPARE(maxDays, 365);
    }

    // Each form of source tag as the report names it, as the data file holds them.
    void sourceText_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("text");
        QTest::newRow("reference") << 0 << QStringLiteral("reference") << QStringLiteral("СНиП 23-01-99");
        QTest::newRow("СП 131") << 1 << QStringLiteral("sp131-2012") << QStringLiteral("СП 131.13330.2012");
        // A nearest tag is "nearest:" + place + " (" + source tag + ")", rendered as "по
        // ближайшему пункту" followed by the place and the source's text in brackets.
        QTest::newRow("nearest") << 2 << QStringLiteral("nearest:Шарья (sp131-2012)")
                                 << QStringLiteral("по ближайшему пункту Шарья (СП 131.13330.2012)");
        // Only the last bracketed group is the source; earlier brackets stay in the place name.
        QTest::newRow("nearest, a name in parentheses")
            << 3 << QStringLiteral("nearest:Н.Новгород (нагорная часть) (sp131-2012)")
            << QStringLiteral("по ближайшему пункту Н.Новгород (нагорная часть) (СП 131.13330.2012)");
        QTest::newRow("nearest reference") << 6 << QStringLiteral("nearest:Перевоз (reference)")
                                           << QStringLiteral("по ближайшему пункту Перевоз (СНиП 23-01-99)");
        QTest::newRow("outside the catalogue") << -1 << QString() << QString();
        // An unknown tag, and a nearest tag without a bracketed source, both give an empty text.
        QTest::newRow("unknown tags") << 531 << QStringLiteral("snip-1985") << QString();
        QTest::newRow("nearest without a source") << 531 << QStringLiteral("nearest:Шарья") << QString();
    }
    void sourceText()
    {
        QFETCH(int, row);
        QFETCH(QString, tag);
        QFETCH(QString, text);
        // For row -1 the condition holds but the expected tag is already empty, so only 531 takes
        // the QString() branch.
        QCOMPARE(catalog.sourceOf(row), row < catalog.rowCount() ? tag : QString());
        QCOMPARE(ClimateCatalog::sourceText(tag), text);
    }

    // Every DSTU and mixed row, found by its name, and its text.
    void sourceTextOfNamedRows_data()
    {
        QTest::addColumn<QString>("settlement");
        QTest::addColumn<QString>("text");
        // A mixed source joins two texts with "; ", e.g. the reference text followed by the СП 131
        // text for Ялта.
        QTest::newRow("ДСТУ") << QStringLiteral("Луцк") << QStringLiteral("ДСТУ-Н Б В.1.1-27:2010");
        QTest::newRow("reference and СП 131")
            << QStringLiteral("Ялта") << QStringLiteral("СНиП 23-01-99; СП 131.13330.2012");
        QTest::newRow("reference and ДСТУ")
            << QStringLiteral("Донецк") << QStringLiteral("СНиП 23-01-99; ДСТУ-Н Б В.1.1-27:2010");
        QTest::newRow("nearest ДСТУ")
            << QStringLiteral("Василевичи")
            << QStringLiteral("по ближайшему пункту Овруч (ДСТУ-Н Б В.1.1-27:2010)");
    }
    void sourceTextOfNamedRows()
    {
        QFETCH(QString, settlement);
        QFETCH(QString, text);
        // The settlement is found by walking every place because only its name is known; none of
        // these names is among the four that occur in two regions, so the first match is the only
        // one.
        for (const Place &p : allPlaces(catalog)) {
            if (catalog.settlementNames(p.country, p.region).at(p.settlement) != settlement)
                continue;
            QCOMPARE(ClimateCatalog::sourceText(
                         catalog.sourceOf(*catalog.rowOf(p.country, p.region, p.settlement))),
                     text);
            return;
        }
        // Reached only if no place bears the name.
        QFAIL("no such settlement");
    }

    // The compiled table is generated from resources/climate.csv; it must match the file row by row
    // in names, order and values.
    void matchesDataFile()
    {
        // HEATFUEL_SOURCE_DIR must expand to a string literal, which joins with the relative path
        // into one file name.
        QFile file(QStringLiteral(HEATFUEL_SOURCE_DIR "/resources/climate.csv"));
        // QIODevice::Text turns CRLF into LF when reading, so splitting on '\n' alone leaves no
        // '\r' in the fields.
        QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(file.fileName()));
        QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        // Trailing empty lines, such as the one after a final newline, are dropped so the line
        // count equals the row count.
        while (!lines.isEmpty() && lines.constLast().isEmpty())
            lines.removeLast();
        QVERIFY(!lines.isEmpty());
        // The header must list exactly these nine columns in this order; takeFirst removes it so
        // that line i is row i.
        QCOMPARE(splitCsvLine(lines.takeFirst()),
                 (QStringList{QStringLiteral("row"), QStringLiteral("country"), QStringLiteral("region"),
                              QStringLiteral("settlement"), QStringLiteral("design_temp"),
                              QStringLiteral("mean_temp"), QStringLiteral("days"), QStringLiteral("source"),
                              QStringLiteral("basis")}));

        const QList<Place> places = allPlaces(catalog);
        // allPlaces must reach one place per data line, and rowCount must claim no row beyond
        // them.
        QCOMPARE(places.size(), lines.size());
        QCOMPARE(catalog.rowCount(), int(lines.size()));
        // An empty CSV field stands for a missing value, so it maps to an empty optional rather
        // than to an empty text.
        const auto text = [](const QString &field) { return field.isEmpty() ? Text() : Text(field); };
        for (int i = 0; i < lines.size(); ++i) {
            const QStringList f = splitCsvLine(lines.at(i));
            const QByteArray where = "data file row " + QByteArray::number(i);
            // A count of nine fields shows that quoting kept commas inside names, e.g. "Лопатка,
            // мыс", within one field.
            QVERIFY2(f.size() == 9, where);
            // The row column must run 0, 1, 2 and so on without gaps.
            QCOMPARE(f.at(0), QString::number(i));
            const Place &p = places.at(i);
            // The i-th place must resolve to row i, tying the nested walk to the row numbering.
            QCOMPARE(catalog.rowOf(p.country, p.region, p.settlement), std::optional<int>(i));
            QCOMPARE(catalog.countryNames().at(p.country), f.at(1));
            QCOMPARE(catalog.regionNames(p.country).at(p.region), f.at(2));
            QCOMPARE(catalog.settlementNames(p.country, p.region).at(p.settlement), f.at(3));
            const ClimateValues values = catalog.climateOf(i).value();
            QCOMPARE(values.designTemperature, text(f.at(4)));
            QCOMPARE(values.heatingMeanTemperature, text(f.at(5)));
            QCOMPARE(values.heatingDays, text(f.at(6)));
            // Both the source and basis columns must be filled, although only the source is
            // compared with the catalogue.
            QVERIFY2(!f.at(7).isEmpty() && !f.at(8).isEmpty(), where + " names no source");
            QCOMPARE(catalog.sourceOf(i), f.at(7));
            // sourceText must have wording for every tag the file uses.
            QVERIFY2(!ClimateCatalog::sourceText(f.at(7)).isEmpty(),
                     where + " has a source the report cannot name");
        }
    }
};

// Runs the slots under a console application object without a GUI.
QTEST_GUILESS_MAIN(TestClimateCatalog)
#include "tst_climatecatalog.moc"
