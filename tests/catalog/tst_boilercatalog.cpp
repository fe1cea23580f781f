/*
 * Checks the boiler catalogue's two parallel lists, type names and efficiency texts, against fixed
 * expectations. Each efficiency sits at the same index as its type name, so a lookup fetches a
 * name by index, finds the index back by name and compares efficiency(index) with the expected
 * text. The efficiency list is four entries longer than the name list. efficiency() still answers
 * for those extra indices and returns an empty optional only below 0 or from 165 up. Each slot
 * calls the static accessors afresh, so no slot depends on another.
 */
#include "catalog/boilercatalog.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <limits>

using Text = std::optional<QString>;

// Qt Test runs each private slot as a test; a slot named X_data supplies rows that X reads with
// QFETCH, once per row.
class TestBoilerCatalog : public QObject
{
    Q_OBJECT
private slots:
    void sizes()
    {
        QCOMPARE(BoilerCatalog::typeNames().size(), 161);
        QCOMPARE(BoilerCatalog::efficiencies().size(), 165);
        // With 161 names and 165 efficiencies, mid(161) yields exactly the four trailing entries
        // that have no name beside them.
        QCOMPARE(BoilerCatalog::efficiencies().mid(161),
                 (QStringList{QStringLiteral("71"), QStringLiteral("68"), QStringLiteral("68"),
                              QStringLiteral("68")}));
    }

    // Rows cover both ends of each kind (0, 55, 56, 160), the extreme values 93 and 60, and names
    // whose commas, brackets, double blanks or look-alike characters must be kept exactly.
    void lookups_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("efficiency");
        QTest::newRow("first type") << 0 << QStringLiteral("Водогрейный ИИГ") << QStringLiteral("0");
        QTest::newRow("with comma") << 2 << QStringLiteral("Водогрейный ТВГ-2,5") << QStringLiteral("82");
        QTest::newRow("highest") << 20 << QStringLiteral("Водогрейный ВЭФ-15Б") << QStringLiteral("93");
        // The two spaces are part of the stored name; kindsAndNames allows a double space only at
        // index 48.
        QTest::newRow("two blanks") << 48 << QStringLiteral("Водогрейный  Энергия-6") << QStringLiteral("77");
        QTest::newRow("last hot-water")
            << 55 << QStringLiteral("Водогрейный УВК-1,6") << QStringLiteral("74");
        // Index 56 is the first steam type; kindsAndNames checks the prefixes against the same
        // boundary.
        QTest::newRow("first steam") << 56 << QStringLiteral("Паровой КВ-100") << QStringLiteral("85");
        QTest::newRow("brackets") << 62 << QStringLiteral("Паровой КРШ-4-13 (с пароперегревателем)")
                                  << QStringLiteral("89");
        // Spelt with the digit 3, unlike its neighbours with the letter З.
        QTest::newRow("digit three") << 94 << QStringLiteral("Паровой ММ3-0,7/8") << QStringLiteral("74");
        QTest::newRow("roman numerals")
            << 95 << QStringLiteral("Паровой ММЗ-IV-0,8/9") << QStringLiteral("70");
        QTest::newRow("lowest") << 112 << QStringLiteral("Паровой Шухова") << QStringLiteral("60");
        // The "0" marker also occurs among steam types, so it is not confined to the hot-water
        // block.
        QTest::newRow("zero among steam")
            << 117 << QStringLiteral("Паровой Е-1/9Г (МЗК-7Г)") << QStringLiteral("0");
        QTest::newRow("commas in a long name")
            << 154 << QStringLiteral("Паровой Системы Ферберка, Менье, Фицнер-Гамнер")
            << QStringLiteral("63");
        QTest::newRow("last type") << 160 << QStringLiteral("Паровой ВВД-200-13") << QStringLiteral("70");
    }
    // The mapping is checked both ways; since indexOf returns the first match, getting the same
    // index back also shows that no earlier entry has the same name.
    void lookups()
    {
        QFETCH(int, index);
        QFETCH(QString, name);
        QFETCH(QString, efficiency);
        QCOMPARE(BoilerCatalog::typeNames().at(index), name);
        QCOMPARE(BoilerCatalog::typeNames().indexOf(name), index);
        QCOMPARE(BoilerCatalog::efficiency(index), Text(efficiency));
    }

    // "0" marks a type with no known efficiency; every other one is a plausible whole per cent.
    void efficiencies()
    {
        // Indices whose efficiency is the "0" marker; every other named index must hold a real
        // value.
        const QSet<int> unknown{0, 1, 4, 5, 10, 11, 12, 13, 14, 117, 120, 121, 123, 124, 125, 128, 129, 131};
        // Exactly two digits with no leading zero, e.g. "7", "075" or "93.5" fail; the range check
        // below then narrows this to 60..93.
        static const QRegularExpression whole(QStringLiteral("^[1-9][0-9]$"));
        const QStringList list = BoilerCatalog::efficiencies();
        // Only the 161 named types are walked; the four trailing efficiencies are covered by sizes
        // and outOfRange.
        for (int i = 0; i < 161; ++i) {
            const QByteArray where = "type " + QByteArray::number(i);
            QCOMPARE(BoilerCatalog::efficiency(i), Text(list.at(i)));
            if (unknown.contains(i)) {
                QVERIFY2(list.at(i) == QStringLiteral("0"), where);
            } else {
                QVERIFY2(whole.match(list.at(i)).hasMatch(), where);
                QVERIFY2(list.at(i).toInt() >= 60 && list.at(i).toInt() <= 93, where);
            }
        }
    }

    // Types 0..55 must start with "Водогрейный " and 56..160 with "Паровой ", trailing space
    // included.
    void kindsAndNames()
    {
        const QStringList names = BoilerCatalog::typeNames();
        for (int i = 0; i < names.size(); ++i) {
            const QString &name = names.at(i);
            const QByteArray where = "type " + QByteArray::number(i);
            QVERIFY2(name.startsWith(i < 56 ? QStringLiteral("Водогрейный ") : QStringLiteral("Паровой ")),
                     where);
            QVERIFY2(name == name.trimmed() && !name.contains(u'\r') && !name.contains(u'\n'), where);
            QVERIFY2(i == 48 || !name.contains(QStringLiteral("  ")), where);
        }
        // A set drops duplicates, so equal sizes mean every name is distinct.
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
    }

    // The trailing efficiencies are reachable by index, but nothing lies beyond them.
    void outOfRange_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<Text>("efficiency");
        QTest::newRow("-1") << -1 << Text();
        // 161 and 164 are the first and last of the four unnamed entries; 165 is the first index
        // that gives nothing.
        QTest::newRow("161, no type") << 161 << Text(QStringLiteral("71"));
        QTest::newRow("164, no type") << 164 << Text(QStringLiteral("68"));
        QTest::newRow("165") << 165 << Text();
        // Both int extremes must also give an empty optional.
        QTest::newRow("int max") << std::numeric_limits<int>::max() << Text();
        QTest::newRow("int min") << std::numeric_limits<int>::min() << Text();
    }
    void outOfRange()
    {
        QFETCH(int, index);
        QFETCH(Text, efficiency);
        QCOMPARE(BoilerCatalog::efficiency(index), efficiency);
    }
};

// Runs the slots under a console application object without a GUI.
QTEST_GUILESS_MAIN(TestBoilerCatalog)
#include "tst_boilercatalog.moc"
