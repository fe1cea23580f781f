/*
 * Tests the calculation tab on its own, built over a freshly initialised project and shown before
 * each check. The Fixture reads the three result groups through CalculationView's indexed field
 * accessors. Each test then drives the view with simulated clicks, keys and typing and compares
 * the texts, geometry and panel state that follow. Several tests add one default room and switch
 * to the calculation tab first, so that pressing the calculate button produces the worked
 * example's figures. Other tests check clipping and overlap with the viewchecks helpers.
 */
#include "app/appinfo.h"
#include "app/calculationview.h"
#include "calc/errorsink.h"
#include "panels/annualfuelgroup.h"
#include "panels/averageheatgroup.h"
#include "panels/calculationpanel.h"
#include "panels/fields.h"
#include "panels/maxloadsgroup.h"
#include "panels/printgroup.h"
#include "panels/project.h"
#include "panels/roomlistpanel.h"
#include "useractions.h"
#include "viewchecks.h"
#include "viewfixture.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <QTest>
#include <algorithm>

namespace {

// The whole engine with the calculation tab shown, started as the program starts.
struct Fixture
{
    // Declared before the view on purpose: members are built in declaration order, and the view's
    // initialiser calls project.calculation(), so the project must already exist.
    Project project;
    CalculationView view{project.calculation()};

    // Initialises the project before showing the view, then waits until the window is exposed.
    // Geometry, focus and pixel checks in the tests depend on a real, mapped window.
    Fixture()
    {
        project.initialise();
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }

    // One room with the default fields, the rooms tab left for the calculation tab.
    void defaultRoomAndCalculationTab()
    {
        // Tab indexes follow the program's tab order: 2 is the rooms tab and 4 is the calculation
        // tab. The room is added while the rooms tab is current, and the tab is then left for the
        // calculation tab.
        project.selectTab(2);
        project.rooms()->addRoom();
        project.selectTab(4);
    }

    // Takes a pointer to one of the view's const indexed accessors and returns the texts of fields
    // 0 to count-1, in order. For example, shown(&CalculationView::maxLoadField, 6) gives the six
    // max-load texts. The comparisons below can then be made on whole lists.
    QStringList shown(QLineEdit *(CalculationView::*field)(int) const, int count) const
    {
        QStringList list;
        for (int i = 0; i < count; ++i)
            list.append((view.*field)(i)->text());
        return list;
    }
    QStringList maxLoads() const { return shown(&CalculationView::maxLoadField, MaxLoadsGroup::RowCount); }
    QStringList averageHeat() const
    {
        return shown(&CalculationView::averageHeatField, AverageHeatGroup::FieldCount);
    }
    QStringList annualFuel() const
    {
        return shown(&CalculationView::annualFuelField, AnnualFuelGroup::FieldCount);
    }
};

} // namespace

