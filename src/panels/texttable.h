#pragma once

#include "fields.h"

#include <QList>
#include <QStringList>

// A report-style table of text cells with whole-row selection: what a table control holds,
// without any widget. Every row has exactly the table's column count of cells, kept as given; the
// table never splits or joins texts, so a cell may hold any text, ";" included.
class TextTable : public Control
{
    Q_OBJECT
public:
    explicit TextTable(const QStringList &captions, QObject *parent = nullptr);

    const QStringList &captions() const { return m_captions; }
    int columnCount() const { return int(m_captions.size()); }
    int rowCount() const { return int(m_rows.size()); }

    // The cells of a row; an empty list outside the table.
    QStringList row(int index) const;
    // One cell; an empty text outside the table.
    QString cell(int row, int column) const;

    // Appends a row at the end: missing cells are empty, cells beyond the last column are dropped.
    void appendRow(QStringList cells);
    // Deletes a row; outside the table nothing happens. Returns whether a row was deleted. The
    // selection is cleared whenever a row goes.
    bool removeRow(int index);

    // The selected row, or -1.
    int selectedRow() const { return m_selected; }
    // Selects a row (the user's click or the program); anything outside the table selects none.
    void select(int index);
    void clearSelection() { select(-1); }

signals:
    void rowAppended(int index);
    void rowRemoved(int index);
    void selectionChanged(int index);

private:
    QStringList m_captions;
    QList<QStringList> m_rows;
    int m_selected = -1;
};
