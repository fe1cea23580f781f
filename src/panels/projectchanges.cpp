#include "projectchanges.h"

#include "fields.h"
#include "gasequipmentpanel.h"
#include "initialdatapanel.h"
#include "project.h"
#include "requisitespanel.h"
#include "roomlistpanel.h"
#include "texttable.h"

ProjectChanges::ProjectChanges(Project *project, QObject *parent) : QObject(parent)
{
    // Every control of these two tabs is part of the project, so new fields are watched without
    // being listed here.
    watchPanel(project->requisites());
    watchPanel(project->initialData());
    for (TextTable *table : {project->rooms()->table(), project->gasEquipment()->table()}) {
        connect(table, &QAbstractItemModel::rowsInserted, this, &ProjectChanges::note);
        connect(table, &QAbstractItemModel::rowsRemoved, this, &ProjectChanges::note);
        // A cell edited in place is a change as well; a row marked by a room pass is not.
        connect(table, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &, const QModelIndex &, const QList<int> &roles) {
                    if (roles.isEmpty() || roles.contains(Qt::DisplayRole) || roles.contains(Qt::EditRole))
                        note();
                });
    }
}

void ProjectChanges::watchPanel(QObject *panel)
{
    for (TextField *field : panel->findChildren<TextField *>()) {
        m_texts.insert(field, field->text());
        connect(field, &TextField::textChanged, this, [this, field](const QString &text) {
            QString &seen = m_texts[field];
            if (text == seen)
                return; // a refused keystroke puts the old text back
            seen = text;
            note();
        });
    }
    for (SelectionList *list : panel->findChildren<SelectionList *>()) {
        m_indexes.insert(list, list->currentIndex());
        // Refilling a list (another country's regions) is a change even where the index stays.
        connect(list, &SelectionList::itemsChanged, this, [this, list] {
            m_indexes[list] = list->currentIndex();
            note();
        });
        connect(list, &SelectionList::currentIndexChanged, this, [this, list](int index) {
            int &seen = m_indexes[list];
            if (index == seen)
                return;
            seen = index;
            note();
        });
    }
    for (CheckBox *box : panel->findChildren<CheckBox *>())
        connect(box, &CheckBox::checkedChanged, this, &ProjectChanges::note);
}

void ProjectChanges::look()
{
    for (auto text = m_texts.begin(); text != m_texts.end(); ++text)
        text.value() = text.key()->text();
    for (auto index = m_indexes.begin(); index != m_indexes.end(); ++index)
        index.value() = index.key()->currentIndex();
}

void ProjectChanges::note()
{
    if (m_quiet == 0)
        emit changed();
}

ProjectChanges::Quiet::Quiet(ProjectChanges *changes) : m_changes(changes)
{
    if (m_changes)
        ++m_changes->m_quiet;
}

ProjectChanges::Quiet::~Quiet()
{
    // The program may have changed fields with their signals blocked, so what they hold is looked
    // at again rather than trusted from the signals.
    if (m_changes && --m_changes->m_quiet == 0)
        m_changes->look();
}
