#pragma once

#include "calc/value.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

// A report-style table of text cells with whole-row selection: what a table control holds, as an
// item model that a view shows directly. Every row has exactly the table's column count of cells,
// kept as given; the table never splits or joins texts, so a cell may hold any text, ";" included.
// Read-only for views: rows come and go through appendRow and removeRow.
class TextTable : public QAbstractTableModel
{
    Q_OBJECT
public:
    // A row's mark (why it is singled out, or an empty text) as data of each of its cells; the
    // tooltip shows it in place of the cell's text.
    static constexpr int MarkRole = Qt::UserRole + 1;

    explicit TextTable(const QStringList &captions, QObject *parent = nullptr);

    const QStringList &captions() const { return m_captions; }
    int columnCount(const QModelIndex &parent = {}) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The cells of a row; an empty list outside the table.
    QStringList row(int index) const;
    // One cell; an empty text outside the table.
    QString cell(int row, int column) const;

    // Appends a row at the end: missing cells are empty, cells beyond the last column are dropped.
    void appendRow(QStringList cells);
    // Deletes a row; outside the table nothing happens. Returns whether a row was deleted. The
    // selection is cleared whenever a row goes.
    bool removeRow(int index);

    // Marks rows, from the first on; rows beyond the list lose their marks. A row added later has
    // none; a row keeps its mark until the next call.
    void setRowMarks(const QStringList &marks);
    QString rowMark(int row) const { return m_marks.value(row); }

    // The selected row, or -1.
    int selectedRow() const { return m_selected; }
    // Selects a row (the user's click or the program); anything outside the table selects none.
    void select(int index);
    void clearSelection() { select(-1); }

    // The enabling command, as for every control: a disabled table keeps its rows.
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    void enable(const Value &value);

signals:
    void selectionChanged(int index);
    void enabledChanged(bool enabled);

private:
    QStringList m_captions;
    QList<QStringList> m_rows;
    QStringList m_marks; // one per row
    int m_selected = -1;
    bool m_enabled = true;
};
