/*
 * Checks the building-type catalogue, which holds two tables of 37 types each: one pairs a type
 * name with a temperature, the other pairs it with a characteristic value. The names come from
 * temperatureNames() and characteristicNames(). temperatureValue(i) and characteristicValue(i)
 * give the value at position i as an optional text, which is empty outside 0..36. The tests pin
 * every type's position and value. They also require both tables to list the same names in the
 * same sorted order and check that each value already has the form a numeric field accepts.
 */
#include "catalog/buildingtypecatalog.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <limits>

// Each slot reads the static tables afresh, so no slot depends on another.
class TestBuildingTypeCatalog : public QObject
{
    Q_OBJECT
private slots:
    void sizes()
    {
        QCOMPARE(BuildingTypeCatalog::temperatureNames().size(), 37);
        QCOMPARE(BuildingTypeCatalog::characteristicNames().size(), 37);
        // Position 36 must still hold a value in both tables, matching the 37 names; outOfRange
        // checks that 37 is already past the end.
        QVERIFY(BuildingTypeCatalog::temperatureValue(36));
        QVERIFY(BuildingTypeCatalog::characteristicValue(36));
    }

    // Each type with its position and value in both tables: the tables list the same types in the
    // same order, and a value belongs to the name at the same position of its own table.
    void types_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("temperatureEntry");
        QTest::addColumn<QString>("temperature");
        QTest::addColumn<int>("characteristicEntry");
        QTest::addColumn<QString>("characteristic");
        // Each row is tagged with the type name itself, and the same UTF-8 text is converted to
        // QString for comparison with the catalogue.
        const auto add = [](const char *name, int temperatureEntry, const char *temperature,
                            int characteristicEntry, const char *characteristic) {
            QTest::newRow(name) << QString::fromUtf8(name) << temperatureEntry
                                << QString::fromUtf8(temperature) << characteristicEntry
                                << QString::fromUtf8(characteristic);
        };
        // Rows follow no particular order, but the given positions cover each of 0..36 exactly
        // once, and both positions of a row are always equal.
        add("Административные здания", 0, "18", 0, "0.5");
        add("Бани", 1, "25", 1, "0.326");
        add("Больницы", 2, "20", 2, "0.465");
        add("Детские ясли и сады", 8, "20", 8, "0.442");
        add("Кинотеатры", 11, "14", 11, "0.419");
        add("Клубы", 12, "16", 12, "0.43");
        add("Прачечные", 24, "15", 24, "0.384");
        add("Столовые", 29, "16", 29, "0.407");
        add("Театры", 30, "15", 30, "0.337");
        add("Универмаги", 32, "15", 32, "0.442");
        add("Школы", 36, "16", 36, "0.454");
        add("ВУЗы и техникумы", 4, "16", 4, "0.407");
        add("Поликлиники и диспансеры", 23, "20", 23, "0.465");
        add("Лабораторные корпуса", 17, "16", 17, "0.43");
        add("Гостиницы", 6, "18", 6, "0.5");
        add("Гаражи", 5, "10", 5, "0.814");
        add("Пожарные депо", 22, "15", 22, "0.558");
        add("Жилые здания", 9, "18", 9, "1.07");
        add("Чугунолитейный цех", 35, "16", 35, "0.35");
        add("Меднолитейный цех", 19, "16", 19, "0.47");
        add("Термический цех", 31, "16", 31, "0.47");
        add("Кузнечный цех", 16, "16", 16, "0.47");
        add("Механосборочный цех", 20, "16", 20, "0.64");
        add("Деревообделочный цех", 7, "16", 7, "0.7");
        add("Цех металлических конструкций", 33, "16", 33, "0.44");
        add("Цех покрытий", 34, "16", 34, "0.76");
        add("Ремонтный цех", 26, "16", 26, "0.7");
        add("Котельный цех", 15, "16", 15, "0.29");
        add("Котельные", 14, "16", 14, "0.12");
        add("Мастерские", 18, "16", 18, "0.58");
        add("Насосные", 21, "16", 21, "1.22");
        add("Компрессорные", 13, "16", 13, "2.33");
        add("Склады химикатов и т.д.", 27, "16", 27, "0.99");
        add("Бытовые и вспомогательные помещения", 3, "16", 3, "0.7");
        add("Проходные", 25, "16", 25, "1.51");
        add("Казармы и помещения ВОХР", 10, "16", 10, "0.44");
        add("Спортзалы", 28, "16", 28, "0.407");
    }
    void types()
    {
        QFETCH(QString, name);
        QFETCH(int, temperatureEntry);
        QFETCH(QString, temperature);
        QFETCH(int, characteristicEntry);
        QFETCH(QString, characteristic);
        // indexOf returns the first match, so getting the expected position also shows that no
        // earlier entry carries the same name.
        QCOMPARE(BuildingTypeCatalog::temperatureNames().indexOf(name), temperatureEntry);
        // The value is fetched at the expected position rather than at the found one, so a
        // misplaced name fails here too.
        QCOMPARE(BuildingTypeCatalog::temperatureValue(temperatureEntry),
                 std::optional<QString>(temperature));
        QCOMPARE(BuildingTypeCatalog::characteristicNames().indexOf(name), characteristicEntry);
        // Characteristic values are compared as texts, so "0.5" must not come back as "0.50" or
        // ".5".
        QCOMPARE(BuildingTypeCatalog::characteristicValue(characteristicEntry),
                 std::optional<QString>(characteristic));
    }

    // Entry 0 of both tables gives the defaults of the room list's two fields.
    void firstEntryIsTheDefault()
    {
        QCOMPARE(BuildingTypeCatalog::temperatureNames().first(), QStringLiteral("Административные здания"));
        QCOMPARE(BuildingTypeCatalog::characteristicNames().first(),
                 QStringLiteral("Административные здания"));
        QCOMPARE(BuildingTypeCatalog::temperatureValue(0), std::optional<QString>(QStringLiteral("18")));
        QCOMPARE(BuildingTypeCatalog::characteristicValue(0), std::optional<QString>(QStringLiteral("0.5")));
    }

    // The last values carry nothing after them: the field gets "16", not "16\r\n".
    void lastEntries()
    {
        QCOMPARE(BuildingTypeCatalog::temperatureNames().last(), QStringLiteral("Школы"));
        QCOMPARE(BuildingTypeCatalog::temperatureValue(36), std::optional<QString>(QStringLiteral("16")));
        QCOMPARE(BuildingTypeCatalog::characteristicNames().last(), QStringLiteral("Школы"));
        QCOMPARE(BuildingTypeCatalog::characteristicValue(36),
                 std::optional<QString>(QStringLiteral("0.454")));
    }

    void sameTypesInBothTables()
    {
        const QStringList temperatureNames = BuildingTypeCatalog::temperatureNames();
        const QStringList characteristicNames = BuildingTypeCatalog::characteristicNames();
        const QSet<QString> a(temperatureNames.begin(), temperatureNames.end());
        const QSet<QString> b(characteristicNames.begin(), characteristicNames.end());
        // 37 distinct names in a list of 37 means no type repeats in the temperature table.
        QCOMPARE(a.size(), 37);
        QCOMPARE(a, b);
        // In one order, so the two lists of the rooms tab read alike.
        QCOMPARE(temperatureNames, characteristicNames);
    }

    void characteristicTableIsAlphabetical()
    {
        QStringList sorted = BuildingTypeCatalog::characteristicNames();
        // std::sort on QString orders by UTF-16 code units, not by locale; "Административные
        // здания" comes before "Бани" because А precedes Б.
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(BuildingTypeCatalog::characteristicNames(), sorted);
    }

    // Values go into numeric fields unchanged, so they must already be in the fields' form.
    void valueForms()
    {
        // Temperatures must be positive whole numbers without leading zeros, e.g. "16" passes
        // while "016", "-5" or "16.0" fail.
        static const QRegularExpression whole(QStringLiteral("^[1-9][0-9]*$"));
        // Characteristics take a whole part without leading zeros and an optional fraction that
        // does not end in 0: "0.5" and "1.07" pass, while ".5", "0.50" and "1." fail.
        static const QRegularExpression decimal(QStringLiteral("^(0|[1-9][0-9]*)(\\.[0-9]*[1-9])?$"));
        for (int i = 0; i < 37; ++i) {
            const QByteArray where = "entry " + QByteArray::number(i);
            // value() here assumes every entry 0..36 has a value, which sizes and types also
            // require.
            QVERIFY2(whole.match(BuildingTypeCatalog::temperatureValue(i).value()).hasMatch(), where);
            QVERIFY2(decimal.match(BuildingTypeCatalog::characteristicValue(i).value()).hasMatch(), where);
        }
    }

    void outOfRange_data()
    {
        // The rows are just past each end plus both int extremes.
        QTest::addColumn<int>("index");
        QTest::newRow("-1") << -1;
        QTest::newRow("37") << 37;
        QTest::newRow("int max") << std::numeric_limits<int>::max();
        QTest::newRow("int min") << std::numeric_limits<int>::min();
    }
    void outOfRange()
    {
        QFETCH(int, index);
        // Both accessors must give an empty optional for any index outside 0..36.
        QCOMPARE(BuildingTypeCatalog::temperatureValue(index), std::nullopt);
        QCOMPARE(BuildingTypeCatalog::characteristicValue(index), std::nullopt);
    }
};

// Runs the slots under a console application object without a GUI.
QTEST_GUILESS_MAIN(TestBuildingTypeCatalog)
#include "tst_buildingtypecatalog.moc"
