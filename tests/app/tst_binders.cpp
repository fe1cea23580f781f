#include "app/appinfo.h"
#include "app/binders.h"
#include "app/errorbox.h"
#include "app/shorttext.h"
#include "modalbox.h"
#include "panels/fields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// Widgets bound to field models: what the user does reaches the model as the batch tool would do
// it, what the program does shows at once, and neither echoes back.
class TestBinders : public QObject
{
    Q_OBJECT
private slots:
    void textField()
    {
        TextField field(QStringLiteral("ООО \"Veltrana\""));
        QLineEdit edit;
        bindTextField(&field, &edit);
        QCOMPARE(edit.text(), field.text());

        QSignalSpy changes(&field, &TextField::textChanged);
        edit.selectAll();
        QTest::keyClicks(&edit, QStringLiteral("1,5 m"));
        QCOMPARE(field.text(), QStringLiteral("1,5 m"));
        edit.insert(QStringLiteral("²"));
        QCOMPARE(field.text(), QStringLiteral("1,5 m²"));
        QCOMPARE(changes.count(), 6); // one per change, none echoed
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QCOMPARE(edit.cursorPosition(), 5);

        edit.selectAll();
        QTest::keyClick(&edit, Qt::Key_Delete);
        QCOMPARE(field.text(), QString()); // an empty text is a text like any other
        QCOMPARE(edit.text(), QString());

        field.setText(QStringLiteral("ул. Садовая, 15"));
        QCOMPARE(edit.text(), QStringLiteral("ул. Садовая, 15"));

        field.setEnabled(false);
        QVERIFY(!edit.isEnabled());
        QCOMPARE(edit.text(), QStringLiteral("ул. Садовая, 15"));
        field.setEnabled(true);
        QVERIFY(edit.isEnabled());
    }

    void selectionList()
    {
        SelectionList list(
            {QStringLiteral("Образование"), QStringLiteral("Здравохранение"), QStringLiteral("Прочие")});
        QComboBox combo;
        bindSelectionList(&list, &combo);
        QSignalSpy picked(&list, &SelectionList::picked);

        QVERIFY(!combo.isEditable());
        QCOMPARE(combo.count(), 3);
        QCOMPARE(combo.itemText(1), QStringLiteral("Здравохранение"));
        QCOMPARE(combo.currentIndex(), 0);
        QCOMPARE(combo.palette().color(QPalette::Active, QPalette::Button), AppInfo::selectionListBlue);
        QCOMPARE(combo.palette().color(QPalette::Active, QPalette::Base), AppInfo::selectionListBlue);
        QVERIFY(combo.palette().color(QPalette::Disabled, QPalette::Button) != AppInfo::selectionListBlue);

        // The user's pick, by keyboard.
        combo.setFocus();
        QTest::keyClick(&combo, Qt::Key_Down);
        QCOMPARE(list.currentIndex(), 1);
        QCOMPARE(picked.count(), 1);
        QCOMPARE(picked.at(0).at(0).toInt(), 1);

        // The program's selection and refill are silent.
        list.setCurrentIndex(2);
        QCOMPARE(combo.currentIndex(), 2);
        list.setItems({QStringLiteral("Ростов-на-Дону"), QStringLiteral("Таганрог")});
        QCOMPARE(combo.count(), 2);
        QCOMPARE(combo.itemText(1), QStringLiteral("Таганрог"));
        QCOMPARE(combo.currentIndex(), 0);
        list.setItems({});
        QCOMPARE(combo.count(), 0);
        QCOMPARE(combo.currentIndex(), -1);
        QCOMPARE(picked.count(), 1);

        list.setEnabled(false);
        QVERIFY(!combo.isEnabled());
    }

