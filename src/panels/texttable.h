#pragma once

#include "calc/textcells.h"
#include "calc/value.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

// A report-style table of text cells with whole-row selection: what a table control holds, as an
// item model that a view shows directly. The cells are kept in columns (TextCells), not as a text
// object each. Every row has exactly the table's column count of cells,
// kept as given; the table never splits or joins texts, so a cell may hold any text, ";" included.
// Views show a text with its bidirectional controls closed at its end, so no cell can change how
// the rest of its row reads.
// Rows come and go through appendRow and removeRow; a cell of a column with a rule is edited in
// place through setCell (or setData, for views), which applies the same rule as the field the
// column is typed into.
class TextTable : public QAbstractTableModel
{
    Q_OBJECT
public:
    // A row's mark (why it is singled out, or an empty text) as data of each of its cells; the
    // tooltip shows it in place of the cell's text.
    static constexpr int MarkRole = Qt::UserRole + 1;

    enum class CellRule
    {
        Fixed,  // not edited in place
        Text,   // any text up to TextField::maxLength, kept as typed
        Number, // the numeric field rule; kept as the number text of its value ("1e3" -> "1000")
        Choice  // one of the column's choices
    };

    explicit TextTable(const QStringList &captions, QObject *parent = nullptr);

    void setColumnRule(int column, CellRule rule, const QStringList &choices = {});
    CellRule columnRule(int column) const;
    QStringList columnChoices(int column) const;

    // Puts `text` into a cell by its column's rule. Returns whether the cell took it; a refused
    // text (too long, no number, an unfinished number, not a choice, a Fixed column, a disabled
    // table) leaves the cell as it was. An emptied number cell becomes "0", as a field does.
    bool setCell(int row, int column, const QString &text);
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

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
    // Every cell, as a table of texts that later changes of this one leave as it is.
    const TextCells &cells() const { return m_cells; }

    // Appends a row at the end: missing cells are empty, cells beyond the last column are dropped.
    void appendRow(QStringList cells);
    // Puts a row back at `index` (0 to rowCount), as undoing its removal does; it has no mark.
    void insertRow(int index, QStringList cells);
    // Puts a row's cells back as they were, as undoing an edit does: no rule is applied, since
    // the cells were taken once already.
    void restoreRow(int index, QStringList cells);
    // Room for this many rows in all, so a long list that is added row by row is not copied as it
    // grows.
    void reserveRows(int count);
    // Appends rows at the end, all at once, as a project that is opened brings them. An empty
    // table takes them as they are, sharing their texts.
    void appendRows(const TextCells &rows);
    // Deletes a row; outside the table nothing happens. Returns whether a row was deleted. The
    // selection is cleared whenever a row goes.
    bool removeRow(int index);
    // Deletes `count` rows from `row` on at once, with one notice to the views however many rows
    // go, so that thousands of rooms deleted together cost what one row does. Nothing happens
    // unless all of them are in the table.
    bool removeRows(int row, int count, const QModelIndex &parent = {}) override;
    // Puts rows back at `index` (0 to rowCount()) at once, as undoing their removal does; they
    // have no marks.
    void insertRowsAt(int index, const QList<QStringList> &rows);

    // Marks rows, from the first on; rows beyond the list lose their marks. A row added later has
    // none; a row keeps its mark until the next call.
    void setRowMarks(const QStringList &marks);
    QString rowMark(int row) const { return m_marks.value(row); }
    bool hasMarks() const { return !m_marks.isEmpty(); }

    // The selected row, or -1.
    int selectedRow() const { return m_selected; }
    // Selects a row (the user's click or the program); anything outside the table selects none.
    void select(int index);
    void clearSelection() { select(-1); }

    // A disabled table keeps its rows.
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

signals:
    void selectionChanged(int index);
    void enabledChanged(bool enabled);

private:
    // The cells with `removed` rows from `first` on replaced by `inserted`, copied once.
    void replaceRows(int first, int removed, const QList<QStringList> &inserted);

    QStringList m_captions;
    QList<CellRule> m_rules;
    QList<QStringList> m_choices;
    TextCells m_cells;
    QStringList m_marks; // one per row, or none while no row has a mark
    int m_selected = -1;
    bool m_enabled = true;
};
