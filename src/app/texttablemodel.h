#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>

#include "panels/texttable.h"

class QTableView;

// A TextTable as an item model: one display text per cell, the table's captions as the column
// headers. Read-only; rows appear and go as the table announces them.
class TextTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TextTableModel(TextTable *table, QObject *parent = nullptr);

    TextTable *table() const { return m_table; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QPointer<TextTable> m_table;
    // The rows the views have been told about; the table has already changed when it announces
    // a row, so the count is kept here and moves only between begin and end.
    int m_rows = 0;
};

// Shows `table` in `view` as a report-style list: column headers with the given widths, grid
// lines, no row numbers, no editing, one whole row selected at a time. The selection is kept in
// step both ways: a click selects the row in the table, and the program's selection (or clearing
// it) shows in the view. The view takes a model of its own, owned by the view.
void bindTextTable(TextTable *table, QTableView *view, const QList<int> &columnWidths);
