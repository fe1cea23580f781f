#include "texttable.h"

TextTable::TextTable(const QStringList &captions, QObject *parent) : Control(parent), m_captions(captions) {}

QStringList TextTable::row(int index) const
{
    if (index < 0 || index >= rowCount())
        return {};
    return m_rows.at(index);
}

QString TextTable::cell(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    return m_rows.at(row).at(column);
}

void TextTable::appendRow(QStringList cells)
{
    cells.resize(columnCount());
    m_rows.append(std::move(cells));
    emit rowAppended(rowCount() - 1);
}

bool TextTable::removeRow(int index)
{
    if (index < 0 || index >= rowCount())
        return false;
    // Clear first so that no view ever sees a selection pointing past the end.
    clearSelection();
    m_rows.removeAt(index);
    emit rowRemoved(index);
    return true;
}

void TextTable::select(int index)
{
    const int next = (index >= 0 && index < rowCount()) ? index : -1;
    if (next == m_selected)
        return;
    m_selected = next;
    emit selectionChanged(m_selected);
}