class TestCalculationView : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before all test functions, so every fixture is laid out with the program's own
    // style and fonts.
    void initTestCase() { useProgramLook(); }

    void startStateAndGeometry()
    {
        Fixture f;
        CalculationView &view = f.view;
        QCOMPARE(view.size(), QSize(800, 495));
        QCOMPARE(view.palette().color(QPalette::Window), QColor(Qt::white));

        // Each entry holds a widget, its expected rectangle in the view's coordinates, and its
        // caption. The caption is a group title for group boxes and the button text for push
        // buttons.
        const QList<std::tuple<QWidget *, QRect, QString>> boxes{
            {view.calculateButton(), {5, 0, 355, 20}, QStringLiteral("Выполнить расчет")},
            {view.maxLoadsGroup(),
             {5, 20, 355, 245},
             QStringLiteral("Максимальные часовые нагрузки потребителей")},
            {view.averageHeatGroup(),
             {415, 0, 347, 263},
             QStringLiteral("Среднечасовые и годовые расходы тепла")},
            {view.annualFuelGroup(), {5, 265, 357, 214}, QStringLiteral("Годовые нагрузки")},
            {view.printGroup(), {415, 265, 348, 214}, QStringLiteral("Вывод на печать")},
            {view.printButton(), {430, 300, 325, 30}, QStringLiteral("Печать расчета с выводом в WORD")},
        };
        for (const auto &[widget, rect, caption] : boxes) {
            QCOMPARE(onPage(widget, &view), rect);
            // Every entry is either a QGroupBox or a QPushButton, so the else branch's cast always
            // succeeds.
            if (auto *group = qobject_cast<QGroupBox *>(widget))
                QCOMPARE(group->title(), caption);
            else
                QCOMPARE(qobject_cast<QPushButton *>(widget)->text(), caption);
        }

        // Every result field starts at "0", in its group, on the row the classic layout gives it.
        const QList<int> maxTops{30, 55, 80, 115, 175, 205};
        // The number of tops per group sets how many fields are checked: 6 max-load rows, 7
        // average-heat fields and 4 annual-fuel fields, 17 in all.
        const QList<int> averageTops{25, 55, 85, 115, 150, 180, 210};
        const QList<int> fuelTops{27, 57, 87, 112};
        QStringList names;
        // Each tuple pairs a group with its accessor and its expected tops. The same loop checks
        // parentage, row position, height, initial text and editability for all three groups.
        for (const auto &[group, field, tops] :
             {std::tuple{view.maxLoadsGroup(), &CalculationView::maxLoadField, maxTops},
              std::tuple{view.averageHeatGroup(), &CalculationView::averageHeatField, averageTops},
              std::tuple{view.annualFuelGroup(), &CalculationView::annualFuelField, fuelTops}}) {
            for (int i = 0; i < tops.size(); ++i) {
                QLineEdit *edit = (view.*field)(i);
                QVERIFY(edit);
                QCOMPARE(edit->parentWidget(), group);
                QCOMPARE(edit->y(), tops.at(i));
                QCOMPARE(edit->height(), 20);
                QCOMPARE(edit->text(), QStringLiteral("0"));
                // Result fields must stay editable, because the user may type over them (see
                // overtypedResults).
                QVERIFY(!edit->isReadOnly());
                names.append(edit->accessibleName());
            }
            // Asking for the index just past the last field must return null. This shows that each
            // accessor rejects indexes out of range instead of returning another group's field.
            QVERIFY(!(view.*field)(int(tops.size())));
        }
        // No field may lack an accessible name, and after duplicates are removed all 17 names must
        // still be there, so each name is unique.
        QVERIFY(!names.contains(QString()));
        names.removeDuplicates();
        QCOMPARE(names.size(), 17);

        // The units, where the classic layout puts them.
        QMultiMap<QString, QPoint> units;
        // Keyed by label text, so the counts below show how many labels show each unit. value() is
        // used only for units that appear once, where the first or last insertion makes no
        // difference.
        for (QLabel *label : view.findChildren<QLabel *>())
            units.insert(label->text(), label->pos());
        QCOMPARE(units.values(QStringLiteral("ккал/час")).size(), 5);
        QCOMPARE(units.values(QStringLiteral("Гкал/час")).size(), 4);
        QCOMPARE(units.values(QStringLiteral("Гкал/год")).size(), 5);
        QCOMPARE(units.value(QStringLiteral("нм3/час")), QPoint(305, 210));
        QCOMPARE(units.value(QStringLiteral("млн. нм3 год")), QPoint(280, 92));
        QCOMPARE(units.value(QStringLiteral("тыс.тут. в год")), QPoint(280, 117));

        // The wait message: empty until the first press, navy serif on white.
        QLabel *message = view.printMessage();
        QCOMPARE(message->text(), QString());
        QCOMPARE(message->pos(), QPoint(20, 95));
        QCOMPARE(message->width(), 320);
        // A lower bound, not an exact height: the message needs room for more than one line of its
        // 18-point text.
        QVERIFY(message->height() >= 70);
        QCOMPARE(message->font().pointSize(), 18);
        QCOMPARE(message->palette().color(QPalette::WindowText), AppInfo::navy);
        QCOMPARE(message->palette().color(QPalette::Window), QColor(Qt::white));
        QVERIFY(message->autoFillBackground());
    }

    // Adds the default room and presses calculate once. All 17 results are then compared with
    // fixed strings, and no errors may have been reported.
    void workedExample()
    {
        Fixture f;
        f.defaultRoomAndCalculationTab();
        QTest::mouseClick(f.view.calculateButton(), Qt::LeftButton);
        QCOMPARE(f.maxLoads(),
                 texts({"600384", "2520", "108069.12", "710973.12", "725192.5824", "100.721192"}));
        QCOMPARE(f.averageHeat(), texts({"0.2764268", "1379.9225856", "0.049756824", "70.853717376",
                                         "0.001216", "0.0019", "13.628928"}));
        QCOMPARE(f.annualFuel(),
                 texts({"1464.405230976", "1493.69333559552", "0.2074574077216", "0.237094180253257"}));
        QVERIFY(f.project.errors()->messages().isEmpty());

        // The numbers show from their first digit, and whole on hover.
        for (QLineEdit *edit :
             {f.view.annualFuelField(2), f.view.averageHeatField(1), f.view.maxLoadField(4)}) {
            // Cursor 0 keeps a long number's leading digits in view; the tooltip repeats the full
            // text in case the field cuts it off.
            QCOMPARE(edit->cursorPosition(), 0);
            QCOMPARE(edit->toolTip(), edit->text());
        }

        // A second press changes nothing.
        const QStringList before = f.maxLoads() + f.averageHeat() + f.annualFuel();
        QTest::mouseClick(f.view.calculateButton(), Qt::LeftButton);
        QCOMPARE(f.maxLoads() + f.averageHeat() + f.annualFuel(), before);

        // Keyboard: Space on the focused button calculates as well.
        f.project.calculation()->maxLoads()->row(MaxLoadsGroup::HeatingRow)->setText(QStringLiteral("1"));
        QCOMPARE(f.view.maxLoadField(0)->text(), QStringLiteral("1"));
        f.view.activateWindow();
        f.view.calculateButton()->setFocus();
        // setFocus takes effect only once the window is active, so the test waits for focus before
        // sending the key.
        QVERIFY(QTest::qWaitFor([&f] { return f.view.calculateButton()->hasFocus(); }));
        QTest::keyClick(f.view.calculateButton(), Qt::Key_Space);
        QCOMPARE(f.maxLoads() + f.averageHeat() + f.annualFuel(), before);
    }

    // The result fields are the user's too: what is typed is what the formulas read.
    void overtypedResults()
    {
        Fixture f;
        f.defaultRoomAndCalculationTab();
        QTest::mouseClick(f.view.calculateButton(), Qt::LeftButton);

        // The figures below come from 1000: 1000 + 1000 × 2 / 100 = 1020 produced. With the
        // efficiency in the default data, 8000·η/100 is 7200 and 7000·η/100 is 6300. So the gas
        // figure is 1020 / 7200 = 0.141666666666667 and the fuel figure is 1020 / 6300 =
        // 0.161904761904762.
        replaceText(f.view.annualFuelField(AnnualFuelGroup::TotalHeatField), QStringLiteral("1000"));
        // Burnt for the heat produced: 1000 Гкал with own needs of 2 %.
        QCOMPARE(f.view.annualFuelField(AnnualFuelGroup::HeatProducedField)->text(), QStringLiteral("1020"));
        QCOMPARE(f.view.annualFuelField(AnnualFuelGroup::GasField)->text(),
                 QStringLiteral("0.141666666666667"));
        QCOMPARE(f.view.annualFuelField(AnnualFuelGroup::ConventionalFuelField)->text(),
                 QStringLiteral("0.161904761904762"));
        // The balance below follows the typed total: 2 % of 1000 Гкал.
        QVERIFY2(f.view.balanceLines()->text().contains(QStringLiteral("&nbsp;20</td>")),
                 qPrintable(f.view.balanceLines()->text()));
        // The typed text reaches the panel's stored texts too, not just the view's line edit.
        QCOMPARE(f.project.calculation()->annualFuel()->texts().at(AnnualFuelGroup::TotalHeatField),
                 QStringLiteral("1000"));

        // Enter ends the overtype: the text stays, shown from its first digit and whole on hover.
        QLineEdit *total = f.view.annualFuelField(AnnualFuelGroup::TotalHeatField);
        replaceText(total, QStringLiteral("2500.125"));
        // Before Enter, the caret sits after the last of the 8 characters of "2500.125". Return
        // keeps the text, moves the caret back to 0 and leaves focus in the field.
        QCOMPARE(total->cursorPosition(), 8);
        QTest::keyClick(total, Qt::Key_Return);
        QCOMPARE(total->text(), QStringLiteral("2500.125"));
        QCOMPARE(f.project.calculation()->annualFuel()->field(AnnualFuelGroup::TotalHeatField)->text(),
                 QStringLiteral("2500.125"));
        QCOMPARE(total->cursorPosition(), 0);
        QCOMPARE(total->toolTip(), QStringLiteral("2500.125"));
        QVERIFY(total->hasFocus());

        // One average unit per hour gives 1 × 24 × 208 heating days = 4992 for the year.
        replaceText(f.view.averageHeatField(AverageHeatGroup::HeatingAverageField), QStringLiteral("1"));
        QCOMPARE(f.view.averageHeatField(AverageHeatGroup::HeatingAnnualField)->text(),
                 QStringLiteral("4992"));

        // Results are numbers: letters are refused as they are typed, a comma is the point.
        QLineEdit *heating = f.view.maxLoadField(MaxLoadsGroup::HeatingRow);
        // The comma is stored in the panel as a point, so "12,5" becomes "12.5".
        replaceText(heating, QStringLiteral("12,5"));
        QCOMPARE(f.project.calculation()->maxLoads()->row(MaxLoadsGroup::HeatingRow)->text(),
                 QStringLiteral("12.5"));
        // The letters are dropped while they are typed, so the text stays "12.5" and the caret
        // stays at its end, position 4.
        QTest::keyClicks(heating, QStringLiteral("abc"));
        QCOMPARE(heating->text(), QStringLiteral("12.5"));
        // While the user edits, the caret stays where the typing left it.
        QCOMPARE(heating->cursorPosition(), 4);
    }

    void printMessage()
    {
        Fixture f;
        // Printing does not need a calculation first here: the press alone shows the wait message
        // and leaves the print group pending.
        QTest::mouseClick(f.view.printButton(), Qt::LeftButton);
        QCOMPARE(f.view.printMessage()->text(), QStringLiteral("Ждите, идет формирование отчета"));
        QVERIFY(f.project.calculation()->printGroup()->isPending());
    }

    void keyboard()
    {
        Fixture f;
        CalculationView &view = f.view;
        // The expected Tab order is the calculate button, then 6 max-load rows, 7 average-heat
        // fields and 4 annual-fuel fields, then the print button: 19 widgets, reached with 18 Tab
        // presses.
        QList<QWidget *> order{view.calculateButton()};
        for (int i = 0; i < MaxLoadsGroup::RowCount; ++i)
            order.append(view.maxLoadField(i));
        for (int i = 0; i < AverageHeatGroup::FieldCount; ++i)
            order.append(view.averageHeatField(i));
        for (int i = 0; i < AnnualFuelGroup::FieldCount; ++i)
            order.append(view.annualFuelField(i));
        order.append(view.printButton());
        QCOMPARE(focusAfterTabs(order.first(), order.size() - 1), order);
        // Enter in a result field neither calculates nor prints.
        QTest::keyClick(view.maxLoadField(0), Qt::Key_Return);
        // Return in a result field must not calculate (the field would stop showing "0") and must
        // not start printing.
        QCOMPARE(view.maxLoadField(0)->text(), QStringLiteral("0"));
        QVERIFY(!f.project.calculation()->printGroup()->isPending());
    }

    // Enter and Space press the focused button, each once.
    void buttonKeys_data()
    {
        // Return and Enter (the keypad key) are both tested, along with Space, on each button.
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }

    void buttonKeys()
    {
        QFETCH(int, key);
        Fixture f;
        f.defaultRoomAndCalculationTab();
        f.view.activateWindow();
        QSignalSpy calculated(f.project.calculation(), &CalculationPanel::resultStateChanged);
        f.view.calculateButton()->setFocus();
        QVERIFY(QTest::qWaitFor([&f] { return f.view.calculateButton()->hasFocus(); }));
        // The annual gas figure of the worked example shows that this single key press ran the
        // full calculation.
        QTest::keyClick(f.view.calculateButton(), Qt::Key(key));
        QVERIFY(f.project.calculation()->hasCalculated());
        QCOMPARE(f.view.annualFuelField(AnnualFuelGroup::GasField)->text(), QStringLiteral("0.2074574077216"));

        QVERIFY(!f.project.calculation()->printGroup()->isPending());
        f.view.printButton()->setFocus();
        // The same key on the print button makes the print group pending.
        QTest::keyClick(f.view.printButton(), Qt::Key(key));
        QVERIFY(f.project.calculation()->printGroup()->isPending());
    }

    // Every result field shows the longest results whole, at the program's font: 15 significant
    // digits below 1, and as many with a sign before the point.
    void longResultsShownWhole_data()
    {
        // Each row is a string of maximum length that every result field must show without
        // clipping.
        QTest::addColumn<QString>("text");
        QTest::newRow("15 digits below 1") << QStringLiteral("0.00276354666666667");
        QTest::newRow("15 digits, negative") << QStringLiteral("-1234567890.12345");
        QTest::newRow("15 digits, negative below 1") << QStringLiteral("-0.123456789012345");
    }

    void longResultsShownWhole()
    {
        QFETCH(QString, text);
        Fixture f;
        CalculationPanel *panel = f.project.calculation();
        // These are the panel-side fields, in calculation order. Writing through them makes the
        // view update as it does after a real calculation.
        QList<TextField *> fields;
        for (int i = 0; i < MaxLoadsGroup::RowCount; ++i)
            fields.append(panel->maxLoads()->row(i));
        for (int i = 0; i < AverageHeatGroup::FieldCount; ++i)
            fields.append(panel->averageHeat()->field(i));
        for (int i = 0; i < AnnualFuelGroup::FieldCount; ++i)
            fields.append(panel->annualFuel()->field(i));
        // Set one after the other, as a calculation writes them: the later ones follow from the
        // earlier, so each is checked right after it was written.
        QStringList clipped;
        for (TextField *field : fields) {
            field->setText(text);
            for (QLineEdit *edit : f.view.findChildren<QLineEdit *>()) {
                // Only the edits that currently hold the tested text are checked. An edit that
                // still holds it is checked again at each later step, so the list can repeat
                // itself; it is deduplicated below.
                if (edit->text() == text) {
                    QCOMPARE(edit->toolTip(), text);
                    QCOMPARE(edit->cursorPosition(), 0);
                    clipped += viewchecks::clippedText(edit);
                }
            }
        }
        clipped.removeDuplicates();
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
        // The font stays the program's.
        for (QLineEdit *edit : f.view.findChildren<QLineEdit *>())
            QCOMPARE(edit->font(), QApplication::font());
        // The captions and units still fit beside the wider fields.
        const QStringList overlapping = viewchecks::overlappingWidgets(&f.view);
        QVERIFY2(overlapping.isEmpty(), qPrintable(overlapping.join(QLatin1Char('\n'))));
        // Widening fields for long numbers must not push the captions or units out of view.
        QStringList cut = viewchecks::clippedTexts(&f.view);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

    // With the worked example's figures and the wait message shown, every text is whole.
    void nothingClipped()
    {
        Fixture f;
        f.defaultRoomAndCalculationTab();
        // Calculating and then printing puts the worked example's figures and the wait message on
        // screen together, the longest texts this view normally shows.
        QTest::mouseClick(f.view.calculateButton(), Qt::LeftButton);
        QTest::mouseClick(f.view.printButton(), Qt::LeftButton);
        const QStringList clipped = viewchecks::clippedTexts(&f.view);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
        const QStringList overlapping = viewchecks::overlappingWidgets(&f.view);
        QVERIFY2(overlapping.isEmpty(), qPrintable(overlapping.join(QLatin1Char('\n'))));
    }
};

// Generates main(), which creates the QApplication and runs every private slot as a test. The moc
// include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestCalculationView)
#include "tst_calculationview.moc"
