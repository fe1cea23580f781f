#include "projecthistory.h"

#include "panels/fields.h"
#include "panels/gasequipmentpanel.h"
#include "panels/initialdatapanel.h"
#include "panels/project.h"
#include "panels/projectchanges.h"
#include "panels/requisitespanel.h"
#include "panels/roomlistpanel.h"
#include "panels/texttable.h"

#include <QApplication>
#include <QWidget>
#include <QTimer>
#include <QUndoCommand>

#include <algorithm>
#include <optional>
#include <utility>

// One change of what the project holds, with what was there before and after it.
struct ProjectHistory::Change
{
    enum class Kind
    {
        Text,   // a field's text
        List,   // a selection list: its entries and the selected one
        Switch, // a check box
        Insert, // rows added at `row`
        Remove, // rows deleted from `row`
        Edit    // one row's cells
    };
    Kind kind = Kind::Text;
    QPointer<QObject> target;
    QString before;
    QString after;
    std::pair<QStringList, int> listBefore;
    std::pair<QStringList, int> listAfter;
    bool checked = false; // a switch's state after the change
    int row = -1;
    QList<QStringList> rows;
    QStringList cellsBefore;
    QStringList cellsAfter;
};

// The changes of one user action, undone last to first and redone first to last. The changes
// have happened when the step is pushed, so its first redo does nothing.
class ProjectHistory::Step : public QUndoCommand
{
public:
    Step(ProjectHistory *history, QList<Change> changes) : m_history(history), m_changes(std::move(changes)) {}

    void undo() override { m_history->replay(m_changes, false); }
    void redo() override
    {
        if (std::exchange(m_done, false))
            return;
        m_history->replay(m_changes, true);
    }

    QList<Change> &changes() { return m_changes; }

private:
    ProjectHistory *m_history;
    QList<Change> m_changes;
    bool m_done = true;
};

namespace {

// A watched value that now differs from what was last seen of it: the change from the one to the
// other (its `before` and `after` members are the value's), and the new value is what is seen
// from now on. None when nothing changed.
template <class Change, class T>
std::optional<Change> valueChange(typename Change::Kind kind, QObject *target, T &seen, const T &now,
                                  T Change::*before, T Change::*after)
{
    if (now == seen)
        return std::nullopt;
    Change change;
    change.kind = kind;
    change.target = target;
    change.*before = std::exchange(seen, now);
    change.*after = now;
    return change;
}

} // namespace

ProjectHistory::ProjectHistory(Project *project, ProjectChanges *changes, QObject *parent)
    : QObject(parent), m_project(project), m_pending(new QList<Change>)
{
    watch(project->requisites());
    watch(project->initialData());
    watchTable(project->rooms()->table());
    watchTable(project->gasEquipment()->table());
    // What the program does inside a quiet scope (start, opening, New) is no step.
    m_quiet = changes;
    connect(qApp, &QApplication::focusChanged, this, &ProjectHistory::closeStep);
}

ProjectHistory::~ProjectHistory()
{
    delete m_pending;
}

void ProjectHistory::watch(QObject *panel)
{
    for (TextField *field : panel->findChildren<TextField *>()) {
        m_texts.insert(field, field->text());
        connect(field, &TextField::textChanged, this, [this, field](const QString &text) {
            if (auto change = valueChange<Change>(Change::Kind::Text, field, m_texts[field], text, &Change::before,
                                                  &Change::after))
                record(std::move(*change));
        });
    }
    for (SelectionList *list : panel->findChildren<SelectionList *>()) {
        m_lists.insert(list, {list->items(), list->currentIndex()});
        const auto noted = [this, list] {
            if (auto change = valueChange<Change>(Change::Kind::List, list, m_lists[list],
                                                  std::pair{list->items(), list->currentIndex()},
                                                  &Change::listBefore, &Change::listAfter))
                record(std::move(*change));
        };
        connect(list, &SelectionList::itemsChanged, this, noted);
        connect(list, &SelectionList::currentIndexChanged, this, noted);
    }
    for (CheckBox *box : panel->findChildren<CheckBox *>()) {
        connect(box, &CheckBox::checkedChanged, this, [this, box](bool checked) {
            Change change;
            change.kind = Change::Kind::Switch;
            change.target = box;
            change.checked = checked;
            record(std::move(change));
        });
    }
}

namespace {

QStringList rowOf(const TextCells &cells, qsizetype row)
{
    QStringList texts;
    texts.reserve(cells.columnCount());
    for (int column = 0; column < cells.columnCount(); ++column)
        texts.append(cells.cell(row, column).toString());
    return texts;
}

} // namespace

