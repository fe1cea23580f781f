/*
 * Tests the requisites panel. It holds sixteen requisite entries that texts() returns in field
 * order; every entry is a text field except the ministry, which is a selection list. The tests
 * check the starting texts, that each text maps to its own index, that text passes through as
 * typed, the ministry list's contents and bounds, captions, and the panel's tab.
 */
#include "panels/fields.h"
#include "panels/requisitespanel.h"

#include <QSignalSpy>
#include <QTest>

class TestRequisitesPanel : public QObject
{
    Q_OBJECT
private slots:
    // One row per field index with its starting text; the last two fields start empty.
    void initialTexts_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("customer") << 0 << "ООО \"Veltrana\"";
        QTest::newRow("customer address") << 1 << "ул. Заречная, 9";
        QTest::newRow("contractor") << 2 << "ООО \"Проектный Институт\"";
        QTest::newRow("contractor address") << 3 << "ул. Садовая, 15";
        QTest::newRow("director") << 4 << "Гранков Е. Т.";
        QTest::newRow("chief engineer") << 5 << "Лисовец Р. М.";
        QTest::newRow("city") << 6 << "Ростов-на-Дону";
        QTest::newRow("ministry") << 7 << "Образование";
        QTest::newRow("readiness") << 8 << "Существующее";
        QTest::newRow("basis document") << 9 << "-";
        QTest::newRow("fuel") << 10 << "Природный газ";
        QTest::newRow("start year") << 11 << "1968";
        QTest::newRow("capacity year") << 12 << "1970";
        QTest::newRow("object") << 13 << "Административные и производственные помещения";
        QTest::newRow("object address") << 14 << "";
        QTest::newRow("executor") << 15 << "";
    }
    void initialTexts()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        RequisitesPanel panel(nullptr);
        const QStringList texts = panel.texts();
        // texts() always returns all sixteen entries, whichever field is being checked.
        QCOMPARE(texts.size(), 16);
        QCOMPARE(texts.at(field), text);
    }

    // Each text answers its own field: give every field a text of its own and read them all back.
    void textsFollowTheirFields()
    {
        RequisitesPanel panel(nullptr);
        // Every field except the ministry gets a text of its own, so any crossed index shows up as
        // a wrong value at some position.
        for (int k = 0; k < RequisitesPanel::FieldCount; ++k) {
            if (k != RequisitesPanel::MinistryField)
                QVERIFY(panel.textField(k)->setText(QStringLiteral("поле %1").arg(k)));
        }
        // Picking item 10 of the ministry list makes texts() report that item's text at the
        // ministry's position.
        panel.ministry()->pick(10);
        for (int k = 0; k < RequisitesPanel::FieldCount; ++k) {
            const QString expected =
                k == RequisitesPanel::MinistryField ? QStringLiteral("ЖКХ") : QStringLiteral("поле %1").arg(k);
            QCOMPARE(panel.texts().at(k), expected);
        }
    }

    // Fields pass their text as typed, without trimming, parsing or range checks; this holds even
    // for the year fields.
    void textsPassAsTyped_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::newRow("emptied field") << int(RequisitesPanel::CustomerNameField) << "";
        QTest::newRow("year not a number") << int(RequisitesPanel::ConsumptionStartYearField) << "в 1968 г.";
        QTest::newRow("blanks kept") << int(RequisitesPanel::CityField) << "  Ростов  ";
        QTest::newRow("number with comma") << int(RequisitesPanel::DesignCapacityYearField) << "0,5";
    }
    void textsPassAsTyped()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        RequisitesPanel panel(nullptr);
        // setText returns true here: these fields accept any text.
        QVERIFY(panel.textField(field)->setText(typed));
        QCOMPARE(panel.texts().at(field), typed);
    }

    void ministryList()
    {
        RequisitesPanel panel(nullptr);
        SelectionList *ministry = panel.ministry();
        QCOMPARE(ministry->count(), 14);
        QCOMPARE(ministry->items().first(), QStringLiteral("Образование"));
        QCOMPARE(ministry->items().at(8), QStringLiteral("ГУ по делам ГО и ЧС"));
        QCOMPARE(ministry->items().last(), QStringLiteral("Прочие"));
        QCOMPARE(ministry->currentIndex(), 0);
        // The ministry has no text field, so textField returns null for its index.
        QVERIFY(!panel.textField(RequisitesPanel::MinistryField));

        ministry->pick(13);
        QCOMPARE(panel.texts().at(RequisitesPanel::MinistryField), QStringLiteral("Прочие"));
        ministry->pick(14); // no such entry: the selection stays
        QCOMPARE(panel.texts().at(RequisitesPanel::MinistryField), QStringLiteral("Прочие"));
    }

    void outsideTheFields()
    {
        RequisitesPanel panel(nullptr);
        // Indices below zero and past the last field give an empty text and a null field instead
        // of failing.
        for (int field : {-1, 16, 17}) {
            QVERIFY(panel.text(field).isEmpty());
            QVERIFY(!panel.textField(field));
        }
    }

    void captions()
    {
        QCOMPARE(RequisitesPanel::caption(0), QStringLiteral("Наименование Заказчика"));
        QCOMPARE(RequisitesPanel::caption(7), QStringLiteral("Министерство (ведомство)"));
        QCOMPARE(RequisitesPanel::caption(12),
                 QStringLiteral("Год выхода предприятия на проектную мощность"));
        QCOMPARE(RequisitesPanel::caption(13), QStringLiteral("Наименование объекта"));
        QCOMPARE(RequisitesPanel::caption(15), QStringLiteral("Исполнитель"));
        // There is no caption past the last field, so the result is empty.
        QVERIFY(RequisitesPanel::caption(16).isEmpty());
    }

    void bringToFront()
    {
        RequisitesPanel panel(nullptr);
        // This panel's tab is 0, and bringToFront emits that number.
        QCOMPARE(panel.tab(), 0);
        QSignalSpy front(&panel, &Panel::frontRequested);
        panel.bringToFront();
        QCOMPARE(front.count(), 1);
        QCOMPARE(front.first().first().toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(TestRequisitesPanel)
#include "tst_requisitespanel.moc"
