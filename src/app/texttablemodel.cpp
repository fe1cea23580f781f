/*
 * Wraps a TextTable as a read-only Qt table model and binds it to a QTableView. The model follows
 * the table's row appends and removals through its signals and keeps its own row count, so views
 * are told about a change before they can see it. Cell texts and captions are read from the table
 * each time a view asks. bindTextTable gives the view a model it owns, sets the view up for one
 * whole-row selection with the given column widths, and links the view's selection model with the
 * table's selected row in both directions, comparing against the row already shown so the two
 * never loop.
 */
#include "texttablemodel.h"

#include "binders.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

TextTableModel::TextTableModel(TextTable *table, QObject *parent)
    : QAbstractTableModel(parent), m_table(table), m_rows(table->rowCount())
{
    // The table has already grown when it sends rowAppended, so m_rows moves only between begin
    // and end: with 3 rows and row 3 appended, a view asking inside beginInsertRows still sees 3,
    // and sees 4 only after endInsertRows.
    connect(table, &TextTable::rowAppended, this, [this](int row) {
        beginInsertRows({}, row, row);
        ++m_rows;
        endInsertRows();
    });
    connect(table, &TextTable::rowRemoved, this, [this](int row) {
        beginRemoveRows({}, row, row);
        --m_rows;
        endRemoveRows();
    });
    // The reset makes every view drop its rows and indexes at once.
    connect(table, &QObject::destroyed, this, [this] {
        beginResetModel();
        m_rows = 0;
        endResetModel();
    });
}

int TextTableModel::rowCount(const QModelIndex &parent) const
{
    // The model is flat: a valid parent has no children. Once the QPointer is null, the model
    // reports no rows or columns.
    return parent.isValid() || !m_table ? 0 : m_rows;
}

int TextTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_table ? 0 : m_table->columnCount();
}

QVariant TextTableModel::data(const QModelIndex &index, int role) const
{
    if (!m_table || !index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
        // Display, tooltip and accessible text are the same cell text, so a cell cut short by the
        // view's ElideRight shows its whole text on hover.
        return m_table->cell(index.row(), index.column());
    default:
        return {};
    }
}

QVariant TextTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers, sections outside the table's columns and a vanished table all fall back to
    // the base class's answer.
    if (!m_table || orientation != Qt::Horizontal || section < 0 || section >= m_table->columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return m_table->captions().at(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags TextTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Without ItemIsEditable, no view can open an editor on these cells.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void bindTextTable(TextTable *table, QTableView *view, const QList<int> &columnWidths)
{
    auto *model = new TextTableModel(table, view);
    view->setModel(model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setShowGrid(true);
    view->setWordWrap(false);
    view->setTextElideMode(Qt::ElideRight);
    view->setCornerButtonEnabled(false);
    view->setSortingEnabled(false);
    view->setTabKeyNavigation(false);
    view->verticalHeader()->hide();
    // Rows as close as a list control's: one line of text with a little air.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The row height is the font's line height plus 5, so a font 16 pixels high gives 21-pixel
    // rows.
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 5);
    QHeaderView *header = view->horizontalHeader();
    header->setHighlightSections(false);
    header->setSectionsClickable(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Widths past the last column are ignored. Columns with no width given keep the view's default
    // width.
    for (int column = 0; column < columnWidths.size() && column < model->columnCount(); ++column)
        view->setColumnWidth(column, columnWidths.at(column));
    bindEnabled(table, view);

    QItemSelectionModel *selection = view->selectionModel();
    // The view's own clicks and keys go to the table; the table's changes come back only when
    // the view does not show them already, so neither side echoes.
    QObject::connect(selection, &QItemSelectionModel::selectionChanged, table, [table, selection] {
        // With SingleSelection and SelectRows, at most one row is selected, so the first selected
        // row is the only one. An empty selection is sent to the table as -1.
        const QModelIndexList rows = selection->selectedRows();
        table->select(rows.isEmpty() ? -1 : rows.first().row());
    });
    QObject::connect(table, &TextTable::selectionChanged, view, [model, selection](int row) {
        const QModelIndexList rows = selection->selectedRows();
        const int shown = rows.isEmpty() ? -1 : rows.first().row();
        // The view already shows this row, which happens when the change came from the view
        // itself; reselecting here would fire selectionChanged again.
        if (shown == row)
            return;
        if (row < 0) {
            // The current row goes too: a view moves a removed current row to its neighbour and
            // would select that one with it.
            selection->clear();
            return;
        }
        const QModelIndex first = model->index(row, 0);
        // The current index moves first with NoUpdate, so the keyboard row matches the selection
        // without selecting anything by itself.
        selection->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
        selection->select(first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    });
    // This runs after both connections exist, so the view's selectionChanged passes the same row
    // back to the table.
    if (table->selectedRow() >= 0)
        selection->select(model->index(table->selectedRow(), 0),
                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}
