/*
 * Tests the initial-data tab through a Fixture that holds an InitialDataPanel and the
 * InitialDataView bound to it. The panel is initialised, and only then is the view shown, so the
 * first picture already holds the start-up site and climate values. Fixture::controls lists every
 * field model in Tab order. The tests reach each widget through view.widgetFor, so one list drives
 * the checks of values, enabling, accessible names, tab order and switch greying by index. Input
 * arrives as key clicks, mouse clicks and direct picks, and results are read from both widgets and
 * panel. Only inTheWindow places a view inside a MainWindow to check the drawn tab.
 */
#include "app/appinfo.h"
#include "app/initialdataview.h"
#include "app/mainwindow.h"
#include "app/numericlineedit.h"
#include "app/startup.h"
#include "panels/constructionsitegroup.h"
#include "panels/designtemperaturegroup.h"
#include "panels/fields.h"
#include "panels/heatingperiodgroup.h"
#include "panels/hotwatergroup.h"
#include "panels/initialdatapanel.h"
#include "panels/switchgroup.h"
#include "panels/ventilationgroup.h"
#include "useractions.h"
#include "viewchecks.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// A panel as the program has it when the user first sees the tab, and its view.
struct Fixture
{
    // Members are built before this body runs, so the view is already bound to the panel when
    // initialise runs; the start values startUp expects reach the widgets only because the view
    // follows later panel changes.
    Fixture()
    {
        panel.initialise();
        view.show();
    }

    // Returns null when the control has no widget or its widget is not of the asked type, since
    // qobject_cast yields null on a mismatch.
    template <typename Widget = QWidget> Widget *widget(const Control *control) const
    {
        return qobject_cast<Widget *>(view.widgetFor(control));
    }
    NumericLineEdit *edit(const NumericField *field) const { return widget<NumericLineEdit>(field); }
    QComboBox *combo(const SelectionList *list) const { return widget<QComboBox>(list); }

    // Every field model of the tab, in the order the Tab key visits their widgets.
    QList<const Control *> controls() const
    {
        // switches_data names its greyed fields by index into this list: 0–2 are the switches, 3–5
        // the site lists, 6–9 design temperatures, 10–15 the heating period, 16–25 hot water.
        // Reordering the list changes what those rows test.
        const SwitchGroup *switches = panel.switches();
        const ConstructionSiteGroup *site = panel.site();
        const DesignTemperatureGroup *design = panel.designTemperatures();
        const HeatingPeriodGroup *period = panel.heatingPeriod();
        QList<const Control *> all{switches->heating(),
                                   switches->hotWater(),
                                   switches->ventilation(),
                                   site->countryList(),
                                   site->regionList(),
                                   site->settlementList(),
                                   design->heatingDesignTemperature(),
                                   design->ventilationDesignTemperature(),
                                   design->correctionCoefficient(),
                                   design->specificHeatingCharacteristic(),
                                   period->heatingDays(),
                                   period->heatingMeanTemperature(),
                                   period->coldestMonthTemperature(),
                                   period->boilerEfficiency(),
                                   period->ownNeeds(),
                                   period->networkLosses()};
        // Group 4 shows the pipe coefficient before the norms.
        for (int k : {0, 1, 2, 3, 4, 5, 8, 6, 7, 9})
            all.append(panel.hotWater()->field(k));
        // The ventilation fields follow in their own numbering, starting at index 26 (16 + 10
        // hot-water entries).
        for (int k = 0; k < VentilationGroup::FieldCount; ++k)
            all.append(panel.ventilation()->field(k));
        return all;
    }

    // Keeps the Tab order of controls() and drops the check boxes and lists, which do not cast to
    // NumericField.
    QList<const NumericField *> numericFields() const
    {
        QList<const NumericField *> fields;
        for (const Control *control : controls()) {
            if (const auto *field = qobject_cast<const NumericField *>(control))
                fields.append(field);
        }
        return fields;
    }

    // The panel is declared first, so it exists when the view takes its address and is destroyed
    // after the view.
    InitialDataPanel panel;
    InitialDataView view{&panel};
};

