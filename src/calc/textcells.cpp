/*
 * Keeps a table of texts as one arena string plus a flat list of start/length spans, row after
 * row, so cell (row, column) is span row * columns + column. Every new text goes through store,
 * which appends to the arena and returns its span. Overwritten or removed cells leave their
 * characters behind and add their length to m_unused. compactIfWasteful rebuilds the arena once
 * that count passes half its size. insertCells first copies any cell that views this arena, since
 * appending can move it.
 */
#include "textcells.h"

#include <QStringList>

#include <algorithm>
#include <limits>
#include <new>

void TextCells::reserve(qsizetype rows, qsizetype charactersPerRow)
{
    if (rows <= 0 || m_columns <= 0)
        return;
    // Spans are reserved per cell, so 1000 rows of 4 columns reserve 4000 spans; the arena is
    // reserved only when an average row length is given.
    m_cells.reserve(rows * m_columns);
    if (charactersPerRow > 0)
        m_text.reserve(rows * charactersPerRow);
}

TextCells::Span TextCells::store(QStringView text)
{
    // A span keeps start and length as 32-bit numbers, so the arena must never grow past what they
    // can address.
    constexpr qsizetype limit = std::numeric_limits<std::uint32_t>::max();
    if (m_text.size() + text.size() > limit) {
        // Far beyond what a project file can bring; an arena that large is out of memory too.
        throw std::bad_alloc();
    }
    // The span starts where the arena ends before the append: with an arena of 10 characters,
    // "abc" gets {10, 3}.
    const Span span{std::uint32_t(m_text.size()), std::uint32_t(text.size())};
    m_text.append(text);
    return span;
}

template <typename Cells> void TextCells::insertCells(qsizetype index, const Cells &cells)
{
    // An index equal to rowCount() appends; a table without columns takes no rows at all.
    if (index < 0 || index > rowCount() || m_columns <= 0)
        return;
    // A row taken from this very table is copied first: the arena may move as it grows.
    const QStringView arena(m_text);
    for (QStringView text : cells) {
        // An empty view carries no characters to lose, so it never forces a copy.
        if (!text.isEmpty() && text.data() >= arena.data() && text.data() < arena.data() + arena.size()) {
            QStringList copies;
            for (QStringView copied : cells)
                copies.append(copied.toString());
            // The copies live outside the arena, so this second call always takes the storing path
            // below.
            insertCells(index, QList<QStringView>(copies.cbegin(), copies.cend()));
            return;
        }
    }
    QList<Span> row;
    row.reserve(m_columns);
    auto next = cells.begin();
    // Short rows are padded with empty spans at the arena's end, and items past the last column
    // are never read.
    for (int column = 0; column < m_columns; ++column)
        row.append(store(next != cells.end() ? QStringView(*next++) : QStringView()));
    // The row is fully stored before the span list is shifted, so store's appends cannot disturb
    // the spans being moved.
    m_cells.insert(index * m_columns, row.size(), Span{});
    std::copy(row.cbegin(), row.cend(), m_cells.begin() + index * m_columns);
}

void TextCells::insertRow(qsizetype index, std::initializer_list<QStringView> cells)
{
    insertCells(index, cells);
}

void TextCells::insertRow(qsizetype index, const QList<QStringView> &cells)
{
    insertCells(index, cells);
}

void TextCells::removeRow(qsizetype index)
{
    if (index < 0 || index >= rowCount())
        return;
    for (int column = 0; column < m_columns; ++column)
        m_unused += m_cells.at(index * m_columns + column).length;
    m_cells.remove(index * m_columns, m_columns);
    compactIfWasteful();
}

void TextCells::setCell(qsizetype row, int column, QStringView text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= m_columns)
        return;
    const Span old = m_cells.at(row * m_columns + column);
    // An unchanged text returns here, so rewriting the same value never grows the arena.
    if (QStringView(m_text).sliced(old.start, old.length) == text)
        return;
    // The new text goes in first: it may be a view of this very arena.
    const Span span = store(text);
    m_cells[row * m_columns + column] = span;
    // The old length is counted only after the new span is in place, since compaction may run
    // right after.
    m_unused += old.length;
    compactIfWasteful();
}

void TextCells::clear()
{
    m_text.clear();
    m_cells.clear();
    m_unused = 0;
}

void TextCells::compactIfWasteful()
{
    // Rebuilding happens only past half: with 100 characters held, 50 unused keeps the arena and
    // 51 rebuilds it to 49.
    if (m_unused <= m_text.size() / 2)
        return;
    QString text;
    text.reserve(m_text.size() - m_unused);
    // The new arena holds the cells in table order, with each span moved to its new start.
    for (Span &span : m_cells) {
        const std::uint32_t start = std::uint32_t(text.size());
        text.append(QStringView(m_text).sliced(span.start, span.length));
        span.start = start;
    }
    m_text = std::move(text);
    m_unused = 0;
}

bool operator==(const TextCells &a, const TextCells &b)
{
    // Tables compare by their cell texts, so different arenas or left-behind characters do not
    // make them unequal.
    if (a.m_columns != b.m_columns || a.rowCount() != b.rowCount())
        return false;
    for (qsizetype row = 0; row < a.rowCount(); ++row) {
        for (int column = 0; column < a.m_columns; ++column) {
            if (a.cell(row, column) != b.cell(row, column))
                return false;
        }
    }
    return true;
}