void ProjectHistory::watchTable(TextTable *table)
{
    m_rows[table] = table->cells();
    connect(table, &QAbstractItemModel::rowsInserted, this, [this, table](const QModelIndex &, int first, int last) {
        if (!recording()) {
            m_rows[table] = table->cells();
            return;
        }
        Change change;
        change.kind = Change::Kind::Insert;
        change.target = table;
        change.row = first;
        for (int row = first; row <= last; ++row)
            change.rows.append(table->row(row));
        m_rows[table] = table->cells();
        record(std::move(change));
    });
    connect(table, &QAbstractItemModel::rowsRemoved, this, [this, table](const QModelIndex &, int first, int last) {
        TextCells &seen = m_rows[table];
        if (!recording()) {
            seen = table->cells();
            return;
        }
        Change change;
        change.kind = Change::Kind::Remove;
        change.target = table;
        change.row = first;
        for (int row = first; row <= last; ++row)
            change.rows.append(rowOf(seen, row));
        seen = table->cells();
        record(std::move(change));
    });
    connect(table, &QAbstractItemModel::dataChanged, this,
            [this, table](const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles) {
                // Marks of failed rooms are no change of the project.
                if (!roles.isEmpty() && !roles.contains(Qt::DisplayRole) && !roles.contains(Qt::EditRole))
                    return;
                TextCells &seen = m_rows[table];
                if (!recording()) {
                    seen = table->cells();
                    return;
                }
                for (int row = topLeft.row(); row <= bottomRight.row() && row < seen.rowCount(); ++row) {
                    QStringList before = rowOf(seen, row);
                    QStringList now = table->row(row);
                    if (now == before)
                        continue;
                    Change change;
                    change.kind = Change::Kind::Edit;
                    change.target = table;
                    change.row = row;
                    change.cellsBefore = std::move(before);
                    change.cellsAfter = std::move(now);
                    record(std::move(change));
                }
                seen = table->cells();
            });
}

bool ProjectHistory::recording() const
{
    return !m_replaying && !(m_quiet && m_quiet->isQuiet());
}

void ProjectHistory::record(Change change)
{
    if (!recording())
        return;
    m_pending->append(std::move(change));
    // Everything one user action changes happens before the event loop runs again.
    if (!std::exchange(m_flushQueued, true))
        QTimer::singleShot(0, this, &ProjectHistory::flush);
}

void ProjectHistory::flush()
{
    m_flushQueued = false;
    if (m_pending->isEmpty())
        return;
    QList<Change> changes = std::exchange(*m_pending, {});
    // Keystrokes in the field the last step typed in, while the keyboard stays there, go into
    // that step; never into the step that was saved.
    const int top = m_stack.index() - 1;
    if (m_open && changes.size() == 1 && changes.first().kind == Change::Kind::Text && top >= 0 &&
        top == m_stack.count() - 1 && m_stack.cleanIndex() != m_stack.index()) {
        auto *step = static_cast<Step *>(const_cast<QUndoCommand *>(m_stack.command(top)));
        QList<Change> &last = step->changes();
        if (last.size() == 1 && last.first().kind == Change::Kind::Text &&
            last.first().target == changes.first().target) {
            last.first().after = changes.first().after;
            return;
        }
    }
    m_stack.push(new Step(this, std::move(changes)));
    m_open = true;
}

void ProjectHistory::closeStep()
{
    flush();
    m_open = false;
}

bool ProjectHistory::canUndo()
{
    flush();
    return m_stack.canUndo();
}

bool ProjectHistory::canRedo()
{
    flush();
    return m_stack.canRedo();
}

void ProjectHistory::undo()
{
    closeStep();
    m_stack.undo();
}

void ProjectHistory::redo()
{
    closeStep();
    m_stack.redo();
}

void ProjectHistory::markSaved()
{
    closeStep();
    m_stack.setClean();
}

void ProjectHistory::forget()
{
    m_pending->clear();
    m_stack.clear();
    m_open = false;
    lookAgain();
}

void ProjectHistory::lookAgain()
{
    for (auto text = m_texts.begin(); text != m_texts.end(); ++text)
        text.value() = text.key()->text();
    for (auto list = m_lists.begin(); list != m_lists.end(); ++list)
        list.value() = {list.key()->items(), list.key()->currentIndex()};
    for (auto table = m_rows.begin(); table != m_rows.end(); ++table)
        table.value() = table.key()->cells();
}

void ProjectHistory::replay(const QList<Change> &changes, bool forward)
{
    const bool wasReplaying = std::exchange(m_replaying, true);
    const auto apply = [this, forward](const Change &change) {
        QObject *target = change.target;
        if (!target)
            return;
        switch (change.kind) {
        case Change::Kind::Text:
            static_cast<TextField *>(target)->setText(forward ? change.after : change.before);
            break;
        case Change::Kind::List: {
            auto *list = static_cast<SelectionList *>(target);
            const auto &[items, index] = forward ? change.listAfter : change.listBefore;
            if (list->items() != items)
                list->setItems(items);
            list->setCurrentIndex(index);
            break;
        }
        case Change::Kind::Switch: {
            // Clicked, so the panels that follow the switch hear it.
            auto *box = static_cast<CheckBox *>(target);
            const bool wanted = forward ? change.checked : !change.checked;
            if (box->isChecked() != wanted)
                box->click();
            break;
        }
        case Change::Kind::Insert:
        case Change::Kind::Remove: {
            // The rows of one change come and go together: one notice to the views and to the
            // unsaved mark, however many rooms there are.
            auto *table = static_cast<TextTable *>(target);
            if ((change.kind == Change::Kind::Insert) == forward)
                table->insertRowsAt(change.row, change.rows);
            else
                table->removeRows(change.row, int(change.rows.size()));
            break;
        }
        case Change::Kind::Edit:
            static_cast<TextTable *>(target)->restoreRow(change.row, forward ? change.cellsAfter : change.cellsBefore);
            break;
        }
    };
    if (forward) {
        for (const Change &change : changes)
            apply(change);
    } else {
        for (auto it = changes.crbegin(); it != changes.crend(); ++it)
            apply(*it);
    }
    m_replaying = wasReplaying;
    // What the program did on its own in reply (fields the panels fill) is taken in as it is now.
    lookAgain();
}