// The climate fields in the order of the start-up check: heating and ventilation design
// temperature, mean temperature and length of the heating period, hot-water days.
QStringList climateTexts(const Fixture &f)
{
    // The last two texts come from different groups but hold the same day count at start-up (208
    // and 208).
    return {f.edit(f.panel.designTemperatures()->heatingDesignTemperature())->text(),
            f.edit(f.panel.designTemperatures()->ventilationDesignTemperature())->text(),
            f.edit(f.panel.heatingPeriod()->heatingMeanTemperature())->text(),
            f.edit(f.panel.heatingPeriod()->heatingDays())->text(),
            f.edit(f.panel.hotWater()->heatingPeriodDays())->text()};
}

void clickCheckBox(QCheckBox *check)
{
    // Clicks 6 pixels from the left edge at mid-height instead of QTest's default centre point, so
    // the press lands at the check box's left end rather than in the middle of its caption.
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2));
}

} // namespace

// The initial-data tab as the user sees and works it.
class TestInitialDataView : public QObject
{
    Q_OBJECT
private slots:
    // The font is set before any widget is built, so the sizes and positions compared below depend
    // on it.
    void initTestCase() { QApplication::setFont(applicationFont()); }

    void startUp()
    {
        Fixture f;
        QCOMPARE(f.view.size(), QSize(800, 495));
        QCOMPARE(f.view.palette().color(QPalette::Window), QColor(Qt::white));
        // Without autoFillBackground the white Window colour would not be painted behind the tab.
        QVERIFY(f.view.autoFillBackground());

        QCOMPARE(f.combo(f.panel.site()->countryList())->currentText(), QStringLiteral("Россия"));
        QCOMPARE(f.combo(f.panel.site()->regionList())->currentText(),
                 QStringLiteral("Нижегородская область"));
        QCOMPARE(f.combo(f.panel.site()->regionList())->count(), 76);
        QCOMPARE(f.combo(f.panel.site()->settlementList())->currentText(), QStringLiteral("Ардатов"));
        QCOMPARE(climateTexts(f), (QStringList{u"-30"_s, u"-30"_s, u"-4.1"_s, u"208"_s, u"208"_s}));

        // Every widget shows its model, and every model has its widget.
        for (const Control *control : f.controls()) {
            QWidget *widget = f.view.widgetFor(control);
            QVERIFY(widget);
            QVERIFY(widget->isEnabled());
            // Each widget is compared with its own model. Check boxes must be ticked in both
            // widget and model, so every switch starts on.
            if (const auto *field = qobject_cast<const NumericField *>(control))
                QCOMPARE(qobject_cast<QLineEdit *>(widget)->text(), field->text());
            else if (const auto *box = qobject_cast<const CheckBox *>(control))
                QVERIFY(qobject_cast<QCheckBox *>(widget)->isChecked() && box->isChecked());
            else
                QCOMPARE(qobject_cast<QComboBox *>(widget)->currentIndex(),
                         qobject_cast<const SelectionList *>(control)->currentIndex());
            // Apart from the check boxes, every widget needs a non-empty accessible name; a
            // failure reports the widget's class name.
            if (!qobject_cast<const CheckBox *>(control))
                QVERIFY2(!widget->accessibleName().isEmpty(), widget->metaObject()->className());
        }
        QCOMPARE(f.edit(f.panel.designTemperatures()->correctionCoefficient())->text(),
                 QStringLiteral("1")); // the table's α at Ардатов, −30 °C
        QCOMPARE(f.edit(f.panel.hotWater()->hourlyNorm())->text(), QStringLiteral("10.5"));
        QCOMPARE(f.edit(f.panel.ventilation()->daysOff())->text(), QStringLiteral("30"));
        QCOMPARE(f.edit(f.panel.heatingPeriod()->heatingDays())->accessibleName(),
                 QStringLiteral("Продолжительность"));
        QCOMPARE(f.edit(f.panel.designTemperatures()->correctionCoefficient())->accessibleName(),
                 QStringLiteral("Поправочный коэффициент а"));

        const QStringList checkCaptions{QStringLiteral("Отопление"), QStringLiteral("Горячее водоснабжение"),
                                        QStringLiteral("Вентиляция")};
        // Only position and height are compared for the check boxes; their widths are not checked.
        const QList<QRect> checkPlaces{{90, 15, 95, 20}, {305, 15, 145, 20}, {585, 15, 90, 20}};
        for (int k = 0; k < 3; ++k) {
            const auto *check = qobject_cast<QCheckBox *>(f.view.widgetFor(f.controls().at(k)));
            QCOMPARE(check->text(), checkCaptions[k]);
            QCOMPARE(check->pos(), checkPlaces[k].topLeft());
            QCOMPARE(check->height(), checkPlaces[k].height());
        }

        // The groups, with their captions, where the tab has them.
        const QList<QPair<QString, QRect>> groups{
            {QStringLiteral("Выполнять расчет для"), {5, 0, 733, 39}},
            {QStringLiteral("1. Место Строительства"), {10, 60, 348, 123}},
            // Group 2 gives up 25 pixels to group 3 for the networks' losses.
            {QStringLiteral("2. Расчетные температуры воздуха"), {10, 185, 348, 136}},
            {QStringLiteral("3. Отопительный период"), {10, 323, 349, 165}},
            {QStringLiteral("4. Исходные данные для расчета ГВС"), {365, 60, 375, 310}},
            {QStringLiteral("5. Исходные данные для расчета вентиляции"), {365, 380, 375, 108}},
        };
        // The boxes are matched to the list index by index, so they must be found in this order;
        // boxes[3] and boxes[5] below rely on it to stand for groups 3 and 5.
        const auto boxes = f.view.findChildren<QGroupBox *>();
        QCOMPARE(boxes.size(), groups.size());
        for (qsizetype k = 0; k < groups.size(); ++k) {
            QCOMPARE(boxes[k]->title(), groups[k].first);
            QCOMPARE(boxes[k]->geometry(), groups[k].second);
        }
        // A field of each group where its group puts it.
        QCOMPARE(f.combo(f.panel.site()->settlementList())->geometry(), QRect(5, 96, 330, 21));
        QCOMPARE(f.edit(f.panel.designTemperatures()->specificHeatingCharacteristic())->geometry(),
                 QRect(235, 105, 35, 21));
        QCOMPARE(f.edit(f.panel.heatingPeriod()->ownNeeds())->geometry(), QRect(235, 115, 35, 20));
        QCOMPARE(f.edit(f.panel.heatingPeriod()->networkLosses())->geometry(), QRect(235, 140, 35, 20));
        // The networks' losses field belongs to group 3's box, not group 2's, though it sits just
        // below group 2.
        QCOMPARE(f.edit(f.panel.heatingPeriod()->networkLosses())->parentWidget(), boxes[3]);
        QCOMPARE(f.edit(f.panel.hotWater()->peopleCount())->geometry(), QRect(235, 285, 35, 20));
        QCOMPARE(f.edit(f.panel.ventilation()->daysOff())->geometry(), QRect(230, 75, 35, 20));
        QCOMPARE(f.edit(f.panel.ventilation()->daysOff())->parentWidget(), boxes[5]);

        QLabel *title = f.view.title();
        QCOMPARE(title->text(), QStringLiteral("Климатологические данные района строительства"));
        // Centred over the two columns of groups, under the switches.
        QCOMPARE(title->y(), 39);
        // QRect(5, 0, 735, 1) spans x from 5 to 739, so its centre is x = 372. The title's centre
        // may differ from it by at most one pixel.
        QVERIFY(std::abs(title->geometry().center().x() - QRect(5, 0, 735, 1).center().x()) <= 1);
        QCOMPARE(title->font().pointSize(), 12);
        QCOMPARE(title->palette().color(QPalette::WindowText), AppInfo::navy);

        // Every combo box on the tab is checked: none is editable, and all share the light-blue
        // button colour.
        for (QComboBox *combo : f.view.findChildren<QComboBox *>()) {
            QVERIFY(!combo->isEditable());
            QCOMPARE(combo->palette().color(QPalette::Active, QPalette::Button), AppInfo::selectionListBlue);
        }
    }

