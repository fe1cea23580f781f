#include "app/gasequipmentview.h"
#include "app/initialdataview.h"
#include "app/requisitesview.h"
#include "app/roomlistview.h"
#include "panels/project.h"
#include "panels/projectfields.h"
#include "viewfixture.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QTableView>
#include <QTest>

#include <memory>

// Every field of the project file stands on its tab under the caption, with the unit and in the
// column of the field tables; a view that words a field its own way fails here.
class TestFieldCaptions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        useProgramLook();
        m_project = std::make_unique<Project>();
        m_requisites = std::make_unique<RequisitesView>(m_project->requisites());
        m_initialData = std::make_unique<InitialDataView>(m_project->initialData());
        m_rooms = std::make_unique<RoomListView>(m_project->rooms());
        m_boilers = std::make_unique<GasEquipmentView>(m_project->gasEquipment());
    }

    void cleanupTestCase()
    {
        // The views go before the panels they are bound to.
        m_boilers.reset();
        m_rooms.reset();
        m_initialData.reset();
        m_requisites.reset();
        m_project.reset();
    }

    void fieldOnItsTab_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("field");
        for (const ProjectFields::Section &section : ProjectFields::sections()) {
            for (std::size_t k = 0; k < section.fields.size(); ++k)
                QTest::addRow("%s.%s", section.key, section.fields[k].key) << int(section.id) << int(k);
        }
    }

    void fieldOnItsTab()
    {
        QFETCH(int, section);
        QFETCH(int, field);
        const auto id = ProjectFields::SectionId(section);
        const ProjectFields::Field &entry = ProjectFields::field(id, field);
        QWidget *widget = widgetFor(id, entry.control(*m_project));
        QVERIFY(widget);

        // The caption: a check box's own text, the group box around a room's field, elsewhere the
        // label that gives the field its keyboard shortcut.
        QString caption;
        if (id == ProjectFields::Switches) {
            caption = qobject_cast<QCheckBox *>(widget)->text();
        } else if (id == ProjectFields::Rooms) {
            const auto *group = qobject_cast<QGroupBox *>(widget->parentWidget());
            QVERIFY(group);
            caption = group->title();
        } else {
            QStringList captions;
            for (const QLabel *label :
                 widget->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
                if (label->buddy() == widget)
                    captions.append(label->text());
            }
            QCOMPARE(captions.size(), 1);
            caption = captions.first();
        }
        QCOMPARE(caption, entry.captionText());

        // The unit: the label right after the field, on its line.
        QStringList units;
        const QRect place = widget->geometry();
        for (const QLabel *label :
             widget->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
            const QRect unit = label->geometry();
            if (unit.left() > place.right() && unit.left() <= place.right() + 12 &&
                unit.top() < place.bottom() && unit.bottom() > place.top())
                units.append(label->text());
        }
        const QString shownUnit = entry.shownUnit();
        QCOMPARE(units, shownUnit.isEmpty() ? QStringList() : QStringList{shownUnit});

        // Assistive technology names the field as the tab does.
        if (id != ProjectFields::Switches)
            QVERIFY2(widget->accessibleName().startsWith(entry.name()), qPrintable(widget->accessibleName()));

        // A row's cell of the field's column, under the field's heading.
        if (ProjectFields::section(id).isList) {
            const QTableView *table = id == ProjectFields::Rooms ? m_rooms->table() : m_boilers->table();
            QCOMPARE(table->model()->headerData(field, Qt::Horizontal).toString(), entry.columnHeading());
        }
    }

private:
    QWidget *widgetFor(ProjectFields::SectionId id, const Control *control) const
    {
        switch (id) {
        case ProjectFields::Requisites:
            return m_requisites->widgetFor(control);
        case ProjectFields::Rooms:
            return m_rooms->widgetFor(control);
        case ProjectFields::Boilers:
            return m_boilers->widgetFor(control);
        default:
            return m_initialData->widgetFor(control);
        }
    }

    std::unique_ptr<Project> m_project;
    std::unique_ptr<RequisitesView> m_requisites;
    std::unique_ptr<InitialDataView> m_initialData;
    std::unique_ptr<RoomListView> m_rooms;
    std::unique_ptr<GasEquipmentView> m_boilers;
};

QTEST_MAIN(TestFieldCaptions)
#include "tst_fieldcaptions.moc"