    void checkBox()
    {
        CheckBox box(QStringLiteral("Отопление"), true);
        QCheckBox check;
        bindCheckBox(&box, &check);
        QSignalSpy clicked(&box, &CheckBox::clicked);
        QCOMPARE(check.text(), QStringLiteral("Отопление"));
        QVERIFY(check.isChecked());

        QTest::mouseClick(&check, Qt::LeftButton, {}, QPoint(5, check.height() / 2));
        QVERIFY(!box.isChecked());
        QVERIFY(!check.isChecked());
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).toBool(), false);

        check.setFocus();
        QTest::keyClick(&check, Qt::Key_Space);
        QVERIFY(box.isChecked());
        QCOMPARE(clicked.count(), 2);

        box.setChecked(false);
        QVERIFY(!check.isChecked());
        QCOMPARE(clicked.count(), 2); // the program's change is no click

        box.setEnabled(false);
        QVERIFY(!check.isEnabled());
    }

    // Each binding ends with its widget: the model carries on alone.
    void widgetGoesFirst()
    {
        TextField field;
        auto *edit = new QLineEdit;
        bindTextField(&field, edit);
        delete edit;
        field.setText(QStringLiteral("x"));
        field.setEnabled(false);
        QCOMPARE(field.text(), QStringLiteral("x"));
    }

    // The failures of one action as the user sees them: one box, the count, a line for each, a
    // list that scrolls instead of growing when it is long.
    void errorBox_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("one") << 1;
        QTest::newRow("many") << 60;
    }
    void errorBox()
    {
        QFETCH(int, count);
        QWidget owner;
        owner.show();
        ErrorBox errors(&owner);
        QList<CalculationError> failures;
        // The first has a line break in its message, as a formula's own message has.
        for (int i = 0; i < count; ++i)
            failures.append(i == 0 ? CalculationError{-1, QString(),
                                                      Failure::ofFormula(FailureCode::FormulaCalculation, 7)}
                                   : CalculationError{i, QStringLiteral("Склад %1").arg(i + 1),
                                                      Failure::roomTemperature(FailureCode::AtOutdoor, -30.0,
                                                                               Quantity::HeatingDesignTemperature,
                                                                               -30.0)});
        QSize listSize;
        bool scrolls = false;
        const QList<SeenBox> boxes = boxesShownBy([&] {
            QTimer::singleShot(0, [&] {
                auto *list = QApplication::activeModalWidget()->findChild<QPlainTextEdit *>();
                listSize = list->size();
                scrolls = list->verticalScrollBar()->maximum() > 0;
            });
            errors.showFailures(failures);
        });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].title, QStringLiteral("Ошибка расчета"));
        QCOMPARE(boxes[0].text, QStringLiteral("Ошибок расчета: %1").arg(count));
        QCOMPARE(boxes[0].lines.size(), count);
        QCOMPARE(boxes[0].lines.first(),
                 QStringLiteral("Ошибка вычисления в элементе MathParser Обнаружена в позиции 7"));
        if (count > 1)
            QCOMPARE(boxes[0].lines.at(1),
                     QStringLiteral("Помещение 2 «Склад 2»: деление на ноль: температура в помещении равна "
                                    "расчетной наружной для отопления (-30 °C); помещение не рассчитано и в "
                                    "итоги не вошло"));
        QVERIFY(boxes[0].modal);
        QCOMPARE(boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(boxes[0].owner, &owner);
        QCOMPARE(scrolls, count > 12);
        QVERIFY(listSize.height() < 400);

        // Nothing to show: no box.
        QVERIFY(boxesShownBy([&] { errors.showFailures({}); }).isEmpty());
    }

    // A room named with thousands of characters is named in the box by its beginning and «…»: the
    // reason after the name stays in sight, on the first lines of the list.
    void errorBoxCutsLongNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        const QString letters = QStringLiteral("Склад готовой продукции ").repeated(500);
        QTest::newRow("10 000 characters") << letters.left(10000) << letters.left(200) + u'…';
        QTest::newRow("one too many") << letters.left(201) << letters.left(200) + u'…';
        QTest::newRow("just short enough") << letters.left(200) << letters.left(200);
        QTest::newRow("short") << QStringLiteral("Гараж") << QStringLiteral("Гараж");
        // A letter beyond the basic plane at the cut goes whole or not at all.
        const QString astral = QString(199, u'я') + QStringLiteral("𝔄") + QString(500, u'я');
        QTest::newRow("a surrogate pair at the cut") << astral << QString(199, u'я') + u'…';
    }
    void errorBoxCutsLongNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QWidget owner;
        owner.show();
        ErrorBox errors(&owner);
        const Failure why = Failure::roomTemperature(FailureCode::AtOutdoor, -30.0,
                                                     Quantity::HeatingDesignTemperature, -30.0);
        const QString reason = CalculationError{0, QStringLiteral("x"), why}.message();
        const QList<SeenBox> boxes = boxesShownBy([&] { errors.showFailures({{0, name, why}, {1, name, why}}); });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].lines.size(), 2);
        for (int room = 0; room < 2; ++room)
            QCOMPARE(boxes[0].lines.at(room), QStringLiteral("Помещение %1 «%2»: %3").arg(room + 1).arg(shown, reason));
    }

    // Paths in the file boxes: a long one keeps its beginning and its whole end, the file's name.
    void longPathsKeepTheFileName()
    {
        const QString folder = QStringLiteral("/home/инженер/") + QStringLiteral("папка/").repeated(200);
        const QString path = folder + QStringLiteral("Котельная №2.heatfuel");
        const QString cut = ShortText::cutPath(path);
        QVERIFY(cut.size() <= 2 * ShortText::nameLength + 1);
        QVERIFY(cut.startsWith(QStringLiteral("/home/инженер/")));
        QVERIFY(cut.endsWith(QStringLiteral("/Котельная №2.heatfuel")));
        QCOMPARE(cut.count(u'…'), 1);
        const QString shortPath = QStringLiteral("/home/инженер/Котельная.heatfuel");
        QCOMPARE(ShortText::cutPath(shortPath), shortPath);
    }
};

QTEST_MAIN(TestBinders)
#include "tst_binders.moc"
