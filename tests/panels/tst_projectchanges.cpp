#include "panels/calculationpanel.h"
#include "panels/constructionsitegroup.h"
#include "panels/gasequipmentpanel.h"
#include "panels/hotwatergroup.h"
#include "panels/initialdatapanel.h"
#include "panels/project.h"
#include "panels/projectchanges.h"
#include "panels/requisitespanel.h"
#include "panels/roomlistpanel.h"
#include "panels/switchgroup.h"

#include <QSignalBlocker>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

using Action = std::function<void(Project &)>;

// A project as the window holds it after start, watched from then on.
struct Watched
{
    Project project;
    ProjectChanges changes{&project};
    QSignalSpy spy{&changes, &ProjectChanges::changed};

    Watched()
    {
        ProjectChanges::Quiet quiet(&changes);
        project.initialise();
    }
};

} // namespace

Q_DECLARE_METATYPE(Action)

class TestProjectChanges : public QObject
{
    Q_OBJECT
private slots:
    // Starting the program is not the user's change.
    void startIsQuiet()
    {
        Watched watched;
        QCOMPARE(watched.spy.count(), 0);
    }

    // Every kind of thing the project file keeps marks the project as changed.
    void userChangesAreNoticed_data()
    {
        QTest::addColumn<Action>("action");
        QTest::newRow("requisite typed")
            << Action([](Project &p) { p.requisites()->customerName()->setText(u"ООО «Тепло»"_s); });
        QTest::newRow("requisite emptied")
            << Action([](Project &p) { p.requisites()->fuel()->setText(QString()); });
        QTest::newRow("ministry picked") << Action([](Project &p) { p.requisites()->ministry()->pick(2); });
        QTest::newRow("country picked")
            << Action([](Project &p) { p.initialData()->site()->countryList()->pick(1); });
        QTest::newRow("settlement picked")
            << Action([](Project &p) { p.initialData()->site()->settlementList()->pick(1); });
        QTest::newRow("initial datum typed")
            << Action([](Project &p) { p.initialData()->hotWater()->peopleCount()->setText(u"250"_s); });
        QTest::newRow("switch clicked")
            << Action([](Project &p) { p.initialData()->switches()->ventilation()->click(); });
        QTest::newRow("room added") << Action([](Project &p) { p.rooms()->addRoom(); });
        QTest::newRow("boiler added") << Action([](Project &p) { p.gasEquipment()->addBoiler(); });
    }
    void userChangesAreNoticed()
    {
        QFETCH(Action, action);
        Watched watched;
        action(watched.project);
        QVERIFY(watched.spy.count() > 0);
    }

    // Removing rows counts as much as adding them.
    void rowsRemovedAreNoticed()
    {
        Watched watched;
        RoomListPanel *rooms = watched.project.rooms();
        GasEquipmentPanel *boilers = watched.project.gasEquipment();
        {
            ProjectChanges::Quiet quiet(&watched.changes);
            rooms->addRoom();
            boilers->addBoiler();
        }
        QCOMPARE(watched.spy.count(), 0);
        rooms->table()->select(0);
        rooms->removeRoom();
        QCOMPARE(watched.spy.count(), 1);
        QCOMPARE(rooms->roomCount(), 0);
        boilers->table()->select(0);
        boilers->removeBoiler();
        QCOMPARE(watched.spy.count(), 2);
    }

    // Typing a value and then the old one back are two changes: the file on disk no longer says
    // what the user last saw saved, as far as the user can know.
    void typingBackStillCounts()
    {
        Watched watched;
        NumericField *days = watched.project.initialData()->hotWater()->summerDays();
        const QString before = days->text();
        days->setText(u"100"_s);
        days->setText(before);
        QCOMPARE(watched.spy.count(), 2);
    }

    // What leaves the project as it was, or touches only what the file does not keep, is no change.
    void nonChangesAreIgnored_data()
    {
        QTest::addColumn<Action>("action");
        QTest::newRow("same text again") << Action([](Project &p) {
            TextField *city = p.requisites()->city();
            city->setText(city->text());
        });
        QTest::newRow("refused keystroke")
            << Action([](Project &p) { p.initialData()->hotWater()->peopleCount()->setText(u"12x"_s); });
        QTest::newRow("same ministry again") << Action([](Project &p) {
            SelectionList *ministry = p.requisites()->ministry();
            ministry->pick(ministry->currentIndex());
        });
        QTest::newRow("room entry typed")
            << Action([](Project &p) { p.rooms()->nameField()->setText(u"Склад"_s); });
        QTest::newRow("boiler entry picked")
            << Action([](Project &p) { p.gasEquipment()->typeList()->pick(1); });
        QTest::newRow("tabs and calculation") << Action([](Project &p) {
            p.selectTab(CalculationTab);
            p.calculation()->calculate();
            p.selectTab(RequisitesTab);
        });
        QTest::newRow("remove without a selection") << Action([](Project &p) { p.rooms()->removeRoom(); });
    }
    void nonChangesAreIgnored()
    {
        QFETCH(Action, action);
        Watched watched;
        action(watched.project);
        QTest::qWait(50); // a room pass or calculation paced by a timer has had its time
        QCOMPARE(watched.spy.count(), 0);
    }

    // A room pass marks the rooms that fail and unmarks them once they compute: the file holds no
    // marks, so neither is a change (a file opened with a failing room is not modified by looking).
    void roomMarksAreNoChange()
    {
        Watched watched;
        RoomListPanel *rooms = watched.project.rooms();
        {
            ProjectChanges::Quiet quiet(&watched.changes);
            rooms->appendRoom({u"А"_s, u"100"_s, u"-80"_s, u"0.5"_s});
            rooms->appendRoom({u"Б"_s, u"100"_s, u"18"_s, u"0.5"_s});
        }
        watched.project.selectTab(CalculationTab);
        QVERIFY(rooms->table()->hasMarks());
        QCOMPARE(watched.spy.count(), 0);
        // Mending the room is a change; the marks that go with the next pass are not another.
        QVERIFY(rooms->table()->setCell(0, RoomListPanel::TemperatureColumn, u"16"_s));
        QCOMPARE(watched.spy.count(), 1);
        watched.project.selectTab(RequisitesTab);
        QVERIFY(!rooms->table()->hasMarks());
        QCOMPARE(watched.spy.count(), 1);
    }

    // What the program does inside a quiet scope is taken in silently, and the user's changes after
    // it are measured against what the scope left: a text put back to a state from before the end
    // of the scope is a change.
    void quietScopes()
    {
        Watched watched;
        TextField *customer = watched.project.requisites()->customerName();
        const QString original = customer->text();
        {
            ProjectChanges::Quiet outer(&watched.changes);
            {
                ProjectChanges::Quiet inner(&watched.changes);
                customer->setText(u"Загружено"_s);
            }
            QVERIFY(watched.changes.isQuiet());
            watched.project.rooms()->addRoom();
            // Also what the program changes behind blocked signals.
            const QSignalBlocker blocked(customer);
            customer->setText(u"Загружено без сигналов"_s);
        }
        QVERIFY(!watched.changes.isQuiet());
        QCOMPARE(watched.spy.count(), 0);
        // The last text the signals told of, but not what the field holds.
        customer->setText(u"Загружено"_s);
        QCOMPARE(watched.spy.count(), 1);
        customer->setText(original);
        QCOMPARE(watched.spy.count(), 2);
    }
};

QTEST_GUILESS_MAIN(TestProjectChanges)
#include "tst_projectchanges.moc"
