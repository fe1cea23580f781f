#include "panels/fields.h"
#include "testsupport.h"

#include <QSignalSpy>
#include <QTest>

namespace {

} // namespace

class TestFields : public QObject
{
    Q_OBJECT
private slots:
    // A numeric field fed one text after another, as the user's keystrokes change it.
    void numericField_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Value>("value");
        QTest::addColumn<QString>("lastValid");
        QTest::addColumn<bool>("taken"); // whether the last text was taken (a comma as a point)

        QTest::newRow("number") << texts({"12.5"}) << "12.5" << Value(12.5) << "12.5" << true;
        QTest::newRow("point at end") << texts({"12."}) << "12." << Value(12.0) << "12." << true;
        QTest::newRow("exponent") << texts({"1e2"}) << "1e2" << Value(100.0) << "1e2" << true;
        QTest::newRow("negative") << texts({"-", "-3"}) << "-3" << Value(-3.0) << "-3" << true;
        // A comma is the decimal point, kept as ".": "12,5" is 12.5, never 125.
        QTest::newRow("decimal comma") << texts({"12,5"}) << "12.5" << Value(12.5) << "12.5" << true;
        QTest::newRow("typing 0,5") << texts({"0", "0,", "0,5"}) << "0.5" << Value(0.5) << "0.5" << true;
        QTest::newRow("comma first") << texts({","}) << "." << Value() << "5" << true;
        QTest::newRow("comma and exponent")
            << texts({"1,5e3"}) << "1.5e3" << Value(1500.0) << "1.5e3" << true;
        QTest::newRow("two commas refused") << texts({"1,5,3"}) << "5" << Value(5.0) << "5" << false;
        QTest::newRow("comma after point refused") << texts({"1.5,"}) << "5" << Value(5.0) << "5" << false;
        QTest::newRow("letter refused") << texts({"5a"}) << "5" << Value(5.0) << "5" << false;
        QTest::newRow("lone minus") << texts({"-"}) << "-" << Value() << "5" << true;
        QTest::newRow("lone point") << texts({"."}) << "." << Value() << "5" << true;
        QTest::newRow("unfinished exponent") << texts({"1e"}) << "1e" << Value() << "5" << true;
        QTest::newRow("finished again") << texts({"1e", "1e3"}) << "1e3" << Value(1000.0) << "1e3" << true;
        // Blanks the rule allows around the exponent do not cut it off.
        QTest::newRow("blanks in exponent")
            << texts({"1.5 e 3"}) << "1.5 e 3" << Value(1500.0) << "1.5 e 3" << true;
        QTest::newRow("blank after sign") << texts({"2e - 1"}) << "2e - 1" << Value(0.2) << "2e - 1" << true;
        QTest::newRow("emptied") << texts({""}) << "0" << Value(0.0) << "0" << false;
        QTest::newRow("emptied while unfinished") << texts({"-", ""}) << "0" << Value(0.0) << "0" << false;
        // A refused text changes nothing, an unfinished entry included: going back to the last
        // valid text would bring back what the user had just typed over.
        QTest::newRow("refused while unfinished") << texts({"-", "--"}) << "-" << Value() << "5" << false;
        QTest::newRow("refused after a valid text")
            << texts({"7", "7x"}) << "7" << Value(7.0) << "7" << false;
    }
    void numericField()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, text);
        QFETCH(Value, value);
        QFETCH(QString, lastValid);
        QFETCH(bool, taken);

        NumericField field(QStringLiteral("5"));
        bool last = true;
        for (const QString &t : typed)
            last = field.setText(t);
        QCOMPARE(last, taken);
        QCOMPARE(field.text(), text);
        QCOMPARE(field.value(), value);
        QCOMPARE(field.isUnfinished(), value.isNone());
        QCOMPARE(field.lastValidText(), lastValid);
    }

    void numericFieldInitialText_data()
    {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Value>("value");
        QTest::newRow("number") << "18"
                                << "18" << Value(18.0);
        QTest::newRow("decimal") << "-4.1"
                                 << "-4.1" << Value(-4.1);
        QTest::newRow("empty") << ""
                               << "0" << Value(0.0);
        QTest::newRow("invalid") << "abc"
                                 << "0" << Value(0.0);
    }
    void numericFieldInitialText()
    {
        QFETCH(QString, initial);
        QFETCH(QString, text);
        QFETCH(Value, value);
        const NumericField field(initial);
        QCOMPARE(field.text(), text);
        QCOMPARE(field.value(), value);
        QCOMPARE(NumericField().text(), QStringLiteral("0"));
    }

    // A change is raised when the text changes, and only then: a refused text raises none, so
    // nothing made from the field is recomputed for it.
    void numericFieldChanges_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("changes");
        QTest::newRow("valid") << "7" << texts({"7"});
        QTest::newRow("same") << "5" << QStringList();
        QTest::newRow("refused") << "5x" << QStringList();
        QTest::newRow("comma") << "5,5" << texts({"5.5"});
        QTest::newRow("emptied") << "" << texts({"0"});
        QTest::newRow("unfinished") << "-" << texts({"-"});
    }
    void numericFieldChanges()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, changes);
        NumericField field(QStringLiteral("5"));
        QSignalSpy spy(&field, &TextField::textChanged);
        field.setText(typed);
        QStringList seen;
        for (const auto &args : spy)
            seen.append(args.at(0).toString());
        QCOMPARE(seen, changes);
    }

    // Emptied while it holds "0": it holds "0" again, and nothing changed.
    void emptiedZeroField()
    {
        NumericField field;
        QSignalSpy spy(&field, &TextField::textChanged);
        QVERIFY(!field.setText(QString()));
        QCOMPARE(field.text(), QStringLiteral("0"));
        QCOMPARE(field.value(), Value(0.0));
        QCOMPARE(spy.count(), 0);
    }

    void textField()
    {
        TextField field(QStringLiteral("Котельная"));
        QSignalSpy spy(&field, &TextField::textChanged);
        QCOMPARE(field.value(), Value(QStringLiteral("Котельная")));
        // Any text is taken as typed, empty included; the value stays a text for the lenient rule.
        QVERIFY(field.setText(QStringLiteral("1,5")));
        QCOMPARE(field.value(), Value(QStringLiteral("1,5")));
        QCOMPARE(field.value().toReal(), 15.0);
        QVERIFY(field.setText(QString()));
        QCOMPARE(field.value(), Value(QString()));
        QVERIFY(!field.value().isNone());
        QVERIFY(field.setText(QString()));
        QCOMPARE(spy.count(), 2);
    }

    void selectionList()
    {
        SelectionList list(texts({"Россия", "Беларусь", "Казахстан"}));
        QSignalSpy picked(&list, &SelectionList::picked);
        QCOMPARE(list.currentIndex(), 0);
        QCOMPARE(list.currentText(), QStringLiteral("Россия"));

        // The program's own changes are silent.
        list.setCurrentIndex(2);
        QCOMPARE(list.currentText(), QStringLiteral("Казахстан"));
        list.setItems(texts({"a", "b"}));
        QCOMPARE(list.count(), 2);
        QCOMPARE(list.currentIndex(), 0);
        list.setCurrentIndex(5);
        QCOMPARE(list.currentIndex(), -1);
        QCOMPARE(list.currentText(), QString());
        QCOMPARE(picked.count(), 0);

        // Only a user's pick raises the event, with the index.
        list.pick(1);
        QCOMPARE(list.currentIndex(), 1);
        QCOMPARE(picked.count(), 1);
        QCOMPARE(picked.last().at(0).toInt(), 1);
        list.pick(1);
        QCOMPARE(picked.count(), 2);
        list.pick(2);
        list.pick(-1);
        QCOMPARE(picked.count(), 2);
        QCOMPARE(list.currentIndex(), 1);

        list.setItems({});
        QCOMPARE(list.currentIndex(), -1);
        list.pick(0);
        QCOMPARE(picked.count(), 2);
    }

    void checkBox()
    {
        CheckBox box(QStringLiteral("Вентиляция"), true);
        QSignalSpy clicked(&box, &CheckBox::clicked);
        QSignalSpy changed(&box, &CheckBox::checkedChanged);
        QCOMPARE(box.caption(), QStringLiteral("Вентиляция"));
        QVERIFY(box.isChecked());

        box.click();
        QVERIFY(!box.isChecked());
        box.click();
        QVERIFY(box.isChecked());
        QCOMPARE(clicked.count(), 2);
        QCOMPARE(clicked.at(0).at(0).toBool(), false);
        QCOMPARE(clicked.at(1).at(0).toBool(), true);

        // Set from the program: the view follows, no click event.
        box.setChecked(false);
        QCOMPARE(changed.count(), 3);
        QCOMPARE(clicked.count(), 2);
    }

    // A disabled field keeps its text and is still read; only a change says so.
    void disabledFieldKeepsItsText()
    {
        NumericField field(QStringLiteral("18"));
        QSignalSpy spy(&field, &Control::enabledChanged);
        field.setEnabled(true);
        QCOMPARE(spy.count(), 0);
        field.setEnabled(false);
        QVERIFY(!field.isEnabled());
        QCOMPARE(spy.count(), 1);
        // A disabled field keeps its text and is still read.
        QCOMPARE(field.text(), QStringLiteral("18"));
        QCOMPARE(field.value(), Value(18.0));
        field.setEnabled(true);
        QVERIFY(field.isEnabled());
    }
};

QTEST_GUILESS_MAIN(TestFields)
#include "tst_fields.moc"
