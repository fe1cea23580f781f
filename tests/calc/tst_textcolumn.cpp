#include "calc/numbertext.h"
#include "calc/textcolumn.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Loads as a pass keeps them: numbers, NaN where a room has no figure.
class Loads : public TextColumn::Source
{
public:
    explicit Loads(QList<double> values) : m_values(std::move(values)) {}
    qsizetype size() const override { return m_values.size(); }
    QStringView item(qsizetype index, ItemBuffer &buffer) const override
    {
        const double value = m_values.at(index);
        return std::isnan(value) ? QStringView() : numberItem(value, buffer);
    }

private:
    QList<double> m_values;
};

TextColumn loads(QList<double> values)
{
    return TextColumn(std::make_shared<const Loads>(std::move(values)));
}

} // namespace

// A per-room list reads the same whether its items are texts or figures formatted as they are
// read: item by item, as a whole list, compared, and grown.
class TestTextColumn : public QObject
{
    Q_OBJECT
private slots:
    void figuresReadAsTheirTexts()
    {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const QList<double> values = {619596.288, 0.0, nan, -30.5, 1e-7, 2.0 / 3};
        const TextColumn column = loads(values);
        QCOMPARE(column.size(), values.size());
        ItemBuffer buffer;
        for (qsizetype i = 0; i < values.size(); ++i) {
            const QString expected = std::isnan(values[i]) ? QString() : numberText(values[i]);
            QCOMPARE(column.item(i, buffer).toString(), expected);
            QCOMPARE(column.value(i), expected);
            QCOMPARE(column.at(i), expected);
        }
        // Outside the list: empty, as a missing item of a list of texts.
        QVERIFY(column.item(values.size(), buffer).isEmpty());
        QVERIFY(column.item(-1, buffer).isEmpty());
        QCOMPARE(column.value(99), QString());
        QCOMPARE(column.toList(), (QStringList{u"619596.288"_s, u"0"_s, QString(), u"-30.5"_s, u"0.0000001"_s,
                                               u"0.666666666666667"_s}));
    }

    void comparedItemByItem()
    {
        const TextColumn figures = loads({1.5, 2.0});
        QVERIFY(figures == TextColumn({u"1.5"_s, u"2"_s}));
        QVERIFY(TextColumn({u"1.5"_s, u"2"_s}) == figures);
        QVERIFY(!(figures == TextColumn({u"1.5"_s, u"2.0"_s})));
        QVERIFY(!(figures == TextColumn({u"1.5"_s})));
        QVERIFY(TextColumn() == loads({}));
        QVERIFY(TextColumn().isEmpty());
    }

    // Appending to a computed list makes it a list of texts first, with every item kept.
    void appendingKeepsTheItems()
    {
        TextColumn column = loads({1.5, std::numeric_limits<double>::quiet_NaN()});
        column << u"Склад"_s;
        column.append(u"7"_s);
        QCOMPARE(column.toList(), (QStringList{u"1.5"_s, QString(), u"Склад"_s, u"7"_s}));
        TextColumn texts{u"А"_s};
        texts << u"Б"_s;
        QCOMPARE(texts.toList(), (QStringList{u"А"_s, u"Б"_s}));
    }
};

QTEST_APPLESS_MAIN(TestTextColumn)
#include "tst_textcolumn.moc"
