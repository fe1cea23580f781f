#include "app/numericlineedit.h"

#include <QSignalSpy>
#include <QTest>

// The numeric line edit as the user meets it: keystrokes, pastes and the field behind it.
class TestNumericLineEdit : public QObject
{
    Q_OBJECT
private slots:
    // A refused change leaves the text and the caret exactly as they were, and the field too.
    void refusedEdits_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("typed"); // inserted at the caret as one change (a paste)

        QTest::newRow("comma") << "7.25" << 2 << ",";
        QTest::newRow("letter") << "7.25" << 1 << "x";
        QTest::newRow("0,5 pasted") << "12" << 2 << "0,5";
        QTest::newRow("second point") << "1.5" << 3 << ".";
        QTest::newRow("blank inside") << "15" << 1 << " ";
        QTest::newRow("sign after digits") << "15" << 2 << "-";
    }

    void refusedEdits()
    {
        QFETCH(QString, start);
        QFETCH(int, caret);
        QFETCH(QString, typed);
        NumericField field(start);
        NumericLineEdit edit(&field);
        edit.setCursorPosition(caret);
        QSignalSpy fieldChanges(&field, &TextField::textChanged);

        edit.insert(typed);
        QCOMPARE(edit.text(), start);
        QCOMPARE(edit.cursorPosition(), caret);
        QCOMPARE(field.text(), start);
        QCOMPARE(fieldChanges.count(), 0);

        // The same character typed.
        if (typed.size() == 1) {
            QTest::keyClick(&edit, typed.at(0).toLatin1());
            QCOMPARE(edit.text(), start);
            QCOMPARE(edit.cursorPosition(), caret);
            QCOMPARE(fieldChanges.count(), 0);
        }
    }

    // "0,5" typed over the whole text: the "0" is taken, the "," is not, the caret stays after "0".
    void typingDecimalComma()
    {
        NumericField field(QStringLiteral("12"));
        NumericLineEdit edit(&field);
        edit.selectAll();
        QTest::keyClick(&edit, '0');
        QTest::keyClick(&edit, ',');
        QCOMPARE(edit.text(), QStringLiteral("0"));
        QCOMPARE(edit.cursorPosition(), 1);
        QCOMPARE(field.text(), QStringLiteral("0"));
        QTest::keyClick(&edit, '.');
        QTest::keyClick(&edit, '5');
        QCOMPARE(edit.text(), QStringLiteral("0.5"));
        QCOMPARE(field.value(), Value(0.5));
    }

    void acceptedEdits_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("unfinished");

        QTest::newRow("number") << "12.5"
                                << "12.5" << false;
        QTest::newRow("lone minus") << "-"
                                    << "-" << true;
        QTest::newRow("exponent being typed") << "1e"
                                              << "1e" << true;
        QTest::newRow("exponent") << "1e3"
                                  << "1e3" << false;
        QTest::newRow("point first") << ".5"
                                     << ".5" << false;
    }

    void acceptedEdits()
    {
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(bool, unfinished);
        NumericField field(QStringLiteral("0"));
        NumericLineEdit edit(&field);
        edit.selectAll();
        QTest::keyClicks(&edit, keys);
        QCOMPARE(edit.text(), text);
        QCOMPARE(field.text(), text);
        QCOMPARE(field.isUnfinished(), unfinished);
    }

    // Refused during an unfinished entry: back to the last valid text, caret where it was there.
    void refusedWhileUnfinished()
    {
        NumericField field(QStringLiteral("25"));
        NumericLineEdit edit(&field);
        edit.setCursorPosition(1);
        edit.selectAll();
        QTest::keyClick(&edit, '-');
        QCOMPARE(edit.text(), QStringLiteral("-"));
        QVERIFY(field.isUnfinished());
        QTest::keyClick(&edit, 'x');
        QCOMPARE(edit.text(), QStringLiteral("25"));
        QCOMPARE(field.text(), QStringLiteral("25"));
        QVERIFY(!field.isUnfinished());
        QCOMPARE(edit.cursorPosition(), 2);
    }

    // Emptied: the field holds "0", selected so that the next key replaces it.
    void emptied()
    {
        NumericField field(QStringLiteral("7"));
        NumericLineEdit edit(&field);
        edit.end(false);
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QCOMPARE(edit.text(), QStringLiteral("0"));
        QCOMPARE(field.text(), QStringLiteral("0"));
        QCOMPARE(edit.selectedText(), QStringLiteral("0"));
        QTest::keyClick(&edit, '3');
        QCOMPARE(edit.text(), QStringLiteral("3"));
        QCOMPARE(field.value(), Value(3.0));
    }

    // The program's changes show, and a disabled field is grey but keeps its text.
    void fromTheModel()
    {
        NumericField field(QStringLiteral("1"));
        NumericLineEdit edit(&field);
        QCOMPARE(edit.text(), QStringLiteral("1"));
        QVERIFY(field.setText(QStringLiteral("-4.1")));
        QCOMPARE(edit.text(), QStringLiteral("-4.1"));
        field.enable(Value(0));
        QVERIFY(!edit.isEnabled());
        QCOMPARE(edit.text(), QStringLiteral("-4.1"));
        field.enable(Value(1));
        QVERIFY(edit.isEnabled());
    }

    void unboundAcceptsAnything()
    {
        NumericLineEdit edit;
        QTest::keyClicks(&edit, QStringLiteral("a,b"));
        QCOMPARE(edit.text(), QStringLiteral("a,b"));
        QCOMPARE(edit.field(), nullptr);
    }
};

QTEST_MAIN(TestNumericLineEdit)
#include "tst_numericlineedit.moc"
