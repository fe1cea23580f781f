/*
 * Checks how readTextList splits a text into items, with one data row per case that pairs an input
 * with its expected list, fetched and compared by the test slot. The rows cover CR LF and lone CR
 * separators, a final separator that adds no item, empty text giving no items, items kept verbatim
 * with their blanks, and LF that ends an item only right after a CR.
 */
#include "catalog/textlist.h"

#include <QTest>

class TestTextList : public QObject
{
    Q_OBJECT
private slots:
    void readTextList_data()
    {
        // The column types must match the QFETCH types in readTextList, or the fetch fails at run
        // time.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("items");
        const QStringList two{QStringLiteral("Россия"), QStringLiteral("Украина")};
        QTest::newRow("two lines, CR LF") << QStringLiteral("Россия\r\nУкраина") << two;
        QTest::newRow("CR LF at the end") << QStringLiteral("Россия\r\nУкраина\r\n") << two;
        QTest::newRow("lone CR") << QStringLiteral("Россия\rУкраина") << two;
        QTest::newRow("lone CR at the end") << QStringLiteral("Россия\rУкраина\r") << two;
        QTest::newRow("empty text") << QString() << QStringList();
        QTest::newRow("one item") << QStringLiteral("Брест") << QStringList{QStringLiteral("Брест")};
        QTest::newRow("items verbatim")
            << QStringLiteral("Сосново -Озерское\r\nМагадан (Нагаева, бухта)\r\n Кой нас ")
            << QStringList{QStringLiteral("Сосново -Озерское"), QStringLiteral("Магадан (Нагаева, бухта)"),
                           QStringLiteral(" Кой нас ")};
        // Only the last separator is swallowed: an empty line inside or before it is an item.
        QTest::newRow("empty line inside")
            << QStringLiteral("a\r\n\r\nb")
            << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")};
        QTest::newRow("empty last line")
            << QStringLiteral("a\r\n\r\n") << QStringList{QStringLiteral("a"), QString()};
        // The empty item comes before the swallowed separator, so one item, unlike the empty text
        // above.
        QTest::newRow("separator only") << QStringLiteral("\r\n") << QStringList{QString()};
        // The first CR ends "a", then CR LF ends an empty item, then "b" follows.
        QTest::newRow("CR CR LF") << QStringLiteral("a\r\r\nb")
                                  << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")};
        // An LF belongs to a separator only right after a CR; on its own it is part of the item.
        QTest::newRow("lone LF") << QStringLiteral("a\nb\r\nc")
                                 << QStringList{QStringLiteral("a\nb"), QStringLiteral("c")};
        // The LF is not after a CR, so it stays in "a\n"; the CR alone separates.
        QTest::newRow("LF CR") << QStringLiteral("a\n\rb")
                               << QStringList{QStringLiteral("a\n"), QStringLiteral("b")};
    }
    void readTextList()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, items);
        QCOMPARE(::readTextList(text), items);
    }
};

QTEST_GUILESS_MAIN(TestTextList)
#include "tst_textlist.moc"