    // A comma is the decimal point in every numeric field of the tab, typed or pasted: "12,5"
    // shows "12.5" and reads 12.5 (never 125). Where a point already stands it is refused, and
    // text and caret stay.
    void typingDecimalComma()
    {
        Fixture f;
        for (const NumericField *field : f.numericFields()) {
            NumericLineEdit *edit = f.edit(field);
            // The field's accessible name becomes the failure message, so a failure names the
            // field that broke.
            const QByteArray name = edit->accessibleName().toUtf8();

            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, u"12,5"_s);
            QVERIFY2(edit->text() == u"12.5"_s && field->text() == u"12.5"_s, name);
            QVERIFY2(field->value() == Value(12.5), name);
            // The caret stays at 4 because the comma was replaced by a point rather than dropped,
            // so the length is unchanged.
            QVERIFY2(edit->cursorPosition() == 4, name);

            // With the caret between "1" and "2", a second comma meets the existing point and is
            // refused.
            edit->setCursorPosition(1);
            QTest::keyClick(edit, ',');
            QVERIFY2(edit->text() == u"12.5"_s && field->text() == u"12.5"_s, name);
            QVERIFY2(edit->cursorPosition() == 1, name);

            edit->selectAll();
            // insert puts the whole string in at once, the way pasted text arrives, instead of key
            // by key.
            edit->insert(u"0,5"_s);
            QVERIFY2(edit->text() == u"0.5"_s && field->text() == u"0.5"_s, name);
            QVERIFY2(field->value() == Value(0.5), name);
        }
    }

    // What the user types is what the panel offers.
    void typingChangesThePanel_data()
    {
        // Each row supplies two functions: one picks the field to type into, and the other reads
        // the value the panel offers for that field.
        QTest::addColumn<std::function<NumericField *(const InitialDataPanel &)>>("field");
        QTest::addColumn<std::function<Value(const InitialDataPanel &)>>("offered");
        using Panel = const InitialDataPanel &;
        QTest::newRow("correction coefficient")
            << std::function([](Panel p) { return p.designTemperatures()->correctionCoefficient(); })
            << std::function([](Panel p) { return p.correctionCoefficient(); });
        QTest::newRow("boiler efficiency")
            << std::function([](Panel p) { return p.heatingPeriod()->boilerEfficiency(); })
            << std::function([](Panel p) { return p.initialFigures().boilerEfficiency; });
        QTest::newRow("number of people")
            << std::function([](Panel p) { return p.hotWater()->peopleCount(); })
            << std::function([](Panel p) { return p.initialFigures().people; });
        QTest::newRow("ventilation characteristic")
            << std::function([](Panel p) { return p.ventilation()->specificVentilationCharacteristic(); })
            << std::function([](Panel p) { return p.specificVentilationCharacteristic(); });
    }

    void typingChangesThePanel()
    {
        QFETCH(std::function<NumericField *(const InitialDataPanel &)>, field);
        QFETCH(std::function<Value(const InitialDataPanel &)>, offered);
        Fixture f;
        NumericLineEdit *edit = f.edit(field(f.panel));
        edit->setFocus();
        edit->selectAll();
        // "-1.5e" ends in a bare exponent, so the text stays as typed but gives no value yet.
        QTest::keyClicks(edit, u"-1.5e"_s);
        QCOMPARE(edit->text(), QStringLiteral("-1.5e"));
        QCOMPARE(offered(f.panel), Value()); // unfinished: no value yet
        // The "1" completes -1.5e1, which is -15.
        QTest::keyClick(edit, '1');
        QCOMPARE(offered(f.panel), Value(-15.0));
        edit->selectAll();
        // Backspace clears the selected text; the emptied field shows "0" and the panel offers 0.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), QStringLiteral("0")); // an emptied field is "0"
        QCOMPARE(offered(f.panel), Value(0.0));
    }

    // Picking a place, by keyboard and from the open list, fills the climate fields, over what
    // the user typed.
    void pickingASettlement()
    {
        Fixture f;
        QComboBox *countries = f.combo(f.panel.site()->countryList());
        QComboBox *regions = f.combo(f.panel.site()->regionList());
        QComboBox *settlements = f.combo(f.panel.site()->settlementList());
        NumericLineEdit *heatingDesign = f.edit(f.panel.designTemperatures()->heatingDesignTemperature());
        // -45 is typed first, so that the pick below is seen to overwrite a value the user
        // entered.
        heatingDesign->selectAll();
        QTest::keyClicks(heatingDesign, u"-45"_s);
        QCOMPARE(f.panel.heatingDesignTemperature(), Value(-45.0));

        regions->setFocus();
        // Typing into the closed region list jumps to the first matching entry; the settlement
        // list and the climate fields then follow the new region.
        typeText(regions, QStringLiteral("Моск"));
        QCOMPARE(regions->currentText(), QStringLiteral("Московская область"));
        QCOMPARE(settlements->currentText(), QStringLiteral("Дмитров"));
        QCOMPARE(climateTexts(f), (QStringList{u"-28"_s, u"-28"_s, u"-3.1"_s, u"216"_s, u"216"_s}));

        settlements->showPopup();
        QAbstractItemView *list = settlements->view();
        // The popup must be shown before positions in its list view can be clicked.
        QVERIFY(QTest::qWaitForWindowExposed(list->window()));
        const QModelIndex moscow = list->model()->index(settlements->findText(QStringLiteral("Москва")), 0);
        QVERIFY(moscow.isValid());
        // Scrolling first puts the item inside the viewport, so visualRect gives a point that can
        // be clicked.
        list->scrollTo(moscow);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(moscow).center());
        QTRY_VERIFY(!list->window()->isVisible());
        QCOMPARE(settlements->currentText(), QStringLiteral("Москва"));
        QCOMPARE(f.panel.site()->appliedRow(), 254);
        QCOMPARE(climateTexts(f), (QStringList{u"-28"_s, u"-28"_s, u"-3.1"_s, u"214"_s, u"214"_s}));
        // The -45 typed earlier is replaced by the catalogue's -28.
        QCOMPARE(f.panel.heatingDesignTemperature(), Value(-28.0));
        // Fields the catalogue does not fill keep their texts.
        QCOMPARE(f.edit(f.panel.heatingPeriod()->coldestMonthTemperature())->text(), QStringLiteral("-10.2"));
        QCOMPARE(f.edit(f.panel.hotWater()->summerDays())->text(), QStringLiteral("136")); // 350 − 214

        countries->setFocus();
        // End jumps to the last country; the region and settlement lists follow it.
        QTest::keyClick(countries, Qt::Key_End);
        QCOMPARE(countries->currentText(), QStringLiteral("Украина"));
        QCOMPARE(regions->currentText(), QStringLiteral("Винницкая область"));
        QCOMPARE(settlements->currentText(), QStringLiteral("Винница"));
        QCOMPARE(f.panel.site()->appliedRow(), 484);
        // The days are compared with the site's value rather than a fixed number.
        QCOMPARE(climateTexts(f)[3], f.panel.site()->heatingDays().toText());
    }

    // The switches grey out exactly the fields they govern; greyed fields keep their texts.
    void switches_data()
    {
        QTest::addColumn<int>("box");           // 0 heating, 1 hot water, 2 ventilation
        QTest::addColumn<QList<int>>("greyed"); // into Fixture::controls()
        QTest::newRow("heating: design temperature, coefficient a, characteristic")
            << 0 << QList<int>{6, 8, 9};
        QTest::newRow("hot water: group 4") << 1 << QList<int>{16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
        QTest::newRow("ventilation: design temperature and group 5") << 2 << QList<int>{7, 26, 27, 28};
    }

    void switches()
    {
        QFETCH(int, box);
        QFETCH(QList<int>, greyed);
        Fixture f;
        // Each signal may fire only for its own switch; the heating switch fires neither.
        QSignalSpy hotWater(&f.panel, &InitialDataPanel::hotWaterSwitched);
        QSignalSpy ventilation(&f.panel, &InitialDataPanel::ventilationSwitched);
        const QList<const Control *> controls = f.controls();
        // Texts are recorded before the click, so the loop below can show that greying leaves
        // every text unchanged.
        QMap<QWidget *, QString> texts;
        for (const Control *control : controls) {
            if (auto *edit = f.widget<QLineEdit>(control))
                texts.insert(edit, edit->text());
        }
        auto *check = f.widget<QCheckBox>(controls.at(box));

        clickCheckBox(check);
        QVERIFY(!check->isChecked());
        const CheckBox *boxes[] = {f.panel.switches()->heating(), f.panel.switches()->hotWater(),
                                   f.panel.switches()->ventilation()};
        QVERIFY(!boxes[box]->isChecked());
        QCOMPARE(hotWater.size(), box == 1 ? 1 : 0);
        QCOMPARE(ventilation.size(), box == 2 ? 1 : 0);
        for (int k = 0; k < controls.size(); ++k) {
            QWidget *widget = f.view.widgetFor(controls[k]);
            // A field is enabled exactly when its index is missing from the row's greyed list.
            QCOMPARE(widget->isEnabled(), !greyed.contains(k));
            if (texts.contains(widget))
                QCOMPARE(qobject_cast<QLineEdit *>(widget)->text(), texts.value(widget));
        }
        // Greyed means drawn grey: the field's face is no longer white, and its text still shows.
        if (!greyed.isEmpty()) {
            QWidget *edit = f.view.widgetFor(controls.at(greyed.first()));
            // Samples one pixel 5 pixels left of the right edge, at mid-height. It must not be
            // white, yet lightness above 200 keeps it a light grey.
            const QImage face = edit->grab().toImage();
            QVERIFY(face.pixelColor(edit->width() - 5, edit->height() / 2) != QColor(Qt::white));
            QVERIFY(face.pixelColor(edit->width() - 5, edit->height() / 2).lightness() > 200);
        }

        clickCheckBox(check);
        QVERIFY(check->isChecked());
        for (const Control *control : controls)
            QVERIFY(f.view.widgetFor(control)->isEnabled());
        // Turning ventilation back on fires a second signal, and that signal carries true.
        if (box == 2) {
            QCOMPARE(ventilation.size(), 2);
            QCOMPARE(ventilation.last().at(0).toBool(), true);
        }
    }

    // The Tab key goes through the switches, then the left column of groups, then the right one.
    void tabOrder()
    {
        Fixture f;
        QList<QWidget *> expected;
        for (const Control *control : f.controls())
            expected.append(f.view.widgetFor(control));
        QCOMPARE(focusAfterTabs(expected.first(), expected.size() - 1), expected);
    }

    // The unit beside a field is the one its formula works in: the hourly hot-water norm is litres
    // per person and hour (its 10.5 would be 10 500 litres as cubic metres).
    void units_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("unit");
        QTest::newRow("hourly norm") << int(HotWaterGroup::HourlyNormField) << u"л/час"_s;
        QTest::newRow("daily norm") << int(HotWaterGroup::DailyNormField) << u"лит/сут"_s;
        QTest::newRow("people") << int(HotWaterGroup::PeopleCountField) << u"человек"_s;
    }

    void units()
    {
        QFETCH(int, field);
        QFETCH(QString, unit);
        Fixture f;
        const QLineEdit *edit = f.edit(f.panel.hotWater()->field(field));
        QVERIFY(edit);
        // The unit is the caption right of the field, on its line.
        QStringList besideIt;
        // A label counts if it starts right of the field and overlaps the field's line vertically.
        // No distance limit applies, so any label further right on the line is counted too.
        for (const QLabel *label : edit->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
            const QRect place = label->geometry();
            if (place.left() > edit->geometry().right() && place.top() < edit->geometry().bottom() &&
                place.bottom() > edit->geometry().top())
                besideIt.append(label->text());
        }
        QCOMPARE(besideIt, QStringList{unit});
    }

    // Every caption, list entry and field text can be read whole, and nothing covers anything,
    // whatever country and region is picked.
    void nothingClippedOrCovered()
    {
        Fixture f;
        // The layout puts each site list's bottom row on the top row of the next caption's line
        // box, above its letters; that one row is let pass.
        const QList<viewchecks::AcceptedOverlap> listOnCaption{
            {u"QComboBox \"Страна\""_s, u"label \"Область, край\""_s, 1},
            {u"QComboBox \"Область, край\""_s, u"label \"Населенный пункт\""_s, 1}};
        QStringList problems =
            viewchecks::clippedTexts(&f.view) + viewchecks::overlappingWidgets(&f.view, listOnCaption);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        // One row more is not let pass.
        QWidget *country = f.view.widgetFor(f.panel.site()->countryList());
        // Moving the country list down one pixel must add exactly one reported overlap. It is then
        // moved back, so later checks see the layout as built.
        country->move(country->pos() + QPoint(0, 1));
        QCOMPARE(viewchecks::overlappingWidgets(&f.view, listOnCaption).size(), 1);
        country->move(country->pos() - QPoint(0, 1));

        SelectionList *countries = f.panel.site()->countryList();
        SelectionList *regions = f.panel.site()->regionList();
        // Every country and region pair is picked in turn, and the region and settlement lists are
        // checked for clipped text after each pick.
        for (int country = 0; country < countries->count(); ++country) {
            countries->pick(country);
            for (int region = 0; region < regions->count(); ++region) {
                regions->pick(region);
                problems += viewchecks::clippedText(f.combo(regions));
                problems += viewchecks::clippedText(f.combo(f.panel.site()->settlementList()));
            }
        }
        // A clipped entry can be reported for several picks; removing duplicates lists it once.
        problems.removeDuplicates();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // The tab as it looks in the window.
    void inTheWindow()
    {
        InitialDataPanel panel;
        MainWindow window;
        auto *view = new InitialDataView(&panel);
        window.setTabView(InitialDataTab, view);
        // Here the panel is initialised after its view is already in the window, the opposite
        // order to Fixture.
        panel.initialise();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.tabBar()->setCurrentIndex(InitialDataTab);
        QCOMPARE(window.currentView(), view);
        QCOMPARE(view->size(), QSize(800, 495));

        const QPixmap screenshot = window.grab();
        viewchecks::saveScreenshot(screenshot, QStringLiteral("tab1-initial-data.png"));
        const QImage picture = screenshot.toImage();
        const QPoint viewOrigin = view->mapTo(&window, QPoint(0, 0));
        QCOMPARE(viewOrigin, QPoint(7, 85));
        // x = 790 lies right of every group (the groups end at x = 740), so this pixel is bare
        // page.
        QCOMPARE(picture.pixelColor(viewOrigin + QPoint(790, 300)), QColor(Qt::white));
        // Inside a group box the page stays white.
        QCOMPARE(picture.pixelColor(viewOrigin + QPoint(730, 470)), QColor(Qt::white));
        QWidget *country = view->widgetFor(panel.site()->countryList());
        // The point (250, 10) lies inside the country list, within its 330-pixel width.
        const QColor listColour = picture.pixelColor(country->mapTo(&window, QPoint(250, 10)));
        QVERIFY2(viewchecks::looksLightBlue(listColour), qPrintable(listColour.name()));

        // The title is drawn in navy.
        const QRect title = view->title()->geometry().translated(viewOrigin);
        // Scans the title's rectangle and stops at the first pixel that is exactly navy.
        bool navySeen = false;
        for (int x = title.left(); x <= title.right() && !navySeen; ++x) {
            for (int y = title.top(); y <= title.bottom() && !navySeen; ++y)
                navySeen = picture.pixelColor(x, y) == AppInfo::navy;
        }
        QVERIFY(navySeen);
    }
};

QTEST_MAIN(TestInitialDataView)
#include "tst_initialdataview.moc"
