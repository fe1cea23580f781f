/*
 * Checks the requisites tab against a RequisitesPanel: the test slots make a panel, wrap it in a
 * RequisitesView and reach each field's widget through widgetFor, passing panel.ministry() for the
 * ministry wire and panel.textField(wire) for the others. Layout is checked against fixed pixel
 * numbers, and binding is checked both ways, by typing keys into a widget and reading the panel,
 * then setting the panel's field and reading the widget. The last slot puts the view into a
 * MainWindow tab and samples pixels of a screenshot.
 */
#include "app/appinfo.h"
#include "app/mainwindow.h"
#include "app/requisitesview.h"
#include "app/startup.h"
#include "panels/fields.h"
#include "panels/requisitespanel.h"
#include "useractions.h"
#include "viewchecks.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

// The requisites tab as the user sees and works it: captions, fields and the ministry list at their
// places, each field bound both ways to the wire it stands for.
class TestRequisitesView : public QObject
{
    Q_OBJECT
private slots:
    // Every later geometry and word-wrap check rests on font metrics, so the application font is
    // set once, before any view is made.
    void initTestCase() { QApplication::setFont(applicationFont()); }

    void startUp()
    {
        RequisitesPanel panel;
        RequisitesView view(&panel);
        // The view opens at a fixed 800 by 495 and fills its own background white.
        QCOMPARE(view.size(), QSize(800, 495));
        QVERIFY(view.autoFillBackground());
        QCOMPARE(view.palette().color(QPalette::Window), QColor(Qt::white));

        // The fields stand in one column at the classic place, top to bottom in the order of the
        // wires, the first seven one line apart as they always were.
        int previousBottom = 0;
        // Wires are walked in their numeric order, which is also the expected top-to-bottom order
        // of the fields.
        for (int wire = 0; wire < RequisitesPanel::FieldCount; ++wire) {
            const QString caption = RequisitesPanel::caption(wire);
            QWidget *widget = wire == RequisitesPanel::MinistryField ? view.widgetFor(panel.ministry())
                                                                    : view.widgetFor(panel.textField(wire));
            QVERIFY2(widget, qPrintable(caption));
            QCOMPARE(widget->accessibleName(), caption);
            const QRect place = widget->geometry();
            QCOMPARE(place.left(), 240);
            // The object's name starts long: its field reaches further right.
            QCOMPARE(place.width(), wire == RequisitesPanel::ObjectNameField ? 405 : 245);
            QCOMPARE(place.height(), wire == RequisitesPanel::MinistryField ? 21 : 20);
            // QRect::bottom is top plus height minus one, so field 0 spans 25 to 44 and field 1,
            // at 50, clears the check below against 44 plus 5.
            if (wire < RequisitesPanel::MinistryField)
                QCOMPARE(place.top(), 25 + 25 * wire);
            // previousBottom starts at 0, so the first field must sit at 5 or lower.
            QVERIFY(place.top() >= previousBottom + 5);
            previousBottom = place.bottom();
            // Only the ministry wire is a combo box, so the else branch casts without a null
            // check.
            if (auto *edit = qobject_cast<QLineEdit *>(widget))
                QCOMPARE(edit->text(), panel.text(wire));
            else
                QCOMPARE(qobject_cast<QComboBox *>(widget)->currentText(), panel.text(wire));

            // Each field has its caption beside it, on its left.
            const QLabel *label = viewchecks::findLabel(&view, caption);
            QVERIFY2(label, qPrintable(caption));
            QCOMPARE(label->buddy(), widget);
            // The caption must lie between x 5 and 239, wholly left of the field column at 240.
            QVERIFY(label->geometry().right() < 240);
            QVERIFY(label->geometry().left() >= 5);
            // Level with its field: the field's middle within the caption's lines.
            QVERIFY(label->geometry().top() <= place.center().y() && label->geometry().bottom() >= place.center().y());
        }
        // The contractor's name comes prefilled in a new panel.
        QCOMPARE(panel.text(RequisitesPanel::ContractorNameField),
                 QStringLiteral("ООО \"Проектный Институт\""));

        auto *ministry = qobject_cast<QComboBox *>(view.widgetFor(panel.ministry()));
        // The ministry list holds 14 fixed entries, starts on Образование and accepts no typed
        // text.
        QCOMPARE(ministry->count(), 14);
        QCOMPARE(ministry->currentText(), QStringLiteral("Образование"));
        QVERIFY(!ministry->isEditable());
        QCOMPARE(ministry->palette().color(QPalette::Active, QPalette::Button), AppInfo::selectionListBlue);
    }

    // Typing reaches the wire at once, as typed; the program's changes show in the field.
    void typingChangesTheText_data()
    {
        QTest::addColumn<int>("wire");
        QTest::addColumn<QString>("typed");
        // These rows check that the text is stored exactly as typed: emptied, not a number, or
        // with its spaces kept.
        QTest::newRow("customer") << int(RequisitesPanel::CustomerNameField)
                                  << QStringLiteral("ООО \"Тепло\"");
        QTest::newRow("city, emptied") << int(RequisitesPanel::CityField) << QString();
        QTest::newRow("year, not a number")
            << int(RequisitesPanel::ConsumptionStartYearField) << QStringLiteral("около 1970, 0,5");
        QTest::newRow("last wire") << int(RequisitesPanel::DesignCapacityYearField)
                                   << QStringLiteral(" 1971 ");
    }

