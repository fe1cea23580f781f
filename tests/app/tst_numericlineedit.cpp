/*
 * Tests a numeric line edit bound to a NumericField, as the user drives it through keystrokes and
 * insert() pastes. It checks that refused edits leave the text, caret, selection and field
 * untouched, and that a comma becomes the decimal point. Partial entries such as "-" or "1e" are
 * kept and marked unfinished, and an emptied edit holds a selected "0". It also checks that the
 * field's text and enabled state reach the edit, and that an edit with no field accepts any text.
 * Each test builds the field first, then the edit on it, then compares both.
 */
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

        // Caret 2 in "7.25" is just after the point, so the comma, being a decimal point, would
        // make "7.,25" with two points.
        QTest::newRow("comma after the point") << "7.25" << 2 << ",";
        QTest::newRow("letter") << "7.25" << 1 << "x";
        // Caret 4 is the end of "7.25": the paste would give "7.251,5", a second point, so the
        // whole paste is refused, not just its comma.
        QTest::newRow("1,5 pasted after a fraction") << "7.25" << 4 << "1,5";
        QTest::newRow("second point") << "1.5" << 3 << ".";
        QTest::newRow("blank inside") << "15" << 1 << " ";
        // A minus is only accepted at the start: "15-" is refused.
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
        // The spy is made after the field and edit exist, so only changes from the edits below are
        // counted.
        QSignalSpy fieldChanges(&field, &TextField::textChanged);

        // insert() is validated like a paste: one change, all or nothing.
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

    // A comma typed or pasted is the decimal point: "12,5" reads 12.5 and shows "12.5".
    void decimalComma_data()
    {
        QTest::addColumn<bool>("paste");
        QTest::newRow("typed") << false;
        QTest::newRow("pasted") << true;
    }
    void decimalComma()
    {
        QFETCH(bool, paste);
        NumericField field(QStringLiteral("7"));
        NumericLineEdit edit(&field);
        // With everything selected, the first key replaces "7" rather than making "712,5".
        edit.selectAll();
        if (paste)
            edit.insert(QStringLiteral("12,5"));
        else
            QTest::keyClicks(&edit, QStringLiteral("12,5"));
        QCOMPARE(edit.text(), QStringLiteral("12.5"));
        // 4 is the length of "12.5": the comma was turned into a point, not dropped, and the caret
        // ends after it.
        QCOMPARE(edit.cursorPosition(), 4);
        QCOMPARE(field.text(), QStringLiteral("12.5"));
        // Value compares the number itself, not the text.
        QCOMPARE(field.value(), Value(12.5));
    }

    void acceptedEdits_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        // unfinished: the field holds text that is not yet a number, such as "-" or "1e".
        QTest::addColumn<bool>("unfinished");

        QTest::newRow("number") << "12.5"
                                << "12.5" << false;
        QTest::newRow("lone minus") << "-"
                                    << "-" << true;
        QTest::newRow("exponent being typed") << "1e"
                                              << "1e" << true;
        QTest::newRow("exponent") << "1e3"
                                  << "1e3" << false;
        // A leading point with no digit before it still counts as a finished number.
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
        // Replaces the starting "0"; without the selection "12.5" would become "012.5" or similar.
        edit.selectAll();
        QTest::keyClicks(&edit, keys);
        QCOMPARE(edit.text(), text);
        QCOMPARE(field.text(), text);
        QCOMPARE(field.isUnfinished(), unfinished);
    }

    // A refused keystroke changes nothing: not the text, the caret or the selection, also during
    // an unfinished entry that replaced a selection ("-10.2" selected, "-" typed, then "-" and
    // "5" give "-5", never "-10.25").
    void refusedKeystrokeAfterSelectionReplaced()
    {
        NumericField field(QStringLiteral("-10.2"));
        NumericLineEdit edit(&field);
        edit.selectAll();
        QTest::keyClick(&edit, '-');
        QCOMPARE(edit.text(), QStringLiteral("-"));
        QVERIFY(field.isUnfinished());
        // "--" is refused; the replaced selection "-10.2" must not come back.
        QTest::keyClick(&edit, '-');
        QCOMPARE(edit.text(), QStringLiteral("-"));
        QCOMPARE(edit.cursorPosition(), 1);
        QCOMPARE(field.text(), QStringLiteral("-"));
        QVERIFY(field.isUnfinished());
        // The caret stayed at 1, so "5" lands after the minus.
        QTest::keyClick(&edit, '5');
        QCOMPARE(edit.text(), QStringLiteral("-5"));
        QCOMPARE(field.value(), Value(-5.0));
    }

    void refusedKeystrokeKeepsTheSelection_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("selectionStart");
        QTest::addColumn<int>("selectionLength");
        QTest::addColumn<char>("key");
        QTest::newRow("letter over part") << "-10.2" << 1 << 2 << 'x';
        QTest::newRow("second point over a digit") << "1.5" << 2 << 1 << '.';
        // "125" with "2" selected: a minus there would give "1-5", not a leading sign.
        QTest::newRow("minus inside") << "125" << 1 << 1 << '-';
    }
    void refusedKeystrokeKeepsTheSelection()
    {
        QFETCH(QString, start);
        QFETCH(int, selectionStart);
        QFETCH(int, selectionLength);
        QFETCH(char, key);
        NumericField field(start);
        NumericLineEdit edit(&field);
        // The caret follows the selection's end (3 for "-10.2" from 1, length 2), so it is read
        // back rather than assumed.
        edit.setSelection(selectionStart, selectionLength);
        const int caret = edit.cursorPosition();
        QTest::keyClick(&edit, key);
        QCOMPARE(edit.text(), start);
        QCOMPARE(edit.selectionStart(), selectionStart);
        QCOMPARE(edit.selectedText(), start.mid(selectionStart, selectionLength));
        QCOMPARE(edit.cursorPosition(), caret);
        QCOMPARE(field.text(), start);
    }

    // Emptied: the field holds "0", selected so that the next key replaces it.
    void emptied()
    {
        NumericField field(QStringLiteral("7"));
        NumericLineEdit edit(&field);
        // end(false) moves the caret to the end without selecting, so Backspace deletes the "7".
        edit.end(false);
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QCOMPARE(edit.text(), QStringLiteral("0"));
        QCOMPARE(field.text(), QStringLiteral("0"));
        // Selected, so the next key gives "3" and not "03".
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
        // setText returns whether the field took the text.
        QVERIFY(field.setText(QStringLiteral("-4.1")));
        QCOMPARE(edit.text(), QStringLiteral("-4.1"));
        // The edit's enabled state follows the field's; the text is kept.
        field.setEnabled(false);
        QVERIFY(!edit.isEnabled());
        QCOMPARE(edit.text(), QStringLiteral("-4.1"));
        field.setEnabled(true);
        QVERIFY(edit.isEnabled());
    }

    void unboundAcceptsAnything()
    {
        // Built with no field: no validation and no comma swap apply.
        NumericLineEdit edit;
        QTest::keyClicks(&edit, QStringLiteral("a,b"));
        QCOMPARE(edit.text(), QStringLiteral("a,b")); // no field, no rule: the comma stays too
        QCOMPARE(edit.field(), nullptr);
    }
};

// Supplies main(), with the application object the widgets need.
QTEST_MAIN(TestNumericLineEdit)
#include "tst_numericlineedit.moc"
