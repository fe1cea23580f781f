#include "binders.h"

#include "tablecelldelegate.h"

#include "appinfo.h"
#include "panels/fields.h"
#include "panels/texttable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>

#include <algorithm>
#include <functional>

void bindEnabled(Control *control, QWidget *widget)
{
    widget->setEnabled(control->isEnabled());
    QObject::connect(control, &Control::enabledChanged, widget, &QWidget::setEnabled);
}

void bindTextField(TextField *field, QLineEdit *edit)
{
    edit->setText(field->text());
    bindEnabled(field, edit);

    // Program changes: show them unless the edit already shows that text (it does while the user
    // types, and rewriting it would move the caret).
    QObject::connect(field, &TextField::textChanged, edit, [edit](const QString &text) {
        if (edit->text() != text)
            edit->setText(text);
    });
    // The user's typing goes to the model; if the model keeps something else, show that.
    QObject::connect(edit, &QLineEdit::textEdited, field, [field, edit](const QString &text) {
        field->setText(text);
        if (edit->text() != field->text())
            edit->setText(field->text());
        // An emptied numeric field comes back as "0": select it so the next key replaces it.
        if (text.isEmpty() && !edit->text().isEmpty())
            edit->selectAll();
    });
}

void styleSelectionList(QComboBox *combo)
{
    combo->setEditable(false);
    QPalette colours = combo->palette();
    // Active and inactive only: a disabled list keeps the usual grey.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        colours.setColor(group, QPalette::Button, AppInfo::selectionListBlue);
        colours.setColor(group, QPalette::Base, AppInfo::selectionListBlue);
    }
    combo->setPalette(colours);
}

void bindSelectionList(SelectionList *list, QComboBox *combo)
{
    styleSelectionList(combo);
    bindEnabled(list, combo);

    auto refill = [list, combo] {
        combo->clear();
        combo->addItems(list->items());
        combo->setCurrentIndex(list->currentIndex());
    };
    refill();
    QObject::connect(list, &SelectionList::itemsChanged, combo, refill);
    QObject::connect(list, &SelectionList::currentIndexChanged, combo, [combo](int index) {
        if (combo->currentIndex() != index)
            combo->setCurrentIndex(index);
    });
    // `activated` comes only from the user (mouse, keys, wheel), never from the calls above.
    QObject::connect(combo, &QComboBox::activated, list, [list](int index) { list->pick(index); });
}

void bindCheckBox(CheckBox *box, QCheckBox *check)
{
    check->setText(box->caption());
    check->setChecked(box->isChecked());
    bindEnabled(box, check);

    QObject::connect(box, &CheckBox::checkedChanged, check, [check](bool checked) {
        if (check->isChecked() != checked)
            check->setChecked(checked);
    });
    // The widget has toggled itself already; the model's click toggles the model, and the widget
    // then shows whatever the model holds.
    QObject::connect(check, &QCheckBox::clicked, box, [box, check](bool) {
        box->click();
        check->setChecked(box->isChecked());
    });
}

void bindTextTable(TextTable *table, QTableView *view, const QList<int> &columnWidths)
{
    view->setModel(table);
    // Cells of the columns the table lets be edited open an editor on a double click or F2.
    view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    view->setItemDelegate(new TableCellDelegate(view));
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setShowGrid(true);
    view->setWordWrap(false);
    view->setTextElideMode(Qt::ElideRight);
    view->setCornerButtonEnabled(false);
    view->setSortingEnabled(false);
    view->setTabKeyNavigation(false);
    view->verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    view->verticalHeader()->setHighlightSections(false);
    view->verticalHeader()->setSectionsClickable(true); // a click on the number selects the row
    // Rows as close as a list control's: one line of text with a little air.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 5);
    QHeaderView *header = view->horizontalHeader();
    header->setHighlightSections(false);
    header->setSectionsClickable(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int column = 0; column < columnWidths.size() && column < table->columnCount(); ++column)
        view->setColumnWidth(column, columnWidths.at(column));
    view->setEnabled(table->isEnabled());
    QObject::connect(table, &TextTable::enabledChanged, view, &QWidget::setEnabled);

    QItemSelectionModel *selection = view->selectionModel();
    // The view's own clicks and keys go to the table; the table's changes come back only when
    // the view does not show them already, so neither side echoes.
    QObject::connect(selection, &QItemSelectionModel::selectionChanged, table, [table, selection] {
        const QModelIndexList rows = selection->selectedRows();
        table->select(rows.isEmpty() ? -1 : rows.first().row());
    });
    QObject::connect(table, &TextTable::selectionChanged, view, [table, view, selection](int row) {
        const QModelIndexList rows = selection->selectedRows();
        const int shown = rows.isEmpty() ? -1 : rows.first().row();
        if (shown == row)
            return;
        if (row < 0) {
            // The current row goes too: a view moves a removed current row to its neighbour and
            // would select that one with it.
            selection->clear();
            return;
        }
        const QModelIndex first = table->index(row, 0);
        selection->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
        selection->select(first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        view->scrollTo(first); // a row just added is the one the user looks for
    });
    if (table->selectedRow() >= 0)
        selection->select(table->index(table->selectedRow(), 0),
                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QList<int> selectedRowsLastFirst(const QTableView *view, const TextTable *table)
{
    QList<int> rows;
    for (const QModelIndex &index : view->selectionModel()->selectedRows())
        rows.append(index.row());
    if (rows.isEmpty() && table->selectedRow() >= 0)
        rows.append(table->selectedRow());
    std::sort(rows.begin(), rows.end(), std::greater<>());
    return rows;
}

void removeSelectedRows(QTableView *view, TextTable *table)
{
    // Each run of neighbouring rows goes at once, from the last run up, so the rows still to go
    // keep their numbers: deleting every room is one removal, not one for each room.
    const QList<int> rows = selectedRowsLastFirst(view, table);
    for (qsizetype end = 0; end < rows.size();) {
        qsizetype start = end;
        while (start + 1 < rows.size() && rows.at(start + 1) == rows.at(start) - 1)
            ++start;
        table->removeRows(rows.at(start), int(start - end + 1));
        end = start + 1;
    }
}
