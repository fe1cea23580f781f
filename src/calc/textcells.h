#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <initializer_list>

// A table of texts kept in columns: every cell's characters in one shared text (the arena), each
// cell a start and a length into it, row after row. A table of 100 000 rooms is thus two blocks of
// memory, not a heap object per cell. Copies share both blocks until one of them changes, so a
// pass can keep the rows it computed while the table goes on changing.
//
// A cell that changes, or a row that is put in or taken out in the middle, leaves its old
// characters behind in the arena; they are dropped when they would make up more than half of it.
class TextCells
{
public:
    explicit TextCells(int columns = 0) : m_columns(columns) {}

    int columnCount() const { return m_columns; }
    qsizetype rowCount() const { return m_columns > 0 ? m_cells.size() / m_columns : 0; }
    bool isEmpty() const { return m_cells.isEmpty(); }

    // Cell `column` of `row`, valid until the table changes; empty outside the table.
    QStringView cell(qsizetype row, int column) const
    {
        if (row < 0 || row >= rowCount() || column < 0 || column >= m_columns)
            return {};
        const Span span = m_cells.at(row * m_columns + column);
        return QStringView(m_text).sliced(span.start, span.length);
    }

    // Room for this many rows in all, and for this many characters per row on average.
    void reserve(qsizetype rows, qsizetype charactersPerRow = 0);
    // Adds a row at the end (`insertRow` with the row count). Missing cells are empty; cells beyond
    // the last column are dropped.
    void appendRow(std::initializer_list<QStringView> cells) { insertRow(rowCount(), cells); }
    void appendRow(const QList<QStringView> &cells) { insertRow(rowCount(), cells); }
    // Puts a row in at `index` (0 to rowCount()); outside, nothing happens.
    void insertRow(qsizetype index, std::initializer_list<QStringView> cells);
    void insertRow(qsizetype index, const QList<QStringView> &cells);
    void removeRow(qsizetype index);
    void setCell(qsizetype row, int column, QStringView text);
    void clear();

    // Characters held in all, the left-behind ones included.
    qsizetype arenaSize() const { return m_text.size(); }

    friend bool operator==(const TextCells &a, const TextCells &b);

private:
    struct Span
    {
        std::uint32_t start;
        std::uint32_t length;
    };
    template <typename Cells> void insertCells(qsizetype index, const Cells &cells);
    Span store(QStringView text);
    void compactIfWasteful();

    int m_columns;
    QString m_text;      // the arena
    QList<Span> m_cells; // row after row
    qsizetype m_unused = 0;
};