    void typingChangesTheText()
    {
        QFETCH(int, wire);
        QFETCH(QString, typed);
        RequisitesPanel panel;
        RequisitesView view(&panel);
        view.show();
        auto *edit = qobject_cast<QLineEdit *>(view.widgetFor(panel.textField(wire)));
        QVERIFY(edit);
        edit->setFocus();
        // Select all and Delete clear the prefilled text first, so the field ends holding only the
        // typed string.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        typeText(edit, typed);
        QCOMPARE(edit->text(), typed);
        // Both the list from texts() and the single text(wire) must already hold the new value,
        // with no focus change needed.
        QCOMPARE(panel.texts().at(wire), typed);
        QCOMPARE(panel.text(wire), typed);

        // The reverse direction: a change made through the panel's field shows in the line edit.
        panel.textField(wire)->setText(QStringLiteral("ул. Садовая, 15"));
        QCOMPARE(edit->text(), QStringLiteral("ул. Садовая, 15"));
    }

    void pickingAMinistry()
    {
        RequisitesPanel panel;
        RequisitesView view(&panel);
        view.show();
        auto *ministry = qobject_cast<QComboBox *>(view.widgetFor(panel.ministry()));
        ministry->setFocus();
        // End jumps to the last entry and Up to the one before it, and the panel follows each
        // keyboard move.
        QTest::keyClick(ministry, Qt::Key_End);
        QCOMPARE(panel.texts().at(RequisitesPanel::MinistryField), QStringLiteral("Прочие"));
        QTest::keyClick(ministry, Qt::Key_Up);
        QCOMPARE(panel.text(RequisitesPanel::MinistryField), QStringLiteral("Жилые"));
        QCOMPARE(ministry->currentText(), QStringLiteral("Жилые"));
    }

    // The Tab key walks down the fields in the order of the tab.
    void tabOrder()
    {
        RequisitesPanel panel;
        RequisitesView view(&panel);
        view.show();
        QList<QWidget *> expected;
        for (int wire = 0; wire < RequisitesPanel::FieldCount; ++wire)
            expected.append(wire == RequisitesPanel::MinistryField ? view.widgetFor(panel.ministry())
                                                                  : view.widgetFor(panel.textField(wire)));
        // Tab is pressed one time fewer than there are fields, starting on the first; the focus
        // must pass through the fields in wire order.
        QCOMPARE(focusAfterTabs(expected.first(), expected.size() - 1), expected);
    }

    void nothingClippedOrCovered()
    {
        RequisitesPanel panel;
        RequisitesView view(&panel);
        view.show();
        // Both checks' findings are joined so that one failure message lists every problem.
        const QStringList problems = viewchecks::clippedTexts(&view) + viewchecks::overlappingWidgets(&view);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));

        // The long captions break into lines within their column.
        for (int wire : {int(RequisitesPanel::ReadinessField), int(RequisitesPanel::BasisDocumentField),
                         int(RequisitesPanel::DesignCapacityYearField)}) {
            const QLabel *label = viewchecks::findLabel(&view, RequisitesPanel::caption(wire));
            QVERIFY(label);
            QVERIFY(label->wordWrap());
            // The minus one allows for rounding in the label's computed height.
            QVERIFY2(label->height() >= 2 * label->fontMetrics().lineSpacing() - 1, qPrintable(label->text()));
            QVERIFY(label->width() <= 225);
        }
    }

    // The tab as it looks in the window.
    void inTheWindow()
    {
        RequisitesPanel panel;
        MainWindow window;
        auto *view = new RequisitesView(&panel);
        // The view is handed to the window as the requisites tab, which must become the current
        // view.
        window.setTabView(RequisitesTab, view);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.currentView(), view);
        QCOMPARE(view->size(), QSize(800, 495));

        const QPixmap screenshot = window.grab();
        viewchecks::saveScreenshot(screenshot, QStringLiteral("tab0-requisites.png"));
        const QImage picture = screenshot.toImage();

        const QPoint viewOrigin = view->mapTo(&window, QPoint(0, 0));
        // The view's fixed place inside the window; the pixel samples below are offsets from it.
        QCOMPARE(viewOrigin, QPoint(7, 85));
        // White page and fields; the ministry list light blue.
        QCOMPARE(picture.pixelColor(viewOrigin + QPoint(600, 300)), QColor(Qt::white));
        QWidget *ministry = view->widgetFor(panel.ministry());
        const QColor listColour =
            picture.pixelColor(viewOrigin + ministry->geometry().topLeft() + QPoint(200, 10));
        QVERIFY2(viewchecks::looksLightBlue(listColour), qPrintable(listColour.name()));
        // The same offset inside the city field must read plain white, unlike the list.
        QCOMPARE(picture.pixelColor(viewOrigin + view->widgetFor(panel.city())->geometry().topLeft() +
                                    QPoint(200, 10)),
                 QColor(Qt::white));
    }
};

// QTEST_MAIN creates the QApplication that initTestCase and the widgets need.
QTEST_MAIN(TestRequisitesView)
#include "tst_requisitesview.moc"
